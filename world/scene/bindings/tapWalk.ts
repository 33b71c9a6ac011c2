// Tap to walk (touch): a tap on a door walks there and uses it, a tap next to the player acts on that
// tile, anything else walks by A* to the tile (or beside it when it cannot be stood on).
import Phaser from 'phaser';
import { text } from '../../../common/text';
import type { Tile } from '../../../model/maps/types';
import type { Binding } from '../binding';
import { MARK_DEPTH, TILE, WALK_SPEED } from '../constants';
import { feetOf, type Portal, type SceneContext } from '../context';
import { facingToward } from '../facing';
import { findPath } from '../pathFinder';

export const CANT_GET_THERE = text('ไปตรงนั้นไม่ได้', "Can't get there.");
const TOUCH_ECHO_MS = 800;
const POP_DISTANCE = 0.18 * TILE;
const STALL_MS = 700;

interface Plan {
  path: Tile[];
  door: Portal | null;
  act: Tile | null;
  /** Run on arrival instead of acting on a tile (walking up to a resident to talk). */
  then?: () => void;
  best: number;
  progressAt: number;
}

export interface TapWalkBinding extends Binding {
  /** A tap aims the next action at this tile; the Use chain takes it once. */
  takeAim(): Tile | null;
  /** Walks to a tile (or the nearest free tile beside it) and runs `then` on arrival. */
  walkTo(goal: Tile, then: () => void): void;
}

export function bindTapWalk(ctx: SceneContext, act: () => void, useOnly: () => boolean = () => false): TapWalkBinding {
  const { scene } = ctx;
  let plan: Plan | null = null;
  let queuedAim: Tile | null = null;
  let lastTouch = -Infinity;
  const ring = scene.add.graphics().setDepth(MARK_DEPTH).setVisible(false);
  const walkable = (x: number, y: number) =>
    (ctx.ground.walkable(x, y) && !ctx.occupied.has(`${x},${y}`)) || ctx.portals.some((p) => p.doors.has(`${x},${y}`));
  const grid = { width: ctx.map.width, height: ctx.map.height, walkable };

  const showRing = (t: Tile) => {
    ring.clear().lineStyle(Math.max(2, TILE / 14), 0xfff3b8, 1).strokeCircle((t.x + 0.5) * TILE, (t.y + 0.5) * TILE, 0.32 * TILE).setVisible(true);
  };
  const cancel = () => {
    plan = null;
    ctx.tapDirection = null;
    ring.setVisible(false);
  };

  const start = (goal: Tile, door: Portal | null, actOn: Tile | null, now: number, then?: () => void) => {
    const feet = feetOf(ctx);
    const from = { x: Math.floor(feet.x / TILE), y: Math.floor((feet.y - 1) / TILE) };
    const path = findPath(grid, from, goal);
    if (!path) {
      ctx.say(CANT_GET_THERE);
      return;
    }
    plan = { path, door, act: actOn, then, best: Infinity, progressAt: now };
    showRing(goal);
  };

  const arrive = () => {
    const done = plan;
    cancel();
    if (!done) return;
    if (done.then) done.then();
    else if (done.door) {
      if (done.door.kind === 'enter') ctx.facing = { ...ctx.facing, facing: 'up' };
      ctx.travel(done.door.to);
    } else if (done.act) actOn(done.act);
  };

  /** Turns toward the tile and acts on it. */
  const actOn = (t: Tile) => {
    const f = feetOf(ctx);
    ctx.facing = { ...ctx.facing, facing: facingToward((t.x + 0.5) * TILE - f.x, (t.y + 0.5) * TILE - (f.y - TILE * 0.2)) };
    queuedAim = t;
    act();
  };

  const tap = (worldX: number, worldY: number, now: number) => {
    const t = { x: Math.floor(worldX / TILE), y: Math.floor(worldY / TILE) };
    const feet = feetOf(ctx);
    const p = { x: Math.floor(feet.x / TILE), y: Math.floor((feet.y - 1) / TILE) };
    const door = ctx.portals.find((d) => d.doors.has(`${t.x},${t.y}`) || (d.kind === 'enter' && Phaser.Geom.Rectangle.Contains(new Phaser.Geom.Rectangle(d.rect.x, d.rect.y, d.rect.w, d.rect.h), worldX, worldY)));
    if (door) {
      const tiles = [...door.doors].map((k) => k.split(',').map(Number) as [number, number]).map(([x, y]) => ({ x, y }));
      tiles.sort((a, b) => Math.hypot(a.x - p.x, a.y - p.y) - Math.hypot(b.x - p.x, b.y - p.y));
      for (const d of tiles.slice(0, 4)) {
        const goal = door.kind === 'enter' ? [1, 2, 3].map((k) => ({ x: d.x, y: d.y + k })).find((g) => walkable(g.x, g.y)) : d;
        if (goal) return start(goal, door, null, now);
      }
    }
    if (Math.abs(t.x - p.x) <= 1 && Math.abs(t.y - p.y) <= 1) {
      actOn(t);
      return;
    }
    if (walkable(t.x, t.y)) return start(t, null, null, now);
    const around = [{ x: t.x, y: t.y + 1 }, { x: t.x, y: t.y - 1 }, { x: t.x - 1, y: t.y }, { x: t.x + 1, y: t.y }]
      .filter((n) => walkable(n.x, n.y))
      .sort((a, b) => Math.hypot(a.x - p.x, a.y - p.y) - Math.hypot(b.x - p.x, b.y - p.y));
    if (around[0]) start(around[0], null, t, now);
    else ctx.say(CANT_GET_THERE);
  };

  const onDown = (pointer: Phaser.Input.Pointer) => {
    const now = scene.time.now;
    // while a farm building is placed, a press on the farm chooses its site (the ranch view takes it)
    if (ctx.mapId === 'world' && ctx.services.ui.getSnapshot().ranchPlacement) return;
    if (pointer.wasTouch) {
      lastTouch = now;
      if (ctx.paused || ctx.services.game.getState().settings.touchMove === 'stick') return;
      // while a line is out a tap strikes where it is, it does not walk away from the water
      if (useOnly()) act();
      else tap(pointer.worldX, pointer.worldY, now);
      return;
    }
    // a touch also raises mouse events; those are not handled twice
    if (now - lastTouch < TOUCH_ECHO_MS || !pointer.leftButtonDown() || ctx.paused) return;
    act();
  };
  scene.input.on('pointerdown', onDown);

  return {
    walkTo(goal, then) {
      const now = scene.time.now;
      const feet = feetOf(ctx);
      const p = { x: Math.floor(feet.x / TILE), y: Math.floor((feet.y - 1) / TILE) };
      const options = [goal, { x: goal.x, y: goal.y + 1 }, { x: goal.x - 1, y: goal.y }, { x: goal.x + 1, y: goal.y }, { x: goal.x, y: goal.y - 1 }]
        .filter((n) => walkable(n.x, n.y))
        .sort((a, b) => Math.hypot(a.x - p.x, a.y - p.y) - Math.hypot(b.x - p.x, b.y - p.y));
      if (options[0]) start(options[0], null, null, now, then);
      else ctx.say(CANT_GET_THERE);
    },
    takeAim() {
      const aim = queuedAim;
      queuedAim = null;
      return aim;
    },
    update(time, delta) {
      if (!plan) return;
      const i = ctx.inputDirection;
      if (ctx.paused || ctx.travelling || i.x !== 0 || i.y !== 0) return cancel();
      const feet = feetOf(ctx);
      const cx = ctx.player.body.center.x;
      const cy = ctx.player.body.center.y;
      let next = plan.path[0];
      // a slow frame travels far: a waypoint within one frame's travel counts as reached
      const reach = Math.max(POP_DISTANCE, (WALK_SPEED * delta) / 1000);
      while (next && Math.hypot((next.x + 0.5) * TILE - cx, (next.y + 0.5) * TILE - cy) < reach) {
        plan.path.shift();
        next = plan.path[0];
      }
      if (!next) return arrive();
      if (plan.door && plan.door.kind !== 'enter' && plan.door.doors.has(`${Math.floor(feet.x / TILE)},${Math.floor((feet.y - 1) / TILE)}`)) return arrive();
      const dx = (next.x + 0.5) * TILE - cx;
      const dy = (next.y + 0.5) * TILE - cy;
      const d = Math.hypot(dx, dy);
      const remaining = d + plan.path.length * TILE;
      if (remaining < plan.best - 0.5) {
        plan.best = remaining;
        plan.progressAt = time;
      } else if (time - plan.progressAt > STALL_MS) {
        if (plan.path.length <= 1 && plan.door) return arrive();
        return cancel();
      }
      const ux = Math.abs(dx / d) < 0.2 ? 0 : dx / d;
      const uy = Math.abs(dy / d) < 0.2 ? 0 : dy / d;
      ctx.tapDirection = { x: ux, y: uy };
    },
    destroy() {
      scene.input.off('pointerdown', onDown);
      ring.destroy();
    },
  };
}

// Warps and doors: stepping onto an exit mat or warp, pushing up into a door, and using a door with
// the action key. A portal arms only after the player has stood off every door tile, so arriving on a
// mat never bounces back.
import { text } from '../../../common/text';
import type { Binding } from '../binding';
import { TILE } from '../constants';
import { feetOf, type Portal, type SceneContext } from '../context';

export const TEXTS = {
  entranceAtFront: text('ประตูอยู่ด้านหน้า', 'The entrance is at the front.'),
  cafeClosed: text('คาเฟ่ปิดอยู่', 'The café is closed.'),
};

const key = (x: number, y: number) => `${x},${y}`;

export interface PortalsBinding extends Binding {
  /** Using a door with the action key at the aimed tile and probe; answers whether a door was handled. */
  useDoor(aim: { x: number; y: number }, probe: { x: number; y: number; w: number; h: number }): boolean;
  /** The portal whose door tile is at a tile, if any. */
  portalAtTile(x: number, y: number): Portal | undefined;
}

export function bindPortals(ctx: SceneContext): PortalsBinding {
  const { player } = ctx;
  let pushedUp = false;
  const portalAtTile = (x: number, y: number) => ctx.portals.find((p) => p.doors.has(key(x, y)));
  const go = (p: Portal) => {
    ctx.services.sound.play('door');
    ctx.travel(p.to);
  };

  return {
    portalAtTile,
    update(time) {
      if (ctx.travelling) return;
      const feet = feetOf(ctx);
      const under = { x: Math.floor(feet.x / TILE), y: Math.floor((feet.y - 1) / TILE) };
      const underPortal = portalAtTile(under.x, under.y);
      if (!underPortal) ctx.portalArmed = true;
      else if (ctx.portalArmed && underPortal.kind !== 'enter') {
        go(underPortal);
        return;
      }
      const body = player.body;
      const pushingUp = body.velocity.y < 0 && ctx.facing.facing === 'up';
      if (!pushingUp) {
        pushedUp = false;
        return;
      }
      if (pushedUp || time < ctx.readyAt || ctx.paused) return;
      const ahead = { x: Math.floor(feet.x / TILE), y: Math.floor((body.top - 0.2 * TILE) / TILE) };
      const portal = portalAtTile(ahead.x, ahead.y);
      if (portal && portal.kind !== 'exit' && !underPortal) {
        pushedUp = true;
        go(portal);
        return;
      }
      if (ctx.mapId === 'town') {
        const cafe = [...ctx.entities.values()].find((e) => e.entity.type === 'cafe' && e.solid);
        if (cafe) {
          const b = cafe.bounds;
          const bottom = b.y + b.h;
          if (Math.abs(feet.x - (b.x + b.w / 2)) <= 0.55 * TILE && body.top <= bottom + 0.2 * TILE && body.top >= bottom - 1) {
            pushedUp = true;
            ctx.say(TEXTS.cafeClosed);
          }
        }
      }
    },
    useDoor(aim, probe) {
      const hitsProbe = (p: Portal) => p.rect.x < probe.x + probe.w && probe.x < p.rect.x + p.rect.w && p.rect.y < probe.y + probe.h && probe.y < p.rect.y + p.rect.h;
      const byTile = portalAtTile(aim.x, aim.y);
      if (byTile) {
        go(byTile);
        return true;
      }
      if (ctx.portals.some(hitsProbe)) {
        ctx.say(TEXTS.entranceAtFront);
        return true;
      }
      const feet = feetOf(ctx);
      const fx = Math.floor(feet.x / TILE);
      const fy = Math.floor((feet.y - 1) / TILE);
      const behind = { down: [0, -1], up: [0, 1], left: [1, 0], right: [-1, 0] }[ctx.facing.facing];
      for (const [dx, dy] of [[0, 1], [0, -1], [-1, 0], [1, 0]] as const) {
        if (dx === behind[0] && dy === behind[1]) continue;
        const p = portalAtTile(fx + dx, fy + dy);
        if (p && p.kind !== 'exit') {
          go(p);
          return true;
        }
      }
      return false;
    },
    destroy() {},
  };
}

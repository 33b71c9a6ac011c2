// The town's residents: each drawn from its walk sheet where the planner places it at this moment, gliding
// back after a talk, fading in and out over 300 ms. A resident is talked to with Use when in reach, or
// clicked or tapped (the player walks up first). Talks and gifts go through the friendship store and the
// farm's gift command (residentTalk).
import Phaser from 'phaser';
import type { Facing } from '../../../model/character/facing';
import { SCHEDULES, residentsPresent } from '../../../model/residents/schedules';
import type { ResidentState, TownPlanner } from '../../../model/residents/planner';
import { TALK_TEXTS } from '../../../model/residents/talk';
import { SHEET_ROWS } from '../../maps/artTables';
import { activeTownTheme } from '../../maps/townThemes';
import { FADE_MS, TALK_REACH_TILES, distanceToRect, hold, step, stillMotion, type Motion } from '../../residents/motion';
import { townPlanner } from '../../residents/townPlanner';
import type { Binding } from '../binding';
import { INTERACT_COOLDOWN_MS, TILE, sortDepth } from '../constants';
import { feetOf, type SceneContext } from '../context';
import { facingToward } from '../facing';
import { standingFrameOf } from '../playerSheet';
import { KEEPER_TALK } from './mine';
import { startTalk } from './residentTalk';
import type { TapWalkBinding } from './tapWalk';

const ROWS: readonly Facing[] = ['down', 'up', 'right', 'left'];
const COLUMNS = 7;
const FRAME_RATE = 9;

export interface Person {
  npc: string;
  entityId: string;
  sprite: Phaser.GameObjects.Sprite;
  motion: Motion;
  state: ResidentState | null;
  shown: boolean;
}

export interface ResidentsBinding extends Binding {
  /** The town's planner (for tools and benchmarks); null off the town. */
  readonly planner: TownPlanner | null;
  all(): readonly Person[];
  isVisible(npc: string): boolean;
  stateOf(npc: string): ResidentState | null;
}

const sheetOf = (npc: string) => SHEET_ROWS.find((r) => r.key === `${npc}_walk`);

export function bindResidents(ctx: SceneContext, tapWalk: TapWalkBinding): ResidentsBinding {
  const { scene, services } = ctx;
  const people: Person[] = [];
  const cleanUps: Array<() => void> = [];
  if (ctx.mapId !== 'town') return { planner: null, all: () => people, isVisible: () => false, stateOf: () => null, destroy() {} };

  const planner = townPlanner(ctx.map);
  const now = services.now ?? (() => Date.now());
  const theme = activeTownTheme(ctx.map.entities)?.id ?? null;
  const present = residentsPresent(theme, now());
  let alive = true;

  const boundsOf = (p: Person) => {
    const w = p.sprite.displayWidth;
    const h = p.sprite.displayHeight * 0.66;
    return { x: p.sprite.x - w / 2, y: p.sprite.y - h, w, h };
  };

  const talkTo = (p: Person) => {
    const body = ctx.player.body;
    if (distanceToRect({ x: body.center.x, y: body.center.y }, boundsOf(p)) > TALK_REACH_TILES * TILE) {
      ctx.say(TALK_TEXTS.closer);
      ctx.readyAt = scene.time.now + INTERACT_COOLDOWN_MS;
      return;
    }
    const feet = feetOf(ctx);
    ctx.facing = { ...ctx.facing, facing: facingToward(p.sprite.x - feet.x, p.sprite.y - feet.y) };
    ctx.player.setVelocity(0, 0);
    ctx.player.anims.stop();
    ctx.player.setFrame(standingFrameOf(ctx.facing.facing));
    hold(p.motion, { x: p.sprite.x, y: p.sprite.y }, feet, p.state?.facing ?? 'down');
    // the mine keeper's talk is his quest and his mine menu, wherever he is met
    if (p.npc === 'mine_keeper' && scene.events.listenerCount(KEEPER_TALK) > 0) {
      scene.events.emit(KEEPER_TALK);
      scene.events.emit('entity-interact', p.entityId);
      return;
    }
    startTalk(ctx, p.npc, { world: true, entityId: p.entityId });
  };

  const makePerson = (npc: string): Person | null => {
    const schedule = SCHEDULES.find((s) => s.npc === npc);
    const sheet = sheetOf(npc);
    if (!schedule || !sheet || !scene.textures.exists(sheet.key)) return null;
    for (const [row, facing] of ROWS.entries()) {
      const key = `${sheet.key}_${facing}`;
      if (!scene.anims.exists(key))
        scene.anims.create({ key, frames: scene.anims.generateFrameNumbers(sheet.key, { start: row * COLUMNS + 1, end: row * COLUMNS + COLUMNS - 1 }), frameRate: FRAME_RATE, repeat: -1 });
    }
    const sprite = scene.add.sprite(0, 0, sheet.key, 0).setOrigin(0.5, 1).setScale(2).setAlpha(0).setVisible(false);
    sprite.texture.setFilter(Phaser.Textures.FilterMode.NEAREST);
    const person: Person = { npc, entityId: schedule.entityId, sprite, motion: stillMotion(), state: null, shown: false };
    sprite.setInteractive({ useHandCursor: true, hitArea: new Phaser.Geom.Rectangle(0, sheet.frameHeight * 0.34, sheet.frameWidth, sheet.frameHeight * 0.66), hitAreaCallback: Phaser.Geom.Rectangle.Contains });
    sprite.on('pointerdown', (_pointer: Phaser.Input.Pointer, _x: number, _y: number, event: Phaser.Types.Input.EventData) => {
      if (ctx.paused || ctx.travelling || !person.shown) return;
      event.stopPropagation();
      const body = ctx.player.body;
      if (distanceToRect({ x: body.center.x, y: body.center.y }, boundsOf(person)) <= TALK_REACH_TILES * TILE) return talkTo(person);
      tapWalk.walkTo({ x: Math.floor(sprite.x / TILE), y: Math.floor((sprite.y - 1) / TILE) }, () => talkTo(person));
    });
    return person;
  };

  const build = () => {
    if (!alive) return;
    for (const npc of present) {
      const p = makePerson(npc);
      if (p) people.push(p);
      else console.warn(`[town npcs] no walk sheet or schedule for ${npc}`);
    }
    for (const p of people) update(p, scene.time.now, 0, true);
    const problems = planner.problems();
    if (problems.length) console.warn('[town npcs]', problems);
  };

  const setShown = (p: Person, shown: boolean, instant: boolean) => {
    if (p.shown === shown) return;
    p.shown = shown;
    scene.tweens.killTweensOf(p.sprite);
    if (shown) {
      p.sprite.setVisible(true);
      ctx.interactables.set(p.entityId, { id: p.entityId, bounds: boundsOf(p), kind: 'entity', use: () => talkTo(p) });
    } else ctx.interactables.delete(p.entityId);
    if (instant) p.sprite.setAlpha(shown ? 1 : 0).setVisible(shown);
    else scene.tweens.add({ targets: p.sprite, alpha: shown ? 1 : 0, duration: FADE_MS, onComplete: () => p.sprite.setVisible(p.shown) });
  };

  const update = (p: Person, time: number, delta: number, instant = false) => {
    const state = planner.stateAt(p.npc, now());
    if (!state) return;
    p.state = state;
    const target = { x: (state.x + 0.5) * TILE, y: (state.y + 0.8) * TILE };
    const frame = step(p.motion, state, target, time, delta, ctx.paused, TILE);
    p.sprite.setPosition(Math.round(frame.x), Math.round(frame.y)).setDepth(sortDepth(Math.round(frame.y)));
    const sheet = `${p.npc}_walk`;
    if (frame.walking) p.sprite.anims.play(`${sheet}_${frame.facing}`, true);
    else {
      p.sprite.anims.stop();
      p.sprite.setFrame(ROWS.indexOf(frame.facing) * COLUMNS);
    }
    setShown(p, state.visible || p.motion.heldAt !== null, instant);
    const i = ctx.interactables.get(p.entityId);
    if (i) i.bounds = boundsOf(p);
  };

  const missing = present.map(sheetOf).filter((s) => s && !scene.textures.exists(s.key));
  if (missing.length === 0) build();
  else {
    for (const s of missing) scene.load.spritesheet(s!.key, s!.path, { frameWidth: s!.frameWidth, frameHeight: s!.frameHeight });
    scene.load.once(Phaser.Loader.Events.COMPLETE, build);
    scene.load.start();
  }

  return {
    planner,
    all: () => people,
    isVisible: (npc) => people.find((p) => p.npc === npc)?.shown ?? false,
    stateOf: (npc) => people.find((p) => p.npc === npc)?.state ?? null,
    update(time, delta) {
      for (const p of people) update(p, time, delta);
    },
    destroy() {
      alive = false;
      for (const c of cleanUps.splice(0)) c();
      for (const p of people) {
        ctx.interactables.delete(p.entityId);
        scene.tweens.killTweensOf(p.sprite);
        p.sprite.destroy();
      }
      people.length = 0;
    },
  };
}

// The Use action: aim at the tile ahead (or the tile a tap chose), gather the facts and take the first
// step of the Use chain that applies. Farm actions all go through the farm manager; refusals show the
// farm's words. The next action waits 400 ms (and the world waits as long after a window closes): a press
// in that wait is kept and taken when it ends, not lost. A press while a window is open is the window's.
import Phaser from 'phaser';
import { text } from '../../../common/text';
import { FarmError } from '../../../model/farm/FarmError';
import { PLOT_ERROR_MESSAGES } from '../../../model/farming/farmTools';
import { isFood } from '../../../model/items/catalogue';
import { isFarmable, isIndoors, isInterior } from '../../maps/catalogue';
import type { Tile } from '../../../model/maps/types';
import type { Binding } from '../binding';
import { INTERACT_COOLDOWN_MS, TILE } from '../constants';
import { feetOf, type Interactable, type SceneContext } from '../context';
import { FACING_VECTOR } from '../facing';
import { playSwing, toolKind } from '../toolSwing';
import { useStep, type UseFacts } from '../useChain';
import type { FishingBinding } from './fishing';
import type { PortalsBinding } from './portals';

export const USE_TEXTS = {
  needsRod: text('ถือคันเบ็ดไว้ในมือเพื่อเหวี่ยงเบ็ดตรงนี้', 'Hold a fishing rod to cast here.'),
  visiting: text('โหมดเยี่ยมชม: ดูได้อย่างเดียว ห้ามเก็บของหรือแก้ไข', 'Visiting: look only. Nothing can be picked up or changed.'),
};

export interface Aim {
  tile: Tile;
  /** A square of 0.6 tile centred on the aimed point, in world pixels. */
  probe: { x: number; y: number; w: number; h: number };
}

export interface UseBinding extends Binding {
  /** A press (a key, the on-screen button, a click or a tap): acts now, or as soon as the short wait ends. */
  perform(): void;
  /** Where the action lands: the tile a tap chose, else the tile ahead. */
  aim(tapped?: Tile | null): Aim;
}

const PROBE = 0.6 * TILE;
/** A press is kept when the world takes presses again within this (the wait after an action or a window). */
const KEEP_PRESS_MS = INTERACT_COOLDOWN_MS;
const meets = (a: Aim['probe'], b: Interactable['bounds']) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

/** Of the interactables the probe meets, the one whose centre is nearest the probe's. */
export function nearestMet(probe: Aim['probe'], candidates: Iterable<Interactable>): Interactable | null {
  const cx = probe.x + probe.w / 2;
  const cy = probe.y + probe.h / 2;
  let best: Interactable | null = null;
  let bestDistance = Infinity;
  for (const i of candidates) {
    if (!meets(probe, i.bounds)) continue;
    const d = Math.hypot(i.bounds.x + i.bounds.w / 2 - cx, i.bounds.y + i.bounds.h / 2 - cy);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

export function bindUse(ctx: SceneContext, portals: PortalsBinding, takeTapAim: () => Tile | null, fishing: FishingBinding): UseBinding {
  const { scene, services } = ctx;
  const keyboard = scene.input.keyboard!;
  const keys = [keyboard.addKey(Phaser.Input.Keyboard.KeyCodes.E, false), keyboard.addKey(Phaser.Input.Keyboard.KeyCodes.SPACE, true)];
  let actionSeq = services.ui.getSnapshot().actionSeq;

  const aim = (tapped: Tile | null = null): Aim => {
    const body = ctx.player.body;
    if (tapped) {
      const cx = (tapped.x + 0.5) * TILE;
      const cy = (tapped.y + 0.5) * TILE;
      return { tile: tapped, probe: { x: cx - PROBE / 2, y: cy - PROBE / 2, w: PROBE, h: PROBE } };
    }
    const v = FACING_VECTOR[ctx.facing.facing];
    const half = v.x !== 0 ? body.width / 2 : body.height / 2;
    const px = body.center.x + v.x * (half + 0.4 * TILE);
    const py = body.center.y + v.y * (half + 0.4 * TILE);
    return { tile: { x: Math.floor(px / TILE), y: Math.floor(py / TILE) }, probe: { x: px - PROBE / 2, y: py - PROBE / 2, w: PROBE, h: PROBE } };
  };

  const held = () => {
    const state = services.game.getState();
    const slot = state.selectedHotbar;
    const stack = slot === null ? null : state.inventory[slot];
    return { slot, itemId: stack?.itemId ?? null };
  };

  const swing = (itemId: string | null) => {
    if (!itemId) return;
    const ms = playSwing(scene, ctx.player, itemId, ctx.facing.facing);
    if (ms > 0) {
      ctx.frozenUntil = scene.time.now + ms;
      ctx.player.setVelocity(0, 0);
    }
  };

  const farmAction = (a: Aim, slot: number | null, itemId: string | null): boolean => {
    const farm = services.farm;
    if (!farm) return false;
    if (itemId === 'hoe') swing(itemId);
    try {
      const result = farm.useFarmTool(a.tile.x, a.tile.y, itemId, slot ?? -1, {
        canTill: (x, y) => ctx.ground.walkable(x, y) && !ctx.occupied.has(`${x},${y}`) && !portals.portalAtTile(x, y),
        playerTile: () => {
          const f = feetOf(ctx);
          return { x: Math.floor(f.x / TILE), y: Math.floor((f.y - 1) / TILE) };
        },
      });
      if (result === 'not_farm_action') return false;
      if (result === 'tilled') services.sound.play('hoe');
      else if (result === 'watered') {
        swing(itemId);
        services.sound.play('water');
      } else if (result === 'planted') services.sound.play('seed');
      else if (result === 'harvested') services.sound.play('harvest');
      else if (result !== 'picked' && itemId !== 'hoe') services.sound.play('refuse');
      return true;
    } catch (error) {
      if (error instanceof FarmError) {
        const words = PLOT_ERROR_MESSAGES[error.code];
        if (words) ctx.say(words);
      } else console.error('[MapScene] farm action failed', error);
      return true;
    }
  };

  /** Eats one of the held food through the farm; the farm says what happened. */
  const eatHeld = (slot: number | null) => {
    if (slot === null || !services.farm) return;
    services.sound.play(services.farm.run('eat', { slot }) === 'eaten' ? 'eat' : 'refuse');
  };

  /** A press waiting for the world, with the tile its tap chose. */
  let kept: { tapped: Tile | null } | null = null;

  const press = () => {
    // a tap's aim belongs to its own press, taken or not (left over, it would steer the next key press)
    const tapped = takeTapAim();
    kept = null;
    // a bite waits for no cooldown; the reel takes its own input
    if (fishing.active && !ctx.paused) {
      fishing.strike();
      return;
    }
    kept = { tapped };
    takeKept();
  };

  /**
   * Acts on the kept press once the world is ready. A window, a map change or a long freeze (a night's
   * sleep, the reel) drops it.
   */
  const takeKept = () => {
    if (!kept) return;
    const wait = Math.max(ctx.readyAt, ctx.frozenUntil) - scene.time.now;
    if (ctx.paused || ctx.travelling || wait > KEEP_PRESS_MS) {
      kept = null;
      return;
    }
    if (wait > 0) return;
    const { tapped } = kept;
    kept = null;
    act(tapped);
  };

  const act = (tapped: Tile | null) => {
    const now = scene.time.now;
    if (ctx.seat) {
      ctx.standUp();
      ctx.readyAt = now + INTERACT_COOLDOWN_MS;
      return;
    }
    const a = aim(tapped);
    const { slot, itemId } = held();
    scene.events.emit('action', { tileX: a.tile.x, tileY: a.tile.y, facing: ctx.facing.facing, itemId, slotIndex: slot });
    const target = nearestMet(a.probe, ctx.interactables.values());
    const cherry = nearestMet(a.probe, [...ctx.interactables.values()].filter((i) => i.kind === 'cherry'));
    const aimingWater = ctx.ground.waterAt(a.tile, { x: a.probe.x / 2, y: a.probe.y / 2, w: a.probe.w / 2, h: a.probe.h / 2 });
    const tool = toolKind(itemId);
    const door = !!portals.portalAtTile(a.tile.x, a.tile.y) || ctx.portals.some((p) => meets(a.probe, p.rect));
    const facts: UseFacts = {
      visiting: ctx.mapId === 'friend_farm',
      door,
      cherryBush: cherry !== null,
      held: itemId === null ? null : tool === 'fishing_rod' ? 'rod' : itemId === 'watering_can' ? 'can' : tool === 'axe' ? 'axe' : 'other',
      aimingWater,
      outdoors: !isInterior(ctx.mapId),
      target: target ? (target.kind === 'cherry' ? 'entity' : target.kind) : null,
      indoors: isIndoors(ctx.mapId),
      farmable: isFarmable(ctx.mapId),
      usableItem: itemId !== null && isFood(itemId),
    };
    const step = useStep(facts);
    switch (step) {
      case 'visit_look_only':
        ctx.say(USE_TEXTS.visiting);
        break;
      case 'door':
        portals.useDoor(a.tile, a.probe);
        break;
      case 'cast':
        fishing.cast(a);
        break;
      case 'refill':
        if (slot !== null && services.farm) {
          swing(itemId);
          if (services.farm.run('refill', { slot }) === 'refilled') services.sound.play('water');
        }
        break;
      case 'cherry':
        cherry?.use();
        break;
      case 'axe':
      case 'sit':
        target?.use();
        break;
      case 'handler':
        // a tree without an axe in hand has nothing to do
        if (target && target.kind !== 'choppable') {
          target.use();
          scene.events.emit('entity-interact', target.id);
        }
        break;
      case 'water_needs_rod':
        ctx.say(USE_TEXTS.needsRod);
        break;
      case 'farm':
        if (!farmAction(a, slot, itemId) && facts.usableItem) eatHeld(slot);
        break;
      case 'house_action':
      case 'use_item':
        // nothing placed to use here: the held food is eaten
        if (facts.usableItem) eatHeld(slot);
        break;
      default:
        break;
    }
    ctx.readyAt = scene.time.now + INTERACT_COOLDOWN_MS;
  };

  let paused = ctx.paused;
  return {
    perform: press,
    aim,
    update() {
      // a press first seen as a window closes may be the one that closed it: the world does not take it
      const resumed = paused && !ctx.paused;
      paused = ctx.paused;
      const seq = services.ui.getSnapshot().actionSeq;
      // every key is read, so a press of one is not left over for a later frame
      const down = keys.map((k) => Phaser.Input.Keyboard.JustDown(k)).some(Boolean);
      const pressed = (down && !services.ui.getSnapshot().isTyping) || seq !== actionSeq;
      actionSeq = seq;
      if (pressed && !resumed) press();
      else takeKept();
    },
    destroy() {
      for (const k of keys) keyboard.removeKey(k, false);
    },
  };
}

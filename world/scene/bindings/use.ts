// The Use action: aim at the tile ahead (or the tile a tap chose), then try the possible actions in
// order; the first that applies ends it and the next action waits 400 ms.
import Phaser from 'phaser';
import type { Tile } from '../../maps/types';
import type { Binding } from '../binding';
import { INTERACT_COOLDOWN_MS, TILE } from '../constants';
import type { SceneContext } from '../context';
import { FACING_VECTOR } from '../facing';
import type { PortalsBinding } from './portals';

export interface Aim {
  tile: Tile;
  /** A square of 0.6 tile centred on the aimed point, in world pixels. */
  probe: { x: number; y: number; w: number; h: number };
}

export interface UseBinding extends Binding {
  /** Performs the action now (a key press, the on-screen button or a click). */
  perform(): void;
  aim(): Aim;
}

const PROBE = 0.6 * TILE;

export function bindUse(ctx: SceneContext, portals: PortalsBinding, takeTapAim: () => Tile | null): UseBinding {
  const { scene, services } = ctx;
  const keyboard = scene.input.keyboard!;
  const keys = [keyboard.addKey(Phaser.Input.Keyboard.KeyCodes.E, false), keyboard.addKey(Phaser.Input.Keyboard.KeyCodes.SPACE, true)];
  let actionSeq = services.ui.getSnapshot().actionSeq;

  const aim = (): Aim => {
    const tapped = takeTapAim();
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

  const perform = () => {
    const now = scene.time.now;
    if (ctx.paused || ctx.travelling || now < ctx.readyAt) return;
    const a = aim();
    scene.events.emit('action', { tileX: a.tile.x, tileY: a.tile.y, facing: ctx.facing.facing });
    portals.useDoor(a.tile, a.probe);
    ctx.readyAt = scene.time.now + INTERACT_COOLDOWN_MS;
  };

  return {
    perform,
    aim,
    update() {
      const seq = services.ui.getSnapshot().actionSeq;
      const pressed = keys.some((k) => Phaser.Input.Keyboard.JustDown(k)) && !services.ui.getSnapshot().isTyping;
      if (pressed || seq !== actionSeq) perform();
      actionSeq = seq;
    },
    destroy() {
      for (const k of keys) keyboard.removeKey(k, false);
    },
  };
}

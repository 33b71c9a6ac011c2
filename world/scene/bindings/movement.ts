// Moving the player: keyboard arrows or WASD, else the on-screen stick, else the tap-walk plan.
// Diagonals are not faster; the facing and walk animation use four directions.
import Phaser from 'phaser';
import { isInterior } from '../../maps/catalogue';
import type { Binding } from '../binding';
import { EXHAUSTED_MULTIPLIER, FOOTSTEP_STRIDE, INTERACT_COOLDOWN_MS, WALK_SPEED, sortDepth } from '../constants';
import type { SceneContext } from '../context';
import { nextFacing } from '../facing';
import { standingFrameOf } from '../playerSheet';

export function bindMovement(ctx: SceneContext): Binding {
  const { scene, services, player } = ctx;
  const keyboard = scene.input.keyboard!;
  const keys = keyboard.addKeys('UP,DOWN,LEFT,RIGHT,W,A,S,D', false) as Record<string, Phaser.Input.Keyboard.Key>;
  const surface = ctx.mapId === 'mine' || ctx.mapId === 'mine_floor' ? 'stone' : isInterior(ctx.mapId) ? 'wood' : 'ground';
  let travelled = 0;
  let wasPaused = false;
  let lastDepth = -1;

  const held = (...names: string[]) => names.some((n) => keys[n]?.isDown);

  return {
    update(time) {
      const ui = services.ui.getSnapshot();
      const paused = services.ui.isModal() || ctx.travelling;
      const frozen = time < ctx.frozenUntil;
      ctx.paused = paused;
      if (wasPaused && !paused) ctx.readyAt = time + INTERACT_COOLDOWN_MS;
      wasPaused = paused;
      if (ctx.seat) {
        // seated: any movement stands the player up; nothing else happens this frame
        const moving = held('RIGHT', 'D', 'LEFT', 'A', 'DOWN', 'S', 'UP', 'W') || ui.virtualInput.x !== 0 || ui.virtualInput.y !== 0 || !!ctx.tapDirection;
        if (moving && !paused && !ui.isTyping && time >= ctx.readyAt) ctx.standUp();
        return;
      }

      let dx = 0;
      let dy = 0;
      if (!paused && !frozen && !ui.isTyping) {
        dx = (held('RIGHT', 'D') ? 1 : 0) - (held('LEFT', 'A') ? 1 : 0);
        dy = (held('DOWN', 'S') ? 1 : 0) - (held('UP', 'W') ? 1 : 0);
        if (dx === 0 && dy === 0) {
          dx = ui.virtualInput.x;
          dy = ui.virtualInput.y;
        }
      }
      ctx.inputDirection = { x: dx, y: dy };
      let vx = dx;
      let vy = dy;
      if (dx === 0 && dy === 0 && ctx.tapDirection && !paused && !frozen) {
        vx = ctx.tapDirection.x;
        vy = ctx.tapDirection.y;
      }
      const length = Math.hypot(vx, vy);
      const exhausted = services.stamina?.getSnapshot().condition === 'exhausted';
      const speed = WALK_SPEED * (exhausted ? EXHAUSTED_MULTIPLIER : 1);
      if (length > 0) player.setVelocity((vx / length) * speed, (vy / length) * speed);
      else player.setVelocity(0, 0);

      ctx.facing = nextFacing(ctx.facing, Math.sign(vx), Math.sign(vy));
      if (frozen) {
        // the tool swing shows its own pose
      } else if (length > 0) {
        player.anims.play(`player-walk-${ctx.facing.facing}`, true);
        travelled += (speed * scene.game.loop.delta) / 1000;
        if (travelled >= FOOTSTEP_STRIDE) {
          travelled = 0;
          services.sound.step(surface);
        }
      } else {
        player.anims.stop();
        player.setFrame(standingFrameOf(ctx.facing.facing));
      }
      const depth = sortDepth(player.body.bottom);
      if (depth !== lastDepth) {
        player.setDepth(depth);
        lastDepth = depth;
      }
    },
    destroy() {
      for (const key of Object.values(keys)) keyboard.removeKey(key, false);
    },
  };
}

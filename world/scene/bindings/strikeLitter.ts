// Using a litter piece: one strike through the farm manager with the held item (or bare hands).
import { FarmError } from '../../../model/farm/FarmError';
import { LITTER_KINDS, type LitterPiece } from '../../../model/starter/litter';
import { PLOT_ERROR_MESSAGES } from '../../../model/farming/farmTools';
import type { SceneContext } from '../context';
import { playSwing } from '../toolSwing';

export function strikeLitter(ctx: SceneContext, piece: LitterPiece): void {
  const { farm, game, sound } = ctx.services;
  if (!farm) return;
  const state = game.getState();
  const slot = state.selectedHotbar;
  const itemId = slot === null ? null : (state.inventory[slot]?.itemId ?? null);
  const tool = LITTER_KINDS[piece.kind].tool;
  try {
    const result = farm.litter.strike(piece.id, tool === 'hand' ? null : slot);
    if (result.result === 'refused') {
      sound.play('refuse');
      ctx.say(result.message);
      return;
    }
    if (tool !== 'hand' && itemId) {
      const ms = playSwing(ctx.scene, ctx.player, itemId, ctx.facing.facing);
      ctx.frozenUntil = ctx.scene.time.now + ms;
    }
    sound.play(tool === 'axe' ? 'chop' : tool === 'pickaxe' ? 'rock' : 'pickup');
    if (result.result === 'cleared') {
      ctx.say(result.message);
      ctx.scene.time.delayedCall(160, () => sound.play('item'));
    } else if (result.message) ctx.say(result.message);
  } catch (error) {
    if (error instanceof FarmError) {
      const words = PLOT_ERROR_MESSAGES[error.code];
      if (words) ctx.say(words);
    } else console.error('[MapScene] clearing litter failed', error);
  }
}

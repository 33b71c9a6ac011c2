// Aiming a growth potion: while the interface aims one, Use on a farm tile picks that plot instead of acting
// on it; a plot the potion cannot help is refused with its words, another goes on to the confirmation.
import { POTION_MESSAGES, potionRefusalMessage, previewGrowthPotion } from '../../../model/farming/growthPotion';
import type { Binding } from '../binding';
import type { SceneContext } from '../context';

export function bindGrowthPotion(ctx: SceneContext): Binding {
  const { ui, farm, plots } = ctx.services;
  if (!farm || !plots) return { destroy() {} };
  const aiming = () => {
    const potion = ui.getSnapshot().potion;
    return potion !== null && potion.plot === null ? potion.id : null;
  };
  const follow = () => farm.potion.aim(aiming() !== null);
  follow();
  const stops = [
    ui.subscribe(follow),
    farm.potion.onPicked(({ x, y }) => {
      const potion = aiming();
      if (!potion) return;
      const preview = previewGrowthPotion(plots, x, y, potion);
      if (preview === 'already_ready') ctx.say(POTION_MESSAGES.alreadyGrown);
      else if (typeof preview === 'string') ctx.say(potionRefusalMessage(preview));
      else ui.setPotion({ id: potion, plot: { x, y } });
    }),
  ];
  return {
    destroy() {
      for (const stop of stops) stop();
      farm.potion.aim(false);
    },
  };
}

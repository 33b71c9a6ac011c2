// The factor each energy cost is charged at: the active food buff's discount, and the trapper's lighter reel.

import type { EnergyAction } from './energyCosts';
import type { CostModifier } from './StaminaStore';

export function staminaCostModifier(
  foodBuffs: { energyCostMultiplier(action: EnergyAction): number },
  skills: { modifiers(): { readonly reelStaminaCost: number } },
): CostModifier {
  return (action) => foodBuffs.energyCostMultiplier(action) * (action === 'FISH_REEL' ? skills.modifiers().reelStaminaCost : 1);
}

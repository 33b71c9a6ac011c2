// The market's hold on the farm: prices with the player's professions, device sales through the farm's
// command, and a server sale taken into the farm as the server made it (never journalled: the server already
// changed its copy) and marked for saving.
import type { FarmManager } from '../farm/FarmManager';
import type { GameStore } from '../GameStore';
import { itemById } from '../items/catalogue';
import type { SkillStore } from '../skills/SkillStore';
import type { MarketFarm } from './MarketStore';
import { isMarketEligible, unitSellPrice } from './prices';
import { applySale, saleOf } from './trade';

export function marketFarm(parts: { farm: FarmManager; game: GameStore; skills: SkillStore; reload(): Promise<void> }): MarketFarm {
  const { farm, game, skills } = parts;
  const unitPrice = (itemId: string) => unitSellPrice(itemId, skills.sellMultiplier(itemById(itemId)?.category));
  return {
    saleOf: (slot, count) => saleOf(game, slot, count),
    unitPrice,
    sellOnDevice: (slot, count, tally, tiers) => {
      const sold = farm.run('sellSlot', { slot, count, sale: { unitPrice, eligible: isMarketEligible, tally, tiers } });
      return typeof sold === 'number' ? sold : 0;
    },
    adoptSale: (slot, quantity, payout) => {
      farm.state.adopting = true;
      try {
        applySale(game, farm.actionHooks, slot, quantity, payout);
      } finally {
        farm.state.adopting = false;
      }
      farm.state.markDirty();
    },
    reload: parts.reload,
  };
}

// What an item fetches: half its sell base at the neutral multiplier, more with a profession for its
// category; and which goods go through the day's market (farm produce) rather than at their full value.
import { carriesData, isSellable, itemById, sellBase } from '../items/catalogue';

const MARKET_CATEGORIES: ReadonlySet<string> = new Set(['crop', 'animal', 'cooked']);

/** floor(sell base × p / 200) with p the multiplier in whole percent (so 36 at 1.1 gives 19). */
export function unitSellPrice(itemId: string, multiplier = 1): number {
  const percent = Math.round((Number.isFinite(multiplier) ? multiplier : 1) * 100);
  return Math.max(0, Math.floor((sellBase(itemId) * percent) / 200));
}

/** What a shop quotes as the plain resale value (furniture fetches 20% of its ready-made price). */
export const resaleValue = (itemId: string): number => Math.floor(sellBase(itemId) / 2);

/** Sellable goods whose payout falls with the day's market. */
export function isMarketEligible(itemId: string): boolean {
  const category = itemById(itemId)?.category;
  return isSellable(itemId) && category !== undefined && MARKET_CATEGORIES.has(category);
}

/** Whether a bag stack may be sold at all: a sellable item without per-item data (worn tools never). */
export const canSellStack = (stack: { itemId: string; data?: unknown } | null): stack is { itemId: string; quantity: number } =>
  !!stack && isSellable(stack.itemId) && stack.data === undefined && !carriesData(stack.itemId);

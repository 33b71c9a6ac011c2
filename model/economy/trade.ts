// Buying at a counter and the device-side of selling. Each checks everything first and changes gold and bag
// together in one journal record; a refusal changes nothing. Buying fewer than asked (gold or room) is a
// purchase, not an error.
import type { Season } from '../clock/calendar';
import { RECIPE_BY_SHEET } from '../crafting/recipes';
import { seedsOfSeason } from '../farming/crops';
import type { GameStore } from '../GameStore';
import { addToBag } from '../inventory/bag';
import { defaultItemData, itemById } from '../items/catalogue';
import { withinJournal, type ActionHooks } from '../rules/hooks';
import { itemName } from '../rules/itemNames';
import type { DeviceTally } from './deviceMarket';
import { canSellStack } from './prices';
import { shopSells, type ShopKind, type ShopUnlocks } from './shops';
import { TRADE_TEXTS } from './texts';
import { tierPayout, type MarketTier } from './tiers';

export interface BuyRequest {
  shop: ShopKind;
  itemId: string;
  count?: number;
  /** The farm's season and what the shop's stock depends on. */
  season: Season;
  unlocks: ShopUnlocks;
}

export type BuyRefusal = 'not_sold' | 'known' | 'short' | 'full';
export interface BuyResult {
  bought: number;
  reason?: BuyRefusal;
}

type Trader = Pick<GameStore, 'getState' | 'spendGold' | 'addGold' | 'addItem' | 'removeItem' | 'learnRecipe'>;

/** What the player is told of each refusal to buy. */
export const BUY_REFUSAL_TEXTS = {
  not_sold: TRADE_TEXTS.notSold,
  known: TRADE_TEXTS.knownRecipe,
  short: TRADE_TEXTS.shortOfGold,
  full: TRADE_TEXTS.bagFull,
} as const satisfies Record<BuyRefusal, unknown>;

const wantedOf = (request: BuyRequest) => Math.max(1, Math.floor(Number.isFinite(request.count) ? request.count! : 1));

/** Why nothing at all can be bought now (fewer than asked is still a purchase), or null; changes nothing. */
export function checkBuy(game: Pick<GameStore, 'getState'>, request: BuyRequest): BuyRefusal | null {
  const { shop, itemId, season, unlocks } = request;
  const item = itemById(itemId);
  if (!item || !shopSells(shop, itemId, season, unlocks)) return 'not_sold';
  const { gold, inventory, unlockedRecipes } = game.getState();
  const recipe = RECIPE_BY_SHEET.get(itemId);
  if (recipe && unlockedRecipes.includes(recipe.id)) return 'known';
  if (gold < item.price) return 'short';
  if (recipe) return null;
  const affordable = item.price > 0 ? Math.min(wantedOf(request), Math.floor(gold / item.price)) : wantedOf(request);
  return affordable - addToBag(inventory, itemId, affordable, defaultItemData(itemId)).leftover <= 0 ? 'full' : null;
}

export function buyItem(game: Trader, hooks: ActionHooks, request: BuyRequest): BuyResult {
  const refusal = checkBuy(game, request);
  if (refusal) {
    hooks.message?.(BUY_REFUSAL_TEXTS[refusal]);
    return { bought: 0, reason: refusal };
  }
  const { itemId, season } = request;
  const item = itemById(itemId)!;
  const { gold, inventory } = game.getState();
  const recipe = RECIPE_BY_SHEET.get(itemId);

  if (recipe) {
    withinJournal(hooks, { kind: 'buy', source: itemId, count: 1 }, () => {
      game.spendGold(item.price);
      game.learnRecipe(recipe.id);
    });
    hooks.message?.(TRADE_TEXTS.bought(itemName(itemId), 1));
    return { bought: 1 };
  }

  const wanted = wantedOf(request);
  const affordable = item.price > 0 ? Math.min(wanted, Math.floor(gold / item.price)) : wanted;
  const data = defaultItemData(itemId);
  const bought = affordable - addToBag(inventory, itemId, affordable, data).leftover;

  withinJournal(hooks, { kind: 'buy', source: itemId, count: bought }, () => {
    game.spendGold(item.price * bought);
    game.addItem(itemId, bought, data);
  });
  hooks.message?.(TRADE_TEXTS.bought(itemName(itemId), bought));
  if (seedsOfSeason(season).includes(itemId)) hooks.report?.('buy:seed', bought);
  return { bought };
}

/** Takes count from a slot and pays the payout (never below zero), reporting the sale to quests; the number removed. */
export function applySale(game: Trader, hooks: ActionHooks, slot: number, count: number, payout: number): number {
  const stack = game.getState().inventory[slot];
  if (!stack) return 0;
  const n = Math.min(stack.quantity, Math.max(0, Math.floor(count)));
  if (n <= 0) return 0;
  game.removeItem(slot, n);
  game.addGold(Math.max(0, Math.floor(Number.isFinite(payout) ? payout : 0)));
  const category = itemById(stack.itemId)?.category;
  if (category) hooks.report?.(`sell:${category}`, n);
  hooks.report?.(`sold:${stack.itemId}`, n);
  return n;
}

/** The sellable stack in a slot and the count clamped to 1..its quantity, or null. */
export function saleOf(game: Pick<GameStore, 'getState'>, slot: number, count: number): { itemId: string; count: number } | null {
  const stack = game.getState().inventory[slot];
  if (!canSellStack(stack ?? null)) return null;
  return { itemId: stack!.itemId, count: Math.min(stack!.quantity, Math.max(1, Math.floor(Number.isFinite(count) ? count : 1))) };
}

/** Why nothing in the slot can be sold, or null; changes nothing. */
export const checkSale = (game: Pick<GameStore, 'getState'>, slot: number, count: number): 'not_sellable' | null => (saleOf(game, slot, count) ? null : 'not_sellable');

/** What a device-mode sale needs besides the player: the price rule and the device's tally. */
export interface DeviceSale {
  unitPrice(itemId: string): number;
  eligible(itemId: string): boolean;
  tally: DeviceTally;
  tiers: readonly MarketTier[];
  quiet?: boolean;
}

/** Sells from a slot in device mode: the tier payout for eligible goods (counted in the day's tally), else the full value. */
export function sellSlot(game: Trader, hooks: ActionHooks, slot: number, count: number, sale: DeviceSale): number {
  const chosen = saleOf(game, slot, count);
  if (!chosen) return 0;
  const total = sale.unitPrice(chosen.itemId) * chosen.count;
  const eligible = sale.eligible(chosen.itemId);
  const payout = eligible ? tierPayout(sale.tiers, sale.tally.usage(), total) : total;
  const sold = applySale(game, hooks, slot, chosen.count, payout);
  if (eligible) sale.tally.add(total);
  else sale.tally.add(0);
  if (!sale.quiet) hooks.message?.(TRADE_TEXTS.soldLine(itemName(chosen.itemId), sold, payout));
  return sold;
}

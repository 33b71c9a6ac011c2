import { describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { emptyBag } from '../inventory/bag';
import { playerWith } from '../rules/fixtures';
import type { ActionHooks } from '../rules/hooks';
import { DeviceTally, DEVICE_MARKET_KEY, DEVICE_SALES_KEY } from './deviceMarket';
import { isMarketEligible, unitSellPrice } from './prices';
import { purchaseLimit, shopTakes } from './shops';
import { DEFAULT_TIERS, marketDay } from './tiers';
import { applySale, buyItem, sellSlot, type BuyRequest } from './trade';

const unlocks = { bait: true, mayTable: false };
const hooks = () => {
  const records: Array<{ kind: string; source?: string; count?: number }> = [];
  const h: ActionHooks & { records: typeof records } = {
    records,
    within: (descriptor, action) => {
      records.push(descriptor);
      return action();
    },
    report: vi.fn(),
    message: vi.fn(),
  };
  return h;
};
const fullBag = () => emptyBag().map(() => ({ itemId: 'stone', quantity: 99 }));

describe('buying at a counter', () => {
  it.each([
    // case, request, gold, bag, bought, reason, gold after
    ['10 worm bait with 30 gold buys 6 and spends 30', { shop: 'fishing', itemId: 'worm_bait', count: 10 }, 30, null, 6, undefined, 0],
    ['an axe at May’s with the starting gold', { shop: 'tools', itemId: 'axe' }, 500, null, 1, undefined, 180],
    ['a season’s seed at Lily’s', { shop: 'general', itemId: 'rice_seed', count: 5 }, 500, null, 5, undefined, 400],
    ['a seed of another season', { shop: 'general', itemId: 'pumpkin_seed' }, 500, null, 0, 'not_sold', 500],
    ['an item the shop does not stock', { shop: 'tools', itemId: 'rice_seed' }, 500, null, 0, 'not_sold', 500],
    ['bait before the fishing lesson', { shop: 'fishing', itemId: 'worm_bait', unlocks: { bait: false, mayTable: false } }, 500, null, 0, 'not_sold', 500],
    ['gold below one price', { shop: 'tools', itemId: 'axe' }, 319, null, 0, 'short', 319],
    ['a full bag', { shop: 'general', itemId: 'rice_seed' }, 500, 'full', 0, 'full', 500],
    ['room for only part of the count', { shop: 'general', itemId: 'rice_seed', count: 9 }, 500, 'one_slot_short', 4, undefined, 420],
    ['a fractional or silly count buys one', { shop: 'general', itemId: 'rice_seed', count: -3.5 }, 500, null, 1, undefined, 480],
  ] as const)('%s', (_case, partial, gold, bag, bought, reason, goldAfter) => {
    const slots = bag === 'full' ? fullBag() : bag === 'one_slot_short' ? fullBag().map((s, i) => (i === 0 ? { itemId: 'rice_seed', quantity: 95 } : s)) : emptyBag();
    const player = playerWith({ gold, bag: slots });
    const before = player.getState().inventory;
    const h = hooks();
    const request = { season: 'spring', unlocks, ...partial } as BuyRequest;
    expect(buyItem(player, h, request)).toEqual(reason ? { bought: 0, reason } : { bought });
    expect(player.getState().gold).toBe(goldAfter);
    if (reason) {
      expect(player.getState().inventory).toBe(before);
      expect(h.records).toEqual([]);
    } else {
      expect(h.records).toEqual([{ kind: 'buy', source: partial.itemId, count: bought }]);
    }
  });

  it('reports a season’s seed to quests and gives a bought axe its full durability', () => {
    const player = playerWith({ gold: 1000 });
    const h = hooks();
    buyItem(player, h, { shop: 'general', itemId: 'rice_seed', count: 3, season: 'spring', unlocks });
    expect(h.report).toHaveBeenCalledWith('buy:seed', 3);
    buyItem(player, h, { shop: 'tools', itemId: 'axe', season: 'spring', unlocks });
    expect(player.getState().inventory.find((s) => s?.itemId === 'axe')).toEqual({ itemId: 'axe', quantity: 1, data: { durability: 200, maxDurability: 200 } });
  });

  it('teaches a recipe sheet once; the second purchase spends nothing', () => {
    const player = playerWith({ gold: 3000 });
    const h = hooks();
    const request: BuyRequest = { shop: 'tools', itemId: 'recipe_copper_axe', season: 'spring', unlocks };
    expect(buyItem(player, h, request)).toEqual({ bought: 1 });
    expect(player.getState().gold).toBe(1800);
    expect(buyItem(player, h, request)).toEqual({ bought: 0, reason: 'known' });
    expect(player.getState().gold).toBe(1800);
    expect(h.message).toHaveBeenLastCalledWith(expect.objectContaining({ en: 'You already know this recipe.' }));
  });

  it.each([
    ['a recipe sheet', 'tools', 'recipe_copper_axe', 99_999, 1],
    ['a tool with durability', 'tools', 'axe', 99_999, 1],
    ['a stackable item up to its stack', 'tools', 'salt', 99_999, 99],
    ['a stackable item up to the gold', 'tools', 'salt', 100, 5],
    ['a single-stack item up to five', 'tools', 'chair_wood', 99_999, 5],
    ['never below one', 'tools', 'salt', 0, 1],
    ['the fishing rod at the fishing counter', 'fishing', 'fishing_rod', 99_999, 1],
    ['bait up to the gold', 'fishing', 'worm_bait', 30, 6],
    ['hay at the ranch up to the gold', 'ranch', 'hay', 50, 2],
  ] as const)('one press buys at most: %s', (_case, shop, id, gold, limit) => {
    expect(purchaseLimit(shop, id, gold)).toBe(limit);
  });
});

describe('what a sell tab takes', () => {
  it.each([
    ['fishing', 'rice', false],
    ['fishing', 'old_boot', true],
    ['ranch', 'egg', true],
    ['ranch', 'rice', false],
    ['general', 'rice', true],
    ['general', 'axe', false],
  ] as const)('%s takes %s: %s', (shop, id, taken) => {
    expect(shopTakes(shop, id)).toBe(taken);
  });
});

describe('selling on the device', () => {
  const setup = (items: Record<string, number>, usage = 0) => {
    const storage = new MemoryStorage();
    const now = Date.UTC(2026, 3, 1, 5);
    storage.setItem(DEVICE_MARKET_KEY, JSON.stringify({ day: marketDay(now), usage }));
    const tally = new DeviceTally(storage, () => now);
    const player = playerWith({ gold: 0, items });
    const sale = { unitPrice: (id: string) => unitSellPrice(id), eligible: isMarketEligible, tally, tiers: DEFAULT_TIERS };
    return { storage, tally, player, sale, h: hooks() };
  };

  it('pays produce through the tiers and counts its full value in the day', () => {
    const { tally, player, sale, h, storage } = setup({ rice: 20 }, 19_900);
    // 20 rice at 18 = 360: 100 at full rate, 260 at 75%
    expect(sellSlot(player, h, 0, 20, sale)).toBe(20);
    expect(player.getState().gold).toBe(100 + 195);
    expect(tally.usage()).toBe(20_260);
    expect(storage.getItem(DEVICE_SALES_KEY)).toBe('1');
    expect(h.report).toHaveBeenCalledWith('sell:crop', 20);
    expect(h.report).toHaveBeenCalledWith('sold:rice', 20);
  });

  it('pays fish in full and leaves the day’s tally alone', () => {
    const { tally, player, sale, h } = setup({ rasbora: 10 }, 90_000);
    expect(sellSlot(player, h, 0, 10, sale)).toBe(10);
    expect(player.getState().gold).toBe(350);
    expect(tally.usage()).toBe(90_000);
  });

  it('clamps the count to the stack and refuses what cannot be sold', () => {
    const { player, sale, h } = setup({ rice: 3, axe: 1, fishing_rod: 1 });
    expect(sellSlot(player, h, 0, 50, sale)).toBe(3);
    expect(sellSlot(player, h, 1, 1, sale)).toBe(0);
    expect(sellSlot(player, h, 2, 1, sale)).toBe(0);
    expect(sellSlot(player, h, 30, 1, sale)).toBe(0);
    expect(player.getState().gold).toBe(54);
  });

  it('starts a new tally when the UTC+7 day has changed', () => {
    const storage = new MemoryStorage();
    storage.setItem(DEVICE_MARKET_KEY, JSON.stringify({ day: '2026-03-31', usage: 30_000 }));
    expect(new DeviceTally(storage, () => Date.UTC(2026, 2, 31, 17)).usage()).toBe(0);
    storage.setItem(DEVICE_MARKET_KEY, '{not json');
    expect(new DeviceTally(storage, () => Date.UTC(2026, 2, 31, 17)).usage()).toBe(0);
  });

  it('applySale never pays a negative payout', () => {
    const player = playerWith({ gold: 10, items: { rice: 2 } });
    expect(applySale(player, {}, 0, 1, -500)).toBe(1);
    expect(player.getState().gold).toBe(10);
  });
});

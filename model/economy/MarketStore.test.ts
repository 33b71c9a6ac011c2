import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { systemScheduler } from '../../common/timers';
import { playerWith } from '../rules/fixtures';
import { unitSellPrice } from './prices';
import { MarketCallError, MarketStore, SALE_TIMEOUT_MS, type MarketServer, type ServerSaleRequest } from './MarketStore';
import { applySale, saleOf, sellSlot } from './trade';
import { isMarketEligible } from './prices';

type Answer = Record<string, unknown> | Error | 'hang';

/** A server that remembers every request and answers from a script (a hanging call never settles on its own). */
function scriptedServer(script: Answer[]) {
  const requests: ServerSaleRequest[] = [];
  const late: Array<() => void> = [];
  const server: MarketServer = {
    state: async () => ({ usage: 19_900, tiers: [{ upTo: 20_000, percent: 100 }, { upTo: 40_000, percent: 75 }, { upTo: null, percent: 50 }], nextResetAtMs: 2_000, serverNowMs: 1_000 }),
    sell: (request, adopt) => {
      requests.push({ ...request });
      const next = script.shift();
      if (next === 'hang') return new Promise(() => undefined);
      if (next instanceof Error) return Promise.reject(next);
      adopt(next);
      return Promise.resolve(next);
    },
  };
  return { server, requests, late };
}

function setup(script: Answer[], items: Record<string, number> = { rice: 20 }) {
  const player = playerWith({ gold: 0, items });
  const reload = vi.fn(async () => undefined);
  const { server, requests } = scriptedServer(script);
  let ids = 0;
  const market = new MarketStore({
    scheduler: systemScheduler,
    storage: new MemoryStorage(),
    server,
    newRequestId: () => `req-${++ids}`,
    logger: { warn: vi.fn(), error: vi.fn() },
    farm: {
      saleOf: (slot, count) => saleOf(player, slot, count),
      unitPrice: (id) => unitSellPrice(id),
      sellOnDevice: (slot, count, tally, tiers) => sellSlot(player, {}, slot, count, { unitPrice: unitSellPrice, eligible: isMarketEligible, tally, tiers }),
      adoptSale: (slot, quantity, payout) => applySale(player, {}, slot, quantity, payout),
      reload,
    },
  });
  return { market, player, reload, requests };
}

const sold = (extra: Record<string, unknown> = {}) => ({ result: 'sold', quantity: 20, payout: 295, baseValue: 360, eligible: true, usage: 20_260, replayed: false, revision: 5, ...extra });
const refusal = (code: string) => new MarketCallError({ kind: 'refused', code });

describe('the market kept by the server', () => {
  beforeEach(() => vi.useFakeTimers({ now: 1_000 }));
  afterEach(() => vi.useRealTimers());

  it('takes the server’s day and quotes against it', async () => {
    const { market } = setup([]);
    market.configure('server');
    await vi.runAllTimersAsync();
    const snapshot = market.getSnapshot();
    expect([snapshot.usage, snapshot.rate, snapshot.nextThreshold, snapshot.resetAtMs, snapshot.source, snapshot.availability]).toEqual([19_900, 100, 20_000, 2_000, 'server', 'ready']);
    expect(market.quote('rice', 20)).toMatchObject({ value: 360, payout: 295, crossesTier: true });
  });

  it('sells: the farm takes the items and the payout, the market the new usage', async () => {
    const { market, player, requests } = setup([sold()]);
    market.configure('server');
    expect(await market.sell(0, 20, 295)).toEqual({ result: 'sold', quantity: 20, payout: 295, baseValue: 360, eligible: true, itemId: 'rice' });
    expect([player.getState().gold, player.getState().inventory[0]]).toEqual([295, null]);
    expect(market.getSnapshot().usage).toBe(20_260);
    expect(requests).toEqual([{ requestId: 'req-1', slot: 0, itemId: 'rice', quantity: 20, expectedPayout: 295 }]);
  });

  it.each([
    ['a changed price', { result: 'price_changed', payout: 250 }, { result: 'price_changed', payout: 250 }, false],
    ['a ban', refusal('banned'), { result: 'refused', reason: 'banned' }, false],
    ['an item the server will not buy', refusal('not_sellable'), { result: 'refused', reason: 'unsellable' }, false],
    ['a stale revision', refusal('revision_conflict'), { result: 'refused', reason: 'conflict' }, true],
    ['a slot that changed', refusal('slot_changed'), { result: 'refused', reason: 'changed' }, true],
    ['a missing procedure', new MarketCallError({ kind: 'misconfigured' }), { result: 'unavailable', reason: 'misconfigured' }, false],
    ['a database error', new MarketCallError({ kind: 'server', code: '23505' }), { result: 'error' }, false],
  ] as const)('%s leaves bag and gold unchanged', async (_case, answer, result, reloads) => {
    const { market, player, reload } = setup([answer as Answer]);
    market.configure('server');
    const before = player.getState();
    expect(await market.sell(0, 20, 360)).toEqual(result);
    expect([player.getState().gold, player.getState().inventory]).toEqual([before.gold, before.inventory]);
    expect(reload).toHaveBeenCalledTimes(reloads ? 1 : 0);
  });

  it('keeps a sale that timed out as unresolved and sends it again with the same id; the server’s answer is marked recovered', async () => {
    const { market, player, requests, reload } = setup(['hang', sold({ replayed: true })]);
    market.configure('server');
    const first = market.sell(0, 20, 295);
    await vi.advanceTimersByTimeAsync(SALE_TIMEOUT_MS);
    expect(await first).toEqual({ result: 'unavailable', reason: 'network' });
    expect(market.getSnapshot().availability).toBe('unresolved');
    expect(player.getState().gold).toBe(0);

    // the next press, even on another slot, first settles the earlier sale
    const second = await market.sell(5, 1, null);
    expect(second).toMatchObject({ result: 'sold', recovered: true, itemId: 'rice', payout: 295 });
    expect(requests.map((r) => r.requestId)).toEqual(['req-1', 'req-1']);
    expect(reload).toHaveBeenCalledTimes(1);
    expect(market.getSnapshot().availability).toBe('ready');
  });

  it('refuses a second press while a sale is in flight, and selling while offline', async () => {
    const { market } = setup(['hang']);
    expect(await market.sell(0, 1)).toEqual({ result: 'unavailable', reason: 'offline' });
    market.configure('server');
    void market.sell(0, 1);
    expect(await market.sell(0, 1)).toEqual({ result: 'refused', reason: 'busy' });
  });

  it('counts on the device in a build without a backend, and answers a changed price', async () => {
    const { market, player } = setup([]);
    market.configure('device');
    expect(await market.sell(0, 10, 999)).toEqual({ result: 'price_changed', payout: 180 });
    expect(await market.sell(0, 10, 180)).toMatchObject({ result: 'sold', quantity: 10, payout: 180 });
    expect(player.getState().gold).toBe(180);
    expect(market.getSnapshot()).toMatchObject({ usage: 180, source: 'device' });
  });
});

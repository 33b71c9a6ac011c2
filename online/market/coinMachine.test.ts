import { describe, expect, it } from 'vitest';
import { MarketCallError } from '../../model/economy/MarketStore';
import { coinMachinePort } from './coinMachine';
import { marketServer } from './marketServer';

const answering = (answer: { data?: unknown; error?: unknown } | 'throws') => async () => {
  if (answer === 'throws') throw new TypeError('Failed to fetch');
  return { data: answer.data ?? null, error: answer.error ?? null };
};

describe('the coin machines on the server', () => {
  it.each([
    ['a decoration', { data: { balance: 4, grant: 'g-1' } }, { ok: true, balance: 4, grant: 'g-1' }],
    ['clothes', { data: { balance: 4 } }, { ok: true, balance: 4, grant: null }],
    ['too few coins', { error: { code: 'P0001', message: 'not_enough_coins' } }, { ok: false, reason: 'not_enough_coins' }],
    ['clothes owned already', { error: { code: 'P0001', message: 'already_owned' } }, { ok: false, reason: 'already_owned' }],
    ['an answer without a balance', { data: { balance: -1 } }, { ok: false, reason: 'failed' }],
    ['another database error', { error: { code: '23505', message: 'duplicate key' } }, { ok: false, reason: 'failed' }],
    ['no connection', 'throws', { ok: false, reason: 'offline' }],
  ] as const)('buying: %s', async (_case, answer, expected) => {
    expect(await coinMachinePort(answering(answer as never)).buy('coin_bench')).toEqual(expected);
  });

  it('keeps only well-formed owned ids and grants', async () => {
    const port = coinMachinePort(async (procedure) => ({
      data: procedure === 'town_coin_owned' ? ['coin_boots', 7, null] : [{ grant: 'g', item: 'coin_bench' }, { grant: 3 }, 'x'],
      error: null,
    }));
    expect([await port.owned(), await port.openGrants()]).toEqual([['coin_boots'], [{ grant: 'g', item: 'coin_bench' }]]);
  });
});

describe('the market on the server', () => {
  it.each([
    ['the procedure missing', { code: 'PGRST202', message: 'Could not find the function' }, { kind: 'misconfigured' }],
    ['a refusal word', { code: 'P0001', message: 'slot_changed' }, { kind: 'refused', code: 'slot_changed' }],
    ['a database error', { code: '23505', message: 'duplicate key' }, { kind: 'server', code: '23505' }],
    ['no answer', { message: 'Failed to fetch' }, { kind: 'network' }],
  ])('a sale failing with %s', async (_case, error, failure) => {
    const loop = { withSavedFarm: <T>(call: (revision: number) => Promise<T>) => call(7) };
    const server = marketServer(answering({ error }), () => loop as never);
    const sent = server.sell({ requestId: 'r', slot: 0, itemId: 'rice', quantity: 1, expectedPayout: null }, () => undefined);
    await expect(sent.catch((e: MarketCallError) => e.failure)).resolves.toEqual(failure);
  });

  it('sells on the saved revision and hands the answer to the market', async () => {
    const calls: unknown[] = [];
    const loop = { withSavedFarm: async <T>(call: (revision: number) => Promise<T>, adopt: (a: T) => void) => { const a = await call(7); adopt(a); return a; } };
    const server = marketServer(async (procedure, args) => {
      calls.push([procedure, args]);
      return { data: { result: 'sold', revision: 8 }, error: null };
    }, () => loop as never);
    const adopted: unknown[] = [];
    await server.sell({ requestId: 'r-1', slot: 3, itemId: 'rice', quantity: 2, expectedPayout: 36 }, (a) => adopted.push(a));
    expect(calls).toEqual([['market_sell', { p_request_id: 'r-1', p_slot: 3, p_item_id: 'rice', p_quantity: 2, p_expected_revision: 7, p_expected_payout: 36 }]]);
    expect(adopted).toEqual([{ result: 'sold', revision: 8 }]);
  });
});

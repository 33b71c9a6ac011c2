import { describe, expect, it, vi } from 'vitest';
import { GemPurchases } from './gemPurchases';

function setup(answers: Array<Record<string, unknown> | Error>) {
  const sent: Array<[string, string]> = [];
  let ids = 0;
  const state = {
    loaded: true,
    adopting: false,
    log: { warn: vi.fn(), info: vi.fn(), error: vi.fn(), debug: vi.fn() },
    online: {
      buyWithGems: vi.fn(async (product: string, requestId: string) => {
        sent.push([product, requestId]);
        const next = answers.shift()!;
        if (next instanceof Error) throw next;
        return next;
      }),
    },
  };
  const bags: unknown[] = [];
  const game = { applyBag: vi.fn((bag: unknown) => bags.push({ bag, adopting: state.adopting })) };
  const gems = new GemPurchases(state as never, game, () => `req-${++ids}`);
  return { gems, sent, bags, state };
}

const bought = { revision: 5, balance: 70, itemId: 'growth_potion_2', quantity: 3, inventory: [{ itemId: 'growth_potion_2', quantity: 3 }] };

describe('buying with gems', () => {
  it('adopts the server\'s bag as no change of the farm and answers what was bought', async () => {
    const { gems, bags, state } = setup([bought]);
    expect(await gems.buyWithGems('potion_pack')).toEqual({ ok: true, balance: 70, itemId: 'growth_potion_2', quantity: 3, repeated: false });
    expect(bags).toHaveLength(1);
    expect(bags[0]).toMatchObject({ adopting: true });
    expect(state.adopting).toBe(false);
  });

  it('a press whose answer was lost is sent again under its request id; a refusal or an answer ends it', async () => {
    const { gems, sent, bags } = setup([new Error('Failed to fetch'), { ...bought, repeated: true }, new Error('not_enough_gems'), new Error('bag_full')]);
    expect(await gems.buyWithGems('potion_pack')).toEqual({ ok: false, reason: 'failed' });
    expect(await gems.buyWithGems('potion_pack')).toMatchObject({ ok: true, repeated: true });
    expect(await gems.buyWithGems('potion_pack')).toEqual({ ok: false, reason: 'not_enough_gems' });
    expect(await gems.buyWithGems('potion_pack')).toEqual({ ok: false, reason: 'bag_full' });
    expect(sent).toEqual([['potion_pack', 'req-1'], ['potion_pack', 'req-1'], ['potion_pack', 'req-2'], ['potion_pack', 'req-3']]);
    expect(bags).toHaveLength(1);
  });

  it('refuses without the server and leaves the bag alone on an answer it cannot read', async () => {
    const offline = setup([]);
    offline.state.online = null as never;
    expect(await offline.gems.buyWithGems('potion_pack')).toEqual({ ok: false, reason: 'offline' });
    const broken = setup([{ revision: 5, balance: 70 }]);
    expect(await broken.gems.buyWithGems('potion_pack')).toEqual({ ok: false, reason: 'failed' });
    expect(broken.bags).toEqual([]);
  });
});

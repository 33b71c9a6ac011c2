import { describe, expect, it, vi } from 'vitest';
import { GameStore } from '../GameStore.ts';
import { buyClothing } from './clothingPurchase.ts';
import { DEFAULT_LOOK } from './look.ts';

const player = (gold: number, owned: string[] = [], gender: 'male' | 'female' = 'male') => {
  const store = new GameStore({ storage: null });
  store.addGold(gold - store.getState().gold);
  for (const id of owned) store.addOwnedClothing(id);
  store.setCharacter({ ...DEFAULT_LOOK, gender, name: 'Mali' });
  return store;
};

describe('buying clothes', () => {
  it.each([
    ['a priced hat with gold enough', 'hat_straw', 5000, [], 'male', 'bought'],
    ['an unknown id', 'hat_nothing', 5000, [], 'male', 'unknown'],
    ['a free starter item', 'hair_01', 5000, [], 'male', 'not_sold'],
    ['a coin-machine item', 'coin_hair_bow', 5000, [], 'male', 'not_sold'],
    ['a female-only jacket for a male character', 'top_f_jacket_red', 5000, [], 'male', 'not_sold'],
    ['an item already owned', 'hat_straw', 5000, ['hat_straw'], 'male', 'owned'],
    ['one gold short', 'guitar_case', 1499, [], 'male', 'short'],
  ] as const)('%s', (_case, id, gold, owned, gender, answer) => {
    const store = player(gold, [...owned], gender);
    const before = store.getState();
    expect(buyClothing(store, id)).toBe(answer);
    const after = store.getState();
    if (answer === 'bought') expect(after.ownedClothes).toContain(id);
    else expect([after.gold, after.ownedClothes]).toEqual([before.gold, before.ownedClothes]);
  });

  it('pays exactly the price inside one journal record', () => {
    const store = player(1500);
    const within = vi.fn((_d: { kind: string; source?: string }, action: () => unknown) => action());
    expect(buyClothing(store, 'guitar_case', { within: within as never })).toBe('bought');
    expect(store.getState().gold).toBe(0);
    expect(within).toHaveBeenCalledWith({ kind: 'buy', source: 'clothing:guitar_case' }, expect.any(Function));
  });
});

import { describe, expect, it, vi } from 'vitest';
import { StaminaStore } from './StaminaStore';
import type { EnergyAction } from './energyCosts';

const storeAt = (current: number, max = 200) => {
  const store = new StaminaStore();
  store.load({ version: 1, current, max, fainted: false });
  return store;
};

describe('stamina: fainting', () => {
  it('lets the last action overdraw to 0, faints once and then refuses everything, free actions too', () => {
    const store = storeAt(3);
    const faint = vi.fn();
    store.onFaint(faint);
    expect(store.spend('CHOP_WOOD')).toBe(true);
    expect(store.current).toBe(0);
    expect(store.getSnapshot().condition).toBe('fainted');
    expect(faint).toHaveBeenCalledTimes(1);
    for (const action of ['HARVEST_CROP', 'FISH_CAST', 'COOK_DISH', 'TILL_DIRT'] as EnergyAction[]) {
      expect(store.spend(action)).toBe(false);
      expect(store.canAfford(action)).toBe(false);
    }
    expect(store.spendAmount(2)).toBe(false);
    expect(faint).toHaveBeenCalledTimes(1);
  });

  it('starts the day after a faint at half, and the rest after the night does not undo that penalty', () => {
    const store = storeAt(1);
    store.spend('TILL_DIRT');
    expect(store.startNewDay()).toBe(100);
    expect(store.restoreAfterSleep()).toBe(100);
    expect(store.serialize()).toEqual({ version: 1, current: 100, max: 200, fainted: false });
    store.spend('TILL_DIRT');
    expect(store.startNewDay()).toBe(200);
    store.spend('TILL_DIRT');
    expect(store.restoreAfterSleep()).toBe(200);
  });

  it('treats a saved empty player as fainted', () => {
    const store = storeAt(0);
    expect(store.isFainted).toBe(true);
    expect(store.spend('FORAGE_PICKUP')).toBe(false);
  });
});

describe('stamina: the exhausted band', () => {
  it('warns once per exhausted spell and again after returning to normal', () => {
    const store = storeAt(41);
    const warnings: number[] = [];
    store.onWarning((snapshot) => warnings.push(snapshot.current));
    store.spend('TILL_DIRT'); // 39
    store.spend('TILL_DIRT'); // 37
    expect(warnings).toEqual([39]);
    store.restore(4); // 41
    store.spendAmount(1, 'CHOP_WOOD'); // 40, the threshold itself
    expect(warnings).toEqual([39, 40]);
    expect(store.getSnapshot()).toMatchObject({ exhaustionThreshold: 40, condition: 'exhausted', ratio: 0.2 });
  });
});

describe('stamina: charging', () => {
  it('adds discounted fractions across actions: four 2-point tills at 25% off charge 1, 2, 1, 2', () => {
    const store = storeAt(200);
    store.setCostModifier((action) => (action === 'TILL_DIRT' ? 0.75 : 1));
    const charges: number[] = [];
    for (let i = 0; i < 4; i++) {
      const before = store.current;
      expect(store.effectiveCost('TILL_DIRT')).toBe(charges.length % 2 === 0 ? 1 : 2);
      store.spend('TILL_DIRT');
      charges.push(before - store.current);
    }
    expect(charges).toEqual([1, 2, 1, 2]);
    store.spend('TILL_DIRT'); // 1 charged, 0.5 owed
    expect(store.owed).toBe(0.5);
    store.spend('CHOP_WOOD'); // undiscounted: the carry is dropped
    expect(store.owed).toBe(0);
  });

  it('clears the carry when a new modifier is installed and clamps factors to 0–1', () => {
    const store = storeAt(200);
    store.setCostModifier(() => 0.75);
    store.spend('TILL_DIRT');
    expect(store.owed).toBe(0.5);
    store.setCostModifier(() => 2);
    expect(store.owed).toBe(0);
    expect(store.effectiveCost('FISH_REEL')).toBe(12);
    store.setCostModifier(() => -1);
    expect(store.spend('FISH_REEL')).toBe(true);
    expect(store.current).toBe(199);
  });

  it.each([
    [Number.NaN, true, 50],
    [-3, true, 50],
    [2, true, 48],
    [2.4, true, 48],
  ])('spendAmount(%s) answers %s and leaves %s', (amount, ok, left) => {
    const store = storeAt(50);
    expect(store.spendAmount(amount)).toBe(ok);
    expect(store.current).toBe(left);
  });
});

describe('stamina: restoring and loading', () => {
  it('restores up to the maximum and answers what was added', () => {
    const store = storeAt(190);
    expect(store.restore(60)).toBe(10);
    expect(store.restore(-5)).toBe(0);
    expect(store.restore(Number.POSITIVE_INFINITY)).toBe(0);
  });

  it.each([
    [{ current: 500, max: 300 }, 300, 300, false],
    [{ current: 20, max: 0 }, 20, 200, false],
    [{ current: 'x', max: 20_000 }, 200, 200, false],
    [{ current: -4, max: 100 }, 0, 100, true],
    [{ current: 80, max: 100, fainted: true }, 80, 100, true],
    [null, 200, 200, false],
  ])('load(%j) gives %s of %s, fainted %s', (saved, current, max, fainted) => {
    const store = new StaminaStore();
    store.load(saved);
    expect([store.current, store.max, store.serialize().fainted]).toEqual([current, max, fainted]);
  });

  it('setMax keeps energy within the new maximum or fills it', () => {
    const store = storeAt(150);
    store.setMax(120.4);
    expect([store.current, store.max]).toEqual([120, 120]);
    store.setMax(300, true);
    expect([store.current, store.max]).toEqual([300, 300]);
  });

  it('the developer "Tired" lands just inside the band', () => {
    const store = new StaminaStore();
    store.devTired();
    expect(store.getSnapshot().condition).toBe('exhausted');
    expect(store.current).toBe(38);
  });
});

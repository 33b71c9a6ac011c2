import { describe, expect, it } from 'vitest';
import { StaminaStore } from '../energy/StaminaStore';
import { DISHES_BY_ID, buffLabel, type Buff } from './dishes';
import { FoodBuffStore } from './FoodBuffStore';

const buffOf = (dishId: string): Buff => DISHES_BY_ID.get(dishId)!.buff!;

describe('food buffs', () => {
  it('keeps one buff at a time: the later dish replaces the earlier one, full', () => {
    const store = new FoodBuffStore();
    store.apply(buffOf('fishermans_rice_bowl'));
    store.tick(800);
    store.apply(buffOf('hearty_farm_stew'));
    expect(store.getSnapshot()).toEqual({
      buff: { effect: 'FARMING_ENERGY_COST', magnitude: 0.1, durationMs: 180_000 },
      remainingMs: 180_000,
      ratio: 1,
    });
    expect(store.biteSpeedMultiplier()).toBe(1);
  });

  it.each([
    [5, 2, 600_000],
    [5, 1, 300_000],
    [3, 100, 3_600_000],
    [3, 0, null],
  ])('a %i-minute buff times %s lasts %s ms', (minutes, multiplier, expected) => {
    const store = new FoodBuffStore();
    store.apply({ effect: 'ALL_ENERGY_COST', magnitude: 0.1, durationMs: minutes * 60_000 }, multiplier);
    expect(store.getSnapshot()?.buff.durationMs ?? null).toBe(expected);
  });

  it('takes at most a second per tick and ends at zero', () => {
    const store = new FoodBuffStore();
    store.apply({ effect: 'FISHING_BITE_RATE', magnitude: 0.15, durationMs: 1500 });
    expect(store.biteSpeedMultiplier()).toBe(1.15);
    store.tick(60_000);
    expect(store.getSnapshot()?.remainingMs).toBe(500);
    store.tick(-5);
    store.tick(600);
    expect(store.getSnapshot()).toBeNull();
  });

  it('discounts only the matching energy category, and the stamina store charges by it', () => {
    const buffs = new FoodBuffStore();
    const stamina = new StaminaStore();
    stamina.setCostModifier((action) => buffs.energyCostMultiplier(action));
    buffs.apply(buffOf('miners_stew'));
    expect([buffs.energyCostMultiplier('BREAK_ROCK'), buffs.energyCostMultiplier('TILL_DIRT')]).toEqual([0.85, 1]);
    buffs.apply(buffOf('valley_feast'));
    expect(buffs.energyCostMultiplier('FISH_REEL')).toBe(0.85);
    stamina.spend('FISH_REEL'); // 12 × 0.85 = 10.2
    expect(stamina.current).toBe(190);
    expect(buffLabel(buffs.active!).en).toBe('All energy costs -15%');
  });

  it.each([
    [{ version: 1, effect: 'ALL_ENERGY_COST', magnitude: 0.1, durationMs: 9e9, remainingMs: 5e9 }, { durationMs: 3_600_000, remainingMs: 3_600_000 }],
    [{ effect: 'FISHING_BITE_RATE', magnitude: 0.1, durationMs: 0, remainingMs: 20 }, { durationMs: 1, remainingMs: 1 }],
    [{ effect: 'SPEED', magnitude: 0.1, durationMs: 100, remainingMs: 50 }, null],
    [{ effect: 'ALL_ENERGY_COST', magnitude: 1.5, durationMs: 100, remainingMs: 50 }, null],
    [{ effect: 'ALL_ENERGY_COST', magnitude: 0.1, durationMs: 100, remainingMs: 0 }, null],
    [null, null],
  ])('loads %j', (saved, expected) => {
    const store = new FoodBuffStore();
    store.load(saved);
    const snapshot = store.getSnapshot();
    if (expected === null) expect(snapshot).toBeNull();
    else expect({ durationMs: snapshot?.buff.durationMs, remainingMs: snapshot?.remainingMs }).toEqual(expected);
  });
});

import { describe, expect, it } from 'vitest';
import { useCatalogueLanguage } from '../items/catalogue';
import type { Slot } from '../items/types';
import {
  addToBag,
  bagToSaved,
  countInBag,
  emptyBag,
  fitsInBag,
  isValidRearrangement,
  moveInBag,
  readSavedBag,
  removeFromBag,
  sortBackpack,
} from './bag';

const stack = (itemId: string, quantity: number): Slot => ({ itemId, quantity });
const bagWith = (slots: Record<number, Slot>): Slot[] => {
  const bag = emptyBag();
  for (const [index, slot] of Object.entries(slots)) bag[Number(index)] = slot;
  return bag;
};

describe('adding to the bag', () => {
  it('fills stacks of 99 in slot order', () => {
    const { bag, leftover } = addToBag(emptyBag(), 'wood', 150);
    expect([bag[0], bag[1], bag[2], leftover]).toEqual([stack('wood', 99), stack('wood', 51), null, 0]);
  });

  it('gives each tool its own slot with full data', () => {
    const { bag } = addToBag(emptyBag(), 'axe', 2);
    expect(bag.slice(0, 3)).toEqual([
      { itemId: 'axe', quantity: 1, data: { durability: 200, maxDurability: 200 } },
      { itemId: 'axe', quantity: 1, data: { durability: 200, maxDurability: 200 } },
      null,
    ]);
  });

  it('a full bag takes rice only as far as rice stacks have room', () => {
    const full = bagWith(Object.fromEntries(Array.from({ length: 40 }, (_, i) => [i, i === 7 ? stack('rice', 95) : stack('stone', 1)])));
    const { bag, leftover } = addToBag(full, 'rice', 10);
    expect([bag[7], leftover]).toEqual([stack('rice', 99), 6]);
    expect(fitsInBag(full, 'rice', 4)).toBe(true);
    expect(fitsInBag(full, 'rice', 5)).toBe(false);
  });

  it('leaves the original bag untouched and adds nothing of unknown items', () => {
    const original = emptyBag();
    addToBag(original, 'wood', 5);
    expect(original[0]).toBeNull();
    expect(addToBag(original, 'no_such_item', 3).leftover).toBe(3);
  });

  it('counts and removes only slots without data', () => {
    const bag = bagWith({ 0: { itemId: 'axe', quantity: 1, data: { durability: 5, maxDurability: 200 } }, 1: stack('wood', 3), 4: stack('wood', 9) });
    expect(countInBag(bag, 'wood')).toBe(12);
    const after = removeFromBag(bag, 'wood', 5);
    expect([after[1], after[4]]).toEqual([null, stack('wood', 7)]);
    expect(countInBag(bag, 'axe')).toBe(0);
  });
});

describe('moving inside the bag', () => {
  it('tops up the same item and swaps different ones', () => {
    const bag = bagWith({ 0: stack('stone', 60), 1: stack('stone', 80), 2: stack('wood', 5) });
    const merged = moveInBag(bag, 0, 1);
    expect([merged[0], merged[1]]).toEqual([stack('stone', 41), stack('stone', 99)]);
    const swapped = moveInBag(bag, 1, 2);
    expect([swapped[1], swapped[2]]).toEqual([stack('wood', 5), stack('stone', 80)]);
  });

  it('swaps tools even of the same kind, and ignores bad indexes', () => {
    const a = { itemId: 'axe', quantity: 1, data: { durability: 5, maxDurability: 200 } };
    const b = { itemId: 'axe', quantity: 1, data: { durability: 9, maxDurability: 200 } };
    const moved = moveInBag(bagWith({ 0: a, 1: b }), 0, 1);
    expect([moved[0], moved[1]]).toEqual([b, a]);
    expect(moveInBag(bagWith({ 0: a }), 0, 40)[0]).toEqual(a);
  });
});

describe('rearranging (the sort button)', () => {
  const bag = bagWith({ 0: stack('hoe', 1), 12: stack('wood', 50), 15: stack('wood', 70), 20: stack('rice', 3) });

  it('accepts a bag with empty slots that holds the same totals', () => {
    const proposed = bagWith({ 0: stack('hoe', 1), 10: stack('wood', 99), 11: stack('wood', 21), 12: stack('rice', 3) });
    expect(isValidRearrangement(bag, proposed)).toBe(true);
  });

  it.each([
    ['an item lost', bagWith({ 0: stack('hoe', 1), 10: stack('wood', 120) })],
    ['a stack above its size', bagWith({ 0: stack('hoe', 1), 10: stack('wood', 120), 11: stack('rice', 3) })],
    ['an empty stack', bagWith({ 0: stack('hoe', 1), 10: stack('wood', 99), 11: stack('wood', 21), 12: stack('rice', 3), 13: stack('wood', 0) })],
    ['a different length', [stack('hoe', 1), stack('wood', 120), stack('rice', 3)]],
    ['not a list', { 0: stack('hoe', 1) }],
  ])('refuses %s', (_label, proposed) => {
    expect(isValidRearrangement(bag, proposed)).toBe(false);
  });

  it('sorting merges and orders the backpack and never touches the hotbar', () => {
    useCatalogueLanguage('en');
    const messy = bagWith({ 3: stack('wood', 4), 10: stack('stone', 5), 11: stack('wood', 60), 14: stack('axe', 1), 18: stack('wood', 60), 30: stack('rice', 90) });
    for (const order of ['name', 'quantity', 'type'] as const) {
      const sorted = sortBackpack(messy, order, 'en');
      expect(sorted.slice(0, 10)).toEqual(messy.slice(0, 10));
      expect(isValidRearrangement(messy, sorted)).toBe(true);
    }
    expect(sortBackpack(messy, 'name', 'en').slice(10, 15).map((slot) => slot && `${slot.itemId}:${slot.quantity}`)).toEqual([
      'axe:1',
      'rice:90',
      'stone:5',
      'wood:99',
      'wood:21',
    ]);
    expect(sortBackpack(messy, 'quantity', 'en').slice(10, 12).map((slot) => slot?.quantity)).toEqual([99, 90]);
    expect(sortBackpack(messy, 'type', 'en').slice(10, 14).map((slot) => slot?.itemId)).toEqual(['axe', 'stone', 'wood', 'wood']);
    useCatalogueLanguage('th');
  });
});

describe('reading a saved bag', () => {
  it('rescales tools saved at another full durability', () => {
    const bag = readSavedBag([
      { itemId: 'copper_pickaxe', quantity: 1, data: { durability: 225, maxDurability: 450 } },
      { itemId: 'basic_pickaxe', quantity: 3, data: { durability: 100, maxDurability: 200 } },
      { itemId: 'iron_sword', quantity: 1, data: { durability: 0, maxDurability: 'x' } },
      { itemId: 'watering_can', quantity: 1, data: { currentWater: 50, maxWater: 30 } },
      { itemId: 'watering_can', quantity: 1 },
    ])!;
    expect(bag.slice(0, 5)).toEqual([
      { itemId: 'copper_pickaxe', quantity: 1, data: { durability: 225, maxDurability: 450 } },
      { itemId: 'basic_pickaxe', quantity: 1, data: { durability: 125, maxDurability: 250 } },
      { itemId: 'iron_sword', quantity: 1, data: { durability: 400, maxDurability: 400 } },
      { itemId: 'watering_can', quantity: 1, data: { currentWater: 30, maxWater: 30 } },
      { itemId: 'watering_can', quantity: 1, data: { currentWater: 20, maxWater: 20 } },
    ]);
  });

  it('drops junk entries, reads only 40 and refuses what is not a list', () => {
    const junk = [null, 'wood', { itemId: 'wood', quantity: 2.5 }, { itemId: 'gold_bar', quantity: 1 }, { itemId: 'wood', quantity: -1 }, { itemId: 'wood', quantity: 500 }];
    const bag = readSavedBag([...junk, ...Array.from({ length: 50 }, () => ({ itemId: 'stone', quantity: 1 }))])!;
    expect(bag).toHaveLength(40);
    expect(bag.slice(0, 6)).toEqual([null, null, null, null, null, stack('wood', 99)]);
    expect(bag.filter((slot) => slot?.itemId === 'stone')).toHaveLength(34);
    expect(readSavedBag({ 0: stack('wood', 1) })).toBeNull();
    expect(readSavedBag('[]')).toBeNull();
  });

  it('round-trips through the saved form', () => {
    const bag = addToBag(addToBag(emptyBag(), 'watering_can', 1, { currentWater: 3, maxWater: 20 }).bag, 'rice', 12).bag;
    expect(readSavedBag(JSON.parse(JSON.stringify(bagToSaved(bag))))).toEqual(bag);
  });
});

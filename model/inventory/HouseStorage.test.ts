import { describe, expect, it } from 'vitest';
import type { Slot } from '../items/types';
import { emptyBag } from './bag';
import { CHEST_SIZE, HouseStorage, MAX_FILLED_CHESTS, moveBetween, readSavedFridge, storageMessage, transferBetween, acceptsInChest, acceptsInFridge } from './HouseStorage';
import { repairKit } from './starterKit';

const stack = (itemId: string, quantity: number): Slot => ({ itemId, quantity });
const withSlots = (size: number, slots: Record<number, Slot>): Slot[] => {
  const list = emptyBag(size);
  for (const [index, slot] of Object.entries(slots)) list[Number(index)] = slot;
  return list;
};
const can = { itemId: 'watering_can', quantity: 1, data: { currentWater: 5, maxWater: 20 } };
const bag = (slots: Record<number, Slot>) => withSlots(40, slots);
const fridge = (slots: Record<number, Slot>) => withSlots(20, slots);

describe('moving between the bag and a storage', () => {
  it('keeps fish in the fridge but refuses wood', () => {
    const fish = moveBetween(bag({ 0: stack('tilapia', 3) }), fridge({}), acceptsInFridge, { area: 'bag', index: 0 }, { area: 'fridge', index: 4 });
    expect([fish.result, fish.storage[4], fish.bag[0]]).toEqual(['moved', stack('tilapia', 3), null]);
    const wood = moveBetween(bag({ 0: stack('wood', 3) }), fridge({}), acceptsInFridge, { area: 'bag', index: 0 }, { area: 'fridge', index: 4 });
    expect(wood.result).toBe('not_food');
    expect(storageMessage('not_food', 'fridge', 'fridge')?.en).toBe('Only food can be stored in the fridge.');
  });

  it('a split onto another item is refused; the whole stack swaps', () => {
    const start = bag({ 0: stack('egg', 10) });
    const store = fridge({ 2: stack('milk', 1) });
    const split = moveBetween(start, store, acceptsInFridge, { area: 'bag', index: 0 }, { area: 'fridge', index: 2 }, 5);
    expect([split.result, split.bag[0], split.storage[2]]).toEqual(['occupied', stack('egg', 10), stack('milk', 1)]);
    const swap = moveBetween(start, store, acceptsInFridge, { area: 'bag', index: 0 }, { area: 'fridge', index: 2 });
    expect([swap.result, swap.bag[0], swap.storage[2]]).toEqual(['moved', stack('milk', 1), stack('egg', 10)]);
  });

  it('tops up equal stacks, reports a full target only for splits', () => {
    const start = bag({ 0: stack('egg', 10) });
    const top = moveBetween(start, fridge({ 1: stack('egg', 95) }), acceptsInFridge, { area: 'bag', index: 0 }, { area: 'fridge', index: 1 });
    expect([top.bag[0], top.storage[1]]).toEqual([stack('egg', 6), stack('egg', 99)]);
    const full = moveBetween(start, fridge({ 1: stack('egg', 99) }), acceptsInFridge, { area: 'bag', index: 0 }, { area: 'fridge', index: 1 }, 2);
    expect(full.result).toBe('full');
  });

  it('refuses a swap that would put a non-food item into the fridge', () => {
    const result = moveBetween(bag({ 3: stack('wood', 1) }), fridge({ 0: stack('egg', 2) }), acceptsInFridge, { area: 'fridge', index: 0 }, { area: 'bag', index: 3 });
    expect(result.result).toBe('not_food');
  });

  it('a watering can goes into neither the fridge nor a chest', () => {
    for (const accepts of [acceptsInFridge, acceptsInChest]) {
      expect(moveBetween(bag({ 0: can }), fridge({}), accepts, { area: 'bag', index: 0 }, { area: 'fridge', index: 0 }).result).toBe('not_food');
      expect(transferBetween(bag({ 0: can }), fridge({}), accepts, { area: 'bag', index: 0 }).result).toBe('not_food');
    }
    expect([acceptsInChest('hoe'), acceptsInChest('lotus_token'), acceptsInChest('axe')]).toEqual([true, false, false]);
  });

  it('quick transfer tops up, then fills, and says full when nothing moved', () => {
    const moved = transferBetween(bag({ 5: stack('egg', 99) }), fridge({ 3: stack('egg', 90) }), acceptsInFridge, { area: 'bag', index: 5 });
    expect([moved.storage[3], moved.storage[0], moved.bag[5]]).toEqual([stack('egg', 99), stack('egg', 90), null]);
    const packed = Object.fromEntries(Array.from({ length: 20 }, (_, i) => [i, stack('milk', 99)]));
    expect(transferBetween(bag({ 0: stack('egg', 1) }), fridge(packed), acceptsInFridge, { area: 'bag', index: 0 }).result).toBe('full');
    expect(storageMessage('full', 'chest', 'fridge')?.en).toBe('There is no space there.');
  });
});

describe('the house storage', () => {
  const placed = (keys: string[]) => (key: string) => keys.includes(key);

  it('uses only placed chests and keeps the chest cap, loose chests included', () => {
    const house = new HouseStorage();
    const keys = Array.from({ length: MAX_FILLED_CHESTS + 2 }, (_, i) => `yard:${i}_0`);
    let current = bag({ 0: stack('wood', 99) });
    expect(house.moveWithFridge(current, { area: 'bag', index: 0 }, { area: 'fridge', index: 0 }, 1, 'yard:99_99', placed(keys)).result).toBe('none');
    for (const key of keys.slice(0, MAX_FILLED_CHESTS)) {
      const step = house.moveWithFridge(current, { area: 'bag', index: 0 }, { area: 'fridge', index: 0 }, 1, key, placed(keys));
      expect(step.result).toBe('moved');
      current = step.bag;
    }
    // Picking a chest up keeps its contents loose: they still count against the cap.
    house.chestPickedUp(keys[0]!);
    const blocked = house.moveWithFridge(current, { area: 'bag', index: 0 }, { area: 'fridge', index: 0 }, 1, keys[MAX_FILLED_CHESTS]!, placed(keys));
    expect(blocked.result).toBe('full');
    expect(house.filledChestCount).toBe(MAX_FILLED_CHESTS);

    // Saved and read back, the loose chest survives and the next placed chest receives it.
    const saved = JSON.parse(JSON.stringify(house.serialize()));
    const reloaded = new HouseStorage();
    reloaded.load(saved, keys.slice(1, MAX_FILLED_CHESTS));
    expect(reloaded.filledChestCount).toBe(MAX_FILLED_CHESTS);
    reloaded.chestPlaced(keys[MAX_FILLED_CHESTS + 1]!);
    expect(reloaded.chestSlots(keys[MAX_FILLED_CHESTS + 1]!)[0]).toEqual(stack('wood', 1));
  });

  it('reads saves without chest keys into the first placed chest, house first', () => {
    const house = new HouseStorage();
    const chest = [stack('stone', 5), ...emptyBag(CHEST_SIZE - 1), stack('fiber', 3)];
    house.load({ chest }, ['house:2_2', 'yard:1_1']);
    expect(house.chestSlots('house:2_2')[0]).toEqual(stack('stone', 5));
    expect(house.getSnapshot().looseChests).toBe(1);
    expect(house.chestSlots('nowhere')).toEqual(emptyBag(CHEST_SIZE));
  });

  it('reads the furniture box within its limits', () => {
    const house = new HouseStorage();
    house.load({ box: { chair_wood: 2.7, fence_rail: 5000, wood: 3, xmas_snowman: -1, halloween_ghost_house: 1 } }, []);
    expect(Object.fromEntries(house.furnitureBox())).toEqual({ chair_wood: 2, fence_rail: 999 });
    expect(house.receiveIntoBox('fence_rail', 5)).toBe(0);
    expect(house.takeFromBox('chair_wood', 2)).toBe(true);
    expect(house.takeFromBox('chair_wood')).toBe(false);
  });

  it.each([
    ['the current form', [stack('egg', 3), null, { itemId: 'wood', quantity: 1 }, { itemId: 'milk', quantity: 500 }, { itemId: 'egg', quantity: 0 }], { 0: stack('egg', 3), 3: stack('milk', 99) }],
    ['the old list of ids', ['egg', 'egg', 'wood', 'milk', 'egg'], { 0: stack('egg', 3), 1: stack('milk', 1) }],
    ['junk', 'fridge', {}],
  ])('reads a saved fridge in %s', (_label, raw, expected) => {
    expect(readSavedFridge(raw)).toEqual(fridge(expected as Record<number, Slot>));
  });

  it('tidying moves decorations into the box and takes out theme unlocks', () => {
    const house = new HouseStorage();
    house.load({ box: { fence_rail: 995 } }, []);
    const tidied = house.tidyBag(bag({ 0: stack('fence_rail', 10), 1: stack('halloween_ghost_house', 1), 2: stack('wood', 4), 3: stack('chair_wood', 1) }));
    expect(tidied.themes).toEqual(['halloween']);
    expect(tidied.bag.slice(0, 4)).toEqual([stack('fence_rail', 6), null, stack('wood', 4), null]);
    expect(Object.fromEntries(house.furnitureBox())).toEqual({ fence_rail: 999, chair_wood: 1 });
  });

  it('the kit repair does not give a second hoe when one is kept in a chest', () => {
    const house = new HouseStorage();
    const moved = house.moveWithFridge(bag({ 0: stack('hoe', 1), 1: can }), { area: 'bag', index: 0 }, { area: 'fridge', index: 0 }, undefined, 'house:1_1', () => true);
    expect(moved.result).toBe('moved');
    const repaired = repairKit(moved.bag, true, house.heldItemIds());
    expect(repaired.bag.filter((slot) => slot?.itemId === 'hoe')).toHaveLength(0);
    expect(repaired.added).toEqual([]);
    // Without the chest the hoe comes back.
    expect(repairKit(moved.bag, true).added).toEqual([{ itemId: 'hoe', quantity: 1 }]);
  });
});

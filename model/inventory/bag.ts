// The player's bag: exactly 40 slots, slots 0–9 the hotbar (keys 1–9 and 0), 10–39 the backpack.
// Every function is pure: it returns a new bag and leaves the one it was given untouched.

import { isRecord } from '../../common/container';
import type { Language } from '../../common/text';
import { carriesData, defaultItemData, fullDurability, isDurabilityTool, ITEM_KINDS, itemById, itemKind } from '../items/catalogue';
import { isDurabilityData, isWaterData, type ItemData, type ItemStack, type Slot } from '../items/types';

export const BAG_SIZE = 40;
export const HOTBAR_SIZE = 10;

export type Bag = readonly Slot[];

export const emptyBag = (size = BAG_SIZE): Slot[] => Array.from({ length: size }, () => null);

const maxStackOf = (itemId: string): number => itemById(itemId)?.maxStack ?? 1;

/** Adds as much as fits: tops up stacks of the same item without data, then fills empty slots in order. */
export function addToBag(bag: Bag, itemId: string, quantity: number, data?: ItemData): { bag: Slot[]; leftover: number } {
  const next = [...bag];
  const item = itemById(itemId);
  let left = Number.isFinite(quantity) ? Math.max(0, Math.floor(quantity)) : 0;
  if (!item || left === 0) return { bag: next, leftover: left };
  const itemData = data ?? defaultItemData(itemId);
  if (!itemData) {
    for (let i = 0; i < next.length && left > 0; i++) {
      const slot = next[i];
      if (slot && slot.itemId === itemId && !slot.data && slot.quantity < item.maxStack) {
        const take = Math.min(left, item.maxStack - slot.quantity);
        next[i] = { itemId, quantity: slot.quantity + take };
        left -= take;
      }
    }
  }
  for (let i = 0; i < next.length && left > 0; i++) {
    if (next[i]) continue;
    if (itemData) {
      next[i] = { itemId, quantity: 1, data: { ...itemData } };
      left -= 1;
    } else {
      const take = Math.min(left, item.maxStack);
      next[i] = { itemId, quantity: take };
      left -= take;
    }
  }
  return { bag: next, leftover: left };
}

/** Units of an item held in slots without data. */
export function countInBag(bag: Bag, itemId: string): number {
  return bag.reduce((sum, slot) => sum + (slot && slot.itemId === itemId && !slot.data ? slot.quantity : 0), 0);
}

/** Takes units in slot order, skipping slots with data, emptying slots that reach 0. */
export function removeFromBag(bag: Bag, itemId: string, quantity: number): Slot[] {
  const next = [...bag];
  let left = Number.isFinite(quantity) ? Math.max(0, Math.floor(quantity)) : 0;
  for (let i = 0; i < next.length && left > 0; i++) {
    const slot = next[i];
    if (!slot || slot.itemId !== itemId || slot.data) continue;
    const take = Math.min(left, slot.quantity);
    next[i] = slot.quantity - take > 0 ? { itemId, quantity: slot.quantity - take } : null;
    left -= take;
  }
  return next;
}

/** Whether adding would leave nothing over. */
export const fitsInBag = (bag: Bag, itemId: string, quantity = 1): boolean => addToBag(bag, itemId, quantity).leftover === 0;

/** Whether a whole list of items fits at once (each added after the previous). */
export function allFitInBag(bag: Bag, items: ReadonlyArray<{ itemId: string; quantity: number; data?: ItemData }>): boolean {
  let current: Bag = bag;
  for (const { itemId, quantity, data } of items) {
    const result = addToBag(current, itemId, quantity, data);
    if (result.leftover > 0) return false;
    current = result.bag;
  }
  return true;
}

/** Same item, neither with data, room on the target: moves what fits; in every other case the slots swap. */
export function moveInBag(bag: Bag, from: number, to: number): Slot[] {
  const next = [...bag];
  if (from === to || !validIndex(bag, from) || !validIndex(bag, to)) return next;
  const source = next[from];
  const target = next[to];
  if (source && target && source.itemId === target.itemId && !source.data && !target.data) {
    const room = maxStackOf(target.itemId) - target.quantity;
    if (room > 0) {
      const moved = Math.min(source.quantity, room);
      next[to] = { itemId: target.itemId, quantity: target.quantity + moved };
      next[from] = source.quantity - moved > 0 ? { itemId: source.itemId, quantity: source.quantity - moved } : null;
      return next;
    }
  }
  next[from] = target ?? null;
  next[to] = source ?? null;
  return next;
}

const validIndex = (bag: Bag, index: number): boolean => Number.isInteger(index) && index >= 0 && index < bag.length;

/** A canonical key for an (item, data) pair. */
export function stackKey(slot: ItemStack): string {
  const { data } = slot;
  if (isDurabilityData(data)) return `${slot.itemId}|d${data.durability}/${data.maxDurability}`;
  if (isWaterData(data)) return `${slot.itemId}|w${data.currentWater}/${data.maxWater}`;
  return slot.itemId;
}

/** Total quantity per (item, data) pair. */
export function bagTotals(bag: Bag): Map<string, number> {
  const totals = new Map<string, number>();
  for (const slot of bag) if (slot) totals.set(stackKey(slot), (totals.get(stackKey(slot)) ?? 0) + slot.quantity);
  return totals;
}

/** Total quantity per item id (what the operation journal compares). */
export function itemTotals(bag: Bag): Map<string, number> {
  const totals = new Map<string, number>();
  for (const slot of bag) if (slot) totals.set(slot.itemId, (totals.get(slot.itemId) ?? 0) + slot.quantity);
  return totals;
}

/**
 * Whether a rearranged bag may replace the current one: same length, every occupied slot a valid stack
 * (known item, whole quantity from 1 to its stack size, data only as a single unit), and exactly the same
 * totals per (item, data) pair. Empty slots are allowed anywhere.
 */
export function isValidRearrangement(current: Bag, proposed: unknown): proposed is Slot[] {
  if (!Array.isArray(proposed) || proposed.length !== current.length) return false;
  for (const slot of proposed as unknown[]) {
    if (slot === null || slot === undefined) continue;
    if (!isRecord(slot) || typeof slot.itemId !== 'string') return false;
    const item = itemById(slot.itemId);
    const quantity = slot.quantity;
    if (!item || typeof quantity !== 'number' || !Number.isInteger(quantity) || quantity <= 0 || quantity > item.maxStack) return false;
    if (slot.data !== undefined && quantity !== 1) return false;
  }
  const before = bagTotals(current);
  const after = bagTotals((proposed as Slot[]).map((slot) => slot ?? null));
  if (before.size !== after.size) return false;
  for (const [key, total] of before) if (after.get(key) !== total) return false;
  return true;
}

export type BagSortOrder = 'name' | 'quantity' | 'type';

/**
 * The sort button's bag: the hotbar stays as it is; the backpack is merged (stacks without data top up
 * earlier stacks of the same item), sorted, and padded with empty slots.
 */
export function sortBackpack(bag: Bag, order: BagSortOrder, language: Language): Slot[] {
  const merged: ItemStack[] = [];
  for (const slot of bag.slice(HOTBAR_SIZE)) {
    if (!slot) continue;
    let left = slot.quantity;
    if (!slot.data) {
      const max = maxStackOf(slot.itemId);
      for (let i = 0; i < merged.length && left > 0; i++) {
        const stack = merged[i]!;
        if (stack.itemId === slot.itemId && !stack.data && stack.quantity < max) {
          const take = Math.min(left, max - stack.quantity);
          merged[i] = { itemId: stack.itemId, quantity: stack.quantity + take };
          left -= take;
        }
      }
    }
    if (left > 0) merged.push(slot.data ? slot : { itemId: slot.itemId, quantity: left });
  }
  const collator = new Intl.Collator(language === 'en' ? 'en' : 'th');
  const byName = (a: ItemStack, b: ItemStack) => collator.compare(itemById(a.itemId)?.name ?? a.itemId, itemById(b.itemId)?.name ?? b.itemId);
  const compare: Record<BagSortOrder, (a: ItemStack, b: ItemStack) => number> = {
    name: byName,
    quantity: (a, b) => b.quantity - a.quantity || byName(a, b),
    type: (a, b) => ITEM_KINDS.indexOf(itemKind(a.itemId)) - ITEM_KINDS.indexOf(itemKind(b.itemId)) || byName(a, b),
  };
  const sorted = merged.sort(compare[order]);
  const backpack: Slot[] = [...sorted, ...emptyBag(bag.length - HOTBAR_SIZE - sorted.length)];
  return [...bag.slice(0, HOTBAR_SIZE), ...backpack];
}

const numberIn = (value: unknown, min: number, max: number): number | undefined =>
  typeof value === 'number' && Number.isFinite(value) && value >= min && value <= max ? value : undefined;

/** Reads one saved slot, or null when it cannot be used. Tools are rescaled to today's full durability. */
export function readSavedSlot(raw: unknown): ItemStack | null {
  if (!isRecord(raw) || typeof raw.itemId !== 'string') return null;
  const item = itemById(raw.itemId);
  const quantity = raw.quantity;
  if (!item || typeof quantity !== 'number' || !Number.isInteger(quantity) || quantity <= 0) return null;
  const data = isRecord(raw.data) ? raw.data : {};
  if (isDurabilityTool(item.id)) {
    const full = fullDurability(item.id);
    const savedMax = Math.round(numberIn(data.maxDurability, 1, 9999) ?? full);
    const saved = Math.round(numberIn(data.durability, 1, savedMax) ?? savedMax);
    const durability = savedMax === full ? saved : Math.max(1, Math.round((saved / savedMax) * full));
    return { itemId: item.id, quantity: 1, data: { durability, maxDurability: full } };
  }
  if (item.id === 'watering_can') {
    const maxWater = Math.round(numberIn(data.maxWater, 1, 999) ?? 20);
    const currentWater = Math.round(numberIn(data.currentWater, 0, maxWater) ?? maxWater);
    return { itemId: item.id, quantity: 1, data: { currentWater, maxWater } };
  }
  return { itemId: item.id, quantity: Math.min(quantity, carriesData(item.id) ? 1 : item.maxStack) };
}

/** Reads a saved bag: null when it is not a list; only the first 40 entries count; unusable entries are empty. */
export function readSavedBag(raw: unknown): Slot[] | null {
  if (!Array.isArray(raw)) return null;
  const bag = emptyBag();
  raw.slice(0, BAG_SIZE).forEach((entry, index) => {
    bag[index] = readSavedSlot(entry);
  });
  return bag;
}

/** The saved form of a bag (plain records, no undefined fields). */
export const bagToSaved = (bag: Bag): Array<ItemStack | null> =>
  bag.map((slot) => (slot ? { itemId: slot.itemId, quantity: slot.quantity, ...(slot.data ? { data: { ...slot.data } } : {}) } : null));

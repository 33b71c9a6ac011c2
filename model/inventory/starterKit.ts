// The starter kits and the repair that keeps a hoe and a watering can with every player who received one.

import { isDurabilityTool, isSellable } from '../items/catalogue';
import type { ItemData, Slot } from '../items/types';
import { addToBag, type Bag } from './bag';

export interface KitEntry {
  readonly itemId: string;
  readonly quantity: number;
  readonly data?: ItemData;
}

/** Granted once by the story. */
export const CURRENT_KIT: readonly KitEntry[] = [
  { itemId: 'hoe', quantity: 1 },
  { itemId: 'watering_can', quantity: 1, data: { currentWater: 0, maxWater: 20 } },
  { itemId: 'rice_seed', quantity: 10 },
];

/** Added to saves written before the kit flag existed. */
export const OLD_KIT: readonly KitEntry[] = [
  { itemId: 'hoe', quantity: 1 },
  { itemId: 'watering_can', quantity: 1 },
  { itemId: 'carrot_seed', quantity: 10 },
  { itemId: 'fishing_rod', quantity: 1 },
  { itemId: 'axe', quantity: 1 },
];

/** Units of an item anywhere in the bag, with or without data. */
const heldInBag = (bag: Bag, itemId: string): number =>
  bag.reduce((sum, slot) => sum + (slot && slot.itemId === itemId ? slot.quantity : 0), 0);

export interface KitRepair {
  bag: Slot[];
  receivedFarmKit: true;
  /** What was added, for the operation journal. */
  added: KitEntry[];
}

/**
 * Repairs a loaded bag. With the kit flag, every unsellable kit item that does not wear (the hoe and the
 * watering can) and is neither in the bag nor kept in the house storage is given again. Without the flag
 * the whole old kit is added and the flag becomes true. What does not fit is not added.
 */
export function repairKit(bag: Bag, receivedFarmKit: boolean, heldInStorage: ReadonlySet<string> = new Set()): KitRepair {
  const wanted = receivedFarmKit
    ? CURRENT_KIT.filter(
        ({ itemId }) => !isSellable(itemId) && !isDurabilityTool(itemId) && heldInBag(bag, itemId) === 0 && !heldInStorage.has(itemId),
      )
    : OLD_KIT;
  let next: Slot[] = [...bag];
  const added: KitEntry[] = [];
  for (const entry of wanted) {
    const result = addToBag(next, entry.itemId, entry.quantity, entry.data);
    next = result.bag;
    if (result.leftover < entry.quantity) added.push({ itemId: entry.itemId, quantity: entry.quantity - result.leftover });
  }
  return { bag: next, receivedFarmKit: true, added };
}

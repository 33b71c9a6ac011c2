// How many of each made thing a farm may hold. A saved farm is read up to these caps, so play must never
// make more than they allow: every action that makes one of these checks `hasRoomFor` first.

import { MAX_FILLED_CHESTS } from '../inventory/HouseStorage';

export const FARM_CAPS = {
  /** Decorations placed inside the house and on the farm, each. */
  decorations: 400,
  /** Wooden chests that hold anything (placed and loose). */
  chests: MAX_FILLED_CHESTS,
  /** Farm buildings (coops, barns, plant houses). */
  buildings: 40,
  /** Animals over all buildings. */
  animals: 400,
} as const;

export type CappedThing = keyof typeof FARM_CAPS;

/** Whether one more can be made next to `current` existing ones. */
export const hasRoomFor = (thing: CappedThing, current: number): boolean => current < FARM_CAPS[thing];

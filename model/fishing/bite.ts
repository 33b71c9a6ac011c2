// What bites: the weighted roll over a water's fish and junk, and how long the float waits for it. Pure:
// the random source is handed in, so the device and the tests roll the same way.
import type { Season } from '../clock/calendar';
import { bandsToHourRanges, hourInRanges } from '../clock/timeBands';
import type { RandomSource } from '../rules/hooks';
import {
  BAITS, BITE_WAIT_MS, FISH, ISLAND_SEA_WEIGHT, PREFERRED_BAIT_FACTOR, SEA_EXTRA, TRASH,
  isBait, type BiteClass, type Fish, type Water, type Weather,
} from './fishTable';

/** The skill modifiers a bite reads. */
export interface BiteModifiers {
  rareFishBonus: number;
  trashCatchRate: number;
}

/** When the line is in: each value limits the fish only when it is given. */
export interface BiteContext {
  season?: Season;
  hour?: number;
  weather?: Weather;
}

export interface BiteOptions {
  bait?: string | null;
  context?: BiteContext;
}

export type Bite = { kind: 'fish'; fish: Fish } | { kind: 'trash'; item: string };

/** One entry of the weighted pick, in the order the pick walks. */
export interface Candidate {
  kind: 'fish' | 'trash' | 'sea';
  id: string;
  weight: number;
}

/** A bait's weight for a class of bite in a water: 1 without bait or where the bait does not count. */
export function baitWeight(bait: string | null | undefined, water: Water, cls: BiteClass): number {
  if (!isBait(bait)) return 1;
  const row = BAITS[bait];
  if (row.waters && !row.waters.includes(water)) return 1;
  return row.weights[cls] ?? 1;
}

/** How much faster a bait brings a bite (1 without bait). */
export const biteSpeed = (bait: string | null | undefined): number => (isBait(bait) ? Math.max(0.1, BAITS[bait].biteSpeed) : 1);

const hourRanges = new Map(FISH.map((f) => [f.id, f.bands ? bandsToHourRanges(f.bands) : []]));

/** Whether the fish's season, weather and hour limits hold for the values the context gives. */
export function fishEligible(fish: Fish, context: BiteContext = {}): boolean {
  if (fish.seasons && context.season !== undefined && !fish.seasons.includes(context.season)) return false;
  if (fish.weather && context.weather !== undefined && !fish.weather.includes(context.weather)) return false;
  if (context.hour !== undefined && !hourInRanges(context.hour, hourRanges.get(fish.id)!)) return false;
  return true;
}

const isRare = (fish: Fish) => fish.rarity === 'rare' || fish.rarity === 'epic';

/** Everything that may bite in a water, with its weight, in the order the pick walks. */
export function biteCandidates(water: Water, modifiers: BiteModifiers, { bait = null, context = {} }: BiteOptions = {}): Candidate[] {
  const out: Candidate[] = [];
  for (const fish of FISH) {
    if (fish.water !== water || !fishEligible(fish, context)) continue;
    if (fish.requiredBait && fish.requiredBait !== bait) continue;
    let weight = fish.weight * (isRare(fish) ? 1 + modifiers.rareFishBonus : 1) * baitWeight(bait, water, fish.rarity);
    if (isBait(bait) && fish.preferred?.includes(bait)) weight *= PREFERRED_BAIT_FACTOR;
    if (weight > 0) out.push({ kind: 'fish', id: fish.id, weight });
  }
  const trashRate = Math.max(0, modifiers.trashCatchRate) * baitWeight(bait, water, 'trash');
  for (const junk of TRASH) {
    const weight = (junk.weights[water] ?? 0) * trashRate;
    if (weight > 0) out.push({ kind: 'trash', id: junk.id, weight });
  }
  if (water === SEA_EXTRA.water) out.push({ kind: 'trash', id: SEA_EXTRA.id, weight: SEA_EXTRA.weight });
  if (water === 'island') out.push({ kind: 'sea', id: 'sea', weight: ISLAND_SEA_WEIGHT });
  return out;
}

/** The fish with the lowest difficulty (first on ties); the island's is the sea's. */
export function easiestFish(water: Water): Fish {
  const of = water === 'island' ? 'sea' : water;
  return FISH.filter((f) => f.water === of).reduce((best, f) => (f.difficulty < best.difficulty ? f : best));
}

const asBite = (c: Candidate): Bite => (c.kind === 'fish' ? { kind: 'fish', fish: FISH.find((f) => f.id === c.id)! } : { kind: 'trash', item: c.id });

/** Rolls one bite: a weighted pick walking the list in order; nothing to pick gives the water's easiest fish. */
export function rollBite(water: Water, modifiers: BiteModifiers, random: RandomSource, options: BiteOptions = {}): Bite {
  const list = biteCandidates(water, modifiers, options);
  const total = list.reduce((sum, c) => sum + c.weight, 0);
  if (list.length === 0 || total <= 0) return { kind: 'fish', fish: easiestFish(water) };
  let r = random() * total;
  for (const c of list) {
    r -= c.weight;
    if (r <= 0) return c.kind === 'sea' ? rollBite('sea', modifiers, random, options) : asBite(c);
  }
  const last = list[list.length - 1]!;
  return last.kind === 'sea' ? rollBite('sea', modifiers, random, options) : asBite(last);
}

/** How long the float waits before a bite, in ms: slower without bait, faster with a bite-rate buff. */
export function biteWaitMs(random: RandomSource, bait: string | null | undefined, biteRateBuff = 0): number {
  const wait = BITE_WAIT_MS.min + random() * (BITE_WAIT_MS.max - BITE_WAIT_MS.min);
  return wait / biteSpeed(bait) / (1 + Math.max(0, biteRateBuff));
}

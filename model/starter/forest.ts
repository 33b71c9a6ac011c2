// The forest beside the farm and the farm's own trees: felled pines and their stumps, cherry bushes, plants
// cleared for good, and the once-per-farm-day uses (bush searches, forest weeds, rocks and pebbles).

import { isRecord } from '../../common/container';
import { fnv1a32 } from '../../common/hash';

export const CHERRIES_FULL = 3;
export const CHERRY_REFILL_DAYS = 3;
export const MAX_CLEARED = 500;
export const MAX_FORAGED = 200;
const MAX_ID_LENGTH = 64;
const MAX_DAY = 10_000_000;

export interface CherryBush {
  fruit: number;
  pickedOnDay: number;
}

export interface SavedForest {
  stumps: Record<string, { felledOnDay: number }>;
  lastRegrowDay: number;
  cherries: Record<string, CherryBush>;
  cleared?: string[];
}

export interface SavedForaged {
  day: number;
  ids: string[];
}

const validId = (value: unknown): value is string => typeof value === 'string' && value.length >= 1 && value.length <= MAX_ID_LENGTH;
const dayOf = (value: unknown): number => (Number.isInteger(value) && (value as number) >= 0 && (value as number) <= MAX_DAY ? (value as number) : 0);

/**
 * Decides which stumps grow back at a day catch-up. With the backend deciding the world every client
 * derives the same answer from the world seed; the device rule is a chance every second day.
 */
export type RegrowthRule = (stumps: ReadonlyMap<string, { felledOnDay: number }>, fromDay: number, today: number) => string[];

/** The device rule: from the second day after felling, each second day a stump grows back with chance ½. */
export function deviceRegrowth(random: () => number = Math.random): RegrowthRule {
  return (stumps, fromDay, today) => {
    const regrown: string[] = [];
    for (const [id, { felledOnDay }] of stumps) {
      for (let day = Math.max(fromDay + 1, felledOnDay + 2); day <= today; day++) {
        if ((day - felledOnDay) % 2 !== 0) continue;
        if (random() < 0.5) {
          regrown.push(id);
          break;
        }
      }
    }
    return regrown;
  };
}

/**
 * The rule with the backend as world authority, the same on every client for one world seed: from the
 * first even day at least two days after felling, every second day for at most 64 rolls, a stump grows
 * back when the FNV-1a hash of "<seed>:<pine id>:<day>" over 2^32 is below one half; after 64 rolls it
 * always has. Days up to `today` count, so a catch-up over many days gives the same answer as daily runs.
 */
const SEEDED_ROLLS = 64;

export function seededRegrowth(worldSeed: number): RegrowthRule {
  return (stumps, _fromDay, today) => {
    const regrown: string[] = [];
    for (const [id, { felledOnDay }] of stumps) {
      let day = felledOnDay + 2 + ((felledOnDay + 2) % 2);
      let grows = true;
      for (let roll = 0; roll < SEEDED_ROLLS; roll++, day += 2) {
        if (day > today) {
          grows = false;
          break;
        }
        if (fnv1a32(`${worldSeed}:${id}:${day}`) < 2 ** 31) break;
      }
      if (grows) regrown.push(id);
    }
    return regrown;
  };
}
export class ForestState {
  stumps = new Map<string, { felledOnDay: number }>();
  lastRegrowDay = 0;
  cherries = new Map<string, CherryBush>();
  cleared = new Set<string>();
  foraged: { day: number; ids: Set<string> } = { day: 0, ids: new Set() };

  isFelled(id: string): boolean {
    return this.stumps.has(id);
  }

  /** False when already felled. */
  fell(id: string, today: number): boolean {
    if (!validId(id) || this.stumps.has(id)) return false;
    this.stumps.set(id, { felledOnDay: today });
    return true;
  }

  cherriesOn(id: string): number {
    return this.cherries.get(id)?.fruit ?? CHERRIES_FULL;
  }

  daysUntilCherries(id: string, today: number): number {
    const bush = this.cherries.get(id);
    if (!bush || bush.fruit > 0) return 0;
    return Math.max(1, CHERRY_REFILL_DAYS - (today - bush.pickedOnDay));
  }

  /** Takes min(n, fruit left); answers how many were taken. */
  pickCherries(id: string, n: number, today: number): number {
    if (!validId(id) || !Number.isFinite(n)) return 0;
    const fruit = this.cherriesOn(id);
    const taken = Math.min(Math.max(0, Math.floor(n)), fruit);
    if (taken === 0) return 0;
    this.cherries.set(id, { fruit: fruit - taken, pickedOnDay: today });
    return taken;
  }

  /** False when the id is not a valid id or was cleared already. */
  clear(id: string): boolean {
    if (!validId(id) || this.cleared.has(id) || this.cleared.size >= MAX_CLEARED) return false;
    this.cleared.add(id);
    return true;
  }

  hasSearched(id: string, today: number): boolean {
    return this.foraged.day === today && this.foraged.ids.has(id);
  }

  /** True when newly marked for today; a new farm day starts a new set. */
  search(id: string, today: number): boolean {
    if (!validId(id)) return false;
    if (this.foraged.day !== today) this.foraged = { day: today, ids: new Set() };
    if (this.foraged.ids.has(id) || this.foraged.ids.size >= MAX_FORAGED) return false;
    this.foraged.ids.add(id);
    return true;
  }

  /** The day catch-up: stumps that regrow and bushes refilled; answers the regrown pine ids. */
  regrow(today: number, rule: RegrowthRule): { pines: string[]; bushes: string[] } {
    const pines = today > this.lastRegrowDay ? rule(this.stumps, this.lastRegrowDay, today) : [];
    for (const id of pines) this.stumps.delete(id);
    const bushes: string[] = [];
    for (const [id, bush] of this.cherries) {
      if (bush.fruit === 0 && today - bush.pickedOnDay >= CHERRY_REFILL_DAYS) {
        this.cherries.delete(id);
        bushes.push(id);
      }
    }
    this.lastRegrowDay = Math.max(this.lastRegrowDay, today);
    return { pines, bushes };
  }

  reset(): void {
    this.stumps.clear();
    this.cherries.clear();
    this.cleared.clear();
    this.lastRegrowDay = 0;
    this.foraged = { day: 0, ids: new Set() };
  }

  serialize(): SavedForest {
    const saved: SavedForest = {
      stumps: Object.fromEntries([...this.stumps].map(([id, s]) => [id, { felledOnDay: s.felledOnDay }])),
      lastRegrowDay: this.lastRegrowDay,
      cherries: Object.fromEntries([...this.cherries].map(([id, b]) => [id, { fruit: b.fruit, pickedOnDay: b.pickedOnDay }])),
    };
    if (this.cleared.size > 0) saved.cleared = [...this.cleared].sort();
    return saved;
  }

  serializeForaged(): SavedForaged {
    return { day: this.foraged.day, ids: [...this.foraged.ids] };
  }

  /** Reads the saved forest fields field by field; anything unreadable is dropped. */
  load(raw: unknown): void {
    this.reset();
    if (!isRecord(raw)) return;
    if (isRecord(raw.stumps)) {
      for (const [id, stump] of Object.entries(raw.stumps)) if (validId(id)) this.stumps.set(id, { felledOnDay: dayOf(isRecord(stump) ? stump.felledOnDay : 0) });
    }
    this.lastRegrowDay = dayOf(raw.lastRegrowDay);
    if (isRecord(raw.cherries)) {
      for (const [id, bush] of Object.entries(raw.cherries)) {
        if (!validId(id) || !isRecord(bush)) continue;
        const fruit = bush.fruit;
        if (!Number.isInteger(fruit) || (fruit as number) < 0 || (fruit as number) > 2) continue;
        this.cherries.set(id, { fruit: fruit as number, pickedOnDay: dayOf(bush.pickedOnDay) });
      }
    }
    if (Array.isArray(raw.cleared)) for (const id of raw.cleared) if (validId(id) && this.cleared.size < MAX_CLEARED) this.cleared.add(id);
  }

  loadForaged(raw: unknown): void {
    this.foraged = { day: 0, ids: new Set() };
    if (!isRecord(raw)) return;
    const ids = Array.isArray(raw.ids) ? raw.ids.filter(validId).slice(0, MAX_FORAGED) : [];
    this.foraged = { day: dayOf(raw.day), ids: new Set(ids) };
  }
}

// The one home of the deterministic hashes and generators that every client must compute identically
// (mine floors, weather, forest regrowth, breeding, presence, request schedules). Pinned by golden vectors:
// changing any result here changes shared worlds, so the tests must never be "updated" to match.

export const FNV_OFFSET = 2166136261;
export const FNV_PRIME = 16777619;
const TWO_POW_32 = 4294967296;

/** Folds the UTF-8 bytes of a text into a running FNV-1a state (ASCII texts: one byte per character). */
function fnvText(hash: number, text: string): number {
  let h = hash;
  const fold = (byte: number) => {
    h = Math.imul(h ^ byte, FNV_PRIME) >>> 0;
  };
  for (const char of text) {
    const code = char.codePointAt(0)!;
    if (code < 0x80) fold(code);
    else if (code < 0x800) {
      fold(0xc0 | (code >> 6));
      fold(0x80 | (code & 63));
    } else if (code < 0x10000) {
      fold(0xe0 | (code >> 12));
      fold(0x80 | ((code >> 6) & 63));
      fold(0x80 | (code & 63));
    } else {
      fold(0xf0 | (code >> 18));
      fold(0x80 | ((code >> 12) & 63));
      fold(0x80 | ((code >> 6) & 63));
      fold(0x80 | (code & 63));
    }
  }
  return h;
}

/** 32-bit FNV-1a of a text (offset 2166136261, prime 16777619), unsigned. */
export function fnv1a32(text: string): number {
  return fnvText(FNV_OFFSET, text);
}

/** FNV-1a followed by a final avalanche (xor-shift 15, × 2246822519, xor-shift 13); used for breeding outcomes. */
export function fnv1a32Mixed(text: string): number {
  let h = fnv1a32(text);
  h ^= h >>> 15;
  h = Math.imul(h, 2246822519) >>> 0;
  h ^= h >>> 13;
  return h >>> 0;
}

/**
 * Hash of several values: FNV-1a over the text of each value in turn, with one extra step (xor 47, multiply
 * by the prime) after each, so ("ab", "c") and ("a", "bc") differ. Used for mine cycles and floors.
 */
export function hashParts(...parts: ReadonlyArray<string | number>): number {
  let h = FNV_OFFSET;
  for (const part of parts) {
    h = fnvText(h, String(part));
    h = Math.imul(h ^ 47, FNV_PRIME) >>> 0;
  }
  return h;
}

/** Folds whole numbers into 2166136261 by xor and multiplication by 2654435761 (request schedules). */
export function hashNumbers(...values: readonly number[]): number {
  let h = FNV_OFFSET;
  for (const value of values) h = Math.imul(h ^ (value | 0), 2654435761) >>> 0;
  return h;
}

/** h = h × 31 + character code over the text, unsigned 32-bit (art variant picks). */
export function hash31(text: string): number {
  let h = 0;
  for (let i = 0; i < text.length; i++) h = (Math.imul(h, 31) + text.charCodeAt(i)) >>> 0;
  return h;
}

/** A hash as a fraction in [0, 1). */
export const unitFraction = (hash: number): number => (hash >>> 0) / TWO_POW_32;

/** One mulberry32 output step from `state`; returns the next state and the draw in [0, 1). */
function mulberryStep(state: number): [number, number] {
  const next = (state + 0x6d2b79f5) | 0;
  let t = Math.imul(next ^ (next >>> 15), next | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return [next, ((t ^ (t >>> 14)) >>> 0) / TWO_POW_32];
}

/** The first mulberry32 output from state `value`, in [0, 1) (the weather roll's hash). */
export function mulberry32Hash(value: number): number {
  return mulberryStep(value | 0)[1];
}

/** A seeded mulberry32 generator and the draws built on it; the order of draws is part of shared formats. */
export interface Random {
  /** The next number in [0, 1). */
  next(): number;
  /** a + floor(r × (b − a + 1)). */
  int(a: number, b: number): number;
  /** r < p. */
  chance(p: number): boolean;
  /** list[min(n − 1, floor(r × n))]; undefined for an empty list (no draw is made then). */
  pick<T>(list: readonly T[]): T | undefined;
  /** Fisher–Yates in place from the last index down, swapping with floor(r × (i + 1)); returns the list. */
  shuffle<T>(list: T[]): T[];
  /** r × (sum of non-negative weights), minus each weight in order, first to reach 0 or below (else the last). */
  weighted<T>(entries: ReadonlyArray<{ readonly weight: number; readonly value: T }>): T | undefined;
}

/** The mulberry32-style generator for a 32-bit seed (a text seed goes through `fnv1a32` first). */
export function mulberry32(seed: number | string): Random {
  let state = (typeof seed === 'string' ? fnv1a32(seed) : seed) | 0;
  const next = () => {
    const [nextState, value] = mulberryStep(state);
    state = nextState;
    return value;
  };
  return {
    next,
    int: (a, b) => a + Math.floor(next() * (b - a + 1)),
    chance: (p) => next() < p,
    pick: (list) => (list.length === 0 ? undefined : list[Math.min(list.length - 1, Math.floor(next() * list.length))]),
    shuffle(list) {
      for (let i = list.length - 1; i > 0; i--) {
        const j = Math.floor(next() * (i + 1));
        [list[i], list[j]] = [list[j]!, list[i]!];
      }
      return list;
    },
    weighted(entries) {
      if (entries.length === 0) return undefined;
      const total = entries.reduce((sum, entry) => sum + Math.max(0, entry.weight), 0);
      let x = next() * total;
      for (const entry of entries) {
        x -= Math.max(0, entry.weight);
        if (x <= 0) return entry.value;
      }
      return entries[entries.length - 1]!.value;
    },
  };
}

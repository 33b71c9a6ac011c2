// Seeded random JSON for property tests: any shape, biased toward what breaks readers (the words the
// reader itself uses as keys and values, edge numbers, prototype names, deep and wide containers).
// A failure names its seed, so it can be replayed.

export type Json = null | boolean | number | string | Json[] | { [key: string]: Json };

/** A small fast PRNG (mulberry32): the same seed gives the same values. */
export function prng(seed: number): () => number {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const EDGE_NUMBERS = [0, -0, 1, -1, 0.5, 2 ** 31, -(2 ** 31), 2 ** 53, Number.MAX_VALUE, -Number.MAX_VALUE, 1e-300, 3.7, 99, 100000];
const EDGE_STRINGS = ['', ' ', '__proto__', 'constructor', 'prototype', 'toString', '0', '-1', '1e9', 'NaN', 'null', 'true',
  'x'.repeat(300), '\u202e\u0000\n', 'https://', 'https://example.com/a.webp', 'http://example.com', '2_3', '9999_9999'];

export interface Shape {
  /** Words the reader knows (keys and values); drawn often, so containers look like real records. */
  words?: readonly string[];
  maxDepth?: number;
}

export function randomJson(random: () => number, shape: Shape = {}, depth = 0): Json {
  const words = shape.words ?? [];
  const maxDepth = shape.maxDepth ?? 5;
  const pick = <T>(list: readonly T[]): T => list[Math.floor(random() * list.length)] as T;
  const word = () => (words.length > 0 && random() < 0.7 ? pick(words) : pick(EDGE_STRINGS));
  const roll = random();
  const leaf = depth >= maxDepth;
  if (roll < 0.08) return null;
  if (roll < 0.16) return random() < 0.5;
  if (roll < 0.32) return random() < 0.6 ? pick(EDGE_NUMBERS) : Math.floor(random() * 200) - 20;
  if (roll < 0.5 || (leaf && roll < 0.8)) return word();
  if (leaf) return pick(EDGE_NUMBERS);
  if (roll < 0.68) {
    const length = random() < 0.1 ? 40 + Math.floor(random() * 60) : Math.floor(random() * 5);
    return Array.from({ length }, () => randomJson(random, shape, depth + 1));
  }
  const out: { [key: string]: Json } = {};
  const count = Math.floor(random() * 7);
  for (let i = 0; i < count; i++) {
    // defineProperty: a "__proto__" key must be an own key, as JSON.parse makes it.
    Object.defineProperty(out, word(), { value: randomJson(random, shape, depth + 1), enumerable: true, writable: true, configurable: true });
  }
  return out;
}

/** A copy of a valid record with one random subtree replaced by random JSON. */
export function mutate(random: () => number, record: Json, shape: Shape = {}): Json {
  if (record === null || typeof record !== 'object' || random() < 0.2) return randomJson(random, shape, 2);
  const copy = JSON.parse(JSON.stringify(record)) as Record<string, Json>;
  const keys = Object.keys(copy);
  const key = keys[Math.floor(random() * keys.length)];
  if (key === undefined) return randomJson(random, shape, 2);
  const target = copy;
  const roll = random();
  if (roll < 0.15) delete target[key];
  else target[key] = roll < 0.6 ? mutate(random, target[key] ?? null, shape) : randomJson(random, shape, 3);
  return copy;
}

/** The identifier-like words a source file uses: a reader's own keys and enumerations. */
export function wordsOf(source: string): string[] {
  return [...new Set(source.match(/[A-Za-z_][A-Za-z0-9_]{1,40}/g) ?? [])];
}

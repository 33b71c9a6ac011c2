// Every reader of a stored record or a server answer, fed seeded random JSON and mutated records:
// none throws (the answer readers throw only their own "nothing returned" error), and what a reader
// gives back is a fixed point: read again after a JSON round trip, it comes back the same.
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { readLastLocation, validateLook } from '../../model/gameState';
import { readLook } from '../../model/character/look';
import { readLitter } from '../../model/starter/litter';
import { readSavedBag, readSavedSlot } from '../../model/inventory/bag';
import { readSavedFridge } from '../../model/inventory/HouseStorage';
import { readServerLitter } from '../../model/farm/serverLitter';
import { readProgress, readReceipts, uniqueTexts } from '../../model/farm/progression';
import { OFFLINE_FARM_KEY, readOfflineCopy } from '../../model/farm/deviceSave';
import { readLoadAnswer, readSyncAnswer } from '../../online/backend/farmClient';
import { NothingReturnedError } from '../../online/backend/errors';
import { validTheme } from '../../shell/title/theme';
import { parseLaunchStatus } from '../../shell/title/launchStatus';
import { readSheet } from '../../world/character/sheetReader';
import { mutate, prng, randomJson, wordsOf, type Json } from './randomJson';

const CASES = 500;
const silent = () => {};
const silentLogger = { warn: silent, error: silent, info: silent, log: silent, debug: silent } as unknown as Console;
const words = (file: string) => wordsOf(readFileSync(new URL(`../../${file}`, import.meta.url), 'utf8'));
// Maps are stored as their entries.
const plain = (value: unknown): unknown =>
  value instanceof Map ? Object.fromEntries([...value].map(([k, v]) => [k, plain(v)])) : JSON.parse(JSON.stringify(value ?? null));

interface Reader {
  name: string;
  file: string;
  read: (raw: unknown) => unknown;
  /** Throws this reader may give by design (an answer that is not one). */
  expected?: (error: unknown) => boolean;
  /** The reader's output is not in its input's form (no fixed point to check). */
  noFixedPoint?: boolean;
  /** Records the reader accepts, mutated into near misses. */
  seeds?: Json[];
}

const readers: Reader[] = [
  { name: 'readLitter', file: 'model/starter/litter.ts', read: readLitter, noFixedPoint: true, seeds: [{ v: 1, seed: 5, pending: false, items: [['weed', 1, 3, 4], ['stone', 2, 7, 9]] }] },
  { name: 'readSavedSlot', file: 'model/inventory/bag.ts', read: readSavedSlot, seeds: [{ itemId: 'fiber', quantity: 3 }, { itemId: 'axe', quantity: 1, data: { durability: 10, maxDurability: 20 } }] },
  { name: 'readSavedBag', file: 'model/inventory/bag.ts', read: readSavedBag, seeds: [[{ itemId: 'fiber', quantity: 3 }, null, { itemId: 'axe', quantity: 1 }]] },
  { name: 'readSavedFridge', file: 'model/inventory/HouseStorage.ts', read: readSavedFridge },
  { name: 'validateLook', file: 'model/gameState.ts', read: validateLook, seeds: [{ gender: 'female', name: 'Ann', hair: 'hair_1', top: null }] },
  { name: 'readLastLocation', file: 'model/gameState.ts', read: readLastLocation, seeds: [{ mapId: 'farm', x: 10, y: 20, floor: 2 }] },
  { name: 'readLook', file: 'model/character/look.ts', read: readLook, seeds: [{ gender: 'male', name: 'Bo', hair: 'hair_1' }] },
  { name: 'readServerLitter', file: 'model/farm/serverLitter.ts', read: readServerLitter, noFixedPoint: true, seeds: [{ items: { a: { kind: 'weed', x: 1, y: 2 } }, cleared: [] }] },
  { name: 'readProgress', file: 'model/farm/progression.ts', read: readProgress },
  { name: 'readReceipts', file: 'model/farm/progression.ts', read: readReceipts },
  { name: 'uniqueTexts', file: 'model/farm/progression.ts', read: (raw) => uniqueTexts(raw) },
  { name: 'validTheme', file: 'shell/title/theme.ts', read: validTheme, seeds: [{ slug: 'winter', backgroundUrl: 'https://cdn.example/bg.webp', logoUrl: null }] },
  { name: 'parseLaunchStatus', file: 'shell/title/launchStatus.ts', read: parseLaunchStatus },
  { name: 'readSheet', file: 'world/character/sheetReader.ts', read: (raw) => readSheet(raw, silent), noFixedPoint: true },
  {
    name: 'readOfflineCopy',
    file: 'model/farm/deviceSave.ts',
    read: (raw) => {
      const storage = new MemoryStorage();
      storage.setItem(OFFLINE_FARM_KEY, JSON.stringify(raw));
      return readOfflineCopy(storage, silentLogger);
    },
    noFixedPoint: true,
  },
  {
    name: 'readLoadAnswer', file: 'online/backend/farmClient.ts', read: readLoadAnswer, noFixedPoint: true,
    expected: (error) => error instanceof NothingReturnedError,
  },
  {
    name: 'readSyncAnswer', file: 'online/backend/farmClient.ts', read: readSyncAnswer, noFixedPoint: true,
    expected: (error) => error instanceof NothingReturnedError,
  },
];

function attempt(reader: Reader, input: Json, seed: number): { ok: true; value: unknown } | { ok: false } {
  try {
    return { ok: true, value: reader.read(input) };
  } catch (error) {
    if (reader.expected?.(error)) return { ok: false };
    throw new Error(`${reader.name} threw on seed ${seed} for ${JSON.stringify(input).slice(0, 300)}: ${String(error)}`);
  }
}

describe('stored-record readers take any JSON', () => {
  for (const reader of readers) {
    it(`${reader.name}: never throws, and what it gives is read back unchanged`, () => {
      const shape = { words: words(reader.file) };
      const accepted: Json[] = [...(reader.seeds ?? [])];
      for (let seed = 1; seed <= CASES; seed++) {
        const random = prng(seed);
        // Half fresh JSON, half mutations of something the reader accepted before.
        const input = accepted.length > 0 && random() < 0.5
          ? mutate(random, accepted[Math.floor(random() * accepted.length)] ?? null, shape)
          : randomJson(random, shape);
        const got = attempt(reader, input, seed);
        if (!got.ok || got.value === null || got.value === undefined) continue;
        const stored = plain(got.value) as Json;
        if (accepted.length < 50) accepted.push(stored);
        if (reader.noFixedPoint) continue;
        const again = attempt(reader, stored, seed);
        expect(again.ok && plain(again.value), `${reader.name}, seed ${seed}`).toEqual(stored);
      }
    });
  }
});

// Every stored record is read by its version: one fixture per version of the device copy and of the player
// store's record, loaded the way the program loads them.
import { readFileSync } from 'node:fs';
import { afterEach, describe, expect, it } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { SAVE_KEY } from '../GameStore';
import { OFFLINE_FARM_KEY } from './deviceSave';
import { createFarmProgram, type FarmProgram } from './program';
import { DEVICE_COPY_VERSION } from './schema';

const fixture = (name: string): string => readFileSync(new URL(`./fixtures/${name}`, import.meta.url), 'utf8');
const quiet = { warn: () => {}, error: () => {} };
const programs: FarmProgram[] = [];
afterEach(() => {
  for (const program of programs.splice(0)) {
    program.farm.dispose();
    program.clocks.dispose();
  }
});

function playStored(records: Record<string, string>) {
  const storage = new MemoryStorage();
  for (const [key, value] of Object.entries(records)) storage.setItem(key, value);
  const program = createFarmProgram({ storage, logger: quiet, regrowth: () => [] });
  programs.push(program);
  program.farm.playOnDevice();
  return { ...program, storage };
}

describe('the device copy, one fixture per version', () => {
  it.each([
    { version: '0, its oldest form (the plots alone)', file: 'deviceCopy.v0-plots.json', whole: false },
    { version: '0 (no version field)', file: 'deviceCopy.v0.json', whole: true },
    { version: `${DEVICE_COPY_VERSION}`, file: `deviceCopy.v${DEVICE_COPY_VERSION}.json`, whole: true },
  ])('version $version is read', ({ file, whole }) => {
    const r = playStored({ [OFFLINE_FARM_KEY]: fixture(file) });
    expect(r.farm.get(3, 4)).toMatchObject({ cropId: 'rice', daysGrown: 1, isWatered: true });
    if (!whole) return;
    expect(r.clocks.farmClock.getState()).toEqual({ hour: 14, minute: 30, day: 3 });
    expect(r.farm.forest.isFelled('pine_9')).toBe(true);
    expect(r.farm.house.visits()).toBe(2);
    expect(r.skills.expSnapshot().farming).toBe(40);
    expect(r.stamina.current).toBe(80);
  });

  it('a later version than this program knows is kept aside, never read or overwritten', () => {
    const later = fixture('deviceCopy.v2.json');
    const r = playStored({ [OFFLINE_FARM_KEY]: later });
    expect(r.farm.get(3, 4)).toBeUndefined();
    expect(r.storage.getItem(`${OFFLINE_FARM_KEY}-backup-v2`)).toBe(later);
  });

  it('the copy written now carries the current version', () => {
    const r = playStored({});
    r.farm.pageHide();
    expect(JSON.parse(r.storage.getItem(OFFLINE_FARM_KEY)!).version).toBe(DEVICE_COPY_VERSION);
  });
});

describe('the player store\'s record, one fixture per version', () => {
  it('version 1 is read', () => {
    const r = playStored({ [SAVE_KEY]: fixture('gameSave.v1.json') });
    expect(r.game.getState().gold).toBe(730);
    expect(r.game.getState().inventory[0]).toMatchObject({ itemId: 'hoe', quantity: 1 });
  });
});

describe('the records inside the farm, one fixture per version', () => {
  type Versioned = 'skills' | 'stamina' | 'foodBuff';
  type Whole = Readonly<Record<string, unknown>>;
  /** Where each record sits in the device copy and the document. */
  const at = (record: Versioned, whole: Whole): Record<string, unknown> => (record === 'foodBuff' ? whole.forest : whole) as Record<string, unknown>;
  const played = (record: Versioned, file: string) => {
    const copy = JSON.parse(fixture(`deviceCopy.v${DEVICE_COPY_VERSION}.json`));
    at(record, copy)[record] = JSON.parse(fixture(file));
    return playStored({ [OFFLINE_FARM_KEY]: JSON.stringify(copy) });
  };
  const readOut = {
    skills: (r: ReturnType<typeof playStored>) => r.skills.expSnapshot().farming,
    stamina: (r: ReturnType<typeof playStored>) => r.stamina.current,
    foodBuff: (r: ReturnType<typeof playStored>) => r.foodBuff.active?.effect ?? null,
  };

  it.each([
    { field: 'skills', file: 'skills.v0.json', value: 40 },
    { field: 'skills', file: 'skills.v1.json', value: 40 },
    { field: 'stamina', file: 'stamina.v0.json', value: 80 },
    { field: 'stamina', file: 'stamina.v1.json', value: 80 },
    { field: 'foodBuff', file: 'foodBuff.v0.json', value: 'FARMING_ENERGY_COST' },
    { field: 'foodBuff', file: 'foodBuff.v1.json', value: 'FARMING_ENERGY_COST' },
  ] as const)('$file is read', ({ field, file, value }) => {
    expect(readOut[field](played(field, file))).toBe(value);
  });

  it.each([
    { field: 'skills', file: 'skills.v2.json', fresh: 0 },
    { field: 'stamina', file: 'stamina.v2.json', fresh: 200 },
    { field: 'foodBuff', file: 'foodBuff.v2.json', fresh: null },
  ] as const)('$file, a later version, is played fresh and written back exactly as it was read', ({ field, file, fresh }) => {
    const r = played(field, file);
    expect(readOut[field](r)).toBe(fresh);
    r.farm.pageHide();
    expect(at(field, JSON.parse(r.storage.getItem(OFFLINE_FARM_KEY)!))[field]).toEqual(JSON.parse(fixture(file)));
    expect(at(field, r.farm.document() as unknown as Whole)[field]).toEqual(JSON.parse(fixture(file)));
  });
});

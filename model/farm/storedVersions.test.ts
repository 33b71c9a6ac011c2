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

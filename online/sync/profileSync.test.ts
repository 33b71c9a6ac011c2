import { afterEach, describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { APPEARANCE_PENDING_KEY } from '../../model/farm/deviceSave';
import type { LoadOptions } from '../../model/farm/FarmManager';
import { FARM_MESSAGES } from '../../model/farm/messages';
import { createFarmProgram, type FarmProgram } from '../../model/farm/program';
import { ProfileSync } from './profileSync';

const quiet = { warn: () => {}, error: () => {} };
const programs: FarmProgram[] = [];
afterEach(() => {
  for (const program of programs.splice(0)) {
    program.farm.dispose();
    program.clocks.dispose();
  }
});

/** A farm loaded from a server answer (display name, look options) with the profile sync over `port`. */
async function onlineFarm(port: ConstructorParameters<typeof ProfileSync>[0]['port'], options: Partial<LoadOptions> = {}, prepare?: (program: FarmProgram) => void) {
  const storage = new MemoryStorage();
  const program = createFarmProgram({ storage, logger: quiet });
  programs.push(program);
  prepare?.(program);
  const { farm } = program;
  const loop = {
    kind: 'server' as const,
    hasPendingWrite: false,
    resetRefused: false,
    schedule: () => {},
    flush: async () => {},
    pageHide: () => {},
    stop: () => {},
    load: async () => {
      farm.adoptLoadedFarm({ plots: {}, gold: 500, inventory: [], displayName: 'Somchai' }, { loop, ownerId: 'owner-1', authority: false, protocol: 1, ...options });
    },
  };
  farm.beginConnect();
  farm.attachOnline({ loop, ownerId: 'owner-1', profile: new ProfileSync({ port, state: farm.state, game: farm.player, storage, logger: quiet }) });
  await loop.load();
  return { ...program, storage };
}

it('online, the display name and the look are the server\'s: a taken name is said, the look waits until stored', async () => {
  const stored: Array<Record<string, unknown>> = [];
  const port = {
    setName: vi.fn(async (name: string) => {
      if (name === 'Taken') throw Object.assign(new Error('name_taken'), { name: 'NameTakenError' });
      return name;
    }),
    nameAvailable: vi.fn(async (name: string) => name !== 'Taken'),
    setAppearance: vi.fn(async (look: Record<string, unknown>) => {
      stored.push(look);
    }),
  };
  const r = await onlineFarm(port);
  expect(await r.farm.profile.nameAvailable(' Taken ')).toBe(false);
  expect(await r.farm.profile.saveName('Taken')).toBe('taken');
  expect(await r.farm.profile.saveName('M')).toEqual(FARM_MESSAGES.nameLength);
  expect(await r.farm.profile.saveName('Ma\u200bli')).toEqual(FARM_MESSAGES.nameLength);
  expect(await r.farm.profile.saveName('  Mali ')).toBe(true);
  expect(r.farm.profile.name()).toBe('Mali');
  r.farm.profile.saveAppearance({ name: 'Mali', gender: 'female', hair: 'hair_01' });
  expect(r.storage.getItem(APPEARANCE_PENDING_KEY)).toBe('1');
  await vi.waitFor(() => expect(stored).toEqual([{ gender: 'female', hair: 'hair_01' }]));
  expect(r.storage.getItem(APPEARANCE_PENDING_KEY)).toBeNull();
});

describe('the look after an online load', () => {
  const look = { gender: 'female', name: 'Mali', hair: 'hair_01', hairColor: null, skinColor: null, top: 'top_01', bottom: 'bottom_01', shoes: 'shoes_01', hat: null, glasses: null, cheek: null, mouth: null, back: null } as const;
  const serverLook = { gender: 'male', hair: 'hair_02', top: 'top_02', bottom: 'bottom_02', shoes: 'shoes_02' };
  it.each([
    { name: 'this owner\'s look goes to a server without one', device: true, sameOwner: true, server: null, sent: true, character: 'Mali' },
    { name: 'a fresh profile takes the server\'s look with the display name', device: false, sameOwner: true, server: serverLook, sent: false, character: 'Somchai' },
    { name: 'another owner\'s look here opens the creator when the server has none', device: true, sameOwner: false, server: null, sent: false, character: null },
    { name: 'a look the server already holds is not sent again', device: true, sameOwner: true, server: serverLook, sent: false, character: 'Mali' },
  ])('$name', async ({ device, sameOwner, server, sent, character }) => {
    const port = { setName: vi.fn(), nameAvailable: vi.fn(), setAppearance: vi.fn(async () => undefined) };
    const r = await onlineFarm(port, { appearance: server, sameOwner }, (program) => {
      if (device) program.game.setCharacter(look);
    });
    expect(port.setAppearance).toHaveBeenCalledTimes(sent ? 1 : 0);
    expect(r.game.getState().character?.name ?? null).toBe(character);
  });
});

// How a farm comes to be played: from the device's copy, from a server's load answer, or started over as a
// new game, each followed by the same after-load steps. The farm manager hands its parts in and calls these;
// an answer for another loop than the farm's own (an older connect) changes nothing.

import type { FarmParts, LoadChanges, LoadedFarmParts } from './document';
import { deviceCopy, loadRecords, readDeviceCopy, readServerFarm } from './document';
import { DeviceSaveLoop, readOfflineCopy } from './deviceSave';
import type { FarmState } from './FarmState';
import type { ForestRecord } from './forestRecord';
import type { HouseRoom } from './houseRoom';
import type { LitterStore } from './LitterStore';
import type { FarmNight } from './night';
import type { PlayerProfile } from './playerProfile';
import type { SectionRegistry } from './progression';
import type { FarmServices, LoadOptions } from './services';
import { adoptOldFarm, beginNewGame, decideStory, runMigrations, type StoryParts } from './story';

/** The farm's parts a load reads into and runs after. */
export interface LoadingFarm {
  state: FarmState;
  services: FarmServices;
  litter: LitterStore;
  house: HouseRoom;
  forest: ForestRecord;
  profile: PlayerProfile;
  night: FarmNight;
  sections: SectionRegistry;
  parts(): FarmParts;
  story(): StoryParts;
  flush(): Promise<void>;
}

export type DeviceWritten = (result: { ok: true; at: number } | { ok: false; error: unknown }) => void;

/**
 * The farm lives on the device: read the offline copy when nothing is in memory, then play, saved by the
 * device loop (`written` is told after every write).
 */
export function playOnDevice(farm: LoadingFarm, written: DeviceWritten): void {
  const { state, services, litter } = farm;
  litter.useWorld(null);
  farm.profile.usePort(null);
  litter.standDown();
  state.standDown();
  state.lastProcessed = Math.max(state.lastProcessed, services.clock.dayIndex);
  if (services.plots.size === 0) {
    const copy = readOfflineCopy(services.storage, state.log);
    if (copy) readDeviceCopy(farm.parts(), copy);
  }
  decideStory(farm.story());
  runMigrations(farm.story());
  state.loaded = true;
  state.loop = new DeviceSaveLoop({
    storage: services.storage,
    scheduler: services.scheduler,
    capture: () => deviceCopy(farm.parts()),
    onWritten: (result) => {
      if (result.ok) state.markSaved();
      written(result);
    },
    logger: state.log,
  });
  afterLoad(farm);
}

/**
 * The model side of a load from the server: replaces plots, house, forest and progression, clock and
 * season offset, mine, skills, energy and the economy (bag and gold) as the options say, runs the one-time
 * migrations and the after-load steps, and marks the farm loaded under `loop`. An answer for another loop
 * than the farm's own (an older connect) changes nothing and answers false. While the server keeps the
 * economy, what the load itself changed in the bag (the kit repair, unreadable items) is journalled.
 */
export function adoptLoadedFarm(farm: LoadingFarm, answer: LoadedFarmParts, options: LoadOptions): boolean {
  const { state, services, litter } = farm;
  const { journal } = state;
  if (options.loop !== state.loop) return false;
  state.loaded = false;
  state.markSaved();
  state.resetOwed = false;
  journal.clear();
  state.setEconomy(options.authority, options.protocol);
  state.ownerId = options.ownerId;
  const story = options.story ?? 'answer';
  // Kept from this device: what is in memory, or else the farm last played here offline.
  const kept = options.plots === 'local' && services.plots.size === 0 ? readOfflineCopy(services.storage, state.log) : null;
  state.adopting = true;
  let changed: LoadChanges;
  try {
    changed = readServerFarm(farm.parts(), answer, options, kept, farm.forest.told);
  } finally {
    state.adopting = false;
  }
  // While the server keeps the economy, what the load itself changed in the bag is journalled.
  if (state.authority) for (const record of loadRecords(changed)) journal.add(record);
  if (story === 'new') beginNewGame(farm.story());
  else if (story === 'old') adoptOldFarm(farm.story());
  else if (story === 'keep') decideStory(farm.story());
  else if (!state.storyKnown) adoptOldFarm(farm.story());
  litter.standDown();
  if (journal.protocol === 2) litter.adoptServer(options.serverLitter);
  runMigrations(farm.story());
  state.loaded = true;
  if ('appearance' in options) farm.profile.online?.settle(options.appearance, options.sameOwner ?? true);
  afterLoad(farm);
  // The world authority is switched on once the load is taken; a layout the server lacks is sent then.
  if (journal.protocol === 2 && litter.awaitsRegistration) queueMicrotask(() => litter.register());
  return true;
}

/**
 * Starts over: everything empty, the clock at day 1 06:00, fresh starter litter. While the server keeps
 * the economy the farm must be saved first (`farm_not_saved`), the next write announces the new game, and
 * a new game the server refuses (once a week) fails with `reset_refused` after its farm is loaded again.
 */
export async function startNewGame(farm: LoadingFarm): Promise<void> {
  const { state } = farm;
  state.requireLoaded();
  if (state.authority) {
    await farm.flush();
    if (!state.settled) throw new Error('farm_not_saved');
  }
  const { game, plots, house, clock, calendar, skills, stamina, foodBuff, hooks } = farm.services;
  state.adopting = true;
  try {
    game.resetProgress();
    plots.clear();
    house.load({}, []);
    farm.house.decor.reset();
    farm.forest.nodes.reset();
    state.receipts = [];
    state.laterRecords.clear();
    clock.loadState({ day: 1, hour: 6, minute: 0 });
    calendar.resetSeason();
    calendar.setFarmSeasonOffset(0);
    // The one place the processed-day marker may move backwards: the farm itself starts over.
    state.lastProcessed = clock.dayIndex;
    farm.sections.get('mine').reset();
    skills.reset();
    stamina.reset();
    foodBuff.reset();
    state.storyKnown = false;
    beginNewGame(farm.story());
    if (state.authority) {
      state.journal.clear();
      state.resetOwed = true;
    }
  } finally {
    state.adopting = false;
  }
  const announced = state.authority;
  state.markDirty();
  await farm.flush();
  if (announced) {
    if (state.online?.resetRefused) throw new Error('reset_refused');
    if (!state.settled) throw new Error('farm_not_saved');
  }
  hooks?.serverClockReset?.();
}

/** After every load, in order: catch up days, quest day, mail, collection, bag tidy, gauges, rain. */
function afterLoad(farm: LoadingFarm): void {
  const { services, night, state } = farm;
  const hooks = services.hooks;
  night.catchUp();
  hooks?.questDay?.(services.clock.day);
  night.deliverMail();
  hooks?.collectBag?.(services.game.getState().inventory);
  state.defer('tidy', () => farm.house.tidyBag());
  night.queueQuestGauges();
  hooks?.houseGauges?.(farm.house.decor.placedCounts());
  if (services.weather?.isRainingToday()) services.plots.waterAll();
}

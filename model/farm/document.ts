// Reading and writing the farm document: the document the save protocol sends, the copy kept on the
// device, and what a load takes from either, as functions over the farm's stores (`FarmParts`). A part
// is read field by field; what cannot be read is left at its default.

import { isRecord } from '../../common/container';
import type { FarmClock } from '../clock/FarmClock';
import type { GameCalendar } from '../clock/GameCalendar';
import { seasonOffsetOnLoad, savedTimeState, type SavedTimeState } from '../clock/timeState';
import type { FoodBuffStore } from '../crafting/FoodBuffStore';
import type { StaminaStore } from '../energy/StaminaStore';
import type { PlotStore } from '../farming/PlotStore';
import { STARTING_GOLD, isHouseTheme, readLastLocation } from '../gameState';
import type { GameStore } from '../GameStore';
import { bagToSaved, readSavedBag } from '../inventory/bag';
import type { HouseStorage } from '../inventory/HouseStorage';
import type { Slot } from '../items/types';
import type { SkillStore } from '../skills/SkillStore';
import type { ForestState } from '../starter/forest';
import type { OfflineFarmCopy } from './deviceSave';
import type { JournalRecord } from './journal';
import type { LoadOptions } from './services';
import { KEPT_ON_DEVICE, SERVER_ONLY, isLaterRecord, readDeviceFields, recordVersion, writeDeviceFields, writeFields, type FarmFieldName } from './schema';
import type { FarmState } from './FarmState';
import type { DecorArea, HouseDecor, PlacedDecor } from './house';
import type { LitterStore } from './LitterStore';
import { progressOf, readProgress, readReceipts, type SectionKey, type SectionRegistry } from './progression';

/** The farm's stores the document is read from and written to. */
export interface FarmParts {
  state: FarmState;
  game: GameStore;
  clock: FarmClock;
  calendar: GameCalendar;
  plots: PlotStore;
  stamina: StaminaStore;
  skills: SkillStore;
  house: HouseStorage;
  foodBuff: FoodBuffStore;
  decor: HouseDecor;
  forest: ForestState;
  sections: SectionRegistry;
  litter: LitterStore;
}

/** Told which forest nodes a server answer changed. */
export interface WorldChanges {
  felled(id: string): void;
  cleared(id: string): void;
  cherries(id: string, fruit: number): void;
}

const WOODEN_CHEST = 'wooden_chest';

/** A wooden chest's storage key: its area and tile. */
export const chestKey = (area: DecorArea, piece: PlacedDecor): string => `${area}:${piece.x}_${piece.y}`;

/** The farm document handed to the save protocol. */
export interface FarmDocument {
  protocol?: 1 | 2;
  plots: unknown;
  inventory: unknown;
  gold: number;
  lastProcessedDay: number;
  timeState: SavedTimeState;
  house: Record<string, unknown>;
  forest: Record<string, unknown>;
  mine: unknown;
  skills: unknown;
  stamina: unknown;
}

/** A farm as a load answer carries it: every part unread, each checked field by field when taken. */
export type LoadedFarmParts = Partial<Record<FarmFieldName, unknown>> & { displayName?: unknown };

// The document type names exactly the declared fields.
type SameKeys<A, B> = [A] extends [B] ? ([B] extends [A] ? true : never) : never;
const _documentFields: SameKeys<Exclude<keyof FarmDocument, 'protocol'>, FarmFieldName> = true;


/** What the load itself changed in the bag: items saved but not readable (unknown ids, bad stacks). */
function unreadableItems(raw: unknown, read: readonly Slot[]): Record<string, number> {
  const saved: Record<string, number> = {};
  for (const entry of Array.isArray(raw) ? raw.slice(0, read.length || undefined) : []) {
    if (!isRecord(entry) || typeof entry.itemId !== 'string' || !Number.isInteger(entry.quantity) || (entry.quantity as number) <= 0) continue;
    saved[entry.itemId] = (saved[entry.itemId] ?? 0) + (entry.quantity as number);
  }
  const kept: Record<string, number> = {};
  for (const slot of read) if (slot) kept[slot.itemId] = (kept[slot.itemId] ?? 0) + slot.quantity;
  const lost: Record<string, number> = {};
  for (const [id, n] of Object.entries(saved)) if (n > (kept[id] ?? 0)) lost[id] = n - (kept[id] ?? 0);
  return lost;
}

/** Where the fields being read come from: the device's copy, or a server's load answer under its options. */
type ReadSource = { from: 'device' } | { from: 'server'; options: LoadOptions; changes: LoadChanges };

type FieldValues = Partial<Record<FarmFieldName, unknown>>;

/**
 * How each field is read into the stores, field by field (what cannot be read is left at its default). A
 * device copy's part that is absent is left as it is; a server answer's part replaces the store's.
 */
const FIELD_READERS: Record<FarmFieldName, (parts: FarmParts, fields: FieldValues, source: ReadSource) => void> = {
  plots: (parts, { plots }, source) => {
    const mode = source.from === 'server' ? (source.options.plots ?? 'answer') : 'answer';
    if (mode !== 'local') parts.plots.load(mode === 'empty' ? {} : plots);
  },
  timeState: ({ clock, calendar }, { timeState }, source) => {
    if (source.from === 'device' && !isRecord(timeState)) return;
    const time = isRecord(timeState) ? timeState : {};
    clock.loadState(time);
    calendar.setFarmSeasonOffset(seasonOffsetOnLoad(time, source.from === 'server' && source.options.created === true, calendar).offset);
  },
  lastProcessedDay: ({ state, clock }, { lastProcessedDay: day }) => {
    state.lastProcessed = Number.isInteger(day) && (day as number) >= 0 ? (day as number) : clock.dayIndex;
  },
  house: (parts, { house }) => readHouse(parts, house),
  forest: (parts, { forest }, source) => readForest(parts, forest, source.from === 'device' ? 'join' : 'replace'),
  mine: ({ sections }, { mine }, source) => {
    if (mine !== undefined || source.from === 'server') sections.load('mine', mine);
  },
  skills: ({ skills }, fields, source) => {
    if (fields.skills !== undefined || source.from === 'server') skills.load(fields.skills);
  },
  stamina: ({ stamina }, fields, source) => {
    if (fields.stamina !== undefined || source.from === 'server') stamina.load(fields.stamina);
  },
  inventory: (parts, fields, source) => {
    if (source.from === 'server') Object.assign(source.changes, readEconomy(parts, fields, source.options));
  },
  // read together with the bag
  gold: () => {},
};

/**
 * Reads the named fields in the declaration's order. A record of a later version than this program reads
 * is kept to be written back as it was; the store is read as if the field were absent.
 */
function readFields(parts: FarmParts, fields: FieldValues, source: ReadSource, names: readonly FarmFieldName[]): void {
  for (const name of names) {
    readVersioned(parts, name, fields[name], recordVersion(name), (raw) => FIELD_READERS[name](parts, { ...fields, [name]: raw }, source));
  }
}

/** Reads a versioned record, or keeps one of a later version (`key` names it) and reads it as absent. */
function readVersioned(parts: FarmParts, key: string, raw: unknown, known: number | undefined, read: (raw: unknown) => void): void {
  const later = parts.state.laterRecords;
  later.delete(key);
  if (!isLaterRecord(known, raw)) return read(raw);
  later.set(key, raw);
  parts.state.log.error(`[farm] the saved ${key} record is of a later version than this program reads; it is kept as saved`);
  read(undefined);
}

/** A record's value to save: the store's, or a later record kept as it was read. */
const written = (parts: FarmParts, key: string, write: (parts: FarmParts) => unknown): unknown =>
  parts.state.laterRecords.has(key) ? parts.state.laterRecords.get(key) : write(parts);

/** The food buff's record (inside the forest field) reads its version up to this one. */
const FOOD_BUFF_VERSION = 1;

/** Takes a farm saved on the device. */
export function readDeviceCopy(parts: FarmParts, copy: Partial<OfflineFarmCopy>): void {
  parts.state.adopting = true;
  try {
    readFields(parts, readDeviceFields(copy), { from: 'device' }, KEPT_ON_DEVICE);
  } finally {
    parts.state.adopting = false;
  }
}

export function readHouse(parts: FarmParts, raw: unknown): void {
  const house = isRecord(raw) ? raw : {};
  parts.decor.load(house);
  const chests = [...parts.decor.decor.map((p) => ['decor', p] as const), ...parts.decor.yard.map((p) => ['yard', p] as const)]
    .filter(([, p]) => p.itemId === WOODEN_CHEST)
    .map(([area, p]) => chestKey(area, p));
  parts.house.load(house, chests);
}

/**
 * The forest fields and the progression block riding in them. The player's records in it are joined
 * into the device's store for a device copy; a server load replaces them (`adoptProgress`).
 */
export function readForest(parts: FarmParts, raw: unknown, records: 'join' | 'replace' = 'join'): void {
  const forest = isRecord(raw) ? raw : {};
  parts.forest.load(forest);
  parts.forest.loadForaged(forest.foraged);
  parts.state.receipts = readReceipts(forest.daily);
  parts.litter.load(forest.debris);
  for (const key of ['story', 'mail', 'requests', 'collection', 'citizen', 'titles', 'relationships', 'ranch'] as const) {
    if (forest[key] !== undefined) parts.sections.load(key, forest[key]);
    else parts.sections.get(key).reset();
  }
  parts.state.storyKnown = forest.story !== undefined;
  readVersioned(parts, 'forest.foodBuff', forest.foodBuff, FOOD_BUFF_VERSION, (buff) => {
    if (buff !== undefined) parts.foodBuff.load(buff);
  });
  if (records === 'join') applyProgress(parts.game, forest.progress, forest.bait);
}

/** Player records from the farm: lists are joined in; the location only when the player store has none. */
export function applyProgress(game: GameStore, raw: unknown, bait: unknown): void {
  if (raw === undefined) return;
  const progress = readProgress(raw);
  for (const id of progress.recipes) game.learnRecipe(id);
  for (const theme of progress.houseThemes) if (isHouseTheme(theme)) game.unlockHouseTheme(theme);
  if (isHouseTheme(progress.houseTheme)) game.setHouseTheme(progress.houseTheme);
  for (const id of progress.clothes) game.addOwnedClothing(id);
  if (game.getState().lastLocation === null) {
    const location = readLastLocation(progress.location);
    if (location) game.setLastLocation(location);
  }
  if (typeof bait === 'string') game.equipBait(bait);
}

/**
 * What the server decided in the world replaces the farm's own record of it: felled pines, cleared farm
 * trees and bushes, cherry bushes, what was searched today, looted pickups. Read field by field.
 */
export function adoptServerNodes(parts: FarmParts, raw: unknown, told: WorldChanges): void {
  if (!isRecord(raw)) return;
  const { clock, game, forest } = parts;
  const looted: string[] = [];
  for (const [node, state] of Object.entries(raw)) {
    const colon = node.indexOf(':');
    if (colon < 1 || !isRecord(state)) continue;
    const kind = node.slice(0, colon);
    const id = node.slice(colon + 1);
    const day = (value: unknown) => (Number.isInteger(value) && (value as number) >= 0 ? (value as number) : null);
    if (kind === 'pine' && day(state.felledOnDay) !== null) {
      forest.stumps.set(id, { felledOnDay: day(state.felledOnDay)! });
      told.felled(id);
    } else if (kind === 'clear' && state.cleared === true) {
      if (forest.clear(id)) told.cleared(id);
    } else if (kind === 'cherry' && Number.isInteger(state.fruit) && (state.fruit as number) >= 0 && (state.fruit as number) <= 2) {
      forest.cherries.set(id, { fruit: state.fruit as number, pickedOnDay: day(state.pickedOnDay) ?? 0 });
      told.cherries(id, state.fruit as number);
    } else if (['bush', 'weed', 'rock', 'pebbles'].includes(kind) && day(state.day) === clock.dayIndex) {
      forest.search(id, clock.day);
    } else if (kind === 'loot' && state.looted === true) {
      looted.push(id);
    }
  }
  if (looted.length > 0) {
    const current = game.getState();
    game.adoptProgress({
      recipes: current.unlockedRecipes,
      looted: [...current.lootedEntityIds, ...looted],
      houseTheme: current.houseTheme,
      houseThemes: current.unlockedHouseThemes,
      clothes: current.ownedClothes,
      bait: current.equippedBait,
    });
  }
}

/** The player's records riding in a server farm's forest replace this device's. */
export function adoptProgress(game: GameStore, rawForest: unknown): void {
  const forest = isRecord(rawForest) ? rawForest : {};
  const progress = readProgress(forest.progress);
  game.adoptProgress({
    recipes: progress.recipes,
    looted: progress.looted,
    houseTheme: progress.houseTheme,
    houseThemes: progress.houseThemes,
    clothes: progress.clothes,
    bait: forest.bait,
  });
  if (game.getState().lastLocation === null) {
    const location = readLastLocation(progress.location);
    if (location) game.setLastLocation(location);
  }
}

/** How each field of the document is written from the stores (the declaration is in schema.ts). */
const FIELD_WRITERS: Record<FarmFieldName, (parts: FarmParts) => unknown> = {
  plots: (parts) => parts.plots.serialize(),
  inventory: (parts) => bagToSaved(parts.game.getState().inventory),
  gold: (parts) => parts.game.getState().gold,
  lastProcessedDay: (parts) => parts.state.lastProcessed,
  timeState: (parts) => savedTimeState(parts.clock, parts.calendar),
  house: (parts) => houseDocument(parts),
  forest: (parts) => forestDocument(parts),
  mine: (parts) => parts.sections.serialize('mine'),
  skills: (parts) => parts.skills.serialize(),
  stamina: (parts) => parts.stamina.serialize(),
};

/** The device copy keeps the clock without the display-only season and year. */
const DEVICE_WRITERS: Record<FarmFieldName, (parts: FarmParts) => unknown> = {
  ...FIELD_WRITERS,
  timeState: ({ clock, calendar }) => ({ ...clock.getState(), seasonOffset: calendar.farmSeasonOffset }),
};

/** The farm document of the save protocol (its protocol named while the server keeps the economy). */
export function farmDocument(parts: FarmParts): FarmDocument {
  const { state } = parts;
  return {
    ...(state.authority ? { protocol: state.journal.protocol } : {}),
    ...writeFields((field) => written(parts, field, FIELD_WRITERS[field])),
  } as FarmDocument;
}

/** The device copy (bag and gold live in the player store's own record), with its record version. */
export function deviceCopy(parts: FarmParts): OfflineFarmCopy {
  return writeDeviceFields((field) => written(parts, field, DEVICE_WRITERS[field])) as OfflineFarmCopy;
}

function houseDocument(parts: FarmParts): Record<string, unknown> {
  const decor = parts.decor.serialize();
  const storage = parts.house.serialize();
  return {
    decor: decor.decor,
    yard: decor.yard,
    furniture: decor.furniture,
    facing: decor.facing,
    fridge: storage.fridge,
    chest: storage.chest,
    chestAt: storage.chestAt,
    box: storage.box,
    visits: decor.visits,
  };
}

function forestDocument(parts: FarmParts): Record<string, unknown> {
  const state = parts.game.getState();
  const section = (key: SectionKey) => parts.sections.serialize(key);
  const forest: Record<string, unknown> = {
    ...parts.forest.serialize(),
    progress: progressOf(state),
    bait: state.equippedBait,
    story: section('story'),
    mail: section('mail'),
    requests: section('requests'),
    daily: { receipts: [...parts.state.receipts] },
    collection: section('collection'),
    citizen: section('citizen'),
    titles: section('titles'),
    relationships: section('relationships'),
    foraged: parts.forest.serializeForaged(),
    foodBuff: written(parts, 'forest.foodBuff', () => parts.foodBuff.serialize()),
    ranch: section('ranch'),
  };
  const litter = parts.litter.save();
  if (litter !== undefined) forest.debris = litter;
  return forest;
}

/** What taking a load answer changed in the bag by itself: the kit repair's items and items saved but unreadable. */
export interface LoadChanges {
  kitAdded: ReadonlyArray<{ itemId: string; quantity: number }>;
  unreadable: Record<string, number>;
}

/**
 * Takes a server farm into the stores as the load options say: plots (the answer's, this device's copy, or
 * none), clock and season offset, house, forest, mine, skills and energy, the economy (bag and gold) and
 * the player's records, the server's world nodes under protocol 2, and the display name.
 */
export function readServerFarm(parts: FarmParts, answer: LoadedFarmParts, options: LoadOptions, deviceCopy: Partial<OfflineFarmCopy> | null, told: WorldChanges): LoadChanges {
  const keepLocal = options.plots === 'local';
  const source: ReadSource = { from: 'server', options, changes: { kitAdded: [], unreadable: {} } };
  readFields(parts, answer, source, ['plots']);
  if (deviceCopy) readDeviceCopy(parts, deviceCopy);
  if (!keepLocal) readFields(parts, answer, source, KEPT_ON_DEVICE.filter((field) => field !== 'plots'));
  readFields(parts, answer, source, SERVER_ONLY);
  if (!keepLocal) adoptProgress(parts.game, answer.forest);
  if (options.authority && options.protocol >= 2) adoptServerNodes(parts, options.serverNodes, told);
  if (typeof answer.displayName === 'string') parts.state.displayName = answer.displayName;
  return source.changes;
}

/** The economy (bag and gold) as the load options say: the answer's, a starter one, or this device's. */
function readEconomy({ game, house }: FarmParts, answer: FieldValues, options: LoadOptions): LoadChanges {
  let kitAdded: ReadonlyArray<{ itemId: string; quantity: number }> = [];
  let unreadable: Record<string, number> = {};
  const bagMode = options.bag ?? 'answer';
  const current = game.getState();
  if (bagMode === 'answer') {
    const bag = readSavedBag(answer.inventory) ?? [];
    unreadable = unreadableItems(answer.inventory, bag);
    const gold = typeof answer.gold === 'number' ? answer.gold : Number.NaN;
    // A farm the server has just made has not had its kit yet: the story hands it over, not the repair.
    if (options.receivedFarmKit === false) game.startEconomy(bag, gold);
    else kitAdded = game.loadEconomy(bag, gold, true, house.heldItemIds());
  } else if (bagMode === 'starter') {
    game.startEconomy([], STARTING_GOLD);
  } else if (current.receivedFarmKit) {
    kitAdded = game.loadEconomy(current.inventory, current.gold, true, house.heldItemIds());
  } else {
    // This device's own economy before the story handed the kit over (a new player signing in): it
    // is not a save from before the kit flag, so no old kit; the story hands the current kit over.
    game.startEconomy(current.inventory, current.gold);
  }
  return { kitAdded, unreadable };
}

/** The journal records of what a load changed in the bag (the kit kept, the unreadable items spent). */
export function loadRecords({ kitAdded, unreadable }: LoadChanges): JournalRecord[] {
  const records: JournalRecord[] = [];
  const added: Record<string, number> = {};
  for (const entry of kitAdded) added[entry.itemId] = (added[entry.itemId] ?? 0) + entry.quantity;
  if (Object.keys(added).length > 0) records.push({ k: 'keep', s: 'tools', n: 1, g: 0, i: added });
  const lost = Object.fromEntries(Object.entries(unreadable).map(([id, n]) => [id, -n]));
  if (Object.keys(lost).length > 0) records.push({ k: 'spend', s: 'unreadable', n: 1, g: 0, i: lost });
  return records;
}

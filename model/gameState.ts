// The player store's state, its defaults, and the field-by-field merge of the stored subset.

import { isRecord } from '../common/container';
import { isKnownItem } from './items/catalogue';
import type { ItemData, Slot } from './items/types';
import { emptyBag, HOTBAR_SIZE, readSavedBag } from './inventory/bag';

export interface Settings {
  showHitboxes: boolean;
  touchControls: 'auto' | 'always' | 'hidden';
  touchMove: 'stick' | 'tap' | 'both';
  showDebugMenu: boolean;
  showQuestArrow: boolean;
  quality: 'auto' | 'high' | 'balanced' | 'low';
  effects: { weather: boolean; seasonal: boolean; lightning: boolean; ambient: boolean };
}

export const DEFAULT_SETTINGS: Settings = {
  showHitboxes: false,
  touchControls: 'auto',
  touchMove: 'stick',
  showDebugMenu: false,
  showQuestArrow: true,
  quality: 'auto',
  effects: { weather: true, seasonal: true, lightning: true, ambient: true },
};

const SETTING_CHOICES = {
  touchControls: ['auto', 'always', 'hidden'],
  touchMove: ['stick', 'tap', 'both'],
  quality: ['auto', 'high', 'balanced', 'low'],
} as const;

export type Gender = 'male' | 'female';
export const LOOK_SLOTS = ['hair', 'hairColor', 'skinColor', 'top', 'bottom', 'shoes', 'hat', 'glasses', 'cheek', 'mouth', 'back'] as const;
export type LookSlot = (typeof LOOK_SLOTS)[number];

/** The character look: each slot a wardrobe id or none. */
export type CharacterLook = { gender: Gender; name: string } & Record<LookSlot, string | null>;

export interface LastLocation {
  mapId: string;
  x: number;
  y: number;
  floor?: number;
}

/** An item dropped from the bag that the world has not placed yet. */
export interface DropEntry {
  id: number;
  itemId: string;
  quantity: number;
  data?: ItemData;
}

export const HOUSE_THEMES = ['default', 'halloween', 'thai', 'christmas'] as const;
export type HouseTheme = (typeof HOUSE_THEMES)[number];
export const isHouseTheme = (value: unknown): value is HouseTheme => HOUSE_THEMES.includes(value as HouseTheme);

export interface GameState {
  /** Whole gold ≥ 0. */
  gold: number;
  /** The 40-slot bag. */
  inventory: readonly Slot[];
  receivedFarmKit: boolean;
  lootedEntityIds: readonly string[];
  unlockedRecipes: readonly string[];
  /** 0–9 or none. */
  selectedHotbar: number | null;
  equippedBait: string | null;
  dropQueue: readonly DropEntry[];
  houseTheme: HouseTheme;
  unlockedHouseThemes: readonly HouseTheme[];
  ownedClothes: readonly string[];
  settings: Settings;
  character: CharacterLook | null;
  lastLocation: LastLocation | null;
  /** Set by the world: the player is inside a house (not stored). */
  indoors: boolean;
}

export const PERSISTED_KEYS = [
  'gold',
  'inventory',
  'receivedFarmKit',
  'lootedEntityIds',
  'unlockedRecipes',
  'settings',
  'selectedHotbar',
  'character',
  'lastLocation',
  'equippedBait',
  'houseTheme',
  'unlockedHouseThemes',
  'ownedClothes',
] as const satisfies ReadonlyArray<keyof GameState>;

export type PersistedGameState = Pick<GameState, (typeof PERSISTED_KEYS)[number]>;

export const STARTING_GOLD = 500;

export const defaultGameState = (): GameState => ({
  gold: STARTING_GOLD,
  inventory: emptyBag(),
  receivedFarmKit: false,
  lootedEntityIds: [],
  unlockedRecipes: [],
  selectedHotbar: 0,
  equippedBait: null,
  dropQueue: [],
  houseTheme: 'default',
  unlockedHouseThemes: [],
  ownedClothes: [],
  settings: structuredClone(DEFAULT_SETTINGS),
  character: null,
  lastLocation: null,
  indoors: false,
});

export const partializeGameState = (state: GameState): PersistedGameState =>
  Object.fromEntries(PERSISTED_KEYS.map((key) => [key, state[key]])) as PersistedGameState;

/** Checks that other parts of the game supply (the wardrobe knows its clothes and looks). */
export interface MergeRules {
  validateCharacter(raw: unknown): CharacterLook | null;
  isPurchasableClothing(id: string): boolean;
}

/** A look is kept only with a valid gender and a text name; slots that are not text become none. */
export function validateLook(raw: unknown): CharacterLook | null {
  if (!isRecord(raw) || (raw.gender !== 'male' && raw.gender !== 'female') || typeof raw.name !== 'string') return null;
  const look = { gender: raw.gender, name: raw.name } as CharacterLook;
  for (const slot of LOOK_SLOTS) look[slot] = typeof raw[slot] === 'string' ? (raw[slot] as string) : null;
  return look;
}

const isShortText = (value: unknown): value is string => typeof value === 'string' && value.length >= 1 && value.length <= 64;

export const DEFAULT_MERGE_RULES: MergeRules = {
  validateCharacter: validateLook,
  isPurchasableClothing: isShortText,
};

const uniqueTexts = (raw: unknown, keep: (value: string) => boolean = () => true): string[] =>
  Array.isArray(raw) ? [...new Set(raw.filter((value): value is string => typeof value === 'string' && keep(value)))] : [];

function mergeSettings(raw: unknown): Settings {
  const settings = structuredClone(DEFAULT_SETTINGS);
  if (!isRecord(raw)) return settings;
  for (const key of ['showHitboxes', 'showDebugMenu', 'showQuestArrow'] as const) {
    if (typeof raw[key] === 'boolean') settings[key] = raw[key];
  }
  for (const key of Object.keys(SETTING_CHOICES) as Array<keyof typeof SETTING_CHOICES>) {
    if ((SETTING_CHOICES[key] as readonly unknown[]).includes(raw[key])) (settings as unknown as Record<string, unknown>)[key] = raw[key];
  }
  if (isRecord(raw.effects)) {
    for (const key of Object.keys(settings.effects) as Array<keyof Settings['effects']>) {
      if (typeof raw.effects[key] === 'boolean') settings.effects[key] = raw.effects[key];
    }
  }
  return settings;
}

/** A last location: map id of 1–32 characters, x and y in 0 to under 100,000 (rounded), optional floor 1–999. */
export function readLastLocation(raw: unknown): LastLocation | null {
  if (!isRecord(raw) || typeof raw.mapId !== 'string' || raw.mapId.length < 1 || raw.mapId.length > 32) return null;
  const coordinate = (value: unknown) =>
    typeof value === 'number' && Number.isFinite(value) && value >= 0 && value < 100_000 ? Math.round(value) : null;
  const x = coordinate(raw.x);
  const y = coordinate(raw.y);
  if (x === null || y === null) return null;
  const location: LastLocation = { mapId: raw.mapId, x, y };
  if (typeof raw.floor === 'number' && Number.isFinite(raw.floor) && raw.floor >= 1 && raw.floor <= 999) location.floor = Math.floor(raw.floor);
  return location;
}

/** Validates the stored subset field by field over the current state; anything unreadable keeps its default. */
export function mergePersistedGameState(stored: unknown, current: GameState, rules: MergeRules = DEFAULT_MERGE_RULES): GameState {
  if (!isRecord(stored)) return current;
  const next: GameState = { ...current };
  if (typeof stored.gold === 'number' && Number.isFinite(stored.gold)) next.gold = Math.max(0, Math.floor(stored.gold));
  next.inventory = readSavedBag(stored.inventory) ?? current.inventory;
  if (typeof stored.receivedFarmKit === 'boolean') next.receivedFarmKit = stored.receivedFarmKit;
  next.lootedEntityIds = uniqueTexts(stored.lootedEntityIds);
  next.unlockedRecipes = uniqueTexts(stored.unlockedRecipes);
  next.settings = mergeSettings(stored.settings);
  const hotbar = stored.selectedHotbar;
  if (hotbar === null || (typeof hotbar === 'number' && Number.isInteger(hotbar) && hotbar >= 0 && hotbar < HOTBAR_SIZE)) {
    next.selectedHotbar = hotbar;
  }
  next.character = rules.validateCharacter(stored.character);
  next.lastLocation = readLastLocation(stored.lastLocation);
  next.equippedBait = isKnownItem(stored.equippedBait) ? stored.equippedBait : null;
  next.houseTheme = isHouseTheme(stored.houseTheme) ? stored.houseTheme : 'default';
  next.unlockedHouseThemes = uniqueTexts(stored.unlockedHouseThemes, (theme) => isHouseTheme(theme) && theme !== 'default') as HouseTheme[];
  next.ownedClothes = uniqueTexts(stored.ownedClothes, (id) => rules.isPurchasableClothing(id));
  return next;
}

// The progression block the farm saves inside `forest`: the player's own records (`progress`), and the
// sections other systems own (story, mail, requests, collection, citizen, titles, relationships, ranch, mine).
// A system plugs in by registering a section; until it does, the farm keeps that section's saved value as it
// was read, so a save written by a newer build is never stripped by this one.

import { isRecord } from '../../common/container';
import type { Unsubscribe } from '../../common/store';
import type { GameState, LastLocation } from '../gameState';

export const SECTION_KEYS = ['story', 'mail', 'requests', 'collection', 'citizen', 'titles', 'relationships', 'ranch', 'mine'] as const;
export type SectionKey = (typeof SECTION_KEYS)[number];

/** One system's saved part of the farm. */
export interface FarmSection {
  serialize(): unknown;
  /** Reads a saved value field by field; an unreadable value falls back to the section's empty state. */
  load(raw: unknown): void;
  /** Empty state (a new game, or an adopted farm from before the section existed). */
  reset(): void;
  /** Changes made by play; they mark the farm dirty. */
  subscribe?(listener: () => void): Unsubscribe;
}

/** A section nobody registered yet: the saved value kept as read. */
class KeptSection implements FarmSection {
  private value: unknown = {};
  serialize(): unknown {
    return structuredClone(this.value);
  }
  load(raw: unknown): void {
    this.value = raw === undefined ? {} : structuredClone(raw);
  }
  reset(): void {
    this.value = {};
  }
}

export class SectionRegistry {
  private readonly sections = new Map<SectionKey, FarmSection>();
  private readonly detach = new Map<SectionKey, Unsubscribe>();

  constructor(private readonly onChange: () => void) {
    for (const key of SECTION_KEYS) this.sections.set(key, new KeptSection());
  }

  /** Plugs a system in; what was kept for it so far is handed over. Returns the remover. */
  register(key: SectionKey, section: FarmSection): Unsubscribe {
    const previous = this.sections.get(key)!;
    section.load(previous.serialize());
    this.detach.get(key)?.();
    this.sections.set(key, section);
    const stop = section.subscribe?.(() => this.onChange());
    if (stop) this.detach.set(key, stop);
    return () => {
      if (this.sections.get(key) !== section) return;
      this.detach.get(key)?.();
      this.detach.delete(key);
      const kept = new KeptSection();
      kept.load(section.serialize());
      this.sections.set(key, kept);
    };
  }

  get(key: SectionKey): FarmSection {
    return this.sections.get(key)!;
  }

  serialize(key: SectionKey): unknown {
    return this.sections.get(key)!.serialize();
  }

  load(key: SectionKey, raw: unknown): void {
    this.sections.get(key)!.load(raw);
  }

  /** A change made from outside the section (its new saved form): loaded, and the farm marked changed. */
  store(key: SectionKey, raw: unknown): void {
    this.sections.get(key)!.load(raw);
    this.onChange();
  }

  resetAll(except: readonly SectionKey[] = []): void {
    for (const [key, section] of this.sections) if (!except.includes(key)) section.reset();
  }
}

export const MAX_RECIPES = 100;
export const MAX_LOOTED = 400;
export const MAX_RECEIPTS = 90;
export const MAX_RECEIPT_LENGTH = 80;
const MAX_TEXT = 64;

export interface SavedProgress {
  recipes: string[];
  looted: string[];
  location: LastLocation | null;
  houseTheme: string;
  houseThemes: string[];
  clothes: string[];
}

/** Unique texts of 1 to `maxLength` characters. */
export function uniqueTexts(raw: unknown, maxLength = MAX_TEXT): string[] {
  const seen = new Set<string>();
  for (const value of Array.isArray(raw) ? raw : []) if (typeof value === 'string' && value.length >= 1 && value.length <= maxLength) seen.add(value);
  return [...seen];
}

export function progressOf(state: GameState): SavedProgress {
  return {
    recipes: state.unlockedRecipes.slice(0, MAX_RECIPES),
    looted: state.lootedEntityIds.slice(-MAX_LOOTED),
    location: state.lastLocation,
    houseTheme: state.houseTheme,
    houseThemes: [...state.unlockedHouseThemes],
    clothes: [...state.ownedClothes],
  };
}

/** Reads `progress` back: at most 100 recipes (the first), 400 looted ids (the last). */
export function readProgress(raw: unknown): Omit<SavedProgress, 'location'> & { location: unknown } {
  const record = isRecord(raw) ? raw : {};
  return {
    recipes: uniqueTexts(record.recipes).slice(0, MAX_RECIPES),
    looted: uniqueTexts(record.looted).slice(-MAX_LOOTED),
    location: record.location ?? null,
    houseTheme: typeof record.houseTheme === 'string' ? record.houseTheme : 'default',
    houseThemes: uniqueTexts(record.houseThemes),
    clothes: uniqueTexts(record.clothes),
  };
}

/** The receipts of rewards already stored, the last 90. */
export function readReceipts(raw: unknown): string[] {
  return uniqueTexts(isRecord(raw) ? raw.receipts : undefined, MAX_RECEIPT_LENGTH).slice(-MAX_RECEIPTS);
}

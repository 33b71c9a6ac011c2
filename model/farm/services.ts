// What the farm is built from and what it asks of things outside it: its stores and services, the weather,
// the systems that are not part of the farm at its milestones, the world at a farm tile, and the ports a
// connect hands it (the online loop, the world authority, the profile) with the options of a load.

import type { KeyValueStorage, Logger } from '../../common/container';
import type { Unsubscribe } from '../../common/store';
import type { Text } from '../../common/text';
import type { Scheduler } from '../../common/timers';
import type { FarmClock } from '../clock/FarmClock';
import type { GameCalendar } from '../clock/GameCalendar';
import type { FoodBuffStore } from '../crafting/FoodBuffStore';
import type { StaminaStore } from '../energy/StaminaStore';
import type { FarmGameEvent } from '../farming/farmTools';
import type { PlotStore } from '../farming/PlotStore';
import type { GameStore } from '../GameStore';
import type { HouseStorage } from '../inventory/HouseStorage';
import type { Slot } from '../items/types';
import type { RandomSource } from '../rules/hooks';
import type { SkillStore } from '../skills/SkillStore';
import type { RegrowthRule } from '../starter/forest';
import type { SaveLoop } from './deviceSave';
import type { OnlineLoop } from './FarmState';
import type { OperationJournal } from './journal';
import type { WorldPort } from '../rules/worldPort';

/** The farm's weather as the farm rules need it. */
export interface FarmWeather {
  isRainingToday(): boolean;
  /** Told when the weather turns to rain or storm during the day. */
  onRain?(callback: () => void): Unsubscribe;
}

/**
 * What the systems that are not part of the farm do at its milestones (quests, requests, residents, mail,
 * ranch, mine, server clock, collection). Every hook is optional; a missing one does nothing.
 */
export interface ProgressionHooks {
  questDay?(day: number): void;
  requestDay?(day: number): void;
  relationshipDay?(calendarDay: number): void;
  /** Placed decorations per item id, inside and outside together. */
  houseGauges?(placed: Readonly<Record<string, number>>): void;
  /** The crop gauges (`watered:<crop>`, `tended:<crop>`, `growing`); called only while a quest is active. */
  questGauges?(gauges: Readonly<Record<string, number>>): void;
  questActive?(): boolean;
  ranchGauges?(): void;
  /** Delivers due mail; answers how many letters arrived. */
  deliverMail?(): number;
  /** Whether the mine starts a new cycle today. */
  mineNewCycle?(): boolean;
  ranchAdvance?(days: number): void;
  retryLoginGifts?(): void;
  collectBag?(bag: readonly Slot[]): void;
  report?(questEvent: string, quantity?: number): void;
  /** The story's flags, for the one-time migrations and the old-farm adoption. */
  isQuestDone?(questId: string): boolean;
  setStoryFlag?(flag: string): void;
  skipIntroduction?(): void;
  serverClockSlept?(dayIndex: number): void;
  serverClockReset?(): void;
  /** Whether a gifted or bought animal has room ("no_coop"/"no_barn" otherwise). */
  animalRoom?(animal: string): true | 'no_coop' | 'no_barn';
  addAnimal?(animal: string): void;
}

export interface LoadOptions {
  /** The loop that asked for the load; an answer for any other loop than the farm's own is stale. */
  loop: SaveLoop;
  ownerId: string;
  authority: boolean;
  protocol: number;
  /** The server has just made this farm. */
  created?: boolean;
  /** Whether the starter kit counts as received (false only for a farm the server just made). */
  receivedFarmKit?: boolean;
  /**
   * The plots: the answer's, this device's (a farm the server has only just made for the same owner,
   * without the server economy: everything played here is kept) or none (a new farm).
   */
  plots?: 'answer' | 'local' | 'empty';
  /** Bag and gold: the answer's, this device's, or the starter bag with the starting gold. */
  bag?: 'answer' | 'local' | 'starter';
  /**
   * The story: read from the answer (no story there means an old farm), this device's (decided if not
   * yet), a new game (a farm the server just made), or an old farm adopted without the introduction.
   */
  story?: 'answer' | 'keep' | 'new' | 'old';
  /** Under protocol 2: the litter the server keeps (`world.debris` of the load answer), or none yet. */
  serverLitter?: unknown;
  /** Under protocol 2: the world nodes the server decided (`world.nodes`: "<kind>:<id>" → state). */
  serverNodes?: unknown;
  /** The character look the server holds (without the name), or none. */
  appearance?: unknown;
  /** The stored owner is empty or this owner, and this device never sold in its device-only market. */
  sameOwner?: boolean;
}

/** What a connect hands the farm: the loop of the signed-in owner and the online ports of this connect. */
export interface OnlineSession {
  loop: OnlineLoop;
  ownerId: string;
  /** The world authority; it decides the litter while it is active (protocol 2). */
  world?: WorldPort;
  /** The owner's profile on the server (display name, look). */
  profile?: FarmProfile;
}

/** The player's profile while the server keeps it (the online layer's profile sync). */
export interface FarmProfile {
  saveName(name: string): Promise<true | 'taken' | 'failed'>;
  nameAvailable(name: string): Promise<boolean | null>;
  /** Sends the look (the given one, else the player's), without the name. */
  saveLook(look?: Readonly<Record<string, unknown>>): void;
  /** The look after a load: the server's (or none), and whether this device's farm is this owner's. */
  settle(server: unknown, sameOwner: boolean): void;
}

/** The player's profile procedures of the signed-in owner. */
export interface PlayerProfilePort {
  setName(name: string): Promise<string>;
  nameAvailable(name: string): Promise<boolean | null>;
  setAppearance(look: Record<string, unknown>): Promise<void>;
}

/** What only the world knows when a tool is used on a farm tile. */
export interface FarmToolWorld {
  /** Inside the map, not collision or water, no building, decoration or litter on it. */
  canTill(x: number, y: number): boolean;
  playerTile(): { x: number; y: number };
  gameEvent?(event: FarmGameEvent): void;
}

export interface FarmServices {
  game: GameStore;
  clock: FarmClock;
  calendar: GameCalendar;
  plots: PlotStore;
  stamina: StaminaStore;
  skills: SkillStore;
  house: HouseStorage;
  foodBuff: FoodBuffStore;
  journal?: OperationJournal;
  scheduler: Scheduler;
  storage: KeyValueStorage | null;
  weather?: FarmWeather;
  hooks?: ProgressionHooks;
  random?: RandomSource;
  regrowth?: RegrowthRule;
  /** Shows a toast to the player. */
  message?(text: Text): void;
  logger?: Logger;
}

// What the farm asks of things outside it: the weather, and the systems that are not part of the farm
// (quests, requests, residents, mail, ranch, mine, server clock, collection) at its milestones.

import type { Unsubscribe } from '../../common/store';
import type { Slot } from '../items/types';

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

// What a game rule needs from the farm around it: the operation journal, quest reports and the toast line.
// The farm manager supplies them; without one, rules run bare (nothing is journalled or shown).

import type { Text } from '../../common/text';

/** One journal record's description: kind, source and count, with optional extra details. */
export interface JournalDescriptor {
  kind: string;
  source?: string;
  count?: number;
  /** The farm day the record belongs to (a server request is paid by its id and day). */
  day?: number;
  extra?: Record<string, unknown>;
}

export interface ActionHooks {
  /** Runs a change inside a journal scope so that the gold and item changes are recorded under it. */
  within?<T>(descriptor: JournalDescriptor, action: () => T): T;
  /** Records a change-free journal event (`tend` counts). */
  event?(descriptor: JournalDescriptor): void;
  /** Reports a quest event such as `craft:rope`, `cook:bread`, `till`. */
  report?(questEvent: string, quantity?: number): void;
  /** Shows a toast to the player. */
  message?(text: Text): void;
}

export const withinJournal = <T>(hooks: ActionHooks | undefined, descriptor: JournalDescriptor, action: () => T): T =>
  hooks?.within ? hooks.within(descriptor, action) : action();

/** A source of numbers in [0, 1); `Math.random` in the program, a fixed sequence in tests. */
export type RandomSource = () => number;

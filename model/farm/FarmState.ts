// What every part of the farm shares while the game runs: whether a farm is loaded, what is unsaved since
// when, the economy mode and its journal, the processed-day marker, the receipts, the save loop that the
// connection hands in, the work deferred to the end of the step and the farm's message line. The farm
// manager and its modules (litter, night, rewards, the document) read and change the farm through it.

import type { Logger } from '../../common/container';
import { callEach, type Unsubscribe } from '../../common/store';
import type { Text } from '../../common/text';
import type { Scheduler } from '../../common/timers';
import type { RandomSource } from '../rules/hooks';
import type { SaveLoop } from './deviceSave';
import { FarmError } from './FarmError';
import type { OperationJournal } from './journal';

/** The online save loop as the farm holds it. */
export interface OnlineLoop extends SaveLoop {
  readonly kind: 'server';
  /** Loads the farm; the loop hands the answer to `adoptLoadedFarm` with itself as the loop. */
  load(): Promise<void>;
  /** A write taken and not yet answered. */
  readonly hasPendingWrite: boolean;
  /** The server refused the last new game. */
  readonly resetRefused: boolean;
  /**
   * A growth potion on a plot ("x_y") decided by the server on the saved farm (the loop saves first and
   * sends a fresh request id with its revision); throws with the server's refusal word.
   */
  useGrowthPotion?(potion: string, plot: string): Promise<Record<string, unknown>>;
  /** A gem purchase decided by the server on the saved farm, under the caller's request id; throws its refusal word. */
  buyWithGems?(product: string, requestId: string): Promise<Record<string, unknown>>;
}

export interface FarmStateOptions {
  journal: OperationJournal;
  scheduler: Scheduler;
  logger?: Logger;
  random?: RandomSource;
  /** The toast line given when the farm was made. */
  message?(text: Text): void;
}

export class FarmState {
  readonly journal: OperationJournal;
  /** A farm is loaded (online or on the device); actions throw `connecting` until then. */
  loaded = false;
  /** A load or a new game is being taken: store changes are not changes of the farm. */
  adopting = false;
  private dirtyFlag = false;
  private dirtySince = 0;
  private changeSeq = 0;
  /** The server keeps the economy (gold and items are journalled). */
  authority = false;
  /** The last farm day whose day changes were applied; never moves backwards inside a loaded farm. */
  lastProcessed = 0;
  /** Whether the farm's story part was read (an old farm or a new game is decided once). */
  storyKnown = false;
  /** Town rewards and login gifts already paid. */
  receipts: string[] = [];
  /** Saved records of a later version than this program reads, by field: written back exactly as read. */
  readonly laterRecords = new Map<string, unknown>();
  displayName = '';
  ownerId = '';
  /** The loop that saves the farm, handed in by the connection; null while connecting. */
  loop: SaveLoop | null = null;
  /** The same loop while it is the online one. */
  online: OnlineLoop | null = null;
  /** Counts connects and retirements: an answer of an older one changes nothing. */
  attempt = 0;
  /** A new game the server must be told about with the next write (the online loop takes it). */
  resetOwed = false;
  private readonly deferred = new Map<string, () => void>();
  private deferScheduled = false;
  private messageLine: ((text: Text) => void) | null = null;

  constructor(private readonly options: FarmStateOptions) {
    this.journal = options.journal;
  }

  get isDirty(): boolean {
    return this.dirtyFlag;
  }

  get changeCount(): number {
    return this.changeSeq;
  }

  get unsavedSince(): number | null {
    return this.dirtyFlag ? this.dirtySince : null;
  }

  /** Nothing unsaved, nothing in flight or waiting to be sent again. */
  get settled(): boolean {
    return !this.dirtyFlag && !(this.online?.hasPendingWrite ?? false);
  }

  /** Every change of saved state: counted, marked unsaved, and the loop's save scheduled. */
  markDirty(): void {
    if (!this.loaded || this.adopting) return;
    this.changeSeq++;
    this.setDirty();
    this.loop?.schedule();
  }

  /** A write failed or newer changes wait: unsaved again, without counting a new change. */
  markUnsaved(): void {
    if (this.loaded) this.setDirty();
  }

  /** The save loop has taken the document (or written it): nothing is unsaved until the next change. */
  markSaved(): void {
    this.dirtyFlag = false;
  }

  private setDirty(): void {
    if (this.dirtyFlag) return;
    this.dirtyFlag = true;
    this.dirtySince = this.options.scheduler.now();
  }

  /** The server keeps the economy or not, and its journal protocol (2 only while it does). */
  setEconomy(authority: boolean, protocol: number): void {
    this.authority = authority;
    this.journal.enabled = authority;
    this.journal.protocol = authority && protocol >= 2 ? 2 : 1;
  }

  /** Back to the device's own economy, nothing journalled. */
  standDown(): void {
    this.resetOwed = false;
    this.setEconomy(false, 1);
    this.journal.clear();
  }

  requireLoaded(): void {
    if (!this.loaded) throw new FarmError('connecting');
  }

  /** Runs once at the end of the current step, however many changes asked for it. */
  defer(key: string, work: () => void): void {
    this.deferred.set(key, work);
    if (this.deferScheduled) return;
    this.deferScheduled = true;
    queueMicrotask(() => this.runDeferred());
  }

  runDeferred(): void {
    this.deferScheduled = false;
    const work = [...this.deferred.values()];
    this.deferred.clear();
    callEach(work);
  }

  /** Shows a toast to the player. */
  say(text: Text): void {
    (this.messageLine ?? this.options.message)?.(text);
  }

  /** Points the message line at `show` while the interface is up; the remover puts the first line back. */
  speakThrough(show: (text: Text) => void): Unsubscribe {
    this.messageLine = show;
    return () => {
      if (this.messageLine === show) this.messageLine = null;
    };
  }

  get log(): Logger {
    return this.options.logger ?? console;
  }

  get random(): RandomSource {
    return this.options.random ?? Math.random;
  }
}

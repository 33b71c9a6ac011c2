// The farm's online save loop: the schedule, the plain save and the journal sync, the one pending write
// resent unchanged until it is answered, conflicts, refusals and the stuck state, the saved-first gate, the
// page-unload keep-alive and the return from the back-forward cache. It talks to the farm through
// `SyncFarm` and to the server through the farm client of one owner.

import type { Logger, KeyValueStorage } from '../../common/container';
import type { Text } from '../../common/text';
import { systemScheduler, type Scheduler, type TimerHandle } from '../../common/timers';
import { randomUuid } from '../../common/uuid';
import type { JournalRecord, OperationJournal } from '../../model/farm/journal';
import { DEVICE_SALES_KEY, readOwner, writeOwner } from '../../model/farm/deviceSave';
import type { LoadedFarmParts, LoadOptions, OnlineLoop } from '../../model/farm/FarmManager';
import { pickFields } from '../../model/farm/schema';
import { RevisionConflictError, SaveRefusedError, errorMessage, isAccountChanged } from '../backend/errors';
import {
  saveArguments,
  syncArguments,
  type FarmClient,
  type FarmDocumentWire,
  type FarmLoadAnswer,
  type SyncAnswer,
} from '../backend/farmClient';
import type { WorldAuthority } from '../backend/worldAuthority';
import { loadPlan } from './loadPlan';
import {
  PROTOCOL_UPDATED_TEXT,
  RESET_REFUSED_TEXT,
  REWARD_SYSTEM_NOT_READY_TEXT,
  SYNC_REJECTED_TEXT,
  SYNC_STUCK_TEXT,
  SYNC_TEXTS,
} from './messages';
import type { SyncStatusStore } from './SyncStatusStore';

/** What the loop needs from the farm manager (`FarmManager` is one). */
export interface SyncFarm {
  readonly journal: Pick<OperationJournal, 'take' | 'restore' | 'clear' | 'size'>;
  readonly isLoaded: boolean;
  readonly isDirty: boolean;
  readonly changeCount: number;
  readonly unsavedSince: number | null;
  document(): FarmDocumentWire;
  /** A write has taken the document: nothing is unsaved until the next change. */
  markSaved(): void;
  /** A write failed, or changes made meanwhile wait: unsaved again without counting a new change. */
  markUnsaved(): void;
  /**
   * Takes the server's farm as the options say (economy, plots, bag, story), runs the after-load steps and
   * marks the farm loaded under `options.loop`; false when the farm no longer holds that loop.
   */
  adoptLoadedFarm(answer: LoadedFarm, options: LoadOptions): boolean;
  /** The skill experience as captured with a write, and adopting the server's answer against it. */
  skillSnapshot(): unknown;
  adoptSkills(skills: unknown, captured: unknown): void;
  message(text: Text): void;
  /** A new game made on the farm that the server must be told about; answers true once per new game. */
  takeResetOwed?(): boolean;
}

/** The document parts of a load answer, as the farm reads them. */
export type LoadedFarm = LoadedFarmParts;

/** The server's side, as the loop uses it (the farm client of one owner). */
export type SyncCloud = Pick<FarmClient, 'ownerId' | 'load' | 'save' | 'sync' | 'sendOnUnload'> & Partial<Pick<FarmClient, 'rpc' | 'useGrowthPotion' | 'gemsBuyItem'>>;

export interface FarmSyncOptions {
  farm: SyncFarm;
  cloud: SyncCloud;
  status: SyncStatusStore;
  storage: KeyValueStorage | null;
  scheduler?: Scheduler;
  world?: WorldAuthority;
  /** Sets the shared town clock from the server's time. */
  serverNow?(ms: number): void;
  /** Lets the town boards deliver rewards the server still owes (after a conflict or refusal). */
  deliverOwedRewards?(): void;
  logger?: Logger;
  uuid?: () => string;
}

interface PendingWrite {
  requestId: string;
  document: FarmDocumentWire;
  ops: JournalRecord[];
  baseRevision: number;
  changeSeq: number;
  skills: unknown;
}

/** A keep-alive sent as the page went away; it may or may not have reached the server. */
type UnloadWrite = { kind: 'sync'; write: PendingWrite } | { kind: 'save'; baseRevision: number };

export const RETRY_START_MS = 5_000;
export const RETRY_MAX_MS = 60_000;
export const LOST_SERVER_MS = 8_000;
export const STUCK_AFTER_REJECTIONS = 3;
const DELAYS = { plain: { quiet: 4_000, most: 20_000 }, journal: { quiet: 2_000, most: 8_000 } };
const RESET_RECORD: JournalRecord = { k: 'reset', s: '', n: 1, g: 0, i: {} };

export class FarmSync implements OnlineLoop {
  readonly kind = 'server';
  private revisionValue = 0;
  private authority = false;
  private protocol = 1;
  private pending: PendingWrite | null = null;
  private inFlight: Promise<void> | null = null;
  private retryDelay = RETRY_START_MS;
  private rejectionCount = 0;
  private resetOwed = false;
  private resetWasRefused = false;
  private attempt = 0;
  private stopped = false;
  private timer: TimerHandle | null = null;
  private lostTimer: TimerHandle | null = null;
  private unload: UnloadWrite | null = null;
  private readonly scheduler: Scheduler;

  constructor(private readonly options: FarmSyncOptions) {
    this.scheduler = options.scheduler ?? systemScheduler;
  }

  get revision(): number {
    return this.revisionValue;
  }

  get keepsEconomy(): boolean {
    return this.authority;
  }

  get rejections(): number {
    return this.rejectionCount;
  }

  get resetRefused(): boolean {
    return this.resetWasRefused;
  }

  get hasPendingWrite(): boolean {
    return this.pending !== null;
  }

  private get farm(): SyncFarm {
    return this.options.farm;
  }

  private log(): Logger {
    return this.options.logger ?? console;
  }

  // ---- Load ----

  /** Loads the farm for this loop's owner (a connect, or a reload under a new attempt). */
  async load(): Promise<void> {
    const attempt = ++this.attempt;
    this.clearTimer();
    const answer = await this.options.cloud.load();
    if (attempt !== this.attempt || this.stopped) return;
    this.adopt(answer);
  }

  private adopt(answer: FarmLoadAnswer): void {
    const { farm, status, storage, world, cloud } = this.options;
    if (answer.serverNowMs !== null) this.options.serverNow?.(answer.serverNowMs);
    this.revisionValue = answer.revision;
    this.pending = null;
    this.unload = null;
    this.resetOwed = false;
    farm.journal.clear();
    this.authority = answer.economy.authority;
    this.protocol = this.authority && answer.economy.protocol >= 2 ? 2 : 1;
    const plan = loadPlan(answer, { ownerId: cloud.ownerId, storedOwner: readOwner(storage), deviceSales: readFlag(storage, DEVICE_SALES_KEY) });
    const adopted = farm.adoptLoadedFarm(
      { ...pickFields(answer), displayName: answer.displayName },
      {
        loop: this,
        ownerId: cloud.ownerId,
        authority: this.authority,
        protocol: answer.economy.protocol,
        created: answer.created,
        receivedFarmKit: plan.kitReceived,
        plots: plan.plots,
        bag: plan.bag,
        story: plan.story,
        serverLitter: this.protocol === 2 ? (answer.economy.world?.litter ?? null) : null,
        serverNodes: this.protocol === 2 ? (answer.economy.world?.nodes ?? null) : null,
        appearance: answer.appearance,
        sameOwner: plan.sameOwner,
      },
    );
    if (!adopted) return;
    if (world) {
      world.configure(this.protocol === 2 ? this.worldRpc() : null);
      if (this.protocol === 2) world.adopt(answer.economy.world);
    }
    if (world && this.protocol === 2) world.adoptEconomy({ questsPaid: answer.economy.questsPaid, openGrants: answer.economy.openGrants, requests: answer.economy.requests });
    writeOwner(storage, cloud.ownerId);
    status.update({ mode: 'online', save: 'saved', ownerId: cloud.ownerId, detail: status.getSnapshot().detail });
    if (answer.revision === 0) {
      farm.markUnsaved();
      void this.flush();
    }
  }

  /** The world authority asks through the same client as the farm. */
  private worldRpc(): ((procedure: string, args: Record<string, unknown>) => PromiseLike<{ data: unknown; error: unknown }>) | null {
    const cloud = this.options.cloud;
    return cloud.rpc ? (procedure, args) => cloud.rpc!(procedure, args) : null;
  }

  // ---- Schedule ----

  /** A change was made: write after a quiet spell, and never later than the cap after its first change. */
  schedule(): void {
    if (this.stopped) return;
    const status = this.options.status.getSnapshot();
    if (status.save === 'saved' || status.save === 'saving') this.options.status.update({ save: 'unsaved' });
    const journal = this.authority && this.farm.journal.size > 0 ? DELAYS.journal : DELAYS.plain;
    const since = this.farm.unsavedSince ?? this.scheduler.now();
    const left = since + journal.most - this.scheduler.now();
    this.setTimer(Math.max(0, Math.min(journal.quiet, left)));
  }

  private setTimer(ms: number): void {
    this.clearTimer();
    this.timer = this.scheduler.setTimeout(() => {
      this.timer = null;
      void this.flush();
    }, ms);
  }

  private clearTimer(): void {
    if (this.timer !== null) this.scheduler.clearTimeout(this.timer);
    this.timer = null;
  }

  // ---- Writes ----

  /** Waits for the write in flight, then writes if anything is unsaved or a write is pending. */
  async flush(): Promise<void> {
    while (this.inFlight) await this.inFlight;
    if (this.stopped || !this.farm.isLoaded) return;
    if (!this.farm.isDirty && !this.pending) return;
    this.clearTimer();
    const write: Promise<void> = (this.authority ? this.sync() : this.save()).finally(() => {
      if (this.inFlight === write) this.inFlight = null;
    });
    this.inFlight = write;
    await write;
  }

  /** Algorithm of the plain save: the document against the current revision. */
  private async save(): Promise<void> {
    const { farm, cloud, status } = this.options;
    const attempt = this.attempt;
    const document = farm.document();
    farm.markSaved();
    status.update({ save: 'saving' });
    try {
      const revision = await cloud.save(document, this.revisionValue);
      if (this.stale(attempt)) return;
      this.revisionValue = revision;
      this.saved();
    } catch (error) {
      if (this.stale(attempt)) return;
      if (error instanceof SaveRefusedError && error.clientOutdated) {
        farm.message(SYNC_TEXTS.saveSystemUpdated);
        await this.reload();
      } else if (error instanceof RevisionConflictError) {
        await this.conflict();
      } else if (isAccountChanged(error)) {
        return;
      } else {
        this.log().warn('[farm] save failed, will retry:', error);
        farm.markUnsaved();
        status.update({ save: 'retrying', detail: errorMessage(error) });
        this.setTimer(this.retryDelay);
        this.retryDelay = Math.min(RETRY_MAX_MS, this.retryDelay * 2);
      }
    }
  }

  private capture(): PendingWrite {
    const { farm } = this.options;
    if (this.authority && farm.takeResetOwed?.()) {
      this.resetOwed = true;
      this.resetWasRefused = false;
    }
    const ops = this.resetOwed ? [{ ...RESET_RECORD, i: {} }] : farm.journal.take();
    if (this.resetOwed) farm.journal.clear();
    return {
      requestId: this.newId(),
      document: { ...farm.document(), protocol: this.protocol },
      ops,
      baseRevision: this.revisionValue,
      changeSeq: farm.changeCount,
      skills: farm.skillSnapshot(),
    };
  }

  /** The journal sync: one pending write, sent again unchanged with the same id until it is answered. */
  private async sync(): Promise<void> {
    const { farm, cloud, status } = this.options;
    const attempt = this.attempt;
    this.pending ??= this.capture();
    const write = this.pending;
    farm.markSaved();
    status.update({ save: 'saving' });
    let answer: SyncAnswer;
    try {
      answer = await cloud.sync(write.requestId, write.baseRevision, write.document, write.ops);
    } catch (error) {
      if (this.stale(attempt) || this.pending !== write) return;
      if (error instanceof RevisionConflictError || error instanceof SaveRefusedError) this.answered();
      if (error instanceof RevisionConflictError) return this.conflict();
      if (error instanceof SaveRefusedError) return error.clientOutdated ? this.protocolChange() : this.rejection(error.message, '', write);
      if (isAccountChanged(error)) return;
      this.log().warn('[farm] save not answered, will send it again:', error);
      farm.markUnsaved();
      status.update({ save: 'retrying', detail: errorMessage(error) });
      this.watchLostServer();
      this.setTimer(Math.max(2_000, Math.min(15_000, this.retryDelay / 2)));
      this.retryDelay = Math.min(RETRY_MAX_MS, this.retryDelay * 2);
      return;
    }
    if (this.stale(attempt) || this.pending !== write) return;
    this.answered();
    if (answer.result === 'rejected') {
      return answer.reason === 'client_outdated' ? this.protocolChange() : this.rejection(answer.reason, answer.detail, write);
    }
    this.pending = null;
    this.rejectionCount = 0;
    if (write.ops.some((op) => op.k === 'reset')) {
      this.resetOwed = false;
      this.resetWasRefused = false;
    }
    this.revisionValue = answer.revision ?? write.baseRevision + 1;
    if (this.protocol === 2 && answer.skills !== undefined) farm.adoptSkills(answer.skills, write.skills);
    if (farm.changeCount !== write.changeSeq || farm.journal.size > 0) {
      farm.markUnsaved();
      this.schedule();
    }
    this.saved();
  }

  /** A confirmed write: the owner stored, the back-off reset, the status told. */
  private saved(): void {
    const { farm, status, storage, cloud } = this.options;
    writeOwner(storage, cloud.ownerId);
    this.retryDelay = RETRY_START_MS;
    const unsaved = farm.isDirty || this.pending !== null;
    status.update({ save: unsaved ? 'unsaved' : 'saved', detail: null, lastSavedAt: this.scheduler.now() });
  }

  private stale(attempt: number): boolean {
    return this.stopped || attempt !== this.attempt;
  }

  // ---- The server out of reach ----

  private watchLostServer(): void {
    if (this.lostTimer !== null) return;
    this.lostTimer = this.scheduler.setTimeout(() => {
      this.lostTimer = null;
      if (this.authority && !this.stopped) this.options.status.setOverlay('disconnected');
    }, LOST_SERVER_MS);
  }

  /** Any answer ends the lost-server watch and its overlay. */
  private answered(): void {
    if (this.lostTimer !== null) this.scheduler.clearTimeout(this.lostTimer);
    this.lostTimer = null;
    this.options.status.setOverlay(null);
  }

  // ---- Conflicts and refusals ----

  /** Loads the farm again under a new attempt; a failed load is tried again later. */
  async reload(): Promise<void> {
    this.pending = null;
    this.resetOwed = false;
    try {
      await this.load();
    } catch (error) {
      if (this.stopped) return;
      this.log().warn('[farm] loading the farm again failed, will retry:', error);
      this.options.status.update({ save: 'retrying', detail: errorMessage(error) });
      const delay = this.retryDelay;
      this.retryDelay = Math.min(RETRY_MAX_MS, this.retryDelay * 2);
      this.clearTimer();
      this.timer = this.scheduler.setTimeout(() => {
        this.timer = null;
        void this.reload();
      }, delay);
    }
  }

  private async conflict(): Promise<void> {
    this.options.farm.message(SYNC_TEXTS.conflict);
    await this.reload();
    this.options.deliverOwedRewards?.();
  }

  private async protocolChange(): Promise<void> {
    this.log().warn('[farm] the server now decides the world: loading the farm again');
    this.options.status.setOverlay(null);
    this.options.farm.message(PROTOCOL_UPDATED_TEXT);
    await this.reload();
  }

  private async rejection(reason: string, detail: string, write: PendingWrite): Promise<void> {
    this.log().warn('[farm] the server refused a save:', reason, detail, write.ops);
    const count = this.rejectionCount + 1;
    const carriedReset = write.ops.some((op) => op.k === 'reset');
    await this.reload();
    if (this.stopped) return;
    this.rejectionCount = count;
    if (carriedReset) this.resetWasRefused = true;
    const { status, farm } = this.options;
    status.update({ detail: `rejected: ${reason}${detail ? ` (${detail})` : ''}` });
    if (count >= STUCK_AFTER_REJECTIONS) {
      status.setOverlay('stuck');
      farm.message(SYNC_STUCK_TEXT);
      return;
    }
    const communityReward = write.ops.some((op) => op.k === 'reward' && op.s.startsWith('town:community:'));
    if (carriedReset) farm.message(RESET_REFUSED_TEXT);
    else if (reason === 'no_receipt' && communityReward) farm.message(REWARD_SYSTEM_NOT_READY_TEXT);
    else farm.message(SYNC_REJECTED_TEXT);
    this.options.deliverOwedRewards?.();
  }

  // ---- New game ----

  /** A new game must be announced: the next write carries only the reset record. */
  oweReset(): void {
    if (!this.authority) return;
    this.resetOwed = true;
    this.resetWasRefused = false;
  }

  /** A growth potion on a plot, decided by the server on the saved farm (a fresh request id, the saved revision). */
  useGrowthPotion(potion: string, plot: string): Promise<Record<string, unknown>> {
    const cloud = this.options.cloud;
    if (!cloud.useGrowthPotion) return Promise.reject(new Error('offline'));
    return this.withSavedFarm((revision) => cloud.useGrowthPotion!(potion, plot, this.newId(), revision), () => {});
  }

  /** A gem purchase on the saved farm; the caller's request id, so a retry of the same press is answered once. */
  buyWithGems(product: string, requestId: string): Promise<Record<string, unknown>> {
    const cloud = this.options.cloud;
    if (!cloud.gemsBuyItem) return Promise.reject(new Error('offline'));
    return this.withSavedFarm((revision) => cloud.gemsBuyItem!(product, requestId, revision), () => {});
  }

  // ---- Saved-first gate ----

  /**
   * Runs a server-side purchase or claim only on a saved farm: flush, refuse with `farm_not_saved` if
   * anything stays unsaved, then call with the current revision while holding the in-flight slot so that
   * saves wait. A numeric `revision` in the answer becomes the farm's revision before `adopt` runs.
   */
  async withSavedFarm<T>(call: (revision: number) => Promise<T>, adopt: (answer: T) => void): Promise<T> {
    await this.flush();
    if (this.stopped) throw new Error('account_changed');
    if (this.farm.isDirty || this.pending) {
      await this.flush();
      if (this.stopped) throw new Error('account_changed');
    }
    if (this.farm.isDirty || this.pending) throw new Error('farm_not_saved');
    const run = (async () => {
      const answer = await call(this.revisionValue);
      if (!this.stopped) {
        const revision = (answer as { revision?: unknown } | null)?.revision;
        if (typeof revision === 'number' && Number.isFinite(revision)) this.revisionValue = revision;
        adopt(answer);
      }
      return answer;
    })();
    const slot = run.then(
      () => undefined,
      () => undefined,
    );
    this.inFlight = slot;
    void slot.then(() => {
      if (this.inFlight === slot) this.inFlight = null;
    });
    return run;
  }

  // ---- Page lifecycle ----

  /**
   * The page goes away for good: with nothing in flight and nothing pending, the unsaved farm is sent as a
   * keep-alive. A sent request counts as one revision; what it carried is remembered in case the page
   * comes back from the back-forward cache without knowing whether it arrived.
   */
  pageHide(): void {
    this.clearTimer();
    const { farm, cloud } = this.options;
    if (!farm.isLoaded || !farm.isDirty || this.inFlight || this.pending) return;
    const baseRevision = this.revisionValue;
    if (this.authority) {
      const write = this.capture();
      if (cloud.sendOnUnload('player_farm_sync', syncArguments(write.requestId, baseRevision, write.document, write.ops))) {
        this.unload = { kind: 'sync', write };
        this.revisionValue = baseRevision + 1;
        farm.markSaved();
      } else if (!this.resetOwed) {
        farm.journal.restore(write.ops);
      }
      return;
    }
    if (cloud.sendOnUnload('player_farm_save', saveArguments(farm.document(), baseRevision))) {
      this.unload = { kind: 'save', baseRevision };
      this.revisionValue = baseRevision + 1;
      farm.markSaved();
    }
  }

  /**
   * The page came back from the back-forward cache. A keep-alive sent on the way out may not have
   * arrived, so the revision counted for it is not trusted: a journal write is sent again unchanged under
   * its request id (the server answers a repeat without applying it twice); a plain save is checked
   * against the server's revision, and only a farm written elsewhere meanwhile is replaced.
   */
  async pageShow(): Promise<void> {
    const unload = this.unload;
    this.unload = null;
    if (!unload || this.stopped) return;
    if (unload.kind === 'sync') {
      this.revisionValue = unload.write.baseRevision;
      this.pending = unload.write;
      await this.flush();
      return;
    }
    let serverRevision: number;
    try {
      serverRevision = (await this.options.cloud.load()).revision;
    } catch (error) {
      this.log().warn('[farm] could not check the page-unload save; loading the farm again:', error);
      await this.reload();
      return;
    }
    if (this.stopped || this.unload !== null) return;
    if (serverRevision === unload.baseRevision + 1) {
      this.revisionValue = serverRevision;
      if (this.farm.isDirty) this.schedule();
    } else if (serverRevision === unload.baseRevision) {
      this.revisionValue = serverRevision;
      this.farm.markUnsaved();
      await this.flush();
    } else {
      await this.conflict();
    }
  }

  stop(): void {
    this.stopped = true;
    this.attempt++;
    this.clearTimer();
    if (this.lostTimer !== null) this.scheduler.clearTimeout(this.lostTimer);
    this.lostTimer = null;
    this.options.world?.configure(null);
  }

  private newId(): string {
    return (this.options.uuid ?? randomUuid)();
  }
}

function readFlag(storage: KeyValueStorage | null, key: string): boolean {
  try {
    return storage?.getItem(key) === '1';
  } catch {
    return false;
  }
}

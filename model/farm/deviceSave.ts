// Saving the farm on the device: the offline copy written 500 ms after the last change and at once when the
// page is hidden, the owner marks, and the read at start. Bag and gold are not in the copy: the player store
// keeps them in its own record, written on every change.
//
// The farm manager talks to a `SaveLoop`; the device loop is the offline one. The online save loop
// implements the same interface.

import { isRecord, type KeyValueStorage, type Logger } from '../../common/container';
import type { Scheduler, TimerHandle } from '../../common/timers';
import { DEVICE_COPY_VERSION } from './schema';

export const OFFLINE_FARM_KEY = 'quillowmeade-farm-offline';
export const FARM_OWNER_KEY = 'quillowmeade-farm-owner';
export const APPEARANCE_PENDING_KEY = 'quillowmeade-appearance-pending';
export const DEVICE_SALES_KEY = 'quillowmeade-device-sales';
export const OFFLINE_SAVE_DELAY_MS = 500;

/** The device copy (its keys are declared with the document's fields in schema.ts). */
export interface OfflineFarmCopy {
  /** The record version (`DEVICE_COPY_VERSION`); the first form had none. */
  version?: number;
  plots: unknown;
  time: { hour: number; minute: number; day: number; seasonOffset: number };
  lastProcessedDay: number;
  house: unknown;
  forest: unknown;
  mine: unknown;
  skills: unknown;
  stamina: unknown;
}

/** How the farm manager hands its saving to a loop (device now, server later). */
export interface SaveLoop {
  readonly kind: 'device' | 'server';
  /** A change was made: write after the loop's delay. */
  schedule(): void;
  /** Writes now if anything waits; resolves when written (or failed). */
  flush(): Promise<void>;
  /** The page is going away for good: write what waits synchronously if the loop can. */
  pageHide(): void;
  stop(): void;
}

const PLOT_KEY = /^\d{1,4}_\d{1,4}$/;

/**
 * Reads the offline copy by its version: version 0 (no version; its oldest form holds only the plots object,
 * accepted as {plots}) and version 1 read the same keys. Null when there is none or it cannot be read (the
 * unreadable text is kept under a backup key first), or when it is of a later version than this program
 * knows (kept under "-backup-v<version>", never overwritten in place).
 */
export function readOfflineCopy(storage: KeyValueStorage | null, logger: Logger = console): Partial<OfflineFarmCopy> | null {
  if (!storage) return null;
  let raw: string | null = null;
  try {
    raw = storage.getItem(OFFLINE_FARM_KEY);
  } catch (error) {
    logger.warn('[farm] could not read the offline farm', error);
    return null;
  }
  if (raw === null) return null;
  let parsed: unknown;
  try {
    parsed = JSON.parse(raw);
  } catch {
    parsed = undefined;
  }
  if (!isRecord(parsed)) {
    keepAside(storage, `${OFFLINE_FARM_KEY}-backup-unreadable`, raw);
    logger.error('[farm] the offline farm is unreadable; kept under a backup key');
    return null;
  }
  const version = parsed.version === undefined ? 0 : parsed.version;
  if (version === 0 && !('plots' in parsed) && Object.keys(parsed).every((key) => PLOT_KEY.test(key))) return { plots: parsed };
  if (version !== 0 && version !== DEVICE_COPY_VERSION) {
    keepAside(storage, `${OFFLINE_FARM_KEY}-backup-v${String(version)}`, raw);
    logger.error(`[farm] the offline farm is of version ${String(version)}, which this program cannot read; kept under a backup key`);
    return null;
  }
  return parsed as Partial<OfflineFarmCopy>;
}

function keepAside(storage: KeyValueStorage, key: string, raw: string): void {
  try {
    storage.setItem(key, raw);
  } catch {
    // nothing more can be done; the copy is left where it is
  }
}

export function readOwner(storage: KeyValueStorage | null): string {
  try {
    return storage?.getItem(FARM_OWNER_KEY) ?? '';
  } catch {
    return '';
  }
}

export function writeOwner(storage: KeyValueStorage | null, ownerId: string): void {
  try {
    if (ownerId) storage?.setItem(FARM_OWNER_KEY, ownerId);
  } catch (error) {
    console.warn('[farm] could not store the owner mark', error);
  }
}

/**
 * Whether a farm loaded for `ownerId` may keep what this device holds: the stored owner is empty or the
 * same account, and this device never sold in its device-only market.
 */
export function isSameOwner(storage: KeyValueStorage | null, ownerId: string): boolean {
  const stored = readOwner(storage);
  let deviceSales = false;
  try {
    deviceSales = storage?.getItem(DEVICE_SALES_KEY) === '1';
  } catch {
    deviceSales = false;
  }
  return (stored === '' || stored === ownerId) && !deviceSales;
}

export function readAppearancePending(storage: KeyValueStorage | null): boolean {
  try {
    return storage?.getItem(APPEARANCE_PENDING_KEY) === '1';
  } catch {
    return false;
  }
}

export function setAppearancePending(storage: KeyValueStorage | null, pending: boolean): void {
  try {
    if (pending) storage?.setItem(APPEARANCE_PENDING_KEY, '1');
    else storage?.removeItem(APPEARANCE_PENDING_KEY);
  } catch {
    // a lost mark only means the look is sent again
  }
}

export interface DeviceSaveOptions {
  storage: KeyValueStorage | null;
  scheduler: Scheduler;
  /** The copy to write; called only when a write happens. */
  capture(): OfflineFarmCopy;
  /** Told after every attempt: the time on success, or the error. */
  onWritten(result: { ok: true; at: number } | { ok: false; error: unknown }): void;
  logger?: Logger;
}

/** The offline save loop: one timer, restarted by every change; writes synchronously. */
export class DeviceSaveLoop implements SaveLoop {
  readonly kind = 'device';
  private timer: TimerHandle | null = null;
  private stopped = false;

  constructor(private readonly options: DeviceSaveOptions) {}

  get pending(): boolean {
    return this.timer !== null;
  }

  schedule(): void {
    if (this.stopped) return;
    this.clearTimer();
    this.timer = this.options.scheduler.setTimeout(() => {
      this.timer = null;
      this.write();
    }, OFFLINE_SAVE_DELAY_MS);
  }

  flush(): Promise<void> {
    if (!this.stopped) {
      this.clearTimer();
      this.write();
    }
    return Promise.resolve();
  }

  pageHide(): void {
    void this.flush();
  }

  stop(): void {
    this.clearTimer();
    this.stopped = true;
  }

  private clearTimer(): void {
    if (this.timer !== null) this.options.scheduler.clearTimeout(this.timer);
    this.timer = null;
  }

  private write(): void {
    const { storage, logger = console } = this.options;
    try {
      if (!storage) throw new Error('device storage is unavailable');
      storage.setItem(OFFLINE_FARM_KEY, JSON.stringify(this.options.capture()));
      this.options.onWritten({ ok: true, at: this.options.scheduler.now() });
    } catch (error) {
      logger.warn('[farm] could not write the offline farm', error);
      this.options.onWritten({ ok: false, error });
    }
  }
}

// The generic state container (one record, getState / setState / subscribe with the previous state) and the
// wrapper that keeps a chosen part of it in device storage.

import { callEach, type Unsubscribe } from './store';

export type StateListener<S> = (state: S, previous: S) => void;
export type StateUpdate<S> = Partial<S> | S | ((state: S) => Partial<S> | S);

export interface Container<S extends object> {
  getState(): S;
  /**
   * A function is called with the current state. When the result is the very same object nothing happens;
   * otherwise it is merged shallowly over a copy of the state (or replaces it with `replace`, or when the
   * result is not a record) and every listener runs with (new state, previous state).
   */
  setState(update: StateUpdate<S>, replace?: boolean): void;
  subscribe(listener: StateListener<S>): Unsubscribe;
}

export const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

export function createContainer<S extends object>(initial: S): Container<S> {
  let state = initial;
  const listeners = new Set<StateListener<S>>();
  return {
    getState: () => state,
    setState(update, replace = false) {
      const result = typeof update === 'function' ? (update as (s: S) => Partial<S> | S)(state) : update;
      if (Object.is(result, state)) return;
      const previous = state;
      state = replace || !isRecord(result) ? (result as S) : { ...state, ...result };
      callEach(listeners, state, previous);
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
  };
}

/** The part of the platform's local storage the wrapper uses. */
export type KeyValueStorage = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;

/** The web content's local storage, or none when it cannot be opened (switched off, sandboxed). */
export function openLocalStorage(): KeyValueStorage | null {
  try {
    if (typeof localStorage === 'undefined') return null;
    const probe = 'quillowmeade-probe';
    localStorage.setItem(probe, '1');
    localStorage.removeItem(probe);
    return localStorage;
  } catch {
    return null;
  }
}

export interface Logger {
  warn(...args: unknown[]): void;
  error(...args: unknown[]): void;
}

export interface PersistOptions<S extends object, P> {
  /** The storage key, e.g. "quillowmeade-save". */
  name: string;
  /** The record's version; a stored record of another version is set aside, never merged. */
  version: number;
  /** The subset of the state that is stored. */
  partialize(state: S): P;
  /** Validates the stored subset field by field over the current (default) state. */
  merge(stored: unknown, current: S): S;
  /** Defaults to `openLocalStorage()`; `null` runs without persistence. */
  storage?: KeyValueStorage | null;
  logger?: Logger;
}

export interface Persistence {
  /** False when nothing is written (no storage, or a record that could not be kept safe). */
  readonly enabled: boolean;
  /** What the start-up read did. */
  readonly restored: 'none' | 'merged' | 'set-aside';
  /** The key under which an unusable stored record was kept, if any. */
  readonly backupKey: string | null;
  /** Stops writing. */
  stop(): void;
}

/** The key under which a stored record that cannot be used is kept, so the next write does not destroy it. */
export const backupKeyFor = (name: string, storedVersion: unknown): string =>
  `${name}-backup-${typeof storedVersion === 'number' && Number.isFinite(storedVersion) ? `v${storedVersion}` : 'unreadable'}`;

/**
 * Restores the stored subset once, then writes {state: partialize(state), version} after every change.
 *
 * A stored record whose version differs, or that cannot be read, is copied to a backup key before anything
 * can overwrite it and an error is logged; the defaults stay. If even the backup cannot be written the
 * wrapper stops writing for this run, so the old record survives for a later version to migrate.
 */
export function persist<S extends object, P>(container: Container<S>, options: PersistOptions<S, P>): Persistence {
  const { name, version, logger = console } = options;
  const storage = options.storage === undefined ? openLocalStorage() : options.storage;
  let enabled = storage !== null;
  let restored: Persistence['restored'] = 'none';
  let backupKey: string | null = null;

  if (storage) {
    let raw: string | null = null;
    try {
      raw = storage.getItem(name);
    } catch (error) {
      logger.warn(`[save] could not read ${name}`, error);
    }
    if (raw !== null) {
      let record: unknown;
      let readable = true;
      try {
        record = JSON.parse(raw);
      } catch {
        readable = false;
      }
      const storedVersion = isRecord(record) ? record.version : undefined;
      let merged: S | undefined;
      if (readable && isRecord(record) && storedVersion === version) {
        try {
          merged = options.merge(record.state, container.getState());
        } catch (error) {
          readable = false; // a merge that fails must not cost the player the record: keep it aside below
          logger.error(`[save] ${name}: stored record could not be merged`, error);
        }
      }
      if (merged !== undefined) {
        container.setState(merged, true);
        restored = 'merged';
      } else {
        backupKey = backupKeyFor(name, readable ? storedVersion : undefined);
        restored = 'set-aside';
        try {
          storage.setItem(backupKey, raw);
          logger.error(
            `[save] ${name}: stored record ${readable ? `has version ${String(storedVersion)}, expected ${version}` : 'is unreadable'}; kept under ${backupKey}, starting from defaults`,
          );
        } catch (error) {
          enabled = false;
          logger.error(`[save] ${name}: stored record cannot be used or backed up; not saving this run`, error);
        }
      }
    }
  }

  const unsubscribe = container.subscribe((state) => {
    if (!enabled || !storage) {
      logger.warn(`[save] device storage is unavailable; ${name} is not saved`);
      return;
    }
    try {
      storage.setItem(name, JSON.stringify({ state: options.partialize(state), version }));
    } catch (error) {
      logger.warn(`[save] could not write ${name}`, error);
    }
  });

  return {
    get enabled() {
      return enabled;
    },
    restored,
    backupKey,
    stop: unsubscribe,
  };
}

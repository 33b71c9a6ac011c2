// The contract every hand-written model store follows: private state, a cached snapshot rebuilt only after a
// change, plain listeners that read the snapshot, and typed one-off events with their own registration.

/** Removes what was registered; calling it again does nothing. */
export type Unsubscribe = () => void;
/** A plain store listener: it receives nothing and reads `getSnapshot`. */
export type Listener = () => void;

/** What the interface and the world read: `useSyncExternalStore(store.subscribe, store.getSnapshot)`. */
export interface ReadableStore<S> {
  getSnapshot(): S;
  subscribe(listener: Listener): Unsubscribe;
}

function developmentBuild(): boolean {
  try {
    return Boolean(import.meta.env?.DEV);
  } catch {
    return false;
  }
}

/** Snapshots are frozen in development builds so that an accidental mutation fails loudly. */
export const FREEZE_SNAPSHOTS = developmentBuild();

/** Freezes plain records and lists all the way down; other objects are left alone. */
export function deepFreeze<T>(value: T): T {
  if (value === null || typeof value !== 'object' || Object.isFrozen(value)) return value;
  const proto = Object.getPrototypeOf(value) as unknown;
  if (!Array.isArray(value) && proto !== Object.prototype && proto !== null) return value;
  Object.freeze(value);
  for (const key of Object.keys(value)) deepFreeze((value as Record<string, unknown>)[key]);
  return value;
}

/** Runs each callback even when an earlier one throws; a broken listener must not stop the operation. */
export function callEach<A extends unknown[]>(callbacks: Iterable<(...args: A) => void>, ...args: A): void {
  for (const callback of [...callbacks]) {
    try {
      callback(...args);
    } catch (error) {
      console.error('[store] listener failed', error);
    }
  }
}

/**
 * Base of every model store. Subclasses keep their state private, build a plain snapshot in `buildSnapshot`
 * and end every mutating operation with `changed()` when, and only when, something observable changed.
 * `getSnapshot` and `subscribe` are bound, so they can be handed around as plain functions.
 */
export abstract class Store<S> implements ReadableStore<S> {
  private snapshotCache: { value: S } | undefined;
  private readonly listeners = new Set<Listener>();

  constructor() {
    this.getSnapshot = this.getSnapshot.bind(this);
    this.subscribe = this.subscribe.bind(this);
  }

  /** Builds the snapshot from the current state; called at most once per change. */
  protected abstract buildSnapshot(): S;

  /** The cached snapshot: two calls without a change in between return the same object. */
  getSnapshot(): S {
    if (!this.snapshotCache) {
      const value = this.buildSnapshot();
      this.snapshotCache = { value: FREEZE_SNAPSHOTS ? deepFreeze(value) : value };
    }
    return this.snapshotCache.value;
  }

  /** Adds the listener (the same function twice keeps one entry) and returns its remover. */
  subscribe(listener: Listener): Unsubscribe {
    this.listeners.add(listener);
    return () => {
      this.listeners.delete(listener);
    };
  }

  /** How many plain listeners are registered (stores that run timers only while watched use it). */
  protected get listenerCount(): number {
    return this.listeners.size;
  }

  /** Drops the cached snapshot without telling anyone. */
  protected dropSnapshot(): void {
    this.snapshotCache = undefined;
  }

  /** Calls every plain listener in insertion order. */
  protected notify(): void {
    callEach(this.listeners);
  }

  /** The change step: drops the cached snapshot, then calls every listener. */
  protected changed(): void {
    this.dropSnapshot();
    this.notify();
  }
}

/** One typed one-off event set (a level-up set, a faint set …) with its own registration. */
export class EventSet<P> {
  private readonly callbacks = new Set<(payload: P) => void>();

  /** Registers the callback and returns its remover. */
  add(callback: (payload: P) => void): Unsubscribe {
    this.callbacks.add(callback);
    return () => {
      this.callbacks.delete(callback);
    };
  }

  emit(payload: P): void {
    callEach(this.callbacks, payload);
  }

  get size(): number {
    return this.callbacks.size;
  }
}

/** Named typed events: `on(name, callback)` returns its remover; `emit` calls that name's callbacks in order. */
export class Emitter<E extends Record<string, unknown>> {
  private readonly sets = new Map<keyof E, EventSet<unknown>>();

  on<K extends keyof E>(event: K, callback: (payload: E[K]) => void): Unsubscribe {
    let set = this.sets.get(event) as EventSet<E[K]> | undefined;
    if (!set) {
      set = new EventSet<E[K]>();
      this.sets.set(event, set as EventSet<unknown>);
    }
    return set.add(callback);
  }

  emit<K extends keyof E>(event: K, payload: E[K]): void {
    (this.sets.get(event) as EventSet<E[K]> | undefined)?.emit(payload);
  }
}

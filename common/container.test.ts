import { describe, expect, it, vi } from 'vitest';
import { createContainer, persist, type Logger } from './container';
import { MemoryStorage } from './MemoryStorage';

interface State {
  gold: number;
  name: string;
  flags: { open: boolean };
}
const defaults = (): State => ({ gold: 500, name: 'farm', flags: { open: false } });

const quietLogger = () => ({ warn: vi.fn<Logger['warn']>(), error: vi.fn<Logger['error']>() });

describe('container', () => {
  it('merges partial updates and hands listeners the new and previous state', () => {
    const store = createContainer(defaults());
    const listener = vi.fn();
    store.subscribe(listener);
    const before = store.getState();
    store.setState({ gold: 10 });
    expect(store.getState()).toEqual({ ...before, gold: 10 });
    expect(listener).toHaveBeenCalledWith(store.getState(), before);
  });

  it('does nothing when the result is the very same object', () => {
    const store = createContainer(defaults());
    const listener = vi.fn();
    store.subscribe(listener);
    store.setState((s) => s);
    store.setState(store.getState());
    expect(listener).not.toHaveBeenCalled();
  });

  it('replaces the state with replace set', () => {
    const store = createContainer<Record<string, number>>({ a: 1, b: 2 });
    store.setState({ c: 3 }, true);
    expect(store.getState()).toEqual({ c: 3 });
  });
});

describe('persistence wrapper', () => {
  const options = (storage: MemoryStorage | null, logger: Logger) => ({
    name: 'test-save',
    version: 2,
    storage,
    logger,
    partialize: (s: State) => ({ gold: s.gold }),
    merge: (stored: unknown, current: State): State => {
      const gold = (stored as { gold?: unknown } | null)?.gold;
      return typeof gold === 'number' && Number.isFinite(gold) ? { ...current, gold: Math.max(0, gold) } : current;
    },
  });

  it('writes the chosen subset with the version after every change and reads it back', () => {
    const storage = new MemoryStorage();
    const first = createContainer(defaults());
    persist(first, options(storage, quietLogger()));
    first.setState({ gold: 77, name: 'not stored' });
    expect(JSON.parse(storage.getItem('test-save')!)).toEqual({ state: { gold: 77 }, version: 2 });

    const second = createContainer(defaults());
    const persistence = persist(second, options(storage, quietLogger()));
    expect(persistence.restored).toBe('merged');
    expect(second.getState()).toEqual({ ...defaults(), gold: 77 });
  });

  it.each([
    ['an older version', JSON.stringify({ state: { gold: 9000 }, version: 1 }), 'test-save-backup-v1'],
    ['junk', '{"state": {"gold": 9', 'test-save-backup-unreadable'],
    ['a list', '[1,2,3]', 'test-save-backup-unreadable'],
  ])('keeps %s under a backup key before the next write replaces it', (_label, raw, backupKey) => {
    const storage = new MemoryStorage();
    storage.setItem('test-save', raw);
    const logger = quietLogger();
    const store = createContainer(defaults());
    const persistence = persist(store, options(storage, logger));
    expect(store.getState()).toEqual(defaults());
    expect(persistence.backupKey).toBe(backupKey);
    expect(logger.error).toHaveBeenCalledOnce();
    store.setState({ gold: 1 });
    expect(storage.getItem(backupKey)).toBe(raw);
    expect(JSON.parse(storage.getItem('test-save')!).state.gold).toBe(1);
  });

  it('keeps a record aside when merging it fails', () => {
    const storage = new MemoryStorage();
    const raw = JSON.stringify({ state: { gold: 5 }, version: 2 });
    storage.setItem('test-save', raw);
    const store = createContainer(defaults());
    const persistence = persist(store, {
      ...options(storage, quietLogger()),
      merge: () => {
        throw new Error('bug');
      },
    });
    expect(persistence.backupKey).toBe('test-save-backup-unreadable');
    expect(storage.getItem('test-save-backup-unreadable')).toBe(raw);
    expect(store.getState()).toEqual(defaults());
  });

  it('stops writing rather than destroy a record it could not back up', () => {
    const storage = new MemoryStorage();
    const old = JSON.stringify({ state: { gold: 9000 }, version: 1 });
    storage.setItem('test-save', old);
    storage.failWrites = true;
    const store = createContainer(defaults());
    const persistence = persist(store, options(storage, quietLogger()));
    storage.failWrites = false;
    store.setState({ gold: 1 });
    expect(persistence.enabled).toBe(false);
    expect(storage.getItem('test-save')).toBe(old);
  });

  it('works without storage and warns on every change', () => {
    const logger = quietLogger();
    const store = createContainer(defaults());
    const persistence = persist(store, options(null, logger));
    store.setState({ gold: 1 });
    store.setState({ gold: 2 });
    expect(persistence.enabled).toBe(false);
    expect(store.getState().gold).toBe(2);
    expect(logger.warn).toHaveBeenCalledTimes(2);
  });

  it('survives a failing write without throwing', () => {
    const storage = new MemoryStorage();
    const logger = quietLogger();
    const store = createContainer(defaults());
    persist(store, options(storage, logger));
    storage.failWrites = true;
    expect(() => store.setState({ gold: 3 })).not.toThrow();
    expect(logger.warn).toHaveBeenCalledOnce();
  });
});

import { describe, expect, it, vi } from 'vitest';
import { Emitter, EventSet, Store } from './store';

class Counter extends Store<{ count: number; items: string[] }> {
  private count = 0;
  builds = 0;
  protected buildSnapshot() {
    this.builds++;
    return { count: this.count, items: ['a'] };
  }
  add(n: number) {
    if (n === 0) return;
    this.count += n;
    this.changed();
  }
}

describe('store contract', () => {
  it('caches the snapshot until a change, then rebuilds once', () => {
    const store = new Counter();
    const first = store.getSnapshot();
    expect(store.getSnapshot()).toBe(first);
    store.add(0);
    expect(store.getSnapshot()).toBe(first);
    store.add(2);
    const second = store.getSnapshot();
    expect(second).not.toBe(first);
    expect(second.count).toBe(2);
    expect(store.builds).toBe(2);
  });

  it('freezes snapshots deeply in development', () => {
    const snapshot = new Counter().getSnapshot();
    expect(Object.isFrozen(snapshot) && Object.isFrozen(snapshot.items)).toBe(true);
  });

  it('keeps one entry per listener, calls in order, and the remover works', () => {
    const store = new Counter();
    const calls: string[] = [];
    const a = () => calls.push('a');
    const offA = store.subscribe(a);
    store.subscribe(a);
    const offB = store.subscribe(() => calls.push('b'));
    store.add(1);
    expect(calls).toEqual(['a', 'b']);
    offA();
    offB();
    offA();
    store.add(1);
    expect(calls).toEqual(['a', 'b']);
  });

  it('the listener sees the new snapshot, and a throwing listener does not stop the others', () => {
    const store = new Counter();
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const seen: number[] = [];
    store.subscribe(() => {
      throw new Error('broken');
    });
    store.subscribe(() => seen.push(store.getSnapshot().count));
    store.add(5);
    expect(seen).toEqual([5]);
    expect(error).toHaveBeenCalledOnce();
  });

  it('getSnapshot and subscribe work as detached functions', () => {
    const store = new Counter();
    const { getSnapshot, subscribe } = store;
    const spy = vi.fn();
    subscribe(spy);
    store.add(1);
    expect(getSnapshot().count).toBe(1);
    expect(spy).toHaveBeenCalledOnce();
  });
});

describe('events', () => {
  it('delivers typed payloads per name and removes', () => {
    const events = new Emitter<{ levelUp: { level: number }; faint: null }>();
    const levels: number[] = [];
    const off = events.on('levelUp', ({ level }) => levels.push(level));
    const faint = vi.fn();
    events.on('faint', faint);
    events.emit('levelUp', { level: 2 });
    off();
    events.emit('levelUp', { level: 3 });
    expect(levels).toEqual([2]);
    expect(faint).not.toHaveBeenCalled();
  });

  it('an event set counts its callbacks', () => {
    const set = new EventSet<number>();
    const off = set.add(() => {});
    expect(set.size).toBe(1);
    off();
    expect(set.size).toBe(0);
  });
});

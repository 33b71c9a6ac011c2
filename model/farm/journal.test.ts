import { describe, expect, it, vi } from 'vitest';
import type { Slot } from '../items/types';
import { OperationJournal, type EconomyState, type JournalDescriptor, type JournalProtocol, type JournalRecord } from './journal';

const bag = (...stacks: Array<[string, number]>): Slot[] => stacks.map(([itemId, quantity]) => ({ itemId, quantity }));
const state = (gold: number, inventory: Slot[] = []): EconomyState => ({ gold, inventory });

function journal(protocol: JournalProtocol = 2): OperationJournal {
  const j = new OperationJournal();
  j.enabled = true;
  j.protocol = protocol;
  return j;
}

/** One action inside a scope that changes gold and items by the given amounts. */
type Step =
  | { scope: JournalDescriptor; gold?: number; items?: Record<string, number>; throws?: boolean }
  | { event: JournalDescriptor }
  | { outside: { gold?: number; items?: Record<string, number> } };

function run(j: OperationJournal, steps: Step[]): JournalRecord[] {
  let current = state(1000, bag(['wood', 50], ['stone', 50]));
  const change = (gold = 0, items: Record<string, number> = {}) => {
    const totals = new Map<string, number>();
    for (const slot of current.inventory) if (slot) totals.set(slot.itemId, slot.quantity);
    for (const [id, delta] of Object.entries(items)) totals.set(id, (totals.get(id) ?? 0) + delta);
    const next = state(current.gold + gold, [...totals].filter(([, q]) => q > 0).map(([itemId, quantity]) => ({ itemId, quantity })));
    j.note(current, next);
    current = next;
  };
  for (const step of steps) {
    if ('event' in step) j.event(step.event);
    else if ('outside' in step) change(step.outside.gold, step.outside.items);
    else {
      try {
        j.within(step.scope, () => {
          change(step.gold, step.items);
          if (step.throws) throw new Error('refused late');
        });
      } catch {
        // the failed action's changes stay recorded
      }
    }
  }
  return j.take();
}

const rec = (k: string, s: string, n: number, g: number, i: Record<string, number> = {}, more: Partial<JournalRecord> = {}): JournalRecord => ({
  k,
  s,
  n,
  g,
  i,
  ...more,
});

describe('operation journal', () => {
  const cases: Array<{ name: string; protocol?: JournalProtocol; steps: Step[]; expected: JournalRecord[] }> = [
    {
      name: 'harvests never merge',
      steps: [1, 2, 3].map(() => ({ scope: { kind: 'harvest', source: 'rice' }, items: { rice: 2 } })),
      expected: [1, 2, 3].map(() => rec('harvest', 'rice', 1, 0, { rice: 2 })),
    },
    {
      name: 'purchases of one item in a row merge and count',
      steps: [1, 2, 3].map(() => ({ scope: { kind: 'buy', source: 'rice_seed' }, gold: -20, items: { rice_seed: 1 } })),
      expected: [rec('buy', 'rice_seed', 3, -60, { rice_seed: 3 })],
    },
    {
      name: 'a different source starts a new record',
      steps: [
        { scope: { kind: 'buy', source: 'rice_seed' }, gold: -20, items: { rice_seed: 1 } },
        { scope: { kind: 'buy', source: 'carrot_seed' }, gold: -30, items: { carrot_seed: 1 } },
      ],
      expected: [rec('buy', 'rice_seed', 1, -20, { rice_seed: 1 }), rec('buy', 'carrot_seed', 1, -30, { carrot_seed: 1 })],
    },
    {
      name: 'uncounted kinds merge without counting, and vanish when they cancel out',
      steps: [
        { scope: { kind: 'move', source: 'fridge' }, items: { wood: -5 } },
        { scope: { kind: 'move', source: 'fridge' }, items: { wood: -2 } },
        { scope: { kind: 'move', source: 'fridge' }, items: { wood: 7 } },
        { scope: { kind: 'spend', source: 'eat' }, items: { stone: -1 } },
        { scope: { kind: 'spend', source: 'eat' }, items: { stone: -1 } },
      ],
      expected: [rec('spend', 'eat', 1, 0, { stone: -2 })],
    },
    {
      name: 'a plant given back with count −1 cancels the plant record',
      steps: [
        { scope: { kind: 'plant', source: 'rice' }, items: { wood: -1 } },
        { scope: { kind: 'plant', source: 'rice', count: -1 }, items: { wood: 1 } },
      ],
      expected: [],
    },
    {
      name: 'a scope without a change is dropped unless an always-kind completes with the marker',
      steps: [
        { scope: { kind: 'craft', source: 'rope' } },
        { scope: { kind: 'grant', source: 'g-1', extra: { always: true } } },
        { scope: { kind: 'grant', source: 'g-2', extra: { always: true } }, throws: true },
        { scope: { kind: 'buy', source: 'hat', extra: { always: true } } },
      ],
      expected: [rec('grant', 'g-1', 1, 0, {}, { x: {} })],
    },
    {
      name: 'a refused-late action still journals what it changed',
      steps: [{ scope: { kind: 'craft', source: 'rope' }, items: { wood: -2 }, throws: true }],
      expected: [rec('craft', 'rope', 1, 0, { wood: -2 })],
    },
    {
      name: 'changes outside a scope: gains are unknown, losses spend/misc',
      steps: [{ outside: { gold: 5 } }, { outside: { items: { wood: -1 } } }, { outside: { items: { wood: -1 } } }],
      expected: [rec('unknown', '', 1, 5), rec('spend', 'misc', 1, 0, { wood: -2 })],
    },
    {
      name: 'tend events add up in the last tend record; other events stand as records',
      steps: [
        { event: { kind: 'tend', extra: { till: 1 } } },
        { event: { kind: 'tend', extra: { water: 3 } } },
        { event: { kind: 'tend', extra: { till: 1 } } },
        { event: { kind: 'profession', source: 'farmer' } },
        { event: { kind: 'tend', extra: { water: 1 } } },
      ],
      expected: [
        rec('tend', '', 1, 0, {}, { x: { till: 2, water: 3 } }),
        rec('profession', 'farmer', 1, 0),
        rec('tend', '', 1, 0, {}, { x: { water: 1 } }),
      ],
    },
    {
      name: 'protocol 1: events are not recorded, builds become spends, grants and professions are dropped',
      protocol: 1,
      steps: [
        { event: { kind: 'tend', extra: { till: 1 } } },
        { scope: { kind: 'build', source: 'coop', entity: 'b1', day: 4, extra: { level: 1 } }, gold: -100 },
        { scope: { kind: 'upgrade', source: 'coop' }, gold: -50 },
        { scope: { kind: 'collect', source: 'egg' }, items: { egg: 1 } },
        { scope: { kind: 'grant', source: 'g-1', extra: { always: true } }, gold: 10 },
        { scope: { kind: 'profession', source: 'farmer', extra: { always: true } } },
        { scope: { kind: 'feed', source: 'hay' }, items: { stone: -1 } },
        { scope: { kind: 'animal', source: 'chicken' }, gold: -80 },
      ],
      expected: [
        rec('spend', 'build', 1, -100),
        rec('spend', 'upgrade', 1, -50),
        rec('gain', 'animal', 1, 0, { egg: 1 }),
        rec('spend', 'feed', 1, 0, { stone: -1 }),
        rec('spend', 'animal', 1, -80),
      ],
    },
    {
      name: 'protocol 2 keeps entity, day and extra, without the marker',
      steps: [{ scope: { kind: 'build', source: 'coop', entity: 'b1', day: 4, extra: { level: 1, always: true } }, gold: -100 }],
      expected: [rec('build', 'coop', 1, -100, {}, { a: 'b1', d: 4, x: { level: 1 } })],
    },
  ];

  it.each(cases)('$name', ({ protocol, steps, expected }) => {
    expect(run(journal(protocol), steps)).toEqual(expected);
  });

  it('nested scopes credit the innermost scope only, and the outer records what it changed itself', () => {
    const j = journal();
    const a = state(100, bag(['wood', 5]));
    const b = state(90, bag(['wood', 5]));
    const c = state(90, bag(['wood', 3]));
    j.within({ kind: 'craft', source: 'fence' }, () => {
      j.note(a, b);
      j.within({ kind: 'spend', source: 'craft:fence' }, () => j.note(b, c));
    });
    expect(j.take()).toEqual([rec('spend', 'craft:fence', 1, 0, { wood: -2 }), rec('craft', 'fence', 1, -10)]);
    expect(j.inScope).toBe(false);
  });

  it('records nothing while disabled and calls the unknown-change hook for unexplained gains', () => {
    const off = new OperationJournal();
    off.within({ kind: 'buy', source: 'x' }, () => off.note(state(10), state(5)));
    off.note(state(5), state(50));
    off.event({ kind: 'tend', extra: { till: 1 } });
    expect(off.size).toBe(0);

    const hook = vi.fn();
    const on = journal();
    on.onUnknownChange = hook;
    on.note(state(0), state(0, bag(['wood', 1])));
    expect(hook).toHaveBeenCalledWith(rec('unknown', '', 1, 0, { wood: 1 }));
    on.debugGains = true;
    on.note(state(0), state(7));
    expect(on.peek().map((r) => r.k)).toEqual(['unknown', 'debug']);
    expect(hook).toHaveBeenCalledTimes(1);
  });

  it('restores records taken for a write that was not sent ahead of newer ones', () => {
    const j = journal();
    j.within({ kind: 'harvest', source: 'rice' }, () => j.note(state(0), state(0, bag(['rice', 1]))));
    const taken = j.take();
    j.within({ kind: 'harvest', source: 'corn' }, () => j.note(state(0), state(0, bag(['corn', 1]))));
    j.restore(taken);
    expect(j.peek().map((r) => r.s)).toEqual(['rice', 'corn']);
  });
});

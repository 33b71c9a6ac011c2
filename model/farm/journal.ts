// The operation journal: every change of gold and items made while the server keeps the economy, as the
// list of records sent with the next save. The server replays this list, so the record shapes, the
// merging and the protocol 1 rewrite below are a wire format: change them only together with the server.

import { itemTotals } from '../inventory/bag';
import type { Slot } from '../items/types';

export interface JournalRecord {
  /** Kind. */
  k: string;
  /** Source ("" when none). */
  s: string;
  /** Count. */
  n: number;
  /** Gold change, positive gained. */
  g: number;
  /** Item changes by item id, positive gained; never holds a zero. */
  i: Record<string, number>;
  /** Entity. */
  a?: string;
  /** Day. */
  d?: number;
  /** Extra details (never the `always` marker). */
  x?: Record<string, unknown>;
}

export interface JournalDescriptor {
  kind: string;
  source?: string;
  count?: number;
  entity?: string;
  day?: number;
  /** `always: true` sends a record of an always-kind even when it holds no change (it is not stored). */
  extra?: Record<string, unknown>;
}

/** The part of the player store the journal compares. */
export interface EconomyState {
  readonly gold: number;
  readonly inventory: readonly Slot[];
}

export type JournalProtocol = 1 | 2;

/** Kinds sent without a change when the action completed and asked for it with `always`. */
const ALWAYS_KINDS = new Set(['grant', 'profession', 'build', 'upgrade', 'animal', 'feed', 'collect', 'breed', 'born', 'tend', 'request']);
/** Kinds of which every record stands alone. */
const NEVER_MERGED = new Set([
  'harvest', 'reward', 'request', 'reset', 'unknown', 'grant', 'profession', 'build', 'upgrade', 'animal', 'feed', 'collect', 'breed', 'born',
  'night',
]);
/** Kinds whose merged records keep their first count. */
const UNCOUNTED = new Set(['spend', 'keep', 'move', 'drop', 'pickup', 'debug', 'unknown', 'tend']);
/** Kinds an old (protocol 1) server does not know and never receives. */
const DROPPED_AT_PROTOCOL_1 = new Set(['breed', 'born', 'profession', 'tend', 'grant', 'night']);

const holdsChange = (record: JournalRecord): boolean => record.g !== 0 || Object.keys(record.i).length > 0;

function extraWithoutMarker(extra: Record<string, unknown> | undefined): Record<string, unknown> | undefined {
  if (!extra) return undefined;
  const { always: _always, ...rest } = extra;
  return rest;
}

function recordFor(descriptor: JournalDescriptor): JournalRecord {
  const record: JournalRecord = { k: descriptor.kind, s: descriptor.source ?? '', n: descriptor.count ?? 1, g: 0, i: {} };
  if (descriptor.entity !== undefined) record.a = descriptor.entity;
  if (descriptor.day !== undefined) record.d = descriptor.day;
  const extra = extraWithoutMarker(descriptor.extra);
  if (extra !== undefined) record.x = extra;
  return record;
}

function addItems(target: Record<string, number>, changes: Readonly<Record<string, number>>): void {
  for (const [id, delta] of Object.entries(changes)) {
    const next = (target[id] ?? 0) + delta;
    if (next === 0) delete target[id];
    else target[id] = next;
  }
}

/** Per-item difference of total quantities (next − previous), without zeros. */
export function itemChanges(previous: readonly Slot[], next: readonly Slot[]): Record<string, number> {
  const before = itemTotals(previous);
  const after = itemTotals(next);
  const changes: Record<string, number> = {};
  for (const id of new Set([...before.keys(), ...after.keys()])) {
    const delta = (after.get(id) ?? 0) - (before.get(id) ?? 0);
    if (delta !== 0) changes[id] = delta;
  }
  return changes;
}

/** The protocol 1 form of a record, or none when that protocol never receives its kind. */
export function rewriteForProtocol1(record: JournalRecord): JournalRecord | null {
  if (DROPPED_AT_PROTOCOL_1.has(record.k)) return null;
  const base = { g: record.g, i: { ...record.i } };
  switch (record.k) {
    case 'build':
    case 'upgrade':
      return { k: 'spend', s: record.k, n: 1, ...base };
    case 'animal':
      return { k: 'spend', s: 'animal', n: 1, ...base };
    case 'feed':
      return { k: 'spend', s: 'feed', n: 1, ...base };
    case 'collect':
      return { k: 'gain', s: 'animal', n: 1, ...base };
    default:
      return { k: record.k, s: record.s, n: record.n, ...base };
  }
}

interface Scope {
  record: JournalRecord;
  always: boolean;
}

export class OperationJournal {
  /** Records only while the server keeps the economy. */
  enabled = false;
  protocol: JournalProtocol = 1;
  /** Developer gains outside a scope are recorded as `debug` instead of `unknown`. */
  debugGains = false;
  /** Told about every gain no action scope covered. */
  onUnknownChange: ((record: JournalRecord) => void) | null = null;

  private records: JournalRecord[] = [];
  private readonly scopes: Scope[] = [];

  /** Runs the action inside a scope; the scope closes however the action ends. */
  within<T>(descriptor: JournalDescriptor, action: () => T): T {
    const scope: Scope = { record: recordFor(descriptor), always: descriptor.extra?.always === true };
    this.scopes.push(scope);
    let completed = false;
    try {
      const result = action();
      completed = true;
      return result;
    } finally {
      const index = this.scopes.lastIndexOf(scope);
      if (index >= 0) this.scopes.splice(index, 1);
      const sendAnyway = completed && scope.always && ALWAYS_KINDS.has(scope.record.k);
      if (this.enabled && (holdsChange(scope.record) || sendAnyway)) this.append(scope.record);
    }
  }

  /** A change-free event; recorded only when enabled and at protocol 2. */
  event(descriptor: JournalDescriptor): void {
    if (!this.enabled || this.protocol < 2) return;
    if (descriptor.kind === 'tend') {
      const till = countOf(descriptor.extra?.till);
      const water = countOf(descriptor.extra?.water);
      const last = this.records[this.records.length - 1];
      if (last?.k === 'tend') {
        const x = { ...last.x };
        if (till) x.till = countOf(x.till) + till;
        if (water) x.water = countOf(x.water) + water;
        last.x = x;
        return;
      }
      this.records.push(recordFor(descriptor));
      return;
    }
    this.append(recordFor(descriptor));
  }

  /** A change of the player store: into the innermost scope, or a record of its own. */
  note(previous: EconomyState, next: EconomyState): void {
    const gold = Math.round(next.gold - previous.gold);
    const items = previous.inventory === next.inventory ? {} : itemChanges(previous.inventory, next.inventory);
    if (gold === 0 && Object.keys(items).length === 0) return;
    const scope = this.scopes[this.scopes.length - 1];
    if (scope) {
      scope.record.g += gold;
      addItems(scope.record.i, items);
      return;
    }
    if (!this.enabled) return;
    const gained = gold > 0 || Object.values(items).some((delta) => delta > 0);
    const kind = gained ? (this.debugGains ? 'debug' : 'unknown') : 'spend';
    const record: JournalRecord = { k: kind, s: gained ? '' : 'misc', n: 1, g: gold, i: items };
    this.append(record);
    if (kind === 'unknown') this.onUnknownChange?.({ ...record, i: { ...record.i } });
  }

  /** Appends a finished record (rewritten for protocol 1, merged into the last one where allowed). */
  add(record: JournalRecord): void {
    if (this.enabled) this.append({ ...record, i: { ...record.i } });
  }

  peek(): readonly JournalRecord[] {
    return this.records.map(copyRecord);
  }

  take(): JournalRecord[] {
    const taken = this.records;
    this.records = [];
    return taken;
  }

  /** Puts records taken for a write that could not be sent back in front of newer ones. */
  restore(records: readonly JournalRecord[]): void {
    this.records = [...records.map(copyRecord), ...this.records];
  }

  get size(): number {
    return this.records.length;
  }

  get inScope(): boolean {
    return this.scopes.length > 0;
  }

  clear(): void {
    this.records = [];
  }

  private append(input: JournalRecord): void {
    const record = this.protocol < 2 ? rewriteForProtocol1(input) : input;
    if (!record) return;
    const last = this.records[this.records.length - 1];
    if (last && last.k === record.k && last.s === record.s && !NEVER_MERGED.has(record.k)) {
      last.g += record.g;
      addItems(last.i, record.i);
      if (!UNCOUNTED.has(record.k)) last.n += record.n;
      if (!holdsChange(last) && (UNCOUNTED.has(last.k) || last.n === 0)) this.records.pop();
      return;
    }
    this.records.push(record);
  }
}

const countOf = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

function copyRecord(record: JournalRecord): JournalRecord {
  return { ...record, i: { ...record.i }, ...(record.x ? { x: { ...record.x } } : {}) };
}

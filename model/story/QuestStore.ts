// The story's one owner of quest progress and flags. Objectives fill from events (`record`), gauges measured
// today (`report`) and running tallies (`count`); a quest whose required objectives are all finished is done
// and starts its `next`; quests with `startsWhen` start once their conditions hold. Saved in the farm as
// `story` ({v: 1, flags, quests, day, tallies}); every change notifies subscribers so the farm saves it.
import { isRecord } from '../../common/container';
import { callEach, deepFreeze, FREEZE_SNAPSHOTS, type Listener, type Unsubscribe } from '../../common/store';
import type { Text } from '../../common/text';
import { FIRST_QUEST, QUESTS, type Destination, type ObjectiveDef, type QuestDef, type QuestReward } from './definitions';
import { isStoryFlag, NOT_ADOPTED, STORY_FLAGS } from './flags';

export type QuestStatus = 'active' | 'done';

interface QuestRecord {
  status: QuestStatus;
  progress: number[];
  doneDay?: number;
}

export interface ObjectiveView {
  id: string;
  label: Text;
  hint?: Text;
  progress: number;
  target: number;
  done: boolean;
  optional: boolean;
  to?: Destination;
}

export interface QuestView {
  id: string;
  title: Text;
  background: boolean;
  sequential: boolean;
  objectives: readonly ObjectiveView[];
  giver?: QuestDef['giver'];
  reward?: QuestReward;
}

export interface StorySnapshot {
  /** Active quests, the newest first. */
  active: readonly QuestView[];
  completed: readonly string[];
  flags: readonly string[];
  day: number;
}

export type QuestEvent =
  | { type: 'started'; quest: string }
  | { type: 'objective'; quest: string; objective: string }
  | { type: 'completed'; quest: string };

export interface SavedStory {
  v: 1;
  flags: string[];
  quests: Record<string, { status: QuestStatus; progress: number[]; doneDay?: number }>;
  day: number;
  tallies?: Record<string, number>;
  /** Finished quests whose device reward did not fit the bag yet (only when any). */
  owed?: string[];
}

const TALLY = 'tally:';
const whole = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? Math.max(0, Math.floor(value)) : 0);
const required = (def: QuestDef, record: QuestRecord): boolean =>
  def.objectives.every((objective, i) => objective.optional || record.progress[i]! >= objective.target);

/** Tallies some objective reads (as gauge "tally:<name>"); no other is counted. */
const READ_TALLIES = new Set(
  [...QUESTS.values()].flatMap((quest) => quest.objectives.flatMap((o) => ('gauge' in o.source && o.source.gauge.startsWith(TALLY) ? [o.source.gauge.slice(TALLY.length)] : []))),
);

export class QuestStore {
  private quests = new Map<string, QuestRecord>();
  /** Start order, so the newest active quest can be found. */
  private order: string[] = [];
  private flags = new Set<string>();
  private day = 1;
  private gauges = new Map<string, number>();
  private tallies = new Map<string, number>();
  private owed = new Set<string>();
  private readonly listeners = new Set<Listener>();
  private readonly eventListeners = new Set<(event: QuestEvent) => void>();
  private snapshot: StorySnapshot | null = null;
  private settling = false;

  constructor(private readonly definitions: ReadonlyMap<string, QuestDef> = QUESTS) {}

  // ---- Reading ----

  has(flag: string): boolean {
    return this.flags.has(flag);
  }

  statusOf(quest: string): QuestStatus | undefined {
    return this.quests.get(quest)?.status;
  }

  isActive(quest: string): boolean {
    return this.statusOf(quest) === 'active';
  }

  isDone(quest: string): boolean {
    return this.statusOf(quest) === 'done';
  }

  progressOf(quest: string, objective: string): { progress: number; target: number; done: boolean } | null {
    const def = this.definitions.get(quest);
    const record = this.quests.get(quest);
    const i = def?.objectives.findIndex((o) => o.id === objective) ?? -1;
    if (!def || !record || record.status !== 'active' || i < 0) return null;
    const target = def.objectives[i]!.target;
    return { progress: record.progress[i]!, target, done: record.progress[i]! >= target };
  }

  /** The first unfinished required objective of an active quest. */
  currentObjective(quest: string): ObjectiveDef | null {
    const def = this.definitions.get(quest);
    const record = this.quests.get(quest);
    if (!def || record?.status !== 'active') return null;
    return def.objectives.find((o, i) => !o.optional && record.progress[i]! < o.target) ?? null;
  }

  isCurrent(quest: string, objective: string): boolean {
    return this.currentObjective(quest)?.id === objective;
  }

  /** The quest is done, or every required objective before this one is finished. */
  hasReached(quest: string, objective: string): boolean {
    const def = this.definitions.get(quest);
    const record = this.quests.get(quest);
    if (!def || !record) return false;
    if (record.status === 'done') return true;
    const at = def.objectives.findIndex((o) => o.id === objective);
    if (at < 0) return false;
    return def.objectives.slice(0, at).every((o, i) => o.optional || record.progress[i]! >= o.target);
  }

  wantsGauge(name: string): boolean {
    return [...this.activeObjectives()].some(({ objective }) => 'gauge' in objective.source && objective.source.gauge === name);
  }

  hasActive(): boolean {
    return [...this.quests.values()].some((r) => r.status === 'active');
  }

  definition(quest: string): QuestDef | undefined {
    return this.definitions.get(quest);
  }

  // ---- Changing ----

  /** True only when the flag was newly set. */
  setFlag(flag: string): boolean {
    if (this.flags.has(flag)) return false;
    this.flags.add(flag);
    this.changed();
    return true;
  }

  /** Adds a quest as active; false when it is already known. */
  start(quest: string): boolean {
    const def = this.definitions.get(quest);
    if (!def || this.quests.has(quest)) return false;
    this.quests.set(quest, { status: 'active', progress: def.objectives.map((o) => ('gauge' in o.source ? Math.min(o.target, this.gaugeValue(o.source.gauge)) : 0)) });
    this.order.push(quest);
    this.emit({ type: 'started', quest });
    this.settle();
    this.changed();
    return true;
  }

  startFirstQuest(): boolean {
    return this.start(FIRST_QUEST);
  }

  setDay(day: number): void {
    const next = Math.max(1, whole(day));
    if (next !== this.day) {
      this.day = next;
      this.gauges.clear();
      for (const [id, record] of this.quests) {
        if (record.status !== 'active') continue;
        this.definitions.get(id)!.objectives.forEach((o, i) => {
          if (o.daily) record.progress[i] = 0;
        });
      }
      this.changed();
    }
    this.checkStarts();
  }

  record(event: string, amount = 1): void {
    const n = whole(amount);
    if (n === 0) return;
    let touched = false;
    for (const { quest, record, objective, i } of this.activeObjectives()) {
      if (!('event' in objective.source) || objective.source.event !== event || record.progress[i]! >= objective.target) continue;
      record.progress[i] = Math.min(objective.target, record.progress[i]! + n);
      touched = true;
      if (record.progress[i] === objective.target) this.emit({ type: 'objective', quest, objective: objective.id });
    }
    if (!touched) return;
    this.settle();
    this.changed();
  }

  report(gauge: string, value: number): void {
    const n = whole(value);
    const before = this.gauges.get(gauge) ?? 0;
    if (n > before) this.gauges.set(gauge, n);
    const today = Math.max(before, n);
    let touched = false;
    for (const { quest, record, objective, i } of this.activeObjectives()) {
      if (!('gauge' in objective.source) || objective.source.gauge !== gauge) continue;
      const next = Math.min(objective.target, Math.max(record.progress[i]!, today));
      if (next === record.progress[i]) continue;
      record.progress[i] = next;
      touched = true;
      if (next === objective.target) this.emit({ type: 'objective', quest, objective: objective.id });
    }
    if (touched) {
      this.settle();
      this.changed();
    } else this.checkStarts();
  }

  count(tally: string, amount = 1): void {
    if (!READ_TALLIES.has(tally)) return;
    const total = (this.tallies.get(tally) ?? 0) + whole(amount);
    this.tallies.set(tally, total);
    this.changed();
    this.report(`${TALLY}${tally}`, total);
  }

  // ---- Rewards still owed ----

  /** Finished quests whose reward waits for room in the bag (kept with the story, so a reload keeps the debt). */
  owedRewards(): string[] {
    return [...this.owed];
  }

  setOwed(quest: string, owed: boolean): void {
    if (owed === this.owed.has(quest) || (owed && !this.isDone(quest))) return;
    if (owed) this.owed.add(quest);
    else this.owed.delete(quest);
    this.changed();
  }

  // ---- Saved form ----

  serialize(): SavedStory {
    const quests: SavedStory['quests'] = {};
    for (const id of this.order) {
      const r = this.quests.get(id)!;
      quests[id] = { status: r.status, progress: [...r.progress], ...(r.doneDay !== undefined ? { doneDay: r.doneDay } : {}) };
    }
    const saved: SavedStory = { v: 1, flags: [...this.flags].filter(isStoryFlag).sort(), quests, day: this.day };
    if (this.tallies.size > 0) saved.tallies = Object.fromEntries(this.tallies);
    if (this.owed.size > 0) saved.owed = [...this.owed];
    return saved;
  }

  /** Reads a saved story field by field; false (and an empty story) unless it is version 1. */
  load(raw: unknown): boolean {
    this.clear();
    if (!isRecord(raw) || raw.v !== 1) {
      this.changed();
      return false;
    }
    for (const flag of Array.isArray(raw.flags) ? raw.flags : []) if (typeof flag === 'string' && isStoryFlag(flag)) this.flags.add(flag);
    this.day = Math.max(1, whole(raw.day));
    if (isRecord(raw.tallies)) for (const [name, value] of Object.entries(raw.tallies)) if (READ_TALLIES.has(name) && whole(value) > 0) this.tallies.set(name, whole(value));
    const saved = isRecord(raw.quests) ? raw.quests : {};
    for (const [id, value] of Object.entries(saved)) {
      const def = this.definitions.get(id);
      if (!def || !isRecord(value)) continue;
      const list = Array.isArray(value.progress) ? value.progress : [];
      const progress = def.objectives.map((o, i) => Math.min(o.target, whole(list[i])));
      const record: QuestRecord = { status: value.status === 'done' ? 'done' : 'active', progress };
      if (record.status === 'active' && required(def, record)) record.status = 'done';
      if (record.status === 'done') record.doneDay = value.doneDay === undefined ? this.day : Math.max(1, whole(value.doneDay));
      this.quests.set(id, record);
      this.order.push(id);
    }
    for (const id of Array.isArray(raw.owed) ? raw.owed : []) if (typeof id === 'string' && this.quests.get(id)?.status === 'done') this.owed.add(id);
    // a done quest whose next is missing gets it, quietly
    for (const id of [...this.order]) {
      const next = this.definitions.get(id)!.next;
      if (this.quests.get(id)!.status === 'done' && next && !this.quests.has(next) && this.definitions.has(next)) {
        this.quests.set(next, { status: 'active', progress: this.definitions.get(next)!.objectives.map(() => 0) });
        this.order.push(next);
      }
    }
    this.changed();
    return true;
  }

  /** A new game: nothing known. */
  reset(): void {
    this.clear();
    this.changed();
  }

  /** An adopted farm from before the story: the story's steps count as seen, no quest runs. */
  skipIntro(): void {
    this.clear();
    for (const flag of STORY_FLAGS) if (!NOT_ADOPTED.has(flag)) this.flags.add(flag);
    this.changed();
  }

  // ---- Observing ----

  getSnapshot = (): StorySnapshot => {
    if (!this.snapshot) {
      const active: QuestView[] = [];
      for (const id of [...this.order].reverse()) {
        const record = this.quests.get(id)!;
        if (record.status === 'active') active.push(this.view(this.definitions.get(id)!, record));
      }
      const snapshot: StorySnapshot = { active, completed: this.order.filter((id) => this.quests.get(id)!.status === 'done'), flags: [...this.flags], day: this.day };
      this.snapshot = FREEZE_SNAPSHOTS ? deepFreeze(snapshot) : snapshot;
    }
    return this.snapshot;
  };

  subscribe = (listener: Listener): Unsubscribe => {
    this.listeners.add(listener);
    return () => void this.listeners.delete(listener);
  };

  onEvent(listener: (event: QuestEvent) => void): Unsubscribe {
    this.eventListeners.add(listener);
    return () => void this.eventListeners.delete(listener);
  }

  // ---- Inside ----

  private view(def: QuestDef, record: QuestRecord): QuestView {
    const all = def.objectives
      .map((o, i) => ({ o, i }))
      .filter(({ o }) => !o.revealFlag || this.flags.has(o.revealFlag))
      .map(({ o, i }): ObjectiveView => ({
        id: o.id, label: o.label, hint: o.hint, progress: record.progress[i]!, target: o.target, done: record.progress[i]! >= o.target, optional: o.optional === true, to: o.to,
      }));
    const current = all.find((o) => !o.optional && !o.done);
    const objectives = def.sequential ? (current ? [current] : []) : all;
    return { id: def.id, title: def.title, background: def.background === true, sequential: def.sequential === true, objectives, giver: def.giver, reward: def.reward };
  }

  private *activeObjectives(): Generator<{ quest: string; record: QuestRecord; objective: ObjectiveDef; i: number }> {
    for (const [quest, record] of this.quests) {
      if (record.status !== 'active') continue;
      const def = this.definitions.get(quest)!;
      for (let i = 0; i < def.objectives.length; i++) yield { quest, record, objective: def.objectives[i]!, i };
    }
  }

  private gaugeValue(name: string): number {
    return name.startsWith(TALLY) ? (this.tallies.get(name.slice(TALLY.length)) ?? 0) : (this.gauges.get(name) ?? 0);
  }

  /** Completes what is finished, chains `next`, records "quest_done:<id>", then checks the starting conditions. */
  private settle(): void {
    if (this.settling) return;
    this.settling = true;
    try {
      for (;;) {
        const finished = [...this.quests].filter(([id, r]) => r.status === 'active' && required(this.definitions.get(id)!, r)).map(([id]) => id);
        if (finished.length === 0) break;
        for (const id of finished) {
          const record = this.quests.get(id)!;
          record.status = 'done';
          record.doneDay = this.day;
          this.emit({ type: 'completed', quest: id });
        }
        this.settling = false;
        for (const id of finished) {
          const next = this.definitions.get(id)!.next;
          if (next) this.start(next);
        }
        for (const id of finished) this.record(`quest_done:${id}`);
        this.settling = true;
      }
    } finally {
      this.settling = false;
    }
    this.checkStarts();
  }

  private checkStarts(): void {
    for (const def of this.definitions.values()) {
      const when = def.startsWhen;
      if (!when || this.quests.has(def.id)) continue;
      const after = when.after ? this.quests.get(when.after) : undefined;
      if (when.after && after?.status !== 'done') continue;
      if (when.day !== undefined && this.day < when.day) continue;
      if (when.nextDay && !(after?.doneDay !== undefined && after.doneDay < this.day)) continue;
      if (when.gauge && this.gaugeValue(when.gauge.name) < when.gauge.atLeast) continue;
      this.start(def.id);
    }
  }

  private clear(): void {
    this.quests.clear();
    this.order = [];
    this.flags.clear();
    this.day = 1;
    this.gauges.clear();
    this.tallies.clear();
    this.owed.clear();
  }

  private emit(event: QuestEvent): void {
    callEach(this.eventListeners, event);
  }

  private changed(): void {
    this.snapshot = null;
    callEach(this.listeners);
  }
}

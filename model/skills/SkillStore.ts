// Experience, levels and professions. A level 5 or 10 reached today owes a profession choice that is offered
// the next morning; a level-10 choice continues the level-5 path.

import { EventSet, Store, type Unsubscribe } from '../../common/store';
import {
  EXP_THRESHOLDS,
  MAX_EXP,
  MAX_LEVEL,
  PROFESSIONS,
  PROFESSIONS_BY_ID,
  SELL_MODIFIER_BY_CATEGORY,
  SKILLS,
  SKILL_IDS,
  computeModifiers,
  hasProfessions,
  type Modifiers,
  type Profession,
  type SkillId,
} from './skillData';

export interface SkillProgress {
  level: number;
  exp: number;
  intoLevel: number;
  levelSpan: number;
  ratio: number;
  isMax: boolean;
}

export interface PendingChoice {
  skill: SkillId;
  level: 5 | 10;
  ready: boolean;
}

export interface SkillsSnapshot {
  skills: Record<SkillId, SkillProgress>;
  professions: string[];
  pending: PendingChoice | null;
  queued: number;
}

export interface SavedSkills {
  version: 1;
  exp: Partial<Record<SkillId, number>>;
  professions: string[];
  pending: PendingChoice[];
}

/** A change-free journal event the store asks to be recorded (the farm manager's journal). */
export type RecordEvent = (descriptor: { kind: 'profession'; source: string }) => void;

const isSkill = (value: unknown): value is SkillId => SKILL_IDS.includes(value as SkillId);

export function levelForExp(skill: SkillId, exp: number): number {
  const start = SKILLS[skill].startLevel;
  return Math.min(MAX_LEVEL, start + EXP_THRESHOLDS.filter((threshold) => exp >= threshold).length);
}

export function progressFor(skill: SkillId, exp: number): SkillProgress {
  const level = levelForExp(skill, exp);
  const reached = level - SKILLS[skill].startLevel;
  const floor = reached === 0 ? 0 : EXP_THRESHOLDS[reached - 1]!;
  const isMax = level >= MAX_LEVEL;
  const levelSpan = isMax ? 0 : EXP_THRESHOLDS[reached]! - floor;
  const intoLevel = exp - floor;
  return { level, exp, intoLevel, levelSpan, ratio: isMax ? 1 : Math.min(1, intoLevel / levelSpan), isMax };
}

const emptyExp = (): Record<SkillId, number> => ({ farming: 0, fishing: 0, botanist: 0, cooking: 0, combat: 0 });

export class SkillStore extends Store<SkillsSnapshot> {
  private exp = emptyExp();
  private owned: string[] = [];
  private pendingList: PendingChoice[] = [];
  private modifierCache: Modifiers | undefined;
  private readonly unconfirmed = new Set<string>();
  private readonly levelUps = new EventSet<{ skill: SkillId; level: number }>();
  private adoptingNow = false;

  constructor(private readonly recordEvent: RecordEvent = () => {}) {
    super();
  }

  protected buildSnapshot(): SkillsSnapshot {
    const skills = {} as Record<SkillId, SkillProgress>;
    for (const skill of SKILL_IDS) skills[skill] = progressFor(skill, this.exp[skill]);
    const offered = this.offeredEntry();
    return {
      skills,
      professions: [...this.owned],
      pending: offered ? { ...offered } : null,
      queued: this.pendingList.filter((entry) => !entry.ready).length,
    };
  }

  onLevelUp(callback: (event: { skill: SkillId; level: number }) => void): Unsubscribe {
    return this.levelUps.add(callback);
  }

  /** True while the server's numbers are being adopted (the farm is not marked dirty by that change). */
  get adopting(): boolean {
    return this.adoptingNow;
  }

  level(skill: SkillId): number {
    return levelForExp(skill, this.exp[skill]);
  }

  has(profession: string): boolean {
    return this.owned.includes(profession);
  }

  modifiers(): Readonly<Modifiers> {
    this.modifierCache ??= computeModifiers(this.owned);
    return this.modifierCache;
  }

  sellMultiplier(category: string | undefined): number {
    const key = category ? SELL_MODIFIER_BY_CATEGORY[category] : undefined;
    return key ? this.modifiers()[key] : 1;
  }

  /** The professions offered for the pending entry that is ready now. */
  currentChoices(): Profession[] {
    const entry = this.offeredEntry();
    return entry ? this.choicesFor(entry.skill, entry.level, this.owned) : [];
  }

  addExp(skill: SkillId, amount: number): void {
    if (!isSkill(skill) || !Number.isFinite(amount) || amount <= 0) return;
    const before = this.exp[skill];
    const after = Math.min(MAX_EXP, before + Math.round(amount));
    if (after === before) return;
    const oldLevel = this.level(skill);
    this.exp[skill] = after;
    const newLevel = this.level(skill);
    this.dropSnapshot();
    for (let level = oldLevel + 1; level <= newLevel; level++) {
      this.levelUps.emit({ skill, level });
      if (level === 5 || level === 10) this.queueChoice(skill, level);
    }
    this.changed();
  }

  /** The morning: every owed choice may now be offered. */
  releaseQueued(): void {
    let any = false;
    for (const entry of this.pendingList) {
      if (!entry.ready) {
        entry.ready = true;
        any = true;
      }
    }
    if (any) this.changed();
  }

  choose(professionId: string): boolean {
    const entry = this.offeredEntry();
    if (!entry || !this.choicesFor(entry.skill, entry.level, this.owned).some((p) => p.id === professionId)) return false;
    this.owned.push(professionId);
    this.pendingList.splice(this.pendingList.indexOf(entry), 1);
    this.modifierCache = undefined;
    this.unconfirmed.add(professionId);
    this.recordEvent({ kind: 'profession', source: professionId });
    this.changed();
    return true;
  }

  expSnapshot(): Record<SkillId, number> {
    return { ...this.exp };
  }

  serialize(): SavedSkills {
    const exp: Partial<Record<SkillId, number>> = {};
    for (const skill of SKILL_IDS) if (this.exp[skill] > 0) exp[skill] = this.exp[skill];
    return {
      version: 1,
      exp,
      professions: [...this.owned],
      pending: this.pendingList.map((entry) => ({ ...entry })),
    };
  }

  load(saved: unknown): void {
    const record = (saved && typeof saved === 'object' ? saved : {}) as Record<string, unknown>;
    const savedExp = (record.exp && typeof record.exp === 'object' ? record.exp : {}) as Record<string, unknown>;
    this.exp = emptyExp();
    for (const skill of SKILL_IDS) {
      const value = savedExp[skill];
      if (typeof value === 'number' && Number.isFinite(value) && value > 0) this.exp[skill] = Math.min(MAX_EXP, Math.floor(value));
    }
    const kept: string[] = [];
    for (const id of Array.isArray(record.professions) ? record.professions : []) {
      const profession = typeof id === 'string' ? PROFESSIONS_BY_ID.get(id) : undefined;
      if (!profession || kept.includes(profession.id)) continue;
      if (this.level(profession.skill) < profession.level) continue;
      if (!this.choicesFor(profession.skill, profession.level, kept).includes(profession)) continue;
      kept.push(profession.id);
    }
    this.owned = kept;
    this.modifierCache = undefined;
    for (const id of [...this.unconfirmed]) if (!kept.includes(id)) this.unconfirmed.delete(id);
    this.pendingList = [];
    for (const entry of Array.isArray(record.pending) ? record.pending : []) {
      const { skill, level, ready } = (entry ?? {}) as Record<string, unknown>;
      if (isSkill(skill) && (level === 5 || level === 10)) this.remember(skill, level, ready === true);
    }
    for (const skill of SKILL_IDS) {
      for (const level of [5, 10] as const) if (this.level(skill) >= level) this.queueChoice(skill, level);
    }
    this.changed();
  }

  reset(): void {
    this.exp = emptyExp();
    this.owned = [];
    this.pendingList = [];
    this.modifierCache = undefined;
    this.unconfirmed.clear();
    this.changed();
  }

  /**
   * Takes the server's numbers after a confirmed save: experience gained since the save was sent is kept on
   * top, and choices made here that the server has not seen yet stay owned.
   */
  adopt(server: { exp?: Partial<Record<SkillId, number>>; professions?: readonly string[] }, sent: Partial<Record<SkillId, number>>): void {
    const exp: Partial<Record<SkillId, number>> = {};
    for (const skill of SKILL_IDS) {
      const serverTotal = Number(server.exp?.[skill] ?? 0);
      const gained = Math.max(0, this.exp[skill] - Number(sent[skill] ?? 0));
      exp[skill] = (Number.isFinite(serverTotal) ? serverTotal : 0) + gained;
    }
    const serverList = (server.professions ?? []).filter((id): id is string => typeof id === 'string');
    for (const id of serverList) this.unconfirmed.delete(id);
    const professions = [...serverList, ...[...this.unconfirmed].filter((id) => !serverList.includes(id))];
    this.adoptingNow = true;
    try {
      this.load({ exp, professions, pending: this.pendingList.map((entry) => ({ ...entry })) });
    } finally {
      this.adoptingNow = false;
    }
  }

  /** Profession ids chosen here that the server has not confirmed yet. */
  unconfirmedChoices(): string[] {
    return [...this.unconfirmed];
  }

  /** The first ready entry that can be offered now (a level-10 entry waits for its skill's level-5 choice). */
  private offeredEntry(): PendingChoice | undefined {
    return this.pendingList.find(
      (entry) => entry.ready && (entry.level === 5 || this.ownedAt(entry.skill, 5, this.owned) !== undefined),
    );
  }

  private ownedAt(skill: SkillId, level: 5 | 10, owned: readonly string[]): Profession | undefined {
    return owned.map((id) => PROFESSIONS_BY_ID.get(id)).find((p) => p?.skill === skill && p.level === level);
  }

  private choicesFor(skill: SkillId, level: 5 | 10, owned: readonly string[]): Profession[] {
    if (this.ownedAt(skill, level, owned)) return [];
    if (level === 5) return PROFESSIONS.filter((p) => p.skill === skill && p.level === 5);
    const parent = this.ownedAt(skill, 5, owned);
    return parent ? PROFESSIONS.filter((p) => p.parent === parent.id) : [];
  }

  private queueChoice(skill: SkillId, level: 5 | 10): void {
    if (this.ownedAt(skill, level, this.owned)) return;
    if (level === 10 && !this.ownedAt(skill, 5, this.owned)) this.remember(skill, 5, false);
    this.remember(skill, level, false);
  }

  private remember(skill: SkillId, level: 5 | 10, ready: boolean): void {
    if (this.level(skill) < level || !hasProfessions(skill) || this.ownedAt(skill, level, this.owned)) return;
    const existing = this.pendingList.find((entry) => entry.skill === skill && entry.level === level);
    if (existing) {
      if (ready) existing.ready = true;
      return;
    }
    this.pendingList.push({ skill, level, ready });
    this.pendingList.sort((a, b) => a.level - b.level);
  }
}

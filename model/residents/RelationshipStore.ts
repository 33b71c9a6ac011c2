// Friendship with the town's residents: points and hearts, the first talk of each farm day, gifts (one a
// day and two a week per resident) and what the player has learnt of their tastes. Saved in the farm as
// `relationships`; records that are all empty are left out.
import { isRecord } from '../../common/container';
import { Store } from '../../common/store';
import { giftRefusal, isKnownItem } from '../items/catalogue';
import { farmWeek } from '../clock/calendar';
import type { FarmSection } from '../farm/progression';
import { giftCategories } from './giftCategories';
import { PREFERENCE_POINTS, RESIDENTS, RESIDENTS_BY_ID, TIERS, type HeartEvent, type MeetCondition, type Preference, type ResidentDefinition, type Tier } from './residents';

export const MAX_POINTS = 2500;
export const POINTS_PER_HEART = 250;
export const TALK_POINTS = 20;
export const GIFTS_PER_WEEK = 2;
const MAX_DISCOVERED = 200;

export interface RelationshipRecord {
  friendshipPoints: number;
  lastTalkedFarmDay: number | null;
  weeklyGiftCount: number;
  lastGiftFarmDay: number | null;
  giftWeekKey: number | null;
  discoveredGiftPreferences: string[];
  completedHeartEvents: string[];
}

export type GiftRefusal = 'unknown_npc' | 'not_met' | 'unknown_item' | 'protected' | 'daily_limit' | 'weekly_limit';
export type GiftCheck = { ok: true; preference: Preference } | { ok: false; reason: GiftRefusal };
export type TalkOutcome = 'stranger' | 'again' | 'talked';

/** What the story knows, asked to decide whether the player has met a resident. */
export interface MeetingFacts {
  hasFlag(flag: string): boolean;
  questDone?(quest: string): boolean;
  reached?(quest: string, objective: string): boolean;
}

export interface ResidentView {
  id: string;
  definition: ResidentDefinition;
  met: boolean;
  points: number;
  hearts: number;
  fraction: number;
  tier: Tier;
  lastTalkedFarmDay: number | null;
  talkAvailable: boolean;
  giftsThisWeek: number;
  giftsLeftThisWeek: number;
  giftedToday: boolean;
  giftAvailable: boolean;
  discovered: Array<{ item: string; preference: Preference }>;
  heartEvents: Array<{ id: string; hearts: number; unlocked: boolean; done: boolean }>;
}

export interface RelationshipSnapshot {
  day: number;
  week: number;
  residents: ResidentView[];
}

const empty = (): RelationshipRecord => ({
  friendshipPoints: 0,
  lastTalkedFarmDay: null,
  weeklyGiftCount: 0,
  lastGiftFarmDay: null,
  giftWeekKey: null,
  discoveredGiftPreferences: [],
  completedHeartEvents: [],
});

const isEmpty = (r: RelationshipRecord): boolean =>
  r.friendshipPoints === 0 && r.lastTalkedFarmDay === null && r.weeklyGiftCount === 0 && r.lastGiftFarmDay === null && r.giftWeekKey === null && r.discoveredGiftPreferences.length === 0 && r.completedHeartEvents.length === 0;

const wholeOrNull = (v: unknown, min: number, max: number): number | null => (typeof v === 'number' && Number.isInteger(v) && v >= min && v <= max ? v : null);
const texts = (v: unknown, max: number): string[] => [...new Set(Array.isArray(v) ? v.filter((s): s is string => typeof s === 'string' && s.length > 0 && s.length <= 64) : [])].slice(0, max);

function readRecord(raw: unknown): RelationshipRecord {
  const r = isRecord(raw) ? raw : {};
  const points = typeof r.friendshipPoints === 'number' && Number.isFinite(r.friendshipPoints) ? Math.round(Math.min(MAX_POINTS, Math.max(0, r.friendshipPoints))) : 0;
  return {
    friendshipPoints: points,
    lastTalkedFarmDay: wholeOrNull(r.lastTalkedFarmDay, 0, 10_000_000),
    weeklyGiftCount: wholeOrNull(r.weeklyGiftCount, 0, GIFTS_PER_WEEK) ?? 0,
    lastGiftFarmDay: wholeOrNull(r.lastGiftFarmDay, 0, 10_000_000),
    giftWeekKey: wholeOrNull(r.giftWeekKey, 0, 10_000_000),
    discoveredGiftPreferences: texts(r.discoveredGiftPreferences, MAX_DISCOVERED),
    completedHeartEvents: texts(r.completedHeartEvents, 16).filter((e) => e.startsWith('heart:')),
  };
}

/** The resident's taste: their own entry for the item, else the first specific category, else the first general one, else neutral. */
export function preferenceFor(resident: ResidentDefinition, item: string): Preference {
  const own = resident.gifts.items[item];
  if (own) return own;
  const categories = giftCategories(item);
  return (
    resident.gifts.specific.find((c) => categories.has(c.category))?.preference ??
    resident.gifts.general.find((c) => categories.has(c.category))?.preference ??
    'neutral'
  );
}

export const heartsOf = (points: number): number => Math.floor(points / POINTS_PER_HEART);

export function tierOf(hearts: number): Tier {
  let tier: Tier = 'acquaintance';
  for (const row of TIERS) if (hearts >= row.hearts) tier = row.tier;
  return tier;
}

export class RelationshipStore extends Store<RelationshipSnapshot> implements FarmSection {
  private records = new Map<string, RelationshipRecord>();

  /** `day` is the farm's continuous calendar day; `facts` what the story knows. */
  constructor(
    private readonly day: () => number,
    private facts: MeetingFacts = { hasFlag: () => false },
  ) {
    super();
  }

  /** The story plugs in its flags once it is there. */
  setMeetingFacts(facts: MeetingFacts): void {
    this.facts = facts;
    this.changed();
  }

  private record(id: string): RelationshipRecord {
    return this.records.get(id) ?? empty();
  }

  private put(id: string, record: RelationshipRecord): void {
    this.records.set(id, record);
    this.changed();
  }

  private holds(condition: MeetCondition): boolean {
    if ('flag' in condition) return this.facts.hasFlag(condition.flag);
    if ('questDone' in condition) return this.facts.questDone?.(condition.questDone) ?? false;
    return this.facts.reached?.(condition.reached.quest, condition.reached.objective) ?? false;
  }

  /** Met when the story says so, or once the player has been introduced in person (a talk was recorded). */
  hasMet(id: string): boolean {
    const resident = RESIDENTS_BY_ID.get(id);
    if (!resident) return false;
    return resident.meetsWhen.some((c) => this.holds(c)) || this.record(id).lastTalkedFarmDay !== null;
  }

  points(id: string): number {
    return this.record(id).friendshipPoints;
  }

  hearts(id: string): number {
    return heartsOf(this.points(id));
  }

  /**
   * The day's talk. A stranger is introduced (the talk day is recorded, no points); a second talk on the
   * same farm day gives nothing; otherwise 20 points.
   */
  talk(id: string): { outcome: TalkOutcome; heartsBefore: number; heartsAfter: number } {
    const today = this.day();
    const record = this.record(id);
    const before = heartsOf(record.friendshipPoints);
    if (!RESIDENTS_BY_ID.has(id)) return { outcome: 'stranger', heartsBefore: 0, heartsAfter: 0 };
    if (!this.hasMet(id)) {
      this.put(id, { ...record, lastTalkedFarmDay: today });
      return { outcome: 'stranger', heartsBefore: before, heartsAfter: before };
    }
    if (record.lastTalkedFarmDay === today) return { outcome: 'again', heartsBefore: before, heartsAfter: before };
    const friendshipPoints = Math.min(MAX_POINTS, record.friendshipPoints + TALK_POINTS);
    this.put(id, { ...record, lastTalkedFarmDay: today, friendshipPoints });
    return { outcome: 'talked', heartsBefore: before, heartsAfter: heartsOf(friendshipPoints) };
  }

  /** Whether the item may be given today, in the order the refusals are told. */
  checkGift(id: string, item: string): GiftCheck {
    const resident = RESIDENTS_BY_ID.get(id);
    if (!resident) return { ok: false, reason: 'unknown_npc' };
    if (!this.hasMet(id)) return { ok: false, reason: 'not_met' };
    if (!isKnownItem(item)) return { ok: false, reason: 'unknown_item' };
    if (giftRefusal(item)) return { ok: false, reason: 'protected' };
    const record = this.record(id);
    const today = this.day();
    if (record.lastGiftFarmDay === today) return { ok: false, reason: 'daily_limit' };
    if (record.giftWeekKey === farmWeek(today) && record.weeklyGiftCount >= GIFTS_PER_WEEK) return { ok: false, reason: 'weekly_limit' };
    return { ok: true, preference: preferenceFor(resident, item) };
  }

  /** Records a checked gift: the day, the week's count, the points (kept within 0–2,500) and the item learnt. */
  commitGift(id: string, item: string): { preference: Preference; delta: number } | GiftRefusal {
    const check = this.checkGift(id, item);
    if (!check.ok) return check.reason;
    const record = this.record(id);
    const today = this.day();
    const week = farmWeek(today);
    const before = record.friendshipPoints;
    const friendshipPoints = Math.min(MAX_POINTS, Math.max(0, before + PREFERENCE_POINTS[check.preference]));
    this.put(id, {
      ...record,
      friendshipPoints,
      lastGiftFarmDay: today,
      giftWeekKey: week,
      weeklyGiftCount: (record.giftWeekKey === week ? record.weeklyGiftCount : 0) + 1,
      discoveredGiftPreferences: record.discoveredGiftPreferences.includes(item) ? record.discoveredGiftPreferences : [...record.discoveredGiftPreferences, item].slice(-MAX_DISCOVERED),
    });
    return { preference: check.preference, delta: friendshipPoints - before };
  }

  /** The first story unlocked by the hearts reached and not heard yet. */
  pendingHeartEvent(id: string): HeartEvent | undefined {
    const resident = RESIDENTS_BY_ID.get(id);
    if (!resident || !this.hasMet(id)) return undefined;
    const record = this.record(id);
    const hearts = heartsOf(record.friendshipPoints);
    return resident.heartEvents.find((e) => e.hearts <= hearts && !record.completedHeartEvents.includes(e.id));
  }

  /** Marks a story heard; false for a story that is not this resident's or not unlocked. */
  completeHeartEvent(id: string, eventId: string): boolean {
    const event = RESIDENTS_BY_ID.get(id)?.heartEvents.find((e) => e.id === eventId);
    const record = this.record(id);
    if (!event || event.hearts > heartsOf(record.friendshipPoints) || record.completedHeartEvents.includes(eventId)) return false;
    this.put(id, { ...record, completedHeartEvents: [...record.completedHeartEvents, eventId] });
    return true;
  }

  /** Points a quest grants (or takes), kept within 0–2,500. */
  award(id: string, points: number): void {
    if (!RESIDENTS_BY_ID.has(id) || !Number.isFinite(points) || Math.round(points) === 0) return;
    const record = this.record(id);
    const friendshipPoints = Math.min(MAX_POINTS, Math.max(0, record.friendshipPoints + Math.round(points)));
    if (friendshipPoints !== record.friendshipPoints) this.put(id, { ...record, friendshipPoints });
  }

  view(id: string): ResidentView | undefined {
    const definition = RESIDENTS_BY_ID.get(id);
    if (!definition) return undefined;
    const record = this.record(id);
    const today = this.day();
    const met = this.hasMet(id);
    const hearts = heartsOf(record.friendshipPoints);
    const giftsThisWeek = record.giftWeekKey === farmWeek(today) ? record.weeklyGiftCount : 0;
    const giftedToday = record.lastGiftFarmDay === today;
    return {
      id,
      definition,
      met,
      points: record.friendshipPoints,
      hearts,
      fraction: record.friendshipPoints >= MAX_POINTS ? 1 : (record.friendshipPoints % POINTS_PER_HEART) / POINTS_PER_HEART,
      tier: tierOf(hearts),
      lastTalkedFarmDay: record.lastTalkedFarmDay,
      talkAvailable: met && record.lastTalkedFarmDay !== today,
      giftsThisWeek,
      giftsLeftThisWeek: GIFTS_PER_WEEK - giftsThisWeek,
      giftedToday,
      giftAvailable: met && !giftedToday && giftsThisWeek < GIFTS_PER_WEEK,
      discovered: record.discoveredGiftPreferences.map((item) => ({ item, preference: preferenceFor(definition, item) })),
      heartEvents: definition.heartEvents.map((e) => ({ id: e.id, hearts: e.hearts, unlocked: hearts >= e.hearts, done: record.completedHeartEvents.includes(e.id) })),
    };
  }

  /** Tells readers a new farm day began (talks and gifts are available again). */
  dayChanged(): void {
    this.changed();
  }

  protected buildSnapshot(): RelationshipSnapshot {
    const day = this.day();
    return { day, week: farmWeek(day), residents: RESIDENTS.map((r) => this.view(r.id)!) };
  }

  serialize(): unknown {
    const npcs: Record<string, RelationshipRecord> = {};
    for (const [id, record] of this.records) if (!isEmpty(record)) npcs[id] = structuredClone(record);
    return { v: 1, npcs };
  }

  load(raw: unknown): void {
    const npcs = isRecord(raw) && isRecord(raw.npcs) ? raw.npcs : {};
    this.records = new Map();
    for (const resident of RESIDENTS) if (npcs[resident.id] !== undefined) this.records.set(resident.id, readRecord(npcs[resident.id]));
    this.changed();
  }

  reset(): void {
    this.records = new Map();
    this.changed();
  }
}

// The residents' requests on this farm: every request ever posted (the last 120), the seed the schedule
// and the choice are drawn from, the last farm day decided and the templates used lately. Saved in the farm
// as `requests`. A restriction (the server does not own the request) is not saved: it is set again after
// every load from the server's list.
import { isRecord } from '../../common/container';
import { Store } from '../../common/store';
import { isKnownItem } from '../items/catalogue';
import type { FarmSection } from '../farm/progression';
import type { Offer } from './choice';
import { TEMPLATES_BY_ID } from './templates';

export const MAX_REQUESTS = 120;
export const MAX_ACTIVE = 3;
const MAX_ITEMS = 32;
const MAX_QUANTITY = 999;
const MAX_GOLD = 1_000_000;
const RECENT = 4;

export type RequestStatus = 'active' | 'completed' | 'restricted' | 'expired';

export interface RequestRecord {
  id: string;
  templateId: string;
  day: number;
  expiresDay: number | null;
  items: string[];
  quantity: number;
  reward: number;
  completedDay: number | null;
  restricted: string | null;
}

export interface RequestSnapshot {
  day: number;
  requests: ReadonlyArray<RequestRecord & { status: RequestStatus }>;
}

export function requestStatus(record: RequestRecord, today: number): RequestStatus {
  if (record.completedDay !== null) return 'completed';
  if (record.restricted !== null) return 'restricted';
  if (record.expiresDay !== null && today > record.expiresDay) return 'expired';
  return 'active';
}

const whole = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? Math.floor(v) : null);

function randomSeed(): number {
  const bytes = new Uint32Array(1);
  if (globalThis.crypto?.getRandomValues) globalThis.crypto.getRandomValues(bytes);
  else bytes[0] = Math.floor(Math.random() * 2 ** 32);
  return bytes[0]! >>> 0;
}

function readEntry(raw: unknown): RequestRecord | null {
  if (!isRecord(raw) || typeof raw.id !== 'string' || raw.id.length === 0 || raw.id.length > 160) return null;
  if (typeof raw.t !== 'string' || !TEMPLATES_BY_ID.has(raw.t)) return null;
  const day = whole(raw.day);
  const quantity = whole(raw.n);
  const gold = whole(raw.gold);
  const items = Array.isArray(raw.items) ? [...new Set(raw.items.filter(isKnownItem))].slice(0, MAX_ITEMS) : [];
  if (day === null || day < 1 || quantity === null || quantity < 1 || gold === null || gold < 0 || items.length === 0) return null;
  const exp = whole(raw.exp);
  const done = whole(raw.done);
  return {
    id: raw.id,
    templateId: raw.t,
    day,
    expiresDay: exp,
    items,
    quantity: Math.min(MAX_QUANTITY, quantity),
    reward: Math.min(MAX_GOLD, gold),
    completedDay: done,
    restricted: null,
  };
}

export class RequestStore extends Store<RequestSnapshot> implements FarmSection {
  private list: RequestRecord[] = [];
  private seedValue: number;
  private decided: number | null = null;
  private recentIds: string[] = [];
  private today = 1;

  constructor(private readonly makeSeed: () => number = randomSeed) {
    super();
    this.seedValue = makeSeed() >>> 0;
  }

  protected buildSnapshot(): RequestSnapshot {
    return { day: this.today, requests: this.list.map((r) => ({ ...r, items: [...r.items], status: requestStatus(r, this.today) })) };
  }

  get seed(): number {
    return this.seedValue;
  }

  get decidedDay(): number | null {
    return this.decided;
  }

  get recent(): readonly string[] {
    return this.recentIds;
  }

  get(id: string): RequestRecord | undefined {
    const record = this.list.find((r) => r.id === id);
    return record && { ...record, items: [...record.items] };
  }

  /** The request's status on `day` (the store's day by default). */
  status(id: string, day: number = this.today): RequestStatus | null {
    const record = this.list.find((r) => r.id === id);
    return record ? requestStatus(record, day) : null;
  }

  isActive(id: string): boolean {
    return this.status(id) === 'active';
  }

  get activeCount(): number {
    return this.list.filter((r) => requestStatus(r, this.today) === 'active').length;
  }

  setDay(day: number): void {
    if (day === this.today) return;
    this.today = day;
    this.changed();
  }

  /** Marks the day decided; false when it already was. */
  decide(day: number): boolean {
    if (this.decided === day) return false;
    this.decided = day;
    this.changed();
    return true;
  }

  /** Lets a later delivery of that day try again (the server could not be asked). */
  undecide(day: number): void {
    if (this.decided !== day) return;
    this.decided = null;
    this.changed();
  }

  restrict(id: string, reason: string): boolean {
    const record = this.list.find((r) => r.id === id);
    if (!record || record.restricted !== null) return false;
    record.restricted = reason;
    this.changed();
    return true;
  }

  /** Requests still open (neither completed nor restricted; expired ones included: the server may still list them). */
  openIds(): string[] {
    return this.list.filter((r) => r.completedDay === null && r.restricted === null).map((r) => r.id);
  }

  add(id: string, templateId: string, offer: Offer, day: number): boolean {
    if (this.list.some((r) => r.id === id) || !TEMPLATES_BY_ID.has(templateId)) return false;
    this.list.push({
      id,
      templateId,
      day,
      expiresDay: day + offer.days - 1,
      items: offer.items.slice(0, MAX_ITEMS),
      quantity: Math.min(MAX_QUANTITY, offer.quantity),
      reward: Math.min(MAX_GOLD, offer.reward),
      completedDay: null,
      restricted: null,
    });
    this.recentIds = [...this.recentIds, templateId].slice(-RECENT);
    // the oldest requests that are over make room
    while (this.list.length > MAX_REQUESTS) {
      const index = this.list.findIndex((r) => requestStatus(r, this.today) !== 'active');
      this.list.splice(index < 0 ? 0 : index, 1);
    }
    this.changed();
    return true;
  }

  complete(id: string, day: number): boolean {
    const record = this.list.find((r) => r.id === id);
    if (!record || requestStatus(record, day) !== 'active') return false;
    record.completedDay = day;
    this.changed();
    return true;
  }

  serialize(): unknown {
    return {
      v: 1,
      seed: this.seedValue,
      decidedDay: this.decided,
      recent: [...this.recentIds],
      list: this.list.map((r) => ({ id: r.id, t: r.templateId, day: r.day, exp: r.expiresDay, items: [...r.items], n: r.quantity, gold: r.reward, done: r.completedDay })),
    };
  }

  load(raw: unknown): void {
    this.resetState();
    if (isRecord(raw) && raw.v === 1) {
      const seed = whole(raw.seed);
      if (seed !== null) this.seedValue = seed >>> 0;
      this.decided = whole(raw.decidedDay);
      this.recentIds = Array.isArray(raw.recent) ? raw.recent.filter((t): t is string => typeof t === 'string' && TEMPLATES_BY_ID.has(t)).slice(-RECENT) : [];
      const seen = new Set<string>();
      for (const entry of (Array.isArray(raw.list) ? raw.list : []).slice(-MAX_REQUESTS)) {
        const record = readEntry(entry);
        if (!record || seen.has(record.id)) continue;
        seen.add(record.id);
        this.list.push(record);
      }
    }
    this.changed();
  }

  reset(): void {
    this.resetState();
    this.changed();
  }

  private resetState(): void {
    this.list = [];
    this.seedValue = this.makeSeed() >>> 0;
    this.decided = null;
    this.recentIds = [];
  }
}

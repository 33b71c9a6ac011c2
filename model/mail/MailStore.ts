// The farmhouse mailbox: one record per letter ever delivered, so no letter arrives twice (a discarded one
// keeps its record). Story letters take their words from the story's table, request letters from the
// residents' request table, custom letters (staff, events, registration) carry their own. Saved in the farm
// as `mail` ({v: 1, sortedDay, letters}) and read back field by field.
import { isRecord } from '../../common/container';
import { Store } from '../../common/store';
import { text, type Text } from '../../common/text';
import { isSeason, type Season } from '../clock/calendar';
import { isKnownItem } from '../items/catalogue';
import type { FarmSection } from '../farm/progression';
import { QUESTS } from '../story/definitions';
import { KNOWN_TITLES, STORY_LETTERS, STORY_LETTERS_BY_ID, type DeliveryCondition } from './letters';

export const MAX_LETTERS = 200;
export const MAX_ATTACHMENTS = 8;
export const MAX_GOLD = 1_000_000;
export const MAX_QUANTITY = 999;
const MAX_SENDER = 40;
const MAX_SUBJECT = 120;
const MAX_BODY = 2000;
const MAX_TEMPLATE = 64;
const MAX_ID = 160;

export type Attachment =
  | { type: 'gold'; amount: number }
  | { type: 'item'; itemId: string; quantity: number }
  | { type: 'title'; titleId: string };

export interface CustomContent {
  senderId: string;
  senderName: string;
  subject: string;
  body: string;
  attachments: Attachment[];
  questOnRead?: string;
  kind?: string;
}

export interface ReceivedDate {
  day: number;
  season: Season;
  seasonDay: number;
  year: number;
}

interface LetterRecord {
  id: string;
  received: ReceivedDate;
  read: boolean;
  claimed: boolean;
  createdAt: number;
  gone: boolean;
  request?: string;
  custom?: CustomContent;
}

export type LetterKind = 'story' | 'request' | 'system' | string;

export interface LetterView {
  id: string;
  kind: LetterKind;
  senderId: string;
  senderName: Text | string;
  subject: Text | string;
  body: Text | string;
  attachments: readonly Attachment[];
  questOnRead: string | null;
  /** The request template of a request letter. */
  request: string | null;
  day: number;
  season: Season;
  seasonDay: number;
  year: number;
  read: boolean;
  claimed: boolean;
  createdAt: number;
}

export interface MailSnapshot {
  letters: readonly LetterView[];
  unread: number;
  unclaimed: number;
}

/** What a morning delivery knows of the farm and the story. */
export interface DeliveryContext extends ReceivedDate {
  questDone(id: string): boolean;
  hasFlag(flag: string): boolean;
  pastTutorial(): boolean;
}

/** The words of request letters, kept by the residents' requests. */
export interface RequestLetters {
  has(templateId: string): boolean;
  letter(templateId: string): { senderId: string; senderName: Text; subject: Text; body: Text } | null;
}

export interface MailOptions {
  now?: () => number;
  requests?: RequestLetters;
  /** Quests a custom letter may start on reading; another quest id is dropped. */
  questExists?: (id: string) => boolean;
}

const UNKNOWN_SENDER = '???';
const DEFAULT_DATE: ReceivedDate = { day: 1, season: 'spring', seasonDay: 1, year: 1 };

const clip = (value: unknown, max: number, fallback = ''): string => (typeof value === 'string' ? value.slice(0, max) : fallback);
const wholeIn = (value: unknown, min: number, max: number): number | null => {
  if (typeof value !== 'number' || !Number.isFinite(value)) return null;
  const n = Math.floor(value);
  return n >= min ? Math.min(max, n) : null;
};

/** One attachment read from outside; null for an invalid one (it is dropped). */
export function readAttachment(raw: unknown): Attachment | null {
  if (!isRecord(raw)) return null;
  if (raw.type === 'gold') {
    const amount = wholeIn(raw.amount, 1, MAX_GOLD);
    return amount === null ? null : { type: 'gold', amount };
  }
  if (raw.type === 'item') {
    const quantity = wholeIn(raw.quantity, 1, MAX_QUANTITY);
    return quantity === null || !isKnownItem(raw.itemId) ? null : { type: 'item', itemId: raw.itemId, quantity };
  }
  if (raw.type === 'title') return typeof raw.titleId === 'string' && Object.hasOwn(KNOWN_TITLES, raw.titleId) ? { type: 'title', titleId: raw.titleId } : null;
  return null;
}

function readCustom(raw: unknown, questExists: (id: string) => boolean): CustomContent {
  const record = isRecord(raw) ? raw : {};
  const attachments: Attachment[] = [];
  for (const entry of Array.isArray(record.attachments) ? record.attachments : []) {
    if (attachments.length >= MAX_ATTACHMENTS) break;
    const attachment = readAttachment(entry);
    if (attachment) attachments.push(attachment);
  }
  const content: CustomContent = {
    senderId: clip(record.senderId, MAX_SENDER) || 'system',
    senderName: clip(record.senderName, MAX_SENDER) || UNKNOWN_SENDER,
    subject: clip(record.subject, MAX_SUBJECT),
    body: clip(record.body, MAX_BODY),
    attachments,
  };
  if (typeof record.questOnRead === 'string' && questExists(record.questOnRead)) content.questOnRead = record.questOnRead;
  if (typeof record.kind === 'string' && record.kind.length > 0) content.kind = record.kind.slice(0, MAX_SENDER);
  return content;
}

function readDate(raw: unknown): ReceivedDate {
  const record = isRecord(raw) ? raw : {};
  return {
    day: wholeIn(record.day, 1, Number.MAX_SAFE_INTEGER) ?? DEFAULT_DATE.day,
    season: isSeason(record.season) ? record.season : DEFAULT_DATE.season,
    seasonDay: wholeIn(record.seasonDay, 1, 28) ?? DEFAULT_DATE.seasonDay,
    year: wholeIn(record.year, 1, Number.MAX_SAFE_INTEGER) ?? DEFAULT_DATE.year,
  };
}

const validId = (id: unknown): id is string => typeof id === 'string' && id.length >= 1 && id.length <= MAX_ID;

export class MailStore extends Store<MailSnapshot> implements FarmSection {
  private letters: LetterRecord[] = [];
  private sortedDay: number | null = null;
  private readonly now: () => number;
  private readonly requests: RequestLetters | undefined;
  private readonly questExists: (id: string) => boolean;

  constructor(options: MailOptions = {}) {
    super();
    this.now = options.now ?? Date.now;
    this.requests = options.requests;
    this.questExists = options.questExists ?? ((id) => QUESTS.has(id));
  }

  // ---- delivering ----

  deliver(storyId: string, date: ReceivedDate): boolean {
    if (!STORY_LETTERS_BY_ID.has(storyId)) return false;
    return this.add({ id: storyId, received: { ...date } });
  }

  deliverCustom(id: string, content: unknown, date: ReceivedDate): boolean {
    if (!validId(id) || STORY_LETTERS_BY_ID.has(id)) return false;
    return this.add({ id, received: { ...date }, custom: readCustom(content, this.questExists) });
  }

  deliverRequest(id: string, templateId: string, date: ReceivedDate): boolean {
    if (!validId(id) || STORY_LETTERS_BY_ID.has(id) || templateId.length > MAX_TEMPLATE || !this.requests?.has(templateId)) return false;
    return this.add({ id, received: { ...date }, request: templateId });
  }

  /** The morning delivery: every due story letter, at most once per farm day. Answers how many arrived. */
  deliverDue(context: DeliveryContext): number {
    if (this.sortedDay === context.day) return 0;
    this.sortedDay = context.day;
    const arrived = this.deliverWhere(context, () => true);
    if (arrived === 0) this.changed();
    return arrived;
  }

  /** Story letters that may come at once (a quest just finished). */
  deliverImmediate(context: DeliveryContext): number {
    return this.deliverWhere(context, (when) => when.immediate === true);
  }

  private deliverWhere(context: DeliveryContext, pick: (when: DeliveryCondition) => boolean): number {
    let arrived = 0;
    for (const letter of STORY_LETTERS) {
      if (this.wasDelivered(letter.id) || !pick(letter.when) || !isDue(letter.when, context)) continue;
      const { day, season, seasonDay, year } = context;
      if (this.deliver(letter.id, { day, season, seasonDay, year })) arrived++;
    }
    return arrived;
  }

  private add(record: Omit<LetterRecord, 'read' | 'claimed' | 'createdAt' | 'gone'>): boolean {
    if (this.letters.length >= MAX_LETTERS || this.wasDelivered(record.id)) return false;
    this.letters.push({ ...record, read: false, claimed: false, createdAt: this.now(), gone: false });
    this.changed();
    return true;
  }

  // ---- reading ----

  wasDelivered(id: string): boolean {
    return this.letters.some((letter) => letter.id === id);
  }

  wasDeliveredLike(prefix: string): boolean {
    return this.letters.some((letter) => letter.id.startsWith(prefix));
  }

  get(id: string): LetterView | null {
    const record = this.record(id);
    return record && !record.gone ? this.view(record) : null;
  }

  get hasUnread(): boolean {
    return this.getSnapshot().unread > 0;
  }

  /** Marks a letter read; the view the first time, null after (or for a missing letter). */
  markRead(id: string): LetterView | null {
    const record = this.record(id);
    if (!record || record.gone || record.read) return null;
    record.read = true;
    this.changed();
    return this.view(record);
  }

  /** Marks a letter with attachments claimed, once. */
  markClaimed(id: string): boolean {
    const record = this.record(id);
    if (!record || record.gone || record.claimed || this.attachmentsOf(record).length === 0) return false;
    record.claimed = true;
    this.changed();
    return true;
  }

  /** A read letter whose attachments are claimed (or that has none); a request letter's request is over. */
  canDiscard(id: string, requestActive: (id: string) => boolean = () => false): boolean {
    const record = this.record(id);
    if (!record || record.gone || !record.read) return false;
    if (this.attachmentsOf(record).length > 0 && !record.claimed) return false;
    return !(record.request !== undefined && requestActive(id));
  }

  /** Discards a letter: its record stays (it never returns) without its own content. */
  discard(id: string, requestActive?: (id: string) => boolean): boolean {
    if (!this.canDiscard(id, requestActive)) return false;
    const record = this.record(id)!;
    record.gone = true;
    delete record.custom;
    this.changed();
    return true;
  }

  private record(id: string): LetterRecord | undefined {
    return this.letters.find((letter) => letter.id === id);
  }

  private attachmentsOf(record: LetterRecord): readonly Attachment[] {
    return record.custom?.attachments ?? [];
  }

  private view(record: LetterRecord): LetterView {
    const base = { id: record.id, ...record.received, read: record.read, claimed: record.claimed, createdAt: record.createdAt, request: record.request ?? null };
    if (record.custom) {
      const c = record.custom;
      return { ...base, kind: c.kind ?? 'system', senderId: c.senderId, senderName: c.senderName, subject: c.subject, body: c.body, attachments: c.attachments, questOnRead: c.questOnRead ?? null };
    }
    if (record.request !== undefined) {
      const words = this.requests?.letter(record.request);
      return {
        ...base,
        kind: 'request',
        senderId: words?.senderId ?? 'system',
        senderName: words?.senderName ?? UNKNOWN_SENDER,
        subject: words?.subject ?? '',
        body: words?.body ?? '',
        attachments: [],
        questOnRead: null,
      };
    }
    const story = STORY_LETTERS_BY_ID.get(record.id);
    return {
      ...base,
      kind: 'story',
      senderId: story?.senderId ?? 'system',
      senderName: story?.senderName ?? UNKNOWN_SENDER,
      subject: story?.subject ?? '',
      body: story?.body ?? '',
      attachments: [],
      questOnRead: story?.questOnRead ?? null,
    };
  }

  protected buildSnapshot(): MailSnapshot {
    const shown = this.letters.filter((letter) => !letter.gone);
    const letters = shown.map((record) => this.view(record)).sort((a, b) => b.day - a.day || b.createdAt - a.createdAt);
    return {
      letters,
      unread: letters.filter((letter) => !letter.read).length,
      unclaimed: letters.filter((letter) => letter.attachments.length > 0 && !letter.claimed).length,
    };
  }

  // ---- saved form ----

  serialize(): unknown {
    return {
      v: 1,
      sortedDay: this.sortedDay,
      letters: this.letters.map((letter) => ({
        id: letter.id,
        received: { ...letter.received },
        read: letter.read,
        claimed: letter.claimed,
        createdAt: letter.createdAt,
        gone: letter.gone,
        ...(letter.request !== undefined ? { request: letter.request } : {}),
        ...(letter.custom ? { custom: structuredClone(letter.custom) } : {}),
      })),
    };
  }

  load(raw: unknown): void {
    this.letters = [];
    this.sortedDay = null;
    if (isRecord(raw) && raw.v === 1) {
      this.sortedDay = wholeIn(raw.sortedDay, 0, Number.MAX_SAFE_INTEGER);
      const seen = new Set<string>();
      for (const entry of Array.isArray(raw.letters) ? raw.letters.slice(0, MAX_LETTERS) : []) {
        if (!isRecord(entry) || !validId(entry.id) || seen.has(entry.id)) continue;
        seen.add(entry.id);
        const gone = entry.gone === true;
        const record: LetterRecord = {
          id: entry.id,
          received: readDate(entry.received),
          read: entry.read === true,
          claimed: entry.claimed === true,
          createdAt: typeof entry.createdAt === 'number' && Number.isFinite(entry.createdAt) ? entry.createdAt : 0,
          gone,
        };
        if (typeof entry.request === 'string' && entry.request.length <= MAX_TEMPLATE) record.request = entry.request;
        else if (entry.custom !== undefined && !gone && !STORY_LETTERS_BY_ID.has(entry.id)) record.custom = readCustom(entry.custom, this.questExists);
        this.letters.push(record);
      }
    }
    this.changed();
  }

  reset(): void {
    this.load(undefined);
  }
}

function isDue(when: DeliveryCondition, context: DeliveryContext): boolean {
  if (when.fromDay !== undefined && context.day < when.fromDay) return false;
  if (when.questDone !== undefined && !context.questDone(when.questDone)) return false;
  if (when.flag !== undefined && !context.hasFlag(when.flag)) return false;
  if (when.pastTutorial && !context.pastTutorial()) return false;
  return true;
}

export const MAIL_TEXTS = {
  claimed: text('ได้รับของจากจดหมายแล้ว', 'Mail attachments claimed.'),
  bagFull: text('กระเป๋าเต็ม — ของยังอยู่ในจดหมาย ทำที่ว่างแล้วมารับใหม่ได้', 'Your bag is full. The items remain in the letter; make room and try again.'),
  staffGone: text('ของในจดหมายนี้ถูกรับไปแล้ว หรือทีมงานยกเลิกแล้ว', 'These items were already claimed or the staff canceled this letter.'),
  staffUnavailable: text('รับของไม่สำเร็จ ตรวจสอบการเชื่อมต่อแล้วลองใหม่อีกครั้ง', 'Could not claim items. Check your connection and try again.'),
  claimFailed: text('รับของไม่สำเร็จ', 'Could not claim items.'),
  staffArrived: text('มีจดหมายจากทีมงานมาส่งที่ตู้จดหมายหน้าบ้าน', 'A letter from the team arrived in your farmhouse mailbox.'),
  farmLoading: text('ฟาร์มกำลังโหลดอยู่…', 'Farm is loading…'),
  openFailed: text('เปิดจดหมายไม่สำเร็จ', 'Could not open letter.'),
  staffSender: 'ทีมงาน Quillowmeade',
};

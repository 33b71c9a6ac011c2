// Letters from the team, kept by the server: the inbox becomes custom letters ("staff:<server id>") in the
// mailbox, and claiming one asks the server, which pays it into the saved farm once. A claim keeps its
// request id until it is answered, so a claim whose answer was lost is sent again under the same id and the
// server answers it again instead of paying twice.
import { isRecord } from '../../common/container';
import type { Logger } from '../../common/container';
import type { GameStore } from '../GameStore';
import { readSavedBag } from '../inventory/bag';
import { isKnownItem } from '../items/catalogue';
import { MAX_GOLD, MAX_QUANTITY, MAIL_TEXTS, type Attachment, type MailStore, type ReceivedDate } from './MailStore';
import { STAFF_PREFIX, isStaffLetter } from './claim';

export type StaffClaim = 'claimed' | 'full' | 'gone' | 'unavailable' | 'nothing';

export interface StaffLetter {
  id: string;
  senderName: string | null;
  subject: string;
  body: string;
  gold: number;
  items: Array<{ itemId: string; quantity: number }>;
  createdAt: number;
  /** The story quest reading it starts (only a quest the game has survives delivery). */
  questOnRead: string | null;
}

/** What the claim needs of the online farm. */
export interface StaffMailPort {
  /** The server's claim on the saved farm (the saved-first gate); throws when it could not be asked. */
  claim(mailId: string, requestId: string): Promise<Record<string, unknown>>;
  /** Loads the farm again from the server. */
  reload(): Promise<void>;
  /** The farm's stores take the server's bag and gold without counting it as a change of the farm. */
  adopt(change: () => void): void;
}

/** The inbox answer read entry by entry: entries without a text id and subject are dropped. */
export function readInbox(raw: unknown): StaffLetter[] {
  const letters: StaffLetter[] = [];
  for (const entry of Array.isArray(raw) ? raw : []) {
    if (!isRecord(entry) || typeof entry.id !== 'string' || entry.id.length === 0 || typeof entry.subject !== 'string') continue;
    const gold = typeof entry.gold === 'number' && Number.isFinite(entry.gold) && entry.gold > 0 ? Math.floor(entry.gold) : 0;
    const items: StaffLetter['items'] = [];
    for (const item of Array.isArray(entry.items) ? entry.items : []) {
      if (isRecord(item) && typeof item.itemId === 'string' && typeof item.quantity === 'number' && Number.isFinite(item.quantity)) items.push({ itemId: item.itemId, quantity: item.quantity });
    }
    letters.push({
      id: entry.id,
      senderName: typeof entry.senderName === 'string' && entry.senderName.length > 0 ? entry.senderName : null,
      subject: entry.subject,
      body: typeof entry.body === 'string' ? entry.body : '',
      gold,
      items,
      createdAt: typeof entry.createdAt === 'number' ? entry.createdAt : 0,
      questOnRead: typeof entry.questOnRead === 'string' ? entry.questOnRead : null,
    });
  }
  return letters;
}

/** Delivers the server letters not yet recorded; answers how many arrived. */
export function deliverStaffLetters(mail: MailStore, letters: readonly StaffLetter[], today: ReceivedDate): number {
  let arrived = 0;
  for (const letter of letters) {
    const attachments: Attachment[] = [];
    if (letter.gold > 0) attachments.push({ type: 'gold', amount: Math.min(MAX_GOLD, letter.gold) });
    for (const item of letter.items) if (isKnownItem(item.itemId) && item.quantity >= 1) attachments.push({ type: 'item', itemId: item.itemId, quantity: Math.min(MAX_QUANTITY, Math.floor(item.quantity)) });
    const content = { kind: 'system', senderId: 'staff', senderName: letter.senderName ?? MAIL_TEXTS.staffSender, subject: letter.subject, body: letter.body, attachments, ...(letter.questOnRead ? { questOnRead: letter.questOnRead } : {}) };
    if (mail.deliverCustom(`${STAFF_PREFIX}${letter.id}`, content, today)) arrived++;
  }
  return arrived;
}

export class StaffClaims {
  /** The unanswered claim of each letter: its request id is sent again. */
  private readonly unanswered = new Map<string, string>();

  constructor(
    private readonly mail: MailStore,
    private readonly game: Pick<GameStore, 'applyBag' | 'addGold' | 'spendGold' | 'getState'>,
    private readonly port: StaffMailPort,
    private readonly log: Pick<Logger, 'warn'> = console,
    private readonly newId: () => string = () => crypto.randomUUID(),
  ) {}

  async claim(id: string): Promise<StaffClaim> {
    const letter = this.mail.get(id);
    if (!letter || !isStaffLetter(id) || letter.claimed || letter.attachments.length === 0) return 'nothing';
    const requestId = this.unanswered.get(id) ?? this.newId();
    this.unanswered.set(id, requestId);
    let answer: Record<string, unknown>;
    try {
      answer = await this.port.claim(id.slice(STAFF_PREFIX.length), requestId);
    } catch (error) {
      // no answer: the server may have paid; the next press asks again under the same request id
      this.log.warn('[mail] could not take a staff letter', error);
      return 'unavailable';
    }
    this.unanswered.delete(id);
    switch (answer.result) {
      case 'claimed':
        return this.adopt(id, answer);
      case 'bag_full':
        return 'full';
      case 'already':
      case 'revoked':
      case 'not_found':
        this.mail.markClaimed(id);
        // paid on another device or by a claim whose answer was lost: the server's farm holds it
        if (answer.result === 'already') await this.reload();
        return 'gone';
      case 'conflict':
        await this.reload();
        return 'unavailable';
      default:
        this.log.warn('[mail] could not take a staff letter', answer);
        return 'unavailable';
    }
  }

  private adopt(id: string, answer: Record<string, unknown>): StaffClaim {
    const bag = readSavedBag(answer.inventory);
    const gold = typeof answer.gold === 'number' && Number.isFinite(answer.gold) ? Math.max(0, Math.floor(answer.gold)) : null;
    this.mail.markClaimed(id);
    if (answer.repeated === true || !bag || gold === null) {
      // a repeated answer holds the bag of its first time, perhaps older than the farm now: load the farm instead
      void this.reload();
      return 'claimed';
    }
    this.port.adopt(() => {
      this.game.applyBag(bag);
      const delta = gold - this.game.getState().gold;
      if (delta > 0) this.game.addGold(delta);
      else if (delta < 0) this.game.spendGold(-delta);
    });
    return 'claimed';
  }

  private async reload(): Promise<void> {
    try {
      await this.port.reload();
    } catch (error) {
      this.log.warn('[mail] could not load the farm again after a staff letter', error);
    }
  }
}

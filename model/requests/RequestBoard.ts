// Posting the morning's request. Each farm day is decided once: nothing comes when another letter came that
// morning, before requests are unlocked, with three open, or on a day the week's schedule skips. Without the
// server the request is made here (id "request:<day>:<template>"); while the server keeps the world it is
// issued there (`mail_request_issue`), and the server's id, items and reward are the ones kept.
import type { Text } from '../../common/text';
import { randomUuid } from '../../common/uuid';
import { isKnownItem } from '../items/catalogue';
import { FARM_MESSAGES } from '../farm/messages';
import type { ReceivedDate, RequestLetters } from '../mail/MailStore';
import { chooseRequest, isRequestDay, type Offer, type RequestWorld } from './choice';
import { MAX_ACTIVE, type RequestStore } from './RequestStore';
import { deviceRequestId, REQUEST_TEXTS } from './submit';
import { templateById } from './templates';

/** The words of request letters, for the mail store. */
export const REQUEST_LETTERS: RequestLetters = {
  has: (templateId) => templateById(templateId) !== undefined,
  letter(templateId) {
    const t = templateById(templateId);
    return t ? { senderId: t.sender, senderName: t.senderName, subject: t.subject, body: t.body } : null;
  },
};

/** The server's request office (`mail_request_issue`); null without the server's world. */
export interface RequestServer {
  /** The server keeps the world now. */
  readonly active: boolean;
  issue(key: string, day: number, template: string, items: readonly string[], days: number): Promise<Record<string, unknown>>;
}

export interface RequestBoardDeps {
  store: RequestStore;
  mail: { deliverRequest(id: string, templateId: string, date: ReceivedDate): boolean };
  world(): RequestWorld;
  /** The quest `first_harvest` is done, or an adopted old farm. */
  unlocked(): boolean;
  say(message: Text): void;
  newKey?(): string;
}

/** A server answer as kept: its id, items and reward; null when it is not one. */
function readIssued(answer: Record<string, unknown>, offer: Offer): { id: string; offer: Offer } | null {
  if (answer.result !== 'issued' || typeof answer.id !== 'string' || answer.id.length === 0 || answer.id.length > 160) return null;
  const items = Array.isArray(answer.items) ? answer.items.filter(isKnownItem) : [];
  const reward = answer.reward;
  if (items.length === 0 || typeof reward !== 'number' || !Number.isInteger(reward) || reward < 0 || reward > 1_000_000) return null;
  return { id: answer.id, offer: { ...offer, items, reward } };
}

export class RequestBoard {
  private server: RequestServer | null = null;

  constructor(private readonly deps: RequestBoardDeps) {}

  /** The server's world, or none (offline, or a farm the device keeps). */
  connectServer(server: RequestServer | null): void {
    this.server = server;
  }

  /**
   * The morning's request; answers how many letters arrived now (a server request arrives later and tells
   * the player itself).
   */
  post(anyLetterToday: boolean, date: ReceivedDate): number {
    const { store } = this.deps;
    const day = date.day;
    store.setDay(day);
    if (!store.decide(day)) return 0;
    if (anyLetterToday || !this.deps.unlocked() || store.activeCount >= MAX_ACTIVE || !isRequestDay(store.seed, day)) return 0;
    const choice = chooseRequest(store.seed, day, store.recent, this.deps.world());
    if (!choice) return 0;
    const server = this.server?.active ? this.server : null;
    if (!server) return this.deliver(deviceRequestId(day, choice.template.id), choice.template.id, choice.offer, date) ? 1 : 0;
    void this.issue(server, choice.template.id, choice.offer, date);
    return 0;
  }

  private async issue(server: RequestServer, templateId: string, offer: Offer, date: ReceivedDate): Promise<void> {
    const key = (this.deps.newKey ?? randomUuid)();
    let issued: ReturnType<typeof readIssued> = null;
    try {
      issued = readIssued(await server.issue(key, date.day, templateId, offer.items, offer.days), offer);
      if (!issued) throw new Error('mail_request_issue gave no request');
    } catch (error) {
      console.warn("[mail] the server could not be asked for the morning's request", error);
      // a later delivery this day may try again
      this.deps.store.undecide(date.day);
      return;
    }
    if (this.deliver(issued.id, templateId, issued.offer, date)) this.deps.say(FARM_MESSAGES.mailArrived);
  }

  private deliver(id: string, templateId: string, offer: Offer, date: ReceivedDate): boolean {
    if (!this.deps.mail.deliverRequest(id, templateId, date)) return false;
    return this.deps.store.add(id, templateId, offer, date.day);
  }

  /** After a load from the server: open requests the server does not list as open can no longer be delivered. */
  adoptServerList(listed: ReadonlyArray<{ id: string; status: string }>): number {
    const open = new Set(listed.filter((r) => r.status === 'open').map((r) => r.id));
    let restricted = 0;
    for (const id of this.deps.store.openIds()) if (!open.has(id) && this.deps.store.restrict(id, REQUEST_TEXTS.unverified.th)) restricted++;
    return restricted;
  }
}

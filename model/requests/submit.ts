// Delivering a request: the bag must hold the quantity over the accepted items (the cheapest are taken
// first), then the items go and the gold comes in one journal record of kind `request`.
import { text, type Text } from '../../common/text';
import type { GameStore } from '../GameStore';
import { countInBag, removeFromBag } from '../inventory/bag';
import type { SectionRegistry } from '../farm/progression';
import { RESIDENTS_BY_ID } from '../residents/residents';
import type { ActionHooks, JournalDescriptor } from '../rules/hooks';
import { withinJournal } from '../rules/hooks';
import { baseValue } from './choice';
import { RequestStore, type RequestRecord } from './RequestStore';
import { templateById } from './templates';

export type SubmitRefusal = 'missing' | 'done' | 'expired' | 'restricted' | 'short';

export interface SubmitArgs {
  id: string;
  today: number;
}

export const REQUEST_TEXTS = {
  short: text('ของยังไม่ครบ', 'Not enough items.'),
  expired: text('คำขอนี้หมดอายุแล้ว', 'This request has expired.'),
  /** Set on requests the server does not list as open after a load. */
  unverified: text(
    'คำขอนี้มาจากระบบจดหมายเดิม เซิร์ฟเวอร์ตรวจสอบไม่ได้ จึงส่งของให้ไม่ได้ (ของในกระเป๋ายังอยู่ครบ)',
    'This request came from the old mail system. The server cannot verify it, so it cannot be delivered (everything in your bag is still there).',
  ),
  delivered: (name: Text, gold: number): Text => text(`ส่งของให้ ${name.th} แล้ว · +${gold}G`, `Delivered to ${name.en} · +${gold}G`),
} as const;

/** Requests made on this device carry this id; the server's own ids do not. */
export const deviceRequestId = (day: number, templateId: string): string => `request:${day}:${templateId}`;
const isDeviceId = (record: RequestRecord): boolean => record.id === deviceRequestId(record.day, record.templateId);

export const requestsOf = (sections: SectionRegistry): RequestStore | null => {
  const store = sections.get('requests');
  return store instanceof RequestStore ? store : null;
};

export function senderName(templateId: string): Text {
  const template = templateById(templateId);
  return RESIDENTS_BY_ID.get(template?.sender ?? '')?.name ?? template?.senderName ?? text('???', '???');
}

/** The units to take of each accepted item, cheapest first; null when the bag is short. */
function unitsToTake(game: GameStore, record: RequestRecord): Array<[string, number]> | null {
  const bag = game.getState().inventory;
  const items = [...record.items].sort((a, b) => baseValue(a) - baseValue(b));
  let left = record.quantity;
  const take: Array<[string, number]> = [];
  for (const item of items) {
    if (left === 0) break;
    const n = Math.min(left, countInBag(bag, item));
    if (n > 0) take.push([item, n]);
    left -= n;
  }
  return left === 0 ? take : null;
}

export function checkSubmit(game: GameStore, sections: SectionRegistry, { id, today }: SubmitArgs): SubmitRefusal | null {
  const store = requestsOf(sections);
  const record = store?.get(id);
  if (!store || !record) return 'missing';
  const status = store.status(id, today);
  if (status === 'completed') return 'done';
  if (status === 'restricted') return 'restricted';
  if (status === 'expired') return 'expired';
  return unitsToTake(game, record) ? null : 'short';
}

/** Runs after `checkSubmit` let it through; answers the gold paid. */
export function submitRequest(game: GameStore, sections: SectionRegistry, hooks: ActionHooks, { id, today }: SubmitArgs): { result: 'sent'; gold: number } {
  const store = requestsOf(sections)!;
  const record = store.get(id)!;
  const take = unitsToTake(game, record)!;
  // the server pays its own requests by id and day; a device request is known by its template
  const journal: JournalDescriptor = isDeviceId(record) ? { kind: 'request', source: record.templateId } : { kind: 'request', source: record.id, day: record.day };
  withinJournal(hooks, journal, () => {
    let bag = game.getState().inventory;
    for (const [item, n] of take) bag = removeFromBag(bag, item, n);
    game.applyBag(bag);
    store.complete(id, today);
    game.addGold(record.reward);
  });
  hooks.message?.(REQUEST_TEXTS.delivered(senderName(record.templateId), record.reward));
  return { result: 'sent', gold: record.reward };
}

/** What the player is told of a refusal. */
export function refusalText(sections: SectionRegistry, refusal: SubmitRefusal, id: string): Text | null {
  if (refusal === 'short') return REQUEST_TEXTS.short;
  if (refusal === 'expired') return REQUEST_TEXTS.expired;
  if (refusal === 'restricted') {
    const reason = requestsOf(sections)?.get(id)?.restricted;
    return restrictionText(reason ?? null);
  }
  return null;
}

/** A stored restriction as the player reads it (the server's own one has its English words). */
export function restrictionText(reason: string | null): Text | null {
  if (reason === null) return null;
  return reason === REQUEST_TEXTS.unverified.th ? REQUEST_TEXTS.unverified : text(reason, reason);
}

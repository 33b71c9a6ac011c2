// Claiming a letter kept on this device: every item goes into the bag or none does, then the gold, then the
// titles. Staff letters are the server's to pay (online/mail) and are never claimed here.
import { isRecord } from '../../common/container';
import type { GameStore } from '../GameStore';
import { addToBag, countInBag } from '../inventory/bag';
import { itemById } from '../items/catalogue';
import type { JournalDescriptor } from '../farm/journal';
import type { SectionRegistry } from '../farm/progression';
import type { ActionHooks } from '../rules/hooks';
import { withinJournal } from '../rules/hooks';
import { MailStore, type Attachment, type LetterView } from './MailStore';

export type ClaimRefusal = 'nothing' | 'full';

export const STAFF_PREFIX = 'staff:';
export const isStaffLetter = (id: string): boolean => id.startsWith(STAFF_PREFIX);

/** The mail store once it is plugged into the farm. */
export const mailOf = (sections: SectionRegistry): MailStore | null => {
  const mail = sections.get('mail');
  return mail instanceof MailStore ? mail : null;
};

/** The journal record a claim is written under: it follows the letter's id. */
export function claimJournal(id: string): JournalDescriptor {
  if (id.startsWith('daily_event_reward:')) return { kind: 'reward', source: `event:${id.split(':')[1] ?? ''}` };
  if (id.startsWith('citizen_registration_reward:')) return { kind: 'keep', source: 'citizen' };
  return { kind: 'reward', source: `mail:${id}` };
}

/** A key item the player already holds is not given again. */
function itemsToAdd(game: GameStore, attachments: readonly Attachment[]): Array<{ itemId: string; quantity: number }> {
  const bag = game.getState().inventory;
  const items: Array<{ itemId: string; quantity: number }> = [];
  for (const a of attachments) {
    if (a.type !== 'item') continue;
    if (itemById(a.itemId)?.keyItem && countInBag(bag, a.itemId) > 0) continue;
    items.push({ itemId: a.itemId, quantity: a.quantity });
  }
  return items;
}

function claimable(sections: SectionRegistry, id: string): LetterView | null {
  const letter = mailOf(sections)?.get(id);
  if (!letter || letter.claimed || letter.attachments.length === 0 || isStaffLetter(id)) return null;
  return letter;
}

export function checkClaim(game: GameStore, sections: SectionRegistry, id: string): ClaimRefusal | null {
  const letter = claimable(sections, id);
  if (!letter) return 'nothing';
  let bag = game.getState().inventory;
  for (const item of itemsToAdd(game, letter.attachments)) {
    const added = addToBag(bag, item.itemId, item.quantity);
    if (added.leftover > 0) return 'full';
    bag = added.bag;
  }
  return null;
}

/** Runs after `checkClaim` let it through: one journal record for the items and the gold. */
export function claimLetter(game: GameStore, sections: SectionRegistry, hooks: ActionHooks, id: string): 'claimed' {
  const letter = claimable(sections, id)!;
  withinJournal(hooks, claimJournal(id), () => {
    let bag = game.getState().inventory;
    for (const item of itemsToAdd(game, letter.attachments)) bag = addToBag(bag, item.itemId, item.quantity).bag;
    game.applyBag(bag);
    mailOf(sections)!.markClaimed(id);
    const gold = letter.attachments.reduce((sum, a) => sum + (a.type === 'gold' ? a.amount : 0), 0);
    if (gold > 0) game.addGold(gold);
  });
  for (const a of letter.attachments) if (a.type === 'title') unlockTitle(sections, a.titleId);
  return 'claimed';
}

/** Unlocks a title in the farm's `titles` section; the first one unlocked is worn at once. */
export function unlockTitle(sections: SectionRegistry, titleId: string): boolean {
  const saved = sections.serialize('titles');
  const record = isRecord(saved) ? saved : {};
  const unlocked = Array.isArray(record.unlocked) ? record.unlocked.filter((t): t is string => typeof t === 'string') : [];
  if (unlocked.includes(titleId)) return false;
  const equipped = typeof record.equipped === 'string' ? record.equipped : null;
  sections.store('titles', { ...record, unlocked: [...unlocked, titleId], equipped: equipped ?? (unlocked.length === 0 ? titleId : null) });
  return true;
}

// Giving a resident a gift from a bag slot: the resident's rules are checked first, then the item must
// still be in the slot; only then is one taken (journalled as a spend for a gift) and the friendship
// recorded. Nothing changes on a refusal.
import type { GameStore } from '../GameStore';
import type { PurchaseJournal } from '../character/clothingPurchase';
import type { GiftRefusal, RelationshipStore } from './RelationshipStore';
import type { Preference } from './residents';

export type GiftResult = { result: 'given'; item: string; preference: Preference; delta: number } | { result: 'short' } | { result: 'refused'; reason: GiftRefusal | 'no_friendships' };

export function giveGift(game: Pick<GameStore, 'getState' | 'removeItem'>, friends: RelationshipStore | null, journal: PurchaseJournal | null, npc: string, slot: number): GiftResult {
  if (!friends) return { result: 'refused', reason: 'no_friendships' };
  const stack = game.getState().inventory[slot];
  const item = stack?.itemId ?? '';
  const check = friends.checkGift(npc, item || '?');
  // an empty slot is a bag that no longer holds the item, unless the resident refuses anyone
  if (!check.ok && !(check.reason === 'unknown_item' && !stack)) return { result: 'refused', reason: check.reason };
  if (!stack || stack.quantity < 1) return { result: 'short' };
  const commit = () => {
    game.removeItem(slot, 1);
    return friends.commitGift(npc, item);
  };
  const done = journal ? journal.within({ kind: 'spend', source: 'gift' }, commit) : commit();
  if (typeof done === 'string') return { result: 'refused', reason: done };
  return { result: 'given', item, ...done };
}

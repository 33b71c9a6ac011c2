// Giving a resident a gift from a bag slot: the resident's rules are checked first, then the item must
// still be in the slot; only then is one taken (journalled as a spend for a gift) and the friendship
// recorded. Nothing changes on a refusal.
import type { GameStore } from '../GameStore';
import type { PurchaseJournal } from '../character/clothingPurchase';
import type { GiftRefusal, RelationshipStore } from './RelationshipStore';
import type { Preference } from './residents';

export type GiftResult = { result: 'given'; item: string; preference: Preference; delta: number } | { result: 'short' } | { result: 'refused'; reason: GiftRefusal | 'no_friendships' };
/** Why a gift is refused before anything changes: the resident's rules, or the slot no longer holding it. */
export type GiftRefusalWord = GiftRefusal | 'no_friendships' | 'short';

export function checkGift(game: Pick<GameStore, 'getState'>, friends: RelationshipStore | null, npc: string, slot: number): GiftRefusalWord | null {
  if (!friends) return 'no_friendships';
  const stack = game.getState().inventory[slot];
  const check = friends.checkGift(npc, stack?.itemId || '?');
  // an empty slot is a bag that no longer holds the item, unless the resident refuses anyone
  if (!check.ok && !(check.reason === 'unknown_item' && !stack)) return check.reason;
  if (!stack || stack.quantity < 1) return 'short';
  return null;
}

/** Gives the item once `checkGift` let it through: one taken from the slot, the friendship recorded. */
export function giveGift(game: Pick<GameStore, 'getState' | 'removeItem'>, friends: RelationshipStore | null, journal: PurchaseJournal | null, npc: string, slot: number): GiftResult {
  const refusal = checkGift(game, friends, npc, slot);
  if (refusal) return asGiftResult(refusal);
  const item = game.getState().inventory[slot]!.itemId;
  const commit = () => {
    game.removeItem(slot, 1);
    return friends!.commitGift(npc, item);
  };
  const done = journal ? journal.within({ kind: 'spend', source: 'gift' }, commit) : commit();
  if (typeof done === 'string') return { result: 'refused', reason: done };
  return { result: 'given', item, ...done };
}

/** A refusal word as the gift's answer. */
export const asGiftResult = (result: GiftResult | GiftRefusalWord): GiftResult =>
  typeof result !== 'string' ? result : result === 'short' ? { result: 'short' } : { result: 'refused', reason: result };

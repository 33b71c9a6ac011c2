// Buying clothes with gold: checked first (a gold price, the gender may wear it, not owned yet, gold
// enough), then the gold paid and the item added to the owned clothes in one journalled step.
import type { CharacterLook } from '../gameState.ts';
import { allowsGender, wardrobeItem } from './catalogue.ts';

export type ClothingPurchase = 'bought' | 'unknown' | 'not_sold' | 'owned' | 'short';

export interface ClothingBuyer {
  getState(): { gold: number; ownedClothes: readonly string[]; character: CharacterLook | null };
  spendGold(n: number): boolean;
  addOwnedClothing(id: string): boolean;
}

/** The farm's journal, when the farm is there: every gold change of a purchase is one record. */
export interface PurchaseJournal {
  within<T>(descriptor: { kind: string; source?: string }, action: () => T): T;
}

/** What buying would refuse with, or null when it may go ahead. */
export function checkClothing(player: ClothingBuyer, id: string): Exclude<ClothingPurchase, 'bought'> | null {
  const item = wardrobeItem(id);
  if (!item) return 'unknown';
  const state = player.getState();
  if (item.price === undefined || (state.character && !allowsGender(item, state.character.gender))) return 'not_sold';
  if (state.ownedClothes.includes(id)) return 'owned';
  if (state.gold < item.price) return 'short';
  return null;
}

/** Pays for a piece `checkClothing` let through and adds it to the owned clothes. */
export function payClothing(player: ClothingBuyer, id: string, journal?: PurchaseJournal | null): 'bought' {
  const price = wardrobeItem(id)?.price ?? 0;
  const pay = () => {
    player.spendGold(price);
    player.addOwnedClothing(id);
  };
  if (journal) journal.within({ kind: 'buy', source: `clothing:${id}` }, pay);
  else pay();
  return 'bought';
}

export function buyClothing(player: ClothingBuyer, id: string, journal?: PurchaseJournal | null): ClothingPurchase {
  return checkClothing(player, id) ?? payClothing(player, id, journal);
}

// What the player store needs from the wardrobe to check stored data: looks keep their shoes, and
// only clothes with a price can be owned.
import type { MergeRules } from '../gameState.ts';
import { isPurchasable } from './catalogue.ts';
import { readLook } from './look.ts';

export const WARDROBE_MERGE_RULES: MergeRules = {
  validateCharacter: readLook,
  isPurchasableClothing: isPurchasable,
};

import { describe, expect, it } from 'vitest';
import { readSavedBag } from '../inventory/bag';
import { GEM_SHOP_TEXTS, gemRefusalOf, readGemCatalog, readGemPurchase } from './gems';

describe('the gem shop reading the server', () => {
  it('keeps the offers with a product id and a whole gem price, in order', () => {
    const offers = readGemCatalog([
      { productId: 'potion_pack', priceGems: 30, itemId: 'growth_potion_2', quantity: 3, labelTh: 'ชุดยาเร่งโต', labelEn: 'Growth pack' },
      { productId: 'bare', priceGems: 0 },
      { productId: 'negative', priceGems: -5 },
      { productId: 'fraction', priceGems: 2.5 },
      { productId: '', priceGems: 5 },
      { priceGems: 5 },
      'potion_pack',
      null,
    ]);
    expect(offers).toEqual([
      { productId: 'potion_pack', priceGems: 30, itemId: 'growth_potion_2', quantity: 3, label: { th: 'ชุดยาเร่งโต', en: 'Growth pack' } },
      { productId: 'bare', priceGems: 0, itemId: null, quantity: 1, label: null },
    ]);
    expect(readGemCatalog({ productId: 'x', priceGems: 1 })).toEqual([]);
  });

  it('reads a purchase only when every part of it is there', () => {
    const answer = { revision: 4, balance: 70, itemId: 'growth_potion_2', quantity: 3, inventory: [{ itemId: 'growth_potion_2', quantity: 3 }], repeated: true };
    expect(readGemPurchase(answer, readSavedBag)).toMatchObject({ balance: 70, itemId: 'growth_potion_2', quantity: 3, repeated: true });
    expect(readGemPurchase(answer, readSavedBag)?.bag[0]).toMatchObject({ itemId: 'growth_potion_2', quantity: 3 });
    for (const broken of [{ inventory: 'bag' }, { balance: -1 }, { balance: '70' }, { quantity: 0 }, { itemId: 7 }])
      expect(readGemPurchase({ ...answer, ...broken }, readSavedBag), JSON.stringify(broken)).toBeNull();
  });

  it.each([
    [new Error('P0001: not_enough_gems'), 'not_enough_gems', 'Not enough Gems.'],
    [new Error('bag_full'), 'bag_full', 'Your bag is full. Free a slot first.'],
    ['farm_not_saved', 'farm_not_saved', 'The farm was just saved elsewhere. Please try again.'],
    [new Error('revision_conflict'), 'revision_conflict', 'The farm was just saved elsewhere. Please try again.'],
    [new TypeError('Failed to fetch'), 'failed', 'The purchase did not go through. Please try again.'],
    [undefined, 'failed', 'The purchase did not go through. Please try again.'],
  ])('a refusal %s reads as %s', (error, word, english) => {
    const reason = gemRefusalOf(error);
    expect(reason).toBe(word);
    expect(GEM_SHOP_TEXTS.refusals[reason].en).toBe(english);
  });
});

// The cooking rules' view of the program's item catalogue: the ingredient kinds and item names.

import { text, type Text } from '../../common/text';
import { buildCatalogue, catalogue, type Catalogue } from '../items/catalogue';
import { buildIngredientCategories, type CookingCatalogue } from './ingredientPlan';

const cache = new WeakMap<Catalogue, CookingCatalogue>();

/** Built once per item catalogue; names in both languages come from the Thai and English catalogues. */
export function cookingCatalogue(items: Catalogue = catalogue()): CookingCatalogue {
  let built = cache.get(items);
  if (!built) {
    const thai = items.language === 'th' ? items : buildCatalogue('th');
    const english = items.language === 'en' ? items : buildCatalogue('en');
    built = {
      categories: buildIngredientCategories(items.items.values()),
      itemName: (id: string): Text => text(thai.items.get(id)?.name ?? id, english.items.get(id)?.name ?? id),
    };
    cache.set(items, built);
  }
  return built;
}

// The cooking rules' view of the program's item catalogue: the ingredient kinds and item names.

import { catalogue, type Catalogue } from '../items/catalogue';
import { itemName } from '../rules/itemNames';
import { buildIngredientCategories, type CookingCatalogue } from './ingredientPlan';

const cache = new WeakMap<Catalogue, CookingCatalogue>();

/** Built once per item catalogue. */
export function cookingCatalogue(items: Catalogue = catalogue()): CookingCatalogue {
  let built = cache.get(items);
  if (!built) {
    built = { categories: buildIngredientCategories(items.items.values()), itemName };
    cache.set(items, built);
  }
  return built;
}

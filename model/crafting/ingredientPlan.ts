// Which bag items a dish would use: each ingredient line takes its item, or the items of its kind cheapest
// first, never counting a unit twice across lines.

import type { Text } from '../../common/text';
import { FISH_RARITY, INGREDIENT_CATEGORY_LABELS, RARITY_ORDER, type Dish, type IngredientCategory } from './dishes';

/** A bag slot as the cooking rules read it (stacks with data, such as tools, are never ingredients). */
export type BagSlot = { readonly itemId: string; readonly quantity: number; readonly data?: unknown } | null;

/** What the ingredient rules need to know of an item from the catalogue. */
export interface CatalogueItem {
  readonly id: string;
  readonly price: number;
  readonly sellBase?: number;
  readonly category?: string;
  readonly food?: boolean;
}

export type IngredientCategories = Readonly<Record<IngredientCategory, readonly string[]>>;

export interface CookingCatalogue {
  readonly categories: IngredientCategories;
  itemName(itemId: string): Text;
}

export interface PlanLine {
  label: Text;
  itemId?: string;
  category?: IngredientCategory;
  picks: Record<string, number>;
  required: number;
  available: number;
  enough: boolean;
}

export interface IngredientPlan {
  dish: Dish;
  lines: PlanLine[];
  /** Units taken per item over all lines. */
  picks: Record<string, number>;
  hasIngredients: boolean;
}

/** Resale value of an item: half its sell base, floored. */
export const sellValue = (item: CatalogueItem): number => Math.floor((item.sellBase ?? item.price) / 2);

const rarityRank = (id: string): number => {
  const rarity = FISH_RARITY[id];
  return rarity ? RARITY_ORDER.indexOf(rarity) : -1;
};

/** Builds the category lists from the catalogue, each in the order it is used up. */
export function buildIngredientCategories(items: Iterable<CatalogueItem>): IngredientCategories {
  const all = [...items];
  const byUse = (list: CatalogueItem[]): string[] =>
    list
      .sort((a, b) => sellValue(a) - sellValue(b) || rarityRank(a.id) - rarityRank(b.id) || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0))
      .map((entry) => entry.id);
  const fish = all.filter((entry) => Object.hasOwn(FISH_RARITY, entry.id));
  return {
    vegetable: byUse(all.filter((entry) => entry.category === 'crop' && entry.food && entry.id !== 'rice')),
    fish_any: byUse([...fish]),
    fish_common: byUse(fish.filter((entry) => FISH_RARITY[entry.id] === 'common')),
    fish_uncommon_plus: byUse(fish.filter((entry) => FISH_RARITY[entry.id] !== 'common')),
    forage: byUse(all.filter((entry) => entry.category === 'forage' && entry.food)),
  };
}

/** Units of each item in the bag, counting only stacks without data. */
export function bagCounts(bag: readonly BagSlot[]): Map<string, number> {
  const counts = new Map<string, number>();
  for (const slot of bag) {
    if (slot && slot.data === undefined && slot.quantity > 0) counts.set(slot.itemId, (counts.get(slot.itemId) ?? 0) + slot.quantity);
  }
  return counts;
}

export function planIngredients(dish: Dish, bag: readonly BagSlot[] | Map<string, number>, catalogue: CookingCatalogue): IngredientPlan {
  const owned = bag instanceof Map ? bag : bagCounts(bag);
  const taken = new Map<string, number>();
  const lines: PlanLine[] = [];
  for (const ingredient of dish.ingredients) {
    const candidates = 'itemId' in ingredient ? [ingredient.itemId] : catalogue.categories[ingredient.category];
    const free = (id: string) => Math.max(0, (owned.get(id) ?? 0) - (taken.get(id) ?? 0));
    const available = candidates.reduce((sum, id) => sum + free(id), 0);
    const picks: Record<string, number> = {};
    let left = ingredient.quantity;
    for (const id of candidates) {
      if (left <= 0) break;
      const take = Math.min(left, free(id));
      if (take <= 0) continue;
      picks[id] = take;
      taken.set(id, (taken.get(id) ?? 0) + take);
      left -= take;
    }
    lines.push({
      label: 'itemId' in ingredient ? catalogue.itemName(ingredient.itemId) : INGREDIENT_CATEGORY_LABELS[ingredient.category],
      ...('itemId' in ingredient ? { itemId: ingredient.itemId } : { category: ingredient.category }),
      picks,
      required: ingredient.quantity,
      available,
      enough: left <= 0,
    });
  }
  return { dish, lines, picks: Object.fromEntries(taken), hasIngredients: lines.every((line) => line.enough) };
}

/** How many of the dish the bag allows, planning each one on what the previous ones left. */
export function howMany(dish: Dish, bag: readonly BagSlot[], catalogue: CookingCatalogue, most = 99): number {
  const left = bagCounts(bag);
  let made = 0;
  while (made < most) {
    const plan = planIngredients(dish, left, catalogue);
    if (!plan.hasIngredients) break;
    for (const [id, quantity] of Object.entries(plan.picks)) left.set(id, left.get(id)! - quantity);
    made++;
  }
  return made;
}

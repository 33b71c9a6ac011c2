// The stove: whether the player may cook yet, and what the cooking dialog lists.

import { text, type Language, type Text } from '../../common/text';
import { itemName } from '../rules/itemNames';
import { COOK_MESSAGES } from './cook';
import { DISH_GROUP_LABELS, DISHES, DISHES_BY_ID, TIERS, type Dish, type DishGroup } from './dishes';
import { howMany, type BagSlot, type CookingCatalogue } from './ingredientPlan';

export const COOKING_TAUGHT_FLAG = 'cooking_taught';

export type DishFilter = 'all' | 'can_cook' | 'locked';

export const DISH_FILTER_LABELS: Readonly<Record<DishFilter, Text>> = {
  all: text('ทั้งหมด', 'All'),
  can_cook: text('ทำได้ตอนนี้', 'Can cook'),
  locked: text('ยังไม่ปลดล็อก', 'Locked'),
};

export const STOVE_TEXTS = {
  search: text('ค้นหาชื่ออาหาร...', 'Search dishes...'),
  onIsland: text('(บนเกาะ)', '(on an island)'),
  oneBuff: text('(มีผลได้ครั้งละ 1 อย่าง)', '(one food buff at a time)'),
  fewer: text('ลด', 'Fewer'),
  more: text('เพิ่ม', 'More'),
} as const;
export const upToLabel = (n: number): Text => text(`ทำได้สูงสุด ${n}`, `Up to ${n}`);
export const tapForMostLabel = (n: number): Text => text(`แตะตัวเลขเพื่อทำสูงสุด (${n})`, `Tap the number to make the most (${n})`);

/** The stove answers only after the cooking lesson; the refusal to show otherwise. */
export const stoveRefusal = (hasFlag: (flag: string) => boolean): Text | null =>
  hasFlag(COOKING_TAUGHT_FLAG) ? null : COOK_MESSAGES.stoveLocked;

/** Items only the stove makes: holding one shows an older save already had the cooking lesson. */
export const isCookingOnlyItem = (itemId: string): boolean => DISHES_BY_ID.has(itemId);

/** Group tabs shown: those with dishes, then "All". */
export const dishGroupTabs = (): Array<DishGroup | 'all'> => [
  ...(['main', 'soup', 'snack', 'drink'] as const).filter((group) => DISHES.some((dish) => dish.group === group)),
  'all',
];

export interface DishEntry {
  dish: Dish;
  locked: boolean;
  most: number;
  groupLabel: Text;
}

export function dishList(
  options: { filter: DishFilter; group: DishGroup | 'all'; search: string; language: Language },
  cookingLevel: number,
  bag: readonly BagSlot[],
  kitchen: CookingCatalogue,
): DishEntry[] {
  const needle = options.search.trim().toLocaleLowerCase();
  return DISHES.filter((dish) => options.group === 'all' || dish.group === options.group)
    .filter((dish) => !needle || itemName(dish.id)[options.language].toLocaleLowerCase().includes(needle))
    .map((dish) => {
      const locked = cookingLevel < TIERS[dish.tier].level;
      return { dish, locked, most: locked ? 0 : howMany(dish, bag, kitchen), groupLabel: DISH_GROUP_LABELS[dish.group] };
    })
    .filter((entry) => options.filter === 'all' || (options.filter === 'locked' ? entry.locked : entry.most > 0));
}

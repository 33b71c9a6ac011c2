// What the crafting dialog lists: the recipes of a station's category, their tab inside it, and the sort orders.

import { text, type Language, type Text } from '../../common/text';
import { itemName } from '../rules/itemNames';
import { isLocked, mostCraftable, type CraftContext } from './craft';
import { OTHER_GROUP, RECIPES, SUB_GROUPS, type Recipe, type RecipeCategory } from './recipes';

export type RecipeSort = 'order' | 'craftable' | 'name';

export const SORT_LABELS: Readonly<Record<RecipeSort, Text>> = {
  order: text('ลำดับ', 'Order'),
  craftable: text('ทำได้ก่อน', 'Craftable'),
  name: text('ชื่อ', 'Name'),
};

/** Furniture tabs, by the kind of thing the output is (fences go to paths, lamps to decor). */
export const FURNITURE_GROUPS = {
  paths: text('ทางเดิน', 'Paths'),
  decor: text('ของตกแต่ง', 'Decor'),
  functional: text('ใช้งาน', 'Functional'),
  seating: text('ที่นั่ง', 'Seating'),
  tables: text('โต๊ะ', 'Tables'),
  beds: text('เตียง', 'Beds'),
} as const;

const FUNCTIONAL = new Set(['wooden_chest', 'furnace']);
const DECOR = new Set(['shell_lantern', 'starfish_lamp']);

/** The tab a recipe shows under inside its category; smelting has none. */
export function recipeGroup(recipe: Recipe): Text | null {
  if (recipe.category === 'smelting') return null;
  if (recipe.category === 'furniture') {
    const id = recipe.output;
    if (id.startsWith('fence_')) return FURNITURE_GROUPS.paths;
    if (DECOR.has(id)) return FURNITURE_GROUPS.decor;
    if (FUNCTIONAL.has(id)) return FURNITURE_GROUPS.functional;
    if (id.startsWith('chair_') || id.startsWith('sofa_')) return FURNITURE_GROUPS.seating;
    if (id.startsWith('table_')) return FURNITURE_GROUPS.tables;
    if (id.startsWith('bed_')) return FURNITURE_GROUPS.beds;
    return OTHER_GROUP;
  }
  return SUB_GROUPS[recipe.category].find((group) => group.outputs.includes(recipe.output))?.label ?? OTHER_GROUP;
}

export interface RecipeEntry {
  recipe: Recipe;
  locked: boolean;
  most: number;
}

/** The category's recipes with their locked state and the most that can be made, sorted. */
export function recipeList(category: RecipeCategory, sort: RecipeSort, ctx: Pick<CraftContext, 'player' | 'skillLevel' | 'hasFlag'>, language: Language): RecipeEntry[] {
  const state = ctx.player.getState();
  const entries = RECIPES.filter((recipe) => recipe.category === category).map((recipe) => {
    const locked = isLocked(recipe, ctx);
    return { recipe, locked, most: locked ? 0 : mostCraftable(recipe, state) };
  });
  if (sort === 'order') return entries;
  if (sort === 'name') {
    const collator = new Intl.Collator(language);
    return entries.sort((a, b) => collator.compare(itemName(a.recipe.output)[language], itemName(b.recipe.output)[language]));
  }
  const rank = (entry: RecipeEntry) => (entry.most > 0 ? 0 : entry.locked ? 2 : 1);
  return entries.sort((a, b) => rank(a) - rank(b));
}

/** The count chosen in the dialog, clamped to 1..most. */
export const clampCount = (count: number, most: number): number => Math.max(1, Math.min(Math.max(1, most), Math.floor(count) || 1));

// The crafting recipes of the crafting table and the furnace, and the furniture recipes learnt from sheets.

import { text, type Text } from '../../common/text';
import type { SkillId } from '../skills/skillData';

export type RecipeCategory = 'tools' | 'bait' | 'furniture' | 'smelting';
export type Station = 'table' | 'furnace';

export interface ItemAmount {
  readonly itemId: string;
  readonly quantity: number;
}

export interface Recipe {
  readonly id: string;
  readonly output: string;
  readonly outputQuantity: number;
  readonly category: RecipeCategory;
  readonly inputs: readonly ItemAmount[];
  /** Recipe sheet item; learnt when the recipe id is among the unlocked recipes. */
  readonly sheet?: string;
  /** Story flag that must be set, and who teaches it. */
  readonly flag?: string;
  readonly taughtBy?: Text;
  readonly skill?: { readonly id: SkillId; readonly level: number };
  /** Gold paid per craft. */
  readonly gold?: number;
}

export const STATION_CATEGORIES: Readonly<Record<Station, readonly RecipeCategory[]>> = {
  table: ['tools', 'bait', 'furniture'],
  furnace: ['smelting'],
};

export const STATION_TITLES: Readonly<Record<Station, Text>> = {
  table: text('🔨 โต๊ะคราฟต์', '🔨 Crafting Table'),
  furnace: text('🔥 เตาหลอม', '🔥 Furnace'),
};

export const CATEGORY_LABELS: Readonly<Record<RecipeCategory, Text>> = {
  tools: text('อุปกรณ์', 'Tools'),
  bait: text('ของใช้', 'Supplies'),
  furniture: text('เฟอร์นิเจอร์', 'Furniture'),
  smelting: text('หลอมแร่', 'Smelting'),
};

/** Tabs inside a category; an output not listed goes to "Other" (furniture tabs follow the decoration shelf). */
export const SUB_GROUPS: Readonly<Record<'tools' | 'bait', ReadonlyArray<{ readonly label: Text; readonly outputs: readonly string[] }>>> = {
  tools: [
    { label: text('เครื่องมือ', 'Tools'), outputs: ['copper_axe', 'steel_axe', 'basic_pickaxe', 'copper_pickaxe', 'iron_pickaxe', 'gold_pickaxe'] },
    { label: text('อาวุธ', 'Weapons'), outputs: ['wooden_sword', 'stone_sword', 'iron_sword'] },
    { label: text('ชุดเกราะ', 'Armor'), outputs: ['shell_armor'] },
  ],
  bait: [
    { label: text('เหยื่อ', 'Bait'), outputs: ['worm_bait', 'insect_bait', 'premium_bait'] },
    { label: text('วัสดุ', 'Materials'), outputs: ['rope', 'fabric', 'iron_nail'] },
    { label: text('ยา', 'Potions'), outputs: ['sea_recovery_potion'] },
  ],
};
export const OTHER_GROUP = text('อื่นๆ', 'Other');

const MINE_KEEPER = text('ผู้ดูแลเหมือง', 'the mine keeper');
const MAE_SAI = text('แม่สาย', 'Mae Sai');
const UNCLE_SANTA = text('ลุงซานต้า', 'Uncle Santa');

const r = (
  id: string,
  outputQuantity: number,
  category: RecipeCategory,
  inputs: Record<string, number>,
  extra: Partial<Recipe> = {},
): Recipe => ({
  id,
  output: id,
  outputQuantity,
  category,
  inputs: Object.entries(inputs).map(([itemId, quantity]) => ({ itemId, quantity })),
  ...extra,
});

export const BASE_RECIPES: readonly Recipe[] = [
  r('wooden_chest', 1, 'furniture', { wood: 20 }),
  r('basic_pickaxe', 1, 'tools', { wood: 10, stone: 5 }, { flag: 'pickaxe_recipe', taughtBy: MINE_KEEPER }),
  r('copper_pickaxe', 1, 'tools', { wood: 10, copper_ore: 8, stone: 3 }, { sheet: 'recipe_copper_pickaxe' }),
  r('iron_pickaxe', 1, 'tools', { wood: 12, iron_ore: 8, stone: 5 }, { sheet: 'recipe_iron_pickaxe' }),
  r('gold_pickaxe', 1, 'tools', { wood: 15, gold_ore: 10, iron_ore: 5 }, { sheet: 'recipe_gold_pickaxe' }),
  r('copper_axe', 1, 'tools', { wood: 10, copper_ore: 8, stone: 3 }, { sheet: 'recipe_copper_axe' }),
  r('iron_axe', 1, 'tools', { wood: 12, iron_ore: 8, stone: 5 }, { sheet: 'recipe_iron_axe', output: 'steel_axe' }),
  r('worm_bait', 3, 'bait', { fiber: 2 }),
  r('insect_bait', 3, 'bait', { fiber: 2, wild_cherry: 1 }),
  r('premium_bait', 3, 'bait', { worm_bait: 2, insect_bait: 1, shrimp_bait: 1 }, { skill: { id: 'fishing', level: 5 } }),
  r('krathong', 1, 'bait', { wood: 2, fiber: 4 }, { flag: 'krathong_recipe', taughtBy: MAE_SAI }),
  r('christmas_ornament', 1, 'bait', { stone: 2, fiber: 2 }, { flag: 'christmas_ornament_recipe', taughtBy: UNCLE_SANTA }),
  r('rope', 1, 'bait', { fiber: 2 }),
  r('fabric', 1, 'bait', { fiber: 3 }),
  r('iron_nail', 5, 'bait', { iron_bar: 1 }),
  r('furnace', 1, 'furniture', { stone: 30, copper_ore: 5 }),
  r('iron_bar', 1, 'smelting', { iron_ore: 2, wood: 1 }),
  r('wooden_sword', 1, 'tools', { wood: 10, fiber: 3 }, { skill: { id: 'combat', level: 1 }, gold: 100 }),
  r('stone_sword', 1, 'tools', { wood: 5, stone: 12, copper_ore: 2 }, { skill: { id: 'combat', level: 3 }, gold: 350 }),
  r('iron_sword', 1, 'tools', { wood: 5, iron_bar: 5, stone: 8 }, { skill: { id: 'combat', level: 5 }, gold: 900 }),
  r('sea_recovery_potion', 1, 'bait', { sea_gel: 3, pure_water_drop: 1 }),
  r('shell_lantern', 1, 'furniture', { pearl_shell: 5, wood: 10, tiny_pearl: 1 }),
  r('starfish_lamp', 1, 'furniture', { starfish_fragment: 8, coral_dust: 5, glowing_starfish: 1 }),
];

export interface FurnitureRecipeRow {
  readonly id: string;
  /** Ready-made price of the furniture. */
  readonly price: number;
  readonly sheetPrice: number;
  readonly inputs: Readonly<Record<string, number>>;
}

export const FURNITURE_RECIPE_ROWS: readonly FurnitureRecipeRow[] = [
  { id: 'chair_wood', price: 300, sheetPrice: 180, inputs: { wood: 6 } },
  { id: 'chair_wicker', price: 450, sheetPrice: 250, inputs: { wood: 4, fiber: 20 } },
  { id: 'chair_blue', price: 650, sheetPrice: 350, inputs: { wood: 6, fiber: 20, copper_ore: 1 } },
  { id: 'table_coffee', price: 600, sheetPrice: 360, inputs: { wood: 12, stone: 6 } },
  { id: 'table_work', price: 1000, sheetPrice: 550, inputs: { wood: 18, copper_ore: 3 } },
  { id: 'table_dining', price: 1400, sheetPrice: 700, inputs: { wood: 24, stone: 4, copper_ore: 2 } },
  { id: 'sofa_brown', price: 1600, sheetPrice: 800, inputs: { wood: 14, fiber: 40, copper_ore: 2 } },
  { id: 'sofa_cream', price: 1800, sheetPrice: 900, inputs: { wood: 16, fiber: 60, daisy: 3 } },
  { id: 'bed_plain', price: 1800, sheetPrice: 900, inputs: { wood: 28, fiber: 30 } },
  { id: 'bed_dark', price: 2400, sheetPrice: 1100, inputs: { wood: 36, fiber: 30, coal: 3 } },
  { id: 'bed_floral', price: 2800, sheetPrice: 1250, inputs: { wood: 35, fiber: 40, copper_ore: 2, rose: 2 } },
  { id: 'bed_pink', price: 3200, sheetPrice: 1400, inputs: { wood: 35, fiber: 50, copper_ore: 4, cosmos: 3 } },
  { id: 'sofa_green', price: 3600, sheetPrice: 1500, inputs: { wood: 35, fiber: 60, iron_ore: 3, lettuce: 3 } },
  { id: 'fence_rail', price: 150, sheetPrice: 80, inputs: { wood: 4 } },
  { id: 'fence_picket', price: 200, sheetPrice: 100, inputs: { wood: 5 } },
  { id: 'fence_plank_vine', price: 300, sheetPrice: 150, inputs: { wood: 5, fiber: 10 } },
  { id: 'fence_vine_lattice', price: 350, sheetPrice: 180, inputs: { wood: 6, fiber: 12 } },
  { id: 'fence_white_picket', price: 400, sheetPrice: 200, inputs: { wood: 6, stone: 4, fiber: 4 } },
  { id: 'fence_rustic_flower', price: 400, sheetPrice: 200, inputs: { wood: 6, fiber: 10, daisy: 1 } },
  { id: 'fence_hedge', price: 450, sheetPrice: 220, inputs: { fiber: 30, wood: 2, rose: 1 } },
  { id: 'fence_stone_wall', price: 450, sheetPrice: 230, inputs: { stone: 16, fiber: 6 } },
  { id: 'fence_iron_stone', price: 750, sheetPrice: 380, inputs: { stone: 10, iron_ore: 2, coal: 1 } },
];

export const FURNITURE_RECIPES: readonly Recipe[] = FURNITURE_RECIPE_ROWS.map((row) =>
  r(row.id, 1, 'furniture', row.inputs, { sheet: `recipe_${row.id}` }),
);

/** Every recipe in dialog order: the base recipes, then the furniture recipes. */
export const RECIPES: readonly Recipe[] = [...BASE_RECIPES, ...FURNITURE_RECIPES];
export const RECIPES_BY_ID: ReadonlyMap<string, Recipe> = new Map(RECIPES.map((recipe) => [recipe.id, recipe]));
/** The recipe a sheet item teaches. */
export const RECIPE_BY_SHEET: ReadonlyMap<string, Recipe> = new Map(
  RECIPES.filter((recipe) => recipe.sheet).map((recipe) => [recipe.sheet!, recipe]),
);

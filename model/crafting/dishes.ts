// The dishes of the house stove: tiers, ingredients (an item or any item of a kind) and food buffs.

import { text, type Text } from '../../common/text';

export type BuffEffect = 'FISHING_BITE_RATE' | 'FARMING_ENERGY_COST' | 'MINING_ENERGY_COST' | 'ALL_ENERGY_COST';
export type IngredientCategory = 'vegetable' | 'fish_any' | 'fish_common' | 'fish_uncommon_plus' | 'forage';
export type DishGroup = 'main' | 'soup' | 'snack' | 'drink';
export type Tier = 1 | 2 | 3 | 4 | 5;

export type Ingredient =
  | { readonly itemId: string; readonly quantity: number }
  | { readonly category: IngredientCategory; readonly quantity: number };

export interface Buff {
  readonly effect: BuffEffect;
  /** 0–1. */
  readonly magnitude: number;
  readonly durationMs: number;
}

export interface Dish {
  readonly id: string;
  readonly group: DishGroup;
  readonly tier: Tier;
  readonly ingredients: readonly Ingredient[];
  readonly buff?: Buff;
  /** Hearts healed when eaten on an island. */
  readonly islandHp?: number;
}

/** Cooking level required and cooking experience per dish, by tier. */
export const TIERS: Readonly<Record<Tier, { readonly level: number; readonly exp: number }>> = {
  1: { level: 0, exp: 15 },
  2: { level: 2, exp: 24 },
  3: { level: 3, exp: 36 },
  4: { level: 4, exp: 54 },
  5: { level: 5, exp: 75 },
};

const MINUTE_MS = 60_000;
const item = (itemId: string, quantity: number): Ingredient => ({ itemId, quantity });
const any = (category: IngredientCategory, quantity: number): Ingredient => ({ category, quantity });
const buff = (effect: BuffEffect, magnitude: number, minutes: number): Buff => ({ effect, magnitude, durationMs: minutes * MINUTE_MS });

export const DISHES: readonly Dish[] = [
  { id: 'steamed_rice', group: 'main', tier: 1, ingredients: [item('rice', 2)] },
  { id: 'wild_cherry_jam', group: 'snack', tier: 1, ingredients: [item('wild_cherry', 3)] },
  { id: 'grilled_fish', group: 'main', tier: 1, ingredients: [any('fish_common', 1)] },
  { id: 'bread', group: 'snack', tier: 1, ingredients: [item('rice', 2), item('potato', 1)] },
  { id: 'rice_ball', group: 'main', tier: 1, ingredients: [item('rice', 2), any('fish_common', 1)] },
  { id: 'garden_salad', group: 'main', tier: 2, ingredients: [any('vegetable', 2), item('wild_cherry', 1)] },
  { id: 'vegetable_soup', group: 'soup', tier: 2, ingredients: [any('vegetable', 3)] },
  { id: 'fish_soup', group: 'soup', tier: 2, ingredients: [any('fish_common', 1), any('vegetable', 2)] },
  { id: 'vegetable_rice_bowl', group: 'main', tier: 3, ingredients: [item('rice', 2), any('vegetable', 2)] },
  { id: 'fishermans_rice_bowl', group: 'main', tier: 3, ingredients: [item('rice', 2), any('fish_any', 2)], buff: buff('FISHING_BITE_RATE', 0.1, 3) },
  { id: 'hearty_farm_stew', group: 'soup', tier: 3, ingredients: [any('vegetable', 3), item('rice', 2)], buff: buff('FARMING_ENERGY_COST', 0.1, 3) },
  { id: 'miners_stew', group: 'soup', tier: 4, ingredients: [any('vegetable', 2), any('forage', 2)], buff: buff('MINING_ENERGY_COST', 0.15, 3) },
  { id: 'deluxe_grilled_fish', group: 'main', tier: 4, ingredients: [any('fish_uncommon_plus', 2)], buff: buff('FISHING_BITE_RATE', 0.15, 3) },
  { id: 'harvest_curry', group: 'main', tier: 4, ingredients: [item('rice', 2), any('vegetable', 3), any('forage', 1)], buff: buff('FARMING_ENERGY_COST', 0.15, 5) },
  { id: 'quillowmeade_bento', group: 'main', tier: 5, ingredients: [item('rice', 2), any('vegetable', 2), any('fish_any', 1), item('wild_cherry', 1)], buff: buff('ALL_ENERGY_COST', 0.1, 5) },
  { id: 'valley_feast', group: 'main', tier: 5, ingredients: [item('rice', 3), any('vegetable', 3), any('fish_any', 2), any('forage', 2)], buff: buff('ALL_ENERGY_COST', 0.15, 5) },
  { id: 'grilled_shellstripe', group: 'main', tier: 2, ingredients: [item('shellstripe_fish', 1), item('salt', 1)], islandHp: 2 },
  { id: 'coral_fish_soup', group: 'soup', tier: 3, ingredients: [item('coralfin_fish', 1), any('vegetable', 2)], islandHp: 5 },
  { id: 'moonpearl_soup', group: 'soup', tier: 4, ingredients: [item('moonpearl_fish', 1), item('milk', 1)], islandHp: 10 },
];

export const DISHES_BY_ID: ReadonlyMap<string, Dish> = new Map(DISHES.map((dish) => [dish.id, dish]));

export const DISH_GROUP_LABELS: Readonly<Record<DishGroup | 'all', Text>> = {
  all: text('ทั้งหมด', 'All'),
  main: text('อาหารหลัก', 'Mains'),
  soup: text('ซุป', 'Soups'),
  snack: text('ขนม', 'Snacks'),
  drink: text('เครื่องดื่ม', 'Drinks'),
};

export const INGREDIENT_CATEGORY_LABELS: Readonly<Record<IngredientCategory, Text>> = {
  vegetable: text('ผัก', 'Vegetables'),
  fish_any: text('ปลา', 'Fish'),
  fish_common: text('ปลาทั่วไป', 'Common fish'),
  fish_uncommon_plus: text('ปลาหายาก (ไม่ค่อยหายาก ขึ้นไป)', 'Uncommon or rarer fish'),
  forage: text('ของป่า', 'Foraged items'),
};

export type FishRarity = 'common' | 'uncommon' | 'rare' | 'epic';
export const RARITY_ORDER: readonly FishRarity[] = ['common', 'uncommon', 'rare', 'epic'];

/** Rarity of every fish of the fishing table (the fishing rules own the rest of each fish's data). */
export const FISH_RARITY: Readonly<Record<string, FishRarity>> = {
  rasbora: 'common',
  silver_barb: 'common',
  tilapia: 'common',
  climbing_perch: 'common',
  catfish: 'uncommon',
  gourami: 'uncommon',
  carp: 'uncommon',
  snakehead: 'rare',
  swamp_eel: 'rare',
  featherback: 'epic',
  anchovy: 'common',
  sardine: 'common',
  mackerel: 'common',
  mullet: 'common',
  croaker: 'uncommon',
  sea_bass: 'uncommon',
  red_snapper: 'rare',
  grouper: 'rare',
  barracuda: 'rare',
  tuna: 'epic',
  shellstripe_fish: 'uncommon',
  coralfin_fish: 'rare',
  moonpearl_fish: 'epic',
};

export const BUFF_EFFECTS: Readonly<Record<BuffEffect, { readonly icon: string; readonly label: (percent: number) => Text }>> = {
  FISHING_BITE_RATE: { icon: '🐟', label: (n) => text(`ปลากินเบ็ดเร็วขึ้น +${n}%`, `Fish bite rate +${n}%`) },
  FARMING_ENERGY_COST: { icon: '🌾', label: (n) => text(`พลังงานงานฟาร์ม -${n}%`, `Farming energy cost -${n}%`) },
  MINING_ENERGY_COST: { icon: '⛏️', label: (n) => text(`พลังงานขุดเหมือง -${n}%`, `Mining energy cost -${n}%`) },
  ALL_ENERGY_COST: { icon: '🍱', label: (n) => text(`พลังงานทุกอย่าง -${n}%`, `All energy costs -${n}%`) },
};

export const isBuffEffect = (value: unknown): value is BuffEffect => typeof value === 'string' && Object.hasOwn(BUFF_EFFECTS, value);

/** How a buff is described: its label with n = round(magnitude × 100). */
export const buffLabel = (b: Pick<Buff, 'effect' | 'magnitude'>): Text => BUFF_EFFECTS[b.effect].label(Math.round(b.magnitude * 100));

// The town's shops: who keeps each, what each stocks (by tab), what its sell tab takes, and how many of an
// item one press may buy.
import { text, type Text } from '../../common/text';
import type { Season } from '../clock/calendar';
import { FURNITURE_RECIPE_ROWS, RECIPE_BY_SHEET } from '../crafting/recipes';
import { carriesData, isSellable, itemById } from '../items/catalogue';
import { seedsOfSeason, cropForSeed } from '../farming/crops';

export type ShopKind = 'general' | 'tools' | 'fishing' | 'ranch';
export const SHOP_KINDS: readonly ShopKind[] = ['general', 'tools', 'fishing', 'ranch'];
export const isShopKind = (value: unknown): value is ShopKind => SHOP_KINDS.includes(value as ShopKind);

/** Who stands at which counter: the keeper's person id → the shop they open. */
export const SHOP_OF_KEEPER: Readonly<Record<string, ShopKind>> = Object.freeze({ lily: 'general', may: 'tools', fisherman: 'fishing', oliver: 'ranch' });

export interface ShopTab {
  id: string;
  label: Text;
  /** A small note beside the label ("(home)"). */
  note?: Text;
  items: readonly string[];
}

/** What the shop's stock depends on besides the season. */
export interface ShopUnlocks {
  /** The bait counter is open (the fishing lesson is done, or an older farm met Lily). */
  bait: boolean;
  /** May has handed over a crafting table, so she sells more. */
  mayTable: boolean;
}

const FURNITURE = FURNITURE_RECIPE_ROWS.filter((row) => !row.id.startsWith('fence_')).map((row) => row.id);
const FENCES = FURNITURE_RECIPE_ROWS.filter((row) => row.id.startsWith('fence_')).map((row) => row.id);
const sheet = (id: string): string => `recipe_${id}`;

export const TOOL_STOCK: readonly string[] = Object.freeze([
  'axe', 'wooden_sword', 'stone_sword', 'iron_sword', 'salt',
  'recipe_copper_axe', 'recipe_iron_axe', 'recipe_copper_pickaxe', 'recipe_iron_pickaxe', 'recipe_gold_pickaxe',
]);

const givesEnergy = (seed: string): boolean => {
  const crop = cropForSeed(seed);
  return !!crop && itemById(crop.produce)?.energy !== undefined;
};

/** The tabs of a shop's buying side, in the order shown. */
export function shopTabs(kind: ShopKind, season: Season, unlocks: ShopUnlocks): ShopTab[] {
  switch (kind) {
    case 'general': {
      const seeds = seedsOfSeason(season);
      return [
        { id: 'vegetables', label: text('เมล็ดผัก', 'Vegetable Seeds'), items: seeds.filter(givesEnergy) },
        { id: 'flowers', label: text('เมล็ดดอกไม้', 'Flower Seeds'), items: seeds.filter((seed) => !givesEnergy(seed)) },
      ];
    }
    case 'tools':
      return [
        { id: 'tools', label: text('อุปกรณ์', 'Tools'), items: TOOL_STOCK },
        { id: 'furniture', label: text('เฟอร์นิเจอร์', 'Furniture'), note: text('(แต่งบ้าน)', '(home)'), items: unlocks.mayTable ? [...FURNITURE, 'crafting_table'] : FURNITURE },
        { id: 'decor', label: text('ของตกแต่งฟาร์ม', 'Farm Decor'), note: text('(ภายนอก)', '(outdoors)'), items: FENCES },
        { id: 'furniture_recipes', label: text('ใบคราฟเฟอร์นิเจอร์', 'Furniture Recipes'), items: FURNITURE.map(sheet) },
        { id: 'decor_recipes', label: text('ใบคราฟของตกแต่ง', 'Decor Recipes'), items: FENCES.map(sheet) },
      ];
    case 'fishing':
      return [{ id: 'fishing', label: text('อุปกรณ์ตกปลา', 'Fishing Gear'), items: unlocks.bait ? ['fishing_rod', 'worm_bait', 'shrimp_bait'] : ['fishing_rod'] }];
    case 'ranch':
      // the feed; animals and the coop and barn join the counter once the farm can house them
      return [{ id: 'feed', label: text('อาหารสัตว์', 'Feed'), items: ['hay'] }];
  }
}

/** Whether the shop sells the item at all (for any season: the check before a purchase). */
export function shopSells(kind: ShopKind, itemId: string, season: Season, unlocks: ShopUnlocks): boolean {
  return shopTabs(kind, season, unlocks).some((tab) => tab.items.includes(itemId));
}

export interface SellFilter {
  id: string;
  label: Text;
  matches(itemId: string): boolean;
}

const JUNK: ReadonlySet<string> = new Set(['wet_branch', 'old_boot', 'old_can', 'glass_bottle', 'seaweed']);
const isFurniture = (id: string): boolean => FURNITURE_RECIPE_ROWS.some((row) => row.id === id) || id === 'crafting_table';

/** What the shop's sell tab takes. */
export function shopTakes(kind: ShopKind, itemId: string): boolean {
  if (!isSellable(itemId) || carriesData(itemId)) return false;
  if (kind === 'fishing') return itemById(itemId)?.category === 'fish' || JUNK.has(itemId);
  // Oliver buys what animals give
  if (kind === 'ranch') return itemById(itemId)?.category === 'animal';
  return true;
}

const ALL = text('ทั้งหมด', 'All');
const OTHER = text('อื่น ๆ', 'Other');

/** The sell tab's filters (the first shows everything). */
export function sellFilters(kind: ShopKind): SellFilter[] {
  const all: SellFilter = { id: 'all', label: ALL, matches: () => true };
  if (kind === 'general') {
    const produce = (id: string) => itemById(id)?.category === 'crop';
    return [all, { id: 'produce', label: text('ผลผลิต', 'Produce'), matches: produce }, { id: 'other', label: OTHER, matches: (id) => !produce(id) }];
  }
  if (kind === 'tools') {
    return [all, { id: 'furniture', label: text('เฟอร์นิเจอร์', 'Furniture'), matches: isFurniture }, { id: 'other', label: OTHER, matches: (id) => !isFurniture(id) }];
  }
  return [all];
}

/**
 * The most one press may buy: one of a recipe sheet or an item with per-item data; at the fishing counter one
 * of a single-stack or free item; otherwise up to the stack limit (5 for single-stack items) and the gold.
 */
export function purchaseLimit(kind: ShopKind, itemId: string, gold: number): number {
  const item = itemById(itemId);
  if (!item) return 0;
  if (RECIPE_BY_SHEET.has(itemId) || carriesData(itemId)) return 1;
  const affordable = item.price > 0 ? Math.floor(Math.max(0, gold) / item.price) : 99;
  if (kind === 'fishing') return item.maxStack === 1 || item.price <= 0 ? 1 : Math.max(1, Math.min(item.maxStack, affordable));
  return Math.max(1, Math.min(item.maxStack === 1 ? 5 : item.maxStack, affordable));
}

// The item catalogue: built once at start, in the game's language, from the data tables, and the pure
// look-ups every rule uses. Thai is the catalogue's own language; English names and descriptions come from
// the English tables, else from the naming rules below.

import { getLanguage, text, type Language, type Text } from '../../common/text';
import { SEASON_DISPLAY, SEASON_NAMES } from '../clock/calendar';
import { CROP_TABLE, CROPS_BY_ID, totalGrowth, type CropRow } from './cropTable';
import { COIN_DECORATION_TABLE, FURNITURE_TABLE, HOUSE_THEME_UNLOCK_ITEMS, PLACED_ITEM_IDS } from './decorationTable';
import { ITEM_TABLE, type ItemRow } from './itemTable';
import type { ItemData, ItemRecord } from './types';

const ITEM_ROWS = new Map<string, ItemRow>(ITEM_TABLE.map((row) => [row.id, row]));
const FURNITURE_ROWS = new Map(FURNITURE_TABLE.map((row) => [row.id, row]));
const COIN_ROWS = new Map(COIN_DECORATION_TABLE.map((row) => [row.id, row]));

const itemSprite = (id: string) => `/assets/items/${id}.png`;

/** The id's words, each capitalised, joined by spaces; the word `tv` is written "TV". */
export const idWords = (id: string): string =>
  id
    .split('_')
    .filter(Boolean)
    .map((word) => (word === 'tv' ? 'TV' : word[0]!.toUpperCase() + word.slice(1)))
    .join(' ');

/** English name of an id, by the English table, the coin decorations, or the naming rules. */
export function englishName(id: string): string {
  const written = ITEM_ROWS.get(id)?.en ?? FURNITURE_ROWS.get(id)?.en ?? COIN_ROWS.get(id)?.en;
  if (written) return written;
  if (id.startsWith('recipe_')) return `${englishName(id.slice('recipe_'.length))} Recipe`;
  if (id.endsWith('_seed')) return `${englishName(id.slice(0, -'_seed'.length))} Seeds`;
  return idWords(id);
}

/** A crop's label in a language (Thai label, or the crop id's words). */
export function cropLabel(cropId: string, language: Language = getLanguage()): string {
  const crop = CROPS_BY_ID.get(cropId);
  if (language === 'en' || !crop) return idWords(cropId);
  return crop.label;
}

const FURNITURE_PREFIX = /^(bed|sofa|table|chair|lamp|rug|cabinet|shelf|decor)_/;

function englishDescription(record: ItemRecord, englishItemName: string): string {
  const id = record.id;
  const written = ITEM_ROWS.get(id)?.enDescription ?? COIN_ROWS.get(id)?.enDescription;
  if (written) return written;
  if (id.endsWith('_seed')) {
    const crop = CROPS_BY_ID.get(id.slice(0, -'_seed'.length));
    if (crop) {
      const hybrid = crop.hybrid ? ' Obtain through plant breeding.' : '';
      return `Plant in tilled soil in ${SEASON_DISPLAY[crop.season]}. Grows in ${totalGrowth(crop)} days and yields ${crop.yield}.${hybrid}`;
    }
  }
  if (CROPS_BY_ID.has(id)) return `Fresh ${englishItemName.toLowerCase()} grown on your farm.`;
  if (id.startsWith('recipe_')) return `Learn to craft ${englishName(id.slice('recipe_'.length))} when purchased.`;
  if (record.category === 'fish') return 'A fish caught in the waters around Quillowmeade. Cook it before eating.';
  if (record.food && record.energy) return `Food that restores ${record.energy} energy.`;
  if (record.food) return 'Prepared food for your journey.';
  if (id.endsWith('_bait')) return 'Attach this bait to a fishing rod before casting.';
  if (FURNITURE_PREFIX.test(id)) return 'Place this furniture inside your home.';
  return `A ${englishItemName.toLowerCase()} from Quillowmeade.`;
}

function thaiSeedDescription(crop: CropRow): string {
  const hybrid = crop.hybrid ? ' ได้มาจากการผสมพันธุ์พืชเท่านั้น' : '';
  return `ปลูกในดินที่พรวนแล้วช่วงฤดู${SEASON_NAMES[crop.season].th} โตเต็มที่ใน ${totalGrowth(crop)} วัน เก็บได้ครั้งละ ${crop.yield}${hybrid}`;
}

/** Every record in Thai, in catalogue order. */
function thaiRecords(): ItemRecord[] {
  const records: ItemRecord[] = [];
  for (const row of ITEM_TABLE) {
    const { th, en: _en, enDescription: _enDescription, sprite, ...fields } = row;
    records.push({ ...fields, name: th, ...(sprite === false ? {} : { sprite: itemSprite(row.id) }) });
  }
  for (const crop of CROP_TABLE) {
    records.push({
      id: `${crop.id}_seed`,
      name: `เมล็ด${crop.label}`,
      description: thaiSeedDescription(crop),
      icon: '🌱',
      sprite: itemSprite(`${crop.id}_seed`),
      price: crop.seedPrice,
      maxStack: 99,
    });
    const isFood = crop.energy !== undefined;
    records.push({
      id: crop.id,
      name: crop.label,
      description: isFood ? `${crop.label}สด ๆ ที่ปลูกเองในฟาร์ม` : `${crop.label}สด ๆ จากแปลงดอกไม้ในฟาร์ม`,
      icon: crop.icon,
      sprite: itemSprite(crop.id),
      price: crop.producePrice,
      maxStack: 99,
      category: 'crop',
      ...(isFood ? { food: true, energy: crop.energy } : {}),
    });
  }
  for (const row of FURNITURE_TABLE) {
    records.push({
      id: row.id,
      name: row.th,
      description: row.id.startsWith('fence_') ? 'รั้วสำหรับแต่งทางเดินและแปลงในฟาร์ม' : 'เฟอร์นิเจอร์สำหรับตกแต่งในบ้าน',
      icon: '🪑',
      sprite: itemSprite(row.id),
      price: row.price,
      sellBase: Math.round(row.price * 0.4),
      maxStack: row.maxStack,
    });
    records.push({
      id: `recipe_${row.id}`,
      name: `สูตร${row.th}`,
      description: `สอนวิธีคราฟต์${row.th}ที่โต๊ะคราฟต์ เรียนรู้ทันทีที่ซื้อ`,
      icon: '📜',
      sprite: '/assets/items/recipe_furniture.png',
      price: row.sheetPrice,
      maxStack: 1,
      sellable: false,
    });
  }
  for (const row of COIN_DECORATION_TABLE) {
    records.push({
      id: row.id,
      name: row.th,
      description: row.description,
      icon: '🪴',
      sprite: `/assets/${row.indoor ? 'furniture' : 'outdoor'}/coin/${row.id}.png`,
      price: 0,
      maxStack: 99,
      sellable: false,
    });
  }
  return records;
}

/** The fixed set of items for one language. */
export interface Catalogue {
  readonly language: Language;
  readonly items: ReadonlyMap<string, ItemRecord>;
}

/** Builds the catalogue in a language (pure; `catalogue()` keeps the program's one copy). */
export function buildCatalogue(language: Language): Catalogue {
  const records = thaiRecords().map((record) => {
    if (language !== 'en') return Object.freeze(record);
    const name = englishName(record.id);
    return Object.freeze({ ...record, name, description: englishDescription(record, name) });
  });
  return Object.freeze({ language, items: new Map(records.map((record) => [record.id, record])) });
}

let built: Catalogue | null = null;

/** The program's catalogue, built on first use in the language of the setting. */
export function catalogue(): Catalogue {
  built ??= buildCatalogue(getLanguage());
  return built;
}

/** Rebuilds the program's catalogue in a language (start-up after the language is known, and tests). */
export function useCatalogueLanguage(language: Language): Catalogue {
  built = buildCatalogue(language);
  return built;
}

// Look-ups (pure over the fixed catalogue)

export const itemById = (id: string): ItemRecord | undefined => catalogue().items.get(id);
export const isKnownItem = (id: unknown): id is string => typeof id === 'string' && catalogue().items.has(id);

/** `sellBase` when present, else `price`; 0 for unknown ids. */
export const sellBase = (id: string): number => {
  const item = itemById(id);
  return item ? (item.sellBase ?? item.price) : 0;
};

export const isSellable = (id: string): boolean => {
  const item = itemById(id);
  return !!item && item.sellable !== false;
};

export const isFood = (id: string): boolean => itemById(id)?.food === true;

/** Food that may be eaten as it is (fish must be cooked first). */
export const isEdibleNow = (id: string): boolean => isFood(id) && itemById(id)?.category !== 'fish';

export const isEventCurrency = (id: string): boolean => itemById(id)?.itemType === 'event_currency';

/** Full durability of each tool that wears; every axe has 200. */
export const DURABILITY_TOOLS: Readonly<Record<string, number>> = {
  axe: 200,
  copper_axe: 200,
  steel_axe: 200,
  basic_pickaxe: 250,
  copper_pickaxe: 450,
  iron_pickaxe: 700,
  gold_pickaxe: 1000,
  wooden_sword: 200,
  stone_sword: 250,
  iron_sword: 400,
};

export const WATERING_CAN_CAPACITY = 20;

export const isDurabilityTool = (id: string): boolean => Object.hasOwn(DURABILITY_TOOLS, id);

/** Full durability of a tool (0 for items that do not wear). */
export const fullDurability = (id: string): number => (isDurabilityTool(id) ? DURABILITY_TOOLS[id]! : 0);

/** What a tool carries when added without data: a full can or full durability; none for other items. */
export function defaultItemData(id: string): ItemData | undefined {
  if (id === 'watering_can') return { currentWater: WATERING_CAN_CAPACITY, maxWater: WATERING_CAN_CAPACITY };
  if (isDurabilityTool(id)) return { durability: fullDurability(id), maxDurability: fullDurability(id) };
  return undefined;
}

/** Items that carry per-item data and therefore never stack. */
export const carriesData = (id: string): boolean => defaultItemData(id) !== undefined;

/** Hearts restored by island healing items when eaten on an island. */
export const ISLAND_HEALING: Readonly<Record<string, number>> = {
  sea_recovery_potion: 2,
  crab_meat: 1,
  grilled_shellstripe: 2,
  coral_fish_soup: 5,
  moonpearl_soup: 10,
};

export const GIFT_REFUSAL_TOOL = text(
  'ของชิ้นนี้เป็นเครื่องมือหรือเฟอร์นิเจอร์ของเรา ให้ใครไม่ได้',
  "This is your tool or furniture; you can't give it away.",
);
export const GIFT_REFUSAL_STORY = text('ของชิ้นนี้สำคัญกับเรื่องราว ให้ใครไม่ได้', "This item is needed for the story; you can't give it away.");

/** Why an item cannot be given to a resident, or null when it can. */
export function giftRefusal(id: string): Text | null {
  if (!isKnownItem(id) || id.startsWith('recipe_')) return GIFT_REFUSAL_STORY;
  if (!isSellable(id)) return GIFT_REFUSAL_TOOL;
  return null;
}

/** Items that live in the furniture box (placed decorations), excluding house-theme unlocks. */
const DECORATION_IDS: ReadonlySet<string> = new Set([
  ...PLACED_ITEM_IDS,
  ...FURNITURE_TABLE.map((row) => row.id),
  ...COIN_DECORATION_TABLE.map((row) => row.id),
]);

export const isDecorationItem = (id: string): boolean => DECORATION_IDS.has(id);

/** The house theme an item unlocks, if it is a theme unlock. */
export const houseThemeUnlockedBy = (id: string): string | undefined => HOUSE_THEME_UNLOCK_ITEMS[id];

export type ItemKind = 'tools' | 'materials' | 'produce' | 'food' | 'others';

/** Bag filter tabs and the type sort, in sort order. */
export const ITEM_KINDS: readonly ItemKind[] = ['tools', 'materials', 'produce', 'food', 'others'];

export const ITEM_KIND_LABELS: Readonly<Record<ItemKind | 'all', Text>> = {
  tools: text('เครื่องมือ', 'Tools'),
  materials: text('วัตถุดิบ', 'Materials'),
  produce: text('พืช/ปลา', 'Crops/Fish'),
  food: text('อาหาร', 'Food'),
  others: text('อื่นๆ', 'Others'),
  all: text('ทั้งหมด', 'All'),
};

const TOOL_IDS = new Set(['hoe', 'watering_can', 'fishing_rod', 'bicycle', 'admin_car']);

/** The bag kind of an item, decided in a fixed order. */
export function itemKind(id: string): ItemKind {
  const item = itemById(id);
  if (TOOL_IDS.has(id) || isDurabilityTool(id) || id.endsWith('_bait')) return 'tools';
  if (!item) return 'others';
  if (item.category === 'cooked' || (item.food && !item.category) || Object.hasOwn(ISLAND_HEALING, id)) return 'food';
  if (item.category === 'crop' || item.category === 'fish' || id.endsWith('_seed') || (item.category === 'forage' && item.food)) {
    return 'produce';
  }
  if (item.sellable === false || item.sellBase !== undefined || item.itemType === 'event_currency') return 'others';
  return 'materials';
}

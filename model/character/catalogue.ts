// The wardrobe catalogue: 128 items with fixed ids, kept as data in wardrobe.json (the art tool
// paints from the same file).
import type { Gender } from '../gameState.ts';
import type { Language } from '../../common/text.ts';
import wardrobe from './wardrobe.json';

export type WardrobeSlot = 'hair' | 'top' | 'bottom' | 'shoes' | 'hat' | 'glasses' | 'cheek' | 'mouth' | 'back';
export const WARDROBE_SLOTS: readonly WardrobeSlot[] = ['hair', 'top', 'bottom', 'shoes', 'hat', 'glasses', 'cheek', 'mouth', 'back'];

/** The folder of each slot under /assets/character/<gender>/ (kept in wardrobe.json beside the items for the art tool too). */
export const SLOT_FOLDERS: Readonly<Record<WardrobeSlot, string>> = Object.freeze(wardrobe.slotFolders);

export interface WardrobeItem {
  readonly id: string;
  readonly slot: WardrobeSlot;
  /** Thai label; `labelEn` replaces it in English. */
  readonly label: string;
  readonly labelEn: string;
  readonly genders: 'both' | Gender;
  /** Sheet file name (without extension) by the gender it is drawn for. */
  readonly sheets: Readonly<Partial<Record<Gender, string>>>;
  readonly icon: string;
  readonly price?: number;
  readonly coinPrice?: number;
  readonly coinMachine?: 'fashion';
  readonly tokenPrice?: number;
  readonly overHair?: boolean;
  readonly onHair?: boolean;
  readonly overTop?: boolean;
}

export const WARDROBE: readonly WardrobeItem[] = Object.freeze(wardrobe.items as WardrobeItem[]);
const BY_ID = new Map(WARDROBE.map((item) => [item.id, item]));

export const wardrobeItem = (id: string | null | undefined): WardrobeItem | undefined => (id ? BY_ID.get(id) : undefined);

export const allowsGender = (item: WardrobeItem, gender: Gender): boolean => item.genders === 'both' || item.genders === gender;

/** Items without any price are the free starter items. */
export const isFree = (item: WardrobeItem): boolean =>
  item.price === undefined && item.coinPrice === undefined && item.tokenPrice === undefined;

export const itemLabel = (item: WardrobeItem, language: Language): string => (language === 'en' ? item.labelEn : item.label);

/** The items of a slot a gender may wear, in catalogue order. */
export const itemsFor = (slot: WardrobeSlot, gender: Gender): WardrobeItem[] =>
  WARDROBE.filter((item) => item.slot === slot && allowsGender(item, gender));

/** The gender whose sheet is drawn: the character's own when the item has one, else male. */
export function sheetGender(item: WardrobeItem, gender: Gender): Gender | null {
  if (item.sheets[gender]) return gender;
  return item.sheets.male ? 'male' : null;
}

/** Shop and merge rule: only items with a price can be owned. */
export const isPurchasable = (id: string): boolean => {
  const item = BY_ID.get(id);
  return item !== undefined && !isFree(item);
};

// The wardrobe window and the clothing shop: which items they offer, what a tap does and what
// closing or buying changes. Shoes, tops and bottoms are never taken off; the other slots are.
import { format, text, type Text } from '../../common/text.ts';
import type { CharacterLook, Gender } from '../gameState.ts';
import { allowsGender, isFree, itemLabel, wardrobeItem, WARDROBE, type WardrobeItem, type WardrobeSlot } from './catalogue.ts';
import { appearanceOf, sameOutfit, type Appearance } from './look.ts';

export const RIDE_REFUSAL = text('ลงจากพาหนะก่อนเปลี่ยนชุด', 'Get off your ride before changing clothes.');
export const OUTFIT_CHANGED = text('เปลี่ยนชุดแล้ว', 'Outfit changed.');
export const NONE_LABEL = text('ไม่สวม', 'None');

/** Slots a character always wears something in. */
export const ALWAYS_WORN: readonly WardrobeSlot[] = ['top', 'bottom', 'shoes'];

export type WardrobeCategoryId = 'hat' | 'face' | 'top' | 'bottom' | 'shoes' | 'back';

export interface WardrobeCategory {
  id: WardrobeCategoryId;
  label: Text;
  slots: readonly WardrobeSlot[];
  optional: boolean;
}

export const WARDROBE_CATEGORIES: readonly WardrobeCategory[] = [
  { id: 'hat', label: text('หมวก', 'Hats'), slots: ['hat'], optional: true },
  { id: 'face', label: text('ส่วนหน้า', 'Face'), slots: ['glasses', 'cheek', 'mouth'], optional: true },
  { id: 'top', label: text('ส่วนบน', 'Tops'), slots: ['top'], optional: false },
  { id: 'bottom', label: text('ส่วนล่าง', 'Bottoms'), slots: ['bottom'], optional: false },
  { id: 'shoes', label: text('รองเท้า', 'Shoes'), slots: ['shoes'], optional: false },
  { id: 'back', label: text('หลัง', 'Back'), slots: ['back'], optional: true },
];
export const FIRST_WARDROBE_CATEGORY: WardrobeCategoryId = 'top';

const category = (id: WardrobeCategoryId): WardrobeCategory => WARDROBE_CATEGORIES.find((c) => c.id === id) ?? (WARDROBE_CATEGORIES[2] as WardrobeCategory);

/** Opening the wardrobe: refused while riding. */
export const canOpenWardrobe = (riding: boolean): Text | null => (riding ? RIDE_REFUSAL : null);

/** The items a category shows: the gender's items of its slots that are free or owned. */
export function wardrobeItems(id: WardrobeCategoryId, gender: Gender, owned: readonly string[]): WardrobeItem[] {
  const slots = category(id).slots;
  const mine = new Set(owned);
  return WARDROBE.filter((item) => slots.includes(item.slot) && allowsGender(item, gender) && (isFree(item) || mine.has(item.id)));
}

const isWorn = (look: CharacterLook, item: WardrobeItem): boolean => look[item.slot] === item.id;

/**
 * A tap on an item card. Wearing it replaces its slot; in a category of several slots tapping the
 * worn item takes it off. Items the gender cannot wear or that are not offered change nothing.
 */
export function tapWardrobeItem(look: CharacterLook, id: WardrobeCategoryId, itemId: string, owned: readonly string[]): CharacterLook {
  const item = wardrobeItems(id, look.gender, owned).find((i) => i.id === itemId);
  if (!item) return look;
  if (isWorn(look, item)) return category(id).slots.length > 1 ? { ...look, [item.slot]: null } : look;
  return { ...look, [item.slot]: item.id };
}

/** "None" in an optional category takes off everything of its slots. Required categories have no None. */
export function chooseNone(look: CharacterLook, id: WardrobeCategoryId): CharacterLook {
  const c = category(id);
  if (!c.optional) return look;
  const next = { ...look };
  for (const slot of c.slots) next[slot] = null;
  return next;
}

export interface OutfitServices {
  setCharacterLook: (look: CharacterLook) => void;
  saveAppearance: (appearance: Appearance) => void;
  setPresenceLook: (appearance: Appearance) => void;
  toast: (message: Text) => void;
}

/** Closing the wardrobe: a changed look is stored, saved and sent to the town. Answers whether it changed. */
export function closeWardrobe(before: CharacterLook, after: CharacterLook, services: OutfitServices): boolean {
  if (sameOutfit(appearanceOf(before), appearanceOf(after))) return false;
  services.setCharacterLook(after);
  services.saveAppearance(appearanceOf(after));
  services.setPresenceLook(appearanceOf(after));
  services.toast(OUTFIT_CHANGED);
  return true;
}

// ------------------------------------------------------------------ clothing shop

export type ShopCategoryId = 'hat' | 'face' | 'top' | 'bottom' | 'shoes';

export const SHOP_CATEGORIES: readonly { id: ShopCategoryId; title: Text; slots: readonly WardrobeSlot[] }[] = [
  { id: 'hat', title: text('หมวก', 'Hats'), slots: ['hat'] },
  { id: 'face', title: text('เครื่องประดับ', 'Accessories'), slots: ['glasses', 'cheek', 'mouth', 'back'] },
  { id: 'top', title: text('ส่วนบน', 'Tops'), slots: ['top'] },
  { id: 'bottom', title: text('กางเกงและกระโปรง', 'Bottoms & Skirts'), slots: ['bottom'] },
  { id: 'shoes', title: text('รองเท้า', 'Shoes'), slots: ['shoes'] },
];

/** The clothing displays of the atelier and the shop category each opens. */
export const DISPLAY_CATEGORIES: Readonly<Record<string, ShopCategoryId>> = {
  rose_hat_shelf: 'hat',
  rose_glasses_stand: 'face',
  rose_shirt_rack: 'top',
  rose_bottoms_rack: 'bottom',
  rose_shoe_shelf: 'shoes',
};

/** Items with a gold price for the gender in a shop category. */
export function shopItems(id: ShopCategoryId, gender: Gender): WardrobeItem[] {
  const slots = SHOP_CATEGORIES.find((c) => c.id === id)?.slots ?? [];
  return WARDROBE.filter((item) => slots.includes(item.slot) && item.price !== undefined && allowsGender(item, gender));
}

export type ShopButton =
  | { kind: 'buy'; label: Text; enabled: boolean; price: number }
  | { kind: 'wear'; label: Text; enabled: true }
  | { kind: 'take_off'; label: Text; enabled: true }
  | { kind: 'wearing'; label: Text; enabled: false };

/** The shop's button for the selected item. */
export function shopButton(item: WardrobeItem, look: CharacterLook, owned: readonly string[], gold: number): ShopButton {
  if (!owned.includes(item.id)) {
    const price = item.price ?? 0;
    if (gold < price) return { kind: 'buy', label: text('เงินไม่พอ', 'Not enough gold'), enabled: false, price };
    return { kind: 'buy', label: text(`ซื้อ ${price}G`, `Buy for ${price}G`), enabled: true, price };
  }
  if (!isWorn(look, item)) return { kind: 'wear', label: text('ใส่เลย', 'Wear it'), enabled: true };
  // shoes, like tops and bottoms, are always worn: the shop never takes them off
  if (ALWAYS_WORN.includes(item.slot)) return { kind: 'wearing', label: text('สวมอยู่', 'Wearing'), enabled: false };
  return { kind: 'take_off', label: text('ถอดออก', 'Take off'), enabled: true };
}

export interface ShopServices {
  /** The player store's purchase: pays and adds to owned clothes; answers whether it went through. */
  buyClothing: (id: string) => boolean;
  setCharacterLook: (look: CharacterLook) => void;
  saveAppearance: (appearance: Appearance) => void;
  setPresenceLook: (appearance: Appearance) => void;
}

export interface ShopState {
  look: CharacterLook;
  owned: readonly string[];
  gold: number;
  riding: boolean;
}

/** Performs the shop button; answers the message to show (null when nothing happened). */
export function pressShopButton(itemId: string, state: ShopState, services: ShopServices): Text | null {
  const item = wardrobeItem(itemId);
  if (!item || item.price === undefined || !allowsGender(item, state.look.gender)) return null;
  const button = shopButton(item, state.look, state.owned, state.gold);
  const label = { th: itemLabel(item, 'th'), en: itemLabel(item, 'en') };
  if (button.kind === 'buy') {
    if (!button.enabled || !services.buyClothing(item.id)) return null;
    return text(
      format('ซื้อ{label}แล้ว! ใส่ตอนนี้เลย หรือใส่ทีหลังจากตู้เสื้อผ้าก็ได้', { label: label.th }),
      format('Bought the {label}! Wear it now, or later from the wardrobe.', { label: label.en }),
    );
  }
  if (button.kind === 'wearing') return null;
  if (state.riding) return RIDE_REFUSAL;
  const next = { ...state.look, [item.slot]: button.kind === 'wear' ? item.id : null };
  services.setCharacterLook(next);
  services.saveAppearance(appearanceOf(next));
  services.setPresenceLook(appearanceOf(next));
  return button.kind === 'wear'
    ? text(format('ใส่{label}แล้ว', { label: label.th }), format('Now wearing the {label}.', { label: label.en }))
    : text('ถอดออกแล้ว', 'Taken off.');
}

/** The look the shop's preview wears: the current look with the selected item on. */
export function shopPreview(look: CharacterLook, itemId: string): CharacterLook {
  const item = wardrobeItem(itemId);
  return item && allowsGender(item, look.gender) ? { ...look, [item.slot]: item.id } : look;
}

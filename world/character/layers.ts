// Which sheets a look is drawn from, and in which order.
import type { Gender } from '../../model/gameState.ts';
import { SLOT_FOLDERS, allowsGender, sheetGender, wardrobeItem, type WardrobeSlot } from '../../model/character/catalogue.ts';
import type { Appearance } from '../../model/character/look.ts';

/** Draw order, bottom first, after the base body. */
export const LAYER_SLOTS: readonly WardrobeSlot[] = ['bottom', 'top', 'shoes', 'back', 'hair', 'hat', 'cheek', 'mouth', 'glasses'];

export const BASE_BODY_KEY = 'character:male:base_body';
export const BASE_BODY_URL = '/assets/character/male/base_body/male.json';

export interface Layer {
  /** Texture key: `character:<sheet gender>:<slot>:<id>` (`…:over` for the part over the hair). */
  key: string;
  /** The sheet description; the picture is the same path ending in .png. */
  url: string;
  slot: WardrobeSlot | 'base_body';
  itemId: string | null;
  depth: number;
  over: boolean;
  /** A hat drawn on the hair without hiding it. */
  onHair: boolean;
}

const depthOf = (slot: WardrobeSlot): number => LAYER_SLOTS.indexOf(slot);

function itemLayer(slot: WardrobeSlot, id: string, gender: Gender, over: boolean): Layer | null {
  const item = wardrobeItem(id);
  if (!item || item.slot !== slot || !allowsGender(item, gender)) return null;
  const sheetFor = sheetGender(item, gender);
  const file = sheetFor ? item.sheets[sheetFor] : undefined;
  if (!sheetFor || !file) return null;
  const depth = over ? depthOf('hair') + 0.5 : item.overTop ? depthOf('top') + 0.5 : depthOf(slot);
  return {
    key: `character:${sheetFor}:${slot}:${id}${over ? ':over' : ''}`,
    url: `/assets/character/${sheetFor}/${SLOT_FOLDERS[slot]}/${id}/${file}${over ? '_over' : ''}.json`,
    slot,
    itemId: id,
    depth,
    over,
    onHair: item.onHair === true,
  };
}

/**
 * The layers of a look: the base body, then each equipped item the gender may wear (an item
 * drawn over the top sits just above the top; a back item adds its over-the-hair part just above
 * the hair), sorted by depth. Items at the same depth keep their slot order.
 */
export function lookLayers(look: Appearance): Layer[] {
  const layers: Layer[] = [
    { key: BASE_BODY_KEY, url: BASE_BODY_URL, slot: 'base_body', itemId: null, depth: -1, over: false, onHair: false },
  ];
  for (const slot of LAYER_SLOTS) {
    const id = look[slot];
    if (!id) continue;
    const layer = itemLayer(slot, id, look.gender, false);
    if (!layer) continue;
    layers.push(layer);
    if (wardrobeItem(id)?.overHair) {
      const over = itemLayer(slot, id, look.gender, true);
      if (over) layers.push(over);
    }
  }
  return layers.map((layer, order) => ({ layer, order })).sort((a, b) => a.layer.depth - b.layer.depth || a.order - b.order).map((e) => e.layer);
}

/** The picture beside a sheet description. */
export const pictureUrl = (jsonUrl: string): string => jsonUrl.replace(/\.json$/, '.png');

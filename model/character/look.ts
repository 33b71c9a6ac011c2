// The character look, its appearance for other players and the name of a shared sheet.
import { validateLook, type CharacterLook, type Gender, type LookSlot } from '../gameState.ts';
import { allowsGender, isFree, itemsFor, wardrobeItem, type WardrobeSlot } from './catalogue.ts';

export type { CharacterLook, Gender };

export const GENDERS: readonly Gender[] = ['male', 'female'];
export const GENDER_LABELS: Readonly<Record<Gender, { th: string; en: string }>> = {
  male: { th: 'ชาย', en: 'Male' },
  female: { th: 'หญิง', en: 'Female' },
};

export const DEFAULT_LOOK: Readonly<CharacterLook> = Object.freeze({
  gender: 'male',
  name: '',
  hair: 'hair_01',
  hairColor: null,
  skinColor: null,
  top: 'shirt_01',
  bottom: 'pants_01',
  shoes: 'shoes_01',
  hat: null,
  glasses: null,
  cheek: null,
  mouth: null,
  back: null,
});

/** Slots that can never be empty. */
export const REQUIRED_SLOTS: readonly WardrobeSlot[] = ['shoes'];

/** The first free item of a slot for a gender (what creation starts from). */
export function firstFree(slot: WardrobeSlot, gender: Gender): string | null {
  return itemsFor(slot, gender).find(isFree)?.id ?? null;
}

/**
 * A stored or received look: a valid gender and a text name are needed; slots that are not text
 * become none. Shoes are required everywhere, so a look without shoes (or with shoes the gender
 * cannot wear) gets the gender's first free pair.
 */
export function readLook(raw: unknown): CharacterLook | null {
  const look = validateLook(raw);
  if (!look) return null;
  for (const slot of REQUIRED_SLOTS) {
    const item = wardrobeItem(look[slot]);
    if (!item || item.slot !== slot || !allowsGender(item, look.gender)) look[slot] = firstFree(slot, look.gender);
  }
  return look;
}

export type Appearance = Omit<CharacterLook, 'name'>;

/** The look without the name, as sent to other players; missing cheek, mouth and back become none. */
export function appearanceOf(look: CharacterLook): Appearance {
  const { name: _name, ...rest } = look;
  return { ...rest, cheek: rest.cheek ?? null, mouth: rest.mouth ?? null, back: rest.back ?? null };
}

const SHEET_NAME_SLOTS: readonly LookSlot[] = ['hair', 'top', 'bottom', 'shoes', 'back', 'hat', 'cheek', 'mouth', 'glasses'];

/** The shared sheet of a look: `character-<gender>.<hair>.<top>.<bottom>.<shoes>.<back>.<hat>.<cheek>.<mouth>.<glasses>`. */
export function remoteSheetName(look: Appearance): string {
  return `character-${[look.gender, ...SHEET_NAME_SLOTS.map((slot) => look[slot] ?? '-')].join('.')}`;
}

/** Two looks that draw the same (the name and the unused colours aside). */
export const sameOutfit = (a: Appearance, b: Appearance): boolean => remoteSheetName(a) === remoteSheetName(b);

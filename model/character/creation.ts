// The character creation scene's rules: the free items it offers, changing gender, the name rules
// and the check that a name is free (with a time-out), and finishing creation.
import { text, type Text } from '../../common/text.ts';
import { DISPLAY_NAME_MAX, DISPLAY_NAME_MIN, displayNameLength, displayNameShapeOk } from '../../common/displayName.ts';
import type { CharacterLook, Gender } from '../gameState.ts';
import { allowsGender, isFree, itemsFor, wardrobeItem, type WardrobeItem, type WardrobeSlot } from './catalogue.ts';
import { DEFAULT_LOOK, appearanceOf, firstFree, type Appearance } from './look.ts';
import type { Facing } from './facing.ts';

export const CREATION_TABS: readonly { slot: WardrobeSlot; label: Text }[] = [
  { slot: 'hair', label: text('ทรงผม', 'Hair') },
  { slot: 'top', label: text('ส่วนบน', 'Tops') },
  { slot: 'bottom', label: text('ส่วนล่าง', 'Bottoms') },
  { slot: 'shoes', label: text('รองเท้า', 'Shoes') },
];

export const CREATION_TEXTS = {
  title: text('สร้างตัวละครของคุณ', 'Create Character'),
  characterPanel: text('ตัวละคร', 'Character'),
  wardrobePanel: text('ตู้เสื้อผ้า', 'wardrobe'),
  start: text('เริ่มการผจญภัย', 'Start Adventure'),
  startHint: text('ตั้งชื่อตัวละครเพื่อเริ่มเกม', 'Create Your Character To Start Game'),
  namePlaceholder: text('ชื่อของคุณ...', 'Your Name...'),
  nameLabel: text('ชื่อตัวละคร', 'Name Character'),
  nameHint: text('2-16 ตัวอักษร', '2-16 character'),
  nameLength: text('ใช้ 2-16 ตัวอักษร', 'Use 2-16 characters'),
  nameTaken: text('ชื่อนี้มีผู้ใช้แล้ว กรุณาใช้ชื่ออื่น', 'This name is already taken. Please choose another.'),
  nameTakenAtSave: text('ชื่อนี้มีผู้ใช้แล้ว กรุณาใช้ชื่ออื่น (เปลี่ยนได้ที่ ตั้งค่า)', 'This name is already taken. You can change it in Settings.'),
  rude: text('ชื่อนี้มีคำไม่สุภาพ กรุณาใช้ชื่ออื่น', 'This name contains a rude word. Please choose another.'),
  link: text('ชื่อห้ามมีลิงก์หรือที่อยู่เว็บไซต์', 'Names cannot contain links or web addresses.'),
  ip: text('ชื่อห้ามมีหมายเลข IP', 'Names cannot contain IP numbers.'),
} as const;

/** The hint colour for a name problem. */
export const NAME_PROBLEM_COLOUR = '#b03a3a';
export const NAME_MAX_INPUT = 16;
export const NAME_MIN = DISPLAY_NAME_MIN;
export const NAME_MAX = DISPLAY_NAME_MAX;
export const NAME_CHECK_TIMEOUT_MS = 4000;

/** The free items of a tab's slot that a gender may pick, in catalogue order. */
export const creationItems = (slot: WardrobeSlot, gender: Gender): WardrobeItem[] => itemsFor(slot, gender).filter(isFree);

/** The look creation starts from: the given one, else the default. */
export const startLook = (look: CharacterLook | null | undefined): CharacterLook => ({ ...(look ?? DEFAULT_LOOK) });

/** A tap on a grid card: equips a free item the gender may wear; anything else changes nothing. */
export function equipFree(look: CharacterLook, id: string): CharacterLook {
  const item = wardrobeItem(id);
  if (!item || !isFree(item) || !allowsGender(item, look.gender) || !CREATION_TABS.some((tab) => tab.slot === item.slot)) return look;
  return { ...look, [item.slot]: item.id };
}

/** Changing gender: that gender's first free hair, top, bottom and shoes; the typed name stays. */
export function changeGender(look: CharacterLook, gender: Gender): CharacterLook {
  return {
    ...DEFAULT_LOOK,
    gender,
    name: look.name,
    hair: firstFree('hair', gender),
    top: firstFree('top', gender),
    bottom: firstFree('bottom', gender),
    shoes: firstFree('shoes', gender),
  };
}

/** The look a gender card shows: the base body with the gender's first hair. */
export const genderCardLook = (gender: Gender): Appearance =>
  appearanceOf({ ...DEFAULT_LOOK, gender, hair: firstFree('hair', gender), top: null, bottom: null, shoes: null });

/** Text moderation of names (supplied by chat); answers the reason to show or null. */
export type NameModerator = (name: string) => Text | null;

const LINK = /(https?:\/\/|www\.|\b[a-z0-9-]+\.(com|net|org|io|gg|th|co|me|xyz|app)\b)/i;
const IP = /\b\d{1,3}(\.\d{1,3}){3}\b/;

/** The checks of a name that need no word list: links and IP numbers. */
export const basicModerator: NameModerator = (name) => (IP.test(name) ? CREATION_TEXTS.ip : LINK.test(name) ? CREATION_TEXTS.link : null);

/** Characters as the player sees them (Thai marks and emoji count as one with their base). */
export const nameLength = displayNameLength;

/** The problem with a name, or null when it is valid (a hidden character gets the length text, as the server's `invalid_name`). */
export function nameProblem(name: string, moderate: NameModerator = basicModerator): Text | null {
  const trimmed = name.trim();
  if (!displayNameShapeOk(trimmed)) return CREATION_TEXTS.nameLength;
  return moderate(trimmed);
}

/** Keeps typed input within the box's limit. */
export const limitNameInput = (value: string): string => [...value].slice(0, NAME_MAX_INPUT).join('');

export interface Timers {
  setTimeout(callback: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

const realTimers: Timers = {
  setTimeout: (callback, ms) => setTimeout(callback, ms),
  clearTimeout: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
};

/**
 * Asks whether a name is free, waiting at most the time-out. No answer, a failure or a time-out
 * counts as free (the player is let in; the save reports a clash later).
 */
export function checkNameAvailable(
  name: string,
  available: (name: string) => Promise<boolean>,
  timeoutMs = NAME_CHECK_TIMEOUT_MS,
  timers: Timers = realTimers,
): Promise<'free' | 'taken'> {
  return new Promise((resolve) => {
    let settled = false;
    const finish = (answer: 'free' | 'taken') => {
      if (settled) return;
      settled = true;
      timers.clearTimeout(handle);
      resolve(answer);
    };
    const handle = timers.setTimeout(() => finish('free'), timeoutMs);
    let asked: Promise<boolean>;
    try {
      asked = available(name.trim());
    } catch {
      finish('free');
      return;
    }
    asked.then(
      (free) => finish(free === false ? 'taken' : 'free'),
      () => finish('free'),
    );
  });
}

export interface CreationServices {
  available: (name: string) => Promise<boolean>;
  /** Publishes the look: the registry value, the `character-created` event and the store's `finishCharacterCreation`. */
  publish: (look: CharacterLook) => void;
  /** Saves the name and the appearance; answers 'taken' when the name was claimed meanwhile. */
  save: (name: string, appearance: Appearance) => Promise<'saved' | 'taken' | 'failed'>;
  log?: (line: string) => void;
  moderate?: NameModerator;
  timers?: Timers;
}

export type CreationResult = { ok: false; problem: Text } | { ok: true; look: CharacterLook; saved: Promise<Text | null> };

/**
 * The start button: a valid name, then the availability check; a taken name is refused. Otherwise
 * the look is published and saved; the saved promise answers a message to show (a name taken at
 * save time) or null. A failed save is left to the normal farm save.
 */
export async function finishCreation(look: CharacterLook, services: CreationServices): Promise<CreationResult> {
  const problem = nameProblem(look.name, services.moderate);
  if (problem) return { ok: false, problem };
  const name = look.name.trim();
  const answer = await checkNameAvailable(name, services.available, NAME_CHECK_TIMEOUT_MS, services.timers);
  if (answer === 'taken') return { ok: false, problem: CREATION_TEXTS.nameTaken };
  const done = { ...look, name };
  (services.log ?? console.log)('[CharacterCreate] character created');
  services.publish(done);
  const saved = services
    .save(name, appearanceOf(done))
    .then((result) => (result === 'taken' ? CREATION_TEXTS.nameTakenAtSave : null))
    .catch(() => null);
  return { ok: true, look: done, saved };
}

// ------------------------------------------------------------------ the grid and the preview

export const GRID_COLUMNS = 4;

/** One page of the grid and its label "<page> / <pages>". */
export function gridPage<T>(items: readonly T[], page: number, rows: number): { items: T[]; page: number; pages: number; label: string } {
  const per = GRID_COLUMNS * rows;
  const pages = Math.max(1, Math.ceil(items.length / per));
  const at = Math.min(Math.max(0, Math.trunc(page)), pages - 1);
  return { items: items.slice(at * per, at * per + per), page: at, pages, label: `${at + 1} / ${pages}` };
}

/** The preview's turn order. */
export const TURN_ORDER: readonly Facing[] = ['down', 'left', 'up', 'right'];
export function turn(facing: Facing, step: 1 | -1): Facing {
  const i = TURN_ORDER.indexOf(facing);
  return TURN_ORDER[(i + step + TURN_ORDER.length) % TURN_ORDER.length] ?? 'down';
}

/** The creator opens when the player store holds no character yet. */
export const needsCharacterCreation = (state: { character: CharacterLook | null }): boolean => state.character === null;

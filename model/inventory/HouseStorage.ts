// The house's storage: the fridge (food only), the wooden chests (one per placed chest, keyed
// "<area>:<x>_<y>"), the loose chests whose chest was picked up, and the furniture box (a count per
// decoration). The farm manager owns one, checks that the farm is loaded, journals bag changes and saves.

import { isRecord } from '../../common/container';
import { Store } from '../../common/store';
import { text, type Text } from '../../common/text';
import { carriesData, houseThemeUnlockedBy, isDecorationItem, isEventCurrency, isFood, isKnownItem, itemById } from '../items/catalogue';
import type { ItemStack, Slot } from '../items/types';
import { emptyBag, type Bag } from './bag';
import { BAG_MESSAGES } from './messages';

export const FRIDGE_SIZE = 20;
export const CHEST_SIZE = 20;
/** Most chests that may hold items at once, placed and loose together. */
export const MAX_FILLED_CHESTS = 30;
export const BOX_MAX_KINDS = 200;
export const BOX_MAX_EACH = 999;

export type StorageArea = 'bag' | 'fridge';
/** A slot on either side; `fridge` stands for whichever storage is open (the fridge or a chest). */
export interface StorageSlotRef {
  area: StorageArea;
  index: number;
}
export type StorageMoveResult = 'moved' | 'none' | 'not_food' | 'full' | 'occupied';

export const acceptsInFridge = (itemId: string): boolean => isFood(itemId);
/** Chests take everything without per-item data except event currencies. */
export const acceptsInChest = (itemId: string): boolean => isKnownItem(itemId) && !carriesData(itemId) && !isEventCurrency(itemId);

export const STORAGE_MESSAGES = {
  notFoodFridge: text('ตู้เย็นเก็บได้เฉพาะอาหาร', 'Only food can be stored in the fridge.'),
  notAcceptedChest: text(
    'เครื่องมือต้องพกติดตัว หีบเก็บของได้ แต่ไม่เก็บค่าความทนทาน',
    'Keep tools with you. The chest cannot preserve their durability.',
  ),
  occupied: text(
    'วางของที่แบ่งมาได้เฉพาะช่องว่าง หรือช่องที่เป็นของชนิดเดียวกัน',
    'Split stacks can only go into an empty slot or a stack of the same item.',
  ),
  fridgeFull: text('ตู้เย็นเต็มแล้ว', 'The fridge is full.'),
  bagFull: BAG_MESSAGES.bagFull,
  noSpace: text('ตรงนั้นไม่มีที่ว่าง', 'There is no space there.'),
  loading: text('ฟาร์มกำลังโหลดอยู่ ลองใหม่อีกสักครู่', 'Farm is loading. Please try again shortly.'),
  failed: text('ย้ายของชิ้นนั้นไม่ได้', 'Could not move that item.'),
} as const;

/** The words for a refused move; `toArea` is the side the items were going to. */
export function storageMessage(result: StorageMoveResult, storage: 'fridge' | 'chest', toArea: StorageArea): Text | null {
  switch (result) {
    case 'moved':
    case 'none':
      return null;
    case 'not_food':
      return storage === 'fridge' ? STORAGE_MESSAGES.notFoodFridge : STORAGE_MESSAGES.notAcceptedChest;
    case 'occupied':
      return STORAGE_MESSAGES.occupied;
    case 'full':
      if (toArea === 'bag') return STORAGE_MESSAGES.bagFull;
      return storage === 'fridge' ? STORAGE_MESSAGES.fridgeFull : STORAGE_MESSAGES.noSpace;
  }
}

const maxStackOf = (itemId: string): number => itemById(itemId)?.maxStack ?? 1;
const plain = (slot: ItemStack, quantity = slot.quantity): ItemStack => ({ itemId: slot.itemId, quantity });
const withQuantity = (slot: ItemStack, quantity: number): Slot => (quantity > 0 ? { ...slot, quantity } : null);

interface Sides {
  bag: Slot[];
  fridge: Slot[];
}

export interface TwoSidedResult {
  result: StorageMoveResult;
  bag: Slot[];
  storage: Slot[];
}

/** Moves (part of) a stack to a chosen slot, between or within the bag and one storage. Pure. */
export function moveBetween(
  bag: Bag,
  storage: readonly Slot[],
  accepts: (itemId: string) => boolean,
  from: StorageSlotRef,
  to: StorageSlotRef,
  amount?: number,
): TwoSidedResult {
  const sides: Sides = { bag: [...bag], fridge: [...storage] };
  const done = (result: StorageMoveResult): TwoSidedResult =>
    result === 'moved' ? { result, bag: sides.bag, storage: sides.fridge } : { result, bag: [...bag], storage: [...storage] };
  if (!inRange(sides, from) || !inRange(sides, to) || (from.area === to.area && from.index === to.index)) return done('none');
  const source = sides[from.area][from.index];
  if (!source) return done('none');
  const count = amount === undefined || !Number.isFinite(amount) ? source.quantity : Math.min(source.quantity, Math.max(1, Math.floor(amount)));
  const split = count < source.quantity;
  if (to.area === 'fridge' && !accepts(source.itemId)) return done('not_food');
  const target = sides[to.area][to.index];
  const put = (ref: StorageSlotRef, slot: Slot) => {
    sides[ref.area][ref.index] = slot && ref.area === 'fridge' ? plain(slot) : slot;
  };
  if (target && target.itemId === source.itemId && !target.data && !source.data) {
    const room = maxStackOf(target.itemId) - target.quantity;
    if (room > 0 || split) {
      if (room <= 0) return done('full');
      const moved = Math.min(count, room);
      put(to, { itemId: target.itemId, quantity: target.quantity + moved });
      put(from, withQuantity(source, source.quantity - moved));
      return done('moved');
    }
  }
  if (target) {
    if (split) return done('occupied');
    if (from.area === 'fridge' && !accepts(target.itemId)) return done('not_food');
    put(to, source);
    put(from, target);
    return done('moved');
  }
  put(to, to.area === 'fridge' ? plain(source, count) : { ...source, quantity: count });
  put(from, withQuantity(source, source.quantity - count));
  return done('moved');
}

const inRange = (sides: Sides, ref: StorageSlotRef): boolean =>
  (ref.area === 'bag' || ref.area === 'fridge') && Number.isInteger(ref.index) && ref.index >= 0 && ref.index < sides[ref.area].length;

/** Quick transfer of (part of) a stack to the other side: top up equal stacks, then empty slots. Pure. */
export function transferBetween(
  bag: Bag,
  storage: readonly Slot[],
  accepts: (itemId: string) => boolean,
  from: StorageSlotRef,
  amount?: number,
): TwoSidedResult {
  const sides: Sides = { bag: [...bag], fridge: [...storage] };
  const unchanged = (result: StorageMoveResult): TwoSidedResult => ({ result, bag: [...bag], storage: [...storage] });
  if (!inRange(sides, from)) return unchanged('none');
  const source = sides[from.area][from.index];
  if (!source) return unchanged('none');
  const toArea: StorageArea = from.area === 'bag' ? 'fridge' : 'bag';
  if (toArea === 'fridge' && !accepts(source.itemId)) return unchanged('not_food');
  const other = sides[toArea];
  const count = amount === undefined || !Number.isFinite(amount) ? source.quantity : Math.min(source.quantity, Math.max(1, Math.floor(amount)));
  if (source.data) {
    const empty = other.indexOf(null);
    if (empty < 0) return unchanged('full');
    other[empty] = toArea === 'fridge' ? plain(source) : source;
    sides[from.area][from.index] = null;
    return { result: 'moved', bag: sides.bag, storage: sides.fridge };
  }
  const max = maxStackOf(source.itemId);
  let left = count;
  for (let i = 0; i < other.length && left > 0; i++) {
    const slot = other[i];
    if (slot && slot.itemId === source.itemId && !slot.data && slot.quantity < max) {
      const take = Math.min(left, max - slot.quantity);
      other[i] = { itemId: slot.itemId, quantity: slot.quantity + take };
      left -= take;
    }
  }
  for (let i = 0; i < other.length && left > 0; i++) {
    if (other[i]) continue;
    const take = Math.min(left, max);
    other[i] = { itemId: source.itemId, quantity: take };
    left -= take;
  }
  const moved = count - left;
  if (moved === 0) return unchanged('full');
  sides[from.area][from.index] = withQuantity(source, source.quantity - moved);
  return { result: 'moved', bag: sides.bag, storage: sides.fridge };
}

const readStoredStack = (raw: unknown, accepts: (itemId: string) => boolean): ItemStack | null => {
  if (!isRecord(raw) || typeof raw.itemId !== 'string' || !isKnownItem(raw.itemId) || !accepts(raw.itemId)) return null;
  const quantity = raw.quantity;
  if (typeof quantity !== 'number' || !Number.isInteger(quantity) || quantity < 1) return null;
  return { itemId: raw.itemId, quantity: Math.min(quantity, maxStackOf(raw.itemId)) };
};

/**
 * Reads the saved fridge: 20 entries {itemId, quantity} (only the first 20 count), or the older form, a list
 * of item ids read one unit at a time into the first stack with room or the first empty slot.
 */
export function readSavedFridge(raw: unknown): Slot[] {
  const fridge = emptyBag(FRIDGE_SIZE);
  if (!Array.isArray(raw)) return fridge;
  const entries = raw as unknown[];
  const oldForm = entries.length > 0 && entries.every((entry) => typeof entry === 'string' || entry === null);
  if (!oldForm) {
    entries.slice(0, FRIDGE_SIZE).forEach((entry, index) => {
      fridge[index] = readStoredStack(entry, acceptsInFridge);
    });
    return fridge;
  }
  for (const id of entries) {
    if (typeof id !== 'string' || !isKnownItem(id) || !acceptsInFridge(id)) continue;
    const max = maxStackOf(id);
    const stack = fridge.findIndex((slot) => slot?.itemId === id && slot.quantity < max);
    const index = stack >= 0 ? stack : fridge.indexOf(null);
    if (index < 0) break;
    fridge[index] = { itemId: id, quantity: (fridge[index]?.quantity ?? 0) + 1 };
  }
  return fridge;
}

/** The saved house storage (inside the farm's house record). */
export interface SavedHouseStorage {
  fridge: Array<ItemStack | null>;
  /** The flat list of every non-empty chest's 20 slots, placed chests first, then loose ones. */
  chest: Array<ItemStack | null>;
  /** The key of each chest in `chest`; loose chests carry the key "loose". */
  chestAt: string[];
  /** Count per decoration item id. */
  box: Record<string, number>;
}

export const LOOSE_CHEST_KEY = 'loose';

export interface HouseStorageSnapshot {
  fridge: readonly Slot[];
  chests: Readonly<Record<string, readonly Slot[]>>;
  looseChests: number;
  box: Readonly<Record<string, number>>;
}

const isEmptyChest = (slots: readonly Slot[]): boolean => slots.every((slot) => slot === null);

export class HouseStorage extends Store<HouseStorageSnapshot> {
  private fridge: Slot[] = emptyBag(FRIDGE_SIZE);
  private readonly chests = new Map<string, Slot[]>();
  /** Contents of picked-up chests, the most recently loosened last. */
  private loose: Slot[][] = [];
  private box = new Map<string, number>();

  protected buildSnapshot(): HouseStorageSnapshot {
    return {
      fridge: [...this.fridge],
      chests: Object.fromEntries([...this.chests].map(([key, slots]) => [key, [...slots]])),
      looseChests: this.loose.length,
      box: Object.fromEntries(this.box),
    };
  }

  fridgeSlots(): readonly Slot[] {
    return [...this.fridge];
  }

  /** A key that names no chest gives an empty 20-slot list. */
  chestSlots(key: string): readonly Slot[] {
    return [...(this.chests.get(key) ?? emptyBag(CHEST_SIZE))];
  }

  /** The open storage: a chest by key, or the fridge when none. */
  storageSlots(chestKey: string | null): readonly Slot[] {
    return chestKey === null ? this.fridgeSlots() : this.chestSlots(chestKey);
  }

  /** Chests that hold anything, placed or loose. */
  get filledChestCount(): number {
    return [...this.chests.values()].filter((slots) => !isEmptyChest(slots)).length + this.loose.length;
  }

  /** Item ids kept in the fridge and the chests (placed and loose); the kit repair looks here too. */
  heldItemIds(): Set<string> {
    const ids = new Set<string>();
    for (const slots of [this.fridge, ...this.chests.values(), ...this.loose]) for (const slot of slots) if (slot) ids.add(slot.itemId);
    return ids;
  }

  /**
   * Moves to a chosen slot between the bag and the open storage (`chestKey` null: the fridge). A chest must
   * still be placed; an empty chest cannot start holding items while 30 chests already do.
   */
  moveWithFridge(
    bag: Bag,
    from: StorageSlotRef,
    to: StorageSlotRef,
    amount: number | undefined,
    chestKey: string | null,
    isPlacedChest: (key: string) => boolean,
  ): { result: StorageMoveResult; bag: Slot[] } {
    return this.applyToStorage(bag, chestKey, isPlacedChest, (storage, accepts) => moveBetween(bag, storage, accepts, from, to, amount));
  }

  /** Quick transfer of a slot to the other side. */
  transferWithFridge(
    bag: Bag,
    from: StorageSlotRef,
    amount: number | undefined,
    chestKey: string | null,
    isPlacedChest: (key: string) => boolean,
  ): { result: StorageMoveResult; bag: Slot[] } {
    return this.applyToStorage(bag, chestKey, isPlacedChest, (storage, accepts) => transferBetween(bag, storage, accepts, from, amount));
  }

  private applyToStorage(
    bag: Bag,
    chestKey: string | null,
    isPlacedChest: (key: string) => boolean,
    operation: (storage: readonly Slot[], accepts: (itemId: string) => boolean) => TwoSidedResult,
  ): { result: StorageMoveResult; bag: Slot[] } {
    if (chestKey !== null && !isPlacedChest(chestKey)) return { result: 'none', bag: [...bag] };
    const storage = this.storageSlots(chestKey);
    const outcome = operation(storage, chestKey === null ? acceptsInFridge : acceptsInChest);
    if (outcome.result !== 'moved') return { result: outcome.result, bag: outcome.bag };
    if (chestKey !== null && isEmptyChest(storage) && !isEmptyChest(outcome.storage) && this.filledChestCount >= MAX_FILLED_CHESTS) {
      return { result: 'full', bag: [...bag] };
    }
    if (outcome.storage.some((slot, index) => slot !== storage[index])) {
      if (chestKey === null) this.fridge = outcome.storage;
      else if (isEmptyChest(outcome.storage)) this.chests.delete(chestKey);
      else this.chests.set(chestKey, outcome.storage);
      this.changed();
    }
    return { result: 'moved', bag: outcome.bag };
  }

  /** A wooden chest was placed: it receives the most recently loosened contents, if any. */
  chestPlaced(key: string): void {
    if (this.chests.has(key)) return;
    const contents = this.loose.pop();
    if (!contents) return;
    this.chests.set(key, contents);
    this.changed();
  }

  /** A wooden chest was picked up: its contents wait in the house as a loose chest. */
  chestPickedUp(key: string): void {
    const contents = this.chests.get(key);
    if (!contents) return;
    this.chests.delete(key);
    if (!isEmptyChest(contents)) this.loose.push(contents);
    this.changed();
  }

  furnitureBox(): ReadonlyMap<string, number> {
    return new Map(this.box);
  }

  /** Puts decorations into the box (at most 999 of a kind); returns how many went in. */
  receiveIntoBox(itemId: string, n: number): number {
    if (!isDecorationItem(itemId) || !Number.isFinite(n) || n < 1) return 0;
    const have = this.box.get(itemId) ?? 0;
    const added = Math.min(Math.floor(n), BOX_MAX_EACH - have);
    if (added <= 0) return 0;
    this.box.set(itemId, have + added);
    this.changed();
    return added;
  }

  /** Takes decorations out of the box; false (nothing taken) when there are not enough. */
  takeFromBox(itemId: string, n = 1): boolean {
    const have = this.box.get(itemId) ?? 0;
    if (!Number.isInteger(n) || n < 1 || have < n) return false;
    if (have === n) this.box.delete(itemId);
    else this.box.set(itemId, have - n);
    this.changed();
    return true;
  }

  /**
   * Decorations never stay in the bag: moves them into the box (what the box cannot take stays) and takes
   * out house-theme unlock items. Returns the new bag and the themes to unlock in the player store.
   */
  tidyBag(bag: Bag): { bag: Slot[]; themes: string[]; changed: boolean } {
    const next = [...bag];
    const themes: string[] = [];
    let changed = false;
    next.forEach((slot, index) => {
      if (!slot) return;
      const theme = houseThemeUnlockedBy(slot.itemId);
      if (theme !== undefined) {
        if (!themes.includes(theme)) themes.push(theme);
        next[index] = null;
        changed = true;
      } else if (isDecorationItem(slot.itemId)) {
        const boxed = this.receiveIntoBox(slot.itemId, slot.quantity);
        if (boxed > 0) {
          next[index] = withQuantity(slot, slot.quantity - boxed);
          changed = true;
        }
      }
    });
    return { bag: next, themes, changed };
  }

  /**
   * Replaces everything from a saved house record. `placedChestKeys` lists the placed wooden chests, house
   * first, then yard. Saved chests whose key names a placed chest not yet taken are attached; other
   * non-empty chests become loose. A save without `chestAt` puts its chests into the first placed chest
   * (the rest loose). At most 30 chests are read (the cap is enforced when chests are filled).
   */
  load(saved: Partial<Record<keyof SavedHouseStorage, unknown>> | null | undefined, placedChestKeys: readonly string[]): void {
    this.fridge = readSavedFridge(saved?.fridge);
    this.chests.clear();
    this.loose = [];
    const flat = Array.isArray(saved?.chest) ? (saved.chest as unknown[]) : [];
    const keys = Array.isArray(saved?.chestAt) ? (saved.chestAt as unknown[]) : null;
    const chestCount = Math.min(MAX_FILLED_CHESTS, Math.ceil(flat.length / CHEST_SIZE));
    if (Math.ceil(flat.length / CHEST_SIZE) > MAX_FILLED_CHESTS) console.warn('[house] more saved chests than the cap; extra ones ignored');
    const free = new Set(placedChestKeys);
    for (let c = 0; c < chestCount; c++) {
      const slots = emptyBag(CHEST_SIZE);
      flat.slice(c * CHEST_SIZE, (c + 1) * CHEST_SIZE).forEach((entry, index) => {
        slots[index] = readStoredStack(entry, acceptsInChest);
      });
      if (isEmptyChest(slots)) continue;
      const key = keys ? keys[c] : c === 0 ? placedChestKeys[0] : undefined;
      if (typeof key === 'string' && free.has(key)) {
        free.delete(key);
        this.chests.set(key, slots);
      } else {
        this.loose.push(slots);
      }
    }
    this.box = new Map();
    if (isRecord(saved?.box)) {
      for (const [id, count] of Object.entries(saved.box)) {
        if (this.box.size >= BOX_MAX_KINDS) break;
        if (!isDecorationItem(id) || typeof count !== 'number' || !Number.isFinite(count) || count < 1) continue;
        this.box.set(id, Math.min(BOX_MAX_EACH, Math.floor(count)));
      }
    }
    this.changed();
  }

  /** The saved form: placed non-empty chests, then loose chests under the key "loose". */
  serialize(): SavedHouseStorage {
    const chest: Array<ItemStack | null> = [];
    const chestAt: string[] = [];
    const add = (key: string, slots: readonly Slot[]) => {
      chest.push(...slots.map((slot) => (slot ? plain(slot) : null)));
      chestAt.push(key);
    };
    for (const [key, slots] of this.chests) if (!isEmptyChest(slots)) add(key, slots);
    for (const slots of this.loose) add(LOOSE_CHEST_KEY, slots);
    return {
      fridge: this.fridge.map((slot) => (slot ? plain(slot) : null)),
      chest,
      chestAt,
      box: Object.fromEntries(this.box),
    };
  }
}

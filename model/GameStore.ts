// The persisted player store: gold, the bag and hotbar, and the player's own records. Every operation
// checks first and then changes everything at once; refusals are a result value, never a throw.

import { createContainer, persist, type Container, type KeyValueStorage, type Logger, type Persistence } from '../common/container';
import { deepFreeze, FREEZE_SNAPSHOTS, Store } from '../common/store';
import type { Text } from '../common/text';
import { isDurabilityTool, fullDurability, isKnownItem, isSellable, itemById } from './items/catalogue';
import { isDurabilityData, isWaterData, type ItemData, type Slot } from './items/types';
import {
  addToBag,
  allFitInBag,
  BAG_SIZE,
  countInBag,
  emptyBag,
  fitsInBag,
  HOTBAR_SIZE,
  isValidRearrangement,
  moveInBag,
  removeFromBag,
  type Bag,
} from './inventory/bag';
import { BAG_MESSAGES } from './inventory/messages';
import { CURRENT_KIT, repairKit, type KitEntry } from './inventory/starterKit';
import {
  DEFAULT_MERGE_RULES,
  defaultGameState,
  isHouseTheme,
  mergePersistedGameState,
  partializeGameState,
  readLastLocation,
  STARTING_GOLD,
  type CharacterLook,
  type DropEntry,
  type GameState,
  type HouseTheme,
  type LastLocation,
  type MergeRules,
  type Settings,
} from './gameState';

export const SAVE_KEY = 'quillowmeade-save';
export const SAVE_VERSION = 1;

export type DropResult = 'dropped' | 'key_item' | 'indoors' | 'empty';
export type LootResult = 'already-looted' | 'inventory-full' | 'looted';

export interface GameStoreOptions {
  /** Device storage; defaults to local storage, `null` runs without saving. */
  storage?: KeyValueStorage | null;
  logger?: Logger;
  /** Shows a toast to the player (the interface installs it). */
  showMessage?: (message: Text) => void;
  /** Stricter checks from the wardrobe for stored looks and clothes. */
  rules?: Partial<MergeRules>;
}

const validSlot = (index: number, size = BAG_SIZE): boolean => Number.isInteger(index) && index >= 0 && index < size;

export class GameStore extends Store<GameState> {
  private readonly container: Container<GameState>;
  readonly persistence: Persistence;
  private readonly showMessage: (message: Text) => void;
  private nextDropId = 1;

  constructor(options: GameStoreOptions = {}) {
    super();
    const rules: MergeRules = { ...DEFAULT_MERGE_RULES, ...options.rules };
    this.showMessage = options.showMessage ?? (() => {});
    this.container = createContainer(freeze(defaultGameState()));
    this.persistence = persist(this.container, {
      name: SAVE_KEY,
      version: SAVE_VERSION,
      partialize: partializeGameState,
      merge: (stored, current) => freeze(mergePersistedGameState(stored, current, rules)),
      ...(options.storage === undefined ? {} : { storage: options.storage }),
      ...(options.logger ? { logger: options.logger } : {}),
    });
    // Every change of the container is this store's change step (the container is the persisted state).
    this.container.subscribe(() => this.changed());
  }

  protected buildSnapshot(): GameState {
    return this.container.getState();
  }

  /** The current state; a new (frozen in development) object after every change. */
  getState(): GameState {
    return this.container.getState();
  }

  private set(partial: Partial<GameState>): void {
    this.container.setState((state) => freeze({ ...state, ...partial }), true);
  }

  private get bag(): Bag {
    return this.getState().inventory;
  }

  // Gold

  /** gold = max(0, gold + n). */
  addGold(n: number): void {
    if (!Number.isFinite(n) || Math.round(n) === 0) return;
    const gold = Math.max(0, this.getState().gold + Math.round(n));
    if (gold !== this.getState().gold) this.set({ gold });
  }

  /** False when gold is short (or the amount is not a whole non-negative number); else pays. */
  spendGold(n: number): boolean {
    if (!Number.isInteger(n) || n < 0 || this.getState().gold < n) return false;
    if (n > 0) this.set({ gold: this.getState().gold - n });
    return true;
  }

  // Bag

  /** Adds what fits; returns the leftover (the caller decides what to do with it). */
  addItem(itemId: string, quantity = 1, data?: ItemData): number {
    const { bag, leftover } = addToBag(this.bag, itemId, quantity, data);
    if (leftover !== quantity) this.set({ inventory: bag });
    return leftover;
  }

  /** Takes n from a slot; the slot empties at 0 or below. */
  removeItem(slot: number, n = 1): void {
    const stack = this.bag[slot];
    if (!validSlot(slot) || !stack || !Number.isFinite(n) || n < 1) return;
    this.replaceSlot(slot, stack.quantity - Math.floor(n) > 0 ? { ...stack, quantity: stack.quantity - Math.floor(n) } : null);
  }

  /** False unless the slot holds a watering can with at least n water; else uses it. */
  spendWater(slot: number, n = 1): boolean {
    const stack = this.bag[slot];
    if (!stack || stack.itemId !== 'watering_can' || !isWaterData(stack.data) || !(n > 0) || stack.data.currentWater < n) return false;
    this.replaceSlot(slot, { ...stack, data: { ...stack.data, currentWater: stack.data.currentWater - n } });
    return true;
  }

  /** Fills the can in a slot; false when the slot holds no can. */
  refillCan(slot: number): boolean {
    const stack = this.bag[slot];
    if (!stack || stack.itemId !== 'watering_can') return false;
    const maxWater = isWaterData(stack.data) ? stack.data.maxWater : 20;
    if (!isWaterData(stack.data) || stack.data.currentWater !== maxWater) {
      this.replaceSlot(slot, { ...stack, data: { currentWater: maxWater, maxWater } });
    }
    return true;
  }

  /** Fills every can that is not full; returns how many. */
  refillAllCans(): number {
    let count = 0;
    const inventory = this.bag.map((stack) => {
      if (!stack || stack.itemId !== 'watering_can' || !isWaterData(stack.data) || stack.data.currentWater >= stack.data.maxWater) return stack;
      count++;
      return { ...stack, data: { ...stack.data, currentWater: stack.data.maxWater } };
    });
    if (count > 0) this.set({ inventory });
    return count;
  }

  /** Wears the tool in a slot; returns the durability left (the tool breaks at 0), or null for no tool. */
  wearTool(slot: number, amount: number): number | null {
    const stack = this.bag[slot];
    if (!stack || !isDurabilityTool(stack.itemId) || !isDurabilityData(stack.data)) return null;
    const wear = Number.isFinite(amount) ? Math.max(0, Math.round(amount)) : 0;
    const durability = Math.max(0, stack.data.durability - wear);
    if (wear > 0) this.replaceSlot(slot, durability > 0 ? { ...stack, data: { ...stack.data, durability } } : null);
    return durability;
  }

  /** Every tool back to full, its maximum set to today's full value; returns how many tools. */
  restoreAllTools(): number {
    let count = 0;
    const inventory = this.bag.map((stack) => {
      if (!stack || !isDurabilityTool(stack.itemId)) return stack;
      count++;
      const full = fullDurability(stack.itemId);
      return { ...stack, data: { durability: full, maxDurability: full } };
    });
    if (count > 0) this.set({ inventory });
    return count;
  }

  /** Empties every slot holding a sellable item (tools, keys and other unsellable items stay). */
  clearInventory(): number {
    let count = 0;
    const inventory = this.bag.map((stack) => {
      if (!stack || !isSellable(stack.itemId)) return stack;
      count++;
      return null;
    });
    if (count > 0) this.set({ inventory });
    return count;
  }

  /** Drops up to n from a slot into the drop queue; refuses key items and indoors (with a message). */
  dropItem(slot: number, n = 1): DropResult {
    const refusal = this.checkDrop(slot, n);
    if (refusal === 'key_item') this.showMessage(BAG_MESSAGES.keyItemDrop);
    if (refusal === 'indoors') this.showMessage(BAG_MESSAGES.indoorsDrop);
    if (refusal) return refusal;
    const stack = this.bag[slot]!;
    const quantity = Math.min(Math.floor(n), stack.quantity);
    const inventory = [...this.bag];
    inventory[slot] = stack.quantity - quantity > 0 ? { ...stack, quantity: stack.quantity - quantity } : null;
    const drop: DropEntry = { id: this.nextDropId++, itemId: stack.itemId, quantity, ...(stack.data ? { data: stack.data } : {}) };
    this.set({ inventory, dropQueue: [...this.getState().dropQueue, drop] });
    return 'dropped';
  }

  /** What dropping would refuse with (nothing there, a key item, indoors), or null. */
  checkDrop(slot: number, n = 1): Exclude<DropResult, 'dropped'> | null {
    const stack = this.bag[slot];
    if (!validSlot(slot) || !stack || !Number.isFinite(n) || n < 1) return 'empty';
    if (itemById(stack.itemId)?.keyItem) return 'key_item';
    if (this.getState().indoors) return 'indoors';
    return null;
  }

  /** The queued drops, emptying the queue (the world scene places them). */
  takeDrops(): DropEntry[] {
    const drops = [...this.getState().dropQueue];
    if (drops.length > 0) this.set({ dropQueue: [] });
    return drops;
  }

  /** Merges onto the same item when there is room, else swaps. */
  moveItem(from: number, to: number): void {
    if (from === to || !validSlot(from) || !validSlot(to) || (!this.bag[from] && !this.bag[to])) return;
    this.set({ inventory: moveInBag(this.bag, from, to) });
  }

  /** Accepts a rearranged bag (the sort button) only when it holds exactly the same things. */
  rearrangeBag(newBag: unknown): boolean {
    if (!isValidRearrangement(this.bag, newBag)) return false;
    this.set({ inventory: newBag.map((slot) => slot ?? null) });
    return true;
  }

  /** Replaces the bag after a checked move elsewhere (storage moves, server answers). */
  applyBag(bag: readonly Slot[]): void {
    if (bag.length !== BAG_SIZE || bag === this.bag) return;
    this.set({ inventory: [...bag] });
  }

  private replaceSlot(slot: number, value: Slot): void {
    const inventory = [...this.bag];
    inventory[slot] = value;
    this.set({ inventory });
  }

  /** Takes a one-time pickup: all of it fits, or nothing is added. */
  lootEntity(entityId: string, itemId: string, quantity = 1): LootResult {
    const state = this.getState();
    if (state.lootedEntityIds.includes(entityId)) return 'already-looted';
    if (!isKnownItem(itemId) || !fitsInBag(state.inventory, itemId, quantity)) {
      this.showMessage(BAG_MESSAGES.bagFull);
      return 'inventory-full';
    }
    this.set({ inventory: addToBag(state.inventory, itemId, quantity).bag, lootedEntityIds: [...state.lootedEntityIds, entityId] });
    return 'looted';
  }

  // Hotbar

  /** Selects a hotbar slot; selecting the selected slot deselects it; other indexes are ignored. */
  selectHotbar(index: number): void {
    if (!validSlot(index, HOTBAR_SIZE)) return;
    this.set({ selectedHotbar: this.getState().selectedHotbar === index ? null : index });
  }

  /** Moves the selection by a step, wrapping around the ten slots. */
  cycleHotbar(step: number): void {
    if (!Number.isInteger(step) || step === 0) return;
    const current = this.getState().selectedHotbar ?? (step > 0 ? -1 : HOTBAR_SIZE);
    this.set({ selectedHotbar: (((current + step) % HOTBAR_SIZE) + HOTBAR_SIZE) % HOTBAR_SIZE });
  }

  // Bait

  /** null unequips (true); false when the bag holds none of that bait; else equips it. */
  equipBait(itemId: string | null): boolean {
    if (itemId === null) {
      if (this.getState().equippedBait !== null) this.set({ equippedBait: null });
      return true;
    }
    if (!itemId.endsWith('_bait') || countInBag(this.bag, itemId) === 0) return false;
    if (this.getState().equippedBait !== itemId) this.set({ equippedBait: itemId });
    return true;
  }

  /** Uses one unit of the equipped bait; returns it, or null when there was none to use. */
  consumeBait(): string | null {
    const bait = this.getState().equippedBait;
    if (bait === null) return null;
    const have = countInBag(this.bag, bait);
    if (have === 0) {
      this.set({ equippedBait: null });
      return null;
    }
    this.set({ inventory: removeFromBag(this.bag, bait, 1), ...(have === 1 ? { equippedBait: null } : {}) });
    if (have === 1) this.showMessage(BAG_MESSAGES.outOfBait);
    return bait;
  }

  // Farm hand-offs

  /**
   * Replaces bag, gold and kit flag with a loaded farm's (the bag already read by the load rules). The kit
   * repair gives back a missing hoe or can unless one is kept in the house storage (`heldInStorage`).
   * Returns what the repair added, for the journal.
   */
  loadEconomy(bag: readonly Slot[], gold: number, receivedFarmKit = true, heldInStorage?: ReadonlySet<string>): KitEntry[] {
    const start = bag.length === BAG_SIZE ? bag : [...bag.slice(0, BAG_SIZE), ...emptyBag(Math.max(0, BAG_SIZE - bag.length))];
    const repaired = repairKit(start, receivedFarmKit, heldInStorage);
    this.set({
      inventory: repaired.bag,
      gold: Number.isFinite(gold) ? Math.max(0, Math.floor(gold)) : STARTING_GOLD,
      receivedFarmKit: true,
    });
    return repaired.added;
  }

  /**
   * The economy of a farm whose starter kit has not been handed over yet (a farm the server has just made,
   * or the starter bag of a new owner): bag and gold as given, no kit repair, the kit flag false, so the
   * story hands the current kit over later.
   */
  startEconomy(bag: readonly Slot[], gold: number): void {
    const start = bag.length === BAG_SIZE ? [...bag] : [...bag.slice(0, BAG_SIZE), ...emptyBag(Math.max(0, BAG_SIZE - bag.length))];
    this.set({ inventory: start, gold: Number.isFinite(gold) ? Math.max(0, Math.floor(gold)) : STARTING_GOLD, receivedFarmKit: false });
  }

  /** Gives the starter kit once, and only when all of it fits. */
  grantStarterKit(): boolean {
    const state = this.getState();
    if (state.receivedFarmKit || !allFitInBag(state.inventory, CURRENT_KIT)) return false;
    let inventory: Bag = state.inventory;
    for (const { itemId, quantity, data } of CURRENT_KIT) inventory = addToBag(inventory, itemId, quantity, data).bag;
    this.set({ inventory: [...inventory], receivedFarmKit: true });
    return true;
  }

  /** A new game: starting gold, empty bag and records, default theme. */
  resetProgress(): void {
    const fresh = defaultGameState();
    const { settings, character, indoors } = this.getState();
    this.set({ ...fresh, settings, character, indoors });
  }

  // Records

  setIndoors(indoors: boolean): void {
    if (this.getState().indoors !== indoors) this.set({ indoors });
  }

  /** Remembers a recipe learnt from a sheet; false when already known. */
  learnRecipe(recipeId: string): boolean {
    const known = this.getState().unlockedRecipes;
    if (typeof recipeId !== 'string' || recipeId.length === 0 || known.includes(recipeId)) return false;
    this.set({ unlockedRecipes: [...known, recipeId] });
    return true;
  }

  /** "default" and themes already unlocked change nothing. */
  unlockHouseTheme(theme: HouseTheme): boolean {
    const unlocked = this.getState().unlockedHouseThemes;
    if (!isHouseTheme(theme) || theme === 'default' || unlocked.includes(theme)) return false;
    this.set({ unlockedHouseThemes: [...unlocked, theme] });
    return true;
  }

  setHouseTheme(theme: HouseTheme): boolean {
    if (!isHouseTheme(theme)) return false;
    if (this.getState().houseTheme !== theme) this.set({ houseTheme: theme });
    return true;
  }

  addOwnedClothing(id: string): boolean {
    const owned = this.getState().ownedClothes;
    if (typeof id !== 'string' || id.length === 0 || owned.includes(id)) return false;
    this.set({ ownedClothes: [...owned, id] });
    return true;
  }

  /**
   * The player's records of a farm loaded from the server, replacing this device's (another account's
   * recipes or looted pickups must not carry over): recipes, looted ids, house theme and themes, clothes
   * and the equipped bait (kept only when the bag holds it). One change, so listeners hear it once.
   */
  adoptProgress(progress: {
    recipes: readonly string[];
    looted: readonly string[];
    houseTheme: string;
    houseThemes: readonly string[];
    clothes: readonly string[];
    bait: unknown;
  }): void {
    const texts = (list: readonly string[]) => [...new Set(list.filter((id) => typeof id === 'string' && id.length > 0))];
    const themes = texts(progress.houseThemes).filter((theme): theme is HouseTheme => isHouseTheme(theme) && theme !== 'default');
    const bait = typeof progress.bait === 'string' && progress.bait.endsWith('_bait') && countInBag(this.bag, progress.bait) > 0 ? progress.bait : null;
    this.set({
      unlockedRecipes: texts(progress.recipes),
      lootedEntityIds: texts(progress.looted),
      unlockedHouseThemes: themes,
      houseTheme: isHouseTheme(progress.houseTheme) ? progress.houseTheme : 'default',
      ownedClothes: texts(progress.clothes),
      equippedBait: bait,
    });
  }

  setCharacter(look: CharacterLook | null): void {
    if (look !== this.getState().character) this.set({ character: look });
  }

  /** Stores a valid last location (or clears it with null); false for an invalid one. */
  setLastLocation(location: LastLocation | null): boolean {
    if (location === null) {
      this.set({ lastLocation: null });
      return true;
    }
    const valid = readLastLocation(location);
    if (!valid) return false;
    this.set({ lastLocation: valid });
    return true;
  }

  updateSettings(partial: Partial<Omit<Settings, 'effects'>> & { effects?: Partial<Settings['effects']> }): void {
    const { settings } = this.getState();
    const next: Settings = { ...settings, ...partial, effects: { ...settings.effects, ...partial.effects } };
    if (JSON.stringify(next) !== JSON.stringify(settings)) this.set({ settings: next });
  }
}

function freeze<T>(value: T): T {
  return FREEZE_SNAPSHOTS ? deepFreeze(value) : value;
}

// The interface flags the world and the overlays share: the toast, the place banner, the open speech,
// which dialog is open, and the counters the world watches for on-screen buttons. Not saved.
import { Store } from '../../common/store';
import type { Text } from '../../common/text';
import type { ShopCategoryId } from '../character/wardrobe';

export type Message = Text | string;

export interface Toast {
  id: number;
  message: Message;
}

export type SpeechAction =
  | { type: 'close' }
  | { type: 'sleep' }
  | { type: 'openShop'; shop?: string }
  | { type: 'openCrafting' }
  | { type: 'npc'; npc: string; op: string }
  | { type: 'story'; op: string }
  | { type: 'mine'; op: string; floor?: number };

export interface SpeechChoice {
  label: Text;
  action: SpeechAction;
}

export interface Speech {
  id: number;
  speaker: Text | string;
  portrait?: string;
  lines: ReadonlyArray<Text | string>;
  choices?: readonly SpeechChoice[];
}

/** The station and storage windows: one open at a time. */
export type StationWindow =
  | { kind: 'cooking' }
  | { kind: 'crafting'; station: 'table' | 'furnace' }
  | { kind: 'fridge' }
  | { kind: 'chest'; key: string }
  | { kind: 'box' }
  | { kind: 'mailbox' };

/** A ranch window: one animal's card, a building's card, or the construction window. */
export type RanchWindow = { kind: 'animal'; id: string } | { kind: 'building'; id: string } | { kind: 'construction' };

/** A farm building being placed: its type and the verdict on the site under consideration. */
export interface RanchPlacement {
  type: string;
  valid: boolean;
  reason: Text | null;
}

export interface UiState {
  toast: Toast | null;
  placeBanner: Toast | null;
  activeDialog: Speech | null;
  isSettingsOpen: boolean;
  isInventoryOpen: boolean;
  isWardrobeOpen: boolean;
  /** The clothing shop's category while it is open. */
  clothingShop: ShopCategoryId | null;
  /** The station or storage window that is open, if any. */
  station: StationWindow | null;
  isSkillsOpen: boolean;
  /** The quest log (J, the HUD's quest button). */
  isQuestLogOpen: boolean;
  /** A growth potion being aimed (no plot yet: the player walks and picks one) or confirmed on a picked plot. */
  potion: { id: string; plot: { x: number; y: number } | null } | null;
  /** A piece from the furniture box the world is asked to set down in front of the player. */
  placeRequest: { id: number; itemId: string } | null;
  /** A profession choice waits on screen: the world waits with it. */
  isChoosingProfession: boolean;
  /** The resident whose friendship profile is open. */
  npcProfile: string | null;
  /** The counter shop open over the world (its kind: `general`, `tools`, `fishing`, `ranch`, or a coin machine). */
  shop: string | null;
  isGemShopOpen: boolean;
  /** The town map window (only in town). */
  isTownMapOpen: boolean;
  virtualInput: { x: number; y: number };
  actionSeq: number;
  /** The on-screen Use button is held down (the reel reads it as holding). */
  actionHeld: boolean;
  sleepSeq: number;
  isTyping: boolean;
  isCreatingCharacter: boolean;
  /** Requests other parts of the interface answer (shop, crafting, npc, story, mine). */
  lastRequest: SpeechAction | null;
  ranchWindow: RanchWindow | null;
  ranchPlacement: RanchPlacement | null;
  /** The placement bar's last press, for the world to take. */
  ranchRequest: { id: number; op: 'confirm' | 'cancel' } | null;
}

const initial = (): UiState => ({
  toast: null,
  placeBanner: null,
  activeDialog: null,
  isSettingsOpen: false,
  isInventoryOpen: false,
  isWardrobeOpen: false,
  clothingShop: null,
  station: null,
  isSkillsOpen: false,
  isQuestLogOpen: false,
  isChoosingProfession: false,
  placeRequest: null,
  potion: null,
  npcProfile: null,
  shop: null,
  isGemShopOpen: false,
  isTownMapOpen: false,
  virtualInput: { x: 0, y: 0 },
  actionSeq: 0,
  actionHeld: false,
  sleepSeq: 0,
  isTyping: false,
  isCreatingCharacter: false,
  lastRequest: null,
  ranchWindow: null,
  ranchPlacement: null,
  ranchRequest: null,
});

export class UiStore extends Store<UiState> {
  private state = initial();
  /** One counter for toasts, banners and speeches, so a newer one always replaces an older one. */
  private nextId = 1;

  protected buildSnapshot(): UiState {
    return this.state;
  }

  private set(partial: Partial<UiState>): void {
    this.state = { ...this.state, ...partial };
    this.changed();
  }

  showToast(message: Message): number {
    const id = this.nextId++;
    this.set({ toast: { id, message } });
    return id;
  }

  dismissToast(id: number): void {
    if (this.state.toast?.id === id) this.set({ toast: null });
  }

  showPlace(message: Message): number {
    const id = this.nextId++;
    this.set({ placeBanner: { id, message } });
    return id;
  }

  dismissPlace(id: number): void {
    if (this.state.placeBanner?.id === id) this.set({ placeBanner: null });
  }

  /** Opens a speech; the bag closes and the stick lets go. */
  openDialog(speech: Omit<Speech, 'id'>): number {
    const id = this.nextId++;
    const storage = this.state.station !== null && this.state.station.kind !== 'crafting';
    this.set({ activeDialog: { ...speech, id }, isInventoryOpen: false, isGemShopOpen: false, potion: null, ...(storage ? { station: null } : {}), virtualInput: { x: 0, y: 0 } });
    return id;
  }

  closeDialog(): void {
    if (this.state.activeDialog) this.set({ activeDialog: null });
  }

  /** Runs a speech choice: the speech closes first, then the action. */
  runDialogAction(action: SpeechAction): void {
    this.closeDialog();
    if (action.type === 'close') return;
    if (action.type === 'sleep') this.set({ sleepSeq: this.state.sleepSeq + 1 });
    else if (action.type === 'openCrafting') this.openStation({ kind: 'crafting', station: 'table' });
    else this.set({ lastRequest: action });
  }

  setSettingsOpen(open: boolean): void {
    if (this.state.isSettingsOpen !== open) this.set({ isSettingsOpen: open });
  }

  /** Ignored while a speech or the fridge is open; otherwise flips the bag and closes settings. */
  toggleInventory(): void {
    if (this.state.activeDialog || this.state.station?.kind === 'fridge') return;
    this.set({ isInventoryOpen: !this.state.isInventoryOpen, isSettingsOpen: false, virtualInput: { x: 0, y: 0 } });
  }

  /** Closes the topmost open thing and answers whether something was closed. */
  closeTopmost(): boolean {
    if (this.state.isSettingsOpen) this.set({ isSettingsOpen: false });
    else if (this.state.isTownMapOpen) this.set({ isTownMapOpen: false });
    else if (this.state.isSkillsOpen) this.set({ isSkillsOpen: false });
    else if (this.state.isWardrobeOpen) this.set({ isWardrobeOpen: false });
    else if (this.state.isQuestLogOpen) this.set({ isQuestLogOpen: false });
    else if (this.state.clothingShop) this.set({ clothingShop: null });
    else if (this.state.station?.kind === 'crafting') this.set({ station: null });
    else if (this.state.shop) this.set({ shop: null });
    else if (this.state.activeDialog) this.set({ activeDialog: null });
    else if (this.state.station) this.set({ station: null });
    else if (this.state.ranchWindow) this.set({ ranchWindow: null });
    else if (this.state.ranchPlacement) this.requestRanchPlacement('cancel');
    else if (this.state.potion) this.set({ potion: null });
    else if (this.state.isGemShopOpen) this.set({ isGemShopOpen: false });
    else if (this.state.npcProfile) this.set({ npcProfile: null });
    else if (this.state.isInventoryOpen) this.set({ isInventoryOpen: false });
    else return false;
    return true;
  }

  /** Whether the world pauses: any dialog is open. */
  isModal(): boolean {
    const s = this.state;
    return (
      s.isSettingsOpen ||
      s.isInventoryOpen ||
      s.isWardrobeOpen ||
      s.clothingShop !== null ||
      s.activeDialog !== null ||
      s.station !== null ||
      s.isSkillsOpen ||
      s.isQuestLogOpen ||
      s.isChoosingProfession ||
      s.potion?.plot != null ||
      s.npcProfile !== null ||
      s.shop !== null ||
      s.isGemShopOpen ||
      s.isTownMapOpen ||
      s.ranchWindow !== null
    );
  }

  /** The wardrobe opens over the world; the bag closes and the stick lets go. */
  setWardrobeOpen(open: boolean): void {
    if (this.state.isWardrobeOpen === open) return;
    this.set(open ? { isWardrobeOpen: true, isInventoryOpen: false, clothingShop: null, virtualInput: { x: 0, y: 0 } } : { isWardrobeOpen: false });
  }

  /** Opens the clothing shop on a category, or closes it with null. */
  setClothingShop(category: ShopCategoryId | null): void {
    if (this.state.clothingShop === category) return;
    this.set(category ? { clothingShop: category, isInventoryOpen: false, isWardrobeOpen: false, virtualInput: { x: 0, y: 0 } } : { clothingShop: null });
  }

  /** Opens a station or storage window over the world (the bag closes, the stick lets go), or closes it with null. */
  openStation(station: StationWindow | null): void {
    if (station === null) {
      if (this.state.station) this.set({ station: null });
      return;
    }
    this.set({ station, isInventoryOpen: false, isSkillsOpen: false, virtualInput: { x: 0, y: 0 } });
  }

  setQuestLogOpen(open: boolean): void {
    if (this.state.isQuestLogOpen === open) return;
    this.set(open ? { isQuestLogOpen: true, isInventoryOpen: false, virtualInput: { x: 0, y: 0 } } : { isQuestLogOpen: false });
  }

  setSkillsOpen(open: boolean): void {
    if (this.state.isSkillsOpen === open) return;
    this.set(open ? { isSkillsOpen: true, isInventoryOpen: false, virtualInput: { x: 0, y: 0 } } : { isSkillsOpen: false });
  }

  /** Starts aiming a growth potion (the bag closes), moves on to confirming it on a plot, or ends it with null. */
  setPotion(potion: { id: string; plot: { x: number; y: number } | null } | null): void {
    if (potion === null) {
      if (this.state.potion) this.set({ potion: null });
      return;
    }
    this.set({ potion, isInventoryOpen: false, virtualInput: { x: 0, y: 0 } });
  }

  /** Asks the world to set a piece from the furniture box down in front of the player; the box closes. */
  requestPlace(itemId: string): void {
    this.set({ placeRequest: { id: this.nextId++, itemId }, station: null });
  }

  /** Opens a ranch window (the shop and the bag close, the stick lets go), or closes it with null. */
  openRanchWindow(window: RanchWindow | null): void {
    if (window === null) {
      if (this.state.ranchWindow) this.set({ ranchWindow: null });
      return;
    }
    this.set({ ranchWindow: window, shop: null, isInventoryOpen: false, virtualInput: { x: 0, y: 0 } });
  }

  /** Starts placing a farm building (every window closes), updates the verdict, or ends placing with null. */
  setRanchPlacement(placement: RanchPlacement | null): void {
    if (placement === null) {
      if (this.state.ranchPlacement) this.set({ ranchPlacement: null, ranchRequest: null });
      return;
    }
    const starting = this.state.ranchPlacement === null;
    this.set(starting ? { ranchPlacement: placement, ranchWindow: null, shop: null, activeDialog: null, isInventoryOpen: false } : { ranchPlacement: placement });
  }

  /** The placement bar's confirm or cancel (button, key or tap), for the world to take. */
  requestRanchPlacement(op: 'confirm' | 'cancel'): void {
    if (this.state.ranchPlacement) this.set({ ranchRequest: { id: this.nextId++, op } });
  }

  /** Set while a profession choice is on screen; the world pauses and the stick lets go. */
  setChoosingProfession(choosing: boolean): void {
    if (this.state.isChoosingProfession === choosing) return;
    this.set(choosing ? { isChoosingProfession: true, virtualInput: { x: 0, y: 0 } } : { isChoosingProfession: false });
  }

  /** Opens the friendship profile on a resident, or closes it with null; the bag closes and the stick lets go. */
  setNpcProfile(npc: string | null): void {
    if (this.state.npcProfile === npc) return;
    this.set(npc ? { npcProfile: npc, isInventoryOpen: false, virtualInput: { x: 0, y: 0 } } : { npcProfile: null });
  }

  /** Opens a counter shop, or closes it with null; the bag closes and the stick lets go. */
  setShop(shop: string | null): void {
    if (this.state.shop === shop) return;
    this.set(shop ? { shop, isInventoryOpen: false, virtualInput: { x: 0, y: 0 } } : { shop: null });
  }

  /** Opens or closes the gem shop; the bag closes and the stick lets go. */
  setGemShopOpen(open: boolean): void {
    if (this.state.isGemShopOpen === open) return;
    this.set(open ? { isGemShopOpen: true, isInventoryOpen: false, virtualInput: { x: 0, y: 0 } } : { isGemShopOpen: false });
  }

  /** Opens or closes the town map; the bag closes and the stick lets go. */
  setTownMapOpen(open: boolean): void {
    if (this.state.isTownMapOpen === open) return;
    this.set(open ? { isTownMapOpen: true, isInventoryOpen: false, virtualInput: { x: 0, y: 0 } } : { isTownMapOpen: false });
  }

  setVirtualInput(x: number, y: number): void {
    const v = this.state.virtualInput;
    if (v.x !== x || v.y !== y) this.set({ virtualInput: { x, y } });
  }

  setTyping(typing: boolean): void {
    if (this.state.isTyping !== typing) this.set({ isTyping: typing });
  }

  requestAction(): void {
    this.set({ actionSeq: this.state.actionSeq + 1 });
  }

  setActionHeld(held: boolean): void {
    if (this.state.actionHeld !== held) this.set({ actionHeld: held });
  }

  requestSleep(): void {
    this.set({ sleepSeq: this.state.sleepSeq + 1 });
  }

  setCreatingCharacter(creating: boolean): void {
    if (this.state.isCreatingCharacter !== creating) this.set({ isCreatingCharacter: creating });
  }
}

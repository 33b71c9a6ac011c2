// The farm's house while the game runs: the placed decorations inside and in the yard (placing, taking
// back, facing), the visit count, and the storage around the bag (fridge, chests, furniture box). Storage
// moves change the bag inside one journal record; decorations and theme items in the bag are tidied into
// the box. Placing and taking back are kept for the decoration screens to come.

import { EventSet, type Unsubscribe } from '../../common/store';
import { isHouseTheme } from '../gameState';
import type { GameStore } from '../GameStore';
import type { HouseStorage, StorageMoveResult, StorageSlotRef } from '../inventory/HouseStorage';
import type { Slot } from '../items/types';
import { chestKey } from './document';
import type { FarmState } from './FarmState';
import { HouseDecor, type DecorArea, type Facing, type PlacedDecor } from './house';
import type { ProgressionHooks } from './services';

const WOODEN_CHEST = 'wooden_chest';

export interface HouseServices {
  game: GameStore;
  house: HouseStorage;
  hooks?: ProgressionHooks;
}

export interface DecorChange {
  area: DecorArea;
  piece: PlacedDecor;
  placed: boolean;
}

export type PlaceRefusal = 'not_decoration' | 'invalid_tile' | 'occupied' | 'too_many' | 'not_in_box';

export class HouseRoom {
  private readonly changes = new EventSet<DecorChange>();

  constructor(
    private readonly state: FarmState,
    private readonly services: HouseServices,
    /** The placed decorations as saved with the house. */
    readonly decor: HouseDecor,
  ) {}

  // ---- Decorations ----

  placed(area: DecorArea): readonly PlacedDecor[] {
    return this.decor.list(area);
  }

  facing(id: string): Facing {
    return this.decor.facing.get(id) ?? 0;
  }

  setFacing(id: string, facing: Facing): boolean {
    this.state.requireLoaded();
    if (!this.decor.setFacing(id, facing)) return false;
    this.state.markDirty();
    return true;
  }

  onChange(callback: (change: DecorChange) => void): Unsubscribe {
    return this.changes.add(callback);
  }

  /** Places a decoration from the furniture box; refuses with a word and changes nothing. */
  place(area: DecorArea, itemId: string, x: number, y: number): PlacedDecor | PlaceRefusal {
    this.state.requireLoaded();
    const refusal = this.decor.checkPlace(area, itemId, x, y);
    if (refusal) return refusal;
    const { house } = this.services;
    if ((house.furnitureBox().get(itemId) ?? 0) < 1) return 'not_in_box';
    house.takeFromBox(itemId, 1);
    const piece = this.decor.place(area, itemId, x, y);
    if (itemId === WOODEN_CHEST) house.chestPlaced(chestKey(area, piece));
    this.changed({ area, piece, placed: true });
    return piece;
  }

  /** Takes a placed decoration back into the box; refused when the box holds the most of that kind. */
  remove(area: DecorArea, id: string): boolean {
    this.state.requireLoaded();
    const piece = this.decor.list(area).find((p) => p.id === id);
    if (!piece) return false;
    const { house } = this.services;
    if (house.receiveIntoBox(piece.itemId, 1) !== 1) return false;
    this.decor.remove(area, id);
    if (piece.itemId === WOODEN_CHEST) house.chestPickedUp(chestKey(area, piece));
    this.changed({ area, piece, placed: false });
    return true;
  }

  private changed(change: DecorChange): void {
    this.changes.emit(change);
    this.services.hooks?.houseGauges?.(this.decor.placedCounts());
    this.state.markDirty();
  }

  // ---- Visits ----

  visits(): number {
    return this.decor.visits;
  }

  recordVisit(): number {
    this.state.requireLoaded();
    this.decor.visits++;
    this.state.markDirty();
    return this.decor.visits;
  }

  // ---- Storage ----

  fridgeSlots(): readonly Slot[] {
    return this.services.house.fridgeSlots();
  }

  chestSlots(key: string): readonly Slot[] {
    return this.services.house.chestSlots(key);
  }

  storageSlots(chest: string | null): readonly Slot[] {
    return this.services.house.storageSlots(chest);
  }

  furnitureBox(): ReadonlyMap<string, number> {
    return this.services.house.furnitureBox();
  }

  receiveIntoBox(itemId: string, n: number): number {
    this.state.requireLoaded();
    return this.services.house.receiveIntoBox(itemId, n);
  }

  /** Moves between the bag and the fridge (or a placed chest), the bag's side journalled as one move. */
  move(from: StorageSlotRef, to: StorageSlotRef, amount: number | undefined, chest: string | null): StorageMoveResult {
    this.state.requireLoaded();
    const { game, house } = this.services;
    const outcome = house.moveWithFridge(game.getState().inventory, from, to, amount, chest, (key) => this.isPlacedChest(key));
    if (outcome.result === 'moved') this.state.journal.within({ kind: 'move', source: chest === null ? 'fridge' : 'chest' }, () => game.applyBag(outcome.bag));
    return outcome.result;
  }

  /** Sends a stack across to the other side (bag to storage or back), journalled as one move. */
  transfer(from: StorageSlotRef, amount: number | undefined, chest: string | null): StorageMoveResult {
    this.state.requireLoaded();
    const { game, house } = this.services;
    const outcome = house.transferWithFridge(game.getState().inventory, from, amount, chest, (key) => this.isPlacedChest(key));
    if (outcome.result === 'moved') this.state.journal.within({ kind: 'move', source: chest === null ? 'fridge' : 'chest' }, () => game.applyBag(outcome.bag));
    return outcome.result;
  }

  private isPlacedChest(key: string): boolean {
    if (key.length === 0) return false;
    return (['decor', 'yard'] as const).some((area) => this.decor.list(area).some((piece) => chestKey(area, piece) === key));
  }

  /** Decorations go to the furniture box and theme items unlock their theme. */
  tidyBag(): void {
    const { game, house } = this.services;
    const tidy = house.tidyBag(game.getState().inventory);
    if (!tidy.changed) return;
    this.state.journal.within({ kind: 'move', source: 'box' }, () => {
      game.applyBag(tidy.bag);
      for (const theme of tidy.themes) if (isHouseTheme(theme)) game.unlockHouseTheme(theme);
    });
  }
}

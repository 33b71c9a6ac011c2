// The farm's record of the forest while the game runs: what the map reads (felled pines, cleared farm
// trees and bushes, cherries left, what was taken today) and the changes the farm's forest commands make
// to it, each told to the map's listeners and marked as a change of the farm.

import { EventSet, type Unsubscribe } from '../../common/store';
import type { FarmClock } from '../clock/FarmClock';
import { ForestState } from '../starter/forest';
import type { WorldChanges } from './document';
import type { FarmState } from './FarmState';

export class ForestRecord {
  /** The saved forest fields. */
  readonly nodes = new ForestState();
  private readonly felledChanges = new EventSet<{ id: string; felled: boolean }>();
  private readonly clearedChanges = new EventSet<string>();
  private readonly cherryChanges = new EventSet<{ id: string; fruit: number }>();

  constructor(
    private readonly state: FarmState,
    private readonly clock: FarmClock,
  ) {}

  // ---- Read-outs ----

  isFelled(id: string): boolean {
    return this.nodes.isFelled(id);
  }

  isCleared(id: string): boolean {
    return this.nodes.cleared.has(id);
  }

  cherriesOn(id: string): number {
    return this.nodes.cherriesOn(id);
  }

  daysUntilCherries(id: string): number {
    return this.nodes.daysUntilCherries(id, this.clock.dayIndex);
  }

  /** A once-a-day node (bush, weed, rock, pebbles) was taken today. */
  takenToday(id: string): boolean {
    return this.nodes.hasSearched(id, this.clock.day);
  }

  // ---- Changes (made by the farm's forest commands and by server answers) ----

  fell(id: string): boolean {
    this.state.requireLoaded();
    if (!this.nodes.fell(id, this.clock.dayIndex)) return false;
    this.felledChanges.emit({ id, felled: true });
    this.state.markDirty();
    return true;
  }

  clear(id: string): boolean {
    this.state.requireLoaded();
    if (!this.nodes.clear(id)) return false;
    this.clearedChanges.emit(id);
    this.state.markDirty();
    return true;
  }

  pickCherries(id: string, n: number): number {
    this.state.requireLoaded();
    const picked = this.nodes.pickCherries(id, n, this.clock.dayIndex);
    if (picked > 0) {
      this.cherryChanges.emit({ id, fruit: this.nodes.cherriesOn(id) });
      this.state.markDirty();
    }
    return picked;
  }

  /** Marks a once-a-day node taken for today. */
  markTaken(id: string): boolean {
    this.state.requireLoaded();
    const marked = this.nodes.search(id, this.clock.day);
    if (marked) this.state.markDirty();
    return marked;
  }

  // ---- Listeners ----

  onFelledChange(callback: (id: string, felled: boolean) => void): Unsubscribe {
    return this.felledChanges.add(({ id, felled }) => callback(id, felled));
  }

  onCleared(callback: (id: string) => void): Unsubscribe {
    return this.clearedChanges.add(callback);
  }

  onCherryChange(callback: (id: string, fruit: number) => void): Unsubscribe {
    return this.cherryChanges.add(({ id, fruit }) => callback(id, fruit));
  }

  /** Tells the listeners what a server answer changed. */
  readonly told: WorldChanges = {
    felled: (id) => this.felledChanges.emit({ id, felled: true }),
    cleared: (id) => this.clearedChanges.emit(id),
    cherries: (id, fruit) => this.cherryChanges.emit({ id, fruit }),
  };

  /** Tells the listeners which pines and cherry bushes grew back overnight. */
  regrown(pines: readonly string[], bushes: readonly string[]): void {
    for (const id of pines) this.felledChanges.emit({ id, felled: false });
    for (const id of bushes) this.cherryChanges.emit({ id, fruit: this.nodes.cherriesOn(id) });
  }
}

// The one active food buff and the time it has left. The world ticks it while play is not paused; the morning
// clears it.

import { Store } from '../../common/store';
import { ENERGY_COSTS, type EnergyAction } from '../energy/energyCosts';
import { isBuffEffect, type Buff } from './dishes';

export const MAX_BUFF_MS = 3_600_000;
/** The most one tick may take off, so a long stall does not eat a buff at once. */
export const MAX_TICK_MS = 1000;

export interface FoodBuffSnapshot {
  buff: Buff;
  remainingMs: number;
  ratio: number;
}

export interface SavedFoodBuff {
  version: 1;
  effect: Buff['effect'];
  magnitude: number;
  durationMs: number;
  remainingMs: number;
}

export class FoodBuffStore extends Store<FoodBuffSnapshot | null> {
  private buff: Buff | null = null;
  private remaining = 0;

  protected buildSnapshot(): FoodBuffSnapshot | null {
    if (!this.buff) return null;
    return { buff: { ...this.buff }, remainingMs: this.remaining, ratio: this.remaining / this.buff.durationMs };
  }

  get active(): Buff | null {
    return this.buff;
  }

  biteSpeedMultiplier(): number {
    return this.buff?.effect === 'FISHING_BITE_RATE' ? 1 + this.buff.magnitude : 1;
  }

  /** The factor for an action's energy cost; the stamina store installs this at start. */
  energyCostMultiplier(action: EnergyAction): number {
    if (!this.buff) return 1;
    const category = ENERGY_COSTS[action]?.category;
    const { effect, magnitude } = this.buff;
    const applies =
      effect === 'ALL_ENERGY_COST' ||
      (effect === 'FARMING_ENERGY_COST' && category === 'farming') ||
      (effect === 'MINING_ENERGY_COST' && category === 'mining');
    return applies ? 1 - magnitude : 1;
  }

  /** Replaces any active buff with a full one; a duration that rounds to 0 does nothing. */
  apply(buff: Buff, durationMultiplier = 1): boolean {
    const scaled = Math.round(buff.durationMs * (Number.isFinite(durationMultiplier) ? durationMultiplier : 1));
    const durationMs = Math.min(MAX_BUFF_MS, Math.max(0, Number.isFinite(scaled) ? scaled : 0));
    if (durationMs === 0 || !isBuffEffect(buff.effect)) return false;
    const magnitude = Math.min(1, Math.max(0, buff.magnitude));
    this.buff = { effect: buff.effect, magnitude, durationMs };
    this.remaining = durationMs;
    this.changed();
    return true;
  }

  tick(elapsedMs: number): void {
    if (!this.buff || !Number.isFinite(elapsedMs) || elapsedMs <= 0) return;
    this.remaining = Math.max(0, this.remaining - Math.min(elapsedMs, MAX_TICK_MS));
    if (this.remaining === 0) this.buff = null;
    this.changed();
  }

  clear(): void {
    if (!this.buff) return;
    this.buff = null;
    this.remaining = 0;
    this.changed();
  }

  serialize(): SavedFoodBuff | null {
    if (!this.buff) return null;
    return { version: 1, ...this.buff, remainingMs: this.remaining };
  }

  load(saved: unknown): void {
    const record = (saved && typeof saved === 'object' ? saved : {}) as Record<string, unknown>;
    const { effect, magnitude, durationMs, remainingMs } = record;
    const valid =
      isBuffEffect(effect) &&
      typeof magnitude === 'number' &&
      magnitude > 0 &&
      magnitude <= 1 &&
      typeof durationMs === 'number' &&
      !Number.isNaN(durationMs) &&
      typeof remainingMs === 'number' &&
      Number.isFinite(remainingMs) &&
      remainingMs > 0;
    if (valid) {
      const duration = Math.min(MAX_BUFF_MS, Math.max(1, durationMs));
      this.buff = { effect, magnitude, durationMs: duration };
      this.remaining = Math.min(duration, remainingMs);
    } else {
      this.buff = null;
      this.remaining = 0;
    }
    this.changed();
  }

  reset(): void {
    this.buff = null;
    this.remaining = 0;
    this.changed();
  }
}

// The player's energy: its maximum, the exhausted band and fainting. Actions ask for their cost before they
// happen; only an empty player is refused, so the last action may overdraw to zero, which faints the player.

import { EventSet, Store, type Unsubscribe } from '../../common/store';
import {
  DEFAULT_MAX_ENERGY,
  ENERGY_COSTS,
  EXHAUSTION_SHARE,
  FAINT_MORNING_SHARE,
  MAX_ENERGY_LIMIT,
  type EnergyAction,
} from './energyCosts';

export type Condition = 'normal' | 'exhausted' | 'fainted';

export interface StaminaSnapshot {
  current: number;
  max: number;
  ratio: number;
  exhaustionThreshold: number;
  condition: Condition;
}

export interface SavedStamina {
  version: 1;
  current: number;
  max: number;
  fainted: boolean;
}

/** The factor an action's cost is multiplied by (the food buff store supplies it). */
export type CostModifier = (action: EnergyAction) => number;

const neutral: CostModifier = () => 1;
const round6 = (value: number): number => Math.round(value * 1e6) / 1e6;
const clamp01 = (value: number): number => (Number.isFinite(value) ? Math.min(1, Math.max(0, value)) : 1);

export class StaminaStore extends Store<StaminaSnapshot> {
  private maxEnergy = DEFAULT_MAX_ENERGY;
  private energy = DEFAULT_MAX_ENERGY;
  private fainted = false;
  private warned = false;
  private carry = 0;
  /** Today began with the half-energy penalty of a faint; a later rest must not undo it. */
  private faintPenaltyToday = false;
  private costModifier: CostModifier = neutral;
  private readonly faintCallbacks = new EventSet<void>();
  private readonly warningCallbacks = new EventSet<StaminaSnapshot>();

  protected buildSnapshot(): StaminaSnapshot {
    return {
      current: this.energy,
      max: this.maxEnergy,
      ratio: this.maxEnergy > 0 ? Math.max(0, this.energy) / this.maxEnergy : 0,
      exhaustionThreshold: this.exhaustionThreshold,
      condition: this.condition,
    };
  }

  get current(): number {
    return this.energy;
  }
  get max(): number {
    return this.maxEnergy;
  }
  get exhaustionThreshold(): number {
    return Math.round(this.maxEnergy * EXHAUSTION_SHARE);
  }
  get condition(): Condition {
    if (this.fainted || this.energy <= 0) return 'fainted';
    return this.energy <= this.exhaustionThreshold ? 'exhausted' : 'normal';
  }
  get isFainted(): boolean {
    return this.condition === 'fainted';
  }
  /** The fraction of energy still owed from discounted costs. */
  get owed(): number {
    return this.carry;
  }

  /** Called once each time energy reaches 0. */
  onFaint(callback: () => void): Unsubscribe {
    return this.faintCallbacks.add(callback);
  }
  /** Called once each time the player enters the exhausted band. */
  onWarning(callback: (snapshot: StaminaSnapshot) => void): Unsubscribe {
    return this.warningCallbacks.add(callback);
  }

  setCostModifier(modifier: CostModifier): void {
    this.costModifier = modifier;
    this.carry = 0;
  }

  canAfford(action: EnergyAction): boolean {
    if (this.isFainted) return false;
    return ENERGY_COSTS[action].cost <= 0 || this.energy > 0;
  }

  /** What would be charged now for the action (or for `cost` under its category), leaving the carry alone. */
  effectiveCost(action: EnergyAction, cost: number = ENERGY_COSTS[action].cost): number {
    return this.charge(action, cost).amount;
  }

  spend(action: EnergyAction): boolean {
    const cost = ENERGY_COSTS[action].cost;
    if (cost <= 0) return !this.isFainted;
    if (!this.canAfford(action)) return false;
    this.applyCharge(action, cost);
    return true;
  }

  /** Charges a given amount (the mine's pickaxe strikes) under the category of `action`. */
  spendAmount(amount: number, action: EnergyAction = 'BREAK_ROCK'): boolean {
    if (!Number.isFinite(amount) || amount <= 0) return !this.isFainted;
    if (this.isFainted || this.energy <= 0) return false;
    this.applyCharge(action, amount);
    return true;
  }

  /** Adds energy up to the maximum; answers what was actually added. */
  restore(amount: number): number {
    if (!Number.isFinite(amount) || amount <= 0) return 0;
    const before = this.energy;
    this.setEnergy(Math.min(this.maxEnergy, this.energy + amount));
    return this.energy - before;
  }

  setMax(value: number, fill = false): void {
    if (!Number.isFinite(value)) return;
    const max = Math.min(MAX_ENERGY_LIMIT, Math.max(1, Math.round(value)));
    const changedMax = max !== this.maxEnergy;
    this.maxEnergy = max;
    const next = fill ? max : Math.min(this.energy, max);
    if (next !== this.energy) this.setEnergy(next);
    else if (changedMax) this.changed();
  }

  /** The morning: full energy, or half after a faint. */
  startNewDay(): number {
    const penalty = this.fainted || this.energy <= 0;
    const next = penalty ? Math.round(this.maxEnergy * FAINT_MORNING_SHARE) : this.maxEnergy;
    this.faintPenaltyToday = penalty;
    this.fainted = false;
    this.warned = false;
    this.carry = 0;
    this.setEnergyQuietly(next);
    return this.energy;
  }

  /**
   * The rest at the end of a night's sleep: full energy, except on a morning that began with the faint
   * penalty, which keeps its half energy (a faint reuses the sleep path and must not be forgiven by it).
   */
  restoreAfterSleep(): number {
    if (!this.faintPenaltyToday) this.setEnergy(this.maxEnergy);
    return this.energy;
  }

  wakeWith(ratio: number): number {
    const share = Number.isFinite(ratio) ? Math.min(1, Math.max(0, ratio)) : 1;
    this.fainted = false;
    this.warned = false;
    this.setEnergyQuietly(Math.max(1, Math.round(this.maxEnergy * share)));
    return this.energy;
  }

  serialize(): SavedStamina {
    return { version: 1, current: Math.round(this.energy), max: this.maxEnergy, fainted: this.fainted };
  }

  load(saved: unknown): void {
    const record = (saved && typeof saved === 'object' ? saved : {}) as Record<string, unknown>;
    const max =
      typeof record.max === 'number' && Number.isFinite(record.max) && record.max >= 1 && record.max <= MAX_ENERGY_LIMIT
        ? Math.round(record.max)
        : DEFAULT_MAX_ENERGY;
    const current = typeof record.current === 'number' && Number.isFinite(record.current) ? Math.round(record.current) : max;
    this.maxEnergy = max;
    this.energy = Math.min(max, Math.max(0, current));
    this.fainted = record.fainted === true || this.energy <= 0;
    this.warned = this.condition !== 'normal';
    this.carry = 0;
    this.faintPenaltyToday = false;
    this.changed();
  }

  reset(): void {
    this.maxEnergy = DEFAULT_MAX_ENERGY;
    this.energy = DEFAULT_MAX_ENERGY;
    this.fainted = false;
    this.warned = false;
    this.carry = 0;
    this.faintPenaltyToday = false;
    this.changed();
  }

  /** Developer panel line: "Energy · <current>/<max> · <condition>". */
  get developerLine(): string {
    return `Energy · ${this.energy}/${this.maxEnergy} · ${this.condition}`;
  }

  /** Developer panel "Tired": lands just inside the exhausted band. */
  devTired(): void {
    this.reset();
    const strikes = Math.ceil((this.maxEnergy - this.exhaustionThreshold + 1) / ENERGY_COSTS.TILL_DIRT.cost);
    for (let i = 0; i < strikes; i++) this.spend('TILL_DIRT');
  }

  /** Developer panel "Faint". */
  devFaint(): void {
    while (!this.isFainted && this.spend('CHOP_WOOD'));
  }

  private charge(action: EnergyAction, cost: number): { amount: number; carry: number } {
    const factor = clamp01(this.costModifier(action));
    if (factor === 1) return { amount: Math.round(cost), carry: 0 };
    const owed = round6(this.carry + cost * factor);
    const amount = Math.floor(owed);
    return { amount, carry: round6(owed - amount) };
  }

  private applyCharge(action: EnergyAction, cost: number): void {
    const { amount, carry } = this.charge(action, cost);
    this.carry = carry;
    this.setEnergy(this.energy - amount);
  }

  /** Sets energy after the flags were cleared; listeners hear of it even when the number stayed the same. */
  private setEnergyQuietly(value: number): void {
    if (!this.setEnergy(value)) this.changed();
  }

  /** Every energy change goes through here; answers whether anything happened. */
  private setEnergy(value: number): boolean {
    const next = Math.min(this.maxEnergy, Math.max(0, Math.round(value)));
    if (next === this.energy && !(next === 0 && !this.fainted)) return false;
    this.energy = next;
    if (next === 0) {
      if (this.fainted) {
        this.changed();
        return true;
      }
      this.fainted = true;
      this.changed();
      this.faintCallbacks.emit();
      return true;
    }
    this.fainted = false;
    const condition = this.condition;
    if (condition === 'exhausted' && !this.warned) {
      this.warned = true;
      this.changed();
      this.warningCallbacks.emit(this.getSnapshot());
      return true;
    }
    if (condition === 'normal') this.warned = false;
    this.changed();
    return true;
  }
}

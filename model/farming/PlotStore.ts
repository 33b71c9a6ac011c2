// The farm's plots: tilled tiles, what grows on them and whether they were watered today. Operations answer a
// plot, or a reason word the farm manager turns into a farm error; a refused operation changes nothing.

import { Store, type Unsubscribe, EventSet } from '../../common/store';
import { cropById, stageFor, totalGrowth } from './crops';

export interface Plot {
  readonly gridX: number;
  readonly gridY: number;
  readonly isTilled: true;
  readonly isWatered: boolean;
  readonly cropId: string | null;
  readonly currentStage: number;
  /** Growth units received, 2 decimals. */
  readonly daysGrown: number;
  readonly isReady: boolean;
  /** Day changes spent empty. */
  readonly idleDays: number;
}

export interface SavedPlot {
  tilled: boolean;
  watered: boolean;
  cropId: string | null;
  stage: number;
  daysGrown: number;
  isReady: boolean;
  idleDays: number;
}

export type PlotRefusal = 'not_tilled' | 'plot_unavailable' | 'not_ready';
export type PlotSnapshot = Readonly<Record<string, Plot>>;

/** The most days one catch-up processes. */
export const MAX_CATCH_UP_DAYS = 28;
const MAX_SAVED_GROWTH = 1_000_000;
const MAX_COORDINATE = 9999;
const KEY_PATTERN = /^(\d{1,4})_(\d{1,4})$/;

export const plotKey = (x: number, y: number): string => `${x}_${y}`;
export const round2 = (value: number): number => Math.round(value * 100) / 100;
const validTile = (x: number, y: number): boolean =>
  Number.isInteger(x) && Number.isInteger(y) && x >= 0 && y >= 0 && x <= MAX_COORDINATE && y <= MAX_COORDINATE;

/** A plot with stage and readiness recomputed from its days grown. */
export function withGrowth(plot: Plot, daysGrown: number): Plot {
  const crop = cropById(plot.cropId);
  if (!crop) return { ...plot, cropId: null, currentStage: 0, daysGrown: 0, isReady: false };
  const grown = Math.min(round2(daysGrown), totalGrowth(crop));
  return { ...plot, daysGrown: grown, currentStage: stageFor(crop, grown), isReady: grown >= totalGrowth(crop) };
}

const emptyPlot = (x: number, y: number, watered: boolean): Plot => ({
  gridX: x,
  gridY: y,
  isTilled: true,
  isWatered: watered,
  cropId: null,
  currentStage: 0,
  daysGrown: 0,
  isReady: false,
  idleDays: 0,
});

export class PlotStore extends Store<PlotSnapshot> {
  private plots = new Map<string, Plot>();
  private readonly plotChanges = new EventSet<{ key: string; plot: Plot | null }>();

  protected buildSnapshot(): PlotSnapshot {
    return Object.fromEntries(this.plots);
  }

  get(x: number, y: number): Plot | undefined {
    return this.plots.get(plotKey(x, y));
  }

  all(): Plot[] {
    return [...this.plots.values()];
  }

  get size(): number {
    return this.plots.size;
  }

  /** Told of every plot that changed or went away (none). */
  onPlotChange(callback: (key: string, plot: Plot | null) => void): Unsubscribe {
    return this.plotChanges.add(({ key, plot }) => callback(key, plot));
  }

  /** A new empty plot (watered when it rains today); an existing plot comes back unchanged. */
  till(x: number, y: number, raining: boolean): { plot: Plot; created: boolean } | 'invalid_tile' {
    if (!validTile(x, y)) return 'invalid_tile';
    const existing = this.get(x, y);
    if (existing) return { plot: existing, created: false };
    const plot = emptyPlot(x, y, raining);
    this.store([plot]);
    return { plot, created: true };
  }

  water(x: number, y: number): Plot | PlotRefusal {
    const plot = this.get(x, y);
    if (!plot) return 'not_tilled';
    if (plot.isWatered) return plot;
    const next = { ...plot, isWatered: true };
    this.store([next]);
    return next;
  }

  /** Checks a planting without doing it. */
  canPlant(x: number, y: number): true | PlotRefusal {
    const plot = this.get(x, y);
    if (!plot) return 'not_tilled';
    return plot.cropId ? 'plot_unavailable' : true;
  }

  plant(x: number, y: number, cropId: string): Plot | PlotRefusal | 'unknown_crop' {
    if (!cropById(cropId)) return 'unknown_crop';
    const check = this.canPlant(x, y);
    if (check !== true) return check;
    const next = withGrowth({ ...this.get(x, y)!, cropId, idleDays: 0 }, 0);
    this.store([next]);
    return next;
  }

  /** Empties a ready plot and answers the crop id. */
  harvest(x: number, y: number): string | 'not_ready' {
    const plot = this.get(x, y);
    if (!plot?.cropId || !plot.isReady) return 'not_ready';
    this.store([{ ...emptyPlot(x, y, false) }]);
    return plot.cropId;
  }

  /** Waters every plot not yet watered; answers how many. */
  waterAll(): number {
    const changed = this.all()
      .filter((plot) => !plot.isWatered)
      .map((plot) => ({ ...plot, isWatered: true }));
    this.store(changed);
    return changed.length;
  }

  /**
   * The day changes the farm missed (at most the last 28). Each day a watered crop grows once, an empty plot
   * goes back to plain ground, and every remaining plot's watering becomes `rain`. So a plot watered before
   * the gap grows once, and further days grow only when it rains (the same answer for every day caught up).
   */
  processDays(days: number, rain: boolean, growthRate = 1): number {
    const count = Math.min(MAX_CATCH_UP_DAYS, Math.max(0, Math.floor(Number.isFinite(days) ? days : 0)));
    if (count === 0 || this.plots.size === 0) return 0;
    const rate = Number.isFinite(growthRate) && growthRate > 0 ? growthRate : 1;
    const before = new Map(this.plots);
    for (let day = 0; day < count; day++) {
      for (const [key, plot] of this.plots) {
        let next = plot;
        if (plot.cropId && plot.isWatered && !plot.isReady) next = withGrowth(plot, round2(plot.daysGrown + rate));
        if (!next.cropId) {
          // One day change spent empty is enough: the tile is plain ground again.
          this.plots.delete(key);
          continue;
        }
        if (next.isWatered !== rain) next = { ...next, isWatered: rain };
        if (next !== plot) this.plots.set(key, next);
      }
    }
    const changes: Array<{ key: string; plot: Plot | null }> = [];
    for (const [key, plot] of before) {
      const now = this.plots.get(key) ?? null;
      if (now !== plot) changes.push({ key, plot: now });
    }
    this.announce(changes);
    return changes.length;
  }

  /** Local growth-potion use (device mode): the days taken, never the last one. */
  applyGrowth(x: number, y: number, days: number): Plot | null {
    const plot = this.get(x, y);
    if (!plot?.cropId || !Number.isFinite(days) || days <= 0) return null;
    const next = withGrowth(plot, plot.daysGrown + days);
    this.store([next]);
    return next;
  }

  /** Sets a plot's growth as the server answered it. */
  adoptGrowth(x: number, y: number, daysGrown: number): Plot | null {
    const plot = this.get(x, y);
    if (!plot?.cropId || !Number.isFinite(daysGrown) || daysGrown < 0) return null;
    const next = withGrowth(plot, daysGrown);
    this.store([next]);
    return next;
  }

  serialize(): Record<string, SavedPlot> {
    const saved: Record<string, SavedPlot> = {};
    for (const [key, plot] of this.plots) {
      saved[key] = {
        tilled: true,
        watered: plot.isWatered,
        cropId: plot.cropId,
        stage: plot.currentStage,
        daysGrown: plot.daysGrown,
        isReady: plot.isReady,
        idleDays: plot.idleDays,
      };
    }
    return saved;
  }

  /** Replaces every plot with the saved ones (validated field by field) and announces every change. */
  load(saved: unknown): void {
    const next = new Map<string, Plot>();
    const record = saved && typeof saved === 'object' && !Array.isArray(saved) ? (saved as Record<string, unknown>) : {};
    for (const [key, raw] of Object.entries(record)) {
      const match = KEY_PATTERN.exec(key);
      if (!match || !raw || typeof raw !== 'object' || Array.isArray(raw)) continue;
      const value = raw as Record<string, unknown>;
      if (value.tilled === false) continue;
      const x = Number(match[1]);
      const y = Number(match[2]);
      const crop = typeof value.cropId === 'string' ? cropById(value.cropId) : undefined;
      const rawDays = value.daysGrown;
      const days =
        typeof rawDays === 'number' && Number.isFinite(rawDays) && rawDays > 0 ? round2(Math.min(MAX_SAVED_GROWTH, rawDays)) : 0;
      const base: Plot = { ...emptyPlot(x, y, value.watered === true), cropId: crop?.id ?? null };
      next.set(plotKey(x, y), crop ? withGrowth(base, days) : base);
    }
    this.replaceAll(next);
  }

  clear(): void {
    this.replaceAll(new Map());
  }

  /** Developer tool: every unready crop grows n days (capped at its total). */
  devGrow(days: number): void {
    this.store(this.all().filter((p) => p.cropId && !p.isReady).map((p) => withGrowth(p, p.daysGrown + Math.max(0, days))));
  }

  /** Developer tool: every crop ready. */
  devMakeReady(): void {
    this.store(this.all().filter((p) => p.cropId && !p.isReady).map((p) => withGrowth(p, totalGrowth(cropById(p.cropId)!))));
  }

  /** Developer tool: empty soil ages a day and goes back to plain ground. */
  devAgeEmptySoil(): void {
    const next = new Map([...this.plots].filter(([, plot]) => plot.cropId));
    if (next.size !== this.plots.size) this.replaceAll(next);
  }

  private replaceAll(next: Map<string, Plot>): void {
    const changes: Array<{ key: string; plot: Plot | null }> = [];
    for (const key of this.plots.keys()) if (!next.has(key)) changes.push({ key, plot: null });
    for (const [key, plot] of next) changes.push({ key, plot });
    this.plots = next;
    this.announce(changes, true);
  }

  private store(plots: readonly Plot[]): void {
    if (plots.length === 0) return;
    for (const plot of plots) this.plots.set(plotKey(plot.gridX, plot.gridY), plot);
    this.announce(plots.map((plot) => ({ key: plotKey(plot.gridX, plot.gridY), plot })));
  }

  private announce(changes: ReadonlyArray<{ key: string; plot: Plot | null }>, always = false): void {
    if (changes.length === 0 && !always) return;
    this.changed();
    for (const change of changes) this.plotChanges.emit(change);
  }
}

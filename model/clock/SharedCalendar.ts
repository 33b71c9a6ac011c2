// The real-world calendar every player shares: days on a common epoch (2026-01-01 UTC) turning at UTC
// midnight, four seasons of 28 days, and one weather period per real hour.

import { Emitter, Store, type Unsubscribe } from '../../common/store';
import { systemScheduler, type Scheduler, type TimerHandle } from '../../common/timers';
import { calendarDate, DAYS_PER_SEASON, DAYS_PER_YEAR, SEASONS, type Season } from './calendar';

export const SHARED_EPOCH_MS = Date.UTC(2026, 0, 1);
export const DAY_MS = 86_400_000;
export const HOUR_MS = 3_600_000;
export const SHARED_TICK_MS = 1000;

export interface SharedCalendarSnapshot {
  dayIndex: number;
  season: Season;
  year: number;
  seasonDay: number;
  weatherPeriod: number;
  isServerSynced: boolean;
  debugDayOffset: number;
}

export type SharedCalendarEvent = 'change' | 'seasonChange' | 'yearChange' | 'weatherPeriodChange';

/** Whole days since the epoch at a time, never negative. */
export const realDayIndex = (time: number): number => Math.max(0, Math.floor((time - SHARED_EPOCH_MS) / DAY_MS));

export class SharedCalendar extends Store<SharedCalendarSnapshot> {
  private offsetMs = 0;
  private synced = false;
  private debugDayOffset = 0;
  private current: SharedCalendarSnapshot;
  private timer: TimerHandle | null = null;
  private readonly events = new Emitter<Record<SharedCalendarEvent, SharedCalendarSnapshot>>();

  constructor(private readonly scheduler: Scheduler = systemScheduler) {
    super();
    this.current = this.compute(this.now());
  }

  protected buildSnapshot(): SharedCalendarSnapshot {
    return this.current;
  }

  /** Starts the one-second recompute; the program runs it for its whole life. */
  start(): void {
    if (this.timer === null) this.timer = this.scheduler.setInterval(() => this.recompute(), SHARED_TICK_MS);
  }

  stop(): void {
    if (this.timer !== null) this.scheduler.clearInterval(this.timer);
    this.timer = null;
  }

  on(event: SharedCalendarEvent, callback: (snapshot: SharedCalendarSnapshot) => void): Unsubscribe {
    return this.events.on(event, callback);
  }

  /** Device time corrected by the server offset. */
  now(): number {
    return this.scheduler.now() + this.offsetMs;
  }

  get season(): Season {
    return this.current.season;
  }

  get year(): number {
    return this.current.year;
  }

  /** Server time minus device time, 0 until synced. */
  get serverOffsetMs(): number {
    return this.offsetMs;
  }

  /** Adopts the server's time and recomputes at once. */
  syncServerTime(serverMs: number): void {
    if (!Number.isFinite(serverMs)) return;
    this.offsetMs = serverMs - this.scheduler.now();
    this.synced = true;
    this.recompute();
  }

  /** The snapshot the calendar will have that many hours from now (forecasts). */
  upcoming(hours = 1): SharedCalendarSnapshot {
    return this.compute(this.now() + hours * HOUR_MS);
  }

  realDayIndex(time: number): number {
    return realDayIndex(time);
  }

  /** The snapshot for a time, with the current offsets. */
  compute(time: number): SharedCalendarSnapshot {
    const dayIndex = Math.max(0, realDayIndex(time) + this.debugDayOffset);
    const date = calendarDate(dayIndex);
    return {
      dayIndex,
      season: date.season,
      year: date.year,
      seasonDay: date.seasonDay,
      weatherPeriod: Math.max(0, Math.floor((time - SHARED_EPOCH_MS) / HOUR_MS) + this.debugDayOffset * 24),
      isServerSynced: this.synced,
      debugDayOffset: this.debugDayOffset,
    };
  }

  /** Developer tools: day 1 of that season in the current year. */
  debugSetSeason(season: Season): void {
    const d = this.current.dayIndex;
    const target = Math.floor(d / DAYS_PER_YEAR) * DAYS_PER_YEAR + SEASONS.indexOf(season) * DAYS_PER_SEASON;
    this.debugDayOffset += target - d;
    this.recompute();
  }

  /** Developer tools: jump to day 1 of the next season. */
  debugNextSeason(): void {
    this.debugDayOffset += DAYS_PER_SEASON - (this.current.dayIndex % DAYS_PER_SEASON);
    this.recompute();
  }

  debugReset(): void {
    this.debugDayOffset = 0;
    this.recompute();
  }

  /** Replaces the snapshot and emits when the day, weather period, synced flag or debug offset moved. */
  recompute(): void {
    const next = this.compute(this.now());
    const previous = this.current;
    if (
      next.dayIndex === previous.dayIndex &&
      next.weatherPeriod === previous.weatherPeriod &&
      next.isServerSynced === previous.isServerSynced &&
      next.debugDayOffset === previous.debugDayOffset
    )
      return;
    this.current = next;
    this.changed();
    const snapshot = this.getSnapshot();
    this.events.emit('change', snapshot);
    if (next.season !== previous.season || next.year !== previous.year) this.events.emit('seasonChange', snapshot);
    if (next.year !== previous.year) this.events.emit('yearChange', snapshot);
    if (next.weatherPeriod !== previous.weatherPeriod || next.season !== previous.season) {
      this.events.emit('weatherPeriodChange', snapshot);
    }
  }
}

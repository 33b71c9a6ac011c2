// Farm time: one game minute per real second from 06:00 to 02:00 of the next morning. The hours after midnight
// belong to the same farm day (minutes 1440–1560); only addMinutes crosses into the next day index.

import { Emitter, Store, type Unsubscribe } from '../../common/store';
import { systemScheduler, type Scheduler } from '../../common/timers';
import { text } from '../../common/text';

export const MINUTES_PER_DAY = 1440;
/** 06:00, when a farm day starts. */
export const FARM_DAY_START = 360;
/** 02:00 of the next morning, when the clock stops and waits for sleep. */
export const FARM_DAY_END = 1560;
export const MAX_SAVED_DAY = 1_000_000;

/** Shown by the world when the day-end flag turns on. */
export const FARM_DAY_END_MESSAGE = text('เวลาฟาร์ม 02:00 — รอเข้านอน', 'Farm time is 02:00 — time to sleep.');

/** What clock displays read; the town clock produces the same shape. */
export interface ClockSnapshot {
  /** Day number (day index + 1). */
  day: number;
  /** 0–23. */
  hours: number;
  /** 0–59. */
  minutes: number;
  /** Fraction of the 24-hour day, 0–1. */
  normalizedTime: number;
  isNight: boolean;
  isPaused: boolean;
  multiplier: number;
  atDayEnd: boolean;
}

export type FarmClockEvent = 'timeUpdate' | 'minuteChange' | 'hourChange' | 'nightFall' | 'daybreak' | 'newDay' | 'settingsChange';

/** The saved part of farm time. */
export interface FarmTime {
  hour: number;
  minute: number;
  day: number;
}

const round6 = (value: number): number => Math.round(value * 1e6) / 1e6;
const nightAt = (hours: number): boolean => hours >= 19 || hours < 6;
const hoursOf = (minuteOfDay: number): number => Math.floor(minuteOfDay / 60) % 24;

/** Hour and minute to minute of the farm day: hours before 6 count as after midnight (capped at 02:00). */
export function minuteFromHourMinute(hour: number, minute: number): number {
  return hour < 6 ? Math.min(FARM_DAY_END, MINUTES_PER_DAY + hour * 60 + minute) : hour * 60 + minute;
}

const clampInt = (value: unknown, min: number, max: number, fallback: number): number =>
  typeof value === 'number' && Number.isFinite(value) ? Math.min(max, Math.max(min, Math.floor(value))) : fallback;

/**
 * The one farm clock of the program. `subscribe` listeners run on minute changes and on settings changes
 * (pause, speed, day end); `on` gives the finer events, each with the new snapshot.
 */
export class FarmClock extends Store<ClockSnapshot> {
  private dayIdx = 0;
  private minuteOfDay = FARM_DAY_START;
  private paused = false;
  private multiplier = 1;
  private readonly events = new Emitter<Record<FarmClockEvent, ClockSnapshot>>();

  protected buildSnapshot(): ClockSnapshot {
    return {
      day: this.day,
      hours: this.hours,
      minutes: this.minutes,
      normalizedTime: this.normalizedTime,
      isNight: this.isNight,
      isPaused: this.paused,
      multiplier: this.multiplier,
      atDayEnd: this.atDayEnd,
    };
  }

  /** Registers for one event; returns the remover. */
  on(event: FarmClockEvent, callback: (snapshot: ClockSnapshot) => void): Unsubscribe {
    return this.events.on(event, callback);
  }

  get hours(): number {
    return hoursOf(this.minuteOfDay);
  }
  get minutes(): number {
    return Math.floor(this.minuteOfDay) % 60;
  }
  get day(): number {
    return this.dayIdx + 1;
  }
  get dayIndex(): number {
    return this.dayIdx;
  }
  /** Minutes since the day's midnight, past 1440 after midnight. */
  get minuteOfFarmDay(): number {
    return this.minuteOfDay;
  }
  get normalizedTime(): number {
    return (this.minuteOfDay % MINUTES_PER_DAY) / MINUTES_PER_DAY;
  }
  get isNight(): boolean {
    return nightAt(this.hours);
  }
  get atDayEnd(): boolean {
    return this.minuteOfDay >= FARM_DAY_END;
  }
  get isPaused(): boolean {
    return this.paused;
  }
  get timeMultiplier(): number {
    return this.multiplier;
  }

  getState(): FarmTime {
    return { hour: this.hours, minute: this.minutes, day: this.day };
  }

  /** Puts the clock at a saved time (bad values fall back to 06:00 of day 1); never emits `newDay`. */
  loadState(state: Partial<Record<keyof FarmTime, unknown>> | null | undefined): void {
    const hour = clampInt(state?.hour, 0, 23, 6);
    const minute = clampInt(state?.minute, 0, 59, 0);
    const day = clampInt(state?.day, 1, MAX_SAVED_DAY, 1);
    this.dayIdx = day - 1;
    this.minuteOfDay = minuteFromHourMinute(hour, minute);
    this.paused = false;
    this.multiplier = 1;
    this.dropSnapshot();
    this.emit('timeUpdate');
    this.emit('minuteChange');
    this.emit('settingsChange');
  }

  /** Moves forward on the same day, stopping at 02:00; does nothing at day end or for minutes ≤ 0. */
  advance(minutes: number): void {
    if (!(minutes > 0) || this.atDayEnd) return;
    this.moveTo(this.dayIdx, Math.min(FARM_DAY_END, this.minuteOfDay + minutes));
  }

  /** Follows an outside clock (the server's); ignores differences below a millionth of a minute. */
  syncTo(dayIndex: number, minute: number): void {
    if (!Number.isFinite(dayIndex) || !Number.isFinite(minute)) return;
    const day = Math.max(0, Math.floor(dayIndex));
    const m = Math.min(FARM_DAY_END, Math.max(0, minute));
    if (day === this.dayIdx && Math.abs(m - this.minuteOfDay) < 0.000001) return;
    this.moveTo(day, m);
  }

  /** The next day index at 06:00. */
  startNextDay(): void {
    this.moveTo(this.dayIdx + 1, FARM_DAY_START);
  }

  /** Same day; the hour is taken mod 24, the minute floored into 0–59, hours before 6 count after midnight. */
  setTime(hour: number, minute: number): void {
    if (!Number.isFinite(hour) || !Number.isFinite(minute)) return;
    const h = ((Math.floor(hour) % 24) + 24) % 24;
    const m = Math.min(59, Math.max(0, Math.floor(minute)));
    this.moveTo(this.dayIdx, minuteFromHourMinute(h, m));
  }

  setDayIndex(index: number): void {
    if (!Number.isFinite(index)) return;
    this.moveTo(Math.max(0, Math.floor(index)), this.minuteOfDay);
  }

  /** Adds minutes on the absolute time line; the only move that crosses midnight into the next day index. */
  addMinutes(n: number): void {
    if (!Number.isFinite(n)) return;
    const absolute = Math.max(0, this.dayIdx * MINUTES_PER_DAY + this.minuteOfDay + n);
    this.moveTo(Math.floor(absolute / MINUTES_PER_DAY), absolute % MINUTES_PER_DAY);
  }

  /** Game minutes per real second under device counting; negative becomes 0. */
  setTimeMultiplier(m: number): void {
    if (Number.isNaN(m)) return;
    const next = Math.max(0, m);
    if (next === this.multiplier) return;
    this.multiplier = next;
    this.dropSnapshot();
    this.emit('settingsChange');
  }

  /** Sets the given pause value or flips it; returns the paused flag. */
  togglePause(value?: boolean): boolean {
    const next = value ?? !this.paused;
    if (next !== this.paused) {
      this.paused = next;
      this.dropSnapshot();
      this.emit('settingsChange');
    }
    return this.paused;
  }

  private emit(event: FarmClockEvent): void {
    const snapshot = this.getSnapshot();
    this.events.emit(event, snapshot);
    if (event === 'minuteChange' || event === 'settingsChange') this.notify();
  }

  /** The one step every move goes through; emits in a fixed order. */
  private moveTo(dayIndex: number, minute: number): void {
    const previousMinute = Math.floor(this.minuteOfDay);
    const previousHour = Math.floor(this.minuteOfDay / 60);
    const previousDay = this.dayIdx;
    const wasNight = this.isNight;
    const wasAtDayEnd = this.atDayEnd;
    this.dayIdx = dayIndex;
    this.minuteOfDay = round6(minute);
    this.dropSnapshot();
    const dayChanged = this.dayIdx !== previousDay;
    this.emit('timeUpdate');
    if (dayChanged || Math.floor(this.minuteOfDay) !== previousMinute) this.emit('minuteChange');
    if (dayChanged || Math.floor(this.minuteOfDay / 60) !== previousHour) this.emit('hourChange');
    if (!wasNight && this.isNight) this.emit('nightFall');
    if (wasNight && !this.isNight) this.emit('daybreak');
    if (this.dayIdx > previousDay) this.emit('newDay');
    if (wasAtDayEnd !== this.atDayEnd) this.emit('settingsChange');
  }
}

/** Speeds offered by the developer panel. */
export const DEVELOPER_SPEEDS: readonly number[] = [1, 10, 60, 360];

/** Longest real gap counted at once (a suspended device does not race the day forward). */
export const MAX_COUNTED_GAP_MS = 90_000;
export const COUNTING_INTERVAL_MS = 1000;

/**
 * Counts farm time on the device (when the server does not keep the clock): every second, advance by the
 * real seconds since the last look (capped at 90 s) × the multiplier, unless paused. Returns the stopper.
 */
export function startDeviceCounting(clock: FarmClock, scheduler: Scheduler = systemScheduler): () => void {
  let lastLook: number | null = null;
  const handle = scheduler.setInterval(() => {
    const now = scheduler.now();
    const elapsed = lastLook === null ? 0 : Math.max(0, now - lastLook);
    lastLook = now;
    if (clock.isPaused) return;
    clock.advance((Math.min(elapsed, MAX_COUNTED_GAP_MS) / 1000) * clock.timeMultiplier);
  }, COUNTING_INTERVAL_MS);
  return () => scheduler.clearInterval(handle);
}

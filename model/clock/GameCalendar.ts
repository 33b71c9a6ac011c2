// The date the game shows. On the farm source it is the farm calendar (farm day index + season offset);
// on the town source the shared calendar. `farmSeason` always describes the farm: crops follow it.

import { Emitter, Store, type Unsubscribe } from '../../common/store';
import { calendarDate, DAYS_PER_SEASON, DAYS_PER_YEAR, SEASONS, type Season, type Weekday } from './calendar';
import type { ClockSource, ClockSourceKind } from './ClockSource';
import type { FarmClock } from './FarmClock';
import type { SharedCalendar } from './SharedCalendar';

export interface GameCalendarSnapshot {
  /** Farm day number. */
  day: number;
  /** Farm day index. */
  dayIndex: number;
  source: ClockSourceKind;
  weekday: Weekday;
  season: Season;
  year: number;
  seasonDay: number;
  farmSeason: Season;
  farmCalendarDay: number;
}

export type GameCalendarEvent = 'change' | 'dayChange' | 'seasonChange' | 'yearChange';

export class GameCalendar extends Store<GameCalendarSnapshot> {
  private farmOffset = 0;
  private farmDebugDays = 0;
  private current: GameCalendarSnapshot;
  private readonly events = new Emitter<Record<GameCalendarEvent, GameCalendarSnapshot>>();
  private readonly detach: Unsubscribe[];

  constructor(
    private readonly farm: FarmClock,
    private readonly shared: SharedCalendar,
    private readonly source: ClockSource,
  ) {
    super();
    this.current = this.compute();
    this.detach = [
      farm.on('timeUpdate', () => {
        if (farm.dayIndex !== this.current.dayIndex) this.recompute();
      }),
      shared.on('change', () => this.recompute()),
      source.onSourceChange(() => this.recompute()),
    ];
  }

  protected buildSnapshot(): GameCalendarSnapshot {
    return this.current;
  }

  on(event: GameCalendarEvent, callback: (snapshot: GameCalendarSnapshot) => void): Unsubscribe {
    return this.events.on(event, callback);
  }

  get day(): number {
    return this.current.day;
  }
  get season(): Season {
    return this.current.season;
  }
  get year(): number {
    return this.current.year;
  }
  get weekday(): Weekday {
    return this.current.weekday;
  }
  get farmSeasonOffset(): number {
    return this.farmOffset;
  }

  /** The farm's season offset (floored; not finite gives 0). */
  setFarmSeasonOffset(n: number): void {
    const next = Number.isFinite(n) ? Math.floor(n) : 0;
    if (next === this.farmOffset) return;
    this.farmOffset = next;
    this.recompute();
  }

  /** The offset that makes the farm's calendar day equal today's shared calendar day. */
  get offsetMatchingSharedCalendar(): number {
    const shared = this.shared.getSnapshot();
    return Math.max(0, shared.dayIndex - shared.debugDayOffset - this.farm.dayIndex);
  }

  /** Developer tools: the farm clock moves to the next day index at the same minute. */
  nextDay(): void {
    this.farm.setDayIndex(this.farm.dayIndex + 1);
  }

  /** Developer tools: day 1 of that season in the current year of the calendar shown. */
  setSeason(season: Season): void {
    if (this.source.getSource() === 'town') return this.shared.debugSetSeason(season);
    const d = this.farmCalendarDay();
    this.farmDebugDays += Math.floor(d / DAYS_PER_YEAR) * DAYS_PER_YEAR + SEASONS.indexOf(season) * DAYS_PER_SEASON - d;
    this.recompute();
  }

  /** Developer tools: day 1 of the next season. */
  nextSeason(): void {
    if (this.source.getSource() === 'town') return this.shared.debugNextSeason();
    this.farmDebugDays += DAYS_PER_SEASON - (this.farmCalendarDay() % DAYS_PER_SEASON);
    this.recompute();
  }

  /** Developer tools: clears the farm debug days and the shared debug offset. */
  resetSeason(): void {
    this.farmDebugDays = 0;
    this.shared.debugReset();
    this.recompute();
  }

  dispose(): void {
    for (const off of this.detach) off();
  }

  private farmCalendarDay(): number {
    return Math.max(0, this.farm.dayIndex + this.farmOffset + this.farmDebugDays);
  }

  private compute(): GameCalendarSnapshot {
    const source = this.source.getSource();
    const farmCalendarDay = this.farmCalendarDay();
    const farmDate = calendarDate(farmCalendarDay);
    const shown = source === 'farm' ? farmDate : calendarDate(this.shared.getSnapshot().dayIndex);
    return {
      day: this.farm.day,
      dayIndex: this.farm.dayIndex,
      source,
      weekday: shown.weekday,
      season: shown.season,
      year: shown.year,
      seasonDay: shown.seasonDay,
      farmSeason: farmDate.season,
      farmCalendarDay,
    };
  }

  private recompute(): void {
    const next = this.compute();
    const previous = this.current;
    const keys = ['dayIndex', 'source', 'season', 'year', 'seasonDay', 'weekday', 'farmCalendarDay'] as const;
    if (keys.every((key) => next[key] === previous[key])) return;
    this.current = next;
    this.changed();
    const snapshot = this.getSnapshot();
    this.events.emit('change', snapshot);
    if (next.dayIndex !== previous.dayIndex) this.events.emit('dayChange', snapshot);
    if (next.season !== previous.season || next.year !== previous.year) this.events.emit('seasonChange', snapshot);
    if (next.year !== previous.year) this.events.emit('yearChange', snapshot);
  }
}

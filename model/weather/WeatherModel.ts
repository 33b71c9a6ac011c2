// The weather of the moment: in town the shared hourly roll, on the farm the farm day's roll, with a
// developer override that holds only for the period it was set in. The farm rules listen to `onFarm`.

import { EventSet, Store, type Unsubscribe } from '../../common/store';
import { calendarDate } from '../clock/calendar';
import type { ClockSourceKind } from '../clock/ClockSource';
import type { GameCalendar } from '../clock/GameCalendar';
import type { SharedCalendar } from '../clock/SharedCalendar';
import { farmWeatherOn, isWet, rollWeather, TOWN_SEED, type WeatherType } from './weatherRoll';

export interface WeatherSnapshot {
  type: WeatherType;
  isOverride: boolean;
  /** The town weather period, or the farm calendar day. */
  period: number;
  source: ClockSourceKind;
}

interface FarmWeatherChange {
  type: WeatherType;
  sameDay: boolean;
}

interface Override {
  type: WeatherType;
  key: string;
}

export class WeatherModel extends Store<WeatherSnapshot> {
  private current: WeatherSnapshot;
  private farmCurrent: WeatherType;
  private farmDay: number;
  private override: Override | null = null;
  private readonly farmListeners = new EventSet<FarmWeatherChange>();
  private readonly detach: Unsubscribe[];

  constructor(
    private readonly shared: SharedCalendar,
    private readonly calendar: GameCalendar,
  ) {
    super();
    this.current = this.compute();
    this.farmCurrent = this.farmType();
    this.farmDay = calendar.getSnapshot().farmCalendarDay;
    this.detach = [shared.on('weatherPeriodChange', () => this.refresh()), calendar.on('change', () => this.refresh())];
  }

  protected buildSnapshot(): WeatherSnapshot {
    return this.current;
  }

  get type(): WeatherType {
    return this.current.type;
  }

  /** The farm's weather today (the override counts while it was set on the farm today). */
  farmType(): WeatherType {
    const day = this.calendar.getSnapshot().farmCalendarDay;
    if (this.override?.key === farmKey(day)) return this.override.type;
    return farmWeatherOn(day);
  }

  /** Told with the farm's weather whenever it changes; `sameDay` when it changed during a farm day. */
  onFarm(listener: (type: WeatherType, sameDay: boolean) => void): Unsubscribe {
    return this.farmListeners.add(({ type, sameDay }) => listener(type, sameDay));
  }

  /** The weather n hours ahead in town, n days ahead on the farm. */
  forecast(n = 1): WeatherType {
    const ahead = Math.max(0, Math.floor(n));
    if (this.current.source === 'farm') return farmWeatherOn(this.calendar.getSnapshot().farmCalendarDay + ahead);
    const period = this.shared.getSnapshot().weatherPeriod + ahead;
    return rollWeather(calendarDate(Math.floor(period / 24)).season, period, TOWN_SEED);
  }

  /** Developer tools: the weather of the current period becomes `type`. */
  setWeather(type: WeatherType): void {
    this.override = { type, key: this.currentKey() };
    this.refresh();
  }

  /** Developer tools: back to the rolled weather. */
  resetToForecast(): void {
    this.override = null;
    this.refresh();
  }

  dispose(): void {
    for (const off of this.detach) off();
  }

  private currentKey(): string {
    const source = this.calendar.getSnapshot().source;
    return source === 'farm' ? farmKey(this.calendar.getSnapshot().farmCalendarDay) : `town:${this.shared.getSnapshot().weatherPeriod}`;
  }

  private compute(): WeatherSnapshot {
    const calendar = this.calendar.getSnapshot();
    const source = calendar.source;
    const key = this.currentKey();
    let type: WeatherType;
    let period: number;
    if (source === 'farm') {
      period = calendar.farmCalendarDay;
      type = farmWeatherOn(period);
    } else {
      const shared = this.shared.getSnapshot();
      period = shared.weatherPeriod;
      type = rollWeather(shared.season, period, TOWN_SEED);
    }
    const isOverride = this.override?.key === key;
    return { type: isOverride ? this.override!.type : type, isOverride, period, source };
  }

  private refresh(): void {
    // an override set in another period (neither now nor today's farm day) is over
    const farm = farmKey(this.calendar.getSnapshot().farmCalendarDay);
    if (this.override && this.override.key !== this.currentKey() && this.override.key !== farm) this.override = null;
    const next = this.compute();
    const previous = this.current;
    if (next.type !== previous.type || next.isOverride !== previous.isOverride || next.period !== previous.period || next.source !== previous.source) {
      this.current = next;
      this.changed();
    }
    const farmNow = this.farmType();
    const day = this.calendar.getSnapshot().farmCalendarDay;
    const sameDay = day === this.farmDay;
    this.farmDay = day;
    if (farmNow !== this.farmCurrent) {
      this.farmCurrent = farmNow;
      this.farmListeners.emit({ type: farmNow, sameDay });
    }
  }
}

const farmKey = (day: number): string => `farm:${day}`;

/**
 * The farm rules' view of the weather: raining today, and told when rain starts during a day. A new day's
 * rain is the rollover's to apply (it grows yesterday's watered crops first), so it is not reported here.
 */
export function farmWeatherPort(model: WeatherModel): { isRainingToday(): boolean; onRain(callback: () => void): Unsubscribe } {
  return {
    isRainingToday: () => isWet(model.farmType()),
    onRain: (callback) => model.onFarm((type, sameDay) => sameDay && isWet(type) && callback()),
  };
}

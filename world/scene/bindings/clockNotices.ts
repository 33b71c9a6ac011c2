// Toasts for the farm clock: the end of the farm day, nightfall, a new day with its weather, a new season
// and daybreak.
import { text, type Text } from '../../../common/text';
import { SEASON_DISPLAY, type Season, type Weekday } from '../../../model/clock/calendar';
import { WEATHER_NAMES, type WeatherType } from '../../../model/weather/weatherRoll';
import { FARM_DAY_END_MESSAGE, type ClockSnapshot } from '../../../model/clock/FarmClock';
import type { Binding } from '../binding';
import type { SceneContext } from '../context';

export const CLOCK_TEXTS = {
  late: (time: string): Text => text(`ค่ำแล้ว · ${time}`, `It's getting late · ${time}`),
  morning: text('เช้าแล้ว', 'Good morning!'),
  /** "Tue 3, Spring · Rainy": the weekday and season stay in English in both languages. */
  newDay: (weekday: Weekday, seasonDay: number, season: Season, weather: WeatherType): Text => {
    const date = `${weekday} ${seasonDay}, ${SEASON_DISPLAY[season]} · `;
    return text(date + WEATHER_NAMES[weather].th, date + WEATHER_NAMES[weather].en);
  },
  newSeason: (season: Season, year: number): Text => text(`เข้าสู่ ${SEASON_DISPLAY[season]} แล้ว · Year ${year}`, `${SEASON_DISPLAY[season]} begins · Year ${year}`),
};

export const hhmm = (s: Pick<ClockSnapshot, 'hours' | 'minutes'>): string => `${String(s.hours).padStart(2, '0')}:${String(s.minutes).padStart(2, '0')}`;

export function bindClockNotices(ctx: SceneContext): Binding {
  const clock = ctx.services.clocks.farmClock;
  const calendar = ctx.services.clocks.gameCalendar;
  const weather = ctx.services.weather;
  let atEnd = clock.getSnapshot().atDayEnd;
  let freshDay = false;
  // Walking between the farm and a shared map switches which calendar is shown; the season shown may
  // differ, but no season began: only a change on the same calendar is announced.
  let shown = calendar.getSnapshot().source;
  let switched = false;
  const off = [
    calendar.on('change', (c) => {
      switched = c.source !== shown;
      shown = c.source;
    }),
    clock.on('nightFall', (s) => ctx.say(CLOCK_TEXTS.late(hhmm(s)))),
    // waking into a new day: the day's date and weather say more than "Good morning!", which would hide them
    clock.on('daybreak', () => freshDay || ctx.say(CLOCK_TEXTS.morning)),
    calendar.on('dayChange', (c) => {
      freshDay = true;
      queueMicrotask(() => (freshDay = false));
      ctx.say(CLOCK_TEXTS.newDay(c.weekday, c.seasonDay, c.season, weather?.type ?? 'SUNNY'));
    }),
    calendar.on('seasonChange', (c) => switched || ctx.say(CLOCK_TEXTS.newSeason(c.season, c.year))),
    clock.subscribe(() => {
      const end = clock.getSnapshot().atDayEnd;
      if (end && !atEnd) ctx.say(FARM_DAY_END_MESSAGE);
      atEnd = end;
    }),
  ];
  return {
    destroy() {
      for (const o of off) o();
    },
  };
}

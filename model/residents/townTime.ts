// Town times of day: "HH:MM" texts in the schedule table, and the time of day of a wall-clock moment
// at UTC+7 (the town's clock), both in milliseconds since midnight.
import { DAY_MS } from '../clock/SharedCalendar';
import { TOWN_UTC_OFFSET_MS } from '../clock/townClock';

const parsed = new Map<string, number>();

/** "HH:MM" → ms since midnight; anything else is a programming error in a table. */
export function townTime(textTime: string): number {
  const known = parsed.get(textTime);
  if (known !== undefined) return known;
  const m = /^(\d\d):(\d\d)$/.exec(textTime);
  const hours = m ? Number(m[1]) : NaN;
  const minutes = m ? Number(m[2]) : NaN;
  if (!m || hours > 23 || minutes > 59) throw new Error(`bad town time "${textTime}"`);
  const ms = (hours * 60 + minutes) * 60_000;
  parsed.set(textTime, ms);
  return ms;
}

/** The town's time of day of a wall-clock moment. */
export const townTimeOfDay = (nowMs: number): number => (((nowMs + TOWN_UTC_OFFSET_MS) % DAY_MS) + DAY_MS) % DAY_MS;

/** A wall-clock moment on the day of `dayMs` (any moment that day) at the given town time; for tests and tools. */
export function atTownTime(dayMs: number, textTime: string): number {
  return dayMs - townTimeOfDay(dayMs) + townTime(textTime);
}

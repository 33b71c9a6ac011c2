// The real time of day in the shared town: UTC+7, while the shared day index still turns at UTC midnight.

import type { ClockSnapshot } from './FarmClock';
import { DAY_MS } from './SharedCalendar';

export const TOWN_UTC_OFFSET_MS = 25_200_000;

export function townClockSnapshot(nowMs: number, sharedDayIndex: number): ClockSnapshot {
  const ms = (((nowMs + TOWN_UTC_OFFSET_MS) % DAY_MS) + DAY_MS) % DAY_MS;
  const hours = Math.floor(ms / 3_600_000);
  return {
    day: sharedDayIndex + 1,
    hours,
    minutes: Math.floor(ms / 60_000) % 60,
    normalizedTime: ms / DAY_MS,
    isNight: hours >= 19 || hours < 6,
    isPaused: false,
    multiplier: 1,
    atDayEnd: false,
  };
}

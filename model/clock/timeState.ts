// The farm's saved time state and the season offset read back from it.

import { SEASON_DISPLAY } from './calendar';
import type { FarmClock } from './FarmClock';
import type { GameCalendar } from './GameCalendar';

/** Saved with the farm: `hour`, `minute`, `day`, `seasonOffset`; `season` and `year` are for display only. */
export interface SavedTimeState {
  hour: number;
  minute: number;
  day: number;
  seasonOffset: number;
  season: string;
  year: number;
}

export const MAX_SEASON_OFFSET = 10_000_000;

export function savedTimeState(clock: FarmClock, calendar: GameCalendar): SavedTimeState {
  const { farmSeason, farmCalendarDay } = calendar.getSnapshot();
  return {
    ...clock.getState(),
    seasonOffset: calendar.farmSeasonOffset,
    season: SEASON_DISPLAY[farmSeason],
    year: Math.floor(farmCalendarDay / 112) + 1,
  };
}

/**
 * The season offset of a loaded farm: the saved one when it is a number from 0 to 10,000,000 (floored);
 * otherwise 0 for a new farm, and for an existing farm the offset that matches today's shared calendar,
 * which must then be saved.
 */
export function seasonOffsetOnLoad(
  saved: { seasonOffset?: unknown } | null | undefined,
  isNewFarm: boolean,
  calendar: Pick<GameCalendar, 'offsetMatchingSharedCalendar'>,
): { offset: number; markForSave: boolean } {
  const stored = saved?.seasonOffset;
  if (typeof stored === 'number' && Number.isFinite(stored) && stored >= 0 && stored <= MAX_SEASON_OFFSET) {
    return { offset: Math.floor(stored), markForSave: false };
  }
  if (isNewFarm) return { offset: 0, markForSave: false };
  return { offset: calendar.offsetMatchingSharedCalendar, markForSave: true };
}

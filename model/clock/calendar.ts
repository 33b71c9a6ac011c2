// Calendar rules shared by the farm calendar and the shared (real-world) calendar.

import { text, type Text } from '../../common/text';

export type Season = 'spring' | 'summer' | 'autumn' | 'winter';
export type Weekday = 'Mon' | 'Tue' | 'Wed' | 'Thu' | 'Fri' | 'Sat' | 'Sun';

export const SEASONS: readonly Season[] = ['spring', 'summer', 'autumn', 'winter'];
export const WEEKDAYS: readonly Weekday[] = ['Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat', 'Sun'];
export const DAYS_PER_SEASON = 28;
export const DAYS_PER_YEAR = 112;

/** The date of a day count d ≥ 0 (day 0 is Monday, spring day 1 of year 1). */
export interface CalendarDate {
  season: Season;
  year: number;
  /** 1–28. */
  seasonDay: number;
  weekday: Weekday;
}

export function calendarDate(dayCount: number): CalendarDate {
  const d = Math.max(0, Math.floor(Number.isFinite(dayCount) ? dayCount : 0));
  return {
    season: SEASONS[Math.floor((d % DAYS_PER_YEAR) / DAYS_PER_SEASON)]!,
    year: Math.floor(d / DAYS_PER_YEAR) + 1,
    seasonDay: (d % DAYS_PER_SEASON) + 1,
    weekday: WEEKDAYS[d % 7]!,
  };
}

/** Weeks begin on Monday: the week of a farm calendar day. */
export const farmWeek = (farmCalendarDay: number): number => Math.floor(farmCalendarDay / 7);

export const isSeason = (value: unknown): value is Season => SEASONS.includes(value as Season);

/** The calendar display and season messages name seasons in English in both languages. */
export const SEASON_DISPLAY: Readonly<Record<Season, string>> = {
  spring: 'Spring',
  summer: 'Summer',
  autumn: 'Autumn',
  winter: 'Winter',
};

/** Season names for planting and breeding texts (Thai names in Thai). */
export const SEASON_NAMES: Readonly<Record<Season, Text>> = {
  spring: text('ใบไม้ผลิ', 'Spring'),
  summer: text('ร้อน', 'Summer'),
  autumn: text('ใบไม้ร่วง', 'Autumn'),
  winter: text('หนาว', 'Winter'),
};

// Parts of the day used by fishing and by texts. Each band includes its start hour and excludes its end hour.

import { text, type Text } from '../../common/text';

export type TimeBand = 'morning' | 'day' | 'evening' | 'night';

export const TIME_BANDS: Readonly<Record<TimeBand, { readonly start: number; readonly end: number; readonly label: Text }>> = {
  morning: { start: 6, end: 12, label: text('เช้า', 'Morning') },
  day: { start: 12, end: 17, label: text('กลางวัน', 'Day') },
  evening: { start: 17, end: 20, label: text('เย็น', 'Evening') },
  night: { start: 20, end: 6, label: text('กลางคืน', 'Night') }, // wraps past midnight
};

/** A run of hours, start included, end excluded; end may be smaller than start when it wraps past midnight. */
export interface HourRange {
  start: number;
  end: number;
}

const inBand = (band: TimeBand, hour: number): boolean => {
  const { start, end } = TIME_BANDS[band];
  return start < end ? hour >= start && hour < end : hour >= start || hour < end;
};

/** The band an hour (0–23, other values reduced mod 24) falls in. */
export function bandOfHour(hour: number): TimeBand {
  const h = ((Math.floor(hour) % 24) + 24) % 24;
  return (Object.keys(TIME_BANDS) as TimeBand[]).find((band) => inBand(band, h))!;
}

/**
 * The hour ranges covered by a set of bands: an empty list means any hour (all 24 marked, or no bands);
 * otherwise the runs of marked hours found walking forward from the first unmarked hour.
 */
export function bandsToHourRanges(bands: Iterable<TimeBand>): HourRange[] {
  const marked = Array.from({ length: 24 }, () => false);
  for (const band of bands) for (let h = 0; h < 24; h++) if (inBand(band, h)) marked[h] = true;
  const firstUnmarked = marked.indexOf(false);
  if (firstUnmarked < 0) return [];
  const ranges: HourRange[] = [];
  let runStart: number | null = null;
  for (let step = 0; step <= 24; step++) {
    const h = (firstUnmarked + step) % 24;
    if (marked[h] && runStart === null) runStart = h;
    if (!marked[h] && runStart !== null) {
      ranges.push({ start: runStart, end: h });
      runStart = null;
    }
  }
  return ranges;
}

/** Whether an hour is inside any of the ranges (an empty list allows every hour). */
export function hourInRanges(hour: number, ranges: readonly HourRange[]): boolean {
  if (ranges.length === 0) return true;
  const h = ((Math.floor(hour) % 24) + 24) % 24;
  return ranges.some(({ start, end }) => (start < end ? h >= start && h < end : h >= start || h < end));
}

import { describe, expect, it } from 'vitest';
import { calendarDate } from './calendar';
import { bandOfHour, bandsToHourRanges, hourInRanges, type TimeBand } from './timeBands';

describe('time bands', () => {
  it.each([
    [6, 'morning'],
    [11, 'morning'],
    [12, 'day'],
    [17, 'evening'],
    [19, 'evening'],
    [20, 'night'],
    [0, 'night'],
    [5, 'night'],
    [26, 'night'],
  ])('hour %i is %s', (hour, band) => {
    expect(bandOfHour(hour)).toBe(band);
  });

  it.each<[TimeBand[], Array<{ start: number; end: number }>]>([
    [['night'], [{ start: 20, end: 6 }]],
    [['morning', 'night'], [{ start: 20, end: 12 }]],
    [['day', 'evening'], [{ start: 12, end: 20 }]],
    [['morning', 'evening'], [{ start: 6, end: 12 }, { start: 17, end: 20 }]],
    [['morning', 'day', 'evening', 'night'], []],
  ])('bands %j become ranges %j', (bands, ranges) => {
    expect(bandsToHourRanges(bands)).toEqual(ranges);
  });

  it('checks hours against ranges, an empty list allowing any hour', () => {
    const night = bandsToHourRanges(['night']);
    expect([hourInRanges(23, night), hourInRanges(3, night), hourInRanges(6, night)]).toEqual([true, true, false]);
    expect(hourInRanges(9, [])).toBe(true);
  });
});

describe('calendar rules', () => {
  it.each([
    [0, { season: 'spring', year: 1, seasonDay: 1, weekday: 'Mon' }],
    [30, { season: 'summer', year: 1, seasonDay: 3, weekday: 'Wed' }],
    [111, { season: 'winter', year: 1, seasonDay: 28, weekday: 'Sun' }],
    [112, { season: 'spring', year: 2, seasonDay: 1, weekday: 'Mon' }],
    [-4, { season: 'spring', year: 1, seasonDay: 1, weekday: 'Mon' }],
  ])('day %i', (d, date) => {
    expect(calendarDate(d)).toEqual(date);
  });
});

import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DAY_MS, HOUR_MS, SHARED_EPOCH_MS, SharedCalendar, type SharedCalendarEvent } from './SharedCalendar';
import { townClockSnapshot } from './townClock';

describe('SharedCalendar', () => {
  beforeEach(() => vi.useFakeTimers({ now: SHARED_EPOCH_MS + 111 * DAY_MS + 23 * HOUR_MS + 59 * 60_000 }));
  afterEach(() => vi.useRealTimers());

  it('turns from winter day 28 of year 1 to spring day 1 of year 2', () => {
    const calendar = new SharedCalendar();
    calendar.start();
    expect(calendar.getSnapshot()).toMatchObject({ dayIndex: 111, season: 'winter', seasonDay: 28, year: 1 });
    const seen: SharedCalendarEvent[] = [];
    for (const event of ['change', 'seasonChange', 'yearChange', 'weatherPeriodChange'] as const) calendar.on(event, () => seen.push(event));
    const listener = vi.fn();
    calendar.subscribe(listener);
    vi.advanceTimersByTime(60_000);
    expect(calendar.getSnapshot()).toMatchObject({ dayIndex: 112, season: 'spring', seasonDay: 1, year: 2 });
    expect(seen).toEqual(['change', 'seasonChange', 'yearChange', 'weatherPeriodChange']);
    expect(listener).toHaveBeenCalledOnce();
    calendar.stop();
  });

  it('emits only a weather period change within a day, and nothing between periods', () => {
    vi.setSystemTime(SHARED_EPOCH_MS + 5 * DAY_MS + 30 * 60_000);
    const calendar = new SharedCalendar();
    calendar.start();
    const seen: SharedCalendarEvent[] = [];
    for (const event of ['change', 'seasonChange', 'weatherPeriodChange'] as const) calendar.on(event, () => seen.push(event));
    vi.advanceTimersByTime(20 * 60_000);
    expect(seen).toEqual([]);
    vi.advanceTimersByTime(20 * 60_000);
    expect(seen).toEqual(['change', 'weatherPeriodChange']);
    expect(calendar.getSnapshot().weatherPeriod).toBe(5 * 24 + 1);
    calendar.stop();
  });

  it('never counts before the epoch', () => {
    vi.setSystemTime(SHARED_EPOCH_MS - 3 * DAY_MS);
    expect(new SharedCalendar().getSnapshot()).toMatchObject({ dayIndex: 0, weatherPeriod: 0, season: 'spring', year: 1 });
  });

  it('adopts the server time at once', () => {
    const calendar = new SharedCalendar();
    calendar.syncServerTime(Date.now() + 2 * DAY_MS);
    expect(calendar.getSnapshot()).toMatchObject({ dayIndex: 113, isServerSynced: true });
    expect(calendar.now() - Date.now()).toBe(2 * DAY_MS);
    expect(calendar.upcoming(1).weatherPeriod).toBe(calendar.getSnapshot().weatherPeriod + 1);
  });

  it('developer season jumps and reset', () => {
    vi.setSystemTime(SHARED_EPOCH_MS + 130 * DAY_MS); // year 2, spring day 19
    const calendar = new SharedCalendar();
    calendar.debugSetSeason('autumn');
    expect(calendar.getSnapshot()).toMatchObject({ season: 'autumn', seasonDay: 1, year: 2, debugDayOffset: 38 });
    expect(calendar.getSnapshot().weatherPeriod).toBe(Math.floor(130 * 24) + 38 * 24);
    calendar.debugNextSeason();
    expect(calendar.getSnapshot()).toMatchObject({ season: 'winter', seasonDay: 1, year: 2 });
    calendar.debugReset();
    expect(calendar.getSnapshot()).toMatchObject({ dayIndex: 130, debugDayOffset: 0 });
  });
});

describe('town clock', () => {
  it('shows 07:00 when the shared day turns at UTC midnight', () => {
    const snapshot = townClockSnapshot(SHARED_EPOCH_MS + 10 * DAY_MS, 10);
    expect(snapshot).toEqual({
      day: 11,
      hours: 7,
      minutes: 0,
      normalizedTime: 7 / 24,
      isNight: false,
      isPaused: false,
      multiplier: 1,
      atDayEnd: false,
    });
    expect(townClockSnapshot(SHARED_EPOCH_MS + 12 * HOUR_MS + 30 * 60_000, 0)).toMatchObject({ hours: 19, minutes: 30, isNight: true });
  });
});

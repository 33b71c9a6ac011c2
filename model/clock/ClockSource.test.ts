import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ClockSource } from './ClockSource';
import { FarmClock } from './FarmClock';
import { GameCalendar } from './GameCalendar';
import { DAY_MS, SHARED_EPOCH_MS, SharedCalendar } from './SharedCalendar';
import { savedTimeState, seasonOffsetOnLoad } from './timeState';

function setup() {
  const farm = new FarmClock();
  const shared = new SharedCalendar();
  const source = new ClockSource(farm, shared);
  const calendar = new GameCalendar(farm, shared, source);
  return { farm, shared, source, calendar };
}

describe('ClockSource', () => {
  beforeEach(() => vi.useFakeTimers({ now: SHARED_EPOCH_MS + 3 * DAY_MS + 10_000 }));
  afterEach(() => vi.useRealTimers());

  it('forwards the farm clock on the farm and the town time in town', () => {
    const { farm, source } = setup();
    const listener = vi.fn();
    const off = source.subscribe(listener);
    farm.advance(1);
    expect(listener).toHaveBeenCalledTimes(1);
    expect(source.getSnapshot()).toBe(farm.getSnapshot());

    source.setSource('town');
    expect(listener).toHaveBeenCalledTimes(2);
    expect(source.getSnapshot()).toMatchObject({ hours: 7, minutes: 0, day: 4 });
    farm.advance(1);
    expect(listener).toHaveBeenCalledTimes(2); // farm minutes are not shown in town

    vi.advanceTimersByTime(40_000); // still 07:00
    expect(listener).toHaveBeenCalledTimes(2);
    vi.advanceTimersByTime(20_000);
    expect(listener).toHaveBeenCalledTimes(3);
    expect(source.getSnapshot().minutes).toBe(1);

    off();
    expect(vi.getTimerCount()).toBe(0); // the town timer stops with the last listener
  });

  it('runs the town timer only in town with a listener', () => {
    const { source } = setup();
    source.setSource('town');
    expect(vi.getTimerCount()).toBe(0);
    source.subscribe(() => {});
    expect(vi.getTimerCount()).toBe(1);
    source.setSource('farm');
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe('GameCalendar', () => {
  beforeEach(() => vi.useFakeTimers({ now: SHARED_EPOCH_MS + 60 * DAY_MS }));
  afterEach(() => vi.useRealTimers());

  it('farm day index 0 with season offset 30 is summer day 3, a Wednesday', () => {
    const { calendar } = setup();
    calendar.setFarmSeasonOffset(30);
    expect(calendar.getSnapshot()).toMatchObject({ day: 1, season: 'summer', seasonDay: 3, weekday: 'Wed', farmCalendarDay: 30 });
  });

  it('shows the shared date in town while farmSeason stays the farm season', () => {
    const { calendar, source } = setup();
    const seen: string[] = [];
    calendar.on('change', () => seen.push('change'));
    calendar.on('seasonChange', () => seen.push('seasonChange'));
    source.setSource('town');
    expect(calendar.getSnapshot()).toMatchObject({ source: 'town', season: 'autumn', seasonDay: 5, weekday: 'Fri', farmSeason: 'spring' });
    expect(seen).toEqual(['change', 'seasonChange']);
  });

  it('follows the farm day and emits dayChange', () => {
    const { farm, calendar } = setup();
    const dayChange = vi.fn();
    calendar.on('dayChange', dayChange);
    farm.advance(30);
    expect(dayChange).not.toHaveBeenCalled();
    farm.startNextDay();
    expect(dayChange).toHaveBeenCalledOnce();
    expect(calendar.getSnapshot()).toMatchObject({ dayIndex: 1, day: 2, weekday: 'Tue' });
    calendar.nextDay();
    expect(calendar.day).toBe(3);
  });

  it('matches the shared calendar and developer season tools', () => {
    const { farm, calendar, shared } = setup();
    farm.setDayIndex(10);
    expect(calendar.offsetMatchingSharedCalendar).toBe(50);
    calendar.setFarmSeasonOffset(calendar.offsetMatchingSharedCalendar);
    expect(calendar.getSnapshot().farmCalendarDay).toBe(shared.getSnapshot().dayIndex);
    calendar.setSeason('winter');
    expect(calendar.getSnapshot()).toMatchObject({ season: 'winter', seasonDay: 1, year: 1 });
    calendar.nextSeason();
    expect(calendar.getSnapshot()).toMatchObject({ season: 'spring', seasonDay: 1, year: 2 });
    calendar.resetSeason();
    expect(calendar.getSnapshot().farmCalendarDay).toBe(60);
    calendar.setFarmSeasonOffset(Number.NaN);
    expect(calendar.farmSeasonOffset).toBe(0);
  });

  it.each([
    [{ seasonOffset: 12.7 }, false, { offset: 12, markForSave: false }],
    [{ seasonOffset: -1 }, true, { offset: 0, markForSave: false }],
    [{ seasonOffset: 'x' }, false, { offset: 57, markForSave: true }],
    [{ seasonOffset: 2e7 }, false, { offset: 57, markForSave: true }],
    [null, false, { offset: 57, markForSave: true }],
  ])('season offset on load from %j (new farm %s)', (saved, isNew, expected) => {
    const { farm, calendar } = setup();
    farm.setDayIndex(3);
    expect(seasonOffsetOnLoad(saved, isNew, calendar)).toEqual(expected);
  });

  it('writes the saved time state with display season and year', () => {
    const { farm, calendar } = setup();
    farm.loadState({ hour: 1, minute: 15, day: 9 });
    calendar.setFarmSeasonOffset(110);
    expect(savedTimeState(farm, calendar)).toEqual({ hour: 1, minute: 15, day: 9, seasonOffset: 110, season: 'Spring', year: 2 });
  });
});

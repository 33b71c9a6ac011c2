import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FarmClock, startDeviceCounting, type FarmClockEvent } from './FarmClock';

const EVENTS: FarmClockEvent[] = ['timeUpdate', 'minuteChange', 'hourChange', 'nightFall', 'daybreak', 'newDay', 'settingsChange'];

function recorder(clock: FarmClock) {
  const seen: FarmClockEvent[] = [];
  for (const event of EVENTS) clock.on(event, () => seen.push(event));
  return seen;
}

describe('FarmClock', () => {
  it('stops at 02:00 and waits for sleep', () => {
    const clock = new FarmClock();
    clock.loadState({ hour: 1, minute: 59, day: 1 });
    const seen = recorder(clock);
    clock.advance(5);
    expect(clock.minuteOfFarmDay).toBe(1560);
    expect(clock.getSnapshot()).toMatchObject({ hours: 2, minutes: 0, atDayEnd: true, day: 1 });
    expect(seen).toEqual(['timeUpdate', 'minuteChange', 'hourChange', 'settingsChange']);
    seen.length = 0;
    clock.advance(5);
    expect(seen).toEqual([]);
  });

  it('loads a saved time after midnight into the same farm day without a new day', () => {
    const clock = new FarmClock();
    clock.setTimeMultiplier(10);
    clock.togglePause(true);
    const seen = recorder(clock);
    clock.loadState({ hour: 1, minute: 30, day: 3 });
    expect([clock.dayIndex, clock.minuteOfFarmDay, clock.isPaused, clock.timeMultiplier]).toEqual([2, 1530, false, 1]);
    expect(seen).toEqual(['timeUpdate', 'minuteChange', 'settingsChange']);
  });

  it.each([
    [{ hour: 'x', minute: Number.NaN, day: -5 }, { hour: 6, minute: 0, day: 1 }],
    [{ hour: 30.7, minute: 99, day: 2e6 }, { hour: 23, minute: 59, day: 1_000_000 }],
    [{ hour: 12.9, minute: 5.5, day: 4.2 }, { hour: 12, minute: 5, day: 4 }],
    [null, { hour: 6, minute: 0, day: 1 }],
  ])('clamps saved time %j to %j', (saved, expected) => {
    const clock = new FarmClock();
    clock.loadState(saved as never);
    expect(clock.getState()).toEqual(expected);
  });

  it('setTime wraps the hour and clamps the minute, hours before 6 after midnight', () => {
    const clock = new FarmClock();
    clock.setDayIndex(4);
    clock.setTime(25, 70);
    expect([clock.dayIndex, clock.minuteOfFarmDay]).toEqual([4, 1559]);
  });

  it('sleeping past midnight emits in order and starts the next day at 06:00', () => {
    const clock = new FarmClock();
    clock.setTime(1, 0);
    const seen = recorder(clock);
    clock.addMinutes(300);
    expect([clock.dayIndex, clock.minuteOfFarmDay]).toEqual([1, 360]);
    expect(seen).toEqual(['timeUpdate', 'minuteChange', 'hourChange', 'daybreak', 'newDay']);
  });

  it('night falls at 19:00 and negative sums clamp to the start of day 0', () => {
    const clock = new FarmClock();
    const seen = recorder(clock);
    clock.setTime(19, 0);
    expect(seen).toContain('nightFall');
    clock.addMinutes(-1e9);
    expect([clock.dayIndex, clock.minuteOfFarmDay]).toEqual([0, 0]);
  });

  it('only moves to a greater day index emit newDay', () => {
    const clock = new FarmClock();
    clock.setDayIndex(5);
    const seen = recorder(clock);
    clock.setDayIndex(2);
    clock.syncTo(2, 400);
    expect(seen).not.toContain('newDay');
    clock.startNextDay();
    expect(seen.at(-1)).toBe('newDay');
    expect([clock.dayIndex, clock.minuteOfFarmDay]).toEqual([3, 360]);
  });

  it('syncTo ignores tiny differences and clamps the minute', () => {
    const clock = new FarmClock();
    const seen = recorder(clock);
    clock.syncTo(0, 360.0000001);
    expect(seen).toEqual([]);
    clock.syncTo(-3.5, 5000);
    expect([clock.dayIndex, clock.minuteOfFarmDay]).toEqual([0, 1560]);
  });

  it('keeps minutes to six decimals and notifies subscribers once a game minute', () => {
    const clock = new FarmClock();
    const listener = vi.fn();
    clock.subscribe(listener);
    const before = clock.getSnapshot();
    clock.advance(0.3333333333);
    expect(clock.minuteOfFarmDay).toBe(360.333333);
    expect(listener).not.toHaveBeenCalled();
    expect(clock.getSnapshot()).not.toBe(before); // fine-grained time moved, the snapshot is rebuilt
    clock.advance(0.7);
    expect(listener).toHaveBeenCalledOnce();
  });

  it('speed and pause emit settingsChange only when they change', () => {
    const clock = new FarmClock();
    const seen = recorder(clock);
    clock.setTimeMultiplier(-3);
    clock.setTimeMultiplier(0);
    expect(clock.timeMultiplier).toBe(0);
    expect(clock.togglePause()).toBe(true);
    expect(clock.togglePause(true)).toBe(true);
    expect(seen).toEqual(['settingsChange', 'settingsChange']);
    expect(clock.getSnapshot()).toMatchObject({ isPaused: true, multiplier: 0 });
  });
});

describe('device counting', () => {
  beforeEach(() => vi.useFakeTimers({ now: 1_000_000 }));
  afterEach(() => vi.useRealTimers());

  it('advances one game minute per real second times the multiplier, and not while paused', () => {
    const clock = new FarmClock();
    const stop = startDeviceCounting(clock);
    vi.advanceTimersByTime(3000); // the first look counts nothing
    expect(clock.minuteOfFarmDay).toBe(362);
    clock.setTimeMultiplier(60);
    vi.advanceTimersByTime(1000);
    expect(clock.minuteOfFarmDay).toBe(422);
    clock.togglePause(true);
    vi.advanceTimersByTime(5000);
    expect(clock.minuteOfFarmDay).toBe(422);
    clock.togglePause(false);
    vi.advanceTimersByTime(1000); // the paused seconds are not made up afterwards
    expect(clock.minuteOfFarmDay).toBe(482);
    stop();
    vi.advanceTimersByTime(10_000);
    expect(clock.minuteOfFarmDay).toBe(482);
  });

  it('caps a long real gap (a suspended device) at 90 seconds', () => {
    const clock = new FarmClock();
    startDeviceCounting(clock);
    vi.advanceTimersByTime(1000);
    vi.setSystemTime(Date.now() + 10 * 60_000);
    vi.advanceTimersByTime(1000);
    expect(clock.minuteOfFarmDay).toBe(360 + 90);
  });
});

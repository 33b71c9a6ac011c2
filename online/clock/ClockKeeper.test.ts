import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FarmClock } from '../../model/clock/FarmClock';
import { ClockKeeper, readClockAnswer, type ClockBackend } from './ClockKeeper';

type Reply = { data?: unknown; error?: unknown } | 'hang';

/** A server whose replies the test queues; every call is recorded. */
function server() {
  const replies: Reply[] = [];
  const calls: Array<[string, Record<string, unknown>]> = [];
  const backend: ClockBackend = {
    rpc(procedure, args) {
      calls.push([procedure, args]);
      const reply = replies.shift() ?? { error: { code: 'ECONNREFUSED' } };
      if (reply === 'hang') return new Promise(() => undefined);
      return Promise.resolve({ data: reply.data ?? null, error: reply.error ?? null });
    },
  };
  return { backend, replies, calls };
}

const clockAt = (day: number, minute: number) => ({ data: { day, minute, leaseMs: 90_000 } });

describe('ClockKeeper', () => {
  let clock: FarmClock;
  let keeper: ClockKeeper;
  const logger = { info: vi.fn(), warn: vi.fn() };
  beforeEach(() => {
    vi.useFakeTimers({ now: 1_000_000 });
    clock = new FarmClock();
    keeper = new ClockKeeper({ clock, logger });
    keeper.start();
  });
  afterEach(() => {
    keeper.stop();
    vi.useRealTimers();
  });
  const minute = () => Math.round(clock.minuteOfFarmDay);

  it('follows the server within its lease: stops 90 s after the last answer, resumes with the next', async () => {
    const s = server();
    s.replies.push(clockAt(0, 600));
    keeper.configure(s.backend);
    await vi.advanceTimersByTimeAsync(0);
    expect([clock.dayIndex, minute()]).toEqual([0, 600]);
    await vi.advanceTimersByTimeAsync(60_000); // the beat at 30 s fails
    expect(minute()).toBe(660);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(minute()).toBe(690);
    expect(logger.warn).toHaveBeenCalledWith('[clock] could not reach the server');
    s.replies.push(clockAt(0, 700));
    await vi.advanceTimersByTimeAsync(30_000);
    await vi.advanceTimersByTimeAsync(5_000);
    expect(minute()).toBe(705);
  });

  it.each([
    ['one minute ahead keeps its minute', 601, 600, 601],
    ['two minutes ahead keeps its minute', 602, 600, 602],
    ['three minutes ahead is set back', 603, 600, 600],
    ['behind moves forward', 590, 600, 600],
  ])('a device %s', async (_name, device, answer, expected) => {
    clock.syncTo(0, device);
    const s = server();
    s.replies.push(clockAt(0, answer));
    keeper.configure(s.backend);
    await vi.advanceTimersByTimeAsync(0);
    expect(minute()).toBe(expected);
  });

  it('moves to a server that is a day ahead and reloads the farm once', async () => {
    clock.syncTo(3, 900);
    const s = server();
    const onAhead = vi.fn();
    s.replies.push(clockAt(4, 400), clockAt(4, 430));
    keeper.configure(s.backend, onAhead);
    await vi.advanceTimersByTimeAsync(30_000);
    expect([clock.dayIndex, minute()]).toEqual([4, 430]);
    expect(onAhead).toHaveBeenCalledOnce();
    expect(onAhead).toHaveBeenCalledWith(4);
  });

  it('reports a sleep and ignores answers until the server has the new day', async () => {
    clock.syncTo(2, 1500);
    const s = server();
    s.replies.push('hang');
    keeper.configure(s.backend);
    clock.startNextDay();
    keeper.slept(2); // a beat is in flight and never answers: the sleep goes with the next beat
    s.replies.push(clockAt(2, 1520), clockAt(3, 360));
    await vi.advanceTimersByTimeAsync(30_000);
    expect(s.calls.slice(1)).toEqual([['farm_clock_sleep', { p_from_day: 2 }]]);
    expect([clock.dayIndex, minute()]).toEqual([3, 360]); // the late answer for day 2 did not pull it back
    await vi.advanceTimersByTimeAsync(1_000);
    expect(s.calls.slice(2)).toEqual([['farm_clock_sleep', { p_from_day: 2 }]]);
    expect([clock.dayIndex, minute()]).toEqual([3, 360]);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(minute()).toBe(370);
  });

  it('tells the server of a sleep it did not hear of, then follows its morning', async () => {
    clock.syncTo(5, 400);
    const s = server();
    s.replies.push(clockAt(4, 1200), clockAt(5, 360));
    keeper.configure(s.backend);
    await vi.advanceTimersByTimeAsync(1_000);
    expect(s.calls).toEqual([
      ['farm_clock_beat', {}],
      ['farm_clock_sleep', { p_from_day: 4 }],
    ]);
    expect([clock.dayIndex, minute()]).toEqual([5, 360]);
  });

  it('counts on the device without a server, at most 90 s for a tab that slept', async () => {
    clock.syncTo(0, 600);
    keeper.configure(null);
    await vi.advanceTimersByTimeAsync(5_000);
    expect(minute()).toBe(605);
    vi.setSystemTime(Date.now() + 600_000); // the timers did not run meanwhile
    await vi.advanceTimersByTimeAsync(1_000);
    expect(minute()).toBe(605 + 90);
  });

  it('counts on the device when the server does not offer the clock', async () => {
    clock.syncTo(0, 600);
    const s = server();
    s.replies.push({ error: { code: 'PGRST202' } });
    keeper.configure(s.backend);
    await vi.advanceTimersByTimeAsync(3_000);
    expect(keeper.serverKept).toBe(false);
    expect(minute()).toBe(603);
    expect(logger.info).toHaveBeenCalledWith('[clock] the server does not keep the farm clock; counting on this device');
  });

  it('reads answers strictly', () => {
    expect(readClockAnswer('farm_clock_beat', [{ day: '3', minute: 400 }])).toEqual({ day: 3, minute: 400, leaseMs: 90_000 });
    expect(() => readClockAnswer('farm_clock_beat', { day: 3 })).toThrow('farm_clock_beat: no clock in the answer');
    expect(() => readClockAnswer('farm_clock_sleep', null)).toThrow('farm_clock_sleep: no clock in the answer');
  });
});

import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ClockSource } from '../../../model/clock/ClockSource';
import { FarmClock } from '../../../model/clock/FarmClock';
import { GameCalendar } from '../../../model/clock/GameCalendar';
import { DAY_MS, SHARED_EPOCH_MS, SharedCalendar } from '../../../model/clock/SharedCalendar';
import type { SceneContext } from '../context';
import { bindClockNotices } from './clockNotices';

describe('season notices', () => {
  // the shared calendar in its second season, the farm on its first days of spring
  beforeEach(() => vi.useFakeTimers({ now: SHARED_EPOCH_MS + 40 * DAY_MS + 10_000 }));
  afterEach(() => vi.useRealTimers());

  it('announce a season that begins, not the other calendar shown on a walk between farm and town', () => {
    const farmClock = new FarmClock();
    const shared = new SharedCalendar();
    const source = new ClockSource(farmClock, shared);
    const gameCalendar = new GameCalendar(farmClock, shared, source);
    const said: string[] = [];
    const ctx = { services: { clocks: { farmClock, gameCalendar }, weather: null }, say: (t: { en: string }) => said.push(t.en) };
    const binding = bindClockNotices(ctx as unknown as SceneContext);
    const seasons = () => said.filter((line) => line.includes('begins'));

    source.setSource('town');
    source.setSource('farm');
    expect(gameCalendar.getSnapshot().season).toBe('spring');
    expect(seasons()).toEqual([]);

    farmClock.setDayIndex(28); // the farm's summer begins
    expect(seasons()).toEqual(['Summer begins · Year 1']);
    binding.destroy();
  });
});

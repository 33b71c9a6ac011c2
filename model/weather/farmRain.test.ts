import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { SHARED_EPOCH_MS } from '../clock/SharedCalendar';
import { createFarmProgram, type FarmProgram } from '../farm/program';
import { farmWeatherOn } from './weatherRoll';

// The farm with its real weather: farm calendar day 2 is dry, day 3 rolls rain.
describe('rain on the farm', () => {
  let program: FarmProgram;
  const world = { canTill: () => true, playerTile: () => ({ x: 0, y: 0 }) };

  beforeEach(async () => {
    vi.useFakeTimers({ now: SHARED_EPOCH_MS });
    program = createFarmProgram({ storage: new MemoryStorage(), regrowth: () => [], logger: { warn: () => {}, error: () => {} } });
    program.farm.beginConnect();
    await program.farm.playOnDevice();
    program.clocks.gameCalendar.setFarmSeasonOffset(0);
    program.clocks.farmClock.setDayIndex(2);
    expect([farmWeatherOn(2), farmWeatherOn(3)]).toEqual(['SUNNY', 'RAIN']);
  });
  afterEach(() => {
    program.farm.dispose();
    program.clocks.dispose();
    vi.useRealTimers();
  });

  it('waters every plot at the rollover into a rainy day, growing only what was watered the day before', () => {
    const { farm, plots } = program;
    expect(farm.useFarmTool(2, 2, 'hoe', 0, world)).toBe('tilled');
    expect(plots.get(2, 2)!.isWatered).toBe(false);
    for (const [x, y] of [[4, 4], [5, 4]] as const) {
      plots.till(x, y, false);
      plots.plant(x, y, 'rice');
    }
    plots.water(5, 4);
    farm.sleep();
    expect(program.clocks.farmClock.dayIndex).toBe(3);
    expect(program.weather.getSnapshot().type).toBe('RAIN');
    expect([plots.get(4, 4), plots.get(5, 4)].map((p) => [p!.isWatered, p!.daysGrown])).toEqual([
      [true, 0],
      [true, 1],
    ]);
  });

  it('starts tilled ground wet on a rainy day and waters the farm when rain sets in during the day', () => {
    const { farm, plots, clocks, weather } = program;
    plots.till(4, 4, false);
    plots.plant(4, 4, 'rice');
    weather.setWeather('STORM');
    expect(plots.get(4, 4)!.isWatered).toBe(true);
    clocks.farmClock.startNextDay();
    expect(farm.useFarmTool(6, 6, 'hoe', 0, world)).toBe('tilled');
    expect(plots.get(6, 6)!.isWatered).toBe(true);
  });
});

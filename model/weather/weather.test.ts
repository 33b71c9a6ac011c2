import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createClocks, type Clocks } from '../clock/clocks';
import { SEASONS } from '../clock/calendar';
import { HOUR_MS, SHARED_EPOCH_MS } from '../clock/SharedCalendar';
import { farmWeatherOn, rollWeather, type WeatherType } from './weatherRoll';
import { farmWeatherPort, WeatherModel } from './WeatherModel';

// Expected values come from a separate reference written from the generator's published description.
describe('weather rolls', () => {
  it('match the reference for the farm and the town', () => {
    const farmDays: Array<[number, WeatherType]> = [
      [0, 'SUNNY'], [1, 'SUNNY'], [2, 'SUNNY'], [3, 'RAIN'], [7, 'RAIN'], [14, 'STORM'],
      [58, 'RAIN'], [61, 'FOG'], [64, 'STORM'], [69, 'FOG'], [84, 'SNOW'], [89, 'SUNNY'], [96, 'FOG'],
    ];
    for (const [day, type] of farmDays) expect([day, farmWeatherOn(day)]).toEqual([day, type]);
    expect([0, 1, 2, 3, 7, 9].map((p) => rollWeather('spring', p, 0))).toEqual(['SUNNY', 'RAIN', 'STORM', 'FOG', 'RAIN', 'RAIN']);
    expect(rollWeather('winter', 9007, 0)).toBe('SUNNY');
  });

  it('keep to each season: no snow outside winter, no rain in winter', () => {
    for (const season of SEASONS) {
      const seen = new Set(Array.from({ length: 2000 }, (_, p) => rollWeather(season, p, 0)));
      if (season === 'winter') expect([...seen].sort()).toEqual(['FOG', 'SNOW', 'SUNNY']);
      else expect([...seen].sort()).toEqual(['FOG', 'RAIN', 'STORM', 'SUNNY']);
    }
  });
});

describe('WeatherModel', () => {
  let clocks: Clocks;
  beforeEach(() => {
    vi.useFakeTimers({ now: SHARED_EPOCH_MS + 30 * HOUR_MS });
    clocks = createClocks();
  });
  afterEach(() => {
    clocks.dispose();
    vi.useRealTimers();
  });

  it('follows the farm day and forecasts the next one', () => {
    const model = new WeatherModel(clocks.sharedCalendar, clocks.gameCalendar);
    clocks.farmClock.setDayIndex(2);
    expect(model.getSnapshot()).toEqual({ type: 'SUNNY', isOverride: false, period: 2, source: 'farm' });
    expect(model.forecast()).toBe('RAIN');
    clocks.farmClock.setDayIndex(3);
    expect(model.farmType()).toBe('RAIN');
  });

  it('follows the town hour on the town source', () => {
    const model = new WeatherModel(clocks.sharedCalendar, clocks.gameCalendar);
    clocks.clockSource.setSource('town');
    expect(model.getSnapshot()).toMatchObject({ source: 'town', period: 30, type: rollWeather('spring', 30, 0) });
    expect(model.forecast(2)).toBe(rollWeather('spring', 32, 0));
    const seen = vi.fn();
    model.subscribe(seen);
    vi.advanceTimersByTime(HOUR_MS);
    expect(model.getSnapshot().period).toBe(31);
    expect(seen).toHaveBeenCalled();
  });

  it('drops a farm override once the farm day changes', () => {
    const model = new WeatherModel(clocks.sharedCalendar, clocks.gameCalendar);
    model.setWeather('STORM');
    expect(model.getSnapshot()).toMatchObject({ type: 'STORM', isOverride: true });
    clocks.farmClock.setDayIndex(1);
    expect(model.getSnapshot()).toMatchObject({ type: 'SUNNY', isOverride: false });
    clocks.farmClock.setDayIndex(0);
    expect(model.getSnapshot().isOverride).toBe(false);
  });

  it('tells the farm of rain that starts during a day, not of a new rainy day', () => {
    const model = new WeatherModel(clocks.sharedCalendar, clocks.gameCalendar);
    const port = farmWeatherPort(model);
    const rain = vi.fn();
    port.onRain(rain);
    clocks.farmClock.setDayIndex(2);
    clocks.farmClock.setDayIndex(3);
    expect(port.isRainingToday()).toBe(true);
    expect(rain).not.toHaveBeenCalled();
    clocks.farmClock.setDayIndex(4);
    model.setWeather('RAIN');
    expect(rain).toHaveBeenCalledOnce();
  });
});

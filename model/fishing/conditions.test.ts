import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createClocks, type Clocks } from '../clock/clocks';
import { HOUR_MS, SHARED_EPOCH_MS } from '../clock/SharedCalendar';
import { farmWeatherOn, rollWeather } from '../weather/weatherRoll';
import { WeatherModel } from '../weather/WeatherModel';
import { biteContextNow } from './conditions';

describe('what the line meets', () => {
  let clocks: Clocks;
  let weather: WeatherModel;
  beforeEach(() => {
    // the shared calendar's first day, 06:00 UTC: 13:00 in town
    vi.useFakeTimers({ now: SHARED_EPOCH_MS + 30 * HOUR_MS });
    clocks = createClocks();
    weather = new WeatherModel(clocks.sharedCalendar, clocks.gameCalendar);
    clocks.farmClock.setTime(22, 0);
    clocks.gameCalendar.setFarmSeasonOffset(28);
  });
  afterEach(() => {
    weather.dispose();
    clocks.dispose();
    vi.useRealTimers();
  });

  it.each([
    // farm day 0 with a season offset of 28 is the farm's calendar day 28: summer, and that day's weather
    ['the farm pond', 'farm', { season: 'summer', hour: 22, weather: farmWeatherOn(28) }],
    ['the town sea', 'town', { season: 'spring', hour: 13, weather: rollWeather('spring', 30, 0) }],
  ] as const)('%s reads its own calendar, clock and weather', (_name, source, expected) => {
    clocks.clockSource.setSource(source);
    expect(biteContextNow(clocks, weather)).toEqual(expected);
  });

  it('follows a developer override of the weather', () => {
    weather.setWeather('STORM');
    expect(biteContextNow(clocks, weather).weather).toBe('STORM');
  });
});

// The weather rolls every client must compute alike: the town's per real hour (seed 0) and the farm's per
// farm calendar day (seed 1,592,654,455, always sunny on its first two days).

import { mulberry32Hash } from '../../common/hash';
import { text, type Text } from '../../common/text';
import { calendarDate, type Season } from '../clock/calendar';

export type WeatherType = 'SUNNY' | 'RAIN' | 'STORM' | 'SNOW' | 'FOG';
export const WEATHER_TYPES: readonly WeatherType[] = ['SUNNY', 'RAIN', 'STORM', 'SNOW', 'FOG'];

export const WEATHER_NAMES: Readonly<Record<WeatherType, Text>> = {
  SUNNY: text('แดดออก', 'Sunny'),
  RAIN: text('ฝนตก', 'Rainy'),
  STORM: text('พายุ', 'Stormy'),
  SNOW: text('หิมะตก', 'Snowy'),
  FOG: text('หมอกลง', 'Foggy'),
};

export const isWeatherType = (value: unknown): value is WeatherType => WEATHER_TYPES.includes(value as WeatherType);
export const isWet = (type: WeatherType): boolean => type === 'RAIN' || type === 'STORM';

export const TOWN_SEED = 0;
export const FARM_SEED = 1_592_654_455;
/** The farm's first two calendar days are always sunny (a newcomer's first days are dry). */
export const FARM_SUNNY_DAYS = 2;

// The order of each row is part of the roll.
const WEIGHTS: Readonly<Record<Season, ReadonlyArray<readonly [WeatherType, number]>>> = {
  spring: [['SUNNY', 62], ['RAIN', 25], ['STORM', 6], ['FOG', 7]],
  summer: [['SUNNY', 72], ['RAIN', 13], ['STORM', 12], ['FOG', 3]],
  autumn: [['SUNNY', 35], ['RAIN', 33], ['FOG', 22], ['STORM', 10]],
  winter: [['SUNNY', 38], ['SNOW', 47], ['FOG', 15]],
};

/** The season's weighted pick at a hash of period × 7,919 + seed. */
export function rollWeather(season: Season, period: number, seed: number): WeatherType {
  const rows = WEIGHTS[season];
  const total = rows.reduce((sum, [, w]) => sum + w, 0);
  let x = mulberry32Hash(period * 7919 + seed) * total;
  for (const [type, weight] of rows) {
    x -= weight;
    if (x < 0) return type;
  }
  return rows[rows.length - 1]![0];
}

/** The farm's weather on farm calendar day d. */
export function farmWeatherOn(farmCalendarDay: number): WeatherType {
  const d = Math.max(0, Math.floor(farmCalendarDay));
  if (d < FARM_SUNNY_DAYS) return 'SUNNY';
  return rollWeather(calendarDate(d).season, d, FARM_SEED);
}

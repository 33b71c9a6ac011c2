import { lampsOfEntity } from './lamps';
import { describe, expect, it } from 'vitest';
import { ambientLight, applyMood, dayColour, moodToward, nightFloor, WEATHER_MOODS } from './light';
import type { MapId } from '../maps/catalogue';

const at = (hour: number) => hour / 24;

describe('ambient light', () => {
  it.each([
    ['noon in summer, sunny', at(12), 'summer', 'SUNNY', 'world', [255, 255, 255], 0],
    ['noon in summer, stormy: darker and greyer, lamps lit', at(12), 'summer', 'STORM', 'world', [133, 133, 133], 0.73],
    ['02:00 on the farm: full night, lamps full', at(2), 'spring', 'SUNNY', 'world', [11, 14, 36], 1],
    ['02:00 in town: never below the town floor', at(2), 'spring', 'SUNNY', 'town', [90, 95, 140], 1],
    ['02:00 in the atelier: never darkens', at(2), 'winter', 'RAIN', 'rose_atelier', [255, 255, 255], 1],
    ['18:00: the dusk colour itself, lamps coming on', at(18), 'autumn', 'SUNNY', 'world', [255, 178, 127], 0.23],
    ['03:45: halfway between night and the blue hour', at(3.75), 'spring', 'SUNNY', 'forest', [24, 30, 60], 1],
    ['noon in winter takes the season daylight', at(12), 'winter', 'SUNNY', 'world', [230, 242, 255], 0],
  ] as const)('%s', (_name, time, season, weather, map, colour, lamps) => {
    const light = ambientLight(time, season, WEATHER_MOODS[weather], nightFloorOf(map));
    expect(light.colour).toEqual(colour);
    expect(light.lamps).toBeCloseTo(lamps, 2);
  });

  it('takes the time to the whole minute and eases the mood over four seconds', () => {
    expect(dayColour(at(18) + 0.00001, 'spring')).toEqual(dayColour(at(18), 'spring'));
    const half = moodToward(WEATHER_MOODS.SUNNY, WEATHER_MOODS.RAIN, 2000);
    expect(half.darken).toBeCloseTo(0.14);
    expect(moodToward(WEATHER_MOODS.SUNNY, WEATHER_MOODS.RAIN, null)).toEqual(WEATHER_MOODS.RAIN);
    expect(applyMood([10, 20, 30], { darken: 0.0001, desaturate: 0 })).toEqual([10, 20, 30]);
  });
});

const nightFloorOf = (map: string) => nightFloor(map as MapId);

describe('lamps of the map', () => {
  it.each([
    ['the farmhouse glows at both windows', { type: 'house' }, [[0.225, 0.66], [0.775, 0.66]]],
    ['the town hall at its four', { type: 'town_hall' }, [[0.125, 0.64], [0.266, 0.64], [0.734, 0.64], [0.875, 0.64]]],
    ['a light pole keeps its own lamp', { type: 'light_pole' }, [[0.7, 0.32]]],
    ['a window-light decor its own', { type: 'decor', properties: { decor: 'window_light' } }, [[0.5, 0]]],
    ['a tree has none', { type: 'tree' }, []],
  ])('%s', (_name, entity, spots) => {
    expect(lampsOfEntity(entity).map((l) => [l.offsetX, l.offsetY])).toEqual(spots);
  });
});

import { describe, expect, it } from 'vitest';
import { TILE } from './constants';
import { arrowPose, nextMapToward } from './guide';
import { placeAt } from './places';

const doors: Record<string, string[]> = {
  house: ['world'],
  world: ['house', 'town', 'forest', 'mine'],
  town: ['world', 'seed_shop', 'town_hall_room'],
  town_hall_room: ['town', 'mayor_room'],
  mayor_room: ['town_hall_room'],
  seed_shop: ['town'],
  forest: ['world'],
  mine: ['world'],
  island: [],
};

describe('the guide arrow', () => {
  it.each([
    ['house', 'mayor_room', 'world'],
    ['world', 'mayor_room', 'town'],
    ['town', 'mayor_room', 'town_hall_room'],
    ['forest', 'seed_shop', 'world'],
    ['town', 'town', null],
    ['house', 'island', null],
  ])('from %s toward %s the next map is %s', (from, to, next) => {
    expect(nextMapToward(from, to, (m) => doors[m] ?? [])).toBe(next);
  });

  it('circles the feet toward the target and hides close to it', () => {
    const far = arrowPose({ x: 0, y: 0 }, { x: 10 * TILE, y: 0 }, 0);
    expect(far).toMatchObject({ visible: true, y: 0, angle: 0 });
    expect(far.x).toBeCloseTo(0.95 * TILE);
    const up = arrowPose({ x: 0, y: 0 }, { x: 0, y: -5 * TILE }, 220 * (Math.PI / 2));
    expect(up.y).toBeCloseTo(-(0.95 + 0.07) * TILE);
    expect(arrowPose({ x: 0, y: 0 }, { x: 1.7 * TILE, y: 0 }, 0).visible).toBe(false);
  });
});

describe('places discovered on foot', () => {
  it.each([
    ['town', 500, 'seen_town'],
    ['town', 2 * 1129, 'seen_beach'],
    ['mine', 100, 'seen_mine'],
    ['world', 100, null],
  ])('%s at world y %i is %s', (map, y, flag) => {
    expect(placeAt(map, { x: 0, y })?.flag ?? null).toBe(flag);
  });
});

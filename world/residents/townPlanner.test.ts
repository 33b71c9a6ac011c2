import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import type { MapFile } from '../../model/maps/types';
import { atTownTime } from '../../model/residents/townTime';
import { townPlanner } from './townPlanner';

const town = JSON.parse(readFileSync(resolve(import.meta.dirname, '../../assets/town.json'), 'utf8')) as MapFile;
const planner = townPlanner(town);
const DAY = Date.UTC(2026, 5, 10, 5, 0, 0);
const at = (time: string, plusMs = 0) => atTownTime(DAY, time) + plusMs;

describe('the residents in the shipped town', () => {
  it.each([
    ['Lily wanders the town hall garden at 09:59:59', 'lily', '09:59', 59_000, { place: 'town_hall_garden', visible: true }],
    ['Lily sets off for the square at 10:00', 'lily', '10:00', 0, { phase: 'travel', moving: true, place: 'square_lily', x: 25, y: 12 }],
    ['Lily walks to the seed shop doorstep at 20:00', 'lily', '20:00', 1000, { phase: 'travel', visible: true, place: 'seed_shop_door' }],
    ['and is indoors once there', 'lily', '20:30', 0, { phase: 'offstage', visible: false }],
    ['at 06:00 she steps out of the seed shop', 'lily', '06:00', 0, { phase: 'travel', visible: true, x: 11, y: 18 }],
    ['the mine keeper walks in from the west road at 12:00', 'mine_keeper', '12:00', 0, { phase: 'travel', visible: true, x: 1, y: 20 }],
    ['and is out of town from 16:00 until noon', 'mine_keeper', '17:00', 0, { phase: 'offstage', visible: false }],
    ['even in the morning', 'mine_keeper', '09:00', 0, { phase: 'offstage', visible: false }],
    ['the fisherman rests outside his hut all night', 'fisherman', '03:00', 0, { phase: 'at_place', visible: true, x: 43, y: 38 }],
  ])('%s', (_name, npc, time, plus, expected) => {
    expect(planner.stateAt(npc, at(time, plus))).toMatchObject(expected);
  });

  it('takes (steps / speed) to cross town, at most 240 s, on open ground with no problems', () => {
    const walk = planner.stateAt('lily', at('10:00'))!;
    const steps = planner.route(planner.spot('town_hall_garden', 0), planner.spot('square_lily', 0)).length - 1;
    expect(walk.nextChange - at('10:00')).toBeCloseTo(Math.min((steps / 1.5) * 1000, 240_000), 6);
    for (const npc of ['lily', 'may', 'fisherman', 'mine_keeper', 'oliver', 'prim', 'santa']) for (let h = 0; h < 24; h++) planner.stateAt(npc, DAY + h * 3_600_000);
    expect(planner.problems()).toEqual([]);
  });
});

import { describe, expect, it } from 'vitest';
import type { Tile } from '../maps/types';
import { TownPlanner, alongRoute, type WalkPort } from './planner';
import type { Place, Schedule } from './schedules';
import { atTownTime, townTime } from './townTime';

// An open 20 × 20 field with one closed tile; routes go along x first, then y.
const CLOSED = '5,5';
const field: WalkPort = {
  isOpen: (t) => t.x >= 0 && t.y >= 0 && t.x < 20 && t.y < 20 && `${t.x},${t.y}` !== CLOSED,
  nearestOpen: (t) => ({ x: t.x + 1, y: t.y }),
  route(from, to) {
    if (to.x === 19 && to.y === 19) return undefined;
    const path: Tile[] = [{ ...from }];
    const p = { ...from };
    while (p.x !== to.x) path.push({ x: (p.x += Math.sign(to.x - p.x)), y: p.y });
    while (p.y !== to.y) path.push({ x: p.x, y: (p.y += Math.sign(to.y - p.y)) });
    return path;
  },
};

const PLACES: Record<string, Place> = {
  home: { label: 'Home', spots: [[2, 2]], offstage: true },
  // a round of 4 legs of 2 steps each: 2 s walking per leg at 1 tile/s
  garden: { label: 'Garden', spots: [[10, 2], [12, 2], [12, 4], [10, 4]] },
  square: { label: 'Square', spots: [[2, 10]] },
  closed: { label: 'Closed', spots: [[5, 5]] },
  lost: { label: 'Lost', spots: [[19, 19]] },
};

const WALKER: Schedule = {
  npc: 'walker', entityId: 'walker_town', speed: 1, pause: 5000,
  segments: [
    { start: '06:00', end: '10:00', place: 'garden', activity: 'work', facing: 'up' },
    { start: '10:00', end: '10:30', place: 'square', activity: 'idle', facing: 'left' },
    { start: '10:30', end: '12:00', place: 'home', activity: 'rest', facing: 'up' },
    { start: '12:00', end: '06:00', place: 'home', activity: 'rest', facing: 'down' },
  ],
};

const DAY = Date.UTC(2026, 5, 10, 5, 0, 0);
const at = (time: string, plusMs = 0) => atTownTime(DAY, time) + plusMs;
const planner = () => new TownPlanner(field, [WALKER], PLACES);

describe('town planner', () => {
  // garden: travel from home (2,2) to (10,2) takes 8 s; then rounds of 4 × (5 s pause + 2 s walk) = 28 s
  it.each([
    ['travel start, walking right out of home', '06:00', 0, { phase: 'travel', visible: true, moving: true, x: 2, y: 2, facing: 'right', animation: 'walk' }],
    ['mid-route, half way to the garden', '06:00', 4000, { phase: 'travel', x: 6, y: 2, facing: 'right', activity: 'walk' }],
    ['arrived: first pause at spot 0 facing the segment way', '06:00', 8000, { phase: 'wander', moving: false, x: 10, y: 2, facing: 'up', activity: 'work' }],
    ['first leg, half way to spot 1', '06:00', 14_000, { phase: 'wander', moving: true, x: 11, y: 2, facing: 'right' }],
    ['standing at spot 1 keeps the leg facing', '06:00', 16_000, { phase: 'wander', moving: false, x: 12, y: 2, facing: 'right' }],
    ['third leg heads back left', '06:00', 8000 + 14_000 + 5000 + 1000, { phase: 'wander', moving: true, x: 11, y: 4, facing: 'left' }],
    ['the round trip ends where it began', '06:00', 8000 + 28_000, { phase: 'wander', moving: false, x: 10, y: 2, facing: 'up' }],
    ['the last round that does not fit: stay at spot 0', '09:59', 59_000, { phase: 'at_place', moving: false, x: 10, y: 2, facing: 'up' }],
    ['one spot: at the place, no wander', '10:20', 0, { phase: 'at_place', x: 2, y: 10, facing: 'left', activity: 'idle' }],
    ['walking home, then indoors', '10:30', 3000, { phase: 'travel', visible: true, x: 2, y: 7, facing: 'up' }],
    ['indoors after arriving', '10:30', 9000, { phase: 'offstage', visible: false }],
    ['offstage to offstage at the same spot', '13:00', 0, { phase: 'offstage', visible: false, x: 2, y: 2, facing: 'down', segment: 3 }],
    ['before 06:00 the night segment holds', '03:00', 0, { phase: 'offstage', segment: 3 }],
  ])('%s', (_name, time, plus, expected) => {
    expect(planner().stateAt('walker', at(time, plus))).toMatchObject(expected);
  });

  it('times the next change at the end of travel, pause and segment', () => {
    const p = planner();
    expect(p.stateAt('walker', at('06:00', 1000))?.nextChange).toBe(at('06:00', 8000));
    expect(p.stateAt('walker', at('06:00', 9000))?.nextChange).toBe(at('06:00', 13_000));
    expect(p.stateAt('walker', at('13:00'))?.nextChange).toBe(at('06:00') + 86_400_000);
  });

  it('gives two clients the same state at the same moment', () => {
    const t = at('07:13', 417);
    expect(planner().stateAt('walker', t)).toEqual(planner().stateAt('walker', t));
  });

  it('moves closed spots to open ground, stands at the destination without a route, and reports both once', () => {
    const p = planner();
    expect(p.spot('closed', 0)).toEqual({ x: 6, y: 5 });
    expect(p.route({ x: 1, y: 1 }, { x: 19, y: 19 })).toEqual([{ x: 19, y: 19 }]);
    p.spot('closed', 0);
    p.route({ x: 1, y: 1 }, { x: 19, y: 19 });
    expect(p.problems()).toEqual(['closed#0 (5,5) is not open ground; using (6,5)', 'no route 1,1>19,19']);
    expect(p.route({ x: 3, y: 3 }, { x: 3, y: 3 })).toEqual([{ x: 3, y: 3 }]);
  });

  it('reads route positions and town times by the rules, and refuses bad times', () => {
    expect(alongRoute([], 0.5)).toEqual({ x: 0, y: 0, facing: 'down' });
    expect(alongRoute([{ x: 4, y: 4 }], 0.5)).toEqual({ x: 4, y: 4, facing: 'down' });
    expect(alongRoute([{ x: 0, y: 0 }, { x: 0, y: 2 }], 2)).toEqual({ x: 0, y: 2, facing: 'down' });
    expect(townTime('23:59')).toBe((23 * 60 + 59) * 60_000);
    for (const bad of ['24:00', '12:60', '7:00', 'noon']) expect(() => townTime(bad)).toThrow(`bad town time "${bad}"`);
    expect(() => new TownPlanner(field, [{ ...WALKER, segments: [{ ...WALKER.segments[0]!, end: '25:00' }] }], PLACES)).toThrow();
  });
});

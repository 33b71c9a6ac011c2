import { describe, expect, it } from 'vitest';
import type { MapId } from '../maps/catalogue';
import { arrivalSpot, type Point } from './arrival';

const spots = new Map<MapId, Point>([
  ['world', { x: 900, y: 500 }],
  ['town', { x: 100, y: 1300 }],
  ['seed_shop', { x: 10, y: 10 }],
  ['mine', { x: 1230, y: 380 }],
  ['mine_floor', { x: 300, y: 300 }],
]);

describe('arrival spot', () => {
  it.each([
    ['town from a room: its doorstep, doubled', 'general_shop', 'town', { x: 2464, y: 1200 }],
    ['town from the farm: the return spot', 'world', 'town', { x: 100, y: 1300 }],
    ['a room always starts at its spawn, even when visited before', 'town', 'seed_shop', undefined],
    ['the mayor room starts at its spawn', 'town_hall_room', 'mayor_room', undefined],
    ['down from the mayor room: the foot of the stair used', 'mayor_room', 'town_hall_room', { x: 812, y: 272 }],
    ['the farm from the forest: the return spot', 'forest', 'world', { x: 900, y: 500 }],
    ['a map never visited: its spawn', 'world', 'forest', undefined],
    ['a mine floor from the one above starts at its entrance, not where the last floor was left', 'mine_floor', 'mine_floor', undefined],
    ['up the lift to the surface: beside the shaft, doubled', 'mine_floor', 'mine', { x: 1024, y: 512 }],
    ['the mine from the farm: the return spot', 'world', 'mine', { x: 1230, y: 380 }],
  ] as Array<[string, MapId, MapId, Point | undefined]>)('%s', (_name, from, to, expected) => {
    expect(arrivalSpot({ from, to, returnSpots: spots, mayorStair: 'right', buildingDoor: { x: 3, y: 4 } })).toEqual(expected);
  });

  it('leaving a coop for a farm without a return spot stands in front of its door', () => {
    expect(arrivalSpot({ from: 'coop_interior', to: 'world', returnSpots: new Map(), mayorStair: 'left', buildingDoor: { x: 3, y: 4 } })).toEqual({ x: 224, y: 307.2 });
  });
});

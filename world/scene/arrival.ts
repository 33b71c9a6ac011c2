// Where the player arrives on a map: doorsteps of the town rooms, the mayor's stairs, return spots,
// in front of a farm building's door, or the map's spawn.
import { BUILDING_INTERIORS, TOWN_ROOMS, type MapId } from '../maps/catalogue';

export interface Point {
  x: number;
  y: number;
}

/** Doorsteps in town for each room, in map pixels. */
export const TOWN_DOORSTEPS: Readonly<Partial<Record<MapId, Point>>> = Object.freeze({
  seed_shop: { x: 368, y: 600 },
  general_shop: { x: 1232, y: 600 },
  ranch_shop: { x: 1616, y: 248 },
  breeding_room: { x: 1328, y: 336 },
  town_hall_room: { x: 896, y: 248 },
  rose_atelier: { x: 368, y: 312 },
});

/** The foot of the stair the player came up by, in map pixels. */
export const MAYOR_STAIRS: Readonly<Record<'left' | 'right', Point>> = Object.freeze({ left: { x: 106, y: 136 }, right: { x: 406, y: 136 } });

/** Where the lift comes up on the mine's surface map, in map pixels. */
export const MINE_SURFACE: Point = Object.freeze({ x: 512, y: 256 });

export interface ArrivalInput {
  from: MapId;
  to: MapId;
  /** Return spots by map, feet in world pixels. */
  returnSpots: ReadonlyMap<MapId, Point>;
  /** Which stair the player used to go up to the mayor's room. */
  mayorStair: 'left' | 'right';
  /** When leaving a building interior: the building's door tile on the farm. */
  buildingDoor?: Point;
}

/** The arrival feet in world pixels, or none for the destination's `player_spawn`. */
export function arrivalSpot(input: ArrivalInput): Point | undefined {
  const { from, to } = input;
  const double = (p: Point): Point => ({ x: p.x * 2, y: p.y * 2 });
  if (to === 'town' && TOWN_ROOMS.includes(from)) return double(TOWN_DOORSTEPS[from]!);
  // Coming down from the mayor's room is the one way into a room that does not start at its spawn.
  if (from === 'mayor_room' && to === 'town_hall_room') return double(MAYOR_STAIRS[input.mayorStair]);
  if (TOWN_ROOMS.includes(to) || to === 'mayor_room') return undefined;
  // every mine floor starts at its own entrance; the lift comes up beside the keeper's shaft
  if (to === 'mine_floor') return undefined;
  if (from === 'mine_floor' && to === 'mine') return double(MINE_SURFACE);
  const spot = input.returnSpots.get(to);
  if (spot) return { ...spot };
  if (to === 'world' && BUILDING_INTERIORS.includes(from) && input.buildingDoor)
    return double({ x: (input.buildingDoor.x + 0.5) * 32, y: (input.buildingDoor.y + 0.8) * 32 });
  return undefined;
}

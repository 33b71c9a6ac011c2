// Tables that live for the whole session: a map change restarts the scene, these stay.
import type { MapId } from '../maps/catalogue';
import type { Point } from './arrival';

/** The player's last feet on each map, in world pixels. */
export const returnSpots = new Map<MapId, Point>();

/** Which stair the player came up by into the mayor's room. */
export const session = { mayorStair: 'left' as 'left' | 'right' };

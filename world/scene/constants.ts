// Units and timings of the map scene. A map pixel is drawn as 2 world pixels; a tile is 64 world pixels.
import { TILE_SIZE, WORLD_SCALE } from '../maps/catalogue';

export const TILE = TILE_SIZE * WORLD_SCALE;
export const DEPTH_BASE = 1000;
export const WALK_SPEED = 256;
export const EXHAUSTED_MULTIPLIER = 0.7;
export const INTERACT_COOLDOWN_MS = 400;
export const LOCATION_SAVE_MS = 2000;
export const STORY_TICK_MS = 400;
export const FADE_MAP_MS = 180;
export const FADE_SLEEP_MS = 900;
export const FOOTSTEP_STRIDE = 0.8 * TILE;
export const WALK_FRAME_RATE = 12;
/** Marks, the aim cursor and the guide arrow sit above every y-sorted object. */
export const MARK_DEPTH = 900_000;
export const ARROW_DEPTH = 900_001;
export const SCREEN_DEPTH = 1_000_000;

/** Depth of a y-sorted object whose base is at world y. */
export const sortDepth = (baseY: number): number => DEPTH_BASE + baseY;

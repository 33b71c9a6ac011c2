// Sitting: which chair a seat use picks and where the seated player's feet go. Pure; the binding moves
// the sprite.
import type { Rect } from '../../model/maps/types';

/** Feet sit this many map pixels above the bottom of the chair's hitbox. */
export const SEAT_FEET_ABOVE = 13;

/** A chair's seat in world pixels from its hitbox in map pixels: centre x, feet 13 map px above its bottom. */
export const seatSpot = (hitbox: Rect): { x: number; y: number } => ({ x: (hitbox.x + hitbox.w / 2) * 2, y: (hitbox.y + hitbox.h - SEAT_FEET_ABOVE) * 2 });

/** How far beside a table (map pixels) a chair still belongs to it when none stands within its width. */
export const BESIDE_TABLE = 32;

/**
 * The chair a dining table seats the player on: a chair whose centre x lies within the table's width
 * (map pixels), the nearest to the player's feet. Chairs set at the table's ends (the house's own table)
 * count when no chair stands within its width.
 */
export function chairAtTable<T extends { hitbox: Rect }>(table: { x: number; width: number }, chairs: readonly T[], feet: { x: number; y: number }): T | null {
  const centre = (c: T) => c.hitbox.x + c.hitbox.w / 2;
  const within = chairs.filter((c) => centre(c) >= table.x && centre(c) <= table.x + table.width);
  const beside = chairs.filter((c) => centre(c) >= table.x - BESIDE_TABLE && centre(c) <= table.x + table.width + BESIDE_TABLE);
  let best: T | null = null;
  let bestDistance = Infinity;
  for (const chair of within.length ? within : beside) {
    const spot = seatSpot(chair.hitbox);
    const d = Math.hypot(spot.x - feet.x, spot.y - feet.y);
    if (d < bestDistance) {
      best = chair;
      bestDistance = d;
    }
  }
  return best;
}

// The on-screen stick's maths: reach 30 % of its width, a dead centre of 28 % of the reach, eight
// directions in 45° sectors with 7.5° of hysteresis, answered as the rounded cosine and sine.

export const REACH_SHARE = 0.3;
export const DEAD_SHARE = 0.28;
export const HYSTERESIS_DEG = 7.5;
const SECTOR = Math.PI / 4;

/** The sector (0 = right, 2 = down, 4 = left, 6 = up) the finger points to, or null in the dead centre. */
export function stickSector(dx: number, dy: number, width: number, current: number | null): number | null {
  const reach = REACH_SHARE * width;
  if (Math.hypot(dx, dy) < DEAD_SHARE * reach) return null;
  const angle = Math.atan2(dy, dx);
  if (current !== null) {
    let off = Math.abs(angle - current * SECTOR) % (2 * Math.PI);
    if (off > Math.PI) off = 2 * Math.PI - off;
    if (off <= SECTOR / 2 + (HYSTERESIS_DEG * Math.PI) / 180) return current;
  }
  return (((Math.round(angle / SECTOR) % 8) + 8) % 8);
}

/** The stick's input for a sector: each axis −1, 0 or 1. */
export function sectorInput(sector: number | null): { x: number; y: number } {
  if (sector === null) return { x: 0, y: 0 };
  const a = sector * SECTOR;
  return { x: Math.round(Math.cos(a)) || 0, y: Math.round(Math.sin(a)) || 0 };
}

/** Where the knob is drawn: the finger, held within the reach. */
export function knobOffset(dx: number, dy: number, width: number): { x: number; y: number } {
  const reach = REACH_SHARE * width;
  const d = Math.hypot(dx, dy);
  return d <= reach ? { x: dx, y: dy } : { x: (dx / d) * reach, y: (dy / d) * reach };
}

// Door tiles: which tiles of a portal's rectangle count as its door, as "x,y" tile keys.
import type { Rect } from '../../model/maps/types';

export type DoorKind = 'warp' | 'enter' | 'exit';

const key = (x: number, y: number) => `${x},${y}`;

/** Sample points from a to b (exclusive end) every step, always including the last pixel inside. */
function samples(from: number, to: number, step: number): number[] {
  const out: number[] = [];
  for (let p = from; p < to; p += step) out.push(p);
  if (to - 1 > (out[out.length - 1] ?? -Infinity)) out.push(to - 1);
  return out;
}

/**
 * Door tiles of a rectangle (in map pixels, or world pixels with the matching tile size):
 * a warp: every tile it touches; a house door (`enter`): the bottom row over the middle
 * 0.375–0.625 of its width, at least the bottom-centre tile; a house exit: the bottom row.
 */
export function doorTiles(rect: Rect, kind: DoorKind, tileSize = 32): Set<string> {
  const half = tileSize / 2;
  const tiles = new Set<string>();
  const t = (p: number) => Math.floor(p / tileSize);
  if (kind === 'warp') {
    for (const y of samples(rect.y, rect.y + rect.h, half)) for (const x of samples(rect.x, rect.x + rect.w, half)) tiles.add(key(t(x), t(y)));
    return tiles;
  }
  const row = t(rect.y + rect.h - 1);
  if (kind === 'exit') {
    for (const x of samples(rect.x, rect.x + rect.w, half)) tiles.add(key(t(x), row));
    return tiles;
  }
  const from = rect.x + rect.w * 0.375;
  const to = rect.x + rect.w * 0.625;
  for (let x = from; x <= to; x += half) tiles.add(key(t(x), row));
  tiles.add(key(t(to), row));
  tiles.add(key(t(rect.x + rect.w / 2), row));
  return tiles;
}

/**
 * The door a player walking up is pushing into: the key of the tile just above the body
 * (feet x, body top − 0.2 tile) when it is a door tile and the tile under the feet is not.
 */
export function doorAhead(feet: { x: number; y: number }, bodyTop: number, doors: ReadonlySet<string>, tileSize = 32): string | undefined {
  const ahead = key(Math.floor(feet.x / tileSize), Math.floor((bodyTop - 0.2 * tileSize) / tileSize));
  const under = key(Math.floor(feet.x / tileSize), Math.floor((feet.y - 1) / tileSize));
  return doors.has(ahead) && !doors.has(under) ? ahead : undefined;
}

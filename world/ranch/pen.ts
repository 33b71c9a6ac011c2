// The pen inside a coop or a barn: the open tiles animals walk on (away from the exit), their beds and
// the tiles in front of the troughs, and where each animal starts by day and by night.
import type { MapEntity, MapFile, Tile } from '../../model/maps/types';
import { buildWalkGrid, isOpen, route, stepAllowed, type WalkGrid } from '../maps/walkGrid';

export interface Pen {
  tiles: Tile[];
  beds: Tile[];
  troughFront: Tile[];
  grid: WalkGrid;
}

const key = (t: Tile) => `${t.x},${t.y}`;

export function penOf(map: MapFile, entities: readonly MapEntity[] = map.entities): Pen {
  const grid = buildWalkGrid(map, entities);
  const ts = map.tileSize;
  const centreTile = (e: MapEntity): Tile => ({ x: Math.floor((e.x + e.width / 2) / ts), y: Math.floor((e.y + e.height / 2) / ts) });
  const warps = entities.filter((e) => e.type === 'warp').map(centreTile);
  const tiles: Tile[] = [];
  for (let y = 0; y < grid.height; y++)
    for (let x = 0; x < grid.width; x++) if (isOpen(grid, x, y) && !warps.some((w) => Math.max(Math.abs(w.x - x), Math.abs(w.y - y)) <= 2)) tiles.push({ x, y });
  const inPen = new Set(tiles.map(key));
  const order = (e: MapEntity) => (typeof e.properties?.order === 'number' ? e.properties.order : Infinity);
  const beds = entities
    .filter((e) => e.properties?.rest === true)
    .sort((a, b) => order(a) - order(b) || a.y - b.y || a.x - b.x)
    .map(centreTile)
    .filter((t) => inPen.has(key(t)));
  const troughFront: Tile[] = [];
  for (const e of entities.filter((x) => x.type === 'feeding_trough')) {
    const hb = e.hitbox ?? { x: 0, y: 0, w: e.width, h: e.height };
    const left = Math.floor((e.x + hb.x) / ts);
    const right = Math.ceil((e.x + hb.x + hb.w) / ts) - 1;
    const row = e.properties?.front === 'up' ? Math.floor((e.y + hb.y) / ts) - 1 : Math.ceil((e.y + hb.y + hb.h) / ts);
    for (let x = left; x <= right; x++) if (inPen.has(key({ x, y: row }))) troughFront.push({ x, y: row });
  }
  return { tiles, beds, troughFront, grid };
}

/** The pen tiles connected to a tile (steps between pen tiles only). */
function regionOf(pen: Pen, start: Tile): Tile[] {
  const inPen = new Set(pen.tiles.map(key));
  const seen = new Set([key(start)]);
  const queue = [start];
  for (let head = 0; head < queue.length; head++) {
    const a = queue[head]!;
    for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]] as const) {
      const b = { x: a.x + dx, y: a.y + dy };
      if (!inPen.has(key(b)) || seen.has(key(b)) || !stepAllowed(pen.grid, a, b)) continue;
      seen.add(key(b));
      queue.push(b);
    }
  }
  return pen.tiles.filter((t) => seen.has(key(t)));
}

/** Where the animal at `index` of its building starts: its bed at night, spread over the pen by day. */
export function startTile(pen: Pen, index: number, night: boolean): Tile | null {
  const n = pen.tiles.length;
  if (n === 0) return null;
  if (night) return pen.beds[index] ?? pen.tiles[(index * 7) % n]!;
  const r = Math.max(4, pen.beds.length);
  if (index >= pen.beds.length) return pen.tiles[Math.floor(((index + 0.5) * n) / r) % n]!;
  const region = regionOf(pen, pen.beds[index]!);
  const inRegion = new Set(region.map(key));
  const k = pen.beds.filter((b) => inRegion.has(key(b))).length;
  const s = pen.beds.slice(0, index).filter((b) => inRegion.has(key(b))).length;
  return region[Math.floor(((s + 0.5) * region.length) / Math.max(1, k)) % region.length]!;
}

/** A route over pen tiles only, avoiding `taken` tiles (the start itself may be taken). */
export function penRoute(pen: Pen, from: Tile, to: Tile, taken: ReadonlySet<string> = new Set()): Tile[] | undefined {
  const inPen = new Set(pen.tiles.map(key));
  if (!inPen.has(key(to)) || taken.has(key(to))) return undefined;
  const closed = { ...pen.grid, open: pen.grid.open.map((v, i) => {
    const t = { x: i % pen.grid.width, y: Math.floor(i / pen.grid.width) };
    return v && (inPen.has(key(t)) || key(t) === key(from)) && (!taken.has(key(t)) || key(t) === key(from)) ? 1 : 0;
  }) };
  return route(closed, from, to);
}

export { key as tileKey };

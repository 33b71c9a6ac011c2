// The walk grid: which tiles are open and which steps between neighbours are allowed. Residents'
// routes in town, animals in pens and building sites on the farm are planned on it.
import { WALK_GRID_WATER_LAYER, isSolid } from './ground';
import type { MapEntity, MapFile, Rect, Tile } from '../../model/maps/types';

export interface WalkGrid {
  width: number;
  height: number;
  tileSize: number;
  /** One byte per tile, row-major: 1 open. */
  open: Uint8Array;
  /** 1 when one step from this tile to its right neighbour is allowed. */
  stepRight: Uint8Array;
  /** 1 when one step from this tile to its lower neighbour is allowed. */
  stepDown: Uint8Array;
}

/**
 * Entities the grid ignores: people who stand or walk (their spot must stay open for the
 * route planner) and the spawn. Beside the scheduled residents and the forester this holds every
 * standing shopkeeper and the seasonal visitors, whose solid pictures would otherwise close the
 * tiles they stand on (and in town split routes while the festival dress is on).
 */
export const WALK_GRID_IGNORED = Object.freeze([
  'fisherman', 'lily', 'may', 'mine_keeper', 'oliver', 'forester', 'player_spawn',
  'prim', 'napa', 'rose_npc', 'mayor', 'mae_sai', 'santa',
]);

/** Rectangles in tile units. */
type TRect = Rect;

const toTiles = (r: Rect, ts: number): TRect => ({ x: r.x / ts, y: r.y / ts, w: r.w / ts, h: r.h / ts });
const hits = (a: TRect, b: TRect) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
const inside = (px: number, py: number, r: TRect) => px >= r.x && px < r.x + r.w && py >= r.y && py < r.y + r.h;

export function buildWalkGrid(map: MapFile, entities: readonly MapEntity[] = map.entities): WalkGrid {
  const { width, height, tileSize: ts } = map;
  const n = width * height;
  const open = new Uint8Array(n).fill(1);
  const obstacles: TRect[] = [];
  const stairs: TRect[] = [];
  const docks: TRect[] = [];
  for (const e of entities) {
    if (WALK_GRID_IGNORED.includes(e.type)) continue;
    const box = toTiles({ x: e.x, y: e.y, w: e.width, h: e.height }, ts);
    if (isSolid(map, e.type)) obstacles.push(toTiles({ x: e.x + e.hitbox.x, y: e.y + e.hitbox.y, w: e.hitbox.w, h: e.hitbox.h }, ts));
    if (e.type.includes('stairs')) stairs.push(box);
    if (e.type.includes('dock') || e.type.includes('pier')) docks.push(box);
  }
  for (const r of map.collisionRects ?? []) obstacles.push(toTiles(r, ts));

  const feetBox = (x: number, y: number): TRect => ({ x: x + 0.2, y: y + 0.5, w: 0.6, h: 0.48 });
  const onStairs = (x: number, y: number) => stairs.some((s) => inside(x + 0.5, y + 0.8, s));

  for (const layer of map.layers) {
    const water = WALK_GRID_WATER_LAYER.test(layer.name);
    for (let i = 0; i < n; i++) {
      const v = layer.data[i] ?? -1;
      if (v < 0) continue;
      const x = i % width;
      const y = Math.floor(i / width);
      if (water && !docks.some((d) => hits(feetBox(x, y), d))) open[i] = 0;
      if (layer.isCollision || layer.collisionTiles?.includes(v)) open[i] = 0;
    }
  }
  for (let i = 0; i < n; i++) {
    const x = i % width;
    const y = Math.floor(i / width);
    if (obstacles.some((o) => hits(feetBox(x, y), o))) open[i] = 0;
    if (onStairs(x, y)) open[i] = 1;
  }

  const stepRight = new Uint8Array(n);
  const stepDown = new Uint8Array(n);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) {
      const i = y * width + x;
      if (!open[i]) continue;
      if (x + 1 < width && open[i + 1]) {
        const band = { x: x + 0.5, y: y + 0.65, w: 1, h: 0.3 };
        if ((onStairs(x, y) && onStairs(x + 1, y)) || !obstacles.some((o) => hits(band, o))) stepRight[i] = 1;
      }
      if (y + 1 < height && open[i + width]) {
        const band = { x: x + 0.35, y: y + 0.8, w: 0.3, h: 1 };
        if ((onStairs(x, y) && onStairs(x, y + 1)) || !obstacles.some((o) => hits(band, o))) stepDown[i] = 1;
      }
    }
  return { width, height, tileSize: ts, open, stepRight, stepDown };
}

export function isOpen(grid: WalkGrid, x: number, y: number): boolean {
  return Number.isInteger(x) && Number.isInteger(y) && x >= 0 && y >= 0 && x < grid.width && y < grid.height && grid.open[y * grid.width + x] === 1;
}

/** Whether one step between 4-neighbours a and b is allowed. */
export function stepAllowed(grid: WalkGrid, a: Tile, b: Tile): boolean {
  if (!isOpen(grid, a.x, a.y) || !isOpen(grid, b.x, b.y)) return false;
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  if (Math.abs(dx) + Math.abs(dy) !== 1) return false;
  if (dx === 1) return grid.stepRight[a.y * grid.width + a.x] === 1;
  if (dx === -1) return grid.stepRight[b.y * grid.width + b.x] === 1;
  if (dy === 1) return grid.stepDown[a.y * grid.width + a.x] === 1;
  return grid.stepDown[b.y * grid.width + b.x] === 1;
}

const DIRECTIONS: readonly Tile[] = [
  { x: 1, y: 0 },
  { x: -1, y: 0 },
  { x: 0, y: 1 },
  { x: 0, y: -1 },
];

/** Breadth-first route over 4-neighbours (right, left, down, up), start included; none when unreachable. */
export function route(grid: WalkGrid, from: Tile, to: Tile): Tile[] | undefined {
  if (!isOpen(grid, from.x, from.y) || !isOpen(grid, to.x, to.y)) return undefined;
  const w = grid.width;
  const start = from.y * w + from.x;
  const goal = to.y * w + to.x;
  const prev = new Int32Array(w * grid.height).fill(-1);
  prev[start] = start;
  const queue = [start];
  for (let head = 0; head < queue.length; head++) {
    const i = queue[head] as number;
    if (i === goal) break;
    const a = { x: i % w, y: Math.floor(i / w) };
    for (const d of DIRECTIONS) {
      const b = { x: a.x + d.x, y: a.y + d.y };
      if (b.x < 0 || b.y < 0 || b.x >= w || b.y >= grid.height) continue;
      const j = b.y * w + b.x;
      if (prev[j] !== -1 || !stepAllowed(grid, a, b)) continue;
      prev[j] = i;
      queue.push(j);
    }
  }
  if (prev[goal] === -1) return undefined;
  const path: Tile[] = [];
  for (let i = goal; ; i = prev[i] as number) {
    path.push({ x: i % w, y: Math.floor(i / w) });
    if (i === start) break;
  }
  return path.reverse();
}

/**
 * The tile itself when open; else, in rings of growing Chebyshev radius, the open tile with the
 * smallest squared distance (first found wins ties, rows top to bottom, left to right).
 */
export function nearestOpen(grid: WalkGrid, tile: Tile): Tile | undefined {
  if (isOpen(grid, tile.x, tile.y)) return { x: tile.x, y: tile.y };
  const maxR = Math.max(grid.width, grid.height);
  for (let r = 1; r <= maxR; r++) {
    let best: Tile | undefined;
    let bestD = Infinity;
    for (let y = tile.y - r; y <= tile.y + r; y++)
      for (let x = tile.x - r; x <= tile.x + r; x++) {
        if (Math.max(Math.abs(x - tile.x), Math.abs(y - tile.y)) !== r || !isOpen(grid, x, y)) continue;
        const d = (x - tile.x) ** 2 + (y - tile.y) ** 2;
        if (d < bestD) {
          bestD = d;
          best = { x, y };
        }
      }
    if (best) return best;
  }
  return undefined;
}

// Building sites on the farm: the placement grid (what may be built over, what must stay clear of roofs,
// what is protected, and the anchors every path must keep reaching) and the judging of one site on it.
import { text, type Text } from '../../common/text';
import { BUILDINGS, type BuildingType } from './tables';

export type SiteReason = 'out_of_bounds' | 'blocked' | 'roof_blocked' | 'protected' | 'cuts_off';

export const SITE_TEXTS: Readonly<Record<SiteReason, Text>> = {
  out_of_bounds: text('ตรงนี้ชิดขอบฟาร์มเกินไป', 'Too close to the edge of the farm.'),
  blocked: text('มีของขวางอยู่ หรือเป็นน้ำ/ดินที่พรวนแล้ว', 'The spot is blocked, wet or tilled.'),
  roof_blocked: text('หลังคาจะไปทับต้นไม้หรืออาคารอื่น', 'The roof would overlap a tree or another building.'),
  protected: text('ห้ามสร้างทับทางเข้าออกหรือหน้าบ้าน', 'You cannot build over an entrance or in front of the house.'),
  cuts_off: text('จะขวางทางเดินไปที่อื่นในฟาร์ม', 'This would block a path across the farm.'),
};

export interface Tile {
  x: number;
  y: number;
}

/** One flag per tile, row by row. */
export interface PlacementGrid {
  width: number;
  height: number;
  free: Uint8Array;
  clear: Uint8Array;
  walkable: Uint8Array;
  protect: Uint8Array;
  /** The first is where every path starts (the spawn). */
  anchors: Tile[];
}

/** A building already standing, as the grid needs it. */
export interface StandingBuilding {
  type: BuildingType;
  x: number;
  y: number;
  /** The taller of its level and its upgrade's (roof rows grow with the level). */
  level: number;
}

/** A grid where every tile is free and clear; `walkable` is the walk grid. */
export function newPlacementGrid(width: number, height: number, walkable: (x: number, y: number) => boolean): PlacementGrid {
  const size = width * height;
  const grid: PlacementGrid = { width, height, free: new Uint8Array(size).fill(1), clear: new Uint8Array(size).fill(1), walkable: new Uint8Array(size), protect: new Uint8Array(size), anchors: [] };
  for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) grid.walkable[y * width + x] = walkable(x, y) ? 1 : 0;
  return grid;
}

const inside = (grid: PlacementGrid, x: number, y: number): boolean => x >= 0 && y >= 0 && x < grid.width && y < grid.height;
const at = (grid: PlacementGrid, x: number, y: number): number => y * grid.width + x;

/** Water, solid things, debris, yard decor: nothing may be built or roofed over them. */
export function markBlocked(grid: PlacementGrid, x: number, y: number): void {
  if (!inside(grid, x, y)) return;
  grid.free[at(grid, x, y)] = 0;
  grid.clear[at(grid, x, y)] = 0;
}

/** Tilled ground: no footprint, but a roof may hang over it. */
export function markTilled(grid: PlacementGrid, x: number, y: number): void {
  if (inside(grid, x, y)) grid.free[at(grid, x, y)] = 0;
}

/** Protects the tiles within `radius` (a square) around a tile. */
export function protectAround(grid: PlacementGrid, cx: number, cy: number, radius: number): void {
  for (let y = cy - radius; y <= cy + radius; y++) for (let x = cx - radius; x <= cx + radius; x++) if (inside(grid, x, y)) grid.protect[at(grid, x, y)] = 1;
}

/** The walkable tile nearest to a point, searching squares of radius 0 to 3; none when all are closed. */
export function nearestWalkable(grid: PlacementGrid, cx: number, cy: number): Tile | null {
  for (let r = 0; r <= 3; r++) {
    let best: Tile | null = null;
    let bestDistance = Infinity;
    for (let y = cy - r; y <= cy + r; y++)
      for (let x = cx - r; x <= cx + r; x++) {
        if (!inside(grid, x, y) || !grid.walkable[at(grid, x, y)]) continue;
        const d = (x - cx) ** 2 + (y - cy) ** 2;
        if (d < bestDistance) {
          bestDistance = d;
          best = { x, y };
        }
      }
    if (best) return best;
  }
  return null;
}

/** The tiles a building of a type covers at (x, y): footprint, roof rows and the door tile below. */
export function siteTiles(type: BuildingType, x: number, y: number, level = 1): { footprint: Tile[]; roof: Tile[]; door: Tile } {
  const row = BUILDINGS[type];
  const footprint: Tile[] = [];
  for (let ty = y; ty < y + row.h; ty++) for (let tx = x; tx < x + row.w; tx++) footprint.push({ x: tx, y: ty });
  const roof: Tile[] = [];
  const rows = row.roofRows[Math.min(3, Math.max(1, level)) - 1]!;
  for (let ty = y - rows; ty < y; ty++) for (let tx = x; tx < x + row.w; tx++) roof.push({ x: tx, y: ty });
  return { footprint, roof, door: { x: x + row.door, y: y + row.h } };
}

/** Standing buildings: their footprints are closed to building and walking, their roofs to building, their doors protected anchors. */
export function addBuildings(grid: PlacementGrid, buildings: readonly StandingBuilding[]): void {
  for (const b of buildings) {
    const tiles = siteTiles(b.type, b.x, b.y, b.level);
    for (const t of tiles.footprint) {
      markBlocked(grid, t.x, t.y);
      if (inside(grid, t.x, t.y)) grid.walkable[at(grid, t.x, t.y)] = 0;
    }
    for (const t of tiles.roof) markTilled(grid, t.x, t.y);
    if (inside(grid, tiles.door.x, tiles.door.y)) {
      grid.protect[at(grid, tiles.door.x, tiles.door.y)] = 1;
      grid.anchors.push(tiles.door);
    }
  }
}

export interface SiteVerdict {
  reason: SiteReason | null;
  /** The tiles that made the site fail (footprint or roof), for the preview's marks. */
  offending: Tile[];
  roofOffending: Tile[];
}

/** The walkable tiles reachable from `start` (4-neighbours), with `closed` tiles shut. */
function flood(grid: PlacementGrid, start: Tile, closed: ReadonlySet<number>): Uint8Array {
  const seen = new Uint8Array(grid.width * grid.height);
  const open = (x: number, y: number) => inside(grid, x, y) && grid.walkable[at(grid, x, y)] === 1 && !closed.has(at(grid, x, y));
  if (!open(start.x, start.y)) return seen;
  const queue = [at(grid, start.x, start.y)];
  seen[queue[0]!] = 1;
  while (queue.length > 0) {
    const i = queue.pop()!;
    const x = i % grid.width;
    const y = (i - x) / grid.width;
    for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]] as const) {
      const nx = x + dx;
      const ny = y + dy;
      if (!open(nx, ny) || seen[at(grid, nx, ny)]) continue;
      seen[at(grid, nx, ny)] = 1;
      queue.push(at(grid, nx, ny));
    }
  }
  return seen;
}

/** Judges a site: the first failing rule wins (edge, blocked, roof, protected, then cutting a path off). */
export function judgeSite(type: BuildingType, x: number, y: number, grid: PlacementGrid): SiteVerdict {
  const { footprint, roof, door } = siteTiles(type, x, y);
  const fail = (reason: SiteReason, offending: Tile[], roofOffending: Tile[] = []): SiteVerdict => ({ reason, offending, roofOffending });
  const outside = [...footprint, ...roof, door].filter((t) => !inside(grid, t.x, t.y));
  if (outside.length > 0) return fail('out_of_bounds', footprint.filter((t) => !inside(grid, t.x, t.y)), roof.filter((t) => !inside(grid, t.x, t.y)));
  const blocked = footprint.filter((t) => !grid.free[at(grid, t.x, t.y)]);
  if (blocked.length > 0) return fail('blocked', blocked);
  const roofed = roof.filter((t) => !grid.clear[at(grid, t.x, t.y)]);
  if (roofed.length > 0) return fail('roof_blocked', [], roofed);
  const guarded = footprint.filter((t) => grid.protect[at(grid, t.x, t.y)]);
  if (guarded.length > 0) return fail('protected', guarded);
  const first = grid.anchors[0];
  if (first) {
    const before = flood(grid, first, new Set());
    const after = flood(grid, first, new Set(footprint.map((t) => at(grid, t.x, t.y))));
    const cut = grid.anchors.slice(1).some((a) => before[at(grid, a.x, a.y)] && !after[at(grid, a.x, a.y)]);
    if (cut || !after[at(grid, door.x, door.y)]) return fail('cuts_off', footprint);
  }
  return { reason: null, offending: [], roofOffending: [] };
}

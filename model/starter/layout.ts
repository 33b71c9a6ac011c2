// Lays the starter litter over the farm map from a seed. Every client and the server must get the same
// pieces for the same map and seed, so the order of random draws below is part of the saved format.

import { mulberry32, type Random } from '../../common/hash';
import { MinHeap } from '../../common/MinHeap';
import type { MapFile, Rect } from '../maps/types';
import { LITTER_KINDS, isHandKind, makePiece, type LitterKind, type LitterPiece } from './litter';

type Zone = 'nearHouse' | 'field' | 'outer' | 'edge';
type StarterKind = 'weed' | 'branch' | 'stone';

export interface LayoutSettings {
  counts: Readonly<Record<'weed' | 'branch' | 'stone' | 'sapling' | 'thicket', readonly [number, number]>>;
  large: readonly [number, number];
  starterArea: Readonly<Rect>;
  starterObstacles: readonly [number, number];
  starterMix: Readonly<Record<StarterKind, number>>;
  zoneDensity: Readonly<Record<Zone, number>>;
  kindMultiplier: Readonly<Partial<Record<LitterKind, Partial<Record<Zone, number>>>>>;
  houseRadius: number;
  edgeBand: number;
  dirtTiles: readonly number[];
  grassTiles: readonly number[];
  protectedRadius: { spawn: number; warps: number; lanes: number };
  windowShapes: ReadonlyArray<readonly [number, number]>;
  /** A window with less open space than this no longer asks for more starter litter. */
  openWindow: number;
  extraStarterRounds: number;
}

export const LAYOUT_SETTINGS: LayoutSettings = {
  counts: { weed: [24, 30], branch: [16, 20], stone: [14, 18], sapling: [8, 10], thicket: [5, 7] },
  large: [3, 5],
  starterArea: { x: 19, y: 10, w: 6, h: 4 },
  starterObstacles: [12, 15],
  starterMix: { weed: 4, branch: 3, stone: 3 },
  zoneDensity: { nearHouse: 0.12, field: 6, outer: 1, edge: 1.4 },
  kindMultiplier: {
    sapling: { nearHouse: 0, field: 0.06, edge: 1.3 },
    thicket: { nearHouse: 0, field: 0.02, edge: 2 },
    boulder: { nearHouse: 0, field: 0.15 },
    stump: { nearHouse: 0, field: 0.15 },
  },
  houseRadius: 5,
  edgeBand: 3,
  dirtTiles: [1, 2, 3, 10, 11, 12, 15, 16, 17, 18, 19, 20, 24],
  grassTiles: [0],
  protectedRadius: { spawn: 2, warps: 2, lanes: 1 },
  windowShapes: [[5, 2], [2, 5], [4, 3], [3, 4], [6, 2], [2, 6]],
  openWindow: 10,
  extraStarterRounds: 24,
};

export interface KeyPoint {
  x: number;
  y: number;
  reachable: boolean;
}

export interface Layout {
  /** Sorted by y, then x. */
  items: LitterPiece[];
  /** `spawn`, `warp:<destination>`, `water`, `starter`. */
  keys: Record<string, KeyPoint>;
  /** The most open space of any window in the starter area after laying out. */
  starterSpace: number;
  /** Tiles never littered, as indexes y × width + x. */
  kept: Set<number>;
}

const WATER_NAME = /water|pond|lake|river|sea/i;
const MAX_PLACE_TRIES = 12;
const STEP_COST_DIRT = 1;
const STEP_COST_OTHER = 3;
const STEP_COST_STARTER = 12;
const NEIGHBOURS: ReadonlyArray<readonly [number, number]> = [[1, 0], [-1, 0], [0, 1], [0, -1]];

interface Warp {
  destination: string;
  rect: Rect;
}

/** The farm map as the generator reads it, in tiles. */
export interface FarmGrid {
  width: number;
  height: number;
  dirt: Uint8Array;
  blocked: Uint8Array;
  water: Uint8Array;
  solid: Uint8Array;
  spawn: { x: number; y: number };
  trunks: Array<{ x: number; y: number }>;
  warps: Warp[];
}

/** Tiles a pixel rectangle touches. */
function tileRect(r: Rect, ts: number): Rect {
  const x0 = Math.floor(r.x / ts);
  const y0 = Math.floor(r.y / ts);
  const x1 = Math.max(x0, Math.ceil((r.x + r.w) / ts) - 1);
  const y1 = Math.max(y0, Math.ceil((r.y + r.h) / ts) - 1);
  return { x: x0, y: y0, w: x1 - x0 + 1, h: y1 - y0 + 1 };
}

export function readFarmGrid(map: MapFile, settings: LayoutSettings = LAYOUT_SETTINGS): FarmGrid {
  const { width, height, tileSize: ts } = map;
  const n = width * height;
  const dirt = new Uint8Array(n);
  const blocked = new Uint8Array(n);
  const water = new Uint8Array(n);
  const solid = new Uint8Array(n);
  const mark = (grid: Uint8Array, r: Rect) => {
    for (let y = Math.max(0, r.y); y < Math.min(height, r.y + r.h); y++) for (let x = Math.max(0, r.x); x < Math.min(width, r.x + r.w); x++) grid[y * width + x] = 1;
  };
  const ground = map.layers[0]?.data ?? [];
  for (let i = 0; i < n; i++) {
    const id = ground[i] ?? -1;
    if (settings.dirtTiles.includes(id)) dirt[i] = 1;
    else if (!settings.grassTiles.includes(id)) blocked[i] = 1;
  }
  for (const layer of map.layers) {
    const isWater = WATER_NAME.test(layer.name);
    if (!isWater && !layer.isCollision) continue;
    for (let i = 0; i < n; i++) {
      if ((layer.data[i] ?? -1) < 0) continue;
      if (isWater) water[i] = 1;
      if (layer.isCollision) solid[i] = 1;
    }
  }
  for (const r of map.collisionRects ?? []) mark(solid, tileRect(r, ts));
  let spawn = { x: 0, y: 0 };
  const trunks: FarmGrid['trunks'] = [];
  const warps: Warp[] = [];
  const solidTypes = new Set(map.customEntityDefinitions.filter((d) => d.solid).map((d) => d.type));
  for (const e of map.entities) {
    const hit = { x: e.x + e.hitbox.x, y: e.y + e.hitbox.y, w: e.hitbox.w, h: e.hitbox.h };
    if (e.type === 'player_spawn') spawn = { x: Math.floor((e.x + e.width / 2) / ts), y: Math.floor((e.y + e.height / 2) / ts) };
    if (solidTypes.has(e.type)) mark(solid, tileRect(hit, ts));
    mark(blocked, tileRect(hit, ts));
    if (e.type === 'house') mark(blocked, tileRect({ x: e.x, y: e.y, w: e.width, h: e.height }, ts));
    if (e.type === 'tree') trunks.push({ x: Math.floor((hit.x + hit.w / 2) / ts), y: Math.floor((hit.y + hit.h / 2) / ts) });
    if (e.type === 'warp') {
      const to = e.properties.to ?? e.properties.target ?? e.name;
      warps.push({ destination: String(to), rect: tileRect(hit, ts) });
    }
  }
  for (let i = 0; i < n; i++) {
    if (water[i]) solid[i] = 1;
    if (solid[i]) blocked[i] = 1;
  }
  return { width, height, dirt, blocked, water, solid, spawn, trunks, warps };
}

const chebyshevToRect = (x: number, y: number, r: Rect): number =>
  Math.max(Math.max(r.x - x, 0, x - (r.x + r.w - 1)), Math.max(r.y - y, 0, y - (r.y + r.h - 1)));
const inRect = (x: number, y: number, r: Rect): boolean => x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;

/** Cheapest first; ties go to the lower index so paths never depend on insertion order. */
const byCostThenIndex = (a: [number, number], b: [number, number]): boolean => a[0] < b[0] || (a[0] === b[0] && a[1] < b[1]);

/** Lays out the litter; the same map, seed and settings always give the same answer. */
export function layOutLitter(map: MapFile, seed: number, settings: LayoutSettings = LAYOUT_SETTINGS): Layout {
  const grid = readFarmGrid(map, settings);
  const { width: W, height: H, spawn } = grid;
  const area = settings.starterArea;
  const rng: Random = mulberry32(seed >>> 0);
  const idx = (x: number, y: number) => y * W + x;
  const inMap = (x: number, y: number) => x >= 0 && y >= 0 && x < W && y < H;

  // Cheapest paths from the spawn.
  const cost = new Float64Array(W * H).fill(Infinity);
  const from = new Int32Array(W * H).fill(-1);
  if (inMap(spawn.x, spawn.y)) {
    const heap = new MinHeap<[number, number]>(byCostThenIndex);
    cost[idx(spawn.x, spawn.y)] = 0;
    heap.push([0, idx(spawn.x, spawn.y)]);
    while (heap.size > 0) {
      const [c, i] = heap.pop()!;
      if (c > cost[i]!) continue;
      const x = i % W;
      const y = (i - x) / W;
      for (const [dx, dy] of NEIGHBOURS) {
        const nx = x + dx;
        const ny = y + dy;
        if (!inMap(nx, ny)) continue;
        const j = idx(nx, ny);
        if (grid.solid[j]) continue;
        const step = (grid.dirt[j] ? STEP_COST_DIRT : STEP_COST_OTHER) + (inRect(nx, ny, area) ? STEP_COST_STARTER : 0);
        if (c + step < cost[j]!) {
          cost[j] = c + step;
          from[j] = i;
          heap.push([c + step, j]);
        }
      }
    }
  }
  const reachable = (i: number) => cost[i] !== Infinity;
  /** The cheapest reachable tile passing the test (the lowest index among equals). */
  const cheapest = (test: (x: number, y: number) => boolean): number => {
    let best = -1;
    for (let i = 0; i < W * H; i++) {
      if (!reachable(i)) continue;
      const x = i % W;
      if (test(x, (i - x) / W) && (best < 0 || cost[i]! < cost[best]!)) best = i;
    }
    return best;
  };

  const keyTiles = new Map<string, number>();
  if (inMap(spawn.x, spawn.y)) keyTiles.set('spawn', idx(spawn.x, spawn.y));
  for (const warp of grid.warps) {
    const i = cheapest((x, y) => chebyshevToRect(x, y, warp.rect) <= 1);
    if (i >= 0) keyTiles.set(`warp:${warp.destination}`, i);
  }
  const waterTile = cheapest((x, y) => NEIGHBOURS.some(([dx, dy]) => inMap(x + dx, y + dy) && grid.water[idx(x + dx, y + dy)] === 1));
  if (waterTile >= 0) keyTiles.set('water', waterTile);
  const starterTile = cheapest((x, y) => !inRect(x, y, area) && chebyshevToRect(x, y, area) <= 1);
  if (starterTile >= 0) keyTiles.set('starter', starterTile);

  // Kept tiles.
  const kept = new Set<number>();
  const keepAround = (cx: number, cy: number, r: number) => {
    for (let y = cy - r; y <= cy + r; y++) for (let x = cx - r; x <= cx + r; x++) if (inMap(x, y)) kept.add(idx(x, y));
  };
  keepAround(spawn.x, spawn.y, settings.protectedRadius.spawn);
  for (const warp of grid.warps) {
    const r = settings.protectedRadius.warps;
    for (let y = warp.rect.y - r; y < warp.rect.y + warp.rect.h + r; y++)
      for (let x = warp.rect.x - r; x < warp.rect.x + warp.rect.w + r; x++) if (inMap(x, y)) kept.add(idx(x, y));
  }
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) {
      if (grid.solid[idx(x, y)]) continue;
      let nearWater = false;
      for (let dy = -1; dy <= 1 && !nearWater; dy++) for (let dx = -1; dx <= 1; dx++) if (inMap(x + dx, y + dy) && grid.water[idx(x + dx, y + dy)]) nearWater = true;
      if (nearWater) kept.add(idx(x, y));
    }
  }
  for (const tile of keyTiles.values()) {
    for (let i = tile; i >= 0; i = from[i]!) {
      const x = i % W;
      const y = (i - x) / W;
      if (inRect(x, y, area)) kept.add(i);
      else keepAround(x, y, settings.protectedRadius.lanes);
    }
  }

  // Placing.
  const littered = new Map<number, LitterPiece>();
  const rejected = new Set<number>();
  const saplings: Array<{ x: number; y: number }> = [];
  const c = settings.counts;
  const left: Record<LitterKind, number> = { weed: 0, branch: 0, stone: 0, sapling: 0, thicket: 0, boulder: 0, stump: 0 };
  left.weed = rng.int(...c.weed);
  left.branch = rng.int(...c.branch);
  left.stone = rng.int(...c.stone);
  left.sapling = rng.int(...c.sapling);
  left.thicket = rng.int(...c.thicket);
  const large = rng.int(...settings.large);
  left.boulder = rng.int(1, Math.max(1, large - 1));
  left.stump = large - left.boulder;

  const free = (x: number, y: number) => {
    if (!inMap(x, y)) return false;
    const i = idx(x, y);
    return !grid.blocked[i] && !kept.has(i) && reachable(i) && !littered.has(i);
  };
  const put = (kind: LitterKind, x: number, y: number): LitterPiece => {
    const piece = makePiece(kind, rng.int(1, LITTER_KINDS[kind].variants), x, y);
    littered.set(idx(x, y), piece);
    left[kind]--;
    if (kind === 'sapling') saplings.push({ x, y });
    return piece;
  };
  const starterKind = (): LitterKind => {
    const entries = (Object.keys(settings.starterMix) as StarterKind[]).filter((k) => left[k] > 0).map((k) => ({ weight: settings.starterMix[k], value: k }));
    return rng.weighted(entries) ?? 'weed';
  };
  const windows = () => {
    let best: { space: number; free: number[] } | null = null;
    for (const [w, h] of rng.shuffle([...settings.windowShapes])) {
      for (let y = area.y; y + h <= area.y + area.h; y++) {
        for (let x = area.x; x + w <= area.x + area.w; x++) {
          let space = 0;
          const open: number[] = [];
          for (let yy = y; yy < y + h; yy++) {
            for (let xx = x; xx < x + w; xx++) {
              if (!inMap(xx, yy) || grid.blocked[idx(xx, yy)] || littered.has(idx(xx, yy))) continue;
              space++;
              if (free(xx, yy)) open.push(idx(xx, yy));
            }
          }
          if (open.length === 0) continue;
          if (!best || space > best.space || (space === best.space && rng.chance(0.3))) best = { space, free: open };
        }
      }
    }
    return best;
  };
  const placeAt = (kind: LitterKind, i: number) => put(kind, i % W, Math.floor(i / W));

  // Starter obstacles.
  const starterCount = rng.int(...settings.starterObstacles);
  for (let k = 0; k < starterCount; k++) {
    let candidates: number[];
    if (rng.chance(0.5)) candidates = windows()?.free ?? [];
    else {
      candidates = [];
      for (let y = area.y; y < area.y + area.h; y++) for (let x = area.x; x < area.x + area.w; x++) if (free(x, y)) candidates.push(idx(x, y));
    }
    const tile = rng.pick(candidates);
    if (tile === undefined) break;
    placeAt(starterKind(), tile);
  }
  for (let k = 0; k < settings.extraStarterRounds; k++) {
    const best = windows();
    if (!best || best.space < settings.openWindow) break;
    placeAt(starterKind(), rng.pick(best.free)!);
  }

  // General placement.
  const zoneOf = (x: number, y: number): Zone => {
    if (Math.max(Math.abs(x - spawn.x), Math.abs(y - spawn.y)) <= settings.houseRadius) return 'nearHouse';
    const b = settings.edgeBand;
    if (x < b || y < b || x >= W - b || y >= H - b) return 'edge';
    return grid.dirt[idx(x, y)] ? 'field' : 'outer';
  };
  const weight = (kind: LitterKind, x: number, y: number) => {
    const zone = zoneOf(x, y);
    return settings.zoneDensity[zone] * (settings.kindMultiplier[kind]?.[zone] ?? 1);
  };
  const allowed = (kind: LitterKind, x: number, y: number) => {
    if (inRect(x, y, area)) return false;
    if (isHandKind(kind)) return true;
    if (rejected.has(idx(x, y))) return false;
    if (chebyshevToRect(x, y, area) <= 1) return false;
    if (kind === 'sapling') {
      if (y >= area.y + area.h && y <= area.y + area.h + 2 && x >= area.x - 1 && x <= area.x + area.w) return false;
      const near = (p: { x: number; y: number }) => Math.max(Math.abs(p.x - x), Math.abs(p.y - y)) <= 2;
      if (grid.trunks.some(near) || saplings.some(near)) return false;
    }
    return true;
  };
  /** Tiles reachable from the spawn over non-solid tiles, with the chosen litter blocking. */
  const flood = (blocks: (piece: LitterPiece) => boolean): Uint8Array => {
    const seen = new Uint8Array(W * H);
    if (!inMap(spawn.x, spawn.y)) return seen;
    const stack = [idx(spawn.x, spawn.y)];
    seen[stack[0]!] = 1;
    while (stack.length > 0) {
      const i = stack.pop()!;
      const x = i % W;
      const y = (i - x) / W;
      for (const [dx, dy] of NEIGHBOURS) {
        if (!inMap(x + dx, y + dy)) continue;
        const j = idx(x + dx, y + dy);
        if (seen[j] || grid.solid[j]) continue;
        const piece = littered.get(j);
        if (piece && blocks(piece)) continue;
        seen[j] = 1;
        stack.push(j);
      }
    }
    return seen;
  };
  const countOpen = (seen: Uint8Array) => seen.reduce((sum, v) => sum + v, 0);
  const nonHandBlocks = (p: LitterPiece) => !isHandKind(p.kind);

  const placeOne = (kind: LitterKind): LitterPiece | null => {
    if (left[kind] <= 0) return null;
    for (let attempt = 0; attempt < MAX_PLACE_TRIES; attempt++) {
      const entries: Array<{ weight: number; value: number }> = [];
      for (let y = 0; y < H; y++) {
        for (let x = 0; x < W; x++) {
          if (!free(x, y) || !allowed(kind, x, y)) continue;
          const w = weight(kind, x, y);
          if (w > 0) entries.push({ weight: w, value: idx(x, y) });
        }
      }
      const tile = rng.weighted(entries);
      if (tile === undefined) break;
      if (!LITTER_KINDS[kind].solid) return placeAt(kind, tile);
      const before = countOpen(flood(nonHandBlocks));
      const piece = placeAt(kind, tile);
      if (before - countOpen(flood(nonHandBlocks)) <= 1) return piece;
      littered.delete(tile);
      left[kind]++;
      if (kind === 'sapling') saplings.pop();
      rejected.add(tile);
    }
    left[kind] = 0;
    return null;
  };
  const scatter = (around: LitterPiece, kind: LitterKind, count: number, radius: number) => {
    const tiles: Array<[number, number]> = [];
    for (let y = around.y - radius; y <= around.y + radius; y++) for (let x = around.x - radius; x <= around.x + radius; x++) tiles.push([x, y]);
    rng.shuffle(tiles);
    let placed = 0;
    for (const [x, y] of tiles) {
      if (placed >= count || left[kind] <= 0) break;
      if (!free(x, y) || !allowed(kind, x, y)) continue;
      put(kind, x, y);
      placed++;
    }
  };

  const largeKinds: LitterKind[] = [];
  for (const kind of ['sapling', 'thicket', 'boulder', 'stump'] as const) for (let k = 0; k < left[kind]; k++) largeKinds.push(kind);
  for (const kind of rng.shuffle(largeKinds)) {
    const piece = placeOne(kind);
    if (!piece) continue;
    if (kind === 'sapling') {
      scatter(piece, 'branch', rng.int(0, 1), 2);
      if (rng.chance(0.3)) scatter(piece, 'weed', 1, 1);
    } else if (kind === 'thicket') {
      scatter(piece, 'weed', rng.int(0, 2), 1);
    } else if (kind === 'boulder') {
      scatter(piece, 'stone', rng.int(1, 2), 1);
      scatter(piece, 'weed', rng.int(0, 1), 1);
    } else {
      scatter(piece, 'branch', rng.int(0, 1), 1);
      scatter(piece, 'weed', rng.int(0, 1), 2);
    }
  }
  while (left.stone > 0) {
    const piece = placeOne('stone');
    if (!piece) break;
    scatter(piece, 'stone', rng.int(1, 2), 1);
    scatter(piece, 'weed', rng.int(0, 2), 1);
  }
  while (left.branch > 0) {
    const piece = placeOne('branch');
    if (!piece) break;
    scatter(piece, 'branch', rng.int(0, 1), 1);
    scatter(piece, 'weed', rng.int(0, 1), 1);
  }
  while (left.weed > 0) {
    const piece = placeOne('weed');
    if (!piece) break;
    const count = rng.int(1, 4);
    scatter(piece, 'weed', count, rng.int(1, 2));
  }

  // No piece the player could never walk up to.
  const walk = flood(nonHandBlocks);
  for (const [i, piece] of [...littered]) {
    const near = [[0, 0], ...NEIGHBOURS].some(([dx, dy]) => inMap(piece.x + dx!, piece.y + dy!) && walk[idx(piece.x + dx!, piece.y + dy!)] === 1);
    if (!near) littered.delete(i);
  }

  let starterSpace = 0;
  for (const [w, h] of settings.windowShapes) {
    for (let y = area.y; y + h <= area.y + area.h; y++) {
      for (let x = area.x; x + w <= area.x + area.w; x++) {
        let space = 0;
        for (let yy = y; yy < y + h; yy++) for (let xx = x; xx < x + w; xx++) if (inMap(xx, yy) && !grid.blocked[idx(xx, yy)] && !littered.has(idx(xx, yy))) space++;
        starterSpace = Math.max(starterSpace, space);
      }
    }
  }
  const strict = flood((p) => LITTER_KINDS[p.kind].solid);
  const keys: Record<string, KeyPoint> = {};
  for (const [name, i] of keyTiles) keys[name] = { x: i % W, y: Math.floor(i / W), reachable: strict[i] === 1 };

  const items = [...littered.values()].sort((a, b) => a.y - b.y || a.x - b.x);
  return { items, keys, starterSpace, kept };
}

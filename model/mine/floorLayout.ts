// The floor generator: a cave of rooms and corridors on a lattice of wall corners, rocks in clusters by
// depth, the stairs farthest from the entrance and the old ore box. Pure code over the shared hashes: the
// order of the draws is part of the format, so two clients with one cycle seed build the same floor.
import { hashParts, mulberry32, type Random } from '../../common/hash';
import { FLOOR_HEIGHT as H, FLOOR_WIDTH as W, CHECKPOINT_ROCK_SHARE, ROCKS, bandOf, hasOreBox, isCheckpoint, type RockKind } from './tables';

/** Corners per row and per column of the lattice. */
const CW = W + 1;
const CH = H + 1;

export interface Cell {
  x: number;
  y: number;
}

export interface LayoutRock {
  /** The cell's column and row joined by an underscore. */
  id: string;
  cell: Cell;
  kind: RockKind;
  art: string;
  hp: number;
}

export interface FloorLayout {
  floor: number;
  width: number;
  height: number;
  /** (W + 1) × (H + 1) corners, index y × (W + 1) + x; true is wall. */
  wall: boolean[];
  /** W × H cells; a cell is blocked when any of its four corners is wall. */
  blocked: boolean[];
  entrance: Cell;
  stairs: Cell;
  treasure: Cell | null;
  rocks: LayoutRock[];
  checkpoint: boolean;
}

export const rockId = (cell: Cell): string => `${cell.x}_${cell.y}`;

/** The cell of a rock id ("12_7"), or null when it names no cell of a floor. */
export function cellOfId(id: string): Cell | null {
  const m = /^(\d{1,2})_(\d{1,2})$/.exec(id);
  if (!m) return null;
  const x = Number(m[1]);
  const y = Number(m[2]);
  return x < W && y < H ? { x, y } : null;
}

/** The generator of a cycle's floor. */
export const floorRandom = (seed: number, floor: number): Random => mulberry32(hashParts(seed >>> 0, 'floor', floor));

export function generateFloor(seed: number, floor: number): FloorLayout {
  const rng = floorRandom(seed, floor);
  const wall = new Array<boolean>(CW * CH).fill(true);
  const open = (x: number, y: number) => {
    if (x >= 0 && y >= 0 && x < CW && y < CH) wall[y * CW + x] = false;
  };
  const carve = (x0: number, y0: number, x1: number, y1: number) => {
    for (let y = y0; y <= y1; y++) for (let x = x0; x <= x1; x++) open(x, y);
  };

  // 1. the cave box
  const bw = Math.min(W, rng.int(26, 30) + Math.min(6, Math.floor(floor / 4)));
  const bh = Math.min(H, rng.int(20, 23) + Math.min(4, Math.floor(floor / 6)));
  const bx = Math.floor((W - bw) / 2);
  const by = Math.floor((H - bh) / 2);
  const right = bx + bw;
  const bottom = by + bh;

  // 2. rooms, then corridors joining each room to the one before
  const rooms: Array<{ x: number; y: number; w: number; h: number }> = [];
  const count = rng.int(5, 8);
  for (let i = 0; i < count; i++) {
    const w = rng.int(5, 9);
    const h = rng.int(4, 7);
    const x = rng.int(bx + 2, Math.max(bx + 2, right - 2 - w));
    const y = rng.int(by + 2, Math.max(by + 2, bottom - 2 - h));
    carve(x, y, x + w, y + h);
    rooms.push({ x, y, w, h });
  }
  const centre = (r: { x: number; y: number; w: number; h: number }) => ({ x: Math.floor(r.x + r.w / 2), y: Math.floor(r.y + r.h / 2) });
  const horizontal = (row: number, xa: number, xb: number, thick: number) => carve(Math.min(xa, xb), row, Math.min(xa, xb) + Math.abs(xb - xa), row + thick - 1);
  const vertical = (column: number, ya: number, yb: number, thick: number) => carve(column, Math.min(ya, yb), column + thick - 1, Math.min(ya, yb) + Math.abs(yb - ya));
  for (let i = 1; i < count; i++) {
    const a = centre(rooms[i - 1]!);
    const b = centre(rooms[i]!);
    const thick = rng.int(2, 3);
    if (rng.chance(0.5)) {
      horizontal(a.y, a.x, b.x, thick);
      vertical(b.x, a.y, b.y, thick);
    } else {
      vertical(a.x, a.y, b.y, thick);
      horizontal(b.y, a.x, b.x, thick);
    }
  }

  // 3. two smoothing passes over a copy: walls mostly surrounded by floor give way
  for (let pass = 0; pass < 2; pass++) {
    const before = wall.slice();
    for (let y = 1; y <= CH - 2; y++)
      for (let x = 1; x <= CW - 2; x++) {
        if (!before[y * CW + x]) continue;
        let openAround = 0;
        for (let dy = -1; dy <= 1; dy++)
          for (let dx = -1; dx <= 1; dx++) {
            if (dx === 0 && dy === 0) continue;
            const nx = x + dx;
            const ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < CW && ny < CH && !before[ny * CW + nx]) openAround++;
          }
        if (openAround >= 5 || (openAround === 4 && rng.chance(0.5))) wall[y * CW + x] = false;
      }
  }

  // 4. the outer ring is rock again; cells follow their corners
  for (let x = 0; x < CW; x++) wall[x] = wall[(CH - 1) * CW + x] = true;
  for (let y = 0; y < CH; y++) wall[y * CW] = wall[y * CW + CW - 1] = true;
  const blocked = new Array<boolean>(W * H);
  for (let y = 0; y < H; y++)
    for (let x = 0; x < W; x++) blocked[y * W + x] = wall[y * CW + x]! || wall[y * CW + x + 1]! || wall[(y + 1) * CW + x]! || wall[(y + 1) * CW + x + 1]!;
  const isOpen = (x: number, y: number) => x >= 0 && y >= 0 && x < W && y < H && !blocked[y * W + x];

  // 5. the entrance: the open cell nearest the first room's centre, ring by ring
  const entrance = nearestOpen(centre(rooms[0]!), isOpen) ?? firstOpen(isOpen) ?? { x: 1, y: 1 };

  // 6. distances from the entrance
  const distance = distances(entrance, isOpen);

  // 7. rocks in clusters, then scattered up to the target
  const band = bandOf(floor);
  const checkpoint = isCheckpoint(floor);
  const target = Math.round(band.rocks * (checkpoint ? CHECKPOINT_ROCK_SHARE : 1));
  const openNeighbours = (x: number, y: number) => [isOpen(x + 1, y), isOpen(x - 1, y), isOpen(x, y + 1), isOpen(x, y - 1)].filter(Boolean).length;
  const candidates: Cell[] = [];
  for (let y = 0; y < H; y++) for (let x = 0; x < W; x++) if (isOpen(x, y) && distance[y * W + x]! >= 3 && openNeighbours(x, y) >= 3) candidates.push({ x, y });
  const isCandidate = new Set(candidates.map((c) => c.y * W + c.x));
  const rocks: LayoutRock[] = [];
  const used = new Set<number>();
  const add = (cell: Cell) => {
    const key = cell.y * W + cell.x;
    if (used.has(key) || rocks.length >= target) return;
    used.add(key);
    const kind = rng.weighted(band.weights)!;
    const art = rng.pick(ROCKS[kind].arts)!;
    rocks.push({ id: rockId(cell), cell, kind, art, hp: ROCKS[kind].hp });
  };
  rng.shuffle(candidates);
  let next = 0;
  while (rocks.length < 0.85 * target && next < candidates.length) {
    const seedCell = candidates[next++]!;
    if (used.has(seedCell.y * W + seedCell.x)) continue;
    const size = rng.int(3, 7);
    const around: Cell[] = [];
    for (let dy = -2; dy <= 2; dy++)
      for (let dx = -2; dx <= 2; dx++) {
        const x = seedCell.x + dx;
        const y = seedCell.y + dy;
        if (x >= 0 && y >= 0 && x < W && y < H && isCandidate.has(y * W + x)) around.push({ x, y });
      }
    rng.shuffle(around);
    for (const cell of around.slice(0, size)) add(cell);
  }
  for (const cell of candidates) {
    if (rocks.length >= target) break;
    add(cell);
  }

  // 8. the stairs: the rock-free cell farthest from the entrance by rock-free paths
  const free = (x: number, y: number) => isOpen(x, y) && !used.has(y * W + x);
  const walkable = distances(entrance, free);
  const farthest = (d: number[], allowed: (x: number, y: number) => boolean): Cell | null => {
    let best: Cell | null = null;
    let bestD = 0;
    for (let y = 0; y < H; y++)
      for (let x = 0; x < W; x++)
        if (allowed(x, y) && d[y * W + x]! > bestD) {
          bestD = d[y * W + x]!;
          best = { x, y };
        }
    return best;
  };
  const stairs = farthest(walkable, free) ?? farthest(distance, isOpen) ?? entrance;

  // 9. the old ore box, well away from the entrance
  let treasure: Cell | null = null;
  if (hasOreBox(floor)) {
    const boxFree = (x: number, y: number) => free(x, y) && !(x === stairs.x && y === stairs.y);
    const spots: Cell[] = [];
    for (let y = 0; y < H; y++) for (let x = 0; x < W; x++) if (boxFree(x, y) && distance[y * W + x]! >= 6) spots.push({ x, y });
    treasure = rng.pick(spots) ?? farthest(distance, boxFree) ?? null;
  }

  return { floor, width: W, height: H, wall, blocked, entrance, stairs, treasure, rocks, checkpoint };
}

/** The open cell nearest a point by square rings of growing radius (rows top to bottom, columns left to right). */
function nearestOpen(from: Cell, isOpen: (x: number, y: number) => boolean): Cell | null {
  for (let r = 0; r <= Math.max(W, H); r++)
    for (let y = from.y - r; y <= from.y + r; y++)
      for (let x = from.x - r; x <= from.x + r; x++) {
        if (Math.max(Math.abs(x - from.x), Math.abs(y - from.y)) !== r) continue;
        if (isOpen(x, y)) return { x, y };
      }
  return null;
}

function firstOpen(isOpen: (x: number, y: number) => boolean): Cell | null {
  for (let y = 0; y < H; y++) for (let x = 0; x < W; x++) if (isOpen(x, y)) return { x, y };
  return null;
}

/** Breadth-first steps from a cell through passable cells (right, left, down, up); −1 where unreached. */
function distances(from: Cell, passable: (x: number, y: number) => boolean): number[] {
  const d = new Array<number>(W * H).fill(-1);
  d[from.y * W + from.x] = 0;
  const queue: Cell[] = [from];
  for (let head = 0; head < queue.length; head++) {
    const c = queue[head]!;
    for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]] as const) {
      const x = c.x + dx;
      const y = c.y + dy;
      if (!passable(x, y) || d[y * W + x] !== -1) continue;
      d[y * W + x] = d[c.y * W + c.x]! + 1;
      queue.push({ x, y });
    }
  }
  return d;
}

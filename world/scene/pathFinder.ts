// A* over tiles for tap-to-walk: eight neighbours, straight steps cost 10 and diagonal ones 14, and a
// diagonal step needs both straight neighbours open so the player never cuts a corner.
import { MinHeap } from '../../common/MinHeap';
import type { Tile } from '../../model/maps/types';

export const MAX_EXPANDED = 6000;

export interface PathGrid {
  width: number;
  height: number;
  walkable(x: number, y: number): boolean;
}

const heuristic = (dx: number, dy: number): number => 10 * Math.max(dx, dy) + 4 * Math.min(dx, dy);

const STEPS = [
  [1, 0, 10], [-1, 0, 10], [0, 1, 10], [0, -1, 10],
  [1, 1, 14], [1, -1, 14], [-1, 1, 14], [-1, -1, 14],
] as const;

/**
 * The tiles from start (excluded) to goal, or none when the goal cannot be reached within
 * MAX_EXPANDED expanded tiles. The start tile need not be walkable (the player may stand on an edge).
 */
export function findPath(grid: PathGrid, start: Tile, goal: Tile, maxExpanded = MAX_EXPANDED): Tile[] | undefined {
  const { width, height } = grid;
  const inside = (x: number, y: number) => x >= 0 && y >= 0 && x < width && y < height;
  if (!inside(start.x, start.y) || !inside(goal.x, goal.y) || !grid.walkable(goal.x, goal.y)) return undefined;
  if (start.x === goal.x && start.y === goal.y) return [];
  const n = width * height;
  const g = new Float64Array(n).fill(Infinity);
  const f = new Float64Array(n).fill(Infinity);
  const from = new Int32Array(n).fill(-1);
  const closed = new Uint8Array(n);
  // ordered by the f score as it stands; an improved tile is pushed again and its stale entry skipped
  const open = new MinHeap<number>((a, b) => f[a]! < f[b]!);
  const s = start.y * width + start.x;
  const goalIndex = goal.y * width + goal.x;
  g[s] = 0;
  f[s] = heuristic(Math.abs(goal.x - start.x), Math.abs(goal.y - start.y));
  open.push(s);
  let expanded = 0;
  while (open.size > 0) {
    const i = open.pop()!;
    if (closed[i]) continue;
    if (i === goalIndex) break;
    closed[i] = 1;
    if (++expanded > maxExpanded) return undefined;
    const x = i % width;
    const y = (i - x) / width;
    for (const [dx, dy, cost] of STEPS) {
      const nx = x + dx;
      const ny = y + dy;
      if (!inside(nx, ny) || !grid.walkable(nx, ny)) continue;
      if (dx !== 0 && dy !== 0 && (!grid.walkable(x + dx, y) || !grid.walkable(x, y + dy))) continue;
      const j = ny * width + nx;
      if (closed[j]) continue;
      const tentative = g[i]! + cost;
      if (tentative >= g[j]!) continue;
      g[j] = tentative;
      f[j] = tentative + heuristic(Math.abs(goal.x - nx), Math.abs(goal.y - ny));
      from[j] = i;
      open.push(j);
    }
  }
  if (from[goalIndex] === -1) return undefined;
  const path: Tile[] = [];
  for (let i = goalIndex; i !== s; i = from[i]!) path.push({ x: i % width, y: Math.floor(i / width) });
  return path.reverse();
}

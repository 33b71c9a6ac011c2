// The guide arrow's maths: the next map on the way to a quest's map, and where the arrow sits around the
// feet. Pure; the binding draws it.
import { TILE } from './constants';

/** The next map from `from` on a shortest way to `to` (breadth first), or null when there is none. */
export function nextMapToward(from: string, to: string, neighbours: (map: string) => readonly string[]): string | null {
  if (from === to) return null;
  const firstStep = new Map<string, string>();
  const queue: string[] = [];
  for (const n of neighbours(from)) {
    if (n === from || firstStep.has(n)) continue;
    firstStep.set(n, n);
    queue.push(n);
  }
  for (let i = 0; i < queue.length; i++) {
    const map = queue[i]!;
    if (map === to) return firstStep.get(map)!;
    for (const n of neighbours(map)) {
      if (n === from || firstStep.has(n)) continue;
      firstStep.set(n, firstStep.get(map)!);
      queue.push(n);
    }
  }
  return null;
}

/** Hidden within this many tiles of the target. */
export const ARROW_HIDE_WITHIN = 1.8;

/** The arrow circles the feet at (0.95 + 0.07 sin(t / 220)) tile, pointing at the target. */
export function arrowPose(feet: { x: number; y: number }, target: { x: number; y: number }, t: number): { visible: boolean; x: number; y: number; angle: number } {
  const dx = target.x - feet.x;
  const dy = target.y - feet.y;
  const angle = Math.atan2(dy, dx);
  const radius = (0.95 + 0.07 * Math.sin(t / 220)) * TILE;
  return { visible: Math.hypot(dx, dy) > ARROW_HIDE_WITHIN * TILE, x: feet.x + Math.cos(angle) * radius, y: feet.y + Math.sin(angle) * radius, angle };
}

import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import type { MapFile } from '../../model/maps/types';
import { penOf, penRoute, startTile } from './pen';

const coop = JSON.parse(readFileSync(new URL('../../assets/coop_interior.json', import.meta.url), 'utf8')) as MapFile;

describe('the coop pen', () => {
  const pen = penOf(coop);

  it('keeps the tiles near the exit out of the pen, the beds in order and the trough fronts below the troughs', () => {
    expect(pen.tiles.some((t) => t.y >= 8 && t.x >= 4 && t.x <= 8)).toBe(false);
    expect(pen.beds.length).toBeGreaterThanOrEqual(4);
    expect(pen.troughFront.length).toBeGreaterThan(0);
    expect(pen.troughFront.every((t) => t.y === 4)).toBe(true);
  });

  it('sends each animal to its own bed at night, the ones past the beds to spread tiles', () => {
    const n = pen.tiles.length;
    const beds = pen.beds.length;
    expect(startTile(pen, 0, true)).toEqual(pen.beds[0]);
    expect(startTile(pen, beds, true)).toEqual(pen.tiles[(beds * 7) % n]);
    // by day no two of the first four start on one tile
    const day = [0, 1, 2, 3].map((i) => JSON.stringify(startTile(pen, i, false)));
    expect(new Set(day).size).toBe(4);
  });

  it('routes around tiles another animal holds', () => {
    const [a, b] = [pen.tiles[0]!, pen.tiles[pen.tiles.length - 1]!];
    const path = penRoute(pen, a, b)!;
    expect(path.at(-1)).toEqual(b);
    expect(penRoute(pen, a, b, new Set([`${b.x},${b.y}`]))).toBeUndefined();
  });
});

import { describe, expect, it } from 'vitest';
import { findPath, type PathGrid } from './pathFinder';

/** A grid drawn as text: '#' blocked, anything else open. */
function grid(rows: string[]): PathGrid {
  return {
    width: rows[0]!.length,
    height: rows.length,
    walkable: (x, y) => rows[y]?.[x] !== undefined && rows[y]![x] !== '#',
  };
}

describe('tap-walk path finder', () => {
  it('walks diagonally across open ground and leaves out the start', () => {
    expect(findPath(grid(['....', '....', '....']), { x: 0, y: 0 }, { x: 2, y: 2 })).toEqual([{ x: 1, y: 1 }, { x: 2, y: 2 }]);
  });

  it('never cuts a corner past a blocked tile', () => {
    const path = findPath(grid(['.#', '..']), { x: 0, y: 0 }, { x: 1, y: 1 });
    expect(path).toEqual([{ x: 0, y: 1 }, { x: 1, y: 1 }]);
  });

  it('goes around a wall by the cheapest way', () => {
    const g = grid([
      '.....',
      '.###.',
      '...#.',
    ]);
    const path = findPath(g, { x: 0, y: 2 }, { x: 4, y: 2 })!;
    expect(path.at(-1)).toEqual({ x: 4, y: 2 });
    expect(path.every((t) => g.walkable(t.x, t.y))).toBe(true);
    expect(path.length).toBe(8); // up the left side, along the top, down the right: no corner cutting
  });

  it.each([
    ['a blocked goal', ['..#'], { x: 2, y: 0 }],
    ['a walled-off goal', ['.#.', '##.'], { x: 2, y: 0 }],
    ['a goal outside the map', ['...'], { x: 5, y: 0 }],
  ] as const)('answers none for %s', (_name, rows, goal) => {
    expect(findPath(grid([...rows]), { x: 0, y: 0 }, goal)).toBeUndefined();
  });

  it('answers an empty path when already there', () => {
    expect(findPath(grid(['..']), { x: 1, y: 0 }, { x: 1, y: 0 })).toEqual([]);
  });

  it('gives up after the expansion cap on a large open field with an unreachable goal', () => {
    const rows = Array.from({ length: 120 }, () => '.'.repeat(120));
    rows[119] = '.'.repeat(118) + '#.';
    rows[118] = '.'.repeat(118) + '##';
    let calls = 0;
    const g = grid(rows);
    const counting: PathGrid = { ...g, walkable: (x, y) => (calls++, g.walkable(x, y)) };
    expect(findPath(counting, { x: 0, y: 0 }, { x: 119, y: 119 })).toBeUndefined();
    expect(calls).toBeLessThan(6001 * 8 * 3 + 10);
  });
});

import { describe, expect, it } from 'vitest';
import { addBuildings, judgeSite, markBlocked, markTilled, newPlacementGrid, protectAround, type PlacementGrid } from './sites';

/** A 16 × 12 farm: a house at (2..5, 1..3) with its protected doorstep, a tilled plot, a pond, the spawn and an east exit (a south gate in one case). */
function farm(): PlacementGrid {
  const pond = (x: number, y: number) => x >= 12 && x <= 14 && y >= 1 && y <= 3;
  const grid = newPlacementGrid(16, 12, (x, y) => !pond(x, y) && !(x >= 2 && x <= 5 && y >= 1 && y <= 3));
  for (let y = 1; y <= 3; y++) for (let x = 2; x <= 5; x++) markBlocked(grid, x, y);
  for (let y = 1; y <= 3; y++) for (let x = 12; x <= 14; x++) markBlocked(grid, x, y);
  for (let y = 8; y <= 9; y++) for (let x = 2; x <= 4; x++) markTilled(grid, x, y);
  protectAround(grid, 3, 5, 1);
  grid.anchors.push({ x: 3, y: 5 }, { x: 15, y: 6 });
  return grid;
}

describe('building sites', () => {
  // a coop is 3 × 2 with two roof rows and its door below the middle column
  it.each([
    ['open grass', 7, 6, null],
    ['over a tilled plot', 2, 8, 'blocked'],
    ['over the house', 3, 2, 'blocked'],
    ['on the house doorstep', 2, 6, 'protected'],
    ['the roof over the pond', 12, 5, 'roof_blocked'],
    ['the roof past the top edge', 7, 1, 'out_of_bounds'],
    ['touching the left edge', -1, 6, 'out_of_bounds'],
    ['the door below the bottom edge', 7, 10, 'out_of_bounds'],
  ])('%s', (_label, x, y, reason) => {
    expect(judgeSite('chicken_coop', x, y, farm()).reason).toBe(reason);
  });

  it('refuses the second building that closes the only path to the south gate', () => {
    const grid = farm();
    // a fence across row 10 leaves one gap (columns 7–9) to the south gate at (8, 11)
    for (let x = 0; x < 16; x++)
      if (x < 7 || x > 9) {
        markBlocked(grid, x, 10);
        grid.walkable[10 * grid.width + x] = 0;
      }
    grid.anchors.push({ x: 8, y: 11 });
    addBuildings(grid, [{ type: 'chicken_coop', x: 7, y: 5, level: 1 }]);
    expect(judgeSite('chicken_coop', 7, 5, grid).reason).toBe('blocked');
    expect(judgeSite('chicken_coop', 10, 7, grid).reason).toBeNull();
    expect(judgeSite('chicken_coop', 7, 9, grid).reason).toBe('cuts_off');
  });

  it('marks the offending tiles for the preview', () => {
    const verdict = judgeSite('chicken_coop', 3, 8, farm());
    expect(verdict.offending).toEqual([{ x: 3, y: 8 }, { x: 4, y: 8 }, { x: 3, y: 9 }, { x: 4, y: 9 }]);
  });
});

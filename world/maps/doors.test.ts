import { describe, expect, it } from 'vitest';
import { doorAhead, doorTiles } from './doors';

const sorted = (s: Set<string>) => [...s].sort();

describe('door tiles', () => {
  it('a warp covers every tile it touches', () => {
    // the farm's east warp: 32 × 64 at (1376, 368) touches column 43, rows 11 to 12 and a sliver of 13
    expect(sorted(doorTiles({ x: 1376, y: 368, w: 32, h: 64 }, 'warp'))).toEqual(['43,11', '43,12', '43,13']);
    expect(sorted(doorTiles({ x: 0, y: 0, w: 8, h: 8 }, 'warp'))).toEqual(['0,0']);
  });

  it('a house door is the middle of its bottom row', () => {
    // a 6-tile-wide house: middle fraction 0.375–0.625 of 192 px = 72…120 → tiles 2 and 3
    expect(sorted(doorTiles({ x: 0, y: 0, w: 192, h: 160 }, 'enter'))).toEqual(['2,4', '3,4']);
    // a narrow house still has its bottom-centre tile
    expect(sorted(doorTiles({ x: 40, y: 0, w: 20, h: 32 }, 'enter'))).toEqual(['1,0']);
  });

  it('a house exit is its whole bottom row', () => {
    expect(sorted(doorTiles({ x: 160, y: 352, w: 64, h: 32 }, 'exit'))).toEqual(['5,11', '6,11']);
  });

  it('a door is ahead only from outside it', () => {
    const doors = new Set(['5,4']);
    expect(doorAhead({ x: 170, y: 180 }, 166, doors)).toBe('5,4');
    expect(doorAhead({ x: 170, y: 150 }, 136, doors)).toBeUndefined();
    expect(doorAhead({ x: 240, y: 180 }, 166, doors)).toBeUndefined();
  });
});

import { describe, expect, it } from 'vitest';
import { extrudeTiles, paintPondTiles, type Pixels } from './pixels';

const at = (p: Pixels, x: number, y: number) => Array.from(p.data.subarray((y * p.width + x) * 4, (y * p.width + x) * 4 + 4));

describe('pond tiles', () => {
  const p = paintPondTiles();
  it('paints bank, two water frames and the pier in a 128 × 32 strip', () => {
    expect([p.width, p.height]).toEqual([128, 32]);
    expect(at(p, 96 + 1, 1)).toEqual([0xa0, 0x6b, 0x3f, 255]);
    expect(at(p, 32 + 16, 16)).toEqual([0x27, 0x60, 0x8b, 255]);
    expect(at(p, 64 + 1, 1)).toEqual([0x2f, 0x6f, 0x9e, 255]);
    const bank = new Set(Array.from({ length: 32 * 32 }, (_, i) => at(p, i % 32, Math.floor(i / 32)).join()));
    expect(bank.has([0x7a, 0x5a, 0x3a, 255].join())).toBe(true);
    expect(bank.size).toBeGreaterThan(1);
    expect(p.data.every((v, i) => i % 4 !== 3 || v === 255)).toBe(true);
  });

  it('moves the ripples between the two water frames', () => {
    const frame = (t: number) => Array.from({ length: 32 * 32 }, (_, i) => at(p, t * 32 + (i % 32), Math.floor(i / 32)).join());
    expect(frame(1)).not.toEqual(frame(2));
  });
});

describe('tile set extrusion', () => {
  it('copies each tile into a cell whose border repeats its edge pixels', () => {
    // two 2 × 2 tiles side by side: values 1..4 and 5..8 in the red channel
    const src: Pixels = { width: 4, height: 2, data: new Uint8ClampedArray(4 * 2 * 4) };
    [1, 2, 5, 6, 3, 4, 7, 8].forEach((v, i) => src.data.set([v, 0, 0, 255], i * 4));
    const out = extrudeTiles(src, 2, 2);
    expect([out.width, out.height]).toEqual([8, 4]);
    const red = Array.from({ length: 4 }, (_, y) => Array.from({ length: 8 }, (_, x) => out.data[(y * 8 + x) * 4]));
    expect(red).toEqual([
      [1, 1, 2, 2, 5, 5, 6, 6],
      [1, 1, 2, 2, 5, 5, 6, 6],
      [3, 3, 4, 4, 7, 7, 8, 8],
      [3, 3, 4, 4, 7, 7, 8, 8],
    ]);
  });
});

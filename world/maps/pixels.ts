// Pixel work the map scene needs before it can draw a map: the pond tiles painted at start and
// the extruded copy of a tile set that keeps scaled tiles from showing seams.

export interface Pixels {
  width: number;
  height: number;
  /** RGBA, row-major. */
  data: Uint8ClampedArray;
}

const rgb = (hex: string): [number, number, number] => [parseInt(hex.slice(1, 3), 16), parseInt(hex.slice(3, 5), 16), parseInt(hex.slice(5, 7), 16)];

function put(p: Pixels, x: number, y: number, c: [number, number, number]): void {
  const i = (y * p.width + x) * 4;
  p.data[i] = c[0];
  p.data[i + 1] = c[1];
  p.data[i + 2] = c[2];
  p.data[i + 3] = 255;
}

/** A small fixed hash so the speckles are the same on every start. */
const speckle = (x: number, y: number) => ((Math.imul(x * 73 + 19, 374761393) ^ Math.imul(y * 151 + 7, 668265263)) >>> 0) % 97;

export const POND_BANK = '#7a5a3a';
export const POND_WATER = '#2f6f9e';
export const POND_WATER_INNER = '#27608b';
export const POND_PIER = '#a06b3f';

/**
 * The `pond_tiles` set, 4 × 1 tiles of 32 px: 0 bank (brown with speckles), 1 and 2 water (with
 * an inner square and light ripples, the ripples shifted between the two so swapping them
 * animates), 3 pier planks.
 */
export function paintPondTiles(): Pixels {
  const p: Pixels = { width: 128, height: 32, data: new Uint8ClampedArray(128 * 32 * 4) };
  const bank = rgb(POND_BANK);
  const water = rgb(POND_WATER);
  const inner = rgb(POND_WATER_INNER);
  const pier = rgb(POND_PIER);
  const light: [number, number, number] = [108, 162, 204];
  const dark: [number, number, number] = [94, 70, 46];
  const plankGap: [number, number, number] = [112, 72, 40];
  for (let y = 0; y < 32; y++)
    for (let x = 0; x < 32; x++) {
      put(p, x, y, speckle(x, y) < 6 ? dark : speckle(x, y) > 92 ? [150, 118, 84] : bank);
      for (const [tile, shift] of [[1, 0], [2, 4]] as const) {
        const innerSquare = x >= 6 && x < 26 && y >= 6 && y < 26;
        const ripple = (y + shift) % 8 === 3 && (x + shift * 2) % 12 < 5;
        put(p, tile * 32 + x, y, ripple ? light : innerSquare ? inner : water);
      }
      put(p, 96 + x, y, y % 8 === 7 || x === ((Math.floor(y / 8) * 11 + 5) % 32) ? plankGap : pier);
    }
  return p;
}

/**
 * An extruded copy of a tile set: every tile copied into a (tile + 2)-pixel cell whose one-pixel
 * border repeats the tile's edge pixels; the copy is read with margin 1 and spacing 2.
 */
export function extrudeTiles(src: Pixels, tileWidth: number, tileHeight: number): Pixels {
  const cols = Math.floor(src.width / tileWidth);
  const rows = Math.floor(src.height / tileHeight);
  const out: Pixels = { width: cols * (tileWidth + 2), height: rows * (tileHeight + 2), data: new Uint8ClampedArray(cols * (tileWidth + 2) * rows * (tileHeight + 2) * 4) };
  for (let row = 0; row < rows; row++)
    for (let col = 0; col < cols; col++)
      for (let y = -1; y <= tileHeight; y++)
        for (let x = -1; x <= tileWidth; x++) {
          const sx = col * tileWidth + Math.min(tileWidth - 1, Math.max(0, x));
          const sy = row * tileHeight + Math.min(tileHeight - 1, Math.max(0, y));
          const si = (sy * src.width + sx) * 4;
          const dx = col * (tileWidth + 2) + 1 + x;
          const dy = row * (tileHeight + 2) + 1 + y;
          out.data.set(src.data.subarray(si, si + 4), (dy * out.width + dx) * 4);
        }
  return out;
}

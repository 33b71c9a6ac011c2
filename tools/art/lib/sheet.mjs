// Sprite-sheet packing: frames of one size in a grid, or mixed pictures packed in shelves.
import { Canvas } from './canvas.mjs';

/**
 * Frames of equal size laid left to right, top to bottom. Frame i sits at
 * ((i % columns) × w, floor(i / columns) × h), the layout the game's sheet loader expects.
 * @param {Canvas[]} frames @param {number} [columns] defaults to all in one row
 */
export function gridSheet(frames, columns = frames.length) {
  const first = frames[0];
  if (!first) throw new Error('gridSheet needs at least one frame');
  const w = first.width;
  const h = first.height;
  const rows = Math.ceil(frames.length / columns);
  const out = new Canvas(w * columns, h * rows);
  frames.forEach((f, i) => {
    if (f.width !== w || f.height !== h) throw new Error(`frame ${i} is ${f.width}×${f.height}, expected ${w}×${h}`);
    out.blit(f, (i % columns) * w, Math.floor(i / columns) * h);
  });
  return out;
}

/**
 * Packs pictures of any size into shelves no wider than maxWidth; answers the sheet and each
 * picture's rectangle (for atlases and review sheets).
 * @param {Array<{key: string, canvas: Canvas}>} items @param {number} maxWidth @param {number} [gap]
 */
export function shelfPack(items, maxWidth, gap = 1) {
  /** @type {Array<{key: string, x: number, y: number, w: number, h: number}>} */
  const rects = [];
  let x = 0;
  let y = 0;
  let shelf = 0;
  let width = 0;
  for (const { key, canvas } of items) {
    if (x > 0 && x + canvas.width > maxWidth) {
      x = 0;
      y += shelf + gap;
      shelf = 0;
    }
    rects.push({ key, x, y, w: canvas.width, h: canvas.height });
    x += canvas.width + gap;
    shelf = Math.max(shelf, canvas.height);
    width = Math.max(width, x - gap);
  }
  const out = new Canvas(Math.max(1, width), Math.max(1, y + shelf));
  items.forEach((it, i) => {
    const r = /** @type {{x: number, y: number}} */ (rects[i]);
    out.blit(it.canvas, r.x, r.y);
  });
  return { sheet: out, rects };
}

/**
 * Tile-set sheet: tiles of size t in `columns` columns, tile index i at (i % columns, floor(i / columns)).
 * @param {Canvas[]} tiles @param {number} columns @param {number} [t]
 */
export function tileSheet(tiles, columns, t = 32) {
  const rows = Math.ceil(tiles.length / columns);
  const out = new Canvas(columns * t, rows * t);
  tiles.forEach((tile, i) => out.blit(tile, (i % columns) * t, Math.floor(i / columns) * t));
  return out;
}

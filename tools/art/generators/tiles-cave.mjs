// The cave tile set for the mine floors: 16 marching-squares tiles. Tile t shows the corner
// pattern c with lookup[c] = t, where c = 8 × wall(top-left) + 4 × wall(top-right)
// + 2 × wall(bottom-left) + wall(bottom-right), the order the floor builder uses.
// Rock is dark and speckled; where rock meets floor below it shows a lit stone lip and casts a
// shadow on the floor, so the cave reads as walls rising out of the ground.
import { P, mix, darken, lighten, tileSheet } from '../lib/index.mjs';
import { Canvas } from '../lib/canvas.mjs';
import { dirt, T } from '../lib/terrain.mjs';
import { hash2, valueNoise } from '../lib/rng.mjs';

export const CAVE_LOOKUP = [6, 7, 10, 9, 2, 11, 4, 15, 5, 14, 1, 8, 3, 0, 13, 12];

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  const floor = dirt({ seed: 81, base: mix(P.soil, P.stone, 0.3), pebbles: 0.03 });
  const rockBase = mix(P.stoneDark, P.plum, 0.35);
  const wobble = valueNoise(83, 8, 4);
  const tiles = /** @type {Canvas[]} */ (new Array(16));
  for (let c = 0; c < 16; c++) {
    const tl = (c >> 3) & 1;
    const tr = (c >> 2) & 1;
    const bl = (c >> 1) & 1;
    const br = c & 1;
    /** Wall at a pixel of this tile; outside the tile the nearest edge pixel answers. */
    const wallAt = (/** @type {number} */ x, /** @type {number} */ y) => {
      const cx = Math.min(T - 1, Math.max(0, x));
      const cy = Math.min(T - 1, Math.max(0, y));
      const u = (cx + 0.5) / T;
      const v = (cy + 0.5) / T;
      const w = tl * (1 - u) * (1 - v) + tr * u * (1 - v) + bl * (1 - u) * v + br * u * v;
      return w + (wobble(cx, cy) - 0.5) * 0.2 > 0.5;
    };
    const t = new Canvas(T, T);
    for (let y = 0; y < T; y++)
      for (let x = 0; x < T; x++) {
        if (wallAt(x, y)) {
          const g = hash2(x >> 2, y >> 2, 82) * 0.5 + hash2(x >> 1, y >> 1, 86) * 0.5;
          let col = g < 0.36 ? darken(rockBase, 0.1) : g > 0.66 ? lighten(rockBase, 0.06) : rockBase;
          if (hash2(x, y, 84) < 0.02) col = lighten(rockBase, 0.25);
          // the lit lip where the rock drops to the floor below, its foot in shade
          const below = [1, 2, 3, 4].find((k) => y + k < T && !wallAt(x, y + k));
          if (below !== undefined) col = below === 1 ? darken(P.stone, 0.25) : mix(P.stone, P.stoneLight, (below - 1) / 4);
          else if ((x > 0 && !wallAt(x - 1, y)) || (y > 0 && !wallAt(x, y - 1))) col = mix(rockBase, P.ink, 0.45);
          t.put(x, y, col);
        } else {
          let col = floor(x, y);
          const above = [1, 2, 3, 4, 5].find((k) => y - k >= 0 && wallAt(x, y - k));
          if (above !== undefined) col = mix(col, P.ink, 0.42 - above * 0.07);
          else if ((x > 0 && wallAt(x - 1, y)) || (x < T - 1 && wallAt(x + 1, y))) col = darken(col, 0.15);
          if (hash2(x, y, 85) < 0.004) col = lighten(P.lavender, 0.3);
          t.put(x, y, col);
        }
      }
    tiles[/** @type {number} */ (CAVE_LOOKUP[c])] = t;
  }
  ctx.png('/assets/cave_tiles.png', tileSheet(tiles, 4, T));
}

// The cave tile set for the mine floors: 16 marching-squares tiles. Tile t shows the corner
// pattern c with lookup[c] = t, where c = 8 × wall(top-left) + 4 × wall(top-right)
// + 2 × wall(bottom-left) + wall(bottom-right), the order the floor builder uses.
import { P, mix, darken, lighten, tileSheet, Canvas } from '../lib/index.mjs';
import { dirt, rockFace, T } from '../lib/terrain.mjs';
import { hash2, valueNoise } from '../lib/rng.mjs';

export const CAVE_LOOKUP = [6, 7, 10, 9, 2, 11, 4, 15, 5, 14, 1, 8, 3, 0, 13, 12];

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  const floor = dirt({ seed: 81, base: mix(P.soil, P.stoneDark, 0.45), pebbles: 0.04 });
  const rock = rockFace({ seed: 82, stone: mix(P.stoneDark, P.plum, 0.3) });
  const wobble = valueNoise(83, 8, 4);
  const tiles = /** @type {Canvas[]} */ (new Array(16));
  for (let c = 0; c < 16; c++) {
    const tl = (c >> 3) & 1;
    const tr = (c >> 2) & 1;
    const bl = (c >> 1) & 1;
    const br = c & 1;
    const wallAt = (/** @type {number} */ x, /** @type {number} */ y) => {
      const u = (x + 0.5) / T;
      const v = (y + 0.5) / T;
      const w = tl * (1 - u) * (1 - v) + tr * u * (1 - v) + bl * (1 - u) * v + br * u * v;
      return w + (wobble(x, y) - 0.5) * 0.25 > 0.5;
    };
    const t = new Canvas(T, T);
    for (let y = 0; y < T; y++)
      for (let x = 0; x < T; x++) {
        if (wallAt(x, y)) {
          // rock; its lower rim (floor below) is the lit face, a dark line marks the top of the face
          const floorBelow = !wallAt(x, y + 3) && y + 3 < T;
          let col = rock(x, y);
          if (floorBelow) col = !wallAt(x, y + 1) || !wallAt(x, y + 2) ? mix(col, P.stoneLight, 0.35) : darken(col, 0.35);
          t.put(x, y, col);
        } else {
          // floor, with a shadow cast below walls
          let col = floor(x, y);
          if (wallAt(x, y - 1) || wallAt(x, y - 2)) col = darken(col, 0.35);
          else if (wallAt(x - 1, y) || wallAt(x + 1, y)) col = darken(col, 0.15);
          if (hash2(x, y, 84) < 0.006) col = lighten(P.crystal ?? P.lavender, 0.2);
          t.put(x, y, col);
        }
      }
    tiles[/** @type {number} */ (CAVE_LOOKUP[c])] = t;
  }
  ctx.png('/assets/cave_tiles.png', tileSheet(tiles, 4, T));
}

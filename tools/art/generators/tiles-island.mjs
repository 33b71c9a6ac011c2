// The island tile set: tropical sea with sandy shores, pale sand, lush grass, rocks and planks.
import { P, mix, tileSheet } from '../lib/index.mjs';
import { grass, dirt, water, sand, planks, tile, edgeTile, T } from '../lib/terrain.mjs';
import { hash2 } from '../lib/rng.mjs';
import { ISLAND } from './_tile-indices.mjs';
import { cliffFaceTile, cliffTopTile } from './tiles-farm.mjs';

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  const sea = water({ seed: 61, base: P.teal, deep: P.water });
  const sandM = sand({ seed: 62, base: P.sandLight });
  const g = grass({ seed: 63, base: mix(P.grass, P.teal, 0.2), light: P.lime });
  const tiles = /** @type {import('../lib/canvas.mjs').Canvas[]} */ (new Array(64));
  for (const [shape, id] of Object.entries(ISLAND.water)) if (!tiles[id]) tiles[id] = edgeTile(shape, sea, sandM, { seed: 64, depth: 6, rim: P.foam, glow: P.sand });
  tiles[ISLAND.water2] = tile(water({ seed: 61, base: P.teal, deep: P.water, phase: 1 }));
  tiles[ISLAND.sand] = tile(sandM);
  ISLAND.sandVariants.forEach((id, i) => {
    tiles[id] = tile((x, y) => {
      const s = hash2(x >> 3, y >> 3, 70 + i);
      if (s < 0.25 && (x & 7) === 3 && (y & 7) === 4) return [P.coral, P.peach, P.petal, P.pink][i] ?? P.peach;
      if (s < 0.25 && (x & 7) === 4 && (y & 7) === 4) return P.petal;
      return sandM(x, y);
    });
  });
  for (const [shape, id] of Object.entries(ISLAND.grassEdges)) if (!tiles[id]) tiles[id] = edgeTile(shape, g, sandM, { seed: 65, glow: P.sand });
  tiles[ISLAND.grass] = tile(g);
  ISLAND.grassVariants.forEach((id, i) => {
    tiles[id] = tile(grass({ seed: 63, base: mix(P.grass, P.teal, 0.2), light: P.lime, density: 0.06 + i * 0.02, flowers: i % 2 ? [P.coral, P.yellow] : [P.petal] }));
  });
  tiles[ISLAND.rock] = cliffFaceTile(66, mix(P.stone, P.sand, 0.3));
  tiles[ISLAND.rockTop] = cliffTopTile(g, 67);
  tiles[ISLAND.planks] = tile(planks({ seed: 68, vertical: true }));
  tiles[ISLAND.dirt] = tile(dirt({ seed: 69, base: mix(P.soil, P.sand, 0.3) }));
  tiles[ISLAND.jungle] = tile(grass({ seed: 70, base: P.leafTeal, dark: P.grassDeep, light: P.grass, density: 0.1 }));
  const sandTile = tile(sandM);
  for (let i = 0; i < 64; i++) if (!tiles[i]) tiles[i] = sandTile;
  ctx.png('/assets/island_tiles.png', tileSheet(tiles, 8, T));
}

// The farm tile set (also the forest and the mine approach) and the mine's cliff tiles.
import { P, mix, darken, lighten, tileSheet } from '../lib/index.mjs';
import { grass, dirt, fieldSoil, water, rockFace, planks, cobbles, tile, edgeTile, T } from '../lib/terrain.mjs';
import { hash2 } from '../lib/rng.mjs';
import { FARM, CLIFF } from './_tile-indices.mjs';

/** Grass with a rocky lip along the bottom (the top of a cliff). */
export function cliffTopTile(grassM = grass(), seed = 31) {
  const c = tile(grassM);
  const rock = rockFace({ seed });
  for (let x = 0; x < T; x++) {
    const lip = 24 + Math.round(hash2(x >> 2, 0, seed) * 3);
    for (let y = lip; y < T; y++) c.put(x, y, y === lip ? lighten(rock(x, y), 0.3) : rock(x, y));
    c.put(x, lip - 1, darken(c.get(x, lip - 1), 0.25));
  }
  return c;
}

/** Cliff face: rock bands with a shaded foot and moss on top. */
export function cliffFaceTile(seed = 32, stone = P.stone) {
  const rock = rockFace({ seed, stone });
  const c = tile(rock);
  for (let x = 0; x < T; x++) {
    if (hash2(x, 1, seed) < 0.5) c.put(x, 0, P.moss);
    for (let y = 28; y < T; y++) c.put(x, y, mix(c.get(x, y), P.ink, (y - 27) * 0.12));
  }
  return c;
}

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  const g = grass({ seed: 1 });
  const d = dirt({ seed: 2 });
  const w = water({ seed: 6 });
  const tiles = /** @type {import('../lib/canvas.mjs').Canvas[]} */ (new Array(40));
  tiles[FARM.grass] = tile(g);
  tiles[FARM.dirt] = tile(d);
  tiles[FARM.dirtPebbly] = tile(dirt({ seed: 2, pebbles: 0.04 }));
  tiles[FARM.field] = tile(fieldSoil());
  tiles[FARM.grassFlowers] = tile(grass({ seed: 1, flowers: [P.pink, P.yellow, P.petal, P.lavender] }));
  tiles[FARM.grassTufts] = tile(grass({ seed: 1, density: 0.12 }));
  // forest floor: the same grass a shade deeper, strewn with needles, so clearings blend in
  const forestGrass = grass({ seed: 1, base: mix(P.grass, P.grassDark, 0.35), dark: P.grassDark, light: P.grass });
  tiles[FARM.forestFloor] = tile((x, y) => {
    const base = forestGrass(x, y);
    return hash2(x, y, 77) < 0.035 ? mix(P.bark, base, 0.3) : hash2(x, y, 78) < 0.015 ? mix(P.autumn, base, 0.3) : base;
  });
  tiles[FARM.gravel] = tile(dirt({ base: mix(P.stoneLight, P.soil, 0.35), seed: 9, pebbles: 0.08 }));
  tiles[FARM.water2] = tile(water({ seed: 6, phase: 1 }));
  for (const [shape, id] of Object.entries(FARM.dirtEdges)) tiles[id] = edgeTile(shape, d, g, { seed: 21, glow: P.grassDark });
  for (const [shape, id] of Object.entries(FARM.waterEdges)) tiles[id] = edgeTile(shape, w, g, { seed: 22, depth: 6, rim: P.foam, glow: mix(P.grassDark, P.soil, 0.5) });
  tiles[FARM.cliffFace] = cliffFaceTile();
  tiles[FARM.cliffTop] = cliffTopTile(g);
  tiles[FARM.planks] = tile(planks({ wood: P.woodLight, vertical: true }));
  tiles[FARM.cobbles] = tile(cobbles());
  for (let i = 0; i < 40; i++) if (!tiles[i]) throw new Error(`farm tile ${i} not painted`);
  ctx.png('/assets/farm_tiles.png', tileSheet(tiles, 8));

  const cliff = [];
  cliff[CLIFF.face] = cliffFaceTile(33);
  cliff[CLIFF.top] = cliffTopTile(g, 34);
  ctx.png('/assets/cliff_tiles.png', tileSheet(cliff, 2));
}

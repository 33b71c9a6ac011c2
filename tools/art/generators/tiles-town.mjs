// The town tile set and its winter dress (same layout: snow on the ground, frosted sand and
// stone). Unused rows of the 8 × 89 sheet carry quiet ground variants.
import { P, mix, darken, lighten, tileSheet } from '../lib/index.mjs';
import { grass, dirt, water, sand, cobbles, flagstones, planks, snow, tile, edgeBlock, T } from '../lib/terrain.mjs';
import { hash2, valueNoise } from '../lib/rng.mjs';
import { TOWN } from './_tile-indices.mjs';
import { cliffFaceTile, cliffTopTile } from './tiles-farm.mjs';

const COLUMNS = 8;
const ROWS = 89;

/** Whitens a material toward snow where the noise says so (snow caught on stones, sand). @param {import('../lib/terrain.mjs').Material} m @param {number} amount */
const frosted = (m, amount) => {
  const n = valueNoise(77, 4, 8);
  return (/** @type {number} */ x, /** @type {number} */ y) => {
    const c = m(x, y);
    return n(x, y) < amount ? mix(c, P.snow, 0.8) : mix(c, P.snowShadow, 0.15);
  };
};

/** @param {boolean} winter */
function paint(winter) {
  const g = winter ? snow({ seed: 12 }) : grass({ seed: 41 });
  const sandM = winter ? frosted(sand({ seed: 42 }), 0.2) : sand({ seed: 42 });
  const tiles = /** @type {import('../lib/canvas.mjs').Canvas[]} */ (new Array(COLUMNS * ROWS));
  tiles[TOWN.grass] = tile(g);
  // winter variants share the base snow so their borders meet it; they differ in small things
  const baseSnow = snow({ seed: 12 });
  TOWN.grassVariants.forEach((id, i) => {
    tiles[id] = winter
      ? tile((x, y) => {
          const h = hash2(x >> 1, y >> 1, 60 + i);
          if (i % 3 === 0 && h < 0.012) return P.grassDark;
          if (h > 0.994) return P.ice;
          return baseSnow(x, y);
        })
      : tile(grass({ seed: 41, density: 0.05 + i * 0.012, flowers: i % 2 ? [P.petal, P.yellow] : [] }));
  });
  const flowerSets = [[P.pink, P.petal], [P.yellow, P.orange], [P.lavender, P.blue], [P.berry, P.pink]];
  TOWN.flowers.forEach((id, i) => {
    const s = baseSnow;
    tiles[id] = winter
      ? tile((x, y) => {
          // a sprig of holly poking out of the snow
          const lx = (x + i * 9) & 31;
          const ly = (y + i * 5) & 31;
          if (ly === 14 && lx >= 12 && lx <= 17) return lx === 12 || lx === 17 ? P.grassDark : P.grass;
          if ((ly === 12 || ly === 13) && (lx === 14 || lx === 15)) return lx === 14 ? P.berry : lighten(P.berry, 0.2);
          return s(x, y);
        })
      : tile(grass({ seed: 41, flowers: /** @type {any} */ (flowerSets[i]), density: 0.04 }));
  });
  const put = (/** @type {Record<string, number>} */ ids, /** @type {import('../lib/canvas.mjs').Canvas[]} */ block) => {
    Object.values(ids).forEach((id, i) => (tiles[id] = /** @type {import('../lib/canvas.mjs').Canvas} */ (block[i])));
  };
  put(TOWN.sandOnGrass, edgeBlock(sandM, g, { seed: 43, depth: 5, glow: winter ? P.snowShadow : P.grassDark }));
  // paths are cleared of snow in winter: the same overlays in both dresses
  put(TOWN.dirt, edgeBlock(dirt({ seed: 44 }), null, { seed: 44 }));
  put(TOWN.cobbles, edgeBlock(cobbles({ seed: 45 }), null, { seed: 45, depth: 3 }));
  put(TOWN.plaza, edgeBlock(flagstones({ seed: 46 }), null, { seed: 46, depth: 3, rim: P.wood }));
  put(TOWN.sea, edgeBlock(water({ seed: 47 }), null, { seed: 47, depth: 6, rim: P.foam }));
  put(TOWN.pond, edgeBlock(water({ seed: 48, base: P.waterLight, deep: P.water }), null, { seed: 48, depth: 5, rim: P.foam }));
  tiles[TOWN.cliffFace] = cliffFaceTile(51, mix(P.stone, P.soil, 0.25));
  tiles[TOWN.cliffFaceVariant] = cliffFaceTile(52, mix(P.stone, P.soil, 0.25));
  tiles[TOWN.cliffTop] = cliffTopTile(g, 53);
  tiles[TOWN.cliffBase] = tile((x, y) => (y < 6 ? mix(sandM(x, y), P.ink, 0.3 - y * 0.04) : sandM(x, y)));
  tiles[TOWN.planks] = tile(planks({ seed: 54 }));
  tiles[TOWN.planksVertical] = tile(planks({ seed: 55, vertical: true }));
  tiles[TOWN.flowerSoil] = tile(dirt({ base: P.soilDark, seed: 56, pebbles: 0.01 }));
  tiles[TOWN.hedgeSoil] = tile(dirt({ base: mix(P.soilDark, P.grassDeep, 0.4), seed: 57 }));
  tiles[TOWN.sand] = tile(sandM);
  tiles[TOWN.sandShells] = tile((x, y) => {
    const s = hash2(x >> 3, y >> 3, 58);
    return s < 0.2 && (x & 7) === 3 && (y & 7) === 3 ? P.peach : s < 0.2 && (x & 7) === 4 && (y & 7) === 3 ? P.petal : sandM(x, y);
  });
  tiles[TOWN.sandWet] = tile((x, y) => darken(sandM(x, y), 0.18));
  tiles[TOWN.waterDeep] = tile(water({ seed: 59, base: P.waterDeep, deep: darken(P.waterDeep, 0.2) }));
  // the remaining rows: quiet variants of grass and sand so every cell is real ground
  const fillers = [0, 1, 2, 3, 4].map((k) => tile(winter ? snow({ seed: 100 + k }) : grass({ seed: 41, density: 0.04 + k * 0.01 })));
  const sandTile = tile(sandM);
  for (let i = 0; i < tiles.length; i++) if (!tiles[i]) tiles[i] = i % 2 ? /** @type {import('../lib/canvas.mjs').Canvas} */ (fillers[i % 5]) : sandTile;
  return tileSheet(tiles, COLUMNS, T);
}

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  ctx.png('/assets/town_tiles.png', paint(false));
  ctx.png('/assets/town_tiles_snow.png', paint(true));
  void lighten;
}

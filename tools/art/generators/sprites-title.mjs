// The title screen: a morning view of the farm under the hills with the town beyond
// (/assets/login/bg-login.webp, painted at 480 × 270 and enlarged four times so it stays crisp at
// 1920 × 1080) and the game's name as a logo (/assets/login/logo.webp). The scene is built from
// the game's own sprites, so the first picture a player sees is the game itself.
import { Canvas, P, mix, lighten, ball, foliage, leafRamp, hash2 } from './_sprites-lib.mjs';
import { existsSync } from 'node:fs';
import { random, readPng } from '../lib/index.mjs';

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */

const W = 480;
const H = 270;

/** Which generator paints the pictures under a folder, for a clean tree where they are not written yet. */
const PAINTERS = [['/assets/crops/', './sprites-crops.mjs'], ['/assets/entities/trees/', './sprites-trees.mjs'], ['/assets/entities/bushes/', './sprites-trees.mjs'],
  ['/assets/entities/animals/', './sprites-animals.mjs'], ['/assets/entities/farm/house', './sprites-buildings.mjs'], ['/assets/', './sprites-decor.mjs']];
/** @type {Map<string, Canvas>} */
const painted = new Map();
/** @type {Record<string, (ctx: any) => unknown>} */
let modules = {};

/**
 * A sprite this family paints: read from assets/ when already written (generators run in name
 * order, the title before the trees), else painted now by its own generator.
 * @param {(p: string) => string} file @param {string} path
 */
function sprite(file, path) {
  if (existsSync(file(path))) return readPng(file(path));
  const hit = painted.get(path);
  if (hit) return hit;
  throw new Error(`title: ${path} is not painted yet`);
}

/** Paints the pictures the scene needs that are missing from assets/. @param {(p: string) => string} file @param {string[]} paths */
async function ensure(file, paths) {
  for (const path of paths) {
    if (existsSync(file(path)) || painted.has(path)) continue;
    const module = (PAINTERS.find(([prefix]) => path.startsWith(prefix)) ?? [])[1];
    if (!module) continue;
    if (!modules[module]) {
      modules[module] = (await import(module)).default;
      await /** @type {(ctx: any) => unknown} */ (modules[module])({ assetFile: file, png: (/** @type {string} */ p, /** @type {Canvas} */ c) => painted.set(p, c), webp() {}, json() {}, log() {} });
    }
  }
  modules = {};
}

/** A soft rolling ridge filled below. @param {Canvas} c @param {number} base @param {number} amp @param {number} seed @param {RGBA} col @param {RGBA} rim */
function ridge(c, base, amp, seed, col, rim) {
  for (let x = 0; x < W; x++) {
    const top = Math.round(base - amp * (0.5 + 0.5 * Math.sin(x / 37 + seed) * Math.cos(x / 23 - seed * 0.7)) - amp * 0.3 * Math.sin(x / 11 + seed * 2));
    for (let y = top; y < H; y++) c.put(x, y, y === top ? rim : col);
  }
}

function background(/** @type {(p: string) => string} */ file) {
  const c = new Canvas(W, H);
  // sky: morning gradient in dithered bands
  const bands = [mix(P.sky, P.paper, 0.1), P.sky, mix(P.sky, P.peach, 0.35), mix(P.peach, P.cream, 0.3)];
  c.each(0, 0, W, 150, (x, y) => {
    const t = (y / 150) * (bands.length - 1);
    const i = Math.floor(t);
    const f = t - i;
    const a = /** @type {RGBA} */ (bands[i]);
    const b = /** @type {RGBA} */ (bands[Math.min(bands.length - 1, i + 1)]);
    return f > 0.5 && (x + y) % 2 === 0 ? b : f > 0.75 ? b : a;
  });
  // sun and clouds
  ball(c, 380, 70, 16, 16, mix(P.gold, P.paper, 0.4), { flat: 0.2, bias: 0.4 });
  const rnd = random('title-clouds');
  for (let k = 0; k < 6; k++) {
    const cx = rnd.range(20, 460);
    const cy = rnd.range(18, 70);
    for (let j = 0; j < 4; j++) ball(c, cx + j * 9 - 14, cy + (j % 2 ? -3 : 0), rnd.range(7, 11), rnd.range(5, 7), P.paper, { flat: 0.5, bias: 0.3 });
  }
  // hills, far to near
  ridge(c, 120, 26, 1, mix(P.leafTeal, P.sky, 0.45), mix(P.leafTeal, P.sky, 0.3));
  ridge(c, 140, 18, 2.5, mix(P.grassDark, P.sky, 0.25), mix(P.grass, P.sky, 0.2));
  // the town on the far hill: rooftops and the hall's clock tower
  const roofs = [P.teal, P.roofBlue, P.roof, P.violet, P.pink, P.roofDark];
  for (let k = 0; k < 9; k++) {
    const x = 290 + k * 18;
    const y = 132 - (k % 3) * 3;
    c.rect(x, y, 14, 10, mix(P.cream, P.sky, 0.25));
    c.polygon([[x - 2, y + 1], [x + 7, y - 7], [x + 16, y + 1]], mix(roofs[k % roofs.length] ?? P.roof, P.sky, 0.25));
    c.put(x + 4, y + 4, mix(P.gold, P.sky, 0.3));
  }
  c.rect(358, 110, 10, 24, mix(P.stonePale, P.sky, 0.25));
  c.polygon([[356, 111], [363, 101], [370, 111]], mix(P.navy, P.sky, 0.25));
  ball(c, 363, 117, 2.5, 2.5, P.paper);
  // the near meadow
  ridge(c, 168, 10, 4, P.grass, P.grassLight);
  c.each(0, 150, W, H - 150, (x, y) => (c.get(x, y)[1] === P.grass[1] && hash2(x, y, 5) < 0.05 ? P.grassLight : hash2(x, y, 6) < 0.03 && y > 170 ? P.grassDark : null));
  // fields of ripe crops in rows
  const crops = ['rice', 'carrot', 'tomato', 'sunflower', 'cabbage', 'tulip', 'corn'];
  for (let row = 0; row < 3; row++) {
    const y = 186 + row * 22;
    c.rect(150, y + 14, 300, 8, P.soil);
    c.each(150, y + 14, 300, 8, (x, yy) => (hash2(x, yy, 2) < 0.2 ? P.soilDark : null));
    for (let k = 0; k < 9; k++) c.blit(sprite(file, `/assets/crops/${crops[(row * 3 + k) % crops.length]}/ready.png`), 152 + k * 33, y - 6);
  }
  // the farmhouse, trees and a fence
  c.blit(sprite(file, '/assets/entities/trees/tree_2.png'), -40, 96);
  c.blit(sprite(file, '/assets/entities/trees/pine_1.png'), 108, 78);
  c.blit(sprite(file, '/assets/entities/farm/house.png'), 4, 124);
  c.blit(sprite(file, '/assets/entities/trees/tree_1.png'), 410, 110);
  const fence = sprite(file, '/assets/entities/farm/fence.png');
  for (let k = 0; k < 5; k++) c.blit(fence, 150 + k * 62, 172);
  c.blit(sprite(file, '/assets/entities/farm/mailbox.png'), 170, 248);
  c.blit(sprite(file, '/assets/entities/decor/town/flower_bed.png'), 40, 246);
  c.blit(sprite(file, '/assets/entities/bushes/bush_3.png'), 110, 244);
  // a hen and her chick by the path
  const hens = sprite(file, '/assets/entities/animals/chicken_walk.png');
  const chick = sprite(file, '/assets/entities/animals/chick_walk.png');
  c.blit(hens, 210, 250, { sx: 20 * 0, sy: 22 * 2, sw: 20, sh: 22 });
  c.blit(chick, 234, 256, { sx: 14, sy: 15 * 2, sw: 14, sh: 15 });
  // falling petals
  const petals = random('title-petals');
  for (let k = 0; k < 24; k++) { const x = Math.round(petals.range(0, W)); const y = Math.round(petals.range(0, 200)); c.put(x, y, P.pink); c.put(x + 1, y, lighten(P.pink, 0.3)); }
  return c.scaled(4);
}

// Bold 5 × 7 letters for the name (the small sign font is too narrow for M and W at this size).
/** @type {Record<string, string[]>} */
const LETTERS = {
  Q: ['.###.', '#...#', '#...#', '#...#', '#.#.#', '#..#.', '.##.#'],
  U: ['#...#', '#...#', '#...#', '#...#', '#...#', '#...#', '.###.'],
  I: ['#####', '..#..', '..#..', '..#..', '..#..', '..#..', '#####'],
  L: ['#....', '#....', '#....', '#....', '#....', '#....', '#####'],
  O: ['.###.', '#...#', '#...#', '#...#', '#...#', '#...#', '.###.'],
  W: ['#...#', '#...#', '#...#', '#.#.#', '#.#.#', '##.##', '#...#'],
  M: ['#...#', '##.##', '#.#.#', '#.#.#', '#...#', '#...#', '#...#'],
  E: ['#####', '#....', '#....', '####.', '#....', '#....', '#####'],
  A: ['.###.', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
  D: ['####.', '#...#', '#...#', '#...#', '#...#', '#...#', '####.'],
};

/** The name in big pixel letters with a leafy sprout over the first letter and blossoms beside. */
function logo() {
  const name = 'QUILLOWMEADE';
  const scale = 5;
  const top = 22;
  const w = name.length * 6 * scale + 40;
  const h = 7 * scale + top + 12;
  const body = new Canvas(w, h);
  [...name].forEach((ch, i) => {
    const rows = LETTERS[ch] ?? [];
    const x0 = 20 + i * 6 * scale;
    const lift = i % 2 ? 0 : 2;
    rows.forEach((row, j) => [...row].forEach((bit, k) => { if (bit === '#') body.rect(x0 + k * scale, top + j * scale - lift, scale, scale, P.gold); }));
  });
  // a warm vertical ramp on the letters
  body.recolor((v, _x, y) => (y < top + scale * 2 ? mix(P.yellow, P.paper, 0.3) : y < top + scale * 5 ? P.gold : P.orange));
  body.rimLight(0.4, 0.3);
  body.outline(P.wine);
  body.outline(P.plum);
  // a sprout on the Q and blossoms at both ends
  body.line(30, top - 2, 32, top - 12, P.grassDark);
  foliage(body, [[26, top - 12, 5.5], [37, top - 15, 5.5]], leafRamp(P.grassDeep, P.grassDark, P.grassLight), 3);
  for (const [x, y] of [[8, top + 20], [w - 9, top + 6]]) {
    for (let k = 0; k < 5; k++) { const a = (k / 5) * Math.PI * 2; ball(body, x + Math.cos(a) * 3, y + Math.sin(a) * 3, 2.4, 2.4, P.pink); }
    body.put(x, y, P.yellow);
  }
  return body.scaled(2);
}

const USED = ['rice', 'carrot', 'tomato', 'sunflower', 'cabbage', 'tulip', 'corn'].map((id) => `/assets/crops/${id}/ready.png`).concat([
  '/assets/entities/trees/tree_2.png', '/assets/entities/trees/pine_1.png', '/assets/entities/trees/tree_1.png', '/assets/entities/farm/house.png', '/assets/entities/farm/fence.png',
  '/assets/entities/farm/mailbox.png', '/assets/entities/decor/town/flower_bed.png', '/assets/entities/bushes/bush_3.png', '/assets/entities/animals/chicken_walk.png', '/assets/entities/animals/chick_walk.png',
]);

export default async function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  await ensure(ctx.assetFile, USED);
  const bg = background(ctx.assetFile);
  ctx.webp('/assets/login/bg-login.webp', bg, { key: 'title background' });
  ctx.webp('/assets/login/logo.webp', logo(), { key: 'title logo' });
}

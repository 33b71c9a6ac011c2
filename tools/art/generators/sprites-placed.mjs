// Decorations the player places: the coin-shop decorations (their picture is also their item
// picture: /assets/furniture/coin/<id>.png indoors, /assets/outdoor/coin/<id>.png outdoors) and the
// crafted fences, two tiles long, facing south (/assets/outdoor/<id>-2x1-south.png) and east
// (/assets/outdoor/<id>-1x2-east.png).
import { Canvas, P, mix, lighten, darken, ball, sprite, box, planksH, planksV, bricks, foliage, leafRamp, flower, hash2 } from './_sprites-lib.mjs';
import { random } from '../lib/index.mjs';
import { GAME_TABLES } from '../lib/gameTables.mjs';

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */

const GREEN = leafRamp(P.grassDeep, P.grassDark, P.grass);
const BLOOMS = [P.pink, P.yellow, P.petal, P.coral, P.lavender];

/** Flowers sprinkled over foliage. @param {Canvas} c @param {number} x @param {number} y @param {number} w @param {number} h @param {number} n @param {number} seed @param {RGBA[]} [hues] */
function sprinkle(c, x, y, w, h, n, seed, hues = BLOOMS) {
  const rnd = random(seed);
  for (let k = 0; k < n; k++) {
    const fx = Math.round(x + rnd.range(0, w));
    const fy = Math.round(y + rnd.range(0, h));
    if (c.alpha(fx, fy) > 0) flower(c, fx, fy, hues[k % hues.length] ?? P.pink);
  }
}

/** An arch over a path, leafy, with blooms. @param {RGBA[]} hues @param {number} seed */
function arch(hues, seed) {
  const w = 96, h = 96;
  return sprite(w, h, (c) => {
    for (const x of [10, 80]) { c.rect(x, 30, 6, 62, P.wood); c.vline(x, 30, 91, P.woodLight); }
    c.each(4, 4, 88, 40, (x, y) => { const d = Math.hypot(x + 0.5 - 48, (y + 0.5 - 42) * 1.25); return d > 32 && d < 40 && y < 42 ? P.wood : null; });
    /** @type {Array<[number, number, number]>} */
    const blobs = [];
    for (let k = 0; k <= 10; k++) { const a = Math.PI + (k / 10) * Math.PI; blobs.push([48 + Math.cos(a) * 36, 42 + Math.sin(a) * 29, 7]); }
    for (const x of [13, 83]) for (let y = 48; y < 90; y += 10) blobs.push([x, y, 5.5]);
    foliage(c, blobs, GREEN, seed);
    sprinkle(c, 4, 4, 88, 86, 26, seed, hues);
  }, { shadow: [48, h - 3, 44, 3] });
}

/** @type {Record<string, () => Canvas>} */
const COIN = {
  coin_fence_flower: () => sprite(64, 40, (c) => { fenceSouth(c, 64, 40, P.woodLight, 'picket'); foliage(c, [[10, 32, 5], [30, 33, 5], [50, 32, 5]], GREEN, 3); sprinkle(c, 2, 20, 60, 16, 12, 3); }, { shadow: [32, 37, 30, 2] }),
  coin_garden_lamp: () => sprite(24, 64, (c) => {
    c.rect(11, 12, 3, 48, P.stoneDark); c.vline(11, 12, 59, P.stone); c.rect(7, 58, 10, 4, P.stoneDark);
    c.polygon([[5, 6], [12, 1], [19, 6]], P.stoneDark); c.rect(6, 6, 13, 8, P.gold); c.rect(8, 7, 4, 5, P.paper); c.rect(5, 14, 15, 2, P.stoneDark);
  }, { shadow: [12, 61, 7, 2] }),
  coin_bench: () => sprite(64, 40, (c) => {
    planksH(c, 4, 4, 56, 12, P.woodLight, 4, 2); planksH(c, 2, 20, 60, 7, P.wood, 4, 3);
    for (const x of [6, 54]) { c.rect(x, 16, 4, 20, P.stoneDark); c.rect(x - 1, 14, 6, 2, P.stoneDark); }
    c.hline(2, 61, 20, lighten(P.woodLight, 0.2));
  }, { shadow: [32, 37, 30, 2] }),
  coin_flower_box: () => sprite(64, 32, (c) => { box(c, 2, 14, 60, 16, 3, P.wood); planksH(c, 2, 17, 60, 13, P.wood, 4, 5); foliage(c, Array.from({ length: 7 }, (_, i) => /** @type {[number, number, number]} */ ([7 + i * 8.3, 12, 5])), GREEN, 5); sprinkle(c, 2, 4, 60, 10, 14, 5); }, { shadow: [32, 30, 30, 2] }),
  coin_vine_arch: () => arch([P.lime, P.grassLight, P.petal], 7),
  coin_wood_sign: () => sprite(32, 40, (c) => { c.rect(14, 16, 4, 22, P.wood); planksH(c, 2, 4, 28, 14, P.woodLight, 5, 2); c.strokeRect(2, 4, 28, 14, P.wood); c.hline(6, 25, 9, P.bark); c.hline(6, 20, 13, P.bark); flower(c, 26, 6, P.pink); }, { shadow: [16, 37, 8, 2] }),
  coin_flower_pot: () => sprite(28, 32, (c) => { c.polygon([[6, 18], [22, 18], [20, 30], [8, 30]], P.brick); c.rect(5, 16, 18, 3, lighten(P.brick, 0.2)); foliage(c, [[10, 12, 5], [18, 11, 5], [14, 8, 5]], GREEN, 9); sprinkle(c, 5, 3, 18, 12, 6, 9); }, { shadow: [14, 30, 9, 2] }),
  coin_flower_fountain: () => sprite(96, 88, (c) => {
    ball(c, 48, 64, 44, 18, P.stonePale, { flat: 0.5 });
    c.each(0, 0, 96, 88, (x, y) => { const nx = (x + 0.5 - 48) / 38; const ny = (y + 0.5 - 61) / 12; return nx * nx + ny * ny <= 1 ? (ny < -0.3 ? P.waterLight : hash2(x >> 1, y, 2) < 0.1 ? P.foam : P.water) : null; });
    c.rect(44, 28, 8, 34, P.stonePale); c.vline(44, 28, 61, P.snow);
    ball(c, 48, 30, 14, 5, P.stonePale, { flat: 0.5 });
    for (let y = 10; y < 28; y++) c.put(48 + (y % 4 === 0 ? 1 : 0), y, y < 13 ? P.snow : P.foam);
    for (const x of [36, 60]) for (let y = 32; y < 56; y++) c.put(x, y, y % 3 ? P.foam : P.waterLight);
    foliage(c, [[10, 72, 7], [24, 80, 6], [72, 80, 6], [86, 72, 7]], GREEN, 11);
    sprinkle(c, 2, 64, 92, 22, 14, 11);
  }, { shadow: [48, 84, 44, 3] }),
  coin_pinwheel: () => sprite(24, 44, (c) => {
    c.rect(11, 14, 2, 28, P.woodLight);
    const cols = [P.berry, P.yellow, P.blue, P.grass];
    for (let k = 0; k < 4; k++) { const a = (k / 4) * Math.PI * 2; c.polygon([[12, 12], [12 + Math.cos(a) * 10, 12 + Math.sin(a) * 10], [12 + Math.cos(a + 0.9) * 7, 12 + Math.sin(a + 0.9) * 7]], cols[k] ?? P.berry); }
    ball(c, 12, 12, 1.6, 1.6, P.paper);
  }, { shadow: [12, 42, 5, 2] }),
  coin_stone_path: () => { const c = new Canvas(32, 32); for (const [x, y, rx, ry] of [[9, 9, 7, 6], [23, 11, 7, 6], [10, 23, 7, 6], [24, 24, 6, 5]]) ball(c, x, y, rx, ry, hash2(x, y, 1) < 0.5 ? P.stoneLight : P.stonePale, { flat: 0.4 }); c.outline(); return c; },
  coin_round_bush: () => sprite(36, 36, (c) => { foliage(c, [[18, 17, 14], [12, 20, 8], [24, 20, 8], [18, 11, 9]], GREEN, 13); }, { shadow: [18, 33, 14, 3] }),
  coin_potted_tree: () => sprite(40, 64, (c) => { c.polygon([[10, 48], [30, 48], [27, 62], [13, 62]], P.brick); c.rect(9, 46, 22, 3, lighten(P.brick, 0.2)); c.rect(19, 30, 3, 16, P.bark); foliage(c, [[20, 20, 14], [12, 24, 8], [28, 24, 8], [20, 12, 9]], leafRamp(P.grassDeep, P.grassDark, P.grassLight), 15); }, { shadow: [20, 62, 12, 2] }),
  coin_hanging_lantern: () => sprite(32, 56, (c) => {
    c.rect(6, 4, 3, 50, P.wood); c.vline(6, 4, 53, P.woodLight); c.rect(6, 6, 20, 3, P.wood); c.rect(3, 52, 9, 3, P.bark);
    c.vline(23, 9, 17, P.stoneDark); c.rect(19, 17, 9, 2, P.stoneDark); c.rect(19, 19, 9, 10, P.gold); c.rect(21, 20, 3, 6, P.paper); c.rect(19, 29, 9, 2, P.stoneDark);
  }, { shadow: [10, 54, 6, 2] }),
  coin_fence_hedge: () => sprite(64, 36, (c) => { foliage(c, Array.from({ length: 6 }, (_, i) => /** @type {[number, number, number]} */ ([7 + i * 10, 18, 9])), GREEN, 17); c.rect(4, 24, 56, 6, P.grassDeep); }, { shadow: [32, 33, 30, 2] }),
  coin_rose_arch: () => arch([P.rose, P.berry, P.pink], 19),
  coin_scarecrow: () => sprite(40, 64, (c) => {
    c.rect(19, 20, 3, 42, P.wood); c.rect(6, 26, 28, 3, P.wood);
    c.rect(12, 24, 16, 18, P.blue); c.each(12, 24, 16, 18, (x, y) => ((x + y) % 6 === 0 ? P.navy : null)); c.rect(19, 34, 3, 3, P.berry);
    ball(c, 20, 16, 7, 7, P.straw); c.put(17, 15, P.ink); c.put(23, 15, P.ink); c.hline(18, 22, 19, P.wood);
    c.rect(10, 8, 20, 3, P.woodLight); ball(c, 20, 7, 6, 4, P.woodLight); c.hline(14, 26, 9, P.berry);
    for (const x of [5, 33]) c.vline(x, 27, 31, P.straw);
  }, { shadow: [20, 62, 10, 2] }),
  coin_bookshelf: () => sprite(64, 72, (c) => {
    box(c, 2, 0, 60, 70, 4, P.wood);
    const hues = [P.berry, P.blue, P.grass, P.yellow, P.violet, P.orange, P.teal];
    for (let s = 0; s < 3; s++) { const y = 8 + s * 20; c.rect(6, y, 52, 16, darken(P.wood, 0.45)); c.rect(6, y + 16, 52, 3, P.woodLight); for (let k = 0; k < 11; k++) { const hh = 10 + ((k * 7 + s) % 5); c.rect(8 + k * 4 + (k > 6 ? 2 : 0), y + 16 - hh, 3, hh, hues[(k + s) % hues.length] ?? P.berry); } }
  }, { shadow: [32, 70, 30, 2] }),
  coin_storage_cabinet: () => sprite(48, 64, (c) => { box(c, 2, 0, 44, 62, 4, P.woodLight); for (const y of [8, 26, 44]) { c.strokeRect(6, y, 36, 15, darken(P.woodLight, 0.3)); c.rect(21, y + 6, 6, 2, P.gold); } }, { shadow: [24, 62, 22, 2] }),
  coin_cute_rug: () => { const c = new Canvas(96, 64); c.each(2, 2, 92, 60, (x, y) => { const edge = Math.min(x - 2, 93 - x, y - 2, 61 - y); if (edge < 3) return P.pink; if (edge < 5) return P.paper; const k = ((x >> 3) + (y >> 3)) % 2; return (x % 8 === 4 && y % 8 === 4) ? P.rose : k ? mix(P.pink, P.paper, 0.5) : P.petal; }); return c; },
  coin_round_rug: () => { const c = new Canvas(80, 64); c.each(0, 0, 80, 64, (x, y) => { const d = Math.hypot((x + 0.5 - 40) / 38, (y + 0.5 - 32) / 30); if (d > 1) return null; const ring = Math.floor(d * 6); return [P.teal, P.cream, P.lavender, P.cream, P.teal, P.navy][ring] ?? P.teal; }); return c; },
  coin_kitchen_cabinet: () => sprite(64, 64, (c) => {
    box(c, 2, 28, 60, 34, 5, P.woodLight); c.rect(2, 28, 60, 3, P.stonePale);
    for (const x of [6, 34]) { c.strokeRect(x, 36, 24, 22, darken(P.woodLight, 0.3)); c.rect(x + 10, 46, 4, 2, P.gold); }
    c.rect(4, 0, 56, 22, P.woodLight); c.rect(8, 4, 22, 14, mix(P.sky, P.navy, 0.3)); c.rect(34, 4, 22, 14, mix(P.sky, P.navy, 0.3));
    for (const [x, col] of /** @type {Array<[number, RGBA]>} */ ([[12, P.paper], [18, P.berry], [24, P.blue], [38, P.yellow], [46, P.paper]])) ball(c, x, 13, 2.5, 3, col);
  }, { shadow: [32, 62, 30, 2] }),
  coin_fireplace: () => sprite(64, 72, (c) => {
    bricks(c, 4, 8, 56, 62, P.brick, { bw: 7, bh: 3 }); c.rect(0, 4, 64, 6, P.wood); c.hline(0, 63, 4, P.woodLight);
    c.rect(16, 34, 32, 34, P.ink); c.each(16, 30, 32, 6, (x, y) => { const d = Math.hypot((x + 0.5 - 32) / 16, (y + 0.5 - 36) / 6); return d < 1 && y < 36 ? P.ink : null; });
    c.rect(20, 62, 24, 3, P.bark); ball(c, 32, 56, 9, 8, P.orange); ball(c, 30, 58, 5, 5, P.yellow); c.polygon([[26, 54], [30, 42], [33, 52], [36, 44], [38, 56]], P.orange); c.put(31, 57, P.paper);
    c.rect(8, 0, 6, 4, P.yellow); c.rect(48, 0, 8, 4, P.grass);
  }, { shadow: [32, 70, 30, 2] }),
};

/** A fence two tiles long seen from the front. @param {Canvas} c @param {number} w @param {number} h @param {RGBA} wood @param {'rail' | 'picket' | 'plank' | 'lattice'} kind */
function fenceSouth(c, w, h, wood, kind) {
  const base = h - 4;
  if (kind === 'picket') {
    c.rect(0, base - 22, w, 3, darken(wood, 0.1)); c.rect(0, base - 10, w, 3, darken(wood, 0.15));
    for (let x = 1; x < w - 3; x += 6) { c.rect(x, base - 26, 4, 26, wood); c.put(x, base - 26, [0, 0, 0, 0]); c.put(x + 3, base - 26, [0, 0, 0, 0]); c.vline(x + 3, base - 25, base - 1, darken(wood, 0.15)); }
    return;
  }
  if (kind === 'plank') { planksV(c, 0, base - 26, w, 26, wood, 6, 3); c.rect(0, base - 26, w, 2, lighten(wood, 0.2)); return; }
  for (const x of [2, w / 2 - 2, w - 6]) { c.rect(x, base - 28, 5, 28, darken(wood, 0.08)); c.rect(x, base - 28, 5, 2, lighten(wood, 0.25)); }
  if (kind === 'lattice') { for (let k = -30; k < w; k += 8) { c.line(k, base - 24, k + 22, base - 2, lighten(wood, 0.12)); c.line(k + 22, base - 24, k, base - 2, wood); } return; }
  c.rect(0, base - 22, w, 4, lighten(wood, 0.1)); c.rect(0, base - 11, w, 4, wood);
}

/**
 * A fence turned east: the run goes up the screen, two tiles deep, seen from the front-left, so
 * the rails become a narrow band with posts along it.
 * @param {RGBA} wood @param {'rail' | 'picket' | 'plank' | 'lattice' | 'hedge' | 'stone' | 'iron'} kind @param {number} seed
 */
function fenceEast(wood, kind, seed) {
  const w = 32, h = 72;
  return sprite(w, h, (c) => {
    const top = 8;
    const bottom = h - 4;
    if (kind === 'hedge') { foliage(c, Array.from({ length: 7 }, (_, i) => /** @type {[number, number, number]} */ ([16, top + 4 + i * 9, 9])), GREEN, seed); return; }
    if (kind === 'stone') { for (let y = top; y < bottom - 2; y += 7) ball(c, 16 + (y % 14 ? 2 : -2), y + 4, 8, 5, hash2(y, 1, seed) < 0.5 ? P.stoneLight : P.stone, { flat: 0.7 }); return; }
    if (kind === 'iron') { bricks(c, 11, top + 8, 10, bottom - top - 8, P.stone, { bw: 4, bh: 5 }); c.vline(11, top + 8, bottom - 1, P.stonePale); for (let y = top; y < bottom - 8; y += 5) { c.rect(12, y - 10, 2, 12, P.stoneDark); c.put(12, y - 11, P.stoneLight); } return; }
    if (kind === 'plank') { planksH(c, 12, top - 8, 9, bottom - top + 8, wood, 5, seed); c.vline(12, top - 8, bottom - 1, lighten(wood, 0.2)); return; }
    if (kind === 'picket') { for (let y = top - 10; y < bottom - 10; y += 5) { c.rect(13, y, 6, 12, y % 10 ? wood : darken(wood, 0.08)); c.put(13, y, [0, 0, 0, 0]); } c.vline(15, top - 8, bottom - 1, darken(wood, 0.15)); return; }
    // rails: two long bars with posts at the ends and the middle
    c.rect(13, top - 6, 3, bottom - top + 2, lighten(wood, 0.1));
    c.rect(17, top, 3, bottom - top - 4, wood);
    if (kind === 'lattice') for (let y = top; y < bottom - 8; y += 6) { c.line(12, y, 20, y + 6, lighten(wood, 0.15)); c.line(20, y, 12, y + 6, wood); }
    for (const y of [top - 8, Math.round((top + bottom) / 2) - 10, bottom - 14]) { c.rect(12, y, 9, 14, darken(wood, 0.08)); c.rect(12, y, 9, 3, lighten(wood, 0.25)); }
  }, { shadow: [16, h - 3, 8, 2] });
}

/** @type {Record<string, (c: Canvas, w: number, h: number) => void>} */
const FENCES = {
  fence_rail: (c, w, h) => fenceSouth(c, w, h, P.wood, 'rail'),
  fence_picket: (c, w, h) => fenceSouth(c, w, h, P.woodLight, 'picket'),
  fence_plank_vine: (c, w, h) => { fenceSouth(c, w, h, P.wood, 'plank'); vines(c, w, h, 21); },
  fence_vine_lattice: (c, w, h) => { fenceSouth(c, w, h, P.woodLight, 'lattice'); vines(c, w, h, 22); },
  fence_white_picket: (c, w, h) => fenceSouth(c, w, h, P.petal, 'picket'),
  fence_rustic_flower: (c, w, h) => { fenceSouth(c, w, h, P.bark, 'rail'); foliage(c, [[10, h - 6, 4], [32, h - 6, 4], [54, h - 6, 4]], GREEN, 23); sprinkle(c, 2, h - 12, w - 4, 10, 8, 23); },
  fence_hedge: (c, w, h) => { foliage(c, Array.from({ length: 6 }, (_, i) => /** @type {[number, number, number]} */ ([6 + i * 10.4, h - 14, 9])), GREEN, 24); },
  fence_stone_wall: (c, w, h) => { for (let row = 0; row < 3; row++) for (let k = 0; k < 6; k++) ball(c, 6 + k * 11 + (row % 2) * 5, h - 8 - row * 8, 6, 4.5, hash2(k, row, 3) < 0.5 ? P.stoneLight : P.stone, { flat: 0.7 }); },
  fence_iron_stone: (c, w, h) => { bricks(c, 0, h - 14, w, 10, P.stone, { bw: 7, bh: 3 }); c.hline(0, w - 1, h - 14, P.stonePale); for (let x = 3; x < w; x += 5) { c.vline(x, h - 32, h - 15, P.stoneDark); c.put(x, h - 33, P.stoneLight); } c.hline(0, w - 1, h - 26, P.stoneDark); },
};

/** Climbing vines over a fence. @param {Canvas} c @param {number} w @param {number} h @param {number} seed */
function vines(c, w, h, seed) {
  for (let x = 0; x < w; x++) { const y = h - 18 + Math.round(Math.sin(x / 4 + seed) * 4); if (c.alpha(x, y) > 0) { c.put(x, y, P.grass); if (x % 5 === 0) { c.put(x, y - 1, P.grassLight); c.put(x + 1, y + 1, P.grassDark); } } }
  sprinkle(c, 0, h - 24, w, 14, 5, seed);
}

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  const coins = GAME_TABLES.coins;
  for (const { id, indoor } of coins) {
    const paint = COIN[id];
    if (!paint) { ctx.log(`no painter for ${id}: not painted`); continue; }
    ctx.png(`/assets/${indoor ? 'furniture' : 'outdoor'}/coin/${id}.png`, paint());
  }
  /** @type {Record<string, [RGBA, Parameters<typeof fenceEast>[1]]>} */
  const east = {
    fence_rail: [P.wood, 'rail'], fence_picket: [P.woodLight, 'picket'], fence_plank_vine: [P.wood, 'plank'], fence_vine_lattice: [P.woodLight, 'lattice'],
    fence_white_picket: [P.petal, 'picket'], fence_rustic_flower: [P.bark, 'rail'], fence_hedge: [P.grass, 'hedge'], fence_stone_wall: [P.stone, 'stone'], fence_iron_stone: [P.stone, 'iron'],
  };
  let seed = 30;
  for (const [id, paint] of Object.entries(FENCES)) {
    const [wood, kind] = east[id] ?? [P.wood, 'rail'];
    ctx.png(`/assets/outdoor/${id}-2x1-south.png`, sprite(64, 40, (c) => paint(c, 64, 40), { shadow: [32, 37, 30, 2] }));
    ctx.png(`/assets/outdoor/${id}-1x2-east.png`, fenceEast(wood, kind, seed++));
  }
}

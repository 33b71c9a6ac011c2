// The mine: the entrance on the surface, rocks and ore veins of the cave floors, the stairs down
// and the lift. Rocks are 32 × 32 (the floor's rock box); ores show as bright flecks or crystals.
import { Canvas, P, mix, lighten, darken, ball, sprite, planksH, planksV, hash2 } from './_sprites-lib.mjs';
import { boulder } from './sprites-decor.mjs';
import { random } from '../lib/index.mjs';

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */

const CAVE_STONE = mix(P.stone, P.soil, 0.3);
const M = '/assets/entities/mine';

/** A crystal cluster rising from a rock. @param {RGBA} hue @param {number} seed */
function crystalRock(hue, seed) {
  const base = boulder(32, 32, seed, { stone: darken(CAVE_STONE, 0.1) });
  const c = new Canvas(32, 32);
  c.blit(base, 0, 0);
  const body = new Canvas(32, 32);
  const rnd = random(seed);
  const shards = /** @type {Array<[number, number, number]>} */ ([[16, 22, 13], [10, 24, 9], [22, 24, 10], [13, 25, 6], [20, 26, 6]]);
  for (const [x, y, len] of shards) {
    const lean = rnd.range(-0.35, 0.35);
    for (let k = 0; k < len; k++) {
      const cx = x + lean * k;
      const half = Math.max(1, 2.6 - (k / len) * 2.4);
      for (let i = Math.round(cx - half); i <= Math.round(cx + half); i++) {
        const t = (i - (cx - half)) / (half * 2);
        body.put(i, y - k, t < 0.35 ? lighten(hue, 0.45) : t > 0.7 ? darken(hue, 0.3) : hue);
      }
    }
    body.put(Math.round(x + lean * (len - 1)), y - len + 1, lighten(hue, 0.7));
  }
  body.outline();
  return c.blit(body, 0, 0);
}

/** Stairs down: a square shaft with timber edges and steps falling into the dark. */
function stairsDown() {
  const w = 64, h = 56;
  return sprite(w, h, (c) => {
    c.rect(6, 12, 52, 40, P.ink);
    for (let s = 0; s < 5; s++) {
      const y = 16 + s * 7;
      const shade = s / 5;
      c.rect(12 + s * 2, y, 40 - s * 4, 5, mix(P.stoneLight, P.ink, shade * 0.85));
      c.hline(12 + s * 2, 51 - s * 2, y, mix(P.stonePale, P.ink, shade * 0.8));
    }
    // timber frame
    planksH(c, 2, 8, 60, 6, P.wood, 6, 3);
    c.rect(2, 8, 6, 44, P.wood);
    c.rect(56, 8, 6, 44, darken(P.wood, 0.2));
    c.vline(2, 8, 51, P.woodLight);
    c.rect(2, 50, 60, 4, darken(P.wood, 0.3));
    for (const x of [4, 58]) for (const y of [10, 28, 46]) c.put(x, y, P.stoneDark);
    // a lantern on the post
    c.rect(58, 0, 2, 9, P.stoneDark);
    c.rect(55, 1, 8, 7, P.gold);
    c.rect(56, 2, 3, 4, P.paper);
  }, { rim: false });
}

/** The lift: a timber cage hanging from a pulley, with a lever. */
function lift() {
  const w = 43, h = 48;
  return sprite(w, h, (c) => {
    c.rect(3, 0, 37, 4, P.bark);
    ball(c, 21, 5, 4, 4, P.stoneLight);
    c.put(21, 5, P.stoneDark);
    c.vline(15, 6, 18, P.straw);
    c.vline(27, 6, 18, P.straw);
    // cage
    c.rect(6, 16, 31, 28, darken(P.wood, 0.5));
    planksV(c, 8, 20, 27, 22, mix(P.wood, P.ink, 0.35), 5, 5);
    for (const x of [6, 20, 35]) c.rect(x, 16, 2, 28, P.woodLight);
    c.rect(6, 16, 31, 3, P.wood);
    c.rect(6, 42, 31, 3, P.wood);
    c.line(8, 20, 34, 41, P.woodLight);
    // lever
    c.rect(38, 30, 4, 12, P.stoneDark);
    c.line(40, 30, 42, 22, P.stone);
    ball(c, 42, 21, 1.8, 1.8, P.berry);
  }, { shadow: [21, h - 3, 18, 2] });
}

/** The mine entrance: a timbered tunnel set into the cliff, framed by boulders, rails running in. */
function entrance() {
  const w = 96, h = 96;
  return sprite(w, h, (c) => {
    // boulders heaped round the mouth, in the cliff's own stone
    const rnd = random(8);
    /** @type {Array<[number, number, number, number]>} */
    const rocks = [[14, 62, 13, 16], [82, 62, 13, 16], [20, 36, 12, 11], [76, 36, 12, 11], [48, 22, 26, 12], [30, 22, 12, 9], [66, 22, 12, 9], [10, 84, 10, 9], [86, 84, 10, 9]];
    for (const [x, y, rx, ry] of rocks) ball(c, x, y, rx, ry, rnd.pick([P.stone, P.stoneLight, mix(P.stone, P.stoneDark, 0.4)]), { flat: 0.9 });
    for (let x = 0; x < w; x++) for (let y = h - 2; y < h; y++) c.put(x, y, [0, 0, 0, 0]);
    // tunnel mouth
    c.each(26, 30, 44, 66, (x, y) => { const nx = (x + 0.5 - 48) / 20; const ny = (y + 0.5 - 52) / 20; return (ny > 0 || nx * nx + ny * ny < 1) && Math.abs(nx) < 1 ? mix(P.ink, P.plum, Math.max(0, Math.min(1, (y - 48) / 60))) : null; });
    // timbers
    c.rect(26, 40, 6, 54, P.wood);
    c.rect(64, 40, 6, 54, darken(P.wood, 0.2));
    c.vline(26, 40, 93, P.woodLight);
    c.rect(22, 34, 52, 7, P.wood);
    c.hline(22, 73, 34, P.woodLight);
    for (const x of [24, 70]) c.put(x, 37, P.stoneDark);
    // rails into the dark
    for (const x of [38, 57]) c.rect(x, 64, 2, 32, P.stoneLight);
    for (let y = 66; y < 96; y += 5) c.rect(34, y, 28, 2, P.bark);
    // a lamp on the post and a board over the mouth
    c.rect(72, 44, 6, 2, P.stoneDark);
    c.rect(74, 46, 6, 8, P.gold);
    c.rect(75, 47, 2, 4, P.paper);
    c.rect(38, 26, 20, 7, P.woodLight);
    c.hline(40, 55, 28, P.wood);
    c.hline(40, 51, 30, P.wood);
    // moss tufts on the top stones
    c.each(0, 0, w, 40, (x, y) => (c.alpha(x, y) > 0 && c.alpha(x, y - 1) === 0 && hash2(x, y, 2) < 0.5 ? P.moss : null));
  }, { rim: false });
}

/** The old ore box: a small iron-banded chest of dark wood, 20 × 12, standing on the cave floor. */
function oreBox() {
  const w = 32, h = 26;
  const outline = '#2b1d14', wood = '#8a5a32', woodDark = '#5d3a1e', light = '#b9803f', band = '#d8b25a', lock = '#f2d98b';
  return sprite(w, h, (c) => {
    const x0 = 6, y0 = 11;
    c.rect(x0, y0, 20, 12, outline);
    // the lid, rounded and lit from the top left
    c.rect(x0 + 1, y0 + 1, 18, 4, wood);
    c.hline(x0 + 2, x0 + 17, y0 + 1, light);
    c.hline(x0 + 1, x0 + 18, y0 + 5, outline);
    // the body's planks
    c.rect(x0 + 1, y0 + 6, 18, 5, woodDark);
    c.hline(x0 + 1, x0 + 18, y0 + 8, wood);
    // gold bands and the lock
    for (const bx of [x0 + 3, x0 + 15]) c.rect(bx, y0 + 1, 2, 10, band);
    c.rect(x0 + 8, y0 + 4, 4, 4, band);
    c.rect(x0 + 9, y0 + 5, 2, 2, lock);
    c.put(x0 + 1, y0, outline);
  }, { rim: false, shadow: [16, 23, 11, 2] });
}

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  const R = `${M}/rocks`;
  ctx.png(`${R}/rock_1.png`, boulder(32, 32, 201, { stone: CAVE_STONE }));
  ctx.png(`${R}/rock_2.png`, boulder(32, 32, 202, { stone: mix(CAVE_STONE, P.stoneLight, 0.3) }));
  ctx.png(`${R}/rock_3.png`, boulder(32, 32, 203, { stone: darken(CAVE_STONE, 0.1), moss: true }));
  ctx.png(`${R}/copper.png`, boulder(32, 32, 204, { stone: CAVE_STONE, ore: P.orange, oreCount: 9 }));
  ctx.png(`${R}/iron.png`, boulder(32, 32, 205, { stone: darken(CAVE_STONE, 0.05), ore: mix(P.stonePale, P.brick, 0.35), oreCount: 10 }));
  ctx.png(`${R}/gold.png`, boulder(32, 32, 206, { stone: darken(CAVE_STONE, 0.08), ore: P.gold, oreCount: 10 }));
  ctx.png(`${R}/crystal.png`, crystalRock(P.foam, 207));
  ctx.png(`${R}/rare.png`, boulder(32, 32, 208, { stone: mix(darken(CAVE_STONE, 0.2), P.violet, 0.3), ore: P.lavender, oreCount: 8, gem: true }));
  ctx.png(`${M}/stairs_down.png`, stairsDown());
  ctx.png(`${M}/mine_lift.png`, lift());
  ctx.png(`${M}/mine_entrance.png`, entrance());
  ctx.png(`${M}/ore_box.png`, oreBox());
}

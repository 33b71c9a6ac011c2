// Decor: town garden pieces and festival planters, shop and ranch furniture, farm litter and forest
// finds, signposts, farm scenery and the farmhouse furniture. Sizes are in map pixels (a tile is 32).
import { Canvas, P, mix, lighten, darken, hash2, ball, sprite, box, planksH, planksV, bricks, foliage, leafRamp, flower } from './_sprites-lib.mjs';
import { drawText, random } from '../lib/index.mjs';

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */
/** @typedef {import('../run-all.mjs').ArtContext} Ctx */

const GREEN = leafRamp(P.grassDeep, P.grassDark, P.grass);
const FLOWERS = [P.pink, P.yellow, P.petal, P.lavender, P.coral, P.berry];
const CLEAR = /** @type {RGBA} */ ([0, 0, 0, 0]);

// ---------------------------------------------------------------- rocks, litter, forest finds

/**
 * A boulder: a faceted lit lump with cracks and a mossy or plain top.
 * @param {number} w @param {number} h @param {number} seed @param {{stone?: RGBA, moss?: boolean, ore?: RGBA, oreCount?: number, gem?: boolean}} [o]
 */
export function boulder(w, h, seed, o = {}) {
  const stone = o.stone ?? P.stone;
  return sprite(w, h, (c) => {
    const rnd = random(seed);
    const cx = w / 2;
    const cy = h * 0.62;
    ball(c, cx, cy, w * 0.46, h * 0.3, darken(stone, 0.04), { flat: 1.1 });
    ball(c, cx - w * 0.1, cy - h * 0.14, w * 0.3, h * 0.28, stone, { flat: 1.2, bias: 0.05 });
    ball(c, cx + w * 0.2, cy - h * 0.02, w * 0.2, h * 0.22, darken(stone, 0.02), { flat: 1.2 });
    ball(c, cx - w * 0.26, cy + h * 0.04, w * 0.18, h * 0.18, lighten(stone, 0.04), { flat: 1.2 });
    for (let x = 0; x < w; x++) for (let y = h - 4; y < h; y++) c.put(x, y, [0, 0, 0, 0]);
    // facet edges and cracks
    for (let i = 0; i < 3; i++) {
      let x = Math.round(cx + rnd.range(-w * 0.25, w * 0.25));
      let y = Math.round(cy + rnd.range(-h * 0.2, h * 0.05));
      for (let k = 0; k < rnd.int(3, 6); k++) {
        if (c.alpha(x, y) > 0) c.put(x, y, darken(stone, 0.4));
        if (c.alpha(x - 1, y - 1) > 0 && k === 0) c.put(x - 1, y - 1, lighten(stone, 0.35));
        x += rnd.pick([-1, 0, 1]);
        y += 1;
      }
    }
    if (o.moss) for (let x = 0; x < w; x++) for (let y = 0; y < h; y++) {
      if (c.alpha(x, y) === 0) continue;
      if (c.alpha(x, y - 2) === 0 && hash2(x, y, seed) < 0.75) c.put(x, y, c.alpha(x, y - 1) === 0 ? P.lime : P.moss);
    }
    if (o.ore) {
      const n = o.oreCount ?? 5;
      for (let i = 0; i < n; i++) {
        const x = Math.round(cx + rnd.range(-w * 0.3, w * 0.26));
        const y = Math.round(cy + rnd.range(-h * 0.22, h * 0.22));
        if (c.alpha(x, y) === 0 || c.alpha(x + 1, y + 1) === 0) continue;
        if (o.gem) {
          c.put(x, y - 1, lighten(o.ore, 0.5));
          c.put(x, y, o.ore);
          c.put(x + 1, y, lighten(o.ore, 0.2));
          c.put(x, y + 1, darken(o.ore, 0.3));
          c.put(x + 1, y + 1, darken(o.ore, 0.2));
        } else {
          c.put(x, y, lighten(o.ore, 0.45));
          c.put(x + 1, y, o.ore);
          c.put(x, y + 1, o.ore);
          c.put(x + 1, y + 1, darken(o.ore, 0.35));
        }
      }
    }
  }, { shadow: [w / 2 + 1, h - 3, w * 0.42, 3] });
}

/** A tuft of weeds: blades fanning out, a few seed heads. @param {number} w @param {number} h @param {number} seed @param {RGBA} [tint] */
export function weeds(w, h, seed, tint = P.grass) {
  return sprite(w, h, (c) => {
    const rnd = random(seed);
    const base = h - 4;
    const blades = 9;
    for (let i = 0; i < blades; i++) {
      const x0 = w / 2 + rnd.range(-w * 0.2, w * 0.2);
      const lean = rnd.range(-1, 1) * w * 0.35;
      const len = rnd.range(h * 0.45, h * 0.85);
      const col = i % 3 === 0 ? darken(tint, 0.25) : i % 3 === 1 ? tint : lighten(tint, 0.15);
      for (let k = 0; k <= len; k++) {
        const t = k / len;
        c.put(Math.round(x0 + lean * t * t), Math.round(base - k), col);
        if (t < 0.4) c.put(Math.round(x0 + lean * t * t) + 1, Math.round(base - k), darken(col, 0.15));
      }
      if (i % 4 === 0) c.put(Math.round(x0 + lean), Math.round(base - len - 1), P.straw);
    }
  }, { shadow: [w / 2, h - 3, w * 0.36, 2.5], rim: false });
}

/** A fallen branch with a twig and a leaf or two. @param {number} w @param {number} h @param {number} seed */
export function branch(w, h, seed) {
  return sprite(w, h, (c) => {
    const rnd = random(seed);
    const y0 = h * 0.62;
    const tilt = rnd.range(-0.18, 0.18);
    for (let x = 2; x < w - 2; x++) {
      const y = Math.round(y0 + (x - w / 2) * tilt);
      c.put(x, y - 1, lighten(P.wood, 0.15));
      c.put(x, y, P.wood);
      c.put(x, y + 1, darken(P.wood, 0.35));
    }
    const tx = Math.round(w * rnd.range(0.35, 0.65));
    const ty = Math.round(y0 + (tx - w / 2) * tilt);
    for (let k = 1; k < h * 0.5; k++) c.put(tx + k, ty - k, P.bark);
    c.put(tx + Math.round(h * 0.5), ty - Math.round(h * 0.5), P.grass);
    c.put(tx + Math.round(h * 0.5) + 1, ty - Math.round(h * 0.5), P.grassDark);
    c.put(2, Math.round(y0 + (2 - w / 2) * tilt), P.woodLight);
  }, { shadow: [w / 2, h - 3, w * 0.45, 2.5], rim: false });
}

/** A small pile of pebbles. @param {number} w @param {number} h @param {number} seed @param {RGBA} [stone] */
export function pebbles(w, h, seed, stone = P.stoneLight) {
  return sprite(w, h, (c) => {
    const rnd = random(seed);
    for (let i = 0; i < 7; i++) {
      const r = rnd.range(2, 3.6);
      ball(c, rnd.range(r + 1, w - r - 1), rnd.range(h * 0.45, h - r - 2), r, r * 0.8, i % 3 === 0 ? darken(stone, 0.15) : i % 3 === 1 ? stone : mix(stone, P.sand, 0.35));
    }
  }, { shadow: [w / 2, h - 3, w * 0.42, 2.5] });
}

// ---------------------------------------------------------------- town garden and festival planters

/** A raised flower bed: a wooden frame of soil with rows of blooms. */
function flowerBed() {
  const w = 64, h = 28;
  return sprite(w, h, (c) => {
    box(c, 1, 10, w - 2, 16, 3, P.wood);
    planksH(c, 1, 13, w - 2, 13, P.wood, 4, 3);
    c.rect(3, 6, w - 6, 8, P.soilDark);
    foliage(c, Array.from({ length: 8 }, (_, i) => /** @type {[number, number, number]} */ ([5 + i * 7.7, 8, 4.6])), GREEN, 5);
    const rnd = random(77);
    for (let i = 0; i < 16; i++) flower(c, 4 + i * 3.6 + rnd.int(0, 1), 4 + rnd.int(0, 5), FLOWERS[i % FLOWERS.length] ?? P.pink);
  }, { shadow: [w / 2, h - 2, w / 2 - 2, 3] });
}

/** A trimmed hedge block. */
function hedge() {
  const w = 64, h = 28;
  return sprite(w, h, (c) => {
    foliage(c, Array.from({ length: 7 }, (_, i) => /** @type {[number, number, number]} */ ([6 + i * 8.6, 13, 7.5])), GREEN, 8);
    c.each(0, 0, w, h, (x, y) => (c.alpha(x, y) > 0 && y > 18 ? darken(c.get(x, y), 0.2) : null));
    c.rect(3, 19, w - 6, 5, P.grassDeep);
    c.each(3, 17, w - 6, 8, (x, y) => (c.alpha(x, y) > 0 && hash2(x, y, 4) < 0.2 ? P.grassDark : null));
  }, { shadow: [w / 2, h - 3, w / 2 - 2, 3] });
}

/** A low white picket fence. */
function lowFence() {
  const w = 64, h = 20;
  return sprite(w, h, (c) => {
    const white = P.petal;
    c.rect(0, 7, w, 2, darken(white, 0.08));
    c.rect(0, 13, w, 2, darken(white, 0.12));
    for (let x = 1; x < w; x += 6) {
      c.rect(x, 3, 4, h - 5, white);
      c.put(x, 3, CLEAR);
      c.put(x + 3, 3, CLEAR);
      c.vline(x + 3, 4, h - 3, darken(white, 0.18));
    }
  }, { shadow: [w / 2, h - 2, w / 2, 2] });
}

/** A stone planter with a round clipped bush. */
function planterBush() {
  const w = 32, h = 36;
  return sprite(w, h, (c) => {
    box(c, 5, 20, 22, 14, 3, P.stonePale);
    bricks(c, 5, 23, 22, 10, P.stoneLight, { bw: 5, bh: 3 });
    foliage(c, [[16, 13, 10], [10, 16, 6], [22, 16, 6]], GREEN, 9);
    flower(c, 12, 10, P.pink);
    flower(c, 20, 14, P.petal);
  }, { shadow: [16, h - 3, 13, 3] });
}

/**
 * A tall festival planter: a stone urn with a leafy column dressed for the festival, and on the
 * outer side a hook with a paper lamp (the right planter is the mirror image).
 * @param {number} w @param {'krathong' | 'christmas'} kind
 */
function festivalPlanter(w, kind) {
  const h = 74;
  return sprite(w, h, (c) => {
    const cx = w / 2 - 3;
    // urn
    c.rect(cx - 9, 56, 18, 14, P.stonePale);
    ball(c, cx, 60, 10, 8, P.stonePale);
    c.rect(cx - 11, 54, 22, 3, lighten(P.stonePale, 0.2));
    c.hline(cx - 8, cx + 8, 64, darken(P.stonePale, 0.2));
    if (kind === 'krathong') {
      c.rect(cx - 9, 62, 18, 2, P.gold);
      // banana-leaf column with lotus blossoms
      foliage(c, [[cx, 46, 9], [cx - 1, 34, 8], [cx, 23, 7], [cx, 13, 5]], leafRamp(P.grassDeep, P.grassDark, P.lime), 31);
      for (const [x, y] of [[cx - 5, 44], [cx + 4, 36], [cx - 3, 27], [cx + 3, 18], [cx, 10]]) {
        c.put(x, y, P.pink); c.put(x - 1, y + 1, P.pink); c.put(x + 1, y + 1, darken(P.pink, 0.2)); c.put(x, y + 1, P.petal); c.put(x, y - 1, lighten(P.pink, 0.3));
      }
      // bamboo hook with a lantern on the outer (right) side
      c.rect(w - 9, 10, 2, 50, P.straw);
      c.rect(w - 14, 10, 7, 2, P.straw);
      c.vline(w - 13, 12, 16, P.barkDark);
      ball(c, w - 13, 22, 5, 6, P.orange);
      c.rect(w - 16, 16, 7, 1, P.gold);
      c.rect(w - 16, 28, 7, 1, P.gold);
      c.put(w - 15, 20, P.yellow);
      c.put(w - 14, 19, P.paper);
    } else {
      c.rect(cx - 9, 62, 18, 2, P.berry);
      // a little cone fir with baubles and a star
      for (let y = 10; y < 56; y++) {
        const k = (y - 10) / 46;
        const span = 2 + k * 11 - ((y - 10) % 12 < 3 ? 2 : 0);
        for (let x = Math.round(cx - span); x <= Math.round(cx + span); x++) {
          const t = (x - cx) / Math.max(1, span);
          c.put(x, y, t < -0.4 ? P.grassDark : t > 0.45 ? P.grassDeep : mix(P.grassDark, P.leafTeal, 0.4));
        }
      }
      for (const [x, y, b] of /** @type {Array<[number, number, RGBA]>} */ ([[cx - 4, 22, P.berry], [cx + 5, 30, P.gold], [cx - 7, 40, P.blue], [cx + 2, 46, P.berry], [cx + 8, 50, P.gold], [cx - 2, 34, P.petal]])) ball(c, x, y, 1.6, 1.6, b);
      c.put(cx, 7, P.yellow); c.put(cx - 1, 8, P.gold); c.put(cx + 1, 8, P.gold); c.put(cx, 8, P.paper); c.put(cx, 9, P.gold);
      // a candy-striped post with a lamp on the outer side
      for (let y = 14; y < 62; y++) c.rect(w - 9, y, 2, 1, (y >> 1) % 2 ? P.berry : P.petal);
      c.rect(w - 14, 13, 7, 2, P.berry);
      c.vline(w - 13, 15, 17, P.stoneDark);
      c.rect(w - 16, 18, 7, 9, P.stoneDark);
      c.rect(w - 15, 19, 5, 7, P.gold);
      c.put(w - 14, 20, P.paper);
      snowLine(c, w);
    }
  }, { shadow: [w / 2 - 3, h - 3, 12, 3] });
}

/** A dusting of snow along the planter rim. @param {Canvas} c @param {number} w */
function snowLine(c, w) {
  for (let x = 0; x < w; x++) for (let y = 50; y < 60; y++) if (c.alpha(x, y) > 0 && c.alpha(x, y - 1) === 0) { c.put(x, y, P.snow); break; }
}

// ---------------------------------------------------------------- shop furniture

/**
 * A wall shelf unit with goods on three boards. Goods kinds: jars, boxes, seed packets, pots,
 * bolts of cloth, shoes, hats, folded shirts, tools.
 * @param {number} w @param {number} h @param {RGBA} wood @param {string[]} goods per shelf @param {number} seed
 */
function shelfUnit(w, h, wood, goods, seed) {
  return sprite(w, h, (c) => {
    c.rect(0, 0, w, h - 2, darken(wood, 0.15));
    planksV(c, 2, 3, w - 4, h - 7, darken(wood, 0.42), 6, seed);
    c.rect(0, 0, w, 3, lighten(wood, 0.15));
    c.rect(0, 0, 2, h - 2, wood);
    c.rect(w - 2, 0, 2, h - 2, darken(wood, 0.25));
    const boards = goods.length;
    const step = Math.floor((h - 6) / boards);
    const rnd = random(seed);
    for (let b = 0; b < boards; b++) {
      const by = 3 + (b + 1) * step - 2;
      c.rect(1, by, w - 2, 2, lighten(wood, 0.1));
      c.hline(1, w - 2, by + 2, darken(wood, 0.5));
      let x = 4;
      while (x < w - 6) x += good(c, /** @type {string} */ (goods[b]), x, by, step - 3, rnd) + 1;
    }
    c.rect(0, h - 4, w, 2, darken(wood, 0.3));
  }, { shadow: [w / 2, h - 2, w / 2, 2] });
}

/**
 * One item standing on a shelf at (x, floor); answers its width.
 * @param {Canvas} c @param {string} kind @param {number} x @param {number} floor @param {number} room @param {ReturnType<typeof random>} rnd
 */
function good(c, kind, x, floor, room, rnd) {
  const hue = rnd.pick([P.berry, P.orange, P.yellow, P.teal, P.blue, P.lavender, P.pink, P.grass, P.coral]);
  switch (kind) {
    case 'jars': {
      const hh = Math.min(room - 1, rnd.int(6, 8));
      c.rect(x, floor - hh, 5, hh, mix(hue, P.paper, 0.1));
      c.rect(x, floor - hh - 1, 5, 2, P.woodLight);
      c.vline(x + 1, floor - hh + 1, floor - 2, lighten(hue, 0.5));
      c.rect(x + 1, floor - hh + 3, 3, 2, P.paper);
      return 5;
    }
    case 'boxes': {
      const hh = Math.min(room - 1, rnd.int(5, 8));
      const ww = rnd.int(6, 9);
      box(c, x, floor - hh, ww, hh, 2, mix(P.woodLight, hue, 0.25));
      c.vline(x + Math.floor(ww / 2), floor - hh + 2, floor - 1, darken(P.woodLight, 0.3));
      return ww;
    }
    case 'seeds': {
      const hh = Math.min(room - 1, 7);
      c.rect(x, floor - hh, 5, hh, P.paper);
      c.rect(x, floor - hh, 5, 2, hue);
      ball(c, x + 2.5, floor - 3, 1.6, 1.6, hue);
      return 5;
    }
    case 'pots': {
      const hh = Math.min(room - 1, 9);
      c.rect(x + 1, floor - 4, 6, 4, P.brick);
      c.hline(x, x + 7, floor - 4, lighten(P.brick, 0.2));
      foliage(c, [[x + 4, floor - 7, 3.5]], GREEN, x);
      if (rnd.chance(0.6)) flower(c, x + 4, floor - hh + 1, hue);
      return 8;
    }
    case 'cloth': {
      const hh = Math.min(room - 1, 7);
      ball(c, x + 4, floor - hh / 2, 4, hh / 2, hue, { flat: 0.5 });
      c.vline(x + 4, floor - hh + 1, floor - 1, darken(hue, 0.3));
      return 8;
    }
    case 'shirts': {
      for (let k = 0; k < 3; k++) c.rect(x, floor - 2 - k * 2, 9, 2, k % 2 ? hue : lighten(hue, 0.15));
      c.hline(x, x + 8, floor - 1, darken(hue, 0.35));
      return 9;
    }
    case 'shoes': {
      c.rect(x, floor - 3, 7, 3, hue);
      c.rect(x, floor - 5, 3, 2, hue);
      c.hline(x, x + 7, floor - 1, P.cream);
      return 8;
    }
    case 'hats': {
      c.rect(x, floor - 2, 10, 2, hue);
      ball(c, x + 5, floor - 4, 3.2, 3, hue);
      c.hline(x + 2, x + 8, floor - 3, darken(hue, 0.3));
      return 11;
    }
    case 'bottles': {
      const hh = Math.min(room - 1, 9);
      c.rect(x + 1, floor - hh + 3, 4, hh - 3, mix(hue, P.teal, 0.4));
      c.rect(x + 2, floor - hh, 2, 3, P.stonePale);
      c.vline(x + 2, floor - hh + 4, floor - 2, P.foam);
      return 5;
    }
    case 'tools': {
      c.vline(x + 2, floor - room + 1, floor - 1, P.woodLight);
      c.rect(x, floor - room + 1, 5, 2, P.stoneLight);
      return 6;
    }
    case 'feed': {
      const hh = Math.min(room - 1, 8);
      ball(c, x + 4, floor - hh / 2, 4.2, hh / 2, mix(P.straw, P.cream, 0.4), { flat: 0.6 });
      c.hline(x + 1, x + 7, floor - hh + 1, P.soil);
      return 9;
    }
    default:
      return 6;
  }
}

/**
 * A shop counter: a long wooden front with a worktop and things on it.
 * @param {number} w @param {number} h @param {RGBA} wood @param {RGBA} top @param {'till' | 'plants' | 'cloth'} dress
 */
function counter(w, h, wood, top, dress) {
  return sprite(w, h, (c) => {
    const ty = h - 26;
    c.rect(0, ty, w, 7, top);
    c.hline(0, w - 1, ty, lighten(top, 0.3));
    c.hline(0, w - 1, ty + 6, darken(top, 0.3));
    planksV(c, 2, ty + 7, w - 4, 17, wood, 5, 3);
    for (let x = 6; x < w - 8; x += 22) c.strokeRect(x, ty + 10, 16, 11, darken(wood, 0.25));
    c.rect(0, h - 3, w, 2, darken(wood, 0.4));
    if (dress === 'till') {
      box(c, 6, ty - 9, 14, 11, 3, P.stone);
      c.rect(8, ty - 7, 10, 2, P.foam);
      c.rect(24, ty - 4, 10, 5, P.paper);
      c.hline(25, 32, ty - 3, P.stoneLight);
      ball(c, w - 14, ty - 3, 5, 4, P.gold);
      ball(c, w - 22, ty - 2, 3, 3, P.berry);
    } else if (dress === 'plants') {
      for (let i = 0; i < Math.floor((w - 12) / 14); i++) {
        const x = 6 + i * 14;
        c.rect(x, ty - 5, 8, 6, P.brick);
        c.hline(x - 1, x + 8, ty - 5, lighten(P.brick, 0.25));
        foliage(c, [[x + 4, ty - 9, 4.5]], GREEN, i + 40);
        flower(c, x + 4, ty - 12, FLOWERS[i % FLOWERS.length] ?? P.pink);
      }
    } else {
      c.rect(8, ty - 4, 20, 5, P.pink);
      c.rect(10, ty - 7, 16, 3, P.lavender);
      c.vline(40, ty - 10, ty, P.stonePale);
      ball(c, 40, ty - 11, 2, 2, P.gold);
      c.rect(w - 24, ty - 5, 12, 6, P.paper);
      c.line(w - 22, ty - 3, w - 14, ty - 3, P.rose);
    }
  }, { shadow: [w / 2, h - 2, w / 2, 3] });
}

/** A mannequin on a stand wearing a dress. */
function mannequin() {
  const w = 24, h = 48;
  return sprite(w, h, (c) => {
    c.rect(11, 38, 2, 7, P.barkDark);
    c.rect(6, 44, 12, 2, P.bark);
    ball(c, 12, 6, 3.5, 4, P.cream);
    c.rect(11, 9, 2, 3, P.cream);
    c.polygon([[6, 12], [18, 12], [16, 22], [20, 38], [4, 38], [8, 22]], P.rose);
    c.hline(8, 16, 22, P.gold);
    c.each(4, 12, 16, 27, (x, y) => (c.alpha(x, y) > 0 && (x + y) % 6 === 0 && y > 24 ? lighten(P.rose, 0.25) : null));
    ball(c, 12, 13, 5, 2, P.pink);
  }, { shadow: [12, h - 2, 8, 2] });
}

/** A clothes rack: a rail on two feet with hanging garments. @param {'shirts' | 'bottoms'} kind */
function rack(kind) {
  const w = 48, h = 48;
  return sprite(w, h, (c) => {
    c.vline(3, 4, h - 4, P.stoneLight);
    c.vline(w - 4, 4, h - 4, P.stone);
    c.hline(1, w - 2, 4, P.stonePale);
    c.hline(0, 7, h - 3, P.stone);
    c.hline(w - 8, w - 1, h - 3, P.stone);
    const hues = [P.blue, P.berry, P.yellow, P.teal, P.lavender, P.coral];
    for (let i = 0; i < 6; i++) {
      const x = 6 + i * 6;
      const hue = /** @type {RGBA} */ (hues[i]);
      c.vline(x + 3, 5, 7, P.stoneDark);
      if (kind === 'shirts') {
        c.polygon([[x, 8], [x + 7, 8], [x + 7, 28], [x, 28]], hue);
        c.rect(x - 1, 8, 2, 8, darken(hue, 0.1));
        c.rect(x + 6, 8, 2, 8, darken(hue, 0.2));
        c.px(x + 3, 9, P.paper);
      } else {
        c.rect(x, 8, 7, 4, hue);
        c.rect(x, 12, 3, 18, hue);
        c.rect(x + 4, 12, 3, 18, darken(hue, 0.15));
      }
      c.vline(x, 9, 26, lighten(hue, 0.25));
    }
  }, { shadow: [w / 2, h - 2, w / 2 - 2, 2] });
}

/** A small round stand with a tray of glasses. */
function glassesStand() {
  const w = 24, h = 44;
  return sprite(w, h, (c) => {
    c.rect(11, 16, 2, 24, P.wood);
    c.rect(5, 40, 14, 2, P.bark);
    c.rect(2, 4, 20, 13, P.cream);
    c.strokeRect(2, 4, 20, 13, P.woodLight);
    for (const [y, hue] of /** @type {Array<[number, RGBA]>} */ ([[7, P.ink], [12, P.rose]])) {
      c.strokeRect(5, y, 5, 3, hue);
      c.strokeRect(13, y, 5, 3, hue);
      c.hline(10, 12, y + 1, hue);
      c.px(6, y + 1, P.sky);
      c.px(14, y + 1, P.sky);
    }
  }, { shadow: [12, h - 2, 8, 2] });
}

/** A sandwich chalkboard easel. */
function chalkboard() {
  const w = 32, h = 40;
  return sprite(w, h, (c) => {
    c.line(4, h - 3, 9, 2, P.wood);
    c.line(27, h - 3, 22, 2, P.wood);
    c.rect(5, 4, 22, 24, P.woodLight);
    c.rect(7, 6, 18, 20, mix(P.grassDeep, P.ink, 0.4));
    drawText(c, 'MENU', 8, 8, P.paper);
    c.hline(9, 22, 15, P.pink);
    c.hline(9, 19, 18, P.paper);
    c.hline(9, 21, 21, P.paper);
    c.px(22, 18, P.yellow);
  }, { shadow: [16, h - 2, 12, 2] });
}

/** A woven rug with a border and a centre medallion. @param {RGBA} main @param {RGBA} trim */
function rug(main, trim) {
  const w = 64, h = 40;
  const out = new Canvas(w, h);
  out.each(2, 2, w - 4, h - 4, (x, y) => {
    const bx = Math.min(x - 2, w - 3 - x);
    const by = Math.min(y - 2, h - 3 - y);
    const edge = Math.min(bx, by);
    if (edge < 2) return trim;
    if (edge < 4) return (x + y) % 4 < 2 ? P.cream : main;
    const cx = (x - w / 2) / (w / 2 - 8);
    const cy = (y - h / 2) / (h / 2 - 8);
    const d = Math.abs(cx) + Math.abs(cy);
    if (d < 0.45) return d < 0.22 ? P.gold : trim;
    return (x * 3 + y) % 7 === 0 ? darken(main, 0.12) : main;
  });
  for (let x = 3; x < w - 3; x += 2) { out.put(x, 1, P.cream); out.put(x, h - 2, P.cream); }
  return out;
}

/** A wall lantern on a bracket. */
function wallLantern() {
  const w = 16, h = 28;
  return sprite(w, h, (c) => {
    c.rect(7, 0, 2, 5, P.stoneDark);
    c.rect(3, 5, 10, 2, P.stoneDark);
    c.rect(4, 7, 8, 13, P.gold);
    c.rect(5, 8, 6, 11, P.yellow);
    c.rect(6, 9, 2, 6, P.paper);
    c.vline(4, 7, 19, P.stoneDark);
    c.vline(11, 7, 19, P.stoneDark);
    c.rect(3, 20, 10, 2, P.stoneDark);
    c.rect(6, 22, 4, 3, P.stoneDark);
  });
}

/** A framed picture of the valley. */
function picture() {
  const w = 32, h = 26;
  return sprite(w, h, (c) => {
    c.rect(0, 0, w, h, P.woodLight);
    c.strokeRect(1, 1, w - 2, h - 2, P.wood);
    c.gradientV(4, 4, w - 8, 9, P.sky, P.foam);
    c.each(4, 13, w - 8, 9, (x, y) => (y < 15 + Math.round(2 * Math.sin(x / 3)) ? P.grassLight : P.grass));
    ball(c, 20, 9, 3, 3, P.gold);
    c.polygon([[6, 14], [11, 8], [16, 14]], P.stoneLight);
    c.put(11, 8, P.snow);
  }, { rim: false });
}

/** A shaft of window light falling on the floor (soft, see-through). @param {RGBA} tint @param {number} w @param {number} h */
function windowLight(tint, w = 48, h = 64) {
  const c = new Canvas(w, h);
  for (let y = 0; y < h; y++) {
    const t = y / h;
    const x0 = Math.round(8 - t * 8 + t * 14);
    const x1 = Math.round(w - 8 - t * 8 + t * 14);
    for (let x = x0; x < Math.min(w, x1); x++) {
      const a = 60 * (1 - t * 0.6) * (x === x0 || x === x1 - 1 ? 0.5 : 1);
      const bar = (x - x0) === Math.floor((x1 - x0) / 2) ? 0.55 : 1;
      c.put(x, y, [tint[0], tint[1], tint[2], Math.round(a * bar)]);
    }
  }
  return c;
}

/** A soft floor shade (see-through plum oval). */
function floorShade() {
  const w = 128, h = 48;
  const c = new Canvas(w, h);
  c.each(0, 0, w, h, (x, y) => {
    const nx = (x + 0.5 - w / 2) / (w / 2);
    const ny = (y + 0.5 - h / 2) / (h / 2);
    const d = nx * nx + ny * ny;
    return d < 1 ? [P.ink[0], P.ink[1], P.ink[2], Math.round(46 * (1 - d))] : null;
  });
  return c;
}

/**
 * A slanted side wall of a shop room: the wall seen edge-on going back into the room, with its
 * skirting and a lit top edge. The right one is the mirror image.
 * @param {RGBA} wall @param {RGBA} trim @param {boolean} right
 */
function wallSlant(wall, trim, right) {
  const w = 32, h = 128;
  const c = new Canvas(w, h);
  for (let y = 0; y < h; y++) {
    const edge = Math.round(w - 4 - (y / h) * 0) - Math.round(Math.max(0, 20 - y) * 1.0);
    for (let x = 0; x < Math.max(4, edge); x++) {
      let col = x < 3 ? darken(wall, 0.35) : wall;
      if (y > h - 14) col = y === h - 14 ? lighten(trim, 0.25) : trim;
      if ((x + Math.floor(y / 8)) % 9 === 0 && y <= h - 14) col = darken(wall, 0.08);
      if (x >= edge - 2) col = lighten(col, 0.22);
      c.put(x, y, col);
    }
  }
  c.each(0, 0, w, h, (x, y) => (c.alpha(x, y) > 0 ? darken(c.get(x, y), (1 - x / w) * 0.18) : null));
  return right ? c.flippedX() : c;
}

/** A barrel of wooden staves with iron hoops. @param {number} w @param {number} h */
function barrel(w = 22, h = 28) {
  return sprite(w, h, (c) => {
    for (let y = 3; y < h - 3; y++) {
      const bulge = Math.round(Math.sin(((y - 3) / (h - 6)) * Math.PI) * 2);
      for (let x = 2 - bulge; x < w - 2 + bulge; x++) {
        const t = (x - (2 - bulge)) / (w - 4 + bulge * 2);
        let col = t < 0.2 ? lighten(P.wood, 0.2) : t > 0.75 ? darken(P.wood, 0.25) : P.wood;
        if ((x - 2) % 4 === 3) col = darken(col, 0.2);
        c.put(x, y, col);
      }
    }
    for (const y of [6, h - 7]) c.each(0, y, w, 2, (x, yy) => (c.alpha(x, yy) > 0 ? (x < w / 3 ? P.stoneLight : P.stoneDark) : null));
    c.each(2, 1, w - 4, 4, (x, y) => { const nx = (x + 0.5 - w / 2) / (w / 2 - 2); const ny = (y - 3) / 2; return nx * nx + ny * ny <= 1 ? (ny < 0 ? P.woodLight : mix(P.woodLight, P.wood, 0.5)) : null; });
  }, { shadow: [w / 2, h - 2, w / 2 - 1, 2] });
}

/** A tied grain sack. */
function sack() {
  const w = 22, h = 24;
  return sprite(w, h, (c) => {
    ball(c, 11, 15, 9, 8, mix(P.straw, P.cream, 0.5));
    c.rect(8, 4, 6, 5, mix(P.straw, P.cream, 0.5));
    c.hline(7, 14, 7, P.bark);
    c.rect(9, 2, 4, 2, mix(P.straw, P.cream, 0.35));
    drawText(c, 'R', 9, 12, P.soil);
  }, { shadow: [11, h - 2, 9, 2] });
}

/** A potted plant with broad leaves. */
function pottedPlant() {
  const w = 24, h = 40;
  return sprite(w, h, (c) => {
    c.polygon([[5, 28], [19, 28], [17, 38], [7, 38]], P.brick);
    c.rect(4, 27, 16, 3, lighten(P.brick, 0.2));
    for (const [dx, dy, len] of [[-1, -1, 12], [1, -1, 12], [0, -1, 16], [-1, 0, 9], [1, 0, 9]]) {
      for (let k = 0; k < len; k++) {
        const x = 12 + dx * k * 0.55;
        const y = 26 + dy * k - (dy === 0 ? -k * 0.1 + 2 : 0);
        ball(c, x, y, 2.6 - k / len, 2.2, k % 2 ? P.grassDark : P.grass);
      }
    }
  }, { shadow: [12, h - 2, 8, 2] });
}

/** A bucket of cut flowers. */
function flowerBucket() {
  const w = 32, h = 32;
  return sprite(w, h, (c) => {
    c.polygon([[7, 18], [25, 18], [23, 30], [9, 30]], P.stoneLight);
    c.rect(6, 17, 20, 2, P.stonePale);
    foliage(c, [[10, 13, 5], [16, 10, 6], [22, 13, 5]], GREEN, 61);
    const rnd = random(61);
    for (let i = 0; i < 9; i++) flower(c, rnd.int(7, 25), rnd.int(5, 15), FLOWERS[i % FLOWERS.length] ?? P.pink);
  }, { shadow: [16, h - 2, 10, 2] });
}

/** A glass-fronted cabinet. */
function cabinet() {
  const w = 40, h = 56;
  return sprite(w, h, (c) => {
    box(c, 0, 0, w, h - 2, 4, P.wood);
    for (const x of [3, w / 2 + 1]) {
      c.rect(x, 7, w / 2 - 4, 26, mix(P.sky, P.navy, 0.35));
      c.line(x + 2, 9, x + 6, 13, P.foam);
      c.hline(x, x + w / 2 - 5, 19, P.woodLight);
      ball(c, x + 5, 17, 2, 2, P.teal);
      ball(c, x + 9, 30, 2, 2, P.gold);
    }
    c.rect(3, 36, w - 6, 15, darken(P.wood, 0.08));
    c.strokeRect(4, 37, w / 2 - 5, 13, darken(P.wood, 0.3));
    c.strokeRect(w / 2 + 1, 37, w / 2 - 5, 13, darken(P.wood, 0.3));
    c.px(w / 2 - 3, 43, P.gold);
    c.px(w / 2 + 2, 43, P.gold);
  }, { shadow: [w / 2, h - 2, w / 2, 2] });
}

/** A display table with goods fanned on it. */
function displayTable() {
  const w = 48, h = 36;
  return sprite(w, h, (c) => {
    c.rect(2, 14, w - 4, 6, P.paper);
    c.hline(2, w - 3, 14, lighten(P.paper, 0.3));
    c.each(2, 20, w - 4, 10, (x) => ((x >> 2) % 2 ? P.rose : P.petal));
    c.hline(2, w - 3, 29, darken(P.rose, 0.3));
    c.rect(4, 30, 2, 4, P.bark);
    c.rect(w - 6, 30, 2, 4, P.bark);
    ball(c, 12, 11, 5, 4, P.orange);
    ball(c, 24, 10, 5, 5, P.berry);
    ball(c, 36, 11, 5, 4, P.grassLight);
    c.rect(18, 3, 12, 5, P.straw);
  }, { shadow: [w / 2, h - 2, w / 2 - 2, 2] });
}

/** Nesting boxes: a row of straw-filled cubbies with an egg or two. */
function nestBoxes() {
  const w = 96, h = 40;
  return sprite(w, h, (c) => {
    planksH(c, 0, 0, w, h - 2, P.wood, 4, 7);
    c.rect(0, 0, w, 3, P.woodLight);
    for (let i = 0; i < 4; i++) {
      const x = 4 + i * 23;
      c.rect(x, 8, 19, 22, P.barkDark);
      c.each(x, 20, 19, 10, (xx, yy) => (hash2(xx, yy, 3) < 0.55 ? P.straw : P.gold));
      if (i % 2 === 0) ball(c, x + 9, 20, 3, 3.5, P.petal);
    }
    c.rect(0, 30, w, 8, darken(P.wood, 0.1));
  }, { shadow: [w / 2, h - 2, w / 2, 2] });
}

/** A bed of loose straw. */
function strawBed() {
  const w = 64, h = 32;
  const c = new Canvas(w, h);
  c.shadow(w / 2, h / 2 + 2, w / 2 - 2, h / 2 - 4);
  const rnd = random(17);
  for (let i = 0; i < 240; i++) {
    const a = rnd.range(0, Math.PI * 2);
    const r = Math.sqrt(rnd.next());
    const x = w / 2 + Math.cos(a) * r * (w / 2 - 4);
    const y = h / 2 + Math.sin(a) * r * (h / 2 - 4);
    const len = rnd.int(2, 4);
    const dir = rnd.pick([-1, 1]);
    const col = rnd.pick([P.straw, P.gold, mix(P.straw, P.soil, 0.3), lighten(P.straw, 0.3)]);
    for (let k = 0; k < len; k++) c.put(Math.round(x + k), Math.round(y + (dir * k) / 2), col);
  }
  return c;
}

/** Two stacked hay bales. */
function hayBales() {
  const w = 48, h = 40;
  return sprite(w, h, (c) => {
    const bale = (/** @type {number} */ x, /** @type {number} */ y, /** @type {number} */ bw) => {
      box(c, x, y, bw, 16, 5, P.straw);
      c.each(x, y, bw, 16, (xx, yy) => (hash2(xx, yy, 5) < 0.18 ? darken(P.straw, 0.2) : hash2(xx, yy, 6) < 0.1 ? P.gold : null));
      c.vline(x + 5, y + 5, y + 15, P.bark);
      c.vline(x + bw - 6, y + 5, y + 15, P.bark);
    };
    bale(2, 22, 44);
    bale(8, 8, 30);
  }, { shadow: [24, h - 2, 22, 3] });
}

// ---------------------------------------------------------------- signs and farm scenery

/** A signpost with an arrow board and a little picture. @param {'forest' | 'mine' | 'town'} kind */
function signpost(kind) {
  const w = 36, h = 40;
  return sprite(w, h, (c) => {
    c.rect(16, 14, 4, 24, P.wood);
    c.vline(16, 14, 37, P.woodLight);
    const pointRight = kind !== 'mine';
    const pts = /** @type {Array<[number, number]>} */ (pointRight ? [[2, 3], [28, 3], [34, 10], [28, 17], [2, 17]] : [[8, 3], [34, 3], [34, 17], [8, 17], [2, 10]]);
    c.polygon(pts, P.woodLight);
    planksH(c, 2, 3, 32, 14, P.woodLight, 7, kind.length);
    for (let y = 0; y < 20; y++) for (let x = 0; x < w; x++) if (!insidePoly(pts, x + 0.5, y + 0.5) && y < 18 && !(x >= 16 && x < 20 && y >= 14)) c.put(x, y, CLEAR);
    const ox = pointRight ? 8 : 14;
    if (kind === 'forest') {
      c.polygon([[ox + 4, 5], [ox + 9, 15], [ox - 1, 15]], P.grassDark);
      c.polygon([[ox + 11, 7], [ox + 15, 15], [ox + 7, 15]], P.leafTeal);
    } else if (kind === 'mine') {
      c.line(ox + 2, 14, ox + 11, 5, P.wood);
      c.line(ox + 7, 5, ox + 14, 9, P.stonePale);
      c.line(ox + 6, 6, ox + 10, 4, P.stonePale);
    } else {
      c.polygon([[ox + 1, 10], [ox + 6, 5], [ox + 11, 10]], P.roof);
      c.rect(ox + 2, 10, 8, 5, P.cream);
      c.rect(ox + 5, 12, 2, 3, P.wood);
      c.polygon([[ox + 10, 10], [ox + 14, 6], [ox + 18, 10]], P.roofBlue);
      c.rect(ox + 11, 10, 6, 5, P.cream);
    }
    foliage(c, [[13, 37, 4], [22, 37, 3.5]], GREEN, 3);
  }, { shadow: [18, h - 2, 9, 2] });
}

/** @param {Array<[number, number]>} pts @param {number} x @param {number} y */
function insidePoly(pts, x, y) {
  let inside = false;
  for (let i = 0, j = pts.length - 1; i < pts.length; j = i++) {
    const [xi, yi] = /** @type {[number, number]} */ (pts[i]);
    const [xj, yj] = /** @type {[number, number]} */ (pts[j]);
    if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

/** A farm fence section: two posts and two rails (horizontal) or a post column (vertical). @param {boolean} vertical */
function farmFence(vertical) {
  if (!vertical) {
    const w = 64, h = 32;
    return sprite(w, h, (c) => {
      c.rect(0, 11, w, 4, P.woodLight);
      c.rect(0, 20, w, 4, P.wood);
      c.hline(0, w - 1, 11, lighten(P.woodLight, 0.2));
      for (const x of [3, w / 2 - 2, w - 8]) {
        c.rect(x, 5, 5, 24, P.wood);
        c.rect(x, 5, 5, 2, lighten(P.woodLight, 0.25));
        c.vline(x, 7, 28, P.woodLight);
      }
    }, { shadow: [w / 2, h - 3, w / 2, 2] });
  }
  const w = 16, h = 64;
  return sprite(w, h, (c) => {
    c.rect(6, 0, 4, h - 4, P.woodLight);
    c.vline(6, 0, h - 4, lighten(P.woodLight, 0.2));
    for (const y of [2, h / 2 - 4, h - 16]) {
      c.rect(4, y, 8, 12, P.wood);
      c.rect(4, y, 8, 2, lighten(P.woodLight, 0.25));
    }
  }, { shadow: [8, h - 3, 6, 2] });
}

/** A plank pier running into the water. */
function pier() {
  const w = 64, h = 96;
  return sprite(w, h, (c) => {
    for (const x of [4, w - 10]) for (const y of [20, 56, 88]) c.rect(x, y, 6, 8, P.barkDark);
    planksH(c, 2, 0, w - 4, h - 10, P.woodLight, 6, 4);
    for (let y = 0; y < h - 10; y += 6) { c.px(6, y + 2, P.stoneDark); c.px(w - 7, y + 2, P.stoneDark); }
    c.rect(2, h - 12, w - 4, 3, darken(P.wood, 0.25));
  });
}

/** Stone steps down a bank. */
function stoneStairs() {
  const w = 64, h = 64;
  return sprite(w, h, (c) => {
    for (let s = 0; s < 4; s++) {
      const y = s * 16;
      c.rect(0, y, w, 16, P.stone);
      c.rect(0, y, w, 5, P.stonePale);
      c.hline(0, w - 1, y + 5, lighten(P.stone, 0.15));
      bricks(c, 0, y + 6, w, 10, P.stone, { bw: 9, bh: 4 });
    }
  }, { rim: false });
}

/** A wooden handrail for stairs. */
function stairRail() {
  const w = 12, h = 64;
  return sprite(w, h, (c) => {
    c.rect(4, 0, 4, h, P.woodLight);
    c.vline(4, 0, h - 1, lighten(P.woodLight, 0.2));
    for (const y of [0, 30, h - 6]) c.rect(2, y, 8, 6, P.wood);
  });
}

/** A farm lamp post: a wooden pole with a hooded lamp on an arm. */
function lightPole() {
  const w = 24, h = 80;
  return sprite(w, h, (c) => {
    c.rect(6, 12, 4, h - 16, P.wood);
    c.vline(6, 12, h - 5, P.woodLight);
    c.rect(3, h - 7, 10, 4, P.bark);
    c.rect(6, 14, 14, 2, P.barkDark);
    c.rect(14, 16, 8, 4, P.stoneDark);
    c.rect(15, 20, 6, 7, P.gold);
    c.rect(16, 21, 3, 4, P.paper);
    c.rect(14, 27, 8, 2, P.stoneDark);
  }, { shadow: [9, h - 3, 7, 2] });
}

/** The farm mailbox (16 × 24). */
function mailbox() {
  const w = 16, h = 24;
  return sprite(w, h, (c) => {
    c.rect(7, 12, 3, 11, P.wood);
    c.rect(2, 3, 12, 10, P.roofBlue);
    ball(c, 8, 5, 6, 3, P.roofBlue);
    c.rect(2, 5, 12, 8, P.roofBlue);
    c.rect(4, 7, 8, 4, darken(P.roofBlue, 0.25));
    c.rect(13, 2, 2, 6, P.berry);
    c.rect(13, 2, 3, 2, P.berry);
    c.px(5, 8, P.paper);
  }, { shadow: [8, h - 2, 6, 2] });
}

// ---------------------------------------------------------------- farmhouse furniture

function fridge() {
  const w = 32, h = 56;
  return sprite(w, h, (c) => {
    c.rect(2, 2, 28, 52, P.foam);
    ball(c, 16, 5, 14, 3, P.foam);
    c.rect(2, 4, 28, 50, mix(P.foam, P.snow, 0.5));
    c.hline(3, 28, 22, darken(P.foam, 0.3));
    c.rect(24, 9, 2, 9, P.stoneLight);
    c.rect(24, 26, 2, 14, P.stoneLight);
    c.rect(7, 10, 5, 4, P.coral);
    c.rect(14, 12, 4, 4, P.yellow);
    c.vline(28, 4, 52, darken(P.foam, 0.2));
  }, { shadow: [16, h - 2, 14, 2] });
}

function stove() {
  const w = 32, h = 44;
  return sprite(w, h, (c) => {
    box(c, 1, 6, 30, 36, 7, P.stonePale);
    c.rect(4, 7, 9, 4, P.stoneDark);
    c.rect(18, 7, 9, 4, P.stoneDark);
    c.rect(5, 8, 7, 2, P.rose);
    c.rect(5, 18, 22, 15, P.stoneDark);
    c.rect(7, 20, 18, 11, mix(P.stoneDark, P.orange, 0.25));
    c.hline(7, 24, 20, P.stoneLight);
    for (const x of [7, 13, 19, 25]) c.rect(x, 14, 2, 2, P.ink);
    ball(c, 10, 4, 5, 3, P.stone);
    c.rect(5, 1, 10, 4, P.stone);
    c.rect(14, 2, 6, 1, P.stoneDark);
  }, { shadow: [16, h - 2, 14, 2] });
}

function bed() {
  const w = 48, h = 64;
  return sprite(w, h, (c) => {
    c.rect(1, 0, w - 2, 14, P.wood);
    c.rect(1, 0, w - 2, 3, P.woodLight);
    c.rect(3, 4, w - 6, 7, darken(P.wood, 0.15));
    c.rect(3, 12, w - 6, 44, P.paper);
    ball(c, 14, 17, 8, 4, P.petal);
    ball(c, 34, 17, 8, 4, P.petal);
    c.rect(3, 26, w - 6, 30, P.blue);
    c.each(3, 26, w - 6, 30, (x, y) => ((x + y) % 8 === 0 || (x - y + 64) % 8 === 0 ? lighten(P.blue, 0.2) : null));
    c.rect(3, 26, w - 6, 3, P.paper);
    c.rect(1, 54, w - 2, 8, P.wood);
    c.rect(1, 54, w - 2, 2, P.woodLight);
  }, { shadow: [w / 2, h - 2, w / 2, 2] });
}

function tv() {
  const w = 40, h = 36;
  return sprite(w, h, (c) => {
    box(c, 2, 22, 36, 12, 3, P.wood);
    c.rect(6, 2, 28, 20, P.stoneDark);
    c.rect(8, 4, 20, 15, mix(P.navy, P.teal, 0.35));
    c.line(10, 6, 14, 6, P.foam);
    c.px(10, 7, P.foam);
    c.rect(30, 6, 2, 2, P.coral);
    c.rect(30, 10, 2, 2, P.stoneLight);
    c.line(14, 0, 17, 2, P.stone);
    c.line(26, 0, 23, 2, P.stone);
  }, { shadow: [20, h - 2, 18, 2] });
}

function diningTable() {
  const w = 64, h = 44;
  return sprite(w, h, (c) => {
    c.rect(2, 6, w - 4, 22, P.woodLight);
    planksH(c, 2, 6, w - 4, 22, P.woodLight, 5, 8);
    c.rect(2, 28, w - 4, 5, P.wood);
    for (const x of [5, w - 9]) c.rect(x, 33, 4, 9, P.wood);
    c.rect(18, 9, 28, 16, P.petal);
    c.each(18, 9, 28, 16, (x, y) => ((x >> 2) + (y >> 2)) % 2 ? P.pink : null);
    ball(c, 32, 15, 5, 3, P.cream);
    ball(c, 32, 14, 3, 2, P.orange);
  }, { shadow: [w / 2, h - 2, w / 2 - 2, 2] });
}

function chair() {
  const w = 20, h = 32;
  return sprite(w, h, (c) => {
    c.rect(3, 0, 14, 14, P.wood);
    c.rect(5, 2, 10, 9, P.woodLight);
    c.rect(2, 14, 16, 5, P.woodLight);
    c.rect(2, 14, 16, 2, lighten(P.woodLight, 0.2));
    c.rect(3, 19, 3, 11, P.wood);
    c.rect(14, 19, 3, 11, P.wood);
  }, { shadow: [10, h - 2, 8, 2] });
}

function wallCalendar() {
  const w = 20, h = 24;
  return sprite(w, h, (c) => {
    c.rect(1, 3, 18, 20, P.paper);
    c.rect(1, 3, 18, 6, P.berry);
    drawText(c, '17', 3, 3, P.paper);
    for (let y = 0; y < 3; y++) for (let x = 0; x < 4; x++) c.rect(3 + x * 4, 11 + y * 4, 2, 2, x === 2 && y === 1 ? P.berry : P.stoneLight);
    c.rect(9, 0, 2, 4, P.stoneDark);
  }, { rim: false });
}

// ---------------------------------------------------------------- ranch pieces inside buildings

function feedingTrough() {
  const w = 64, h = 24;
  return sprite(w, h, (c) => {
    c.polygon([[2, 6], [62, 6], [58, 20], [6, 20]], P.wood);
    planksH(c, 4, 10, 56, 10, P.wood, 5, 2);
    c.rect(2, 4, 60, 4, P.woodLight);
    c.rect(5, 6, 54, 3, P.soilDark);
    c.each(6, 5, 52, 3, (x, y) => (hash2(x, y, 8) < 0.5 ? P.straw : null));
    for (const x of [6, 54]) c.rect(x, 20, 4, 3, P.bark);
  }, { shadow: [32, h - 2, 30, 2] });
}

function breedingNest() {
  const w = 48, h = 32;
  return sprite(w, h, (c) => {
    ball(c, 24, 20, 21, 10, P.straw, { flat: 0.6 });
    c.each(0, 0, w, h, (x, y) => (c.alpha(x, y) > 0 && hash2(x, y, 9) < 0.25 ? darken(P.straw, 0.25) : null));
    ball(c, 24, 17, 14, 5, P.soil);
    c.each(10, 12, 28, 10, (x, y) => (c.alpha(x, y) > 0 && hash2(x, y, 10) < 0.3 ? P.gold : null));
    c.px(24, 4, P.pink); c.px(23, 5, P.pink); c.px(25, 5, P.pink); c.px(24, 6, P.pink); c.px(22, 4, P.pink); c.px(26, 4, P.pink);
  }, { shadow: [24, h - 2, 21, 3] });
}

function breedingBoard() {
  const w = 40, h = 48;
  return sprite(w, h, (c) => {
    c.rect(4, 18, 3, 28, P.wood);
    c.rect(33, 18, 3, 28, P.wood);
    c.rect(1, 2, 38, 28, P.woodLight);
    c.rect(3, 4, 34, 24, P.cream);
    c.rect(6, 7, 12, 9, P.paper);
    c.rect(21, 9, 12, 8, P.paper);
    c.rect(8, 19, 24, 6, P.paper);
    c.px(11, 7, P.berry); c.px(26, 9, P.blue); c.px(19, 19, P.grass);
    c.hline(8, 15, 11, P.stone); c.hline(23, 30, 13, P.stone); c.hline(10, 29, 22, P.stone);
    c.px(12, 1, P.pink); c.px(11, 0, P.pink); c.px(13, 0, P.pink);
  }, { shadow: [20, h - 2, 16, 2] });
}

function plantBreedingTable() {
  const w = 64, h = 40;
  return sprite(w, h, (c) => {
    c.rect(2, 12, w - 4, 12, P.woodLight);
    planksH(c, 2, 12, w - 4, 12, P.woodLight, 4, 11);
    c.rect(2, 24, w - 4, 4, P.wood);
    for (const x of [5, w - 9]) c.rect(x, 28, 4, 10, P.wood);
    for (let i = 0; i < 3; i++) {
      const x = 10 + i * 18;
      c.rect(x, 10, 10, 6, P.brick);
      c.hline(x - 1, x + 10, 10, lighten(P.brick, 0.25));
      c.rect(x + 1, 10, 8, 2, P.soilDark);
      c.vline(x + 5, 3, 10, P.grass);
      ball(c, x + 3, 6, 2, 1.5, P.grass);
      ball(c, x + 7, 5, 2, 1.5, P.grassLight);
    }
    c.rect(w - 14, 15, 8, 5, P.paper);
  }, { shadow: [w / 2, h - 2, w / 2 - 2, 2] });
}

export default function generate(/** @type {Ctx} */ ctx) {
  const D = '/assets/entities/decor';
  // rocks, litter and forest finds
  ctx.png(`${D}/rock.png`, boulder(28, 22, 1));
  ctx.png(`${D}/litter/weed_1.png`, weeds(20, 18, 2));
  ctx.png(`${D}/litter/weed_2.png`, weeds(24, 20, 3, P.grassLight));
  ctx.png(`${D}/litter/branch_1.png`, branch(28, 14, 4));
  ctx.png(`${D}/litter/branch_2.png`, branch(26, 16, 5));
  ctx.png(`${D}/litter/pebbles_1.png`, pebbles(22, 14, 6));
  ctx.png(`${D}/litter/pebbles_2.png`, pebbles(26, 16, 7, P.stonePale));
  const F = '/assets/entities/forest';
  ctx.png(`${F}/forest_weed_1.png`, weeds(22, 22, 12, P.grassDark));
  ctx.png(`${F}/forest_weed_2.png`, weeds(26, 24, 13, P.moss));
  ctx.png(`${F}/forest_rock_1.png`, boulder(30, 24, 14, { moss: true }));
  ctx.png(`${F}/forest_rock_2.png`, boulder(34, 26, 15, { moss: true, stone: P.stoneLight }));
  ctx.png(`${F}/forest_pebbles_1.png`, pebbles(24, 16, 16, P.stoneLight));
  ctx.png(`${F}/forest_pebbles_2.png`, pebbles(28, 18, 17, mix(P.stoneLight, P.moss, 0.25)));

  // town garden and festival planters
  const T = `${D}/town`;
  ctx.png(`${T}/flower_bed.png`, flowerBed());
  ctx.png(`${T}/hedge.png`, hedge());
  ctx.png(`${T}/low_fence.png`, lowFence());
  ctx.png(`${T}/planter_bush.png`, planterBush());
  const kp = festivalPlanter(39, 'krathong');
  const cp = festivalPlanter(36, 'christmas');
  ctx.png(`${T}/krathong_planter.png`, kp);
  ctx.png(`${T}/krathong_planter_flip.png`, kp.flippedX());
  ctx.png(`${T}/christmas_planter.png`, cp);
  ctx.png(`${T}/christmas_planter_flip.png`, cp.flippedX());

  // shop furniture
  const S = `${D}/shop`;
  ctx.png(`${S}/shelf_a.png`, shelfUnit(64, 64, P.wood, ['seeds', 'pots', 'jars'], 1));
  ctx.png(`${S}/shelf_b.png`, shelfUnit(64, 64, P.wood, ['jars', 'boxes', 'bottles'], 2));
  ctx.png(`${S}/shelf_c.png`, shelfUnit(48, 64, P.woodLight, ['boxes', 'seeds', 'boxes'], 3));
  ctx.png(`${S}/shelf_d.png`, shelfUnit(32, 64, P.bark, ['bottles', 'jars', 'pots'], 4));
  ctx.png(`${S}/counter.png`, counter(96, 40, P.wood, P.woodLight, 'till'));
  ctx.png(`${S}/plant_counter.png`, counter(96, 44, mix(P.wood, P.grassDark, 0.2), P.woodLight, 'plants'));
  ctx.png(`${S}/rose_counter.png`, counter(96, 40, mix(P.petal, P.pink, 0.35), P.paper, 'cloth'));
  ctx.png(`${S}/rose_shelf.png`, shelfUnit(64, 64, mix(P.petal, P.pink, 0.4), ['cloth', 'shirts', 'cloth'], 5));
  ctx.png(`${S}/rose_mannequin.png`, mannequin());
  ctx.png(`${S}/rose_shirt_rack.png`, rack('shirts'));
  ctx.png(`${S}/rose_bottoms_rack.png`, rack('bottoms'));
  ctx.png(`${S}/rose_hat_shelf.png`, shelfUnit(40, 48, mix(P.petal, P.pink, 0.4), ['hats', 'hats'], 6));
  ctx.png(`${S}/rose_glasses_stand.png`, glassesStand());
  ctx.png(`${S}/rose_shoe_shelf.png`, shelfUnit(40, 40, mix(P.petal, P.pink, 0.4), ['shoes', 'shoes'], 7));
  ctx.png(`${S}/display.png`, displayTable());
  ctx.png(`${S}/flowers.png`, flowerBucket());
  ctx.png(`${S}/cabinet.png`, cabinet());
  ctx.png(`${S}/sack.png`, sack());
  ctx.png(`${S}/barrel.png`, barrel());
  ctx.png(`${S}/plant.png`, pottedPlant());
  ctx.png(`${S}/chalk.png`, chalkboard());
  ctx.png(`${S}/rug.png`, rug(P.rose, P.wine));
  ctx.png(`${S}/lantern.png`, wallLantern());
  ctx.png(`${S}/picture.png`, picture());
  ctx.png(`${S}/window_light.png`, windowLight(P.gold));
  const shopWall = mix(P.cream, P.peach, 0.35);
  ctx.png(`${S}/wall_slant_left.png`, wallSlant(shopWall, P.wood, false));
  ctx.png(`${S}/wall_slant_right.png`, wallSlant(shopWall, P.wood, true));
  const G = `${D}/general-shop`;
  const gWall = mix(P.sky, P.cream, 0.55);
  ctx.png(`${G}/wall_slant_left.png`, wallSlant(gWall, P.roofBlue, false));
  ctx.png(`${G}/wall_slant_right.png`, wallSlant(gWall, P.roofBlue, true));
  ctx.png(`${G}/window_light.png`, windowLight(P.paper));
  ctx.png(`${G}/floor_shade.png`, floorShade());
  ctx.png(`${G}/shelf_b.png`, shelfUnit(64, 64, P.roofBlue, ['jars', 'bottles', 'boxes'], 8));
  ctx.png(`${G}/shelf_c.png`, shelfUnit(48, 64, P.roofBlue, ['boxes', 'jars', 'cloth'], 9));
  const R = `${D}/ranch`;
  const rWall = mix(P.woodLight, P.cream, 0.4);
  ctx.png(`${R}/shelf.png`, shelfUnit(64, 56, P.wood, ['feed', 'tools'], 10));
  ctx.png(`${R}/wall_slant_left.png`, wallSlant(rWall, P.bark, false));
  ctx.png(`${R}/wall_slant_right.png`, wallSlant(rWall, P.bark, true));
  ctx.png(`${R}/nest_boxes.png`, nestBoxes());
  ctx.png(`${R}/straw_bed.png`, strawBed());
  ctx.png(`${R}/hay_bales.png`, hayBales());

  // signs, farm scenery, house furniture, ranch pieces
  for (const k of /** @type {const} */ (['forest', 'mine', 'town'])) ctx.png(`/assets/entities/signs/sign_${k}.png`, signpost(k));
  const FA = '/assets/entities/farm';
  ctx.png(`${FA}/fence.png`, farmFence(false));
  ctx.png(`${FA}/fence_v.png`, farmFence(true));
  ctx.png(`${FA}/pier.png`, pier());
  ctx.png(`${FA}/stairs.png`, stoneStairs());
  ctx.png(`${FA}/stair_rail.png`, stairRail());
  ctx.png(`${FA}/light_pole.png`, lightPole());
  ctx.png(`${FA}/mailbox.png`, mailbox());
  const H = '/assets/entities/house';
  ctx.png(`${H}/fridge.png`, fridge());
  ctx.png(`${H}/stove.png`, stove());
  ctx.png(`${H}/bed.png`, bed());
  ctx.png(`${H}/tv.png`, tv());
  ctx.png(`${H}/dining_table.png`, diningTable());
  ctx.png(`${H}/chair.png`, chair());
  ctx.png(`${H}/wall_calendar.png`, wallCalendar());
  const RA = '/assets/entities/ranch';
  ctx.png(`${RA}/feeding_trough.png`, feedingTrough());
  ctx.png(`${RA}/breeding_station_nest.png`, breedingNest());
  ctx.png(`${RA}/breeding_station_board.png`, breedingBoard());
  ctx.png(`${RA}/plant_breeding_table.png`, plantBreedingTable());
}

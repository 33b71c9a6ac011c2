// Town buildings and scenery (shops, café, halls, market stalls, the dock, the fountain, lamps,
// coin machines), the festival centrepieces and lamps, the captain's ship by repair stage, and
// the farm's ranch buildings by level with their construction sites.
import { P, mix, lighten, darken, hash2, ball, sprite, box, planksH, planksV, bricks, foliage, leafRamp, flower, windowAt } from './_sprites-lib.mjs';
import { house, awning, hangingSign } from './_buildings-lib.mjs';
import { random } from '../lib/index.mjs';

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */
/** @typedef {import('../lib/canvas.mjs').Canvas} Canvas */

const GREEN = leafRamp(P.grassDeep, P.grassDark, P.grass);
const BLOOMS = [P.pink, P.yellow, P.petal, P.coral, P.lavender];
const TOWN = '/assets/entities/town';

// ---------------------------------------------------------------- sign pictograms

/** @type {Record<string, (c: Canvas, x: number, y: number) => void>} */
const ICON = {
  seed: (c, x, y) => { c.line(x, y + 3, x, y - 1, P.grassDark); ball(c, x - 2, y - 1, 2.5, 1.6, P.grass); ball(c, x + 2, y - 2, 2.5, 1.6, P.grassLight); },
  bag: (c, x, y) => { ball(c, x, y + 1, 4, 3.5, P.straw); c.rect(x - 2, y - 4, 4, 2, P.straw); c.hline(x - 2, x + 1, y - 2, P.bark); },
  cup: (c, x, y) => { c.rect(x - 3, y - 1, 6, 4, P.paper); c.rect(x + 3, y, 2, 2, P.paper); c.hline(x - 3, x + 2, y - 1, P.soil); c.px(x - 1, y - 3, P.stonePale); c.px(x, y - 4, P.stonePale); },
  flower: (c, x, y) => { c.vline(x, y, y + 3, P.grassDark); flower(c, x, y - 1, P.pink); c.px(x + 1, y + 2, P.grass); },
  heart: (c, x, y) => { c.rect(x - 3, y - 2, 3, 3, P.rose); c.rect(x + 1, y - 2, 3, 3, P.rose); c.rect(x - 2, y + 1, 5, 1, P.rose); c.px(x, y + 2, P.rose); c.px(x - 2, y - 2, P.pink); },
  cow: (c, x, y) => { ball(c, x, y + 1, 4, 3, P.paper); c.px(x - 2, y, P.ink); c.px(x + 2, y + 2, P.ink); c.rect(x - 1, y + 2, 3, 1, P.pink); c.px(x - 4, y - 2, P.straw); c.px(x + 4, y - 2, P.straw); },
  fish: (c, x, y) => { ball(c, x, y, 4, 2, P.blue); c.polygon([[x + 3, y], [x + 6, y - 3], [x + 6, y + 3]], P.blue); c.px(x - 2, y - 1, P.ink); },
  carrot: (c, x, y) => { c.polygon([[x - 2, y - 2], [x + 2, y - 2], [x, y + 4]], P.orange); c.px(x - 1, y - 3, P.grass); c.px(x + 1, y - 4, P.grassDark); },
};

// ---------------------------------------------------------------- town buildings

function seedShop() {
  return house({
    w: 160, h: 144, roofH: 62, wall: mix(P.cream, P.straw, 0.25), wallKind: 'planks', roof: P.teal, trim: P.petal, inset: 12, seed: 11,
    gable: { x: 58, w: 44, h: 26 }, chimney: 124,
    door: { x: 71, w: 18, h: 37, glass: true, wood: P.grassDark },
    windows: [{ x: 22, y: 86, w: 20, h: 18, shutters: P.grassDark, flowers: BLOOMS }, { x: 118, y: 86, w: 20, h: 18, shutters: P.grassDark, flowers: BLOOMS }],
    awning: { x: 62, w: 36, colours: [P.grass, P.paper], y: 68 },
    sign: { x: 62, y: 80, w: 36, h: 12, icon: ICON.seed },
  }, (c) => {
    // seed boxes by the door
    for (const x of [48, 98]) {
      box(c, x, 120, 14, 10, 3, P.woodLight);
      c.each(x + 1, 119, 12, 3, (i, j) => (hash2(i, j, 2) < 0.5 ? P.grass : P.lime));
    }
    foliage(c, [[12, 132, 7], [148, 132, 7]], GREEN, 5);
  });
}

function generalShop() {
  return house({
    w: 160, h: 144, roofH: 60, wall: P.woodLight, wallKind: 'vplanks', roof: P.roofBlue, trim: P.paper, inset: 10, seed: 12, chimney: 28,
    door: { x: 70, w: 20, h: 37, glass: true, wood: P.navy },
    windows: [{ x: 16, y: 84, w: 32, h: 22, lit: true }, { x: 112, y: 84, w: 32, h: 22, lit: true }],
    awning: { x: 10, w: 140, colours: [P.blue, P.paper], y: 66 },
    sign: { x: 58, y: 44, w: 44, h: 14, board: P.navy, icon: ICON.bag },
  }, (c) => {
    // crates and a barrel of goods outside
    box(c, 20, 118, 16, 12, 3, P.wood);
    c.each(21, 116, 14, 3, (i) => (i % 3 === 0 ? P.berry : i % 3 === 1 ? P.orange : P.yellow));
    ball(c, 132, 124, 7, 8, P.wood);
    c.hline(125, 139, 120, P.stoneDark);
    c.hline(125, 139, 127, P.stoneDark);
  });
}

function cafe() {
  return house({
    w: 176, h: 144, roofH: 58, wall: mix(P.peach, P.cream, 0.45), wallKind: 'plaster', roof: P.roof, trim: P.cream, inset: 14, seed: 13, chimney: 140,
    gable: { x: 66, w: 44, h: 24 },
    door: { x: 78, w: 20, h: 37, glass: true, wood: P.wine },
    windows: [{ x: 18, y: 82, w: 40, h: 22, lit: true }, { x: 118, y: 82, w: 40, h: 22, lit: true }],
    awning: { x: 12, w: 152, colours: [P.berry, P.cream], y: 64 },
    sign: { x: 68, y: 84, w: 40, h: 0 },
  }, (c) => {
    hangingSign(c, 70, 42, 36, 14, P.wine, ICON.cup);
    // terrace table and parasol-less chairs
    for (const x of [22, 136]) {
      c.rect(x, 118, 18, 3, P.paper);
      c.vline(x + 9, 121, 130, P.stoneDark);
      c.rect(x - 6, 122, 5, 7, P.wood);
      c.rect(x + 19, 122, 5, 7, P.wood);
      ball(c, x + 6, 116, 2, 2, P.cream);
    }
    foliage(c, [[60, 132, 6], [116, 132, 6]], GREEN, 7);
    flower(c, 58, 128, P.berry);
    flower(c, 118, 129, P.yellow);
  });
}

function breedingHouse() {
  return house({
    w: 160, h: 144, roofH: 54, wall: mix(P.cream, P.grassLight, 0.15), wallKind: 'bricks', roof: P.violet, trim: P.paper, inset: 8, seed: 14,
    door: { x: 70, w: 20, h: 37, glass: true, wood: P.leafTeal },
    windows: [{ x: 16, y: 74, w: 38, h: 30, arch: true }, { x: 106, y: 74, w: 38, h: 30, arch: true }],
    sign: { x: 60, y: 60, w: 40, h: 12, board: P.leafTeal, icon: ICON.flower },
  }, (c) => {
    // plants behind the big windows, planters in front
    for (const x of [20, 110]) foliage(c, [[x + 8, 98, 6], [x + 20, 96, 7], [x + 30, 99, 5]], GREEN, x);
    for (const x of [10, 120]) {
      box(c, x, 118, 30, 12, 3, P.brick);
      foliage(c, [[x + 7, 116, 5], [x + 15, 114, 6], [x + 23, 116, 5]], GREEN, x + 1);
      flower(c, x + 8, 112, P.pink); flower(c, x + 17, 110, P.lavender); flower(c, x + 24, 113, P.yellow);
    }
    // a glass roof light
    c.rect(56, 20, 48, 16, mix(P.sky, P.foam, 0.4));
    for (let x = 56; x < 104; x += 8) c.vline(x, 20, 35, P.paper);
    c.hline(56, 103, 27, P.paper);
    c.line(60, 22, 66, 22, P.snow);
  });
}

function roseAtelier() {
  return house({
    w: 160, h: 144, roofH: 58, wall: P.petal, wallKind: 'plaster', roof: mix(P.rose, P.pink, 0.45), trim: P.paper, inset: 12, seed: 15,
    gable: { x: 56, w: 48, h: 26 },
    door: { x: 70, w: 20, h: 37, glass: true, wood: P.rose, arch: true },
    windows: [{ x: 14, y: 80, w: 40, h: 26, lit: true }, { x: 106, y: 80, w: 40, h: 26, lit: true }],
    awning: { x: 8, w: 52, colours: [P.pink, P.paper], y: 66 },
    sign: { x: 60, y: 36, w: 40, h: 0 },
  }, (c) => {
    awning(c, 100, 66, 52, [P.pink, P.paper]);
    hangingSign(c, 62, 70, 36, 12, P.rose, ICON.heart);
    // dresses in the windows
    for (const [x, hue] of /** @type {Array<[number, RGBA]>} */ ([[26, P.lavender], [40, P.coral], [118, P.sky], [132, P.yellow]])) {
      c.polygon([[x, 86], [x + 6, 86], [x + 8, 104], [x - 2, 104]], hue);
      c.rect(x + 2, 83, 2, 3, P.cream);
    }
    for (const x of [10, 130]) { c.rect(x, 122, 20, 8, P.paper); foliage(c, [[x + 5, 119, 5], [x + 14, 119, 5]], GREEN, x); flower(c, x + 5, 116, P.pink); flower(c, x + 14, 117, P.rose); }
  });
}

function ranchHouse() {
  return house({
    w: 192, h: 160, roofH: 66, wall: P.roof, wallKind: 'vplanks', roof: P.roofDark, trim: P.petal, inset: 16, seed: 16,
    gable: { x: 66, w: 60, h: 34 },
    door: { x: 78, w: 36, h: 44, wood: P.roof, double: true },
    windows: [{ x: 24, y: 92, w: 24, h: 20, shutters: P.petal, flowers: BLOOMS }, { x: 144, y: 92, w: 24, h: 20, shutters: P.petal, flowers: BLOOMS }],
    sign: { x: 74, y: 70, w: 44, h: 0 },
  }, (c) => {
    // the barn door's white cross braces
    c.line(79, 112, 95, 154, P.petal); c.line(95, 112, 79, 154, P.petal);
    c.line(97, 112, 113, 154, P.petal); c.line(113, 112, 97, 154, P.petal);
    hangingSign(c, 76, 72, 40, 12, P.woodLight, ICON.cow);
    // hay and a milk can
    box(c, 14, 136, 30, 16, 5, P.straw);
    c.vline(22, 141, 151, P.bark); c.vline(36, 141, 151, P.bark);
    c.rect(150, 134, 12, 18, P.stonePale);
    c.rect(152, 130, 8, 4, P.stoneLight);
    c.hline(150, 161, 140, P.stoneLight);
  });
}

/** A market stall: posts, a striped canopy, a counter with goods. @param {[RGBA, RGBA]} colours @param {'veg' | 'fish'} goods */
function stall(colours, goods) {
  const w = 96, h = 80;
  return sprite(w, h, (c) => {
    for (const x of [6, w - 10]) c.rect(x, 18, 4, 58, P.wood);
    // canopy
    for (let j = 0; j < 20; j++)
      for (let i = 0; i < w; i++) {
        const t = j / 20;
        const left = 8 * (1 - t);
        if (i < left || i > w - 1 - left) continue;
        const stripe = Math.floor((i - w / 2) / (8 + t * 4) + 100) % 2;
        let col = colours[stripe] ?? P.paper;
        if (j < 2) col = lighten(col, 0.25);
        c.put(i, j + 4, col);
      }
    for (let i = 0; i < w; i++) if (i % 8 >= 1 && i % 8 <= 6) c.put(i, 24, darken(colours[Math.floor(i / 8) % 2] ?? P.paper, 0.15));
    // counter
    box(c, 2, 48, w - 4, 28, 5, P.woodLight);
    planksV(c, 3, 53, w - 6, 22, P.wood, 6, 3);
    const rnd = random(goods.length);
    if (goods === 'veg') {
      for (let k = 0; k < 4; k++) {
        const x = 8 + k * 21;
        box(c, x, 40, 18, 10, 3, P.wood);
        const hue = [P.orange, P.berry, P.grassLight, P.yellow][k] ?? P.orange;
        for (let n = 0; n < 5; n++) ball(c, x + 3 + n * 3, 40 + rnd.range(-1, 1), 2.5, 2.2, hue);
      }
      c.vline(48, 26, 32, P.bark);
      ball(c, 48, 35, 4, 3, P.lime);
    } else {
      c.rect(6, 42, w - 12, 7, P.ice);
      c.hline(6, w - 7, 42, P.snow);
      for (let k = 0; k < 6; k++) {
        const x = 12 + k * 13;
        const hue = [P.blue, P.stoneLight, P.coral, P.blue, P.teal, P.stoneLight][k] ?? P.blue;
        ball(c, x, 44, 5, 2, hue);
        c.polygon([[x + 4, 44], [x + 7, 42], [x + 7, 46]], hue);
        c.px(x - 3, 43, P.ink);
      }
      for (let x = 14; x < w - 14; x += 10) { c.vline(x, 26, 30, P.stoneDark); c.px(x, 31, P.ink); }
    }
  }, { shadow: [w / 2, h - 3, w / 2 - 2, 3] });
}

function townHall() {
  return house({
    w: 256, h: 192, roofH: 78, wall: P.stonePale, wallKind: 'stone', roof: P.navy, trim: P.paper, inset: 18, seed: 17, footing: P.stone,
    door: { x: 112, w: 32, h: 46, wood: P.wood, double: true },
    windows: [
      { x: 22, y: 108, w: 20, h: 30, arch: true }, { x: 58, y: 108, w: 20, h: 30, arch: true },
      { x: 178, y: 108, w: 20, h: 30, arch: true }, { x: 214, y: 108, w: 20, h: 30, arch: true },
    ],
  }, (c) => {
    // clock tower in the middle
    const tx = 100;
    bricks(c, tx, 20, 56, 62, P.stonePale, { bw: 9, bh: 5, mortar: P.stone });
    c.rect(tx, 20, 3, 62, P.snow);
    c.rect(tx + 53, 20, 3, 62, P.stoneLight);
    c.polygon([[tx - 4, 22], [tx + 28, 0], [tx + 60, 22]], P.navy);
    c.each(tx - 4, 0, 64, 23, (x, y) => (c.get(x, y)[2] === P.navy[2] && c.get(x, y)[0] === P.navy[0] ? (x < tx + 28 - (y - 0) * 0.3 ? lighten(P.navy, 0.25) : P.navy) : null));
    c.rect(tx + 27, 0, 2, 4, P.gold);
    ball(c, tx + 28, 44, 14, 14, P.paper);
    c.each(tx + 14, 30, 30, 30, (x, y) => { const d = Math.hypot(x + 0.5 - (tx + 28), y + 0.5 - 44); return d > 12.5 && d < 14.5 ? P.gold : null; });
    c.line(tx + 28, 44, tx + 28, 35, P.ink);
    c.line(tx + 28, 44, tx + 34, 47, P.ink);
    for (let k = 0; k < 12; k++) { const a = (k / 12) * Math.PI * 2; c.px(Math.round(tx + 28 + Math.cos(a) * 10.5), Math.round(44 + Math.sin(a) * 10.5), P.stoneDark); }
    // columns and a pediment over the door
    for (const x of [98, 152]) { c.rect(x, 96, 6, 88, P.paper); c.vline(x + 5, 96, 183, P.stoneLight); c.rect(x - 2, 94, 10, 3, P.snow); }
    c.rect(94, 88, 68, 8, P.paper);
    c.hline(94, 161, 88, P.snow);
    // steps
    for (let s = 0; s < 3; s++) c.rect(104 - s * 4, 184 + s * 2 - 4, 48 + s * 8, 2, s % 2 ? P.stoneLight : P.stonePale);
    // flags
    for (const x of [14, 238]) { c.vline(x, 60, 100, P.stoneDark); c.rect(x + 1, 60, 10, 7, x < 100 ? P.berry : P.blue); }
    foliage(c, [[86, 178, 7], [170, 178, 7]], GREEN, 17);
  });
}

function beachHut() {
  const w = 112, h = 96;
  return sprite(w, h, (c) => {
    // stilts and deck
    for (const x of [14, 52, 92]) c.rect(x, 60, 5, 34, P.bark);
    planksH(c, 4, 62, 104, 8, P.woodLight, 4, 6);
    // hut body
    planksV(c, 16, 34, 80, 30, P.wood, 5, 7);
    c.rect(50, 42, 14, 22, P.barkDark);
    c.rect(52, 44, 10, 20, mix(P.wood, P.ink, 0.3));
    windowAt(c, 24, 42, 14, 10, { frame: P.sand });
    windowAt(c, 74, 42, 14, 10, { frame: P.sand });
    // thatched roof
    for (let y = 4; y < 38; y++) {
      const t = (y - 4) / 34;
      const half = 12 + t * 46;
      for (let x = Math.round(56 - half); x <= Math.round(56 + half); x++) {
        const k = (x - 56) / half;
        let col = hash2(x, y >> 1, 4) < 0.3 ? mix(P.straw, P.wood, 0.35) : k < -0.3 ? lighten(P.straw, 0.15) : k > 0.5 ? darken(P.straw, 0.18) : P.straw;
        if ((y - 4) % 8 === 7) col = darken(col, 0.2);
        c.put(x, y, col);
      }
    }
    for (let x = 10; x < 102; x += 3) c.vline(x, 37, 38 + (x % 2), mix(P.straw, P.wood, 0.3));
    // rope rail and a life ring
    c.line(4, 62, 4, 54, P.bark); c.line(107, 62, 107, 54, P.bark);
    c.hline(4, 107, 55, P.straw);
    ball(c, 100, 47, 5, 5, P.berry);
    ball(c, 100, 47, 2, 2, P.wood);
    c.px(97, 44, P.paper); c.px(103, 50, P.paper);
  }, { shadow: [56, h - 3, 50, 3] });
}

function townDock() {
  const w = 96, h = 192;
  return sprite(w, h, (c) => {
    for (const x of [6, w - 12]) for (let y = 16; y < h; y += 44) { c.rect(x, y, 6, 12, P.barkDark); c.rect(x, y, 6, 2, P.wood); }
    planksH(c, 10, 0, w - 20, h - 8, P.woodLight, 6, 8);
    for (let y = 0; y < h - 8; y += 6) { c.px(14, y + 2, P.stoneDark); c.px(w - 15, y + 2, P.stoneDark); }
    // mooring posts with rope
    for (const y of [40, 120]) for (const x of [4, w - 14]) {
      c.rect(x, y, 10, 14, P.bark);
      ball(c, x + 5, y, 5, 3, P.wood);
      c.hline(x, x + 9, y + 6, P.straw);
      c.hline(x, x + 9, y + 8, P.straw);
    }
    c.rect(10, h - 10, w - 20, 3, darken(P.wood, 0.25));
  });
}

function cliffStairs() {
  const w = 64, h = 96;
  return sprite(w, h, (c) => {
    bricks(c, 0, 0, 10, h, P.stone, { bw: 4, bh: 5 });
    bricks(c, w - 10, 0, 10, h, P.stoneDark, { bw: 4, bh: 5 });
    for (let s = 0; s < 8; s++) {
      const y = s * 12;
      c.rect(10, y, w - 20, 12, P.stone);
      c.rect(10, y, w - 20, 4, P.stonePale);
      c.hline(10, w - 11, y + 11, P.stoneDark);
      c.each(10, y + 4, w - 20, 7, (x, yy) => (hash2(x, yy, s) < 0.08 ? P.stoneLight : null));
    }
    c.each(0, 0, w, 8, (x, y) => (c.alpha(x, y) > 0 && (x < 10 || x >= w - 10) && hash2(x, y, 1) < 0.6 ? P.moss : null));
  });
}

function dockCrate() {
  const w = 24, h = 24;
  return sprite(w, h, (c) => {
    box(c, 1, 2, 22, 20, 5, P.woodLight);
    planksH(c, 2, 7, 20, 14, P.wood, 5, 9);
    c.line(3, 8, 20, 20, P.woodLight);
    c.strokeRect(2, 7, 20, 14, darken(P.wood, 0.3));
  }, { shadow: [12, h - 2, 11, 2] });
}

function dockBarrel() {
  const w = 20, h = 24;
  return sprite(w, h, (c) => {
    for (let y = 3; y < h - 2; y++) {
      const bulge = Math.round(Math.sin(((y - 3) / (h - 5)) * Math.PI) * 2);
      for (let x = 3 - bulge; x < w - 3 + bulge; x++) {
        const t = (x - 3 + bulge) / (w - 6 + bulge * 2);
        let col = t < 0.2 ? lighten(P.wood, 0.2) : t > 0.75 ? darken(P.wood, 0.25) : P.wood;
        if (x % 4 === 1) col = darken(col, 0.15);
        c.put(x, y, col);
      }
    }
    for (const y of [6, h - 6]) c.each(0, y, w, 2, (x, yy) => (c.alpha(x, yy) > 0 ? P.stoneDark : null));
    ball(c, w / 2, 3, w / 2 - 3, 2, P.woodLight);
  }, { shadow: [10, h - 2, 8, 2] });
}

function questBoard() {
  const w = 48, h = 56;
  return sprite(w, h, (c) => {
    for (const x of [5, w - 9]) c.rect(x, 10, 4, 44, P.wood);
    c.polygon([[0, 10], [24, 0], [48, 10], [48, 13], [0, 13]], P.roof);
    shingleLine(c, 0, 48, 8, P.roof);
    planksH(c, 2, 14, 44, 28, P.woodLight, 7, 4);
    c.strokeRect(2, 14, 44, 28, P.wood);
    const notes = /** @type {Array<[number, number, RGBA]>} */ ([[6, 17, P.paper], [18, 16, P.cream], [30, 18, P.paper], [9, 29, P.cream], [23, 28, P.paper], [35, 30, P.peach]]);
    for (const [x, y, col] of notes) {
      c.rect(x, y, 9, 10, col);
      c.hline(x + 1, x + 7, y + 3, P.stone);
      c.hline(x + 1, x + 6, y + 5, P.stone);
      c.px(x + 4, y, P.berry);
    }
    c.rect(20, 44, 8, 6, P.gold);
    c.px(23, 46, P.wine);
  }, { shadow: [24, h - 2, 20, 2] });
}

/** @param {Canvas} c @param {number} x0 @param {number} x1 @param {number} y @param {RGBA} col */
function shingleLine(c, x0, x1, y, col) {
  for (let x = x0; x <= x1; x++) c.put(x, y, x % 4 === 0 ? darken(col, 0.3) : lighten(col, 0.1));
}

function fountain() {
  const w = 96, h = 80;
  return sprite(w, h, (c) => {
    // basin
    ball(c, 48, 56, 46, 20, P.stonePale, { flat: 0.5 });
    c.each(0, 0, w, h, (x, y) => { const nx = (x + 0.5 - 48) / 40; const ny = (y + 0.5 - 52) / 13; return nx * nx + ny * ny <= 1 ? (ny < -0.3 ? P.waterLight : hash2(x >> 1, y, 3) < 0.1 ? P.foam : P.water) : null; });
    c.each(0, 0, w, h, (x, y) => { const nx = (x + 0.5 - 48) / 46; const ny = (y + 0.5 - 56) / 20; const d = nx * nx + ny * ny; return d <= 1 && y > 60 ? darken(P.stonePale, y > 70 ? 0.3 : 0.12) : null; });
    // column and bowl
    c.rect(44, 22, 8, 30, P.stonePale);
    c.vline(44, 22, 51, P.snow);
    c.vline(51, 22, 51, P.stoneLight);
    ball(c, 48, 24, 16, 5, P.stonePale, { flat: 0.5 });
    c.each(34, 20, 28, 5, (x, y) => { const nx = (x + 0.5 - 48) / 13; const ny = (y + 0.5 - 22) / 2.5; return nx * nx + ny * ny <= 1 ? P.waterLight : null; });
    // water falling from the bowl and the jet
    for (const x of [34, 62]) for (let y = 26; y < 50; y++) c.put(x + (y % 3 === 0 ? 1 : 0), y, y % 4 ? P.foam : P.waterLight);
    for (let y = 4; y < 21; y++) c.put(48 + (y % 4 === 0 ? 1 : 0), y, y < 7 ? P.snow : P.foam);
    c.px(47, 4, P.foam); c.px(49, 5, P.foam); c.px(46, 6, P.foam); c.px(50, 7, P.foam);
    ball(c, 48, 14, 3, 3, P.stonePale);
    c.px(47, 13, P.snow);
  }, { shadow: [48, h - 4, 46, 4] });
}

/** A street lamp: iron post, lantern head. @param {number} w @param {number} h @param {{post?: RGBA, glow?: RGBA, head?: 'lantern' | 'paper' | 'candy'}} [o] */
function lampPost(w, h, o = {}) {
  const post = o.post ?? P.stoneDark;
  const cx = Math.floor(w / 2);
  return sprite(w, h, (c) => {
    if (o.head === 'candy') for (let y = 16; y < h - 4; y++) c.rect(cx - 1, y, 3, 1, ((y + 16) >> 2) % 2 ? P.berry : P.petal);
    else if (o.head === 'paper') { c.rect(cx - 1, 8, 3, h - 12, P.straw); for (let y = 12; y < h; y += 10) c.hline(cx - 1, cx + 1, y, darken(P.straw, 0.3)); }
    else { c.rect(cx - 1, 16, 3, h - 20, post); c.vline(cx - 1, 16, h - 5, lighten(post, 0.3)); }
    c.rect(cx - 3, h - 6, 7, 4, post);
    if (o.head === 'paper') {
      c.hline(cx - 5, cx + 5, 8, P.straw);
      ball(c, cx, 15, 5, 6, P.orange);
      c.hline(cx - 4, cx + 4, 10, P.gold); c.hline(cx - 4, cx + 4, 20, P.gold);
      c.rect(cx - 1, 13, 2, 3, P.yellow);
      c.vline(cx, 21, 25, P.berry);
    } else {
      c.rect(cx - 4, 4, 9, 2, post);
      c.px(cx, 2, post); c.px(cx, 3, post);
      c.rect(cx - 4, 6, 9, 10, o.glow ?? P.gold);
      c.rect(cx - 3, 7, 3, 6, P.paper);
      c.vline(cx - 4, 6, 15, post); c.vline(cx + 4, 6, 15, post);
      c.rect(cx - 5, 15, 11, 2, post);
      if (o.head === 'candy') { c.px(cx - 4, 4, P.snow); c.px(cx, 3, P.snow); c.px(cx + 3, 4, P.snow); c.rect(cx + 2, 17, 3, 2, P.grassDark); c.px(cx + 3, 17, P.berry); }
    }
  }, { shadow: [cx, h - 3, 5, 2] });
}

/** A capsule coin machine. @param {RGBA} body @param {RGBA} accent */
function coinMachine(body, accent) {
  const w = 32, h = 48;
  return sprite(w, h, (c) => {
    ball(c, 16, 14, 12, 12, mix(P.sky, P.foam, 0.5));
    const rnd = random(body[0]);
    for (let i = 0; i < 9; i++) {
      const x = 16 + rnd.range(-8, 8);
      const y = 16 + rnd.range(-5, 7);
      ball(c, x, y, 2.6, 2.6, rnd.pick([P.berry, P.yellow, P.blue, P.pink, P.grassLight, P.orange]));
    }
    c.line(9, 7, 12, 5, P.snow);
    box(c, 4, 25, 24, 20, 3, body);
    c.rect(12, 30, 8, 8, darken(body, 0.25));
    ball(c, 16, 34, 3, 3, accent);
    c.rect(15, 33, 2, 2, P.paper);
    c.rect(8, 40, 6, 3, P.ink);
    c.rect(20, 29, 4, 2, P.gold);
    c.rect(6, 23, 20, 3, accent);
  }, { shadow: [16, h - 2, 12, 2] });
}

// ---------------------------------------------------------------- festival pieces

function loyKrathong() {
  const w = 137, h = 141;
  return sprite(w, h, (c) => {
    // a round lotus pool
    ball(c, 68, 112, 66, 26, P.stonePale, { flat: 0.5 });
    c.each(0, 0, w, h, (x, y) => { const nx = (x + 0.5 - 68) / 60; const ny = (y + 0.5 - 108) / 18; return nx * nx + ny * ny <= 1 ? (hash2(x >> 2, y, 8) < 0.08 ? P.waterLight : ny < -0.4 ? mix(P.water, P.navy, 0.2) : P.water) : null; });
    c.each(0, 0, w, h, (x, y) => { const nx = (x + 0.5 - 68) / 66; const ny = (y + 0.5 - 112) / 26; return nx * nx + ny * ny <= 1 && y > 122 ? darken(P.stonePale, 0.15) : null; });
    // lily pads and small floating krathongs
    for (const [x, y] of [[22, 110], [112, 112], [40, 120], [96, 121]]) { ball(c, x, y, 6, 3, P.grass, { flat: 0.4 }); c.px(x + 2, y - 1, P.grassDark); flower(c, x - 1, y - 2, P.pink); }
    for (const [x, y] of [[30, 100], [104, 101]]) miniKrathong(c, x, y);
    // the great krathong: banana-leaf tiers, a lotus crown, candles and incense
    const cx = 68;
    for (let t = 0; t < 4; t++) {
      const y = 100 - t * 12;
      const rx = 40 - t * 9;
      ball(c, cx, y, rx, 9 - t, t % 2 ? P.grass : P.grassDark, { flat: 0.5 });
      for (let k = -rx + 4; k < rx - 2; k += 7) {
        const px = cx + k;
        c.polygon([[px - 3, y - 2], [px, y - 10 + t], [px + 3, y - 2]], t % 2 ? P.grassDark : P.grass);
        c.vline(px, y - 8 + t, y - 3, P.lime);
      }
    }
    // lotus flowers round the crown
    for (const [x, y] of [[cx - 18, 66], [cx + 18, 66], [cx, 62], [cx - 10, 76], [cx + 10, 76]]) {
      c.polygon([[x - 5, y + 2], [x - 2, y - 6], [x, y + 2]], P.pink);
      c.polygon([[x + 5, y + 2], [x + 2, y - 6], [x, y + 2]], lighten(P.pink, 0.2));
      c.polygon([[x - 2, y + 2], [x, y - 8], [x + 2, y + 2]], P.petal);
    }
    // candle and incense
    c.rect(cx - 2, 34, 4, 22, P.petal);
    c.vline(cx - 2, 34, 55, P.snow);
    ball(c, cx, 30, 2.5, 4, P.gold);
    c.px(cx, 28, P.paper);
    for (const dx of [-8, 8]) { c.line(cx + dx, 56, cx + dx * 1.3, 38, P.wine); c.px(Math.round(cx + dx * 1.3), 37, P.orange); }
    // marigold garland
    for (let k = 0; k < 16; k++) { const a = Math.PI * (k / 15); c.put(Math.round(cx - Math.cos(a) * 30), Math.round(92 + Math.sin(a) * 6), k % 2 ? P.orange : P.yellow); }
  }, { shadow: [68, h - 6, 64, 5] });
}

/** @param {Canvas} c @param {number} x @param {number} y */
function miniKrathong(c, x, y) {
  ball(c, x, y, 7, 3, P.grassDark, { flat: 0.4 });
  c.polygon([[x - 5, y], [x - 3, y - 5], [x - 1, y]], P.grass);
  c.polygon([[x + 5, y], [x + 3, y - 5], [x + 1, y]], P.grass);
  c.polygon([[x - 2, y - 1], [x, y - 6], [x + 2, y - 1]], P.pink);
  c.vline(x, y - 10, y - 6, P.petal);
  c.px(x, y - 11, P.gold);
}

function christmasTree() {
  const w = 125, h = 146;
  return sprite(w, h, (c) => {
    const cx = 62;
    // planter tub
    box(c, cx - 22, 118, 44, 24, 5, P.berry);
    c.rect(cx - 22, 126, 44, 3, P.gold);
    c.vline(cx, 123, 141, P.gold);
    // tiers of boughs
    const tiers = 5;
    for (let t = 0; t < tiers; t++) {
      const top = 12 + t * 20;
      const bottom = top + 30;
      const half = 14 + t * 11;
      for (let y = top; y <= bottom; y++) {
        const k = (y - top) / (bottom - top);
        const span = half * k + 2;
        for (let x = Math.round(cx - span); x <= Math.round(cx + span); x++) {
          const dx = (x - cx) / span;
          const hem = bottom - Math.abs(dx) * 4 - (hash2(x >> 1, t, 4) < 0.5 ? 2 : 0);
          if (y > hem) continue;
          let v = -dx * 0.7 - (1 - k) * 0.2;
          if (y > hem - 2) v -= 0.6;
          if (hash2(x, y, 6) < 0.08) v += 0.5;
          const idx = Math.max(0, Math.min(4, Math.round((v + 1) * 2)));
          c.put(x, y, /** @type {RGBA} */ (leafRamp(P.grassDeep, mix(P.grassDark, P.leafTeal, 0.4), P.grass)[idx]));
        }
      }
      // snow on the tier's upper edge
      for (let x = Math.round(cx - half * 0.6); x < cx + half * 0.3; x++) if (hash2(x, t, 9) < 0.55) c.put(x, Math.round(top + 22 + Math.abs(x - cx) * 0.2), P.snow);
    }
    // garland of lights
    for (let t = 0; t < 4; t++) for (let k = 0; k <= 20; k++) {
      const a = k / 20;
      const x = Math.round(cx - (16 + t * 12) + a * (32 + t * 24));
      const y = Math.round(34 + t * 22 + Math.sin(a * Math.PI) * 6);
      if (c.alpha(x, y) > 0) c.put(x, y, k % 3 === 0 ? P.yellow : k % 3 === 1 ? P.berry : P.foam);
    }
    // baubles
    const rnd = random(12);
    for (let i = 0; i < 22; i++) {
      const y = rnd.range(28, 112);
      const span = ((y - 12) / 100) * 58;
      const x = cx + rnd.range(-span * 0.8, span * 0.8);
      if (c.alpha(Math.round(x), Math.round(y)) === 0) continue;
      ball(c, x, y, 2.4, 2.4, rnd.pick([P.berry, P.gold, P.blue, P.petal, P.lavender]));
    }
    // the star
    c.polygon([[cx, 0], [cx + 3, 7], [cx + 10, 7], [cx + 4, 11], [cx + 6, 18], [cx, 14], [cx - 6, 18], [cx - 4, 11], [cx - 10, 7], [cx - 3, 7]], P.gold);
    c.px(cx - 1, 6, P.paper); c.px(cx, 5, P.paper);
    // presents
    for (const [x, y, bw, col, rib] of /** @type {Array<[number, number, number, RGBA, RGBA]>} */ ([[cx - 48, 126, 16, P.blue, P.gold], [cx - 32, 130, 12, P.grass, P.berry], [cx + 28, 128, 14, P.rose, P.paper], [cx + 42, 124, 16, P.gold, P.berry]])) {
      box(c, x, y, bw, 142 - y, 4, col);
      c.vline(x + Math.floor(bw / 2), y, 141, rib);
      c.hline(x, x + bw - 1, y + 2, rib);
      c.px(x + Math.floor(bw / 2) - 1, y - 1, rib); c.px(x + Math.floor(bw / 2) + 1, y - 1, rib);
    }
  }, { shadow: [62, h - 4, 58, 4] });
}

function festivalLantern() {
  const w = 24, h = 40;
  return sprite(w, h, (c) => {
    c.vline(12, 0, 6, P.barkDark);
    c.rect(7, 6, 10, 2, P.wine);
    ball(c, 12, 18, 10, 11, P.orange);
    for (const y of [10, 14, 18, 22, 26]) c.each(2, y, 20, 1, (x) => (c.alpha(x, y) > 0 ? darken(P.orange, 0.22) : null));
    ball(c, 10, 16, 3, 4, P.yellow);
    c.px(9, 14, P.paper);
    c.rect(7, 28, 10, 2, P.wine);
    c.vline(12, 30, 37, P.berry);
    c.vline(11, 32, 38, P.berry);
    c.vline(13, 32, 38, darken(P.berry, 0.2));
  });
}

// ---------------------------------------------------------------- the captain's ship by repair stage

/** @param {0 | 1 | 2 | 3} stage 0 wrecked, 1 hull mended, 2 mast raised, 3 sails set */
function ship(stage) {
  const w = 224, h = 192;
  return sprite(w, h, (c) => {
    const deckY = 120;
    // hull
    const hull = stage === 0 ? mix(P.wood, P.stone, 0.35) : P.wood;
    for (let y = deckY; y < 178; y++) {
      const t = (y - deckY) / 58;
      const inset = Math.round(t * t * 40);
      const bowRise = 0;
      for (let x = 12 + inset; x < w - 8 - Math.round(t * 24); x++) {
        let col = (y - deckY) % 7 === 6 ? darken(hull, 0.3) : hull;
        if (y < deckY + 3) col = lighten(hull, 0.2);
        if (y > 164) col = darken(hull, 0.22);
        c.put(x, y - bowRise, col);
      }
    }
    // bow and stern raise
    c.polygon([[w - 30, deckY], [w - 2, deckY - 18], [w - 6, deckY + 10], [w - 24, deckY + 24]], hull);
    c.polygon([[8, deckY - 16], [40, deckY - 16], [40, deckY + 4], [12, deckY + 4]], darken(hull, 0.05));
    planksH(c, 10, deckY - 16, 30, 18, hull, 4, 3);
    windowAt(c, 18, deckY - 11, 6, 5, { frame: P.gold, lit: stage === 3 });
    windowAt(c, 30, deckY - 11, 6, 5, { frame: P.gold, lit: stage === 3 });
    // stripe and portholes
    c.rect(18, deckY + 12, w - 50, 4, stage === 0 ? P.stone : P.navy);
    for (let x = 50; x < w - 50; x += 26) { ball(c, x, deckY + 26, 3, 3, P.gold); c.px(x, deckY + 26, P.navy); }
    // rail
    for (let x = 40; x < w - 30; x += 8) c.vline(x, deckY - 8, deckY, P.woodLight);
    c.hline(40, w - 30, deckY - 8, P.woodLight);
    if (stage === 0) {
      // holes and a broken mast stump
      for (const [x, y] of [[80, 140], [130, 150], [160, 136]]) { c.rect(x, y, 10, 7, P.ink); c.line(x - 2, y - 2, x + 12, y + 9, P.woodLight); }
      c.rect(108, deckY - 26, 8, 26, P.bark);
      c.polygon([[108, deckY - 26], [116, deckY - 26], [114, deckY - 34], [110, deckY - 29]], P.bark);
      c.line(60, deckY - 10, 90, deckY - 2, P.straw);
    } else {
      // patches on the mended hull
      for (const [x, y] of [[80, 140], [130, 150]]) { c.rect(x, y, 12, 8, P.woodLight); c.strokeRect(x, y, 12, 8, darken(P.woodLight, 0.35)); }
    }
    if (stage >= 2) {
      c.rect(109, 10, 6, deckY - 10, P.bark);
      c.vline(109, 10, deckY - 1, P.wood);
      c.rect(86, 40, 52, 3, P.bark);
      c.rect(94, 12, 36, 3, P.bark);
      c.line(112, 10, 30, deckY - 16, P.straw);
      c.line(112, 10, w - 6, deckY - 18, P.straw);
      c.rect(106, 4, 12, 6, P.wood);
    }
    if (stage === 3) {
      sail(c, 84, 44, 56, 60);
      sail(c, 92, 16, 40, 22);
      c.polygon([[115, 0], [136, 3], [115, 6]], P.berry);
      c.polygon([[w - 4, deckY - 18], [150, 40], [150, deckY - 14]], P.paper);
      c.each(150, 40, 70, 80, (x, y) => (c.alpha(x, y) > 0 && c.get(x, y)[0] === P.paper[0] && x > 190 ? P.cream : null));
    }
  }, { shadow: [112, h - 10, 100, 8] });
}

/** A billowing sail. @param {Canvas} c @param {number} x @param {number} y @param {number} w @param {number} h */
function sail(c, x, y, w, h) {
  for (let j = 0; j < h; j++) {
    const bulge = Math.sin((j / h) * Math.PI) * 5;
    for (let i = -Math.round(bulge / 2); i < w + Math.round(bulge / 2); i++) {
      const t = i / w;
      let col = t < 0.25 ? P.paper : t > 0.8 ? P.cream : mix(P.paper, P.cream, 0.35);
      if (j % 14 === 13) col = darken(col, 0.1);
      c.put(x + i, y + j, col);
    }
  }
  c.hline(x, x + w - 1, y + h - 1, darken(P.cream, 0.3));
}

// ---------------------------------------------------------------- ranch buildings (farm)

/**
 * A ranch building by type and level, or its construction site.
 * @param {'coop' | 'barn' | 'plant'} type @param {1 | 2 | 3} level @param {boolean} site
 */
function ranchBuilding(type, level, site) {
  const dims = { coop: [104, 120], barn: [140, 132], plant: [168, level === 3 ? 156 : 128] }[type];
  const [w, h] = /** @type {[number, number]} */ (dims);
  if (site) return constructionSite(w, h, type);
  const roofH = type === 'plant' ? (level === 3 ? 82 : 58) : h - 62;
  if (type === 'plant') {
    return house({
      w, h, roofH, wall: mix(P.cream, P.grassLight, 0.1), wallKind: level === 1 ? 'planks' : 'bricks', roof: level === 3 ? P.leafTeal : P.grassDark, trim: P.paper, inset: 10, seed: 30 + level,
      door: { x: Math.round(w / 2 - 10), w: 20, h: 34, glass: true, wood: P.leafTeal },
      windows: [{ x: 14, y: roofH + 12, w: 40, h: 24 }, { x: w - 54, y: roofH + 12, w: 40, h: 24 }],
      gable: level >= 2 ? { x: Math.round(w / 2 - 24), w: 48, h: 22 } : undefined,
    }, (c) => {
      // glass roof panes, more with each level
      const panes = level + 1;
      for (let p = 0; p < panes; p++) {
        const x = 16 + p * Math.floor((w - 32) / panes);
        const pw = Math.floor((w - 32) / panes) - 6;
        c.rect(x, 14, pw, roofH - 24, mix(P.sky, P.foam, 0.45));
        for (let k = x; k < x + pw; k += 6) c.vline(k, 14, roofH - 11, P.paper);
        c.hline(x, x + pw - 1, 14 + Math.floor((roofH - 24) / 2), P.paper);
        c.line(x + 2, 16, x + 6, 16, P.snow);
      }
      for (const x of [18, w - 50]) foliage(c, [[x + 8, roofH + 30, 6], [x + 20, roofH + 28, 7], [x + 30, roofH + 31, 5]], GREEN, x);
      if (level === 3) { flower(c, 26, roofH + 26, P.pink); flower(c, w - 36, roofH + 25, P.yellow); }
    });
  }
  const coop = type === 'coop';
  const wall = coop ? mix(P.woodLight, P.straw, 0.25) : P.roof;
  return house({
    w, h, roofH, wall, wallKind: 'vplanks', roof: coop ? [mix(P.straw, P.wood, 0.35), P.roof, P.roofBlue][level - 1] ?? P.roof : P.roofDark, trim: P.petal, inset: coop ? 8 : 12, seed: (coop ? 40 : 50) + level,
    gable: coop ? undefined : { x: Math.round(w / 2 - 26), w: 52, h: 28 },
    door: coop ? { x: 36, w: 18, h: 24, wood: P.wood } : { x: Math.round(w / 2 - 16), w: 32, h: 34, wood: P.roof, double: true },
    windows: coop
      ? [{ x: 66, y: roofH + 10, w: 16, h: 12, shutters: level >= 2 ? P.petal : undefined, flowers: level === 3 ? BLOOMS : undefined }]
      : [{ x: 12, y: roofH + 12, w: 16, h: 14, shutters: level >= 2 ? P.petal : undefined }, { x: w - 28, y: roofH + 12, w: 16, h: 14, shutters: level >= 2 ? P.petal : undefined }],
    chimney: !coop && level === 3 ? w - 30 : undefined,
  }, (c) => {
    if (coop) {
      // ramp and a weathervane
      c.polygon([[40, h - 5], [52, h - 5], [56, h - 1], [36, h - 1]], P.woodLight);
      c.vline(w / 2, 0, 6, P.stoneDark);
      c.polygon([[w / 2 - 4, 2], [w / 2 + 4, 2], [w / 2 + 2, 4], [w / 2 - 2, 4]], P.stoneDark);
      if (level >= 2) { c.rect(14, h - 20, 16, 12, P.straw); c.vline(20, h - 20, h - 9, P.bark); }
    } else {
      const dx = Math.round(w / 2 - 16);
      c.line(dx + 1, h - 38, dx + 15, h - 6, P.petal); c.line(dx + 15, h - 38, dx + 1, h - 6, P.petal);
      c.line(dx + 17, h - 38, dx + 31, h - 6, P.petal); c.line(dx + 31, h - 38, dx + 17, h - 6, P.petal);
      if (level >= 2) { box(c, 6, h - 22, 24, 16, 5, P.straw); c.vline(14, h - 17, h - 7, P.bark); }
      if (level === 3) c.rect(w - 24, h - 24, 10, 18, P.stonePale);
    }
  });
}

/** A building site: staked outline, a timber frame, planks and a stone pile. @param {number} w @param {number} h @param {string} type */
function constructionSite(w, h, type) {
  return sprite(w, h, (c) => {
    const ground = h - 4;
    const frameTop = Math.round(h * 0.35);
    // dug earth
    c.each(4, ground - 26, w - 8, 24, (x, y) => (hash2(x >> 1, y >> 1, 3) < 0.3 ? P.soilDark : P.soil));
    // frame posts and beams
    for (const x of [10, Math.round(w / 2) - 2, w - 14]) { c.rect(x, frameTop, 5, ground - frameTop - 2, P.woodLight); c.vline(x, frameTop, ground - 3, lighten(P.woodLight, 0.2)); }
    c.rect(8, frameTop, w - 16, 4, P.wood);
    c.rect(8, Math.round((frameTop + ground) / 2), w - 16, 3, P.wood);
    c.line(14, frameTop + 4, Math.round(w / 2) - 2, ground - 4, P.wood);
    c.line(w - 14, frameTop + 4, Math.round(w / 2) + 3, ground - 4, P.wood);
    // roof rafters begun
    c.line(8, frameTop, Math.round(w / 2), frameTop - 22, P.wood);
    c.line(w - 9, frameTop, Math.round(w / 2), frameTop - 22, P.wood);
    // plank stack and stones
    for (let k = 0; k < 4; k++) c.rect(12 + k, ground - 8 - k * 3, 30, 3, k % 2 ? P.woodLight : P.wood);
    for (const [x, y] of [[w - 36, ground - 6], [w - 28, ground - 8], [w - 20, ground - 5], [w - 30, ground - 13]]) ball(c, x, y, 5, 4, P.stone);
    // a little flag tied to a post in the building's colour
    const flag = type === 'coop' ? P.straw : type === 'barn' ? P.roof : P.grass;
    c.vline(w - 12, frameTop - 12, frameTop, P.stoneDark);
    c.polygon([[w - 11, frameTop - 12], [w - 2, frameTop - 9], [w - 11, frameTop - 6]], flag);
  }, { shadow: [w / 2, h - 3, w / 2 - 4, 3] });
}

// ---------------------------------------------------------------- the farmhouse and its themes

/** The farmhouse (160 × 144, door in the middle of the front) in a theme. @param {'default' | 'halloween' | 'thai' | 'christmas'} theme */
function farmhouse(theme) {
  const looks = {
    default: { wall: P.woodLight, roof: P.roof, trim: P.petal, door: P.wood, shutters: P.grassDark },
    halloween: { wall: mix(P.stone, P.violet, 0.35), roof: P.plum, trim: mix(P.stonePale, P.lavender, 0.3), door: P.barkDark, shutters: P.ink },
    thai: { wall: mix(P.wood, P.bark, 0.3), roof: mix(P.roof, P.orange, 0.35), trim: P.gold, door: P.bark, shutters: P.wine },
    christmas: { wall: P.woodLight, roof: P.roofDark, trim: P.snow, door: P.berry, shutters: P.grassDeep },
  }[theme];
  const lit = theme !== 'default';
  return house({
    w: 160, h: 144, roofH: 60, wall: looks.wall, wallKind: theme === 'halloween' ? 'vplanks' : 'planks', roof: looks.roof, trim: looks.trim, inset: theme === 'thai' ? 22 : 12, seed: 70,
    gable: { x: 56, w: 48, h: theme === 'thai' ? 34 : 26 }, chimney: theme === 'thai' ? undefined : 126,
    door: { x: 70, w: 20, h: 36, wood: looks.door },
    windows: [
      { x: 24, y: 86, w: 22, h: 18, shutters: looks.shutters, flowers: theme === 'default' ? BLOOMS : undefined, lit },
      { x: 114, y: 86, w: 22, h: 18, shutters: looks.shutters, flowers: theme === 'default' ? BLOOMS : undefined, lit },
    ],
    snow: theme === 'christmas',
  }, (c) => {
    // porch roof over the door on two posts
    c.rect(62, 96, 36, 4, darken(looks.roof, 0.1));
    c.hline(62, 97, 96, lighten(looks.roof, 0.3));
    for (const x of [63, 95]) { c.rect(x, 100, 2, 40, looks.trim); c.vline(x, 100, 139, lighten(looks.trim, 0.2)); }
    if (theme === 'default') {
      foliage(c, [[14, 132, 7], [146, 132, 7]], GREEN, 71);
      flower(c, 12, 128, P.pink); flower(c, 148, 129, P.yellow);
      c.rect(104, 124, 8, 12, P.wood); c.rect(103, 122, 10, 3, P.woodLight); // firewood crate
    } else if (theme === 'halloween') {
      for (const [x, y, r] of [[52, 132, 6], [108, 133, 5], [116, 128, 4]]) { ball(c, x, y, r, r - 1, P.orange); c.put(x, y - r, P.grassDark); c.put(x - 2, y, P.yellow); c.put(x + 1, y, P.yellow); }
      c.line(4, 62, 16, 74, P.stonePale); c.line(4, 70, 14, 62, P.stonePale); c.line(4, 66, 18, 66, P.stonePale);
      c.polygon([[136, 20], [142, 16], [146, 22], [150, 16], [156, 20], [146, 26]], P.ink);
      c.polygon([[26, 30], [34, 22], [42, 30], [42, 44], [38, 41], [34, 44], [30, 41], [26, 44]], P.snow);
      c.put(31, 30, P.ink); c.put(36, 30, P.ink);
    } else if (theme === 'thai') {
      // golden finials on the gable and hanging lanterns
      c.line(80, 22, 72, 12, P.gold); c.line(80, 22, 88, 12, P.gold); c.put(72, 11, P.gold); c.put(88, 11, P.gold);
      for (const x of [10, 148]) { c.line(x, 60, x + (x < 80 ? -4 : 4), 50, P.gold); }
      for (const x of [52, 108]) { c.vline(x, 100, 106, P.barkDark); ball(c, x, 111, 4, 5, P.orange); c.hline(x - 3, x + 3, 107, P.gold); c.hline(x - 3, x + 3, 115, P.gold); c.put(x, 117, P.berry); }
      for (const x of [18, 132]) { c.rect(x, 124, 10, 10, P.brick); foliage(c, [[x + 5, 121, 5]], GREEN, x); flower(c, x + 5, 118, P.yellow); }
    } else {
      // wreath, string lights and a little tree
      ball(c, 80, 118, 5, 5, P.grassDark); ball(c, 80, 118, 2.4, 2.4, looks.door); c.put(80, 123, P.berry); c.put(79, 113, P.berry);
      for (let x = 2; x < 158; x += 4) c.put(x, 63 + Math.round(Math.sin(x / 6) * 1.5), [P.berry, P.gold, P.blue, P.grassLight][(x / 4) % 4] ?? P.gold);
      c.polygon([[146, 108], [156, 134], [136, 134]], P.grassDark); c.rect(144, 134, 4, 4, P.bark); c.put(146, 107, P.gold);
      for (const [x, y, col] of /** @type {Array<[number, number, RGBA]>} */ ([[144, 120, P.berry], [149, 126, P.gold], [141, 129, P.blue]])) c.put(x, y, col);
      c.rect(100, 128, 10, 8, P.blue); c.vline(105, 128, 135, P.gold); c.rect(112, 130, 8, 6, P.berry); c.vline(116, 130, 135, P.snow);
    }
  });
}

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  for (const theme of /** @type {const} */ (['default', 'halloween', 'thai', 'christmas'])) ctx.png(`/assets/entities/farm/${theme === 'default' ? 'house' : `house_${theme}`}.png`, farmhouse(theme));
  ctx.png(`${TOWN}/seed_shop.png`, seedShop());
  ctx.png(`${TOWN}/shop.png`, generalShop());
  ctx.png(`${TOWN}/cafe.png`, cafe());
  ctx.png(`${TOWN}/breeding.png`, breedingHouse());
  ctx.png(`${TOWN}/rose_atelier.png`, roseAtelier());
  ctx.png(`${TOWN}/ranch.png`, ranchHouse());
  ctx.png(`${TOWN}/market_veg.png`, stall([P.grass, P.paper], 'veg'));
  ctx.png(`${TOWN}/market_fish.png`, stall([P.blue, P.paper], 'fish'));
  ctx.png(`${TOWN}/town_hall.png`, townHall());
  ctx.png(`${TOWN}/beach_hut.png`, beachHut());
  ctx.png(`${TOWN}/town_dock.png`, townDock());
  ctx.png(`${TOWN}/cliff_stairs.png`, cliffStairs());
  ctx.png(`${TOWN}/dock_crate.png`, dockCrate());
  ctx.png(`${TOWN}/dock_barrel.png`, dockBarrel());
  ctx.png(`${TOWN}/quest_board.png`, questBoard());
  ctx.png(`${TOWN}/fountain.png`, fountain());
  ctx.png(`${TOWN}/street_lamp.png`, lampPost(16, 64));
  ctx.png(`${TOWN}/coin_machine_fashion.png`, coinMachine(P.pink, P.lavender));
  ctx.png(`${TOWN}/coin_machine_outdoor.png`, coinMachine(P.grass, P.yellow));
  ctx.png(`${TOWN}/coin_machine_indoor.png`, coinMachine(P.blue, P.coral));
  ctx.png(`${TOWN}/loy_krathong.png`, loyKrathong());
  ctx.png(`${TOWN}/krathong_lamp.png`, lampPost(14, 71, { head: 'paper' }));
  ctx.png(`${TOWN}/christmas_tree.png`, christmasTree());
  ctx.png(`${TOWN}/christmas_lamp.png`, lampPost(15, 70, { head: 'candy', post: P.stoneDark }));
  ctx.png(`${TOWN}/festival_lantern.png`, festivalLantern());
  for (const s of /** @type {const} */ ([0, 1, 2, 3])) ctx.png(`${TOWN}/riven_ship_${s}.png`, ship(s));

  const RANCH = '/assets/entities/ranch';
  for (const level of /** @type {const} */ ([1, 2, 3])) {
    ctx.png(`${RANCH}/${level === 1 ? 'chicken_coop' : `chicken_coop_${level}`}.png`, ranchBuilding('coop', level, false));
    ctx.png(`${RANCH}/${level === 1 ? 'barn' : `barn_${level}`}.png`, ranchBuilding('barn', level, false));
    ctx.png(`${RANCH}/plant_house_${level}.png`, ranchBuilding('plant', level, false));
  }
  ctx.png(`${RANCH}/chicken_coop_site.png`, ranchBuilding('coop', 1, true));
  ctx.png(`${RANCH}/barn_site.png`, ranchBuilding('barn', 1, true));
  ctx.png(`${RANCH}/plant_house_site.png`, ranchBuilding('plant', 1, true));
}

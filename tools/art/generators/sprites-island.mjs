// The beach and Seashell Isle: palms, beach pieces and deck chairs, the island's landmarks (shell
// house, wreck, shrine, cave, coral, pier, steps) and the monster sheets (64 × 64 frames, facing
// right, feet near the bottom: idle, walk, attack, hit, die).
import { Canvas, P, mix, lighten, darken, ball, sprite, planksH, planksV, bricks, leafRamp, hash2 } from './_sprites-lib.mjs';
import { boulder } from './sprites-decor.mjs';
import { gridSheet, random } from '../lib/index.mjs';

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */

const BEACH = '/assets/entities/decor/beach';
const ISLAND = '/assets/entities/island';
const PALM = leafRamp(mix(P.grassDeep, P.leafTeal, 0.4), P.grassDark, P.grassLight);

// ---------------------------------------------------------------- palms and beach pieces

/**
 * A palm: a ringed trunk bending toward the top and a crown of drooping fronds with coconuts.
 * @param {number} w @param {number} h @param {number} bend horizontal offset of the crown @param {number} seed
 */
function palm(w, h, bend, seed) {
  return sprite(w, h, (c) => {
    const baseX = w / 2 - bend / 2;
    const crownY = Math.round(h * 0.26);
    const bottom = h - 4;
    // trunk
    for (let y = crownY; y <= bottom; y++) {
      const t = (bottom - y) / (bottom - crownY);
      const x = baseX + bend * t * t;
      const half = 3.2 - t * 1.2;
      for (let i = Math.round(x - half); i <= Math.round(x + half); i++) {
        const k = (i - (x - half)) / (half * 2);
        let col = k < 0.3 ? lighten(P.woodLight, 0.1) : k > 0.7 ? P.wood : P.woodLight;
        if ((bottom - y) % 5 === 0) col = darken(col, 0.25);
        c.put(i, y, col);
      }
    }
    const cx = baseX + bend;
    // fronds
    const rnd = random(seed);
    const fronds = 8;
    for (let f = 0; f < fronds; f++) {
      const a = (f / fronds) * Math.PI * 2 + rnd.range(-0.2, 0.2);
      const len = w * rnd.range(0.36, 0.46);
      const dirX = Math.cos(a);
      const dirY = Math.sin(a) * 0.45;
      for (let k = 0; k < len; k++) {
        const t = k / len;
        const x = cx + dirX * k;
        const y = crownY + dirY * k + t * t * len * 0.35;
        const width = Math.max(1, 3.2 * Math.sin(t * Math.PI) + 0.5);
        for (let j = -width; j <= width; j++) {
          const col = /** @type {RGBA} */ (PALM[j < -width / 3 ? 3 : j > width / 3 ? 1 : 2]);
          c.put(Math.round(x), Math.round(y + j), (k + Math.round(j)) % 4 === 0 && Math.abs(j) > width / 2 ? darken(col, 0.2) : col);
        }
      }
    }
    for (const [dx, dy] of [[-3, 4], [2, 5], [0, 2]]) ball(c, cx + dx, crownY + dy, 2.6, 2.6, P.bark);
  }, { shadow: [w / 2 - bend / 2 + 2, h - 4, w * 0.3, 3.5] });
}

/** A clump of dune grass. */
function beachGrass() {
  const w = 28, h = 22;
  return sprite(w, h, (c) => {
    const rnd = random(5);
    for (let i = 0; i < 11; i++) {
      const x0 = rnd.range(8, 20);
      const lean = rnd.range(-9, 9);
      const len = rnd.range(10, 18);
      const col = rnd.pick([P.moss, mix(P.moss, P.straw, 0.45), P.grassLight]);
      for (let k = 0; k < len; k++) c.put(Math.round(x0 + (lean * k * k) / (len * len)), h - 4 - k, col);
    }
  }, { shadow: [14, h - 3, 10, 2], rim: false });
}

function shell() {
  const w = 14, h = 12;
  return sprite(w, h, (c) => {
    c.polygon([[7, 1], [13, 8], [10, 10], [4, 10], [1, 8]], P.peach);
    for (const dx of [-3, -1, 1, 3]) c.line(7, 2, 7 + dx * 1.6, 9, darken(P.peach, 0.2));
    c.rect(5, 9, 4, 2, P.coral);
  }, { shadow: [7, h - 2, 5, 1.5] });
}

function starfish() {
  const w = 16, h = 16;
  return sprite(w, h, (c) => {
    star(c, 8, 8, 7, 3, -Math.PI / 2, P.orange);
    c.put(8, 8, P.yellow);
    c.put(6, 6, lighten(P.orange, 0.4));
  });
}

/** A five-point star polygon. @param {Canvas} c @param {number} cx @param {number} cy @param {number} r @param {number} r2 @param {number} a0 @param {RGBA} col */
function star(c, cx, cy, r, r2, a0, col) {
  /** @type {Array<[number, number]>} */
  const pts = [];
  for (let i = 0; i < 10; i++) {
    const a = a0 + (i * Math.PI) / 5;
    const rr = i % 2 ? r2 : r;
    pts.push([cx + Math.cos(a) * rr, cy + Math.sin(a) * rr]);
  }
  c.polygon(pts, col);
  c.each(Math.floor(cx - r), Math.floor(cy - r), Math.ceil(r * 2) + 1, Math.ceil(r * 2) + 1, (x, y) => (c.get(x, y)[0] === col[0] && c.get(x, y)[1] === col[1] && x + y < cx + cy - 2 ? lighten(col, 0.2) : c.get(x, y)[0] === col[0] && x + y > cx + cy + 3 ? darken(col, 0.2) : null));
}

/** A striped deck chair, seen from the front-left. @param {RGBA} cloth */
function deckChair(cloth) {
  const w = 28, h = 32;
  return sprite(w, h, (c) => {
    c.line(4, 30, 10, 4, P.woodLight);
    c.line(24, 30, 18, 4, P.wood);
    c.rect(4, 22, 20, 2, P.wood);
    for (let y = 4; y < 24; y++) {
      const x0 = Math.round(10 - (y - 4) * 0.3);
      for (let x = x0; x < x0 + 10 + (y - 4) * 0.3; x++) c.put(x, y, (Math.floor((x - x0) / 3) % 2) ? P.paper : cloth);
    }
    c.rect(2, 20, 4, 2, P.woodLight);
    c.rect(22, 20, 4, 2, P.wood);
  }, { shadow: [14, h - 2, 11, 2] });
}

// ---------------------------------------------------------------- island landmarks

function shellHouse() {
  const w = 128, h = 112;
  return sprite(w, h, (c) => {
    // a big conch: spiralling body with ridges
    ball(c, 64, 64, 58, 42, P.peach, { flat: 0.8 });
    for (let k = 0; k < 5; k++) ball(c, 76 - k * 6, 40 - k * 6, 22 - k * 4, 16 - k * 3, k % 2 ? P.peach : lighten(P.peach, 0.15), { flat: 0.8 });
    for (let x = 10; x < 120; x += 9) c.each(x, 30, 2, 72, (xx, yy) => (c.alpha(xx, yy) > 0 && hash2(xx, yy, 1) < 0.7 ? darken(P.peach, 0.15) : null));
    c.each(0, 0, w, h, (x, y) => (c.alpha(x, y) > 0 && (y - 40 + Math.round(Math.sin(x / 7) * 2)) % 12 === 0 ? P.coral : null));
    // round door and windows
    c.each(48, 72, 32, 36, (x, y) => { const nx = (x + 0.5 - 64) / 14; const ny = (y + 0.5 - 88) / 16; return ny > 0 || nx * nx + ny * ny < 1 ? (Math.abs(nx) < 1 ? P.wood : null) : null; });
    planksV(c, 51, 76, 26, 32, P.wood, 4, 2);
    ball(c, 72, 94, 1.5, 1.5, P.gold);
    for (const [x, y] of [[28, 64], [100, 62]]) { ball(c, x, y, 8, 8, P.sand); ball(c, x, y, 6, 6, mix(P.sky, P.navy, 0.2)); c.put(x - 2, y - 2, P.foam); c.vline(x, y - 6, y + 6, P.sand); }
    // sand step and a flag of seaweed
    c.rect(50, h - 8, 28, 4, P.sandLight);
    c.vline(110, 12, 36, P.bark);
    c.polygon([[111, 12], [124, 16], [111, 20]], P.teal);
  }, { shadow: [64, h - 4, 60, 4] });
}

function wreck() {
  const w = 160, h = 96;
  return sprite(w, h, (c) => {
    // a broken hull lying on its side in the sand
    c.polygon([[8, 60], [120, 44], [152, 58], [140, 84], [20, 88]], P.wood);
    planksH(c, 8, 44, 146, 44, P.wood, 6, 5);
    for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) if (!inside([[8, 60], [120, 44], [152, 58], [140, 84], [20, 88]], x + 0.5, y + 0.5)) c.put(x, y, [0, 0, 0, 0]);
    // ribs showing where the planks broke away
    for (const x of [50, 60, 84, 96]) c.line(x, 46 + (x > 70 ? 0 : 8), x + 3, 30 + (x % 3) * 3, P.wood);
    c.polygon([[40, 58], [70, 54], [66, 74], [44, 76]], P.ink);
    c.line(40, 58, 70, 54, P.woodLight);
    // snapped mast and torn sail
    c.line(100, 50, 76, 8, P.bark);
    c.line(101, 50, 77, 8, P.bark);
    c.line(102, 50, 78, 8, P.wood);
    c.polygon([[82, 16], [110, 26], [98, 40], [90, 34]], P.cream);
    c.each(80, 14, 32, 28, (x, y) => (c.get(x, y)[0] === P.cream[0] && hash2(x, y, 3) < 0.15 ? darken(P.cream, 0.2) : null));
    // the chest and the compass plate
    c.rect(112, 66, 18, 12, P.barkDark);
    c.rect(112, 66, 18, 4, P.wood);
    c.rect(120, 70, 3, 4, P.gold);
    ball(c, 30, 74, 6, 6, P.gold);
    ball(c, 30, 74, 4, 4, P.paper);
    c.line(30, 70, 30, 74, P.berry);
    // barnacles and seaweed
    for (let i = 0; i < 10; i++) { const x = 20 + i * 12; c.put(x, 84 - (i % 3), P.stonePale); c.vline(x + 4, 80, 86, P.moss); }
  }, { shadow: [80, h - 6, 74, 6] });
}

/** @param {Array<[number, number]>} pts @param {number} x @param {number} y */
function inside(pts, x, y) {
  let inn = false;
  for (let i = 0, j = pts.length - 1; i < pts.length; j = i++) {
    const [xi, yi] = /** @type {[number, number]} */ (pts[i]);
    const [xj, yj] = /** @type {[number, number]} */ (pts[j]);
    if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inn = !inn;
  }
  return inn;
}

function shrine() {
  const w = 64, h = 72;
  return sprite(w, h, (c) => {
    bricks(c, 10, 52, 44, 14, P.stoneLight, { bw: 6, bh: 3 });
    c.rect(8, 50, 48, 3, P.stonePale);
    c.rect(18, 24, 28, 28, P.stonePale);
    c.rect(22, 30, 20, 20, darken(P.stone, 0.2));
    ball(c, 32, 40, 6, 7, P.foam);
    c.put(30, 37, P.snow);
    c.polygon([[10, 26], [32, 8], [54, 26]], P.roof);
    c.rect(8, 24, 48, 3, darken(P.roof, 0.3));
    c.rect(30, 4, 4, 5, P.gold);
    for (const x of [16, 46]) { c.rect(x, 58, 3, 6, P.petal); c.put(x + 1, 56, P.gold); }
    for (const [x, y] of [[24, 55], [38, 55]]) { c.put(x, y, P.pink); c.put(x + 1, y, P.coral); c.put(x, y - 1, P.yellow); }
  }, { shadow: [32, h - 4, 28, 3] });
}

function cave() {
  const w = 96, h = 80;
  return sprite(w, h, (c) => {
    ball(c, 48, 48, 47, 32, mix(P.stone, P.sand, 0.25), { flat: 0.7 });
    const rnd = random(21);
    for (let i = 0; i < 7; i++) ball(c, rnd.range(12, 84), rnd.range(24, 56), rnd.range(6, 11), rnd.range(5, 8), rnd.pick([P.stone, P.stoneLight, mix(P.stone, P.sand, 0.3)]));
    c.each(26, 40, 44, 40, (x, y) => { const nx = (x + 0.5 - 48) / 20; const ny = (y + 0.5 - 62) / 20; return (ny > 0 || nx * nx + ny * ny < 1) && Math.abs(nx) < 1 ? mix(P.ink, P.navy, Math.max(0, (y - 50) / 60)) : null; });
    for (let x = 0; x < w; x++) for (let y = h - 2; y < h; y++) c.put(x, y, [0, 0, 0, 0]);
    c.each(0, 0, w, h, (x, y) => (c.alpha(x, y) > 0 && c.alpha(x, y - 2) === 0 && hash2(x, y, 4) < 0.7 ? P.moss : null));
  }, { rim: false });
}

function coral() {
  const w = 40, h = 32;
  return sprite(w, h, (c) => {
    const branch = (/** @type {number} */ x, /** @type {number} */ lean, /** @type {number} */ len, /** @type {RGBA} */ col) => {
      for (let k = 0; k < len; k++) { const xx = x + (lean * k) / len; c.rect(Math.round(xx) - 1, h - 4 - k, 3, 1, col); }
      ball(c, x + lean, h - 4 - len, 2.4, 2.4, lighten(col, 0.2));
    };
    branch(12, -6, 18, P.coral); branch(14, 4, 22, P.coral); branch(22, 8, 16, P.pink); branch(28, 2, 20, P.berry); branch(20, -3, 12, P.pink);
  }, { shadow: [20, h - 3, 15, 2] });
}

function islandPier() {
  const w = 64, h = 128;
  return sprite(w, h, (c) => {
    for (const x of [4, w - 10]) for (let y = 20; y < h; y += 40) { c.rect(x, y, 6, 12, P.barkDark); c.rect(x, y, 6, 2, P.wood); }
    planksH(c, 6, 0, w - 12, h - 8, mix(P.woodLight, P.sand, 0.25), 6, 11);
    for (let y = 0; y < h - 8; y += 6) { c.px(9, y + 2, P.stone); c.px(w - 10, y + 2, P.stone); }
    c.rect(6, h - 10, w - 12, 3, P.wood);
    c.hline(2, w - 3, 30, P.straw);
  });
}

function islandSteps() {
  const w = 64, h = 48;
  return sprite(w, h, (c) => {
    for (let s = 0; s < 4; s++) {
      const y = s * 12;
      c.rect(2, y, w - 4, 12, mix(P.sand, P.stone, 0.4));
      c.rect(2, y, w - 4, 4, P.sandLight);
      c.hline(2, w - 3, y + 11, darken(P.sand, 0.35));
    }
    for (let y = 0; y < h; y += 5) { c.put(1, y, P.moss); c.put(w - 2, y + 2, P.moss); }
  });
}

// ---------------------------------------------------------------- monsters

/** @typedef {{dx?: number, dy?: number, sx?: number, sy?: number, rot?: number, open?: number, blink?: boolean, hurt?: boolean, fade?: number, poof?: number, legs?: number}} Pose */

/** Frames per state and their poses. @type {Record<string, (i: number) => Pose>} */
const STATES = {
  idle: (i) => ({ dy: i % 2 ? -1 : 0, sy: i === 1 ? 1.04 : 1, open: i % 2 ? 0.3 : 0, blink: i === 3 }),
  walk: (i) => ({ dy: i % 2 ? -2 : 0, legs: i, dx: [0, 1, 0, -1][i] ?? 0, sx: i % 2 ? 0.96 : 1.03, sy: i % 2 ? 1.05 : 0.97 }),
  attack: (i) => ({ dx: [-3, -5, 6, 2][i] ?? 0, dy: [0, -2, 0, 0][i] ?? 0, open: [0.5, 1, 0.2, 0.4][i] ?? 0, sx: [0.95, 0.9, 1.12, 1][i] ?? 1 }),
  hit: (i) => ({ dx: i ? -2 : -4, sx: 1.1, sy: 0.86, hurt: true }),
  die: (i) => ({ sy: 1 - i * 0.15, sx: 1 + i * 0.08, dy: 0, hurt: true, fade: i / 5, poof: i }),
};
const FRAMES = { idle: 4, walk: 4, attack: 4, hit: 2, die: 5 };

/**
 * Paints a monster pose into a 64 × 64 frame: the body is painted large on its own canvas, squashed
 * and shifted by the pose, then outlined; poofs of dust rise as it dies.
 * @param {string} kind @param {Pose} pose
 */
function monsterFrame(kind, pose) {
  const body = new Canvas(64, 64);
  paintMonster(body, kind, pose);
  // squash and stretch about the feet
  const sx = pose.sx ?? 1;
  const sy = pose.sy ?? 1;
  const feetY = 55;
  const out = new Canvas(64, 64);
  for (let y = 0; y < 64; y++)
    for (let x = 0; x < 64; x++) {
      const srcX = Math.round(32 + (x - 32 - (pose.dx ?? 0)) / sx);
      const srcY = Math.round(feetY + (y - feetY - (pose.dy ?? 0)) / sy);
      const v = body.get(srcX, srcY);
      if (v[3] > 0) out.put(x, y, v);
    }
  if (pose.hurt) out.recolor((v) => mix(v, P.paper, 0.35));
  out.rimLight(0.2, 0.2);
  out.outline();
  if (pose.fade) out.recolor((v) => [v[0], v[1], v[2], Math.round(v[3] * (1 - pose.fade * 0.75))]);
  const framed = new Canvas(64, 64);
  framed.shadow(32 + (pose.dx ?? 0), feetY + 1, 15 * sx, 3);
  framed.blit(out, 0, 0);
  if (pose.poof) {
    const rnd = random(kind.length * 7 + pose.poof);
    for (let k = 0; k < pose.poof * 2; k++) {
      const a = rnd.range(0, Math.PI * 2);
      const r = 6 + pose.poof * 4;
      ball(framed, 32 + Math.cos(a) * r, 44 + Math.sin(a) * r * 0.5 - pose.poof * 2, 3 + pose.poof * 0.4, 3, P.paper);
    }
  }
  return framed;
}

/** @param {Canvas} c @param {string} kind @param {Pose} pose */
function paintMonster(c, kind, pose) {
  const open = pose.open ?? 0;
  const legs = pose.legs ?? 0;
  const eyes = (/** @type {number} */ x, /** @type {number} */ y, /** @type {number} */ gap) => {
    for (const ex of [x, x + gap]) {
      if (pose.hurt) { c.put(ex - 1, y - 1, P.ink); c.put(ex + 1, y + 1, P.ink); c.put(ex + 1, y - 1, P.ink); c.put(ex - 1, y + 1, P.ink); c.put(ex, y, P.ink); continue; }
      c.rect(ex - 1, y - 1, 3, 3, P.paper);
      if (pose.blink) c.hline(ex - 1, ex + 1, y, P.ink);
      else { c.rect(ex, y - 1, 2, 2, P.ink); c.put(ex, y - 1, P.paper); }
    }
  };
  switch (kind) {
    case 'crab': {
      const red = P.coral;
      for (let k = 0; k < 3; k++) for (const side of [-1, 1]) {
        const lift = (legs + k) % 2 ? 1 : 0;
        c.line(32 + side * (8 + k * 4), 50, 32 + side * (13 + k * 4), 55 - lift, darken(red, 0.2));
      }
      ball(c, 32, 45, 15, 9, red);
      c.each(18, 38, 28, 4, (x, y) => (c.alpha(x, y) > 0 && (x + y) % 5 === 0 ? lighten(red, 0.25) : null));
      for (const [side, ox] of [[-1, 12], [1, 14]]) {
        const cy = 36 - open * 8;
        c.line(32 + side * 10, 42, 32 + side * ox, cy + 4, red);
        ball(c, 32 + side * (ox + 3), cy, 5, 4, red);
        c.polygon([[32 + side * (ox + 4), cy - 1], [32 + side * (ox + 9), cy - 3 - open * 3], [32 + side * (ox + 8), cy + 1]], lighten(red, 0.15));
      }
      c.vline(28, 32, 38, darken(red, 0.3)); c.vline(36, 32, 38, darken(red, 0.3));
      eyes(28, 31, 8);
      c.hline(30, 34, 48, darken(red, 0.45));
      break;
    }
    case 'slime': {
      const gel = mix(P.teal, P.foam, 0.25);
      ball(c, 32, 44, 15, 12 + open * 2, gel, { bias: 0.1 });
      c.rect(18, 48, 29, 7, gel);
      c.each(17, 48, 31, 8, (x, y) => (c.alpha(x, y) > 0 ? (y > 53 ? darken(gel, 0.2) : null) : null));
      ball(c, 25, 37, 3, 2.2, P.snow);
      c.put(29, 35, P.snow);
      ball(c, 36, 47, 2, 1.5, darken(gel, 0.25));
      eyes(29, 43, 7);
      c.hline(31, 34, 49 + Math.round(open), darken(gel, 0.5));
      break;
    }
    case 'starfish': {
      const rot = legs * 0.3 + (pose.rot ?? 0) + open * 0.5;
      star(c, 32, 40, 17, 7, -Math.PI / 2 + rot, P.orange);
      for (let k = 0; k < 5; k++) { const a = -Math.PI / 2 + rot + (k * Math.PI * 2) / 5; for (let r = 5; r < 14; r += 3) c.put(Math.round(32 + Math.cos(a) * r), Math.round(40 + Math.sin(a) * r), P.yellow); }
      eyes(28, 38, 7);
      c.put(31, 44, P.wine); c.put(32, 45, P.wine); c.put(33, 44, P.wine);
      c.put(26, 43, P.pink); c.put(38, 43, P.pink);
      break;
    }
    case 'urchin': {
      const body = P.violet;
      const spike = 8 + open * 5;
      for (let k = 0; k < 16; k++) {
        const a = (k / 16) * Math.PI * 2 + legs * 0.2;
        if (Math.sin(a) > 0.75) continue;
        c.line(32 + Math.cos(a) * 9, 42 + Math.sin(a) * 8, 32 + Math.cos(a) * (10 + spike), 42 + Math.sin(a) * (9 + spike * 0.9), k % 2 ? darken(body, 0.3) : P.lavender);
      }
      ball(c, 32, 44, 12, 10, body);
      eyes(28, 42, 8);
      c.hline(30, 34, 48, P.ink);
      break;
    }
    case 'seagull': {
      const white = P.petal;
      // legs
      c.line(29, 47, 29 - (legs % 2), 55, P.orange);
      c.line(35, 47, 35 + (legs % 2), 55, P.orange);
      ball(c, 31, 40, 12, 9, white);
      ball(c, 40, 28, 7, 7, white);
      // wing, raised when attacking
      c.polygon([[22, 36 - open * 10], [38, 38], [32, 46], [18, 44 - open * 6]], P.stoneLight);
      c.hline(20, 34, 44 - open * 6, P.stone);
      // tail
      c.polygon([[19, 40], [12, 36], [14, 44]], P.stoneLight);
      // beak and pirate bandana with an eye patch
      c.polygon([[46, 27], [54, 29 + open * 2], [46, 31]], P.orange);
      c.hline(47, 52, 29, P.gold);
      c.rect(34, 21, 12, 4, P.berry);
      c.put(33, 25, P.berry); c.put(32, 26, P.berry);
      c.put(38, 22, P.paper); c.put(42, 23, P.paper);
      c.rect(41, 26, 3, 3, P.ink);
      c.line(36, 25, 45, 27, P.ink);
      if (pose.hurt) { c.put(42, 26, P.paper); }
      break;
    }
    default:
      break;
  }
}

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  ctx.png(`${BEACH}/palm_big.png`, palm(72, 104, 8, 1));
  ctx.png(`${BEACH}/palm_curved.png`, palm(80, 96, 22, 2));
  ctx.png(`${BEACH}/palm_small.png`, palm(44, 64, 4, 3));
  ctx.png(`${BEACH}/beach_grass.png`, beachGrass());
  const sandStone = mix(P.stone, P.sand, 0.3);
  ctx.png(`${BEACH}/pebbles.png`, (() => { const c = boulder(12, 10, 9, { stone: sandStone }); const out = new Canvas(26, 16); out.blit(c, 2, 5); out.blit(boulder(10, 9, 10, { stone: P.stoneLight }), 13, 6); return out; })());
  ctx.png(`${BEACH}/rock_medium.png`, boulder(32, 26, 11, { stone: sandStone }));
  ctx.png(`${BEACH}/rock_large.png`, boulder(48, 36, 12, { stone: sandStone, moss: true }));
  ctx.png(`${BEACH}/shell.png`, shell());
  ctx.png(`${BEACH}/starfish.png`, starfish());
  const blue = deckChair(P.blue);
  ctx.png(`${BEACH}/chair_blue.png`, blue);
  ctx.png(`${BEACH}/chair_blue_flip.png`, blue.flippedX());
  ctx.png(`${BEACH}/chair_orange.png`, deckChair(P.orange));

  ctx.png(`${ISLAND}/shell_house.png`, shellHouse());
  ctx.png(`${ISLAND}/wreck.png`, wreck());
  ctx.png(`${ISLAND}/shrine.png`, shrine());
  ctx.png(`${ISLAND}/cave.png`, cave());
  ctx.png(`${ISLAND}/coral.png`, coral());
  ctx.png(`${ISLAND}/pier.png`, islandPier());
  ctx.png(`${ISLAND}/steps.png`, islandSteps());

  for (const kind of ['crab', 'slime', 'starfish', 'urchin', 'seagull'])
    for (const [state, n] of Object.entries(FRAMES)) {
      const pose = /** @type {(i: number) => Pose} */ (STATES[state]);
      const frames = Array.from({ length: n }, (_, i) => monsterFrame(kind, pose(i)));
      ctx.png(`${ISLAND}/monsters/${kind}_${state}.png`, gridSheet(frames), { review: state === 'idle' || state === 'attack' });
    }
}

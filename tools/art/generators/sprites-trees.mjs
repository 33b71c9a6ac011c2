// Trees with their nine-frame sway sheets, the pine stump, bushes and the wild cherry bushes by fruit.
// Canopies are stacks of lit leaf clumps; the sway shears the canopy (the crown moves most, the
// trunk stays planted) through one full breath over the nine frames.
import { Canvas, P, mix, lighten, darken, hash2, foliage, leafRamp, ball, artTable } from './_sprites-lib.mjs';
import { gridSheet, random } from '../lib/index.mjs';

const table = artTable();

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */

/** Bark: vertical streaks, lit on the left. @param {Canvas} c @param {number} x0 @param {number} x1 @param {number} y @param {RGBA} bark @param {number} seed */
function barkRow(c, x0, x1, y, bark, seed) {
  const w = x1 - x0;
  for (let x = x0; x <= x1; x++) {
    const t = w <= 0 ? 0.5 : (x - x0) / w;
    let col = t < 0.25 ? lighten(bark, 0.18) : t > 0.72 ? darken(bark, 0.28) : bark;
    if (hash2(x, y >> 2, seed) < 0.18) col = darken(col, 0.18);
    if (hash2(x, y, seed + 1) < 0.04) col = lighten(col, 0.2);
    c.px(x, y, col);
  }
}

/**
 * A broadleaf trunk with flared roots and two branches reaching into the crown.
 * @param {Canvas} c @param {number} tx trunk centre @param {number} top @param {number} bottom @param {number} half half width @param {RGBA} bark @param {number} seed
 */
function trunk(c, tx, top, bottom, half, bark, seed) {
  for (let y = top; y <= bottom; y++) {
    const flare = y > bottom - 6 ? Math.round((y - (bottom - 6)) * 0.9) : 0;
    barkRow(c, Math.round(tx - half - flare), Math.round(tx + half + flare * 0.8), y, bark, seed);
  }
  // branches
  for (const [dir, len] of [[-1, 14], [1, 12]]) {
    for (let k = 0; k < len; k++) {
      const y = top + 6 - k;
      const x = tx + dir * (2 + k * 0.9);
      c.rect(Math.round(x) - 1, y, 3, 2, k < 3 ? bark : darken(bark, 0.1));
    }
  }
}

/** Blobs filling an ellipse: a big back mass and clumps round the edge and over the face. @param {number} cx @param {number} cy @param {number} rx @param {number} ry @param {number} seed */
function crownBlobs(cx, cy, rx, ry, seed) {
  const rnd = random(seed);
  /** @type {Array<[number, number, number]>} */
  const blobs = [[cx, cy, Math.min(rx, ry) * 0.8]];
  const n = 14;
  for (let i = 0; i < n; i++) {
    const a = (i / n) * Math.PI * 2 + rnd.range(-0.2, 0.2);
    const rr = Math.min(rx, ry) * rnd.range(0.3, 0.42);
    blobs.push([cx + Math.cos(a) * (rx - rr), cy + Math.sin(a) * (ry - rr) * 0.95, rr]);
  }
  for (let i = 0; i < 7; i++) {
    const rr = Math.min(rx, ry) * rnd.range(0.28, 0.38);
    blobs.push([cx + rnd.range(-rx * 0.45, rx * 0.45), cy + rnd.range(-ry * 0.45, ry * 0.4), rr]);
  }
  return blobs;
}

/**
 * @typedef {{w: number, h: number, trunkX: number, crown: [number, number, number, number], trunkTop: number, half: number,
 *   leaf: RGBA[], bark: RGBA, seed: number, fruit?: RGBA, blossom?: RGBA, fallen?: RGBA[]}} BroadleafSpec
 */

/** Paints a broadleaf tree as two layers: trunk (static) and crown (swaying). @param {BroadleafSpec} s */
function broadleaf(s) {
  const base = new Canvas(s.w, s.h);
  const bottom = s.h - 4;
  trunk(base, s.trunkX, s.trunkTop, bottom, s.half, s.bark, s.seed);
  base.rimLight(0.25, 0.25);
  base.outline();
  const crown = new Canvas(s.w, s.h);
  const [cx, cy, rx, ry] = s.crown;
  foliage(crown, crownBlobs(cx, cy, rx, ry, s.seed), s.leaf, s.seed);
  const rnd = random(s.seed + 5);
  if (s.fruit) for (let i = 0; i < 9; i++) {
    const x = Math.round(cx + rnd.range(-rx * 0.7, rx * 0.7));
    const y = Math.round(cy + rnd.range(-ry * 0.3, ry * 0.7));
    if (crown.alpha(x, y) === 0) continue;
    ball(crown, x + 0.5, y + 0.5, 1.8, 1.8, s.fruit);
  }
  if (s.blossom) for (let i = 0; i < 40; i++) {
    const x = Math.round(cx + rnd.range(-rx, rx));
    const y = Math.round(cy + rnd.range(-ry, ry));
    if (crown.alpha(x, y) === 0 || crown.alpha(x + 1, y) === 0) continue;
    crown.put(x, y, s.blossom);
    crown.put(x + 1, y, lighten(s.blossom, 0.4));
  }
  crown.outline();
  return { base, crown, bottom };
}

/**
 * Composes a frame: ground shadow, trunk, crown sheared by `lean` px at its top (0 at its base).
 * @param {{base: Canvas, crown: Canvas, bottom: number}} t @param {number} trunkX @param {number} lean @param {number} rx @param {RGBA[]} [fallen]
 */
function compose(t, trunkX, lean, rx, fallen) {
  const c = new Canvas(t.base.width, t.base.height);
  c.shadow(trunkX + 2, t.bottom, Math.round(rx * 0.55), 4);
  if (fallen) {
    const rnd = random(fallen.length * 31 + trunkX);
    for (let i = 0; i < 16; i++) {
      const x = Math.round(trunkX + rnd.range(-rx * 0.85, rx * 0.85));
      const y = Math.round(t.bottom + rnd.range(-3, 4));
      const leaf = rnd.pick(fallen);
      c.put(x, y, leaf);
      c.put(x + 1, y, darken(leaf, 0.2));
    }
  }
  c.blit(t.base, 0, 0);
  // find the crown's vertical extent
  let top = t.crown.height;
  let low = 0;
  for (let y = 0; y < t.crown.height; y++)
    for (let x = 0; x < t.crown.width; x++)
      if (t.crown.alpha(x, y) > 0) { top = Math.min(top, y); low = Math.max(low, y); break; }
  for (let y = top; y <= low; y++) {
    const k = 1 - (y - top) / Math.max(1, low - top);
    const dx = Math.round(lean * k * k);
    c.blit(t.crown, dx, y, { sy: y, sh: 1 });
  }
  // the crown's shade falls on the top of the trunk
  for (let y = low + 1; y <= low + 5; y++)
    for (let x = 0; x < c.width; x++)
      if (t.base.alpha(x, y) > 200 && c.get(x, y)[3] > 200 && (y <= low + 2 || (x + y) % 2 === 0)) c.put(x, y, darken(c.get(x, y), 0.3));
  return c;
}

/** Sway offsets for nine frames: one breath out and back, a little past centre. */
const SWAY = [0, 1, 2, 3, 2, 1, 0, -1, -1];

/** A pine: tiers of drooping boughs round a straight trunk. @param {number} w @param {number} h @param {number} trunkX @param {number} tiers @param {number} seed @param {{snow?: boolean}} [o] */
function pine(w, h, trunkX, tiers, seed, o = {}) {
  const base = new Canvas(w, h);
  const bottom = h - 4;
  for (let y = bottom - 22; y <= bottom; y++) {
    const flare = y > bottom - 4 ? y - (bottom - 4) : 0;
    barkRow(base, trunkX - 3 - flare, trunkX + 3 + flare, y, P.bark, seed);
  }
  base.rimLight(0.25, 0.25);
  base.outline();
  const crown = new Canvas(w, h);
  const leaf = leafRamp(mix(P.leafTeal, P.grassDeep, 0.5), P.leafTeal, mix(P.leafTeal, P.grass, 0.55));
  const topY = 3;
  const lowY = bottom - 16;
  const rnd = random(seed);
  for (let t = 0; t < tiers; t++) {
    const f = t / (tiers - 1);
    const ty = Math.round(topY + (lowY - topY) * (t / tiers) * 0.92);
    const by = Math.round(topY + (lowY - topY) * ((t + 1) / tiers) + 4);
    const half = Math.round(6 + f * (w / 2 - 8));
    for (let y = ty; y <= by; y++) {
      const k = (y - ty) / Math.max(1, by - ty);
      const span = half * Math.pow(k, 0.8);
      for (let x = Math.floor(trunkX - span - 1); x <= Math.ceil(trunkX + span + 1); x++) {
        const dx = (x + 0.5 - trunkX) / Math.max(1, span);
        if (Math.abs(dx) > 1) continue;
        // drooping ragged hem
        const hem = by - Math.abs(dx) * 3 - (hash2(x >> 1, t, seed) < 0.5 ? 2 : 0);
        if (y > hem) continue;
        let v = -dx * 0.9 + 0.12 + (k < 0.3 ? 0.2 : 0);
        if (y > hem - 3) v -= 0.85;
        const hh = hash2(x >> 1, (y + t * 3) >> 1, seed + t);
        if (hh < 0.09 && v > -0.3) v += 0.45;
        else if (hh > 0.93 && v < 0.3) v -= 0.45;
        const idx = Math.max(0, Math.min(4, Math.round((v + 1) * 2)));
        crown.put(x, y, /** @type {RGBA} */ (leaf[idx]));
      }
    }
    if (o.snow) for (let x = Math.round(trunkX - half * 0.7); x < trunkX + half * 0.5; x++) if (rnd.chance(0.6)) crown.put(x, Math.round(ty + (by - ty) * 0.6) - Math.round(Math.abs(x - trunkX) * -0.1), P.snow);
  }
  crown.outline();
  return { base, crown, bottom };
}

/** The stump of a felled pine: a short trunk with rings on its cut face. */
function pineStump() {
  const w = 54;
  const h = 44;
  const tx = 27;
  const c = new Canvas(w, h);
  c.shadow(tx + 2, h - 6, 20, 5);
  const body = new Canvas(w, h);
  for (let y = 14; y < h - 6; y++) {
    const flare = y > h - 14 ? Math.round((y - (h - 14)) * 1.1) : 0;
    barkRow(body, tx - 13 - flare, tx + 13 + flare, y, P.bark, 12);
  }
  // roots
  for (const [dx, len] of [[-1, 9], [1, 8]]) for (let k = 0; k < len; k++) body.rect(tx + dx * (13 + k), h - 9 + Math.floor(k / 3), 2, 2, darken(P.bark, 0.1));
  // cut face: an ellipse of rings
  for (let y = 8; y < 22; y++)
    for (let x = tx - 14; x <= tx + 14; x++) {
      const nx = (x + 0.5 - tx) / 14;
      const ny = (y + 0.5 - 15) / 6.5;
      const d = Math.sqrt(nx * nx + ny * ny);
      if (d > 1) continue;
      const ring = Math.floor(d * 5);
      let col = d > 0.86 ? P.bark : ring % 2 ? P.woodLight : mix(P.woodLight, P.straw, 0.45);
      if (nx + ny < -0.9 && d > 0.5) col = lighten(col, 0.15);
      body.put(x, y, col);
    }
  body.put(tx, 15, P.wood);
  body.line(tx + 2, 14, tx + 8, 12, P.wood);
  body.rimLight(0.2, 0.25);
  body.outline();
  return c.blit(body, 0, 0);
}

/**
 * A bush: a mound of leaf clumps, with optional flowers or berries.
 * @param {number} w @param {number} h @param {Array<[number, number, number]>} blobs @param {RGBA[]} leaf @param {number} seed
 * @param {{dots?: RGBA, dotCount?: number, berries?: Array<[number, number]>, berry?: RGBA}} [o]
 */
function bush(w, h, blobs, leaf, seed, o = {}) {
  const c = new Canvas(w, h);
  c.shadow(w / 2 + 1, h - 4, w * 0.42, 3.5);
  const body = new Canvas(w, h);
  foliage(body, blobs, leaf, seed);
  const rnd = random(seed + 9);
  if (o.dots) for (let i = 0; i < (o.dotCount ?? 10); i++) {
    const x = rnd.int(2, w - 3);
    const y = rnd.int(2, h - 6);
    if (body.alpha(x, y) === 0 || body.alpha(x + 1, y + 1) === 0) continue;
    body.put(x, y, lighten(o.dots, 0.35));
    body.put(x + 1, y, o.dots);
    body.put(x, y + 1, darken(o.dots, 0.15));
    body.put(x + 1, y + 1, darken(o.dots, 0.3));
  }
  for (const [x, y] of o.berries ?? []) {
    const b = o.berry ?? P.berry;
    ball(body, x + 0.5, y + 0.5, 2.2, 2.2, b);
    body.put(x - 1, y - 1, lighten(b, 0.6));
    body.put(x, y - 3, P.grassDeep);
  }
  body.outline();
  return c.blit(body, 0, 0);
}

const GREEN = leafRamp(P.grassDeep, P.grassDark, P.grass);
const FRESH = leafRamp(P.grassDark, P.grass, P.grassLight);
const TEAL = leafRamp(mix(P.leafTeal, P.grassDeep, 0.4), P.leafTeal, mix(P.leafTeal, P.grass, 0.6));
const AUTUMN = leafRamp(mix(P.autumn, P.wine, 0.45), P.autumn, P.autumnLight);

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  const rows = Object.fromEntries(table.trees.map((r) => [r.key, r]));
  /** @type {Record<string, BroadleafSpec>} */
  const broad = {
    tree_1: { w: 99, h: 109, trunkX: 49, crown: [49, 40, 44, 36], trunkTop: 62, half: 5, leaf: GREEN, bark: P.bark, seed: 101 },
    tree_2: { w: 120, h: 116, trunkX: 58, crown: [59, 42, 54, 38], trunkTop: 66, half: 6, leaf: FRESH, bark: P.bark, seed: 202, fruit: P.coral },
    tree_3: { w: 82, h: 113, trunkX: 41, crown: [41, 40, 36, 37], trunkTop: 64, half: 4, leaf: TEAL, bark: mix(P.bark, P.stonePale, 0.35), seed: 303 },
    tree_autumn: { w: 99, h: 109, trunkX: 49, crown: [49, 40, 44, 36], trunkTop: 62, half: 5, leaf: AUTUMN, bark: P.bark, seed: 101, fallen: [P.autumn, P.autumnLight, P.wine] },
  };
  for (const [key, s] of Object.entries(broad)) {
    const row = rows[key];
    const t = broadleaf(s);
    const frames = SWAY.map((lean) => compose(t, s.trunkX, lean, s.crown[2], s.fallen));
    if (frames[0].width !== row.sway.frameWidth || frames[0].height !== row.sway.frameHeight) throw new Error(`${key}: frame size`);
    ctx.png(row.path, /** @type {Canvas} */ (frames[0]));
    ctx.png(row.sway.path, gridSheet(frames), { review: key === 'tree_1' });
  }
  /** @type {Array<[string, number, number, number, number, number]>} key, w, h, trunkX, tiers, seed */
  const pines = [['pine_1', 70, 120, 32, 5, 401], ['pine_2', 64, 118, 32, 5, 402], ['pine_3', 62, 116, 31, 4, 403]];
  for (const [key, w, h, tx, tiers, seed] of pines) {
    const row = rows[key];
    const t = pine(w, h, tx, tiers, seed);
    const frames = SWAY.map((lean) => compose(t, tx, Math.round(lean * 0.8), w / 2));
    ctx.png(row.path, /** @type {Canvas} */ (frames[0]));
    ctx.png(row.sway.path, gridSheet(frames), { review: key === 'pine_1' });
  }
  ctx.png(rows.pine_stump.path, pineStump());

  // bushes 1–5: round, wide, flowering, berried, tall
  const bushes = [
    bush(32, 28, [[16, 15, 11], [9, 18, 7], [23, 18, 7], [16, 10, 7]], GREEN, 11),
    bush(44, 28, [[14, 16, 10], [30, 16, 10], [22, 12, 9], [8, 20, 6], [36, 20, 6]], FRESH, 12),
    bush(34, 30, [[17, 16, 12], [9, 20, 7], [25, 20, 7], [17, 10, 8]], GREEN, 13, { dots: P.pink, dotCount: 14 }),
    bush(34, 29, [[17, 16, 12], [10, 19, 7], [24, 19, 7]], TEAL, 14, { dots: P.lavender, dotCount: 9 }),
    bush(30, 38, [[15, 24, 11], [15, 14, 10], [15, 7, 6], [8, 28, 6], [22, 28, 6]], GREEN, 15),
  ];
  bushes.forEach((b, i) => ctx.png(`/assets/entities/bushes/bush_${i + 1}.png`, b));

  // wild cherry bushes by remaining fruit (0–3)
  const cherrySpots = /** @type {Array<[number, number]>} */ ([[11, 14], [22, 11], [18, 20]]);
  for (let fruit = 0; fruit <= 3; fruit++) {
    const b = bush(34, 31, [[17, 17, 12], [9, 21, 7], [25, 21, 7], [17, 11, 8]], leafRamp(P.grassDeep, mix(P.grassDark, P.leafTeal, 0.3), P.grass), 21, {
      berries: cherrySpots.slice(0, fruit),
      berry: P.berry,
      dots: fruit === 0 ? undefined : P.petal,
      dotCount: 4,
    });
    ctx.png(`/assets/entities/cherry/cherry_bush_${fruit}.png`, b);
  }
}

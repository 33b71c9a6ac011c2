// Shared painting helpers for sprites (trees, decor, buildings, people, animals, icons). Shapes are
// lit from the top left: round things take a five-step ramp by their surface normal, boxes a light
// top, a mid front and a shaded side. Everything finishes with the library's rim light and outline.
import { readFileSync } from 'node:fs';
import { Canvas, P, mix, lighten, darken, ramp, ditherOn, hash2, outlineOf } from '../lib/index.mjs';

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */

export { Canvas, P, mix, lighten, darken, ramp, hash2, outlineOf };

/** The light direction (unit vector pointing toward the light, top left). */
const LX = -0.62;
const LY = -0.78;

/**
 * Index 0–4 into a ramp for a lit amount v in −1 … 1, with dithered seams between steps.
 * @param {number} v @param {number} x @param {number} y
 */
export function rampIndex(v, x, y) {
  const t = Math.max(0, Math.min(4, (v + 1) * 2.1 + 0.2));
  const base = Math.floor(t);
  const frac = t - base;
  return Math.min(4, frac > 0.7 && ditherOn(x, y, (frac - 0.7) / 0.3 * 0.5) ? base + 1 : base);
}

/**
 * A lit ellipse: a ball of one material shaded by its surface normal.
 * @param {Canvas} c @param {number} cx @param {number} cy @param {number} rx @param {number} ry
 * @param {RGBA} colour @param {{flat?: number, bias?: number, rampOf?: RGBA[]}} [o] flat squashes the shading; bias lifts it
 */
export function ball(c, cx, cy, rx, ry, colour, o = {}) {
  const r = o.rampOf ?? ramp(colour);
  const flat = o.flat ?? 1;
  const bias = o.bias ?? 0;
  for (let y = Math.floor(cy - ry); y <= Math.ceil(cy + ry); y++)
    for (let x = Math.floor(cx - rx); x <= Math.ceil(cx + rx); x++) {
      const nx = (x + 0.5 - cx) / rx;
      const ny = (y + 0.5 - cy) / ry;
      const d = nx * nx + ny * ny;
      if (d > 1) continue;
      const nz = Math.sqrt(1 - d);
      const v = (nx * LX + ny * LY) * flat + nz * 0.35 - 0.25 + bias;
      c.px(x, y, /** @type {RGBA} */ (r[rampIndex(v, x, y)]));
    }
  return c;
}

/**
 * Shades every opaque pixel of a canvas by a height field: pixels with open space up-left are lit,
 * with open space down-right shaded, two pixels deep, so flat masks read as solid volumes.
 * @param {Canvas} c @param {number} [depth]
 */
export function volume(c, depth = 2) {
  const marks = /** @type {Array<[number, number, RGBA]>} */ ([]);
  for (let y = 0; y < c.height; y++)
    for (let x = 0; x < c.width; x++) {
      if (c.alpha(x, y) < 128) continue;
      const col = c.get(x, y);
      let lit = 0;
      for (let k = 1; k <= depth; k++) {
        if (c.alpha(x - k, y - k) < 128 || c.alpha(x, y - k) < 128) { lit = (depth + 1 - k) / depth; break; }
        if (c.alpha(x + k, y + k) < 128 || c.alpha(x + k, y) < 128 || c.alpha(x, y + k) < 128) { lit = -(depth + 1 - k) / depth; break; }
      }
      if (lit > 0) marks.push([x, y, lighten(col, 0.22 * lit)]);
      else if (lit < 0) marks.push([x, y, darken(col, 0.25 * -lit)]);
    }
  for (const [x, y, v] of marks) c.put(x, y, v);
  return c;
}

/** Rim light and coloured outline: the finish every sprite gets. @param {Canvas} c @param {{rim?: boolean}} [o] */
export function finish(c, o = {}) {
  if (o.rim !== false) c.rimLight(0.3, 0.3);
  return c.outline();
}

/** A new canvas with a ground shadow already laid. @param {number} w @param {number} h @param {[number, number, number, number]} [sh] cx, cy, rx, ry */
export function withShadow(w, h, sh) {
  const c = new Canvas(w, h);
  if (sh) c.shadow(sh[0], sh[1], sh[2], sh[3]);
  return c;
}

/**
 * Paints a sprite on its own canvas, finishes it (rim, outline) and lays it over a shadow. The
 * painter draws on a clean canvas so the outline only wraps the sprite, not the shadow.
 * @param {number} w @param {number} h @param {(c: Canvas) => void} paint
 * @param {{shadow?: [number, number, number, number], rim?: boolean, outline?: boolean, after?: (c: Canvas) => void}} [o]
 */
export function sprite(w, h, paint, o = {}) {
  const body = new Canvas(w, h);
  paint(body);
  if (o.rim !== false) body.rimLight(0.3, 0.3);
  if (o.outline !== false) body.outline();
  o.after?.(body);
  const out = new Canvas(w, h);
  if (o.shadow) out.shadow(...o.shadow);
  return out.blit(body, 0, 0);
}

/**
 * A box seen from the front and a little above: top face (light), front face, shaded right strip.
 * @param {Canvas} c @param {number} x @param {number} y @param {number} w @param {number} h total height
 * @param {number} top height of the top face @param {RGBA} colour
 */
export function box(c, x, y, w, h, top, colour) {
  c.rect(x, y, w, top, lighten(colour, 0.25));
  c.rect(x, y + top, w, h - top, colour);
  c.rect(x + w - 2, y + top, 2, h - top, darken(colour, 0.2));
  c.hline(x, x + w - 1, y + top, darken(colour, 0.12));
  c.hline(x, x + w - 1, y + h - 1, darken(colour, 0.3));
  return c;
}

/** Horizontal wooden planks in a rectangle (seams, grain, knots). @param {Canvas} c @param {number} x @param {number} y @param {number} w @param {number} h @param {RGBA} wood @param {number} [plank] @param {number} [seed] */
export function planksH(c, x, y, w, h, wood, plank = 4, seed = 1) {
  for (let j = 0; j < h; j++) {
    const row = Math.floor(j / plank);
    const seam = j % plank === plank - 1;
    const tone = hash2(row, 0, seed) < 0.33 ? darken(wood, 0.06) : hash2(row, 1, seed) < 0.33 ? lighten(wood, 0.06) : wood;
    for (let i = 0; i < w; i++) {
      let col = seam ? darken(wood, 0.32) : tone;
      if (!seam && j % plank === 0) col = lighten(col, 0.1);
      const joint = Math.floor(hash2(row, 7, seed) * 17) + 11;
      if ((i + row * 7) % joint === 0 && !seam) col = darken(wood, 0.28);
      else if (!seam && hash2(x + i, y + j, seed) < 0.05) col = darken(col, 0.1);
      c.px(x + i, y + j, col);
    }
  }
  return c;
}

/** Vertical planks. @param {Canvas} c @param {number} x @param {number} y @param {number} w @param {number} h @param {RGBA} wood @param {number} [plank] @param {number} [seed] */
export function planksV(c, x, y, w, h, wood, plank = 4, seed = 1) {
  for (let i = 0; i < w; i++) {
    const col0 = Math.floor(i / plank);
    const seam = i % plank === plank - 1;
    const tone = hash2(col0, 0, seed) < 0.33 ? darken(wood, 0.06) : hash2(col0, 1, seed) < 0.33 ? lighten(wood, 0.06) : wood;
    for (let j = 0; j < h; j++) {
      let col = seam ? darken(wood, 0.3) : tone;
      if (!seam && i % plank === 0) col = lighten(col, 0.1);
      else if (!seam && hash2(x + i, y + j, seed + 3) < 0.05) col = darken(col, 0.1);
      c.px(x + i, y + j, col);
    }
  }
  return c;
}

/** Brick or stone courses. @param {Canvas} c @param {number} x @param {number} y @param {number} w @param {number} h @param {RGBA} brick @param {{bw?: number, bh?: number, mortar?: RGBA, seed?: number}} [o] */
export function bricks(c, x, y, w, h, brick, o = {}) {
  const bw = o.bw ?? 6;
  const bh = o.bh ?? 3;
  const mortar = o.mortar ?? mix(brick, P.cream, 0.45);
  const seed = o.seed ?? 5;
  for (let j = 0; j < h; j++) {
    const row = Math.floor(j / (bh + 1));
    const off = row % 2 ? Math.floor(bw / 2) : 0;
    for (let i = 0; i < w; i++) {
      const inRow = j % (bh + 1);
      const k = (i + off) % (bw + 1);
      if (inRow === bh || k === bw) { c.px(x + i, y + j, mortar); continue; }
      const b = Math.floor((i + off) / (bw + 1));
      const v = hash2(b, row, seed);
      let col = v < 0.3 ? darken(brick, 0.1) : v > 0.75 ? lighten(brick, 0.1) : brick;
      if (inRow === 0) col = lighten(col, 0.08);
      c.px(x + i, y + j, col);
    }
  }
  return c;
}

/**
 * Shingled roof band: rows of rounded tiles, lighter toward the top-left, with a shaded eave.
 * @param {Canvas} c @param {number} x @param {number} y @param {number} w @param {number} h @param {RGBA} colour
 * @param {{tw?: number, th?: number, seed?: number, mask?: (x: number, y: number) => boolean}} [o]
 */
export function shingles(c, x, y, w, h, colour, o = {}) {
  const tw = o.tw ?? 5;
  const th = o.th ?? 3;
  const r = ramp(colour);
  for (let j = 0; j < h; j++) {
    const row = Math.floor(j / th);
    const off = row % 2 ? Math.floor(tw / 2) : 0;
    const inRow = j % th;
    for (let i = 0; i < w; i++) {
      if (o.mask && !o.mask(x + i, y + j)) continue;
      const k = (i + off) % tw;
      let idx = 2;
      if (inRow === th - 1 || k === tw - 1) idx = 1;
      if (inRow === th - 1 && (k === 0 || k === tw - 1)) idx = 0;
      if (inRow === 0 && k < tw - 2) idx = 3;
      if (i < w * 0.25 && idx === 2 && ditherOn(x + i, y + j, 0.5 - i / w)) idx = 3;
      if (i > w * 0.8 && idx >= 2 && ditherOn(x + i, y + j, (i / w - 0.8) * 2)) idx = 1;
      c.px(x + i, y + j, /** @type {RGBA} */ (r[idx]));
    }
  }
  return c;
}

/**
 * A window: frame, panes with a sky glint, optional shutters and a flower box.
 * @param {Canvas} c @param {number} x @param {number} y @param {number} w @param {number} h
 * @param {{frame?: RGBA, glass?: RGBA, shutters?: RGBA, flowers?: RGBA[], lit?: boolean, arch?: boolean, cross?: boolean}} [o]
 */
export function windowAt(c, x, y, w, h, o = {}) {
  const frame = o.frame ?? P.cream;
  const glass = o.glass ?? (o.lit ? P.gold : mix(P.sky, P.navy, 0.25));
  c.rect(x - 1, y - 1, w + 2, h + 2, darken(frame, 0.35));
  c.rect(x, y, w, h, frame);
  const gx = x + 1, gy = y + 1, gw = w - 2, gh = h - 2;
  c.each(gx, gy, gw, gh, (i, j) => {
    const d = (i - gx) + (j - gy);
    if (o.arch && j - gy < 2 && (i === gx || i === gx + gw - 1)) return frame;
    if (o.lit) return d < 3 ? P.paper : j - gy > gh - 2 ? P.straw : glass;
    return d === 2 || d === 3 ? lighten(glass, 0.55) : j - gy === 0 ? darken(glass, 0.3) : (i - gx) > gw - 2 ? darken(glass, 0.15) : glass;
  });
  if (o.cross !== false) {
    c.vline(x + Math.floor(w / 2), gy, gy + gh - 1, frame);
    if (h >= 7) c.hline(gx, gx + gw - 1, y + Math.floor(h / 2), frame);
  }
  if (o.shutters) {
    for (const sx of [x - 4, x + w + 1]) {
      c.rect(sx, y - 1, 3, h + 2, o.shutters);
      for (let j = y; j < y + h; j += 2) c.hline(sx, sx + 2, j, darken(o.shutters, 0.2));
    }
  }
  if (o.flowers) {
    c.rect(x - 1, y + h + 1, w + 2, 3, P.wood);
    c.hline(x - 1, x + w, y + h + 1, P.woodLight);
    for (let i = 0; i < w + 2; i++) {
      c.px(x - 1 + i, y + h, i % 2 ? P.grassDark : P.grass);
      if (i % 2 === 0) c.px(x - 1 + i, y + h - 1, /** @type {RGBA} */ (o.flowers[(i / 2) % o.flowers.length]));
    }
  }
  return c;
}

/**
 * A door: panelled wood (or a glazed shop door), frame, knob, step.
 * @param {Canvas} c @param {number} x @param {number} y @param {number} w @param {number} h
 * @param {{wood?: RGBA, frame?: RGBA, glass?: boolean, arch?: boolean}} [o]
 */
export function doorAt(c, x, y, w, h, o = {}) {
  const wood = o.wood ?? P.wood;
  const frame = o.frame ?? P.barkDark;
  c.rect(x - 1, y - 1, w + 2, h + 1, frame);
  if (o.arch) for (let i = 0; i < w + 2; i++) { const dx = Math.abs(i - (w + 1) / 2) / ((w + 2) / 2); if (dx > 0.75) c.put(x - 1 + i, y - 1, [0, 0, 0, 0]); }
  planksV(c, x, y, w, h, wood, 3, 9);
  c.rect(x + 1, y + 1, w - 2, 1, darken(wood, 0.2));
  if (o.glass) {
    c.rect(x + 2, y + 2, w - 4, Math.floor(h * 0.4), mix(P.sky, P.gold, 0.35));
    c.px(x + 2, y + 2, P.paper);
    c.px(x + 3, y + 2, P.paper);
  } else {
    c.strokeRect(x + 1, y + 2, w - 2, Math.floor(h * 0.4), darken(wood, 0.22));
    c.strokeRect(x + 1, y + 3 + Math.floor(h * 0.4), w - 2, h - 5 - Math.floor(h * 0.4), darken(wood, 0.22));
  }
  c.px(x + w - 3, y + Math.floor(h * 0.55), P.gold);
  c.px(x + w - 3, y + Math.floor(h * 0.55) + 1, darken(P.gold, 0.4));
  c.rect(x - 2, y + h, w + 4, 2, P.stoneLight);
  c.hline(x - 2, x + w + 1, y + h + 1, P.stone);
  return c;
}

/** A small bright flower: 4 petals round a yellow eye. @param {Canvas} c @param {number} x @param {number} y @param {RGBA} petal */
export function flower(c, x, y, petal) {
  c.px(x - 1, y, petal);
  c.px(x + 1, y, darken(petal, 0.15));
  c.px(x, y - 1, lighten(petal, 0.2));
  c.px(x, y + 1, darken(petal, 0.2));
  c.px(x, y, P.yellow);
  return c;
}

/**
 * A leafy clump: overlapping lit balls with leaf-edge noise. Used for canopies, bushes, hedges.
 * @param {Canvas} c @param {Array<[number, number, number]>} blobs centre x, y and radius of each clump
 * @param {RGBA[]} leaf ramp of the leaves (5 steps) @param {number} seed
 */
export function foliage(c, blobs, leaf, seed = 1) {
  // back to front: lower blobs are nearer, painted last
  const order = [...blobs].sort((a, b) => a[1] - b[1]);
  for (const [cx, cy, r] of order) {
    for (let y = Math.floor(cy - r - 1); y <= Math.ceil(cy + r + 1); y++)
      for (let x = Math.floor(cx - r - 1); x <= Math.ceil(cx + r + 1); x++) {
        const dx = (x + 0.5 - cx) / r;
        const dy = (y + 0.5 - cy) / r;
        const d = Math.sqrt(dx * dx + dy * dy);
        const ragged = (hash2(x >> 1, y >> 1, seed) - 0.5) * 0.28;
        if (d > 1 + ragged) continue;
        const nz = Math.sqrt(Math.max(0, 1 - Math.min(1, d * d)));
        let v = (dx * LX + dy * LY) * 1.05 + nz * 0.25 - 0.15;
        // leaf texture in small clusters: glints on the lit side, gaps on the shaded side
        const h = hash2(x >> 1, (y + (x >> 1)) >> 1, seed + 11);
        if (h < 0.1 && v > -0.1) v += 0.4;
        else if (h > 0.9 && v < 0.2) v -= 0.45;
        // the lower rim of each clump casts a crease on the one behind
        if (d > 0.78 && dy > 0.15) v -= 0.75;
        c.put(x, y, /** @type {RGBA} */ (leaf[rampIndex(v, x, y)]));
      }
  }
  return c;
}

/** A leaf ramp from dark to light swatches. @param {RGBA} deep @param {RGBA} mid @param {RGBA} light */
export function leafRamp(deep, mid, light) {
  return [darken(deep, 0.25), deep, mid, light, lighten(light, 0.3)];
}

/** Mirrored copy. @param {Canvas} c */
export const flip = (c) => c.flippedX();

/** Draws a canvas scaled by an integer into another (for icons painted small then reused). @param {Canvas} dst @param {Canvas} src @param {number} x @param {number} y */
export const stamp = (dst, src, x, y) => dst.blit(src, x, y);

/** Replaces every pixel whose colour equals `from` (alpha aside) by `to`. @param {Canvas} c @param {RGBA} from @param {RGBA} to */
export function swap(c, from, to) {
  return c.recolor((v) => (v[0] === from[0] && v[1] === from[1] && v[2] === from[2] ? [to[0], to[1], to[2], v[3]] : v));
}

/** Snow on the top faces of a sprite: every opaque pixel with open sky above gets snow, two deep. @param {Canvas} c @param {number} [depth] */
export function snowCap(c, depth = 2) {
  const marks = /** @type {Array<[number, number]>} */ ([]);
  for (let y = 0; y < c.height; y++)
    for (let x = 0; x < c.width; x++) {
      if (c.alpha(x, y) < 128) continue;
      for (let k = 1; k <= depth; k++) if (c.alpha(x, y - k) < 128) { marks.push([x, y]); break; }
    }
  for (const [x, y] of marks) c.put(x, y, c.alpha(x - 1, y) < 128 || hash2(x, y, 3) < 0.3 ? P.snowShadow : P.snow);
  return c;
}

/** The art table the world reads (keys, paths, frame sizes): painters follow it exactly. */
export function artTable() {
  const file = new URL('../../../world/maps/artTable.json', import.meta.url);
  return /** @type {{decor: Array<{key: string, path: string}>, trees: any[], entities: Array<{key: string, path: string}>, sheets: Array<{key: string, path: string, frameWidth: number, frameHeight: number, columns: number, rows: number}>}} */ (
    JSON.parse(readFileSync(file, 'utf8'))
  );
}

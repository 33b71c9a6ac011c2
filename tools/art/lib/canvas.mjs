// A small RGBA canvas with the drawing primitives every generator shares. Colours are RGBA arrays
// (from palette.mjs / shade.mjs) or "#rrggbb" texts. Drawing blends by alpha; `put` replaces.
import { rgba } from './palette.mjs';
import { outlineOf, mix } from './shade.mjs';

/** @typedef {import('./palette.mjs').RGBA} RGBA */
/** @typedef {RGBA | string} Colour */

/** @param {Colour} c @returns {RGBA} */
export const col = (c) => (typeof c === 'string' ? rgba(c) : c);

/** 4 × 4 ordered-dither thresholds (0–15). */
const BAYER4 = [0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5];

/** Ordered-dither test: true when level (0–1) beats the threshold at (x, y). @param {number} x @param {number} y @param {number} level */
export const ditherOn = (x, y, level) => level > (BAYER4[(y & 3) * 4 + (x & 3)] + 0.5) / 16;

export class Canvas {
  /** @param {number} width @param {number} height */
  constructor(width, height) {
    this.width = width;
    this.height = height;
    this.data = new Uint8ClampedArray(width * height * 4);
  }

  /** @param {number} x @param {number} y */
  inside(x, y) {
    return x >= 0 && y >= 0 && x < this.width && y < this.height;
  }

  /** Colour at a pixel (transparent outside). @param {number} x @param {number} y @returns {RGBA} */
  get(x, y) {
    if (!this.inside(x, y)) return [0, 0, 0, 0];
    const i = (y * this.width + x) * 4;
    const d = this.data;
    return [d[i], d[i + 1], d[i + 2], d[i + 3]];
  }

  /** Alpha at a pixel (0 outside). @param {number} x @param {number} y */
  alpha(x, y) {
    return this.inside(x, y) ? this.data[(y * this.width + x) * 4 + 3] : 0;
  }

  /** Replaces a pixel. @param {number} x @param {number} y @param {Colour} c */
  put(x, y, c) {
    x = Math.floor(x);
    y = Math.floor(y);
    if (!this.inside(x, y)) return this;
    const v = col(c);
    const i = (y * this.width + x) * 4;
    this.data[i] = v[0];
    this.data[i + 1] = v[1];
    this.data[i + 2] = v[2];
    this.data[i + 3] = v[3];
    return this;
  }

  /** Paints a pixel, blending by the colour's alpha. @param {number} x @param {number} y @param {Colour} c */
  px(x, y, c) {
    x = Math.floor(x);
    y = Math.floor(y);
    if (!this.inside(x, y)) return this;
    const v = col(c);
    const a = v[3] / 255;
    if (a <= 0) return this;
    const i = (y * this.width + x) * 4;
    const d = this.data;
    if (a >= 1 || d[i + 3] === 0) {
      d[i] = v[0];
      d[i + 1] = v[1];
      d[i + 2] = v[2];
      d[i + 3] = Math.max(v[3], d[i + 3]);
      return this;
    }
    const da = d[i + 3] / 255;
    const oa = a + da * (1 - a);
    d[i] = (v[0] * a + d[i] * da * (1 - a)) / oa;
    d[i + 1] = (v[1] * a + d[i + 1] * da * (1 - a)) / oa;
    d[i + 2] = (v[2] * a + d[i + 2] * da * (1 - a)) / oa;
    d[i + 3] = oa * 255;
    return this;
  }

  /** Fills the whole canvas. @param {Colour} c */
  fill(c) {
    for (let y = 0; y < this.height; y++) for (let x = 0; x < this.width; x++) this.put(x, y, c);
    return this;
  }

  /** Filled rectangle. @param {number} x @param {number} y @param {number} w @param {number} h @param {Colour} c */
  rect(x, y, w, h, c) {
    const v = col(c);
    for (let j = Math.max(0, y); j < Math.min(this.height, y + h); j++)
      for (let i = Math.max(0, x); i < Math.min(this.width, x + w); i++) this.px(i, j, v);
    return this;
  }

  /** Rectangle border, 1 px. @param {number} x @param {number} y @param {number} w @param {number} h @param {Colour} c */
  strokeRect(x, y, w, h, c) {
    this.hline(x, x + w - 1, y, c);
    this.hline(x, x + w - 1, y + h - 1, c);
    this.vline(x, y, y + h - 1, c);
    this.vline(x + w - 1, y, y + h - 1, c);
    return this;
  }

  /** @param {number} x0 @param {number} x1 @param {number} y @param {Colour} c */
  hline(x0, x1, y, c) {
    for (let x = Math.min(x0, x1); x <= Math.max(x0, x1); x++) this.px(x, y, c);
    return this;
  }

  /** @param {number} x @param {number} y0 @param {number} y1 @param {Colour} c */
  vline(x, y0, y1, c) {
    for (let y = Math.min(y0, y1); y <= Math.max(y0, y1); y++) this.px(x, y, c);
    return this;
  }

  /** Bresenham line. @param {number} x0 @param {number} y0 @param {number} x1 @param {number} y1 @param {Colour} c */
  line(x0, y0, x1, y1, c) {
    x0 = Math.round(x0); y0 = Math.round(y0); x1 = Math.round(x1); y1 = Math.round(y1);
    const dx = Math.abs(x1 - x0);
    const dy = -Math.abs(y1 - y0);
    const sx = x0 < x1 ? 1 : -1;
    const sy = y0 < y1 ? 1 : -1;
    let err = dx + dy;
    for (;;) {
      this.px(x0, y0, c);
      if (x0 === x1 && y0 === y1) break;
      const e2 = 2 * err;
      if (e2 >= dy) { err += dy; x0 += sx; }
      if (e2 <= dx) { err += dx; y0 += sy; }
    }
    return this;
  }

  /** Filled ellipse by centre and radii (pixel centres inside). @param {number} cx @param {number} cy @param {number} rx @param {number} ry @param {Colour} c */
  ellipse(cx, cy, rx, ry, c) {
    const v = col(c);
    for (let y = Math.floor(cy - ry); y <= Math.ceil(cy + ry); y++)
      for (let x = Math.floor(cx - rx); x <= Math.ceil(cx + rx); x++) {
        const nx = (x + 0.5 - cx) / rx;
        const ny = (y + 0.5 - cy) / ry;
        if (nx * nx + ny * ny <= 1) this.px(x, y, v);
      }
    return this;
  }

  /** Circle by centre and radius. @param {number} cx @param {number} cy @param {number} r @param {Colour} c */
  circle(cx, cy, r, c) {
    return this.ellipse(cx, cy, r, r, c);
  }

  /** Filled polygon (even-odd scanline). @param {Array<[number, number]>} points @param {Colour} c */
  polygon(points, c) {
    const v = col(c);
    const ys = points.map((p) => p[1]);
    for (let y = Math.floor(Math.min(...ys)); y <= Math.ceil(Math.max(...ys)); y++) {
      const sy = y + 0.5;
      /** @type {number[]} */
      const xs = [];
      for (let i = 0; i < points.length; i++) {
        const [ax, ay] = /** @type {[number, number]} */ (points[i]);
        const [bx, by] = /** @type {[number, number]} */ (points[(i + 1) % points.length]);
        if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) xs.push(ax + ((sy - ay) / (by - ay)) * (bx - ax));
      }
      xs.sort((a, b) => a - b);
      for (let k = 0; k + 1 < xs.length; k += 2)
        for (let x = Math.round(/** @type {number} */ (xs[k])); x < Math.round(/** @type {number} */ (xs[k + 1])); x++) this.px(x, y, v);
    }
    return this;
  }

  /** Ordered dither of colour c over a rectangle at a level 0–1. @param {number} x @param {number} y @param {number} w @param {number} h @param {Colour} c @param {number} level */
  dither(x, y, w, h, c, level) {
    const v = col(c);
    for (let j = y; j < y + h; j++) for (let i = x; i < x + w; i++) if (ditherOn(i, j, level)) this.px(i, j, v);
    return this;
  }

  /** Vertical gradient from top to bottom colour, dithered in 5 bands. @param {number} x @param {number} y @param {number} w @param {number} h @param {Colour} top @param {Colour} bottom */
  gradientV(x, y, w, h, top, bottom) {
    const a = col(top);
    const b = col(bottom);
    for (let j = 0; j < h; j++) {
      const t = h <= 1 ? 0 : j / (h - 1);
      for (let i = 0; i < w; i++) this.px(x + i, y + j, ditherOn(x + i, y + j, t) ? b : a);
    }
    return this;
  }

  /**
   * Calls paint(x, y) for every pixel of a rectangle that answers a colour (or nothing).
   * @param {number} x @param {number} y @param {number} w @param {number} h
   * @param {(x: number, y: number) => Colour | null | undefined} paint
   */
  each(x, y, w, h, paint) {
    for (let j = y; j < y + h; j++)
      for (let i = x; i < x + w; i++) {
        const c = paint(i, j);
        if (c) this.px(i, j, c);
      }
    return this;
  }

  /**
   * Outline pass: every transparent pixel touching an opaque one (4 neighbours) gets an outline.
   * With no colour each outline pixel takes the dark coloured outline of the neighbour it borders,
   * so outlines follow the material (dark green round leaves, dark brown round wood).
   * @param {Colour} [c]
   */
  outline(c) {
    const fixed = c ? col(c) : null;
    /** @type {Array<[number, number, RGBA]>} */
    const marks = [];
    for (let y = 0; y < this.height; y++)
      for (let x = 0; x < this.width; x++) {
        if (this.alpha(x, y) > 0) continue;
        for (const [dx, dy] of [[0, -1], [-1, 0], [1, 0], [0, 1]]) {
          if (this.alpha(x + dx, y + dy) > 127) {
            marks.push([x, y, fixed ?? outlineOf(this.get(x + dx, y + dy))]);
            break;
          }
        }
      }
    for (const [x, y, v] of marks) this.put(x, y, [v[0], v[1], v[2], 255]);
    return this;
  }

  /**
   * Light from the top left: opaque pixels whose upper-left neighbour is transparent get the light
   * colour mixed in, those whose lower-right neighbour is transparent the shadow. Run before outline.
   * @param {number} [light] 0–1 @param {number} [shadow] 0–1
   */
  rimLight(light = 0.35, shadow = 0.35) {
    /** @type {Array<[number, number, RGBA]>} */
    const marks = [];
    for (let y = 0; y < this.height; y++)
      for (let x = 0; x < this.width; x++) {
        if (this.alpha(x, y) < 128) continue;
        const c = this.get(x, y);
        if (this.alpha(x - 1, y) < 128 || this.alpha(x, y - 1) < 128) marks.push([x, y, mix(c, [255, 243, 214, 255], light)]);
        else if (this.alpha(x + 1, y) < 128 || this.alpha(x, y + 1) < 128) marks.push([x, y, mix(c, [43, 33, 53, 255], shadow)]);
      }
    for (const [x, y, v] of marks) this.put(x, y, v);
    return this;
  }

  /** Replaces every opaque pixel's colour by f(colour, x, y). @param {(c: RGBA, x: number, y: number) => RGBA} f */
  recolor(f) {
    for (let y = 0; y < this.height; y++)
      for (let x = 0; x < this.width; x++) if (this.alpha(x, y) > 0) this.put(x, y, f(this.get(x, y), x, y));
    return this;
  }

  /**
   * Draws another canvas onto this one.
   * @param {Canvas} src @param {number} dx @param {number} dy
   * @param {{flipX?: boolean, flipY?: boolean, opacity?: number, sx?: number, sy?: number, sw?: number, sh?: number}} [o]
   */
  blit(src, dx, dy, o = {}) {
    const sx = o.sx ?? 0;
    const sy = o.sy ?? 0;
    const sw = o.sw ?? src.width;
    const sh = o.sh ?? src.height;
    const op = o.opacity ?? 1;
    for (let j = 0; j < sh; j++)
      for (let i = 0; i < sw; i++) {
        const fx = o.flipX ? sw - 1 - i : i;
        const fy = o.flipY ? sh - 1 - j : j;
        const v = src.get(sx + fx, sy + fy);
        if (v[3] === 0) continue;
        this.px(dx + i, dy + j, op >= 1 ? v : [v[0], v[1], v[2], v[3] * op]);
      }
    return this;
  }

  /** A copy of a region. @param {number} x @param {number} y @param {number} w @param {number} h */
  crop(x, y, w, h) {
    const out = new Canvas(w, h);
    for (let j = 0; j < h; j++) for (let i = 0; i < w; i++) out.put(i, j, this.get(x + i, y + j));
    return out;
  }

  /** Nearest-neighbour enlargement by an integer factor. @param {number} n */
  scaled(n) {
    const out = new Canvas(this.width * n, this.height * n);
    for (let y = 0; y < out.height; y++)
      for (let x = 0; x < out.width; x++) out.put(x, y, this.get(Math.floor(x / n), Math.floor(y / n)));
    return out;
  }

  /** Nearest-neighbour resize to any size (for overviews; never for game art). @param {number} w @param {number} h */
  resized(w, h) {
    const out = new Canvas(w, h);
    for (let y = 0; y < h; y++)
      for (let x = 0; x < w; x++) out.put(x, y, this.get(Math.floor((x * this.width) / w), Math.floor((y * this.height) / h)));
    return out;
  }

  /** A mirrored copy. */
  flippedX() {
    return new Canvas(this.width, this.height).blit(this, 0, 0, { flipX: true });
  }

  /** Soft oval shadow under a standing thing (ink at low alpha). @param {number} cx @param {number} cy @param {number} rx @param {number} ry */
  shadow(cx, cy, rx, ry, alpha = 70) {
    return this.ellipse(cx, cy, rx, ry, [43, 33, 53, alpha]);
  }
}

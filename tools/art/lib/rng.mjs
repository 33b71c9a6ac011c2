// Deterministic randomness for painting: the same seed paints the same picture on every machine.

/** 32-bit FNV-1a of a text. @param {string} text */
export function fnv1a(text) {
  let h = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) {
    h ^= text.charCodeAt(i);
    h = Math.imul(h, 0x01000193) >>> 0;
  }
  return h >>> 0;
}

/** mulberry32 generator: returns a function giving floats in [0, 1). @param {number | string} seed */
export function rng(seed) {
  let a = (typeof seed === 'string' ? fnv1a(seed) : seed) >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return next;
}

/**
 * Helpers over one generator.
 * @param {number | string} seed
 */
export function random(seed) {
  const next = rng(seed);
  return {
    next,
    /** integer in [lo, hi] @param {number} lo @param {number} hi */
    int: (lo, hi) => lo + Math.floor(next() * (hi - lo + 1)),
    /** float in [lo, hi) @param {number} lo @param {number} hi */
    range: (lo, hi) => lo + next() * (hi - lo),
    /** @template T @param {readonly T[]} list @returns {T} */
    pick: (list) => /** @type {any} */ (list[Math.floor(next() * list.length)]),
    /** @param {number} p */
    chance: (p) => next() < p,
  };
}

/** Hash of integer coordinates and a seed into [0, 1). @param {number} x @param {number} y @param {number} [seed] */
export function hash2(x, y, seed = 0) {
  let h = Math.imul(x | 0, 374761393) + Math.imul(y | 0, 668265263) + Math.imul(seed | 0, 2246822519);
  h = Math.imul(h ^ (h >>> 13), 1274126177);
  h ^= h >>> 16;
  return (h >>> 0) / 4294967296;
}

/**
 * Smooth value noise in [0, 1): cell size `scale` pixels. Tiling when `period` (in cells) is given,
 * so a 32-pixel tile painted with scale 8 and period 4 repeats without seams.
 * @param {number} seed
 * @param {number} scale
 * @param {number} [period]
 */
export function valueNoise(seed, scale, period = 0) {
  const cell = (/** @type {number} */ x, /** @type {number} */ y) =>
    period ? hash2(((x % period) + period) % period, ((y % period) + period) % period, seed) : hash2(x, y, seed);
  const smooth = (/** @type {number} */ t) => t * t * (3 - 2 * t);
  return (/** @type {number} */ px, /** @type {number} */ py) => {
    const fx = px / scale;
    const fy = py / scale;
    const x0 = Math.floor(fx);
    const y0 = Math.floor(fy);
    const tx = smooth(fx - x0);
    const ty = smooth(fy - y0);
    const a = cell(x0, y0) + (cell(x0 + 1, y0) - cell(x0, y0)) * tx;
    const b = cell(x0, y0 + 1) + (cell(x0 + 1, y0 + 1) - cell(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
  };
}

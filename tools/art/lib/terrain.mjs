// Ground materials and edge tiles for tile sets. A material paints one 32 × 32 tile that repeats
// without seams; an edge block paints one material over another (or over nothing) with a soft,
// irregular border whose shape matches between neighbouring edge tiles.
import { Canvas } from './canvas.mjs';
import { P } from './palette.mjs';
import { mix, lighten, darken } from './shade.mjs';
import { hash2, valueNoise } from './rng.mjs';

/** @typedef {import('./palette.mjs').RGBA} RGBA */
/** @typedef {(x: number, y: number) => RGBA} Material pixel colour at tile pixel (0–31) */

export const T = 32;

/** A material from a function of tile pixel; seed varies the texture. */
const wrap = (/** @type {number} */ v) => ((v % T) + T) % T;

/**
 * Grassy ground: patches of light and shade, short blades, optional tiny flowers.
 * @param {{base?: RGBA, light?: RGBA, dark?: RGBA, seed?: number, flowers?: RGBA[], density?: number}} [o]
 * @returns {Material}
 */
export function grass(o = {}) {
  const base = o.base ?? P.grass;
  const light = o.light ?? P.grassLight;
  const dark = o.dark ?? P.grassDark;
  const seed = o.seed ?? 1;
  const n = valueNoise(seed, 16, 2);
  const fine = valueNoise(seed + 1, 4, 8);
  const flowers = o.flowers ?? [];
  const density = o.density ?? 0.05;
  return (x, y) => {
    const v = n(x, y) * 0.55 + fine(x, y) * 0.45;
    let c = v < 0.34 ? mix(base, dark, 0.28) : v > 0.68 ? mix(base, light, 0.22) : base;
    const h = hash2(x, y, seed + 7);
    // blades: a light pixel with a dark one under it
    if (h < density) c = mix(light, c, 0.2);
    else if (hash2(x, wrap(y - 1), seed + 7) < density) c = mix(dark, c, 0.3);
    if (flowers.length) {
      const f = hash2(x >> 2, y >> 2, seed + 99);
      if (f < 0.3 && (x & 3) === 1 && (y & 3) === 1) c = /** @type {RGBA} */ (flowers[Math.floor(f * 1000) % flowers.length]);
    }
    return c;
  };
}

/** Packed earth with pebbles. @param {{base?: RGBA, seed?: number, pebbles?: number}} [o] @returns {Material} */
export function dirt(o = {}) {
  const base = o.base ?? P.soil;
  const seed = o.seed ?? 2;
  const n = valueNoise(seed, 16, 2);
  const fine = valueNoise(seed + 1, 4, 8);
  const pebbles = o.pebbles ?? 0.02;
  return (x, y) => {
    // broad soft shading plus a fine grain, so no single blob repeats tile after tile
    const v = n(x, y) * 0.6 + fine(x, y) * 0.4;
    let c = v < 0.36 ? darken(base, 0.07) : v > 0.66 ? lighten(base, 0.06) : base;
    const h = hash2(x, y, seed + 3);
    if (h < pebbles) c = lighten(base, 0.35);
    else if (hash2(wrap(x - 1), wrap(y - 1), seed + 3) < pebbles) c = darken(base, 0.3);
    return c;
  };
}

/** Dark, crumbly field soil in rows. @param {{seed?: number}} [o] @returns {Material} */
export function fieldSoil(o = {}) {
  const d = dirt({ base: P.soilDark, seed: o.seed ?? 4, pebbles: 0.01 });
  return (x, y) => ((y & 7) === 7 ? darken(d(x, y), 0.25) : (y & 7) === 0 ? lighten(d(x, y), 0.1) : d(x, y));
}

/** Sand with sparkles. @param {{base?: RGBA, seed?: number}} [o] @returns {Material} */
export function sand(o = {}) {
  const base = o.base ?? P.sand;
  const seed = o.seed ?? 5;
  const n = valueNoise(seed, 8, 4);
  return (x, y) => {
    const v = n(x, y);
    let c = v < 0.25 ? darken(base, 0.05) : v > 0.75 ? mix(base, P.sandLight, 0.5) : base;
    const h = hash2(x, y, seed);
    if (h < 0.02) c = P.sandLight;
    else if (h > 0.985) c = darken(base, 0.2);
    return c;
  };
}

/** Water in long diagonal swells with glints; `phase` shifts them (for an alternate frame). @param {{base?: RGBA, deep?: RGBA, seed?: number, phase?: number}} [o] @returns {Material} */
export function water(o = {}) {
  const base = o.base ?? P.water;
  const deep = o.deep ?? P.waterDeep;
  const seed = o.seed ?? 6;
  const phase = o.phase ?? 0;
  return (x, y) => {
    const swell = Math.sin((2 * Math.PI * (y + phase * 4)) / 16 + Math.sin((2 * Math.PI * x) / T) * 1.3);
    let c = swell > 0.75 ? (ditherAt(x, y, (swell - 0.75) * 3) ? mix(base, deep, 0.7) : mix(base, deep, 0.35)) : base;
    // short light glints in a scattered grid of 8 × 8 cells
    const gx = wrap(x + phase * 4);
    const cell = hash2(gx >> 3, y >> 3, seed);
    const lx = gx & 7;
    const ly = y & 7;
    if (cell < 0.35 && ly === 3 && lx >= 2 && lx <= 4) c = mix(P.waterLight, base, 0.3);
    if (cell < 0.12 && ly === 2 && lx === 3) c = P.foam;
    return c;
  };
}

const BAYER = [0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5];
/** @param {number} x @param {number} y @param {number} level */
const ditherAt = (x, y, level) => level > ((BAYER[(y & 3) * 4 + (x & 3)] ?? 0) + 0.5) / 16;

/** Cobbles: rounded stones in offset rows with mortar. @param {{stone?: RGBA, mortar?: RGBA, seed?: number, size?: number}} [o] @returns {Material} */
export function cobbles(o = {}) {
  const stone = o.stone ?? P.stoneLight;
  const mortar = o.mortar ?? P.stone;
  const seed = o.seed ?? 8;
  const s = o.size ?? 8;
  return (x, y) => {
    const row = Math.floor(y / s);
    const off = row % 2 ? s / 2 : 0;
    const cx = wrap(x + off);
    const col = Math.floor(cx / s);
    const lx = cx % s;
    const ly = y % s;
    if (lx === 0 || ly === 0) return mortar;
    const tone = hash2(col, row, seed);
    let c = mix(stone, tone < 0.5 ? P.stonePale : P.stone, Math.abs(tone - 0.5) * 0.6);
    if (lx === 1 || ly === 1) c = lighten(c, 0.25);
    else if (lx === s - 1 || ly === s - 1) c = darken(c, 0.18);
    return c;
  };
}

/** Large warm flagstones. @param {{stone?: RGBA, seed?: number}} [o] @returns {Material} */
export function flagstones(o = {}) {
  return cobbles({ stone: o.stone ?? P.sandLight, mortar: mix(P.sand, P.wood, 0.35), seed: o.seed ?? 9, size: 16 });
}

/** Wooden planks running across. @param {{wood?: RGBA, seed?: number, vertical?: boolean}} [o] @returns {Material} */
export function planks(o = {}) {
  const wood = o.wood ?? P.woodLight;
  const seed = o.seed ?? 10;
  return (x0, y0) => {
    const x = o.vertical ? y0 : x0;
    const y = o.vertical ? x0 : y0;
    const board = Math.floor(y / 8);
    const ly = y % 8;
    if (ly === 7) return darken(wood, 0.45);
    const tone = hash2(board, 0, seed);
    let c = mix(wood, tone < 0.5 ? P.wood : lighten(wood, 0.15), 0.4);
    if (ly === 0) c = lighten(c, 0.2);
    const seam = (board * 13 + 7) % 32;
    if (x === seam) return darken(wood, 0.45);
    if (hash2(x, y, seed) < 0.04) c = darken(c, 0.15);
    return c;
  };
}

/** Snow with soft blue hollows and a few sparkles. @param {{seed?: number}} [o] @returns {Material} */
export function snow(o = {}) {
  const seed = o.seed ?? 12;
  const n = valueNoise(seed, 16, 2);
  const fine = valueNoise(seed + 1, 4, 8);
  return (x, y) => {
    const v = n(x, y) * 0.6 + fine(x, y) * 0.4;
    let c = v < 0.34 ? mix(P.snow, P.snowShadow, 0.45) : v < 0.42 ? mix(P.snow, P.snowShadow, 0.2) : v > 0.7 ? /** @type {RGBA} */ ([255, 255, 255, 255]) : P.snow;
    if (hash2(x, y, seed) < 0.006) c = P.ice;
    return c;
  };
}

/** Rock face: layered stone with cracks, lit from the top left. @param {{stone?: RGBA, seed?: number}} [o] @returns {Material} */
export function rockFace(o = {}) {
  const stone = o.stone ?? P.stone;
  const seed = o.seed ?? 13;
  const n = valueNoise(seed, 8, 4);
  return (x, y) => {
    const band = Math.floor((y + Math.floor(n(x, 0) * 4)) / 8);
    const ly = (y + Math.floor(n(x, 0) * 4)) % 8;
    let c = hash2(band, Math.floor(wrap(x + band * 11) / 16), seed) < 0.5 ? stone : darken(stone, 0.12);
    if (ly === 0) c = lighten(c, 0.25);
    if (ly === 7) c = darken(c, 0.3);
    if (hash2(x, band, seed + 1) < 0.04) c = darken(c, 0.35);
    return c;
  };
}

/** Fills a tile with a material. @param {Material} m */
export function tile(m) {
  const c = new Canvas(T, T);
  for (let y = 0; y < T; y++) for (let x = 0; x < T; x++) c.put(x, y, m(x, y));
  return c;
}

/**
 * The edge shapes of a block, in slot order. `o` lists the sides where the outside shows:
 * N, S, W, E for straight edges, two letters for outer corners, `i` + corner for inner corners.
 */
export const EDGE_SLOTS = Object.freeze(['C', 'N', 'S', 'W', 'E', 'NW', 'NE', 'SW', 'SE', 'iNW', 'iNE', 'iSW', 'iSE', 'NS', 'WE', 'C2']);

/**
 * Paints one edge tile: `inside` material where the shape is inside, `outside` (a material, or
 * null for transparent) elsewhere, with a rim: shade on the inside border, light on the outside.
 * @param {string} shape one of EDGE_SLOTS
 * @param {Material} inside @param {Material | null} outside
 * @param {{seed?: number, depth?: number, rim?: RGBA, glow?: RGBA | null}} [o]
 */
export function edgeTile(shape, inside, outside, o = {}) {
  const seed = o.seed ?? 21;
  const depth = o.depth ?? 5;
  const f = valueNoise(seed, 8, 4);
  // fringe depth along each side, periodic over the tile so neighbours meet
  const dN = (/** @type {number} */ x) => depth + Math.round(f(x, 0) * 4) - 2;
  const dS = (/** @type {number} */ x) => depth + Math.round(f(x, 16) * 4) - 2;
  const dW = (/** @type {number} */ y) => depth + Math.round(f(0, y) * 4) - 2;
  const dE = (/** @type {number} */ y) => depth + Math.round(f(16, y) * 4) - 2;
  const isOut = (/** @type {number} */ x, /** @type {number} */ y) => {
    const oN = y < dN(x);
    const oS = y > T - 1 - dS(x);
    const oW = x < dW(y);
    const oE = x > T - 1 - dE(y);
    const chamfer = (/** @type {number} */ a, /** @type {number} */ b) => a + b < depth * 2 + 4;
    switch (shape) {
      case 'C': case 'C2': return false;
      case 'N': return oN;
      case 'S': return oS;
      case 'W': return oW;
      case 'E': return oE;
      case 'NS': return oN || oS;
      case 'WE': return oW || oE;
      case 'NW': return oN || oW || chamfer(x, y);
      case 'NE': return oN || oE || chamfer(T - 1 - x, y);
      case 'SW': return oS || oW || chamfer(x, T - 1 - y);
      case 'SE': return oS || oE || chamfer(T - 1 - x, T - 1 - y);
      case 'iNW': return oN && oW;
      case 'iNE': return oN && oE;
      case 'iSW': return oS && oW;
      case 'iSE': return oS && oE;
      default: throw new Error(`unknown edge shape ${shape}`);
    }
  };
  const c = new Canvas(T, T);
  const rim = o.rim ?? null;
  const glow = o.glow === undefined ? null : o.glow;
  for (let y = 0; y < T; y++)
    for (let x = 0; x < T; x++) {
      if (isOut(x, y)) {
        if (outside) {
          let col = outside(x, y);
          if (glow && (!isOut(x + 1, y) || !isOut(x, y + 1) || !isOut(x - 1, y) || !isOut(x, y - 1))) col = mix(col, glow, 0.5);
          c.put(x, y, col);
        }
        continue;
      }
      let col = inside(x, y);
      // border pixels of the inside: a darker rim where the outside is above or left (its lip
      // casts a shadow), a lighter one where it is below or right
      const outUp = isOut(x, y - 1) && y > 0;
      const outLeft = isOut(x - 1, y) && x > 0;
      const outDown = isOut(x, y + 1) && y < T - 1;
      const outRight = isOut(x + 1, y) && x < T - 1;
      if (outUp || outLeft) col = rim ? mix(col, rim, 0.6) : darken(col, 0.3);
      else if (outDown || outRight) col = rim ? mix(col, rim, 0.35) : lighten(col, 0.15);
      c.put(x, y, col);
    }
  return c;
}

/** A block of 16 tiles in EDGE_SLOTS order. @param {Material} inside @param {Material | null} outside @param {Parameters<typeof edgeTile>[3]} [o] */
export function edgeBlock(inside, outside, o = {}) {
  return EDGE_SLOTS.map((s) => edgeTile(s, inside, outside, o));
}

// Indoor materials shared by the room tile sets and the painted room pictures: floors, walls,
// windows and trims in a few styles.
import { Canvas } from './canvas.mjs';
import { P } from './palette.mjs';
import { mix, darken, lighten } from './shade.mjs';
import { hash2 } from './rng.mjs';
import { planks, T } from './terrain.mjs';

/** @typedef {import('./palette.mjs').RGBA} RGBA */

/**
 * @typedef {{
 *   floor: RGBA, floorAlt?: RGBA, floorKind?: 'planks' | 'checker' | 'boards',
 *   wall: RGBA, wallAccent: RGBA, wallPattern?: 'stripes' | 'dots' | 'leaves' | 'boards' | 'plain' | 'diamonds',
 *   trim: RGBA, rug: RGBA, rugAccent: RGBA,
 * }} RoomStyle
 */

/** @type {Record<string, RoomStyle>} */
export const ROOM_STYLES = {
  house: { floor: P.woodLight, floorKind: 'planks', wall: P.cream, wallAccent: P.peach, wallPattern: 'dots', trim: P.wood, rug: P.rose, rugAccent: P.gold },
  seed: { floor: P.woodLight, floorKind: 'boards', wall: mix(P.lime, P.cream, 0.55), wallAccent: P.grassLight, wallPattern: 'leaves', trim: P.wood, rug: P.grass, rugAccent: P.yellow },
  general: { floor: P.cream, floorAlt: mix(P.woodLight, P.cream, 0.35), floorKind: 'checker', wall: mix(P.sky, P.cream, 0.45), wallAccent: P.blue, wallPattern: 'stripes', trim: P.navy, rug: P.blue, rugAccent: P.cream },
  ranch: { floor: P.straw, floorKind: 'planks', wall: P.brick, wallAccent: P.roof, wallPattern: 'boards', trim: P.barkDark, rug: P.wine, rugAccent: P.straw },
  hall: { floor: mix(P.woodLight, P.wood, 0.4), floorKind: 'boards', wall: mix(P.cream, P.sand, 0.5), wallAccent: P.gold, wallPattern: 'diamonds', trim: P.wine, rug: P.berry, rugAccent: P.gold },
  atelier: { floor: mix(P.petal, P.pink, 0.25), floorAlt: P.petal, floorKind: 'checker', wall: mix(P.pink, P.cream, 0.6), wallAccent: P.rose, wallPattern: 'stripes', trim: P.wine, rug: P.lavender, rugAccent: P.petal },
  breeding: { floor: mix(P.woodLight, P.lime, 0.2), floorKind: 'boards', wall: mix(P.teal, P.cream, 0.6), wallAccent: P.grass, wallPattern: 'leaves', trim: P.leafTeal, rug: P.teal, rugAccent: P.lime },
  greenhouse: { floor: mix(P.stonePale, P.sand, 0.4), floorKind: 'checker', floorAlt: P.stonePale, wall: mix(P.sky, P.lime, 0.3), wallAccent: P.petal, wallPattern: 'stripes', trim: P.grassDark, rug: P.grass, rugAccent: P.lime },
};

/** Floor colour at absolute pixel (x, y). @param {RoomStyle} s */
export function floorMaterial(s) {
  if (s.floorKind === 'checker') {
    const alt = s.floorAlt ?? darken(s.floor, 0.1);
    return (/** @type {number} */ x, /** @type {number} */ y) => {
      const odd = ((x >> 4) + (y >> 4)) & 1;
      let c = odd ? alt : s.floor;
      if ((x & 15) === 0 || (y & 15) === 0) c = darken(c, 0.12);
      if (hash2(x, y, 3) < 0.02) c = lighten(c, 0.2);
      return c;
    };
  }
  const p = planks({ wood: s.floor, seed: s.floorKind === 'boards' ? 14 : 15 });
  return (/** @type {number} */ x, /** @type {number} */ y) => p(x & 31, y & 31);
}

/** Wall colour at absolute pixel (x, y) of a wall band that starts at y0 and is h high. @param {RoomStyle} s */
export function wallMaterial(s) {
  return (/** @type {number} */ x, /** @type {number} */ y) => {
    const base = s.wall;
    switch (s.wallPattern) {
      case 'stripes':
        return (x & 15) < 6 ? mix(base, s.wallAccent, 0.25) : base;
      case 'dots':
        return (x & 7) === 3 && (y & 7) === 3 ? mix(base, s.wallAccent, 0.7) : (x & 7) === 7 && (y & 7) === 7 ? mix(base, s.wallAccent, 0.45) : base;
      case 'leaves': {
        const lx = x & 15;
        const ly = y & 15;
        return (lx === ly || lx === ly + 1) && lx > 4 && lx < 10 ? mix(base, s.wallAccent, 0.5) : base;
      }
      case 'boards': {
        if ((x & 15) === 0) return darken(base, 0.35);
        if ((x & 15) === 1) return lighten(base, 0.15);
        return hash2(x >> 4, y >> 2, 9) < 0.2 ? darken(base, 0.08) : base;
      }
      case 'diamonds': {
        const lx = Math.abs((x & 15) - 8);
        const ly = Math.abs((y & 15) - 8);
        return lx + ly === 6 ? mix(base, s.wallAccent, 0.45) : base;
      }
      default:
        return base;
    }
  };
}

/**
 * Paints a room's back wall band over the top `rows` tile rows of a canvas: crown trim, wall,
 * wainscot and baseboard, the light from the top left falling across.
 * @param {Canvas} c @param {RoomStyle} s @param {number} rows @param {number} [x0] @param {number} [w]
 */
export function paintWall(c, s, rows, x0 = 0, w = c.width) {
  const wall = wallMaterial(s);
  const h = rows * T;
  for (let y = 0; y < h; y++)
    for (let x = x0; x < x0 + w; x++) {
      let col;
      if (y < 6) col = y < 2 ? darken(s.trim, 0.3) : y === 5 ? darken(s.trim, 0.2) : s.trim;
      else if (y >= h - 5) col = y === h - 5 ? lighten(s.trim, 0.25) : y === h - 1 ? darken(s.trim, 0.45) : s.trim;
      else if (y >= h - 20) col = (x & 7) === 0 ? darken(mix(s.wall, s.trim, 0.4), 0.15) : mix(s.wall, s.trim, y === h - 20 ? 0.6 : 0.3);
      else col = wall(x, y);
      // a soft light falling from the top left
      const light = 1 - Math.min(1, (x - x0) / Math.max(1, w));
      if (y >= 6 && y < h - 20) col = mix(col, [255, 243, 214, 255], light * 0.12);
      c.put(x, y, col);
    }
}

/** A window on the wall: frame, sky and a cross bar. @param {Canvas} c @param {number} x @param {number} y @param {number} w @param {number} h @param {RoomStyle} s */
export function paintWindow(c, x, y, w, h, s) {
  c.rect(x, y, w, h, darken(s.trim, 0.2));
  c.rect(x + 2, y + 2, w - 4, h - 4, P.sky);
  c.gradientV(x + 2, y + 2, w - 4, h - 4, lighten(P.sky, 0.3), P.sky);
  // light streaks
  c.line(x + 4, y + h - 6, x + 9, y + 4, lighten(P.sky, 0.5));
  c.line(x + 6, y + h - 6, x + 11, y + 4, lighten(P.sky, 0.4));
  c.vline(x + Math.floor(w / 2), y + 2, y + h - 3, s.trim);
  c.hline(x + 2, x + w - 3, y + Math.floor(h / 2), s.trim);
  c.rect(x - 2, y + h - 1, w + 4, 3, lighten(s.trim, 0.1));
  c.hline(x - 2, x + w + 1, y + h + 2, darken(s.trim, 0.4));
}

/** A rug with a border. @param {Canvas} c @param {number} x @param {number} y @param {number} w @param {number} h @param {RoomStyle} s */
export function paintRug(c, x, y, w, h, s) {
  c.rect(x, y, w, h, darken(s.rug, 0.3));
  c.rect(x + 1, y + 1, w - 2, h - 2, s.rug);
  c.strokeRect(x + 4, y + 4, w - 8, h - 8, s.rugAccent);
  for (let i = x + 8; i < x + w - 8; i += 8) c.put(i, y + Math.floor(h / 2), s.rugAccent);
  c.hline(x + 1, x + w - 2, y + 1, lighten(s.rug, 0.2));
}

/** Floor over a rectangle, with a shade band under the wall. @param {Canvas} c @param {RoomStyle} s @param {number} x0 @param {number} y0 @param {number} w @param {number} h */
export function paintFloor(c, s, x0, y0, w, h) {
  const f = floorMaterial(s);
  for (let y = y0; y < y0 + h; y++)
    for (let x = x0; x < x0 + w; x++) {
      let col = f(x, y);
      if (y - y0 < 6) col = mix(col, P.ink, 0.25 - (y - y0) * 0.04);
      c.put(x, y, col);
    }
}

/** A blank tile. */
export const blank = () => new Canvas(T, T);

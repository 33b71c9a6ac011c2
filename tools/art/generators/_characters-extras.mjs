// Painters for hats, face pieces and back items. Hats cover the crown of the head (so the
// compositor can clip the hair under them); head bands and bows sit on the hair instead.
import { P, mix, lighten, darken } from '../lib/index.mjs';
import { SKIN } from './_characters-paint.mjs';

/** @typedef {import('../lib/canvas.mjs').Canvas} Canvas */
/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */
/** @typedef {import('./_characters-figure.mjs').Pose} Pose */
/** @typedef {ReturnType<typeof import('./_characters-figure.mjs').geometry>} Geo */

// ---------------------------------------------------------------- hats

/**
 * @typedef {{
 *   cut: 'cap'|'beanie'|'straw'|'explorer'|'aviator'|'beret'|'newsboy'|'sun'|'ears'|'ski'|'flower'|'traveler'|'bow'|'santa'|'antlers',
 *   base: RGBA, band?: RGBA, accent?: RGBA, pompom?: RGBA
 * }} HatSpec
 */

/** A dome over the crown: rows from top to the brim line, each row's half-width. */
function dome(/** @type {Canvas} */ c, /** @type {number} */ cx, /** @type {number} */ top, /** @type {number[]} */ halves, /** @type {RGBA} */ v) {
  halves.forEach((h, i) => c.hline(Math.ceil(cx - h), Math.floor(cx + h - 1), top + i, v));
}

/** @param {HatSpec} h */
export function hatPainter(h) {
  const base = h.base;
  const dark = darken(base, 0.25);
  const band = h.band ?? dark;
  /** @param {Canvas} c @param {Pose} p @param {Geo} g */
  return (c, p, g) => {
    const y0 = g.head.y0;
    const cx = p.side ? 31.5 : 32;
    const front = !p.side && !p.back;
    switch (h.cut) {
      case 'cap': {
        dome(c, cx, y0 - 2, [4, 6, 7, 7.5, 8, 8], base);
        c.hline(24, 39, y0 + 4, band);
        if (p.side) {
          c.hline(37, 42, y0 + 4, band);
          c.hline(38, 42, y0 + 5, darken(band, 0.2));
        } else if (front) {
          c.hline(25, 38, y0 + 5, darken(band, 0.15));
          c.rect(30, y0, 4, 2, h.accent ?? lighten(base, 0.4));
        } else c.hline(29, 34, y0 + 3, darken(base, 0.35));
        c.put(31, y0 - 3, dark);
        break;
      }
      case 'beanie':
      case 'ski': {
        dome(c, cx, y0 - 3, [3, 5, 7, 7.5, 8, 8, 8], base);
        c.hline(24, 39, y0 + 4, band);
        c.hline(24, 39, y0 + 5, band);
        for (let x = 24; x <= 39; x += 2) c.put(x, y0 + 5, darken(band, 0.2));
        if (h.cut === 'ski') {
          c.hline(25, 38, y0, h.accent ?? P.snow);
          c.hline(24, 39, y0 + 2, h.accent ?? P.snow);
          if (!p.back && !p.side)
            for (const x of [24, 39]) c.vline(x, y0 + 6, y0 + 9, band);
        }
        if (h.pompom) {
          c.rect(30, y0 - 4, 4, 2, h.pompom);
          c.put(30, y0 - 4, lighten(h.pompom, 0.3));
        }
        break;
      }
      case 'straw':
      case 'sun':
      case 'traveler':
      case 'explorer': {
        const crown = h.cut === 'explorer' ? [3, 5, 6, 6.5, 7, 7, 7] : h.cut === 'traveler' ? [4, 5.5, 6, 6, 6.5, 6.5] : [4, 5.5, 6, 6.5, 6.5, 6.5];
        const top = y0 - (h.cut === 'explorer' ? 4 : 3);
        dome(c, cx, top, crown, base);
        if (h.cut === 'traveler') c.hline(28, 35, top, darken(base, 0.35));
        const brimY = top + crown.length;
        const brimHalf = h.cut === 'sun' ? 10 : h.cut === 'straw' ? 9.5 : h.cut === 'explorer' ? 8.5 : 9;
        c.hline(Math.ceil(cx - brimHalf), Math.floor(cx + brimHalf - 1), brimY, base);
        c.hline(Math.ceil(cx - brimHalf) + 1, Math.floor(cx + brimHalf - 1) - 1, brimY + 1, dark);
        if (h.cut === 'sun') {
          c.put(Math.ceil(cx - brimHalf), brimY + 1, base);
          c.put(Math.floor(cx + brimHalf - 1), brimY + 1, base);
        }
        c.hline(Math.ceil(cx - crown[crown.length - 1]), Math.floor(cx + crown[crown.length - 1] - 1), brimY - 1, band);
        if (h.cut === 'straw') for (let x = 22; x <= 41; x += 2) c.put(x, brimY, lighten(base, 0.3));
        if (h.accent) {
          // a flower or a feather tucked in the band
          const fx = p.side ? 28 : 35;
          c.put(fx, brimY - 2, h.accent);
          c.put(fx + 1, brimY - 1, h.accent);
          c.put(fx - 1, brimY - 1, h.accent);
          c.put(fx, brimY - 1, P.yellow);
          if (h.cut === 'traveler') c.line(fx, brimY - 2, fx - 2, brimY - 5, h.accent);
        }
        break;
      }
      case 'aviator': {
        dome(c, cx, y0 - 2, [4, 6, 7, 7.5, 8, 8, 8], base);
        for (let y = y0 + 5; y <= y0 + 10; y++) {
          if (p.side) c.hline(28, 31, y, base);
          else if (p.back) c.hline(24, 39, y, base);
          else {
            c.hline(24, 25, y, base);
            c.hline(38, 39, y, base);
          }
        }
        c.hline(24, 39, y0 + 4, h.band ?? P.cream);
        if (!p.back) {
          // goggles on the forehead
          const gx = p.side ? [34, 37] : [27, 34];
          for (const x of gx) {
            c.rect(x, y0 + 1, 3, 2, P.stoneDark);
            c.put(x + 1, y0 + 1, P.sky);
          }
        } else c.hline(24, 39, y0 + 2, P.stoneDark);
        break;
      }
      case 'beret': {
        dome(c, cx - (p.side ? 1 : 0), y0 - 2, [5, 8, 8.5, 8.5, 8], base);
        c.hline(24, 39, y0 + 3, band);
        c.put(32, y0 - 3, dark);
        break;
      }
      case 'newsboy': {
        dome(c, cx, y0 - 3, [5, 7, 8.5, 9, 9, 8.5], base);
        for (let y = y0 - 2; y <= y0 + 1; y++) for (let x = 24; x <= 40; x += 3) c.put(x + (y % 2), y, dark);
        c.hline(24, 39, y0 + 3, band);
        if (p.side) c.hline(37, 41, y0 + 4, darken(base, 0.35));
        else if (!p.back) c.hline(26, 37, y0 + 4, darken(base, 0.35));
        c.put(31, y0 - 4, dark);
        break;
      }
      case 'flower': {
        dome(c, cx, y0 - 2, [4, 5.5, 6.5, 7.5, 8, 8], base);
        c.hline(24, 39, y0 + 3, h.band ?? P.grass);
        const blooms = p.side ? [27, 31, 35] : [25, 29, 33, 37];
        blooms.forEach((x, i) => {
          const petal = i % 2 ? P.pink : h.accent ?? P.petal;
          c.put(x, y0 + 2, petal);
          c.put(x + 1, y0 + 2, petal);
          c.put(x, y0 + 1, petal);
          c.put(x + 1, y0 + 3, P.yellow);
        });
        break;
      }
      case 'santa': {
        dome(c, cx, y0 - 2, [4, 6, 7, 7.5, 8], base);
        // the tip flops to one side
        const dir = p.side ? -1 : 1;
        c.hline(32, 32 + dir * 4, y0 - 3, base);
        c.hline(32 + dir * 3, 32 + dir * 6, y0 - 2, base);
        c.rect(p.side ? 24 : 38, y0 - 2, 3, 3, P.snow);
        c.hline(24, 39, y0 + 3, P.snow);
        c.hline(24, 39, y0 + 4, P.snowShadow);
        break;
      }
      case 'ears':
      case 'antlers':
      case 'bow': {
        // sits on the hair: a thin band and the piece on top
        if (h.cut !== 'bow') {
          if (p.side) c.hline(30, 33, y0, h.band ?? base);
          else c.hline(26, 37, y0, h.band ?? base);
        }
        if (h.cut === 'ears') {
          const ear = (/** @type {number} */ x) => {
            c.polygon([[x, y0 + 1], [x + 1.5, y0 - 4], [x + 4, y0 + 1]], base);
            if (!p.back) {
              c.put(x + 1, y0 - 1, h.accent ?? P.pink);
              c.put(x + 2, y0, h.accent ?? P.pink);
              c.put(x + 1, y0, h.accent ?? P.pink);
            }
          };
          if (p.side) ear(29);
          else {
            ear(25);
            ear(35);
          }
        } else if (h.cut === 'antlers') {
          const antler = (/** @type {number} */ x, /** @type {number} */ d) => {
            c.vline(x, y0 - 4, y0 - 1, base);
            c.put(x + d, y0 - 3, base);
            c.put(x + 2 * d, y0 - 4, base);
            c.put(x - d, y0 - 4, base);
          };
          if (p.side) antler(31, 1);
          else {
            antler(27, -1);
            antler(36, 1);
          }
          if (!p.back && !p.side) {
            c.put(26, y0 + 1, P.berry);
            c.put(37, y0 + 1, P.berry);
          }
        } else {
          const bx = p.side ? 27 : p.back ? 31 : 34;
          c.rect(bx - 3, y0 - 2, 3, 3, base);
          c.rect(bx + 1, y0 - 2, 3, 3, base);
          c.rect(bx, y0 - 1, 1, 2, dark);
          c.put(bx - 2, y0 - 1, lighten(base, 0.3));
          c.put(bx - 1, y0 + 1, base);
          c.put(bx + 1, y0 + 1, base);
        }
        break;
      }
    }
  };
}

// ---------------------------------------------------------------- face pieces

/** @typedef {{cut: 'round'|'square'|'shades'|'monocle'|'patch'|'fox', base: RGBA, lens?: RGBA}} GlassesSpec */

/** @param {GlassesSpec} s */
export function glassesPainter(s) {
  /** @param {Canvas} c @param {Pose} p @param {Geo} g */
  return (c, p, g) => {
    const y = g.head.y0 + 7;
    if (p.back) {
      if (s.cut === 'patch' || s.cut === 'fox') c.hline(24, 39, y + 1, s.cut === 'fox' ? P.berry : s.base);
      else if (s.cut !== 'monocle') {
        c.put(24, y + 2, s.base);
        c.put(39, y + 2, s.base);
      }
      return;
    }
    if (s.cut === 'fox') {
      const white = P.paper;
      if (p.side) {
        c.rect(33, y - 1, 5, 5, white);
        c.put(38, y + 2, white);
        c.put(36, y + 1, P.ink);
        c.put(34, y - 2, white);
        c.put(35, y + 3, P.berry);
      } else {
        c.rect(26, y - 1, 12, 5, white);
        c.hline(27, 36, y + 4, white);
        c.put(26, y - 2, white);
        c.put(37, y - 2, white);
        c.put(28, y + 1, P.ink);
        c.put(35, y + 1, P.ink);
        c.hline(27, 29, y, P.berry);
        c.hline(34, 36, y, P.berry);
        c.put(31, y + 3, P.ink);
        c.put(32, y + 3, P.ink);
      }
      return;
    }
    if (s.cut === 'patch') {
      if (p.side) c.line(31, y, 37, y - 1, s.base);
      else {
        c.hline(24, 39, y - 1, s.base);
        c.rect(34, y, 3, 3, s.base);
      }
      return;
    }
    const lens = s.lens ?? null;
    const frame = (/** @type {number} */ x) => {
      if (s.cut === 'round' || s.cut === 'monocle') {
        c.hline(x, x + 2, y, s.base);
        c.hline(x, x + 2, y + 3, s.base);
        c.vline(x - 1, y + 1, y + 2, s.base);
        c.vline(x + 3, y + 1, y + 2, s.base);
      } else c.strokeRect(x - 1, y, 5, 4, s.base);
      if (lens) c.rect(x, y + 1, 3, 2, lens);
      else c.put(x, y + 1, [255, 255, 255, 110]);
    };
    if (p.side) {
      if (s.cut !== 'monocle') c.hline(30, 34, y + 1, s.base);
      frame(35);
      if (s.cut === 'monocle') c.vline(35, y + 4, y + 8, s.base);
      return;
    }
    if (s.cut === 'monocle') {
      frame(34);
      c.line(37, y + 4, 38, y + 9, s.base);
      return;
    }
    frame(27);
    frame(34);
    c.hline(31, 32, y + 1, s.base);
    c.put(25, y + 1, s.base);
    c.put(38, y + 1, s.base);
  };
}

/** @typedef {{cut: 'plaster'|'earrings'|'lollipop'|'leaf'|'scarf', base: RGBA, accent?: RGBA}} FaceSpec */

/** @param {FaceSpec} s */
export function facePainter(s) {
  /** @param {Canvas} c @param {Pose} p @param {Geo} g */
  return (c, p, g) => {
    const y0 = g.head.y0;
    switch (s.cut) {
      case 'plaster':
        if (p.back) return;
        if (p.side) c.rect(34, y0 + 10, 2, 2, s.base);
        else {
          c.rect(34, y0 + 10, 3, 2, s.base);
          c.put(35, y0 + 10, lighten(s.base, 0.3));
        }
        return;
      case 'earrings': {
        const ear = (/** @type {number} */ x) => {
          c.put(x, y0 + 10, s.base);
          c.put(x, y0 + 11, s.accent ?? P.yellow);
          c.put(x, y0 + 12, s.base);
        };
        if (p.side) ear(30);
        else {
          ear(24);
          ear(39);
        }
        return;
      }
      case 'lollipop':
        if (p.back) return;
        if (p.side) {
          c.hline(37, 39, y0 + 11, P.paper);
          c.rect(39, y0 + 8, 3, 3, s.base);
          c.put(40, y0 + 9, s.accent ?? P.paper);
        } else {
          c.line(33, y0 + 11, 35, y0 + 12, P.paper);
          c.rect(35, y0 + 11, 3, 3, s.base);
          c.put(36, y0 + 12, s.accent ?? P.paper);
        }
        return;
      case 'leaf':
        if (p.back) return;
        if (p.side) {
          c.hline(37, 38, y0 + 11, P.moss);
          c.hline(38, 40, y0 + 10, s.base);
          c.put(39, y0 + 9, s.base);
        } else {
          c.hline(31, 33, y0 + 11, P.moss);
          c.hline(33, 35, y0 + 10, s.base);
          c.put(34, y0 + 11, s.base);
          c.put(35, y0 + 9, s.base);
        }
        return;
      case 'scarf': {
        const y = g.torso.y0;
        const stripe = (/** @type {number} */ x, /** @type {number} */ yy) => ((x + yy) % 3 === 0 ? s.accent ?? P.cream : s.base);
        const x0 = p.side ? 29 : 26;
        const x1 = p.side ? 36 : 37;
        for (let x = x0; x <= x1; x++) {
          c.put(x, y - 1, stripe(x, y - 1));
          c.put(x, y, stripe(x, y));
        }
        if (p.side) for (let yy = y + 1; yy <= y + 4; yy++) c.put(28, yy, stripe(28, yy));
        else if (p.back) for (let yy = y + 1; yy <= y + 3; yy++) c.hline(33, 34, yy, stripe(33, yy));
        else for (let yy = y + 1; yy <= y + 5; yy++) c.hline(28, 29, yy, stripe(28, yy));
        return;
      }
    }
  };
}

// ---------------------------------------------------------------- back items

/**
 * @typedef {{
 *   cut: 'pack'|'mini'|'guitar'|'crossbody'|'satchel'|'tote'|'wings'|'critter',
 *   base: RGBA, accent?: RGBA, critter?: 'cat'|'bear'|'bunny'|'chick', bow?: RGBA
 * }} BackSpec
 */

/**
 * Back items are drawn above the clothes, so from the front only what shows past the body is
 * painted (straps, the top of a guitar neck, wing tips); the pack itself shows from behind and
 * from the side. `part` 'over' is what must also sit above long hair.
 * @param {BackSpec} s @param {'main'|'over'} part
 */
export function backPainter(s, part) {
  const base = s.base;
  const dark = darken(base, 0.3);
  const strap = s.cut === 'wings' ? null : darken(base, 0.45);
  /** @param {Canvas} c @param {Pose} p @param {Geo} g */
  return (c, p, g) => {
    const t = g.torso;
    if (!p.side && !p.back) {
      // from the front: straps, and whatever peeks out around the body
      if (s.cut === 'crossbody' || s.cut === 'satchel' || s.cut === 'tote' || s.cut === 'guitar') {
        if (strap) for (let y = t.y0; y <= t.y1 - 1; y++) c.put(35 - Math.round(((y - t.y0) * 7) / (t.y1 - t.y0)), y, strap);
        if (s.cut !== 'guitar' && part === 'main') {
          const bag = s.cut === 'tote' ? [24, t.y1 - 1, 4, 4] : [25, t.y1 - 2, 4, 3];
          c.rect(bag[0], bag[1], bag[2], bag[3], base);
          c.hline(bag[0], bag[0] + bag[2] - 1, bag[1], dark);
          if (s.accent) c.put(bag[0] + 1, bag[1] + 1, s.accent);
        }
        if (s.cut === 'guitar' && part === 'main') {
          c.rect(36, t.y0 - 6, 2, 5, dark);
          c.rect(35, t.y0 - 8, 3, 2, darken(base, 0.55));
        }
        return;
      }
      if (s.cut === 'wings') {
        if (part === 'main')
          for (const d of [-1, 1]) {
            const x = d < 0 ? 23 : 40;
            c.polygon([[x, t.y0 - 2], [x + d * 4, t.y0 - 4], [x + d * 3, t.y0 + 3], [x, t.y0 + 4]], base);
            c.put(x + d * 2, t.y0, s.accent ?? lighten(base, 0.3));
          }
        return;
      }
      if (strap) {
        c.vline(28, t.y0, t.y0 + 4, strap);
        c.vline(35, t.y0, t.y0 + 4, strap);
      }
      if (part === 'main' && s.critter && s.critter !== 'bunny') {
        // the critter's ears peek over the shoulders
        const ear = s.accent ?? base;
        if (s.critter === 'bunny') {
          c.rect(26, t.y0 - 5, 2, 4, base);
          c.rect(36, t.y0 - 5, 2, 4, base);
        } else {
          c.rect(26, t.y0 - 2, 2, 2, ear);
          c.rect(36, t.y0 - 2, 2, 2, ear);
        }
      }
      return;
    }
    const sx = p.back ? 0 : -5; // from the side the pack hangs behind the back
    if (p.side && strap && part === 'main') {
      c.vline(33, t.y0, t.y0 + 4, strap);
      c.put(34, t.y0 + 4, strap);
    }
    const pack = (/** @type {number} */ x0, /** @type {number} */ y0, /** @type {number} */ w, /** @type {number} */ h) => {
      c.rect(x0, y0, w, h, base);
      c.hline(x0, x0 + w - 1, y0 + h - 1, dark);
    };
    const px0 = p.back ? 28 : 24;
    switch (s.cut) {
      case 'pack':
      case 'critter':
      case 'mini': {
        const mini = s.cut === 'mini';
        const w = p.back ? (mini ? 6 : 8) : mini ? 3 : 4;
        const h = mini ? 5 : 7;
        const x0 = p.back ? (mini ? 29 : 28) : 26 + (mini ? 1 : 0);
        const y0 = t.y0 + 1;
        pack(x0, y0, w, h);
        if (p.back) {
          // flap and pocket
          c.hline(x0, x0 + w - 1, y0, darken(base, 0.15));
          c.hline(x0, x0 + w - 1, y0 + 1, darken(base, 0.15));
          if (!mini) c.rect(x0 + 2, y0 + 4, w - 4, 2, s.accent ?? lighten(base, 0.25));
          c.put(x0 + Math.floor(w / 2), y0 + 2, P.gold);
        }
        if (s.bow) {
          const bx = p.back ? 31 : 26;
          c.hline(bx - 1, bx + 2, y0 - 1, s.bow);
          c.put(bx, y0, s.bow);
          c.put(bx + 1, y0, s.bow);
        }
        if (s.critter) {
          const face = p.back;
          const ear = s.accent ?? base;
          if (s.critter === 'bunny') {
            c.rect(x0 + 1, y0 - 4, 2, 4, base);
            if (w > 4) c.rect(x0 + w - 3, y0 - 4, 2, 4, base);
          } else if (s.critter === 'cat') {
            c.polygon([[x0, y0], [x0 + 1, y0 - 3], [x0 + 3, y0]], base);
            if (w > 4) c.polygon([[x0 + w - 3, y0], [x0 + w - 1, y0 - 3], [x0 + w, y0]], base);
          } else if (s.critter === 'bear') {
            c.rect(x0, y0 - 2, 2, 2, ear);
            if (w > 4) c.rect(x0 + w - 2, y0 - 2, 2, 2, ear);
          } else if (s.critter === 'chick') {
            c.put(x0 + Math.floor(w / 2), y0 - 1, base);
            c.put(x0 + Math.floor(w / 2) - 1, y0 - 2, base);
          }
          if (face) {
            c.rect(x0, y0, w, h - 1, base);
            c.put(x0 + 2, y0 + 3, P.ink);
            c.put(x0 + w - 3, y0 + 3, P.ink);
            c.put(x0 + Math.floor(w / 2) - (s.critter === 'chick' ? 0 : 1), y0 + 4, s.critter === 'chick' ? P.orange : P.plum);
            c.put(x0 + 1, y0 + 4, P.pink);
            c.put(x0 + w - 2, y0 + 4, P.pink);
          }
        }
        break;
      }
      case 'guitar': {
        if (p.back) {
          c.polygon([[27, t.y1 + 3], [30, t.y1 - 3], [35, t.y0 - 3], [37, t.y0 - 2], [33, t.y1 - 1], [32, t.y1 + 3]], base);
          c.rect(35, t.y0 - 7, 3, 4, darken(base, 0.4));
          c.line(30, t.y1, 35, t.y0 - 1, darken(base, 0.25));
        } else {
          c.rect(px0 + sx + 5, t.y0 - 6, 3, 15, base);
          c.rect(px0 + sx + 4, t.y0 + 3, 5, 6, base);
          c.rect(px0 + sx + 5, t.y0 - 8, 3, 2, darken(base, 0.4));
        }
        break;
      }
      case 'crossbody':
      case 'satchel':
      case 'tote': {
        if (p.back) {
          for (let y = t.y0; y <= t.y1 - 1; y++) c.put(28 + Math.round(((y - t.y0) * 7) / (t.y1 - t.y0)), y, strap ?? base);
          pack(35, t.y1 - 2, s.cut === 'tote' ? 4 : 3, s.cut === 'tote' ? 5 : 3);
        } else {
          c.line(33, t.y0, 30, t.y1, strap ?? base);
          pack(26, t.y1 - 2, s.cut === 'tote' ? 4 : 4, s.cut === 'tote' ? 5 : 3);
          if (s.accent) c.put(27, t.y1 - 1, s.accent);
        }
        break;
      }
      case 'wings': {
        const w = (/** @type {number} */ x, /** @type {number} */ d) => {
          c.polygon([[x, t.y0], [x + d * 6, t.y0 - 4], [x + d * 5, t.y0 + 2], [x + d * 3, t.y0 + 6], [x, t.y0 + 5]], base);
          c.line(x + d, t.y0 + 1, x + d * 5, t.y0 - 2, s.accent ?? lighten(base, 0.3));
        };
        if (p.back) {
          w(31, -1);
          w(32, 1);
        } else w(29, -1);
        break;
      }
    }
  };
}

export { mix, SKIN };

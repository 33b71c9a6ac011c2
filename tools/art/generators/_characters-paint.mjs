// Painters for the character layers: the body, hair, tops, bottoms and shoes. Each painter draws
// one cell over the figure's geometry (front view or east-facing side view; west is mirrored).
import { P, mix, lighten, darken } from '../lib/index.mjs';
import { headRows, range, spans } from './_characters-figure.mjs';

/** @typedef {import('../lib/canvas.mjs').Canvas} Canvas */
/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */
/** @typedef {import('./_characters-figure.mjs').Pose} Pose */
/** @typedef {ReturnType<typeof import('./_characters-figure.mjs').geometry>} Geo */
/** @typedef {import('./_characters-figure.mjs').Span} Span */

export const SKIN = P.peach;
export const SKIN_SHADE = mix(P.peach, P.coral, 0.45);
export const SKIN_DEEP = mix(P.peach, P.wine, 0.35);
const EYE = P.ink;
const BLUSH = mix(P.peach, P.coral, 0.75);

/** Colour of a material at a pixel: pattern function over the base colour. @typedef {(x: number, y: number) => RGBA} Fill */

/** @param {RGBA} c @returns {Fill} */
export const plain = (c) => () => c;

/** @param {Canvas} c @param {Span[]} rows @param {Fill} fill */
function fillSpans(c, rows, fill) {
  for (const r of rows) for (let x = r.x0; x <= r.x1; x++) c.put(x, r.y, fill(x, r.y));
}

/** Shaded copy of a fill for far limbs. @param {Fill} f @returns {Fill} */
const shaded = (f, t = 0.22) => (x, y) => darken(f(x, y), t);

// ---------------------------------------------------------------- body

/** The face: eyes, blush and mouth. @param {Canvas} c @param {Pose} p @param {Geo} g */
export function paintFace(c, p, g) {
  if (p.back) return;
  const y = g.head.y0;
  if (p.side) {
    c.put(36, y + 8, EYE);
    c.put(36, y + 9, EYE);
    c.put(35, y + 10, BLUSH);
    c.put(37, y + 11, SKIN_DEEP);
    return;
  }
  for (const x of [28, 35]) {
    c.put(x, y + 8, EYE);
    c.put(x, y + 9, EYE);
  }
  c.put(27, y + 10, BLUSH);
  c.put(36, y + 10, BLUSH);
  c.put(31, y + 11, SKIN_DEEP);
  c.put(32, y + 11, SKIN_DEEP);
}

/**
 * The base body: skin, a cream vest and shorts under the clothes, the face.
 * @param {{arms?: boolean}} o armless for the tool-action pictures
 */
export function bodyPainter(o = {}) {
  const arms = o.arms !== false;
  const under = P.cream;
  /** @param {Canvas} c @param {Pose} p @param {Geo} g */
  return (c, p, g) => {
    if (arms) for (const a of g.arms) if (!a.near) spans(c, a.rows, SKIN_SHADE);
    for (const l of g.legs) spans(c, l.rows, l.near ? SKIN : SKIN_SHADE);
    for (const f of g.feet) spans(c, f.rows, f.near ? SKIN : SKIN_SHADE);
    for (const l of g.legs) spans(c, l.rows.slice(0, 2), l.near ? under : darken(under, 0.15));
    c.rect(g.torso.x0, g.torso.y0, g.torso.x1 - g.torso.x0 + 1, g.torso.y1 - g.torso.y0 + 1, under);
    if (arms) for (const a of g.arms) if (a.near) armSkin(c, p, a);
    const head = headRows(g.head);
    spans(c, head, SKIN);
    const chin = head[head.length - 1];
    if (chin) c.hline(chin.x0 + 1, chin.x1 - (p.side ? 0 : 1), chin.y, SKIN_SHADE);
    if (p.side) {
      c.put(30, g.head.y0 + 8, SKIN_SHADE);
      c.put(30, g.head.y0 + 9, SKIN_SHADE);
    }
    // chin shadow on the neck line
    c.hline(g.torso.x0 + 2, g.torso.x1 - 2, g.torso.y0, SKIN_SHADE);
    paintFace(c, p, g);
  };
}

/** @param {Canvas} c @param {Pose} p @param {{rows: Span[]}} a */
function armSkin(c, p, a) {
  spans(c, a.rows, SKIN);
  if (!p.side) {
    // the inner column of each arm is shaded so the arm reads apart from the torso
    for (const r of a.rows) c.put(r.x0 < 32 ? r.x1 : r.x0, r.y, SKIN_SHADE);
  }
}

// ---------------------------------------------------------------- tops

/**
 * @typedef {{
 *   base: RGBA, fill?: Fill, sleeve?: 'none'|'short'|'elbow'|'long', cuff?: RGBA, collar?: RGBA,
 *   neck?: 'round'|'v'|'high'|'none', length?: number, wide?: number, hood?: RGBA, zip?: RGBA,
 *   buttons?: RGBA, sailor?: RGBA, tie?: RGBA, fur?: RGBA, apron?: RGBA, pocket?: RGBA, trim?: RGBA,
 *   sash?: RGBA, bare?: boolean
 * }} TopSpec
 */

/** @param {TopSpec} t */
export function topPainter(t) {
  const fill = t.fill ?? plain(t.base);
  const sleeveRows = { none: 0, short: 2, elbow: 4, long: 6 }[t.sleeve ?? 'short'];
  /** @param {Canvas} c @param {Pose} p @param {Geo} g */
  return (c, p, g) => {
    const { torso } = g;
    const wide = t.wide ?? 0;
    const bottom = torso.y1 + (t.length ?? 0);
    const x0 = torso.x0 - wide;
    const x1 = torso.x1 + wide;
    const sleeve = (/** @type {{rows: Span[], near: boolean}} */ a) => {
      const rows = a.rows.slice(0, sleeveRows);
      const f = a.near ? fill : shaded(fill);
      fillSpans(c, rows, f);
      if (!p.side) for (const r of rows) c.put(r.x0 < 32 ? r.x1 : r.x0, r.y, darken(f(r.x0, r.y), 0.18));
      if (t.cuff && rows.length > 0) {
        const last = /** @type {Span} */ (rows[rows.length - 1]);
        c.hline(last.x0, last.x1, last.y, a.near ? t.cuff : darken(t.cuff, 0.2));
      }
    };
    for (const a of g.arms) if (!a.near) sleeve(a);
    // body of the garment, slightly flared at the hem for longer cuts
    for (let y = torso.y0; y <= bottom; y++) {
      const flare = y > torso.y1 ? 1 : 0;
      const ax0 = p.side ? x0 - (y > torso.y1 ? 1 : 0) : x0 - flare;
      const ax1 = x1 + flare;
      for (let x = ax0; x <= ax1; x++) c.put(x, y, fill(x, y));
    }
    if (t.sash) {
      for (let y = torso.y0; y <= bottom; y++) {
        const x = p.side ? 31 : p.back ? 35 - Math.round(((y - torso.y0) * 7) / Math.max(1, bottom - torso.y0)) : 27 + Math.round(((y - torso.y0) * 7) / Math.max(1, bottom - torso.y0));
        c.put(x - 1, y, t.sash);
        c.put(x, y, t.sash);
        c.put(x + 1, y, (y + x) % 3 === 0 ? P.gold : t.sash);
        c.put(x + 2, y, darken(t.sash, 0.2));
      }
    }
    if (t.apron) {
      if (!p.back) {
        const ax = p.side ? [33, 35] : [29, 34];
        c.rect(ax[0], torso.y0 + 2, ax[1] - ax[0] + 1, bottom - torso.y0 - 1, t.apron);
        if (!p.side) c.hline(28, 35, torso.y1 - 1, darken(t.apron, 0.2));
        if (t.pocket && !p.side) c.rect(30, torso.y1 - 3, 4, 2, t.pocket);
      } else c.hline(x0, x1, torso.y1 - 1, t.apron);
    } else if (t.pocket && !p.back) {
      if (p.side) c.put(34, torso.y0 + 3, t.pocket);
      else c.rect(33, torso.y0 + 2, 2, 2, t.pocket);
    }
    if (t.zip && !p.back && !p.side) c.vline(31, torso.y0 + 1, bottom, t.zip);
    if (t.buttons && !p.back && !p.side) for (let y = torso.y0 + 2; y <= bottom; y += 2) c.put(32, y, t.buttons);
    if (t.trim) c.hline(x0 - 1, x1 + 1, bottom, t.trim);
    for (const a of g.arms) if (a.near) sleeve(a);
    // neckline
    if (!p.back && !p.side) {
      const neck = t.neck ?? 'round';
      if (neck === 'round') {
        c.put(31, torso.y0, SKIN_SHADE);
        c.put(32, torso.y0, SKIN_SHADE);
      } else if (neck === 'v') {
        c.hline(30, 33, torso.y0, SKIN_SHADE);
        c.put(31, torso.y0 + 1, SKIN);
        c.put(32, torso.y0 + 1, SKIN);
      } else if (neck === 'high') c.hline(29, 34, torso.y0, darken(t.base, 0.12));
    }
    if (t.bare && !p.side) {
      // a wrap worn over one shoulder: the other shoulder shows
      c.hline(x1 - 2, x1, torso.y0, SKIN);
      c.hline(x1 - 1, x1, torso.y0 + 1, SKIN);
    }
    if (t.collar) {
      if (p.back) c.hline(29, 34, torso.y0, t.collar);
      else if (p.side) c.hline(31, 34, torso.y0, t.collar);
      else {
        c.put(29, torso.y0, t.collar);
        c.put(30, torso.y0, t.collar);
        c.put(30, torso.y0 + 1, t.collar);
        c.put(33, torso.y0, t.collar);
        c.put(34, torso.y0, t.collar);
        c.put(33, torso.y0 + 1, t.collar);
      }
    }
    if (t.sailor) {
      if (p.back) c.rect(28, torso.y0, 8, 3, t.sailor);
      else if (p.side) c.rect(29, torso.y0, 3, 3, t.sailor);
      else {
        c.hline(28, 35, torso.y0, t.sailor);
        c.hline(28, 30, torso.y0 + 1, t.sailor);
        c.hline(33, 35, torso.y0 + 1, t.sailor);
        c.put(29, torso.y0 + 2, t.sailor);
        c.put(34, torso.y0 + 2, t.sailor);
        c.put(31, torso.y0, SKIN);
        c.put(32, torso.y0, SKIN);
        c.put(31, torso.y0 + 1, SKIN_SHADE);
        c.put(32, torso.y0 + 1, SKIN_SHADE);
      }
    }
    if (t.tie && !p.back) {
      if (p.side) c.put(35, torso.y0 + 2, t.tie);
      else {
        c.put(31, torso.y0 + 2, t.tie);
        c.put(32, torso.y0 + 2, t.tie);
        c.put(31, torso.y0 + 3, darken(t.tie, 0.2));
      }
    }
    if (t.fur) {
      const furPix = (/** @type {number} */ x, /** @type {number} */ y) => c.put(x, y, (x + y) % 2 ? t.fur : lighten(t.fur, 0.3));
      if (p.side) for (let x = 29; x <= 35; x++) furPix(x, torso.y0);
      else {
        for (let x = 27; x <= 36; x++) furPix(x, torso.y0);
        for (const x of [27, 28, 35, 36]) furPix(x, torso.y0 + 1);
        if (!p.back) for (let y = torso.y0 + 1; y <= bottom; y++) c.put(31, y, darken(t.base, 0.3));
        for (const a of g.arms) {
          const r = a.rows[sleeveRows - 1];
          if (r) c.hline(r.x0, r.x1, r.y, t.fur);
        }
      }
    }
    if (t.hood) {
      if (p.back) {
        c.rect(28, torso.y0, 8, 3, t.hood);
        c.hline(29, 34, torso.y0 + 3, darken(t.hood, 0.15));
      } else if (p.side) c.rect(28, torso.y0, 3, 3, t.hood);
      else {
        c.hline(28, 35, torso.y0, t.hood);
        c.put(30, torso.y0 + 1, P.paper);
        c.put(30, torso.y0 + 2, P.paper);
        c.put(33, torso.y0 + 1, P.paper);
        c.put(33, torso.y0 + 2, P.paper);
      }
    }
  };
}

// ---------------------------------------------------------------- bottoms

/**
 * @typedef {{
 *   base: RGBA, fill?: Fill, cut: 'trousers'|'shorts'|'capri'|'skirt'|'long_skirt'|'dress'|'overalls'|'kraben'|'sin',
 *   belt?: RGBA, hem?: RGBA, bib?: RGBA, rips?: boolean, pockets?: RGBA, cuffs?: RGBA, band?: RGBA
 * }} BottomSpec
 */

/** @param {BottomSpec} b */
export function bottomPainter(b) {
  const fill = b.fill ?? plain(b.base);
  /** @param {Canvas} c @param {Pose} p @param {Geo} g */
  return (c, p, g) => {
    const { torso } = g;
    const legRows = { trousers: 99, overalls: 99, shorts: 2, capri: 3, kraben: 3, skirt: 0, long_skirt: 0, dress: 0, sin: 0 }[b.cut];
    // legs
    for (const l of g.legs) {
      const rows = l.rows.slice(0, legRows);
      const f = l.near ? fill : shaded(fill);
      fillSpans(c, rows, f);
      if (b.cut === 'kraben') {
        // the wrapped cloth balloons at the knee
        const last = rows[rows.length - 1];
        if (last) c.hline(last.x0 - 1, last.x1 + 1, last.y, f(last.x0, last.y));
      }
      if (b.cuffs && rows.length > 0 && legRows < 99) {
        const last = /** @type {Span} */ (rows[rows.length - 1]);
        c.hline(last.x0, last.x1, last.y, l.near ? b.cuffs : darken(b.cuffs, 0.2));
      }
      if (b.rips && l.near && rows.length > 2) {
        const r = /** @type {Span} */ (rows[2]);
        c.put(r.x0 + 1, r.y, lighten(b.base, 0.45));
        c.put(r.x0 + 2, r.y, SKIN);
      }
      if (!p.side && legRows > 0) {
        // the seam between the legs
        for (const r of rows) c.put(r.x0 < 32 ? r.x1 : r.x0, r.y, darken(f(r.x0, r.y), 0.15));
      }
    }
    // waist and seat
    const waist = torso.y1;
    const hx0 = p.side ? 29 : 27;
    const hx1 = p.side ? 35 : 36;
    if (legRows > 0) {
      c.hline(hx0, hx1, waist, fill(hx0, waist));
      c.hline(hx0 + 1, hx1 - 1, waist + 1, fill(hx0, waist + 1));
    }
    if (b.cut === 'skirt' || b.cut === 'dress' || b.cut === 'long_skirt' || b.cut === 'sin') {
      const long = b.cut === 'sin' || b.cut === 'long_skirt';
      const rows = long ? 5 : 3;
      for (let i = 0; i <= rows; i++) {
        const y = waist + i;
        const grow = Math.min(i, long ? 1 : 2);
        const sx0 = hx0 - grow - (p.side ? 0 : 0);
        const sx1 = hx1 + grow;
        for (let x = sx0; x <= sx1; x++) c.put(x, y, fill(x, y));
        if (i === rows && b.hem) c.hline(sx0, sx1, y, b.hem);
      }
      if (b.cut === 'skirt' && !p.side) {
        // pleats
        for (let x = hx0; x <= hx1 + 1; x += 3) c.put(x, waist + rows, darken(fill(x, waist + rows), 0.18));
      }
      if (b.band) c.hline(hx0 - 1, hx1 + 1, waist + rows - 1, b.band);
    }
    if (b.cut === 'dress' || b.cut === 'overalls') {
      const bib = b.bib ?? b.base;
      if (p.back) {
        c.put(29, torso.y0, bib);
        c.put(34, torso.y0, bib);
        for (let y = torso.y0 + 1; y < waist; y++) {
          const t = (y - torso.y0) / (waist - torso.y0);
          c.put(29 + Math.round(t * 2), y, bib);
          c.put(34 - Math.round(t * 2), y, bib);
        }
      } else if (p.side) {
        c.rect(33, torso.y0 + 2, 3, waist - torso.y0 - 1, bib);
        c.vline(32, torso.y0, torso.y0 + 2, bib);
      } else {
        c.rect(29, torso.y0 + 2, 6, waist - torso.y0 - 1, bib);
        c.vline(28, torso.y0, torso.y0 + 2, bib);
        c.vline(35, torso.y0, torso.y0 + 2, bib);
        if (b.pockets) c.rect(31, torso.y0 + 3, 2, 2, b.pockets);
        c.put(29, torso.y0 + 2, b.belt ?? P.gold);
        c.put(34, torso.y0 + 2, b.belt ?? P.gold);
      }
    }
    if (b.belt && b.cut !== 'overalls' && b.cut !== 'dress') c.hline(hx0, hx1, waist, b.belt);
    if (b.pockets && b.cut !== 'overalls' && !p.back) {
      if (p.side) c.put(31, waist + 2, b.pockets);
      else {
        c.put(28, waist + 1, b.pockets);
        c.put(35, waist + 1, b.pockets);
      }
    }
  };
}

// ---------------------------------------------------------------- shoes

/**
 * @typedef {{base: RGBA, sole?: RGBA, cut: 'shoe'|'boot'|'sneaker'|'loafer'|'flat'|'hightop'|'fur', lace?: RGBA, trim?: RGBA}} ShoeSpec
 */

/** @param {ShoeSpec} s */
export function shoePainter(s) {
  /** @param {Canvas} c @param {Pose} p @param {Geo} g */
  return (c, p, g) => {
    const shaft = { boot: 2, fur: 2, hightop: 1 }[s.cut] ?? 0;
    g.legs.forEach((l, i) => {
      const foot = /** @type {{rows: Span[], near: boolean}} */ (g.feet[i]);
      const tone = (/** @type {RGBA} */ v) => (l.near ? v : darken(v, 0.2));
      const shaftRows = l.rows.slice(l.rows.length - shaft);
      for (const r of shaftRows) c.hline(r.x0 - (s.cut === 'fur' ? 1 : 0), r.x1 + (s.cut === 'fur' ? 1 : 0), r.y, tone(s.base));
      if (s.trim && shaftRows[0]) c.hline(shaftRows[0].x0 - 1, shaftRows[0].x1 + 1, shaftRows[0].y, tone(s.trim));
      foot.rows.forEach((r, j) => {
        const last = j === foot.rows.length - 1;
        const colour = last && s.sole ? s.sole : s.base;
        c.hline(r.x0, r.x1, r.y, tone(colour));
        if (!last && s.cut === 'flat' && !p.side) {
          c.hline(r.x0 + 1, r.x1 - 1, r.y, SKIN);
          c.put(r.x0 + 1, r.y, tone(s.base));
        }
        if (!last && s.lace && !p.back) c.put(p.side ? r.x1 - 2 : r.x0 + 2, r.y, s.lace);
        if (!last && s.cut === 'loafer' && !p.back) c.put(p.side ? r.x1 - 1 : r.x0 + 2, r.y, lighten(s.base, 0.35));
      });
    });
  };
}

// ---------------------------------------------------------------- hair

/**
 * @typedef {{base: RGBA, style: 'short'|'tousled'|'spiky'|'long'|'twin'|'bob'}} HairSpec
 */

/** @param {HairSpec} h */
export function hairPainter(h) {
  const base = h.base;
  const dark = darken(base, 0.3);
  const light = lighten(base, 0.3);
  /** @param {Canvas} c @param {Pose} p @param {Geo} g */
  return (c, p, g) => {
    const y0 = g.head.y0;
    const row = (/** @type {number} */ y, /** @type {number} */ a, /** @type {number} */ b, /** @type {RGBA} */ v = base) => c.hline(a, b, y, v);
    // the cap every style shares: it wraps the top of the head
    const cap = () => {
      row(y0 - 1, 28, 35);
      row(y0, 25, 38);
      for (let y = y0 + 1; y <= y0 + 4; y++) row(y, 24, 39);
    };
    const long = h.style === 'long';
    if (p.back) {
      cap();
      const bottom = { short: 9, tousled: 10, spiky: 8, long: 17, twin: 9, bob: 10 }[h.style];
      for (let y = y0 + 5; y <= y0 + bottom; y++) row(y, long ? 23 : 24, long ? 40 : 39);
      if (!long && h.style !== 'bob') {
        // a jagged nape
        for (let x = 25; x <= 38; x += 2) c.put(x, y0 + bottom + 1, base);
      }
      if (long) {
        // strands and a soft V at the ends
        for (const x of [26, 29, 34, 37]) c.vline(x, y0 + 6, y0 + bottom - 1, dark);
        for (const x of [23, 40]) c.put(x, y0 + bottom, [0, 0, 0, 0]);
        c.hline(30, 33, y0 + bottom + 1, base);
        c.hline(25, 38, y0 + 2, light);
      } else {
        c.vline(31, y0 + 1, y0 + bottom - 1, dark);
        c.hline(26, 30, y0 + 2, light);
        c.hline(33, 37, y0 + 2, light);
      }
    } else if (p.side) {
      row(y0 - 1, 27, 35);
      row(y0, 25, 37);
      for (let y = y0 + 1; y <= y0 + 4; y++) row(y, 24, 38);
      const back = { short: 8, tousled: 9, spiky: 7, long: 17, twin: 9, bob: 10 }[h.style];
      for (let y = y0 + 5; y <= y0 + back; y++) row(y, long || y < y0 + back ? (long ? 23 : 24) : 25, h.style === 'bob' || long ? 30 : y < y0 + back - 1 ? 29 : 28);
      // fringe over the brow and a sideburn in front of the ear
      row(y0 + 5, 35, 38);
      if (h.style === 'tousled') row(y0 + 6, 36, 38);
      c.vline(31, y0 + 5, y0 + 7, base);
    } else {
      cap();
      // fringe and sides
      for (let y = y0 + 5; y <= y0 + 8; y++) {
        c.put(24, y, base);
        c.put(39, y, base);
        if (y <= y0 + 6) {
          c.put(25, y, base);
          c.put(38, y, base);
        }
      }
      if (h.style === 'short') {
        row(y0 + 5, 26, 30);
        row(y0 + 5, 33, 37);
        c.put(26, y0 + 6, base);
        c.put(37, y0 + 6, base);
      } else if (h.style === 'tousled') {
        row(y0 + 5, 26, 37);
        row(y0 + 6, 26, 29);
        row(y0 + 6, 32, 34);
        c.put(33, y0 + 7, base);
      } else if (h.style === 'spiky') {
        row(y0 + 5, 26, 37);
        for (const x of [27, 30, 34, 37]) c.put(x, y0 + 6, base);
      } else if (h.style === 'long' || h.style === 'bob' || h.style === 'twin') {
        row(y0 + 5, 26, 37);
        row(y0 + 6, 26, 28);
        row(y0 + 6, 35, 37);
        c.put(31, y0 + 6, base);
      }
    }
    // style-specific volume
    if (h.style === 'spiky') {
      const tips = p.side ? [26, 29, 32, 35] : [25, 28, 31, 34, 37];
      for (const x of tips) {
        c.put(x, y0 - 1, base);
        c.put(x + 1, y0 - 1, base);
        c.put(x, y0 - 2, base);
        c.put(x + (p.side ? -1 : 0), y0 - 3, light);
      }
    }
    if (h.style === 'tousled') {
      c.put(30, y0 - 2, base);
      c.put(31, y0 - 2, base);
      c.put(33, y0 - 2, base);
      if (!p.side) c.put(26, y0 - 1, base);
    }
    if (h.style === 'long' && !p.back) {
      // curtains of hair over the shoulders
      if (p.side)
        for (let y = y0 + 5; y <= y0 + 16; y++) {
          c.hline(24, 28, y, base);
          if (y > y0 + 6) c.put(26, y, dark);
        }
      else
        for (let y = y0 + 5; y <= y0 + 15; y++) {
          const inner = y > y0 + 12 ? 0 : 1;
          c.hline(23, 24 + inner, y, base);
          c.hline(39 - inner, 40, y, base);
          if (y > y0 + 13) {
            c.put(23, y, dark);
            c.put(40, y, dark);
          }
        }
    }
    if (h.style === 'bob') {
      if (!p.back && !p.side)
        for (let y = y0 + 5; y <= y0 + 10; y++) {
          c.hline(24, 25, y, base);
          c.hline(38, 39, y, base);
        }
      // the bun on top
      const bx = p.side ? 28 : 30;
      c.rect(bx, y0 - 3, 4, 2, base);
      c.hline(bx + 1, bx + 2, y0 - 4, base);
      c.hline(bx, bx + 3, y0 - 1, dark);
    }
    if (h.style === 'twin') {
      const tail = (/** @type {number} */ x, /** @type {RGBA} */ v) => {
        for (let y = y0 + 3; y <= y0 + 13; y++) {
          const w = y < y0 + 5 ? 2 : y > y0 + 11 ? 2 : 3;
          c.hline(x, x + w - 1, y, v);
        }
        c.put(x + 1, y0 + 3, P.berry);
        c.put(x + 1, y0 + 4, P.berry);
      };
      if (p.side) tail(24, dark);
      else {
        tail(21, base);
        tail(40, base);
      }
    }
    // a soft highlight band on the crown
    if (!p.back) {
      if (p.side) c.hline(29, 33, y0 + 1, light);
      else {
        c.hline(28, 31, y0 + 1, light);
        c.put(27, y0 + 2, light);
      }
    }
  };
}

export { range };

// A small builder for house fronts: a shingled roof seen from the front and a little above (with
// optional front gable, dormer and chimney), a wall of planks, bricks or plaster with corner posts
// and a stone footing, windows, a door, a striped awning and a hanging sign.
import { Canvas, P, mix, lighten, darken, ramp, hash2, shingles, planksH, planksV, bricks, windowAt, doorAt, ball } from './_sprites-lib.mjs';

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */

/**
 * @typedef {{
 *   w: number, h: number, roofH: number, wall: RGBA, wallKind: 'planks' | 'vplanks' | 'bricks' | 'plaster' | 'stone',
 *   roof: RGBA, trim?: RGBA, inset?: number, gable?: {x: number, w: number, h: number}, chimney?: number,
 *   door?: {x: number, w: number, h: number, glass?: boolean, wood?: RGBA, arch?: boolean, double?: boolean},
 *   windows?: Array<{x: number, y: number, w: number, h: number, shutters?: RGBA, flowers?: RGBA[], lit?: boolean, arch?: boolean}>,
 *   awning?: {x: number, w: number, colours: [RGBA, RGBA], y?: number}, sign?: {x: number, y: number, w: number, h: number, board?: RGBA, icon?: (c: Canvas, x: number, y: number) => void},
 *   seed?: number, snow?: boolean, footing?: RGBA,
 * }} HouseSpec
 */

/** Paints a house front onto a new canvas (finished with outline) and returns it. @param {HouseSpec} s @param {(c: Canvas) => void} [extra] */
export function house(s, extra) {
  const c = new Canvas(s.w, s.h);
  const trim = s.trim ?? P.petal;
  const ground = s.h - 3;
  const eave = s.roofH;
  const overhang = 4;
  const wx0 = overhang;
  const wx1 = s.w - overhang - 1;
  const seed = s.seed ?? 1;
  c.shadow(s.w / 2 + 2, ground, s.w / 2 - 2, 4);
  const body = new Canvas(s.w, s.h);

  // wall
  const ww = wx1 - wx0 + 1;
  const wh = ground - eave;
  if (s.wallKind === 'planks') planksH(body, wx0, eave, ww, wh, s.wall, 4, seed);
  else if (s.wallKind === 'vplanks') planksV(body, wx0, eave, ww, wh, s.wall, 5, seed);
  else if (s.wallKind === 'bricks') bricks(body, wx0, eave, ww, wh, s.wall, { seed });
  else if (s.wallKind === 'stone') bricks(body, wx0, eave, ww, wh, s.wall, { bw: 9, bh: 5, seed, mortar: darken(s.wall, 0.25) });
  else body.each(wx0, eave, ww, wh, (x, y) => (hash2(x, y, seed) < 0.05 ? darken(s.wall, 0.06) : hash2(x, y, seed + 1) < 0.03 ? lighten(s.wall, 0.08) : s.wall));
  // corner posts and footing
  const post = s.wallKind === 'bricks' || s.wallKind === 'stone' ? lighten(s.wall, 0.2) : darken(s.wall, 0.35);
  body.rect(wx0, eave, 3, wh, post);
  body.rect(wx1 - 2, eave, 3, wh, darken(post, 0.15));
  const footing = s.footing ?? P.stone;
  bricks(body, wx0, ground - 6, ww, 6, footing, { bw: 7, bh: 2, mortar: darken(footing, 0.3), seed: seed + 2 });
  body.hline(wx0, wx1, ground - 7, lighten(footing, 0.25));
  // shade under the eaves
  for (let y = eave; y < eave + 4; y++) body.each(wx0, y, ww, 1, (x) => darken(body.get(x, y), 0.35 - (y - eave) * 0.08));

  for (const win of s.windows ?? []) windowAt(body, win.x, win.y, win.w, win.h, { frame: trim, shutters: win.shutters, flowers: win.flowers, lit: win.lit, arch: win.arch });
  if (s.door) {
    const d = s.door;
    if (d.double) {
      doorAt(body, d.x, ground - d.h - 2, Math.floor(d.w / 2), d.h, { wood: d.wood, glass: d.glass });
      doorAt(body, d.x + Math.floor(d.w / 2), ground - d.h - 2, Math.ceil(d.w / 2), d.h, { wood: d.wood, glass: d.glass });
    } else doorAt(body, d.x, ground - d.h - 2, d.w, d.h, { wood: d.wood, glass: d.glass, arch: d.arch });
    // lintel
    body.rect(d.x - 2, ground - d.h - 5, d.w + 4, 2, trim);
  }
  if (s.awning) awning(body, s.awning.x, s.awning.y ?? eave + 4, s.awning.w, s.awning.colours);

  // roof: a trapezoid of shingles with a ridge cap and a lit verge
  const inset = s.inset ?? 10;
  const roofTop = 2;
  const mask = (/** @type {number} */ x, /** @type {number} */ y) => {
    const t = (y - roofTop) / Math.max(1, eave + 2 - roofTop);
    const left = inset * (1 - t);
    return x >= left && x <= s.w - 1 - left;
  };
  shingles(body, 0, roofTop, s.w, eave + 3 - roofTop, s.roof, { tw: 6, th: 4, seed, mask });
  // ridge cap and eave board
  body.rect(inset, roofTop, s.w - inset * 2, 2, lighten(s.roof, 0.35));
  body.hline(inset, s.w - inset - 1, roofTop + 2, darken(s.roof, 0.2));
  body.rect(0, eave + 2, s.w, 2, darken(s.roof, 0.45));
  body.hline(0, s.w - 1, eave + 2, mix(trim, s.roof, 0.4));
  if (s.gable) gable(body, s.gable.x, eave + 3, s.gable.w, s.gable.h, s.wall, s.roof, trim, s.wallKind);
  if (s.chimney !== undefined) chimney(body, s.chimney, roofTop + 2);
  if (s.sign) hangingSign(body, s.sign.x, s.sign.y, s.sign.w, s.sign.h, s.sign.board ?? P.woodLight, s.sign.icon);
  if (s.snow) snowRoof(body, roofTop, eave);
  extra?.(body);
  body.outline();
  return c.blit(body, 0, 0);
}

/** A front gable rising from the eave: a triangle of wall under its own roof edge, with a round vent. @param {Canvas} c @param {number} x @param {number} base @param {number} w @param {number} h @param {RGBA} wall @param {RGBA} roof @param {RGBA} trim @param {string} kind */
function gable(c, x, base, w, h, wall, roof, trim, kind) {
  const apex = base - h;
  for (let y = apex; y < base; y++) {
    const t = (y - apex) / h;
    const half = (w / 2) * t;
    for (let i = Math.round(x + w / 2 - half); i <= Math.round(x + w / 2 + half); i++) {
      let col = kind === 'bricks' || kind === 'stone' ? mix(wall, P.cream, 0.2) : wall;
      if ((y - apex) % 4 === 3 && kind !== 'plaster') col = darken(col, 0.2);
      c.put(i, y, col);
    }
  }
  // roof edges over the gable
  const r = ramp(roof);
  for (let k = 0; k < h + 3; k++) {
    const t = k / h;
    const y = apex - 2 + k;
    const half = (w / 2) * t + 2;
    for (let d = 0; d < 3; d++) {
      c.put(Math.round(x + w / 2 - half) + d, y, /** @type {RGBA} */ (r[d === 0 ? 3 : 2]));
      c.put(Math.round(x + w / 2 + half) - d, y, /** @type {RGBA} */ (r[d === 0 ? 1 : 2]));
    }
  }
  ball(c, x + w / 2, base - h * 0.42, 3, 3, trim);
  c.put(Math.round(x + w / 2), Math.round(base - h * 0.42), darken(trim, 0.5));
}

/** A brick chimney with a cap. @param {Canvas} c @param {number} x @param {number} top */
function chimney(c, x, top) {
  bricks(c, x, top - 8, 9, 16, P.brick, { bw: 3, bh: 2 });
  c.rect(x - 1, top - 10, 11, 3, P.stoneDark);
  c.hline(x - 1, x + 9, top - 10, P.stoneLight);
  c.rect(x + 2, top - 9, 5, 1, P.ink);
}

/** A striped awning with a scalloped hem. @param {Canvas} c @param {number} x @param {number} y @param {number} w @param {[RGBA, RGBA]} colours */
export function awning(c, x, y, w, colours) {
  const h = 8;
  for (let j = 0; j < h; j++)
    for (let i = 0; i < w; i++) {
      const stripe = Math.floor(i / 5) % 2;
      let col = colours[stripe] ?? P.paper;
      if (j === 0) col = lighten(col, 0.2);
      if (j > h - 3) col = darken(col, 0.12);
      c.put(x + i, y + j, col);
    }
  for (let i = 0; i < w; i++) {
    const stripe = Math.floor(i / 5) % 2;
    const k = i % 5;
    if (k >= 1 && k <= 3) c.put(x + i, y + h, darken(colours[stripe] ?? P.paper, 0.12));
    if (k === 2) c.put(x + i, y + h + 1, darken(colours[stripe] ?? P.paper, 0.2));
  }
  // its shadow on the wall
  for (let i = 0; i < w; i++) for (let j = h + 2; j < h + 5; j++) if (c.alpha(x + i, y + j) > 0) c.put(x + i, y + j, darken(c.get(x + i, y + j), 0.22));
}

/** A sign board hanging from a bracket, with an optional pictogram. @param {Canvas} c @param {number} x @param {number} y @param {number} w @param {number} h @param {RGBA} board @param {(c: Canvas, x: number, y: number) => void} [icon] */
export function hangingSign(c, x, y, w, h, board, icon) {
  c.rect(x, y, w, h, board);
  c.hline(x, x + w - 1, y, lighten(board, 0.3));
  c.hline(x, x + w - 1, y + h - 1, darken(board, 0.35));
  c.vline(x + w - 1, y, y + h - 1, darken(board, 0.25));
  c.strokeRect(x + 2, y + 2, w - 4, h - 4, darken(board, 0.18));
  if (icon) icon(c, x + Math.floor(w / 2), y + Math.floor(h / 2));
}

/** Snow lying on the roof: a thick top and a drift along the eave. @param {Canvas} c @param {number} top @param {number} eave */
function snowRoof(c, top, eave) {
  for (let x = 0; x < c.width; x++)
    for (let y = top; y < eave + 3; y++) {
      if (c.alpha(x, y) === 0) continue;
      const depth = 9 + Math.round(hash2(x >> 3, 0, 3) * 6);
      if (y - top < depth) c.put(x, y, y - top < 1 || x < c.width * 0.3 ? P.snow : (x + y) % 5 === 0 ? P.snowShadow : P.snow);
      else if (y - top === depth) c.put(x, y, P.snowShadow);
      else if (y > eave - 1 && hash2(x >> 1, 1, 4) < 0.6) c.put(x, y, P.snowShadow);
    }
}

export { planksH, planksV, bricks, windowAt, doorAt };

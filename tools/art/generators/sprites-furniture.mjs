// Crafted furniture and stations as placed in the house or yard, one picture per facing:
// /assets/furniture/<id>-<w>x<d>-<facing>.png, where w × d is the footprint in tiles for that facing
// (the crafted fences already follow this naming under /assets/outdoor/). Pictures are 32 px per
// tile wide and stand a little taller than their footprint so backs and headboards show.
import { P, lighten, darken, ball, sprite, box, planksH, flower } from './_sprites-lib.mjs';

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */
/** @typedef {'south' | 'north' | 'east' | 'west'} Facing */
/** @typedef {import('../lib/canvas.mjs').Canvas} Canvas */

const T = 32;

/** A cushion: a soft lit block. @param {Canvas} c @param {number} x @param {number} y @param {number} w @param {number} h @param {RGBA} cloth */
function cushion(c, x, y, w, h, cloth) {
  c.rect(x, y, w, h, cloth);
  c.hline(x + 1, x + w - 2, y, lighten(cloth, 0.25));
  c.vline(x, y + 1, y + h - 2, lighten(cloth, 0.12));
  c.hline(x + 1, x + w - 2, y + h - 1, darken(cloth, 0.25));
  c.vline(x + w - 1, y + 1, y + h - 2, darken(cloth, 0.18));
}

/** A chair, 1 × 1. @param {RGBA} frame @param {RGBA} seat @param {Facing} f @param {boolean} wicker */
function chair(frame, seat, f, wicker) {
  const w = 32, h = 44;
  const out = sprite(w, h, (c) => {
    if (f === 'south') {
      c.rect(8, 2, 16, 20, frame); cushion(c, 10, 4, 12, 15, seat);
      cushion(c, 6, 22, 20, 8, seat);
      for (const x of [7, 22]) c.rect(x, 30, 3, 12, frame);
    } else {
      // facing east: back on the left, seat to the right
      c.rect(6, 4, 5, 36, frame); cushion(c, 7, 6, 3, 18, seat);
      cushion(c, 10, 22, 16, 8, seat);
      for (const x of [10, 23]) c.rect(x, 30, 3, 12, frame);
    }
    if (wicker) c.each(0, 0, w, h, (x, y) => (c.alpha(x, y) > 0 && (x + y) % 3 === 0 ? darken(c.get(x, y), 0.15) : null));
  }, { shadow: [16, h - 3, 11, 2] });
  return f === 'west' ? out.flippedX() : out;
}

/** A sofa of `tiles` wide (south/north) or deep (east/west). @param {RGBA} cloth @param {Facing} f @param {number} wide @param {number} deep */
function sofa(cloth, f, wide, deep) {
  const side = f === 'east' || f === 'west';
  const w = (side ? deep : wide) * T;
  const h = (side ? wide : deep) * T + 16;
  const out = sprite(w, h, (c) => {
    if (!side) {
      const backTop = 2;
      if (f === 'south') {
        cushion(c, 4, backTop, w - 8, 16, darken(cloth, 0.05));
        const seats = wide;
        for (let k = 0; k < seats; k++) cushion(c, 6 + k * Math.floor((w - 12) / seats), backTop + 16, Math.floor((w - 12) / seats) - 1, h - backTop - 24, cloth);
        cushion(c, 0, backTop + 8, 7, h - backTop - 14, darken(cloth, 0.1));
        cushion(c, w - 7, backTop + 8, 7, h - backTop - 14, darken(cloth, 0.1));
        ball(c, 14, backTop + 10, 5, 4, P.petal);
      } else {
        cushion(c, 0, backTop + 8, w, h - backTop - 14, darken(cloth, 0.12));
        cushion(c, 3, backTop, w - 6, 14, darken(cloth, 0.05));
        c.hline(6, w - 7, backTop + 20, darken(cloth, 0.3));
      }
      c.rect(4, h - 6, 3, 4, P.bark); c.rect(w - 7, h - 6, 3, 4, P.bark);
    } else {
      cushion(c, 2, 2, 10, h - 10, darken(cloth, 0.05));
      const seats = wide;
      for (let k = 0; k < seats; k++) cushion(c, 12, 8 + k * Math.floor((h - 18) / seats), w - 16, Math.floor((h - 18) / seats) - 1, cloth);
      cushion(c, 6, 0, w - 8, 8, darken(cloth, 0.1));
      cushion(c, 6, h - 14, w - 8, 8, darken(cloth, 0.15));
      c.rect(8, h - 6, 3, 4, P.bark); c.rect(w - 6, h - 6, 3, 4, P.bark);
    }
  }, { shadow: [w / 2, h - 3, w / 2 - 2, 2] });
  return f === 'west' ? out.flippedX() : out;
}

/** A bed, 2 × 2, headboard at the top. @param {RGBA} wood @param {RGBA} cover @param {RGBA} [pattern] */
function bed(wood, cover, pattern) {
  const w = 64, h = 76;
  return sprite(w, h, (c) => {
    c.rect(2, 0, w - 4, 16, wood); c.rect(2, 0, w - 4, 3, lighten(wood, 0.25)); c.rect(6, 5, w - 12, 8, darken(wood, 0.15));
    cushion(c, 4, 14, w - 8, 52, P.paper);
    ball(c, 18, 22, 10, 5, P.petal); ball(c, 46, 22, 10, 5, P.petal);
    cushion(c, 4, 32, w - 8, 34, cover);
    c.rect(4, 32, w - 8, 3, lighten(P.paper, 0.1));
    if (pattern) for (let y = 38; y < 62; y += 8) for (let x = 10 + ((y / 8) % 2) * 6; x < w - 8; x += 12) flower(c, x, y, pattern);
    c.rect(2, 64, w - 4, 9, wood); c.rect(2, 64, w - 4, 2, lighten(wood, 0.2));
  }, { shadow: [w / 2, h - 3, w / 2 - 2, 2] });
}

/** A table 2 × 1 facing south (long side to the viewer) or east. @param {RGBA} wood @param {Facing} f @param {'coffee' | 'work' | 'dining'} kind */
function table(wood, f, kind) {
  const side = f === 'east';
  const w = side ? 32 : 64;
  const h = side ? 76 : 48;
  return sprite(w, h, (c) => {
    const legH = kind === 'coffee' ? 8 : 14;
    const topH = h - legH - 8;
    planksH(c, 1, 2, w - 2, topH, lighten(wood, 0.1), 5, 3);
    c.rect(1, 2 + topH, w - 2, 4, wood);
    c.hline(1, w - 2, 2, lighten(wood, 0.3));
    for (const x of [3, w - 7]) c.rect(x, 6 + topH, 4, legH, darken(wood, 0.1));
    if (kind === 'dining') { c.rect(side ? 8 : 10, 6, side ? 16 : 44, side ? topH - 8 : topH - 6, P.petal); c.each(0, 0, w, h, (x, y) => (c.get(x, y)[0] === P.petal[0] && ((x >> 2) + (y >> 2)) % 2 ? P.pink : null)); ball(c, w / 2, 6 + topH / 2, 4, 3, P.cream); }
    if (kind === 'work') { c.rect(6, 6, 12, 8, P.paper); c.hline(8, 15, 9, P.stone); c.rect(w - 14, 6, 6, 4, P.stoneLight); ball(c, w - 10, 16, 3, 2, P.berry); }
    if (kind === 'coffee') { ball(c, w / 2, 4 + topH / 2, 4, 3, P.paper); c.rect(w / 2 - 1, 2 + topH / 2 - 1, 3, 2, P.soil); }
  }, { shadow: [w / 2, h - 3, w / 2 - 2, 2] });
}

/** Stations and house pieces that can be placed: one south-facing picture each. */
const STATIONS = {
  'crafting_table-2x1': () => sprite(64, 52, (c) => {
    planksH(c, 1, 6, 62, 16, P.woodLight, 4, 7); c.rect(1, 22, 62, 5, P.wood);
    for (const x of [3, 57]) c.rect(x, 27, 4, 22, P.wood); c.rect(3, 40, 58, 3, P.wood);
    c.rect(8, 2, 12, 6, P.stoneLight); c.rect(12, 0, 4, 3, P.stoneLight); c.line(28, 14, 40, 6, P.wood); c.rect(38, 4, 6, 4, P.stone);
    c.rect(48, 8, 10, 6, P.paper); c.hline(50, 56, 10, P.stone);
  }, { shadow: [32, 49, 30, 2] }),
  'furnace-1x1': () => sprite(32, 48, (c) => {
    c.polygon([[2, 46], [4, 14], [16, 2], [28, 14], [30, 46]], P.stone);
    for (let y = 14; y < 46; y += 5) c.hline(4, 28, y, darken(P.stone, 0.2));
    c.rect(12, 0, 8, 6, P.stoneDark); ball(c, 16, 34, 8, 7, P.ink); ball(c, 16, 37, 6, 4, P.orange); ball(c, 15, 38, 3, 2, P.yellow);
  }, { shadow: [16, 46, 14, 2] }),
  'wooden_chest-1x1': () => sprite(32, 36, (c) => {
    box(c, 2, 12, 28, 20, 3, P.wood); ball(c, 16, 12, 14, 7, P.woodLight); c.rect(2, 12, 28, 2, P.barkDark);
    for (const x of [6, 25]) c.vline(x, 6, 31, P.stoneDark); c.rect(14, 13, 5, 6, P.gold); c.put(16, 16, P.wine);
  }, { shadow: [16, 33, 14, 2] }),
  'shell_lantern-1x1': () => sprite(32, 48, (c) => {
    c.rect(15, 20, 3, 24, P.wood); c.rect(10, 42, 13, 3, P.bark); c.vline(16, 2, 8, P.bark);
    ball(c, 16, 16, 10, 9, P.peach); for (const dx of [-6, -2, 2, 6]) c.line(16, 8, 16 + dx, 24, darken(P.peach, 0.15)); ball(c, 16, 17, 5, 5, P.yellow); c.put(15, 15, P.paper);
  }, { shadow: [16, 45, 8, 2] }),
  'starfish_lamp-1x1': () => sprite(32, 48, (c) => {
    c.rect(14, 18, 4, 24, P.wood); c.rect(8, 40, 16, 3, P.bark);
    /** @type {Array<[number, number]>} */ const pts = [];
    for (let i = 0; i < 10; i++) { const a = -Math.PI / 2 + (i * Math.PI) / 5; const r = i % 2 ? 5 : 12; pts.push([16 + Math.cos(a) * r, 13 + Math.sin(a) * r]); }
    c.polygon(pts, P.orange); ball(c, 16, 13, 3, 3, P.yellow);
  }, { shadow: [16, 45, 8, 2] }),
};

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  const F = '/assets/furniture';
  /** @param {string} id @param {number} w @param {number} d @param {Facing} f @param {Canvas} c @param {boolean} [review] */
  const put = (id, w, d, f, c, review = true) => ctx.png(`${F}/${id}-${w}x${d}-${f}.png`, c, { review });
  /** @type {Array<[string, RGBA, RGBA, boolean]>} */
  const chairs = [['chair_wood', P.wood, P.woodLight, false], ['chair_wicker', P.straw, lighten(P.straw, 0.15), true], ['chair_blue', P.wood, P.blue, false]];
  for (const [id, frame, seat, wicker] of chairs) for (const f of /** @type {Facing[]} */ (['south', 'east', 'west'])) put(id, 1, 1, f, chair(frame, seat, f, wicker), f === 'south');
  /** @type {Array<[string, RGBA, number, number]>} */
  const sofas = [['sofa_brown', P.bark, 2, 1], ['sofa_cream', P.cream, 2, 1], ['sofa_green', P.grassDark, 3, 2]];
  for (const [id, cloth, wide, deep] of sofas)
    for (const f of /** @type {Facing[]} */ (['south', 'east', 'north', 'west'])) {
      const side = f === 'east' || f === 'west';
      put(id, side ? deep : wide, side ? wide : deep, f, sofa(cloth, f, wide, deep), f === 'south');
    }
  /** @type {Array<[string, RGBA, RGBA, RGBA | undefined]>} */
  const beds = [['bed_plain', P.wood, P.cream, undefined], ['bed_dark', P.barkDark, P.navy, undefined], ['bed_floral', P.woodLight, P.petal, P.pink], ['bed_pink', P.petal, P.pink, undefined]];
  for (const [id, wood, cover, pattern] of beds) put(id, 2, 2, 'south', bed(wood, cover, pattern));
  /** @type {Array<[string, RGBA, 'coffee' | 'work' | 'dining']>} */
  const tables = [['table_coffee', P.woodLight, 'coffee'], ['table_work', P.wood, 'work'], ['table_dining', P.woodLight, 'dining']];
  for (const [id, wood, kind] of tables) { put(id, 2, 1, 'south', table(wood, 'south', kind)); put(id, 1, 2, 'east', table(wood, 'east', kind), false); }
  for (const [key, paint] of Object.entries(STATIONS)) ctx.png(`${F}/${key}-south.png`, paint());
}

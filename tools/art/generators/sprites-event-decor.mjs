// Festival decorations as placed in the house or yard (Halloween and Christmas rewards), one picture
// per facing: /assets/event/<festival>/decor/<id>-<w>x<d>-<facing>.png, where w × d is the
// footprint in tiles for that facing. Pictures are 32 px per tile wide and rise above the footprint.
import { P, mix, lighten, darken, ball, sprite, box, planksH, foliage, leafRamp } from './_sprites-lib.mjs';

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */
/** @typedef {import('../lib/canvas.mjs').Canvas} Canvas */

const SPOOKY = leafRamp(P.plum, P.violet, P.lavender);

/** A carved pumpkin. @param {Canvas} c @param {number} x @param {number} y @param {number} r @param {boolean} [lit] */
function pumpkin(c, x, y, r, lit = true) {
  ball(c, x - r * 0.45, y, r * 0.6, r * 0.8, P.orange);
  ball(c, x + r * 0.45, y, r * 0.6, r * 0.8, P.orange);
  ball(c, x, y, r * 0.65, r * 0.85, lighten(P.orange, 0.08));
  c.rect(Math.round(x - 1), Math.round(y - r * 0.85 - 3), 3, 4, P.grassDark);
  if (!lit) return;
  const eye = lit ? P.yellow : P.ink;
  c.polygon([[x - r * 0.5, y - r * 0.25], [x - r * 0.2, y - r * 0.25], [x - r * 0.35, y - r * 0.5]], eye);
  c.polygon([[x + r * 0.5, y - r * 0.25], [x + r * 0.2, y - r * 0.25], [x + r * 0.35, y - r * 0.5]], eye);
  c.polygon([[x - r * 0.5, y + r * 0.15], [x + r * 0.5, y + r * 0.15], [x + r * 0.25, y + r * 0.45], [x - r * 0.25, y + r * 0.45]], eye);
}

/** A little ghost. @param {Canvas} c @param {number} x @param {number} y @param {number} s */
function ghost(c, x, y, s) {
  c.polygon([[x - 5 * s, y + 6 * s], [x - 5 * s, y - 2 * s], [x, y - 7 * s], [x + 5 * s, y - 2 * s], [x + 5 * s, y + 6 * s], [x + 3 * s, y + 4 * s], [x, y + 6 * s], [x - 3 * s, y + 4 * s]], P.snow);
  c.rect(Math.round(x - 2.5 * s), Math.round(y - 2 * s), Math.max(1, Math.round(s)), Math.max(2, Math.round(2 * s)), P.ink);
  c.rect(Math.round(x + 1.5 * s), Math.round(y - 2 * s), Math.max(1, Math.round(s)), Math.max(2, Math.round(2 * s)), P.ink);
  c.put(Math.round(x - 4 * s), Math.round(y + s), P.pink);
}

/** @type {Record<string, {size: [number, number], facings: string[], paint: (c: Canvas, f: string) => void, h: number}>} */
const HALLOWEEN = {
  halloween_smiling_pumpkin_lantern: { size: [1, 1], facings: ['south'], h: 40, paint: (c) => { pumpkin(c, 16, 26, 12); } },
  halloween_pumpkin_haystack: { size: [2, 1], facings: ['south'], h: 52, paint: (c) => { box(c, 2, 24, 60, 24, 6, P.straw); c.each(2, 24, 60, 24, (x, y) => ((x * 7 + y * 3) % 11 === 0 ? darken(P.straw, 0.25) : null)); pumpkin(c, 20, 18, 10); pumpkin(c, 44, 20, 8, false); } },
  halloween_little_ghost_lantern: { size: [1, 1], facings: ['south'], h: 44, paint: (c) => { c.rect(15, 24, 2, 18, P.ink); ghost(c, 16, 14, 1.6); ball(c, 16, 22, 3, 2, P.yellow); } },
  halloween_arch: { size: [3, 1], facings: ['south'], h: 96, paint: (c) => {
    for (const x of [6, 84]) { c.rect(x, 30, 6, 62, P.plum); c.vline(x, 30, 91, P.violet); }
    c.each(0, 0, 96, 48, (x, y) => { const d = Math.hypot(x + 0.5 - 48, (y + 0.5 - 44) * 1.2); return d > 34 && d < 42 && y < 44 ? P.plum : null; });
    for (let k = 0; k <= 6; k++) { const a = Math.PI + (k / 6) * Math.PI; pumpkin(c, 48 + Math.cos(a) * 38, 44 + Math.sin(a) * 32, 5); }
    c.polygon([[40, 10], [48, 16], [56, 10], [52, 18], [44, 18]], P.ink);
  } },
  halloween_pumpkin_lamp_post: { size: [1, 1], facings: ['south'], h: 72, paint: (c) => { c.rect(14, 24, 4, 44, P.ink); c.rect(10, 66, 12, 3, P.ink); c.line(16, 24, 24, 18, P.ink); pumpkin(c, 22, 22, 7); } },
  halloween_pumpkin_fence: { size: [2, 1], facings: ['south', 'east'], h: 44, paint: (c, f) => {
    if (f === 'east') { c.rect(13, 8, 4, 64, P.plum); c.rect(18, 12, 3, 58, P.violet); for (const y of [10, 40, 68]) pumpkin(c, 16, y, 5, y !== 40); return; }
    for (const x of [4, 30, 56]) c.rect(x, 10, 4, 30, P.plum);
    c.rect(0, 18, 64, 3, P.violet); c.rect(0, 30, 64, 3, P.violet);
    pumpkin(c, 6, 8, 5); pumpkin(c, 58, 8, 5); pumpkin(c, 32, 8, 5, false);
  } },
  halloween_pumpkin_scarecrow: { size: [1, 1], facings: ['south'], h: 64, paint: (c) => { c.rect(15, 20, 3, 42, P.wood); c.rect(4, 28, 24, 3, P.wood); c.rect(9, 26, 14, 18, P.violet); c.each(9, 26, 14, 18, (x, y) => ((x + y) % 5 === 0 ? P.plum : null)); pumpkin(c, 16, 16, 8); c.polygon([[6, 10], [26, 10], [16, -2]], P.ink); c.rect(4, 9, 24, 2, P.ink); } },
  halloween_little_ghost_sofa: { size: [2, 1], facings: ['south', 'east', 'north', 'west'], h: 52, paint: (c, f) => {
    const side = f === 'east' || f === 'west';
    if (side) { c.rect(4, 4, 10, 60, P.violet); c.rect(14, 10, 14, 50, P.lavender); c.rect(6, 0, 22, 8, P.plum); c.rect(6, 58, 22, 8, P.plum); ghost(c, 9, 22, 1); return; }
    if (f === 'north') { c.rect(0, 10, 64, 34, P.plum); c.rect(4, 4, 56, 14, P.violet); return; }
    c.rect(4, 4, 56, 18, P.violet); ghost(c, 18, 12, 1.1); ghost(c, 46, 12, 1.1);
    c.rect(6, 22, 52, 16, P.lavender); c.rect(0, 14, 8, 28, P.plum); c.rect(56, 14, 8, 28, P.plum);
    c.rect(4, 44, 4, 4, P.ink); c.rect(56, 44, 4, 4, P.ink);
  } },
  halloween_pumpkin_bed: { size: [2, 2], facings: ['south'], h: 76, paint: (c) => { pumpkin(c, 32, 12, 14, false); c.rect(4, 20, 56, 48, P.paper); c.rect(4, 34, 56, 34, P.violet); c.each(4, 34, 56, 34, (x, y) => ((x + y) % 8 === 0 ? P.lavender : null)); ball(c, 20, 26, 9, 4, P.petal); ball(c, 44, 26, 9, 4, P.petal); c.rect(2, 66, 60, 8, P.orange); } },
  halloween_magic_bookshelf: { size: [2, 1], facings: ['south'], h: 80, paint: (c) => {
    box(c, 2, 0, 60, 78, 4, P.barkDark);
    const hues = [P.violet, P.orange, P.grass, P.berry, P.lavender, P.teal];
    for (let s = 0; s < 3; s++) { const y = 8 + s * 22; c.rect(6, y, 52, 18, P.ink); c.rect(6, y + 18, 52, 3, P.bark); for (let k = 0; k < 11; k++) { const hh = 11 + ((k * 5 + s) % 6); c.rect(8 + k * 4 + (k > 5 ? 2 : 0), y + 18 - hh, 3, hh, hues[(k + s) % hues.length] ?? P.violet); } }
    for (const [x, y] of [[54, 6], [10, 50], [40, 28]]) { c.put(x, y, P.lime); c.put(x - 1, y, P.lime); c.put(x + 1, y, P.lime); c.put(x, y - 1, P.lime); c.put(x, y + 1, P.lime); }
  } },
  halloween_dining_table: { size: [2, 1], facings: ['south', 'east'], h: 52, paint: (c, f) => {
    const w = f === 'east' ? 32 : 64;
    planksH(c, 1, 14, w - 2, f === 'east' ? 50 : 18, P.plum, 5, 4);
    const base = f === 'east' ? 64 : 32;
    c.rect(1, base, w - 2, 4, P.ink);
    for (const x of [3, w - 7]) c.rect(x, base + 4, 4, 10, P.ink);
    c.rect(w / 2 - 2, 4, 4, 12, P.petal); ball(c, w / 2, 3, 1.5, 2.5, P.orange);
    pumpkin(c, f === 'east' ? 16 : 14, f === 'east' ? 44 : 22, 5, false);
  } },
  halloween_pumpkin_bedside_lamp: { size: [1, 1], facings: ['south'], h: 44, paint: (c) => { pumpkin(c, 16, 34, 9, false); c.rect(15, 12, 2, 16, P.ink); c.polygon([[7, 14], [25, 14], [21, 4], [11, 4]], P.yellow); c.hline(7, 24, 14, P.orange); } },
  halloween_spirit_tree: { size: [2, 2], facings: ['south'], h: 104, paint: (c) => {
    for (let y = 54; y < 100; y++) c.rect(Math.round(29 + Math.sin(y / 6) * 2), y, 7, 1, P.plum);
    for (const [x, y] of [[10, 20], [54, 20], [32, 8], [6, 44], [58, 44]]) { c.line(32, 56, x, y, P.plum); c.line(33, 56, x + 1, y, P.violet); }
    foliage(c, [[12, 22, 8], [52, 22, 8], [32, 12, 9], [22, 34, 7], [44, 34, 7]], SPOOKY, 9);
    ghost(c, 50, 60, 1);
  } },
  halloween_pumpkin_fountain: { size: [3, 3], facings: ['south'], h: 112, paint: (c) => {
    ball(c, 48, 88, 44, 20, P.plum, { flat: 0.5 });
    c.each(0, 0, 96, 112, (x, y) => { const nx = (x + 0.5 - 48) / 38; const ny = (y + 0.5 - 85) / 13; return nx * nx + ny * ny <= 1 ? (ny < -0.3 ? P.lime : P.grass) : null; });
    c.rect(44, 44, 8, 40, P.plum);
    pumpkin(c, 48, 40, 16);
    for (const x of [34, 62]) for (let y = 50; y < 80; y++) c.put(x, y, y % 3 ? P.lime : P.grassLight);
  } },
  halloween_magic_gazebo: { size: [5, 3], facings: ['south'], h: 152, paint: (c) => {
    c.polygon([[4, 52], [80, 2], [156, 52]], P.violet);
    c.each(0, 0, 160, 56, (x, y) => (c.alpha(x, y) > 0 && (x + y * 2) % 12 === 0 ? P.plum : null));
    c.rect(2, 50, 156, 6, P.plum);
    for (const x of [10, 54, 102, 146]) { c.rect(x, 56, 6, 84, P.plum); c.vline(x, 56, 139, P.lavender); }
    c.rect(0, 138, 160, 10, P.stone); c.hline(0, 159, 138, P.stonePale);
    for (let k = 0; k < 14; k++) { const x = 8 + k * 11; c.put(x, 58 + (k % 2) * 3, P.yellow); }
    ball(c, 80, 100, 8, 8, P.yellow); ball(c, 80, 100, 4, 4, P.paper);
    c.rect(78, 0, 4, 6, P.gold);
  } },
};

/** @type {Record<string, {size: [number, number], facings: string[], paint: (c: Canvas, f: string) => void, h: number}>} */
const CHRISTMAS = {
  xmas_gift_pile: { size: [1, 1], facings: ['south'], h: 40, paint: (c) => {
    for (const [x, y, w, h, col, rib] of /** @type {Array<[number, number, number, number, RGBA, RGBA]>} */ ([[2, 20, 14, 16, P.berry, P.gold], [14, 16, 16, 20, P.grass, P.berry], [8, 4, 14, 14, P.blue, P.paper]])) { box(c, x, y, w, h, 4, col); c.vline(x + Math.floor(w / 2), y, y + h - 1, rib); c.hline(x, x + w - 1, y + 2, rib); }
  } },
  xmas_snowman: { size: [1, 1], facings: ['south'], h: 52, paint: (c) => {
    ball(c, 16, 38, 12, 11, P.snow); ball(c, 16, 20, 9, 8, P.snow); c.rect(8, 8, 16, 3, P.ink); c.rect(11, 0, 10, 9, P.ink); c.hline(11, 20, 6, P.berry);
    c.put(13, 18, P.ink); c.put(19, 18, P.ink); c.rect(16, 21, 5, 2, P.orange); c.rect(7, 26, 18, 3, P.berry); c.rect(20, 28, 3, 6, P.berry);
    for (const y of [34, 40]) c.put(16, y, P.ink);
  } },
  xmas_little_tree: { size: [1, 1], facings: ['south'], h: 56, paint: (c) => {
    c.rect(13, 44, 6, 6, P.bark); box(c, 8, 46, 16, 8, 2, P.berry);
    for (let y = 6; y < 46; y++) { const span = 2 + ((y - 6) / 40) * 12 - ((y - 6) % 12 < 3 ? 2 : 0); for (let x = Math.round(16 - span); x <= Math.round(16 + span); x++) c.put(x, y, (x - 16) / span < -0.3 ? P.grassDark : mix(P.grassDark, P.grassDeep, 0.5)); }
    for (const [x, y, col] of /** @type {Array<[number, number, RGBA]>} */ ([[12, 20, P.berry], [20, 26, P.gold], [10, 34, P.blue], [22, 38, P.berry], [15, 30, P.petal]])) ball(c, x, y, 1.6, 1.6, col);
    c.polygon([[16, 0], [18, 4], [22, 4], [19, 7], [20, 11], [16, 8], [12, 11], [13, 7], [10, 4], [14, 4]], P.gold);
  } },
};

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  for (const [festival, table] of /** @type {const} */ ([['halloween-2026', HALLOWEEN], ['christmas-2026', CHRISTMAS]]))
    for (const [id, d] of Object.entries(table))
      for (const f of d.facings) {
        const side = f === 'east' || f === 'west';
        const [w, dd] = side ? [d.size[1], d.size[0]] : d.size;
        const pw = w * 32;
        const ph = side ? Math.max(d.h, dd * 32 + 12) : d.h;
        let pic = sprite(pw, ph, (c) => d.paint(c, f === 'west' ? 'east' : f), { shadow: [pw / 2, ph - 3, pw / 2 - 3, 2] });
        if (f === 'west') pic = pic.flippedX();
        ctx.png(`/assets/event/${festival}/decor/${id}-${w}x${dd}-${f}.png`, pic, { review: f === d.facings[0] });
      }
}

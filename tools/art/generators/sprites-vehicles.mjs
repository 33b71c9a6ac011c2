// Rides: the bicycle's side picture (five 46 × 34 frames: standing and a four-step pedal, in the
// bicycle's own colours), the little car from four sides, and the pumpkin carriage from four sides
// with its driving sheets (five 128 × 96 frames toward and away from the viewer).
import { Canvas, P, mix, lighten, darken, ball, sprite, foliage, leafRamp } from './_sprites-lib.mjs';
import { rgba, gridSheet } from '../lib/index.mjs';

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */

// the bicycle's colours are part of the rider's drawing and fixed with it
const BIKE = {
  frame: rgba('#493b4c'), tyre: rgba('#3a2f3d'), spokes: rgba('#6f6673'), pink: rgba('#f28cb9'), pinkDark: rgba('#ce6495'),
  basket: rgba('#b5806c'), basketDark: rgba('#88532e'), flowers: [rgba('#fcbbf5'), rgba('#f51dbb'), rgba('#94d137')], seat: rgba('#d8443c'), outline: rgba('#060005'),
};

/** A spoked wheel. @param {Canvas} c @param {number} cx @param {number} cy @param {number} turn 0–3 */
function wheel(c, cx, cy, turn) {
  c.each(Math.floor(cx - 7), Math.floor(cy - 7), 15, 15, (x, y) => { const d = Math.hypot(x + 0.5 - cx, y + 0.5 - cy); return d > 4.6 && d <= 6 ? BIKE.tyre : null; });
  for (let k = 0; k < 3; k++) { const a = (k / 3) * Math.PI + (turn * Math.PI) / 6; c.line(Math.round(cx - Math.cos(a) * 4), Math.round(cy - Math.sin(a) * 4), Math.round(cx + Math.cos(a) * 4), Math.round(cy + Math.sin(a) * 4), BIKE.spokes); }
  c.put(Math.floor(cx), Math.floor(cy), BIKE.frame);
}

/** One bicycle frame, facing right: seat 17 px from the left, handlebar grip at (24, 8). @param {number} step */
function bicycleFrame(step) {
  const w = 46, h = 34;
  const c = new Canvas(w, h);
  const turn = step === 0 ? 0 : step - 1;
  wheel(c, 9.5, 27.5, turn);
  wheel(c, 35.5, 27.5, turn);
  // frame tubes in pink
  c.line(9, 27, 18, 17, BIKE.pink); c.line(18, 17, 21, 27, BIKE.pinkDark); c.line(21, 27, 9, 27, BIKE.pinkDark);
  c.line(18, 18, 31, 17, BIKE.pink); c.line(21, 27, 31, 17, BIKE.pink); c.line(31, 15, 35, 27, BIKE.frame);
  // seat post and seat
  c.line(18, 17, 17, 13, BIKE.frame); c.rect(14, 12, 7, 2, BIKE.seat); c.put(14, 11, lighten(BIKE.seat, 0.3));
  // handlebar sweeping back to the grip
  c.line(31, 15, 28, 9, BIKE.frame); c.line(28, 9, 24, 8, BIKE.frame); c.rect(23, 7, 2, 2, BIKE.tyre);
  // pedals round the crank
  const a = (turn / 4) * Math.PI * 2;
  c.line(21, 27, Math.round(21 + Math.cos(a) * 3), Math.round(27 + Math.sin(a) * 3), BIKE.frame);
  c.rect(Math.round(21 + Math.cos(a) * 3) - 1, Math.round(27 + Math.sin(a) * 3), 3, 1, BIKE.tyre);
  // basket with flowers at the front
  c.rect(34, 12, 9, 7, BIKE.basket);
  for (let x = 34; x < 43; x += 2) c.vline(x, 12, 18, BIKE.basketDark);
  c.hline(34, 42, 12, lighten(BIKE.basket, 0.2));
  BIKE.flowers.forEach((f, i) => { c.put(35 + i * 3, 10, f); c.put(36 + i * 3, 11, f); c.put(35 + i * 3, 11, BIKE.flowers[2] ?? f); });
  c.outline(BIKE.outline);
  return c;
}

/** The car seen from the front (south) or the back (north). @param {'south' | 'north'} f */
function carFront(f) {
  const w = 56, h = 56;
  return sprite(w, h, (c) => {
    const body = P.berry;
    c.rect(4, 22, 48, 22, body);
    ball(c, 28, 22, 22, 10, body, { flat: 0.6 });
    c.rect(12, 10, 32, 13, f === 'south' ? mix(P.sky, P.navy, 0.3) : mix(P.sky, P.navy, 0.45));
    c.line(15, 12, 20, 12, P.snow);
    c.rect(8, 8, 40, 3, lighten(body, 0.2));
    if (f === 'south') { for (const x of [8, 40]) { ball(c, x + 4, 32, 4, 3.5, P.yellow); c.put(x + 3, 31, P.paper); } c.rect(20, 34, 16, 5, darken(body, 0.3)); for (let x = 21; x < 36; x += 3) c.vline(x, 35, 38, P.stoneLight); }
    else { for (const x of [8, 40]) c.rect(x, 30, 8, 4, P.coral); c.rect(22, 32, 12, 6, P.paper); c.hline(23, 32, 35, P.stone); }
    c.rect(2, 42, 52, 4, P.stoneLight);
    for (const x of [6, 42]) c.rect(x, 44, 8, 8, P.ink);
  }, { shadow: [28, 52, 24, 3] });
}

/** The car from the side, facing right. */
function carSide() {
  const w = 88, h = 52;
  return sprite(w, h, (c) => {
    const body = P.berry;
    c.rect(4, 24, 80, 14, body);
    c.polygon([[20, 24], [28, 8], [58, 8], [70, 24]], body);
    c.polygon([[24, 23], [31, 11], [43, 11], [43, 23]], mix(P.sky, P.navy, 0.3));
    c.polygon([[47, 23], [47, 11], [56, 11], [65, 23]], mix(P.sky, P.navy, 0.3));
    c.line(28, 13, 33, 13, P.snow);
    c.hline(6, 82, 29, darken(body, 0.25));
    c.rect(80, 26, 4, 4, P.yellow); c.rect(4, 26, 3, 4, P.coral);
    c.rect(44, 28, 6, 1, P.stoneLight);
    for (const x of [20, 66]) { ball(c, x, 40, 8, 8, P.ink); ball(c, x, 40, 3.5, 3.5, P.stoneLight); }
  }, { shadow: [44, 48, 40, 3] });
}

/** The pumpkin carriage from the front/back: a great pumpkin on gold wheels. @param {'south' | 'north'} f @param {number} step driving step (0 still) */
function carriageFront(f, step) {
  const w = 128, h = 96;
  return sprite(w, h, (c) => {
    const bob = step % 2 ? -1 : 0;
    for (const x of [20, 108]) { ball(c, x, 76, 14, 16, P.gold, { flat: 0.4 }); ball(c, x, 76, 9, 11, darken(P.gold, 0.35)); c.each(x - 14, 60, 28, 32, (xx, yy) => ((Math.abs(Math.atan2(yy - 76, xx - x) * 4 + step) % 1.2 < 0.2) && Math.hypot(xx - x, yy - 76) < 10 ? P.gold : null)); }
    for (let k = 0; k < 5; k++) ball(c, 64 + (k - 2) * 16, 50 + bob, 20, 34, k % 2 ? P.orange : lighten(P.orange, 0.08));
    c.rect(60, 10 + bob, 8, 10, P.grassDark);
    foliage(c, [[50, 16 + bob, 6], [78, 16 + bob, 6]], leafRamp(P.grassDeep, P.grassDark, P.grass), 5);
    if (f === 'south') {
      c.each(44, 36 + bob, 40, 30, (x, y) => { const d = Math.hypot((x + 0.5 - 64) / 16, (y + 0.5 - 50 - bob) / 13); return d < 1 ? (d < 0.85 ? mix(P.yellow, P.paper, 0.3) : P.gold) : null; });
      c.vline(64, 37 + bob, 62 + bob, P.gold); c.hline(48, 80, 50 + bob, P.gold);
    } else {
      c.rect(50, 56 + bob, 28, 22, P.gold); c.rect(52, 58 + bob, 24, 18, darken(P.orange, 0.2));
      c.put(64, 67 + bob, P.gold);
    }
    c.hline(22, 106, 82, P.gold);
  }, { shadow: [64, 92, 58, 4] });
}

/** The pumpkin carriage from the side, facing right. */
function carriageSide() {
  const w = 128, h = 96;
  return sprite(w, h, (c) => {
    for (let k = 0; k < 4; k++) ball(c, 60 + (k - 1.5) * 18, 48, 24, 34, k % 2 ? P.orange : lighten(P.orange, 0.08));
    c.each(44, 32, 36, 30, (x, y) => { const d = Math.hypot((x + 0.5 - 60) / 14, (y + 0.5 - 46) / 12); return d < 1 ? (d < 0.85 ? mix(P.yellow, P.paper, 0.3) : P.gold) : null; });
    c.rect(56, 8, 8, 10, P.grassDark);
    foliage(c, [[48, 14, 6], [72, 14, 6]], leafRamp(P.grassDeep, P.grassDark, P.grass), 6);
    for (const x of [26, 94]) { ball(c, x, 76, 16, 16, P.gold, { flat: 0.4 }); ball(c, x, 76, 11, 11, darken(P.gold, 0.35)); c.line(x - 10, 76, x + 10, 76, P.gold); c.line(x, 66, x, 86, P.gold); }
    c.line(100, 60, 124, 56, P.gold); c.rect(108, 52, 14, 4, P.wood);
  }, { shadow: [64, 92, 58, 4] });
}

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  ctx.png('/assets/bicycle/bicycle_side.png', gridSheet([0, 1, 2, 3, 4].map(bicycleFrame)));
  ctx.png('/assets/car/admin-car-south.png', carFront('south'));
  ctx.png('/assets/car/admin-car-north.png', carFront('north'));
  const side = carSide();
  ctx.png('/assets/car/admin-car-east.png', side);
  ctx.png('/assets/car/admin-car-west.png', side.flippedX());
  const R = '/assets/event/halloween-2026/reward';
  ctx.png(`${R}/pumpkin-carriage-south.png`, carriageFront('south', 0));
  ctx.png(`${R}/pumpkin-carriage-north.png`, carriageFront('north', 0));
  const cs = carriageSide();
  ctx.png(`${R}/pumpkin-carriage-east.png`, cs);
  ctx.png(`${R}/pumpkin-carriage-west.png`, cs.flippedX());
  ctx.png(`${R}/pumpkin-carriage-south-driving.png`, gridSheet([0, 1, 2, 3, 4].map((s) => carriageFront('south', s))));
  ctx.png(`${R}/pumpkin-carriage-north-driving.png`, gridSheet([0, 1, 2, 3, 4].map((s) => carriageFront('north', s))), { review: false });
}

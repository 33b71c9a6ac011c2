// The bicycle seen from the side (5 frames of 46 × 34: standing, then the pedalling cycle). The
// rider is composed onto it at run time from the character's own layers. The bicycle has its own
// fixed colours (the rider sheet draws the front and back views in the same ones), kept here as
// one named set instead of palette swatches.
import { Canvas, gridSheet } from '../lib/index.mjs';

const BIKE = {
  frame: '#493b4c',
  tyre: '#3a2f3d',
  spokes: '#6f6673',
  pink: '#f28cb9',
  pinkDark: '#ce6495',
  basket: '#b5806c',
  basketDark: '#88532e',
  flowers: ['#fcbbf5', '#f51dbb', '#94d137'],
  seat: '#d8443c',
  outline: '#060005',
};
const W = 46;
const H = 34;
const REAR = [9, 26];
const FRONT = [37, 26];
const CRANK = [20, 27];
const R = 7;

/** One wheel with spokes turned by a quarter step per frame. @param {Canvas} c @param {number[]} at @param {number} turn */
function wheel(c, at, turn) {
  const [cx, cy] = /** @type {[number, number]} */ (at);
  for (let a = 0; a < 64; a++) {
    const t = (a / 64) * Math.PI * 2;
    c.put(Math.round(cx + Math.cos(t) * R), Math.round(cy + Math.sin(t) * R), BIKE.tyre);
    c.put(Math.round(cx + Math.cos(t) * (R - 1)), Math.round(cy + Math.sin(t) * (R - 1)), BIKE.tyre);
  }
  for (let k = 0; k < 3; k++) {
    const t = ((k / 3) * Math.PI * 2) + (turn * Math.PI) / 6;
    c.line(cx, cy, Math.round(cx + Math.cos(t) * (R - 2)), Math.round(cy + Math.sin(t) * (R - 2)), BIKE.spokes);
  }
  c.put(cx, cy, BIKE.frame);
}

/** @param {number} frame 0 standing, 1–4 pedalling */
function side(frame) {
  const c = new Canvas(W, H);
  const turn = frame === 0 ? 0 : frame - 1;
  wheel(c, REAR, turn);
  wheel(c, FRONT, turn);
  // frame: rear axle → crank → seat post, crank → head tube, top tube to the handlebar
  c.line(REAR[0], REAR[1], CRANK[0], CRANK[1], BIKE.pinkDark);
  c.line(REAR[0], REAR[1], 16, 14, BIKE.pinkDark);
  c.line(CRANK[0], CRANK[1], 17, 13, BIKE.pink);
  c.line(CRANK[0], CRANK[1], 30, 15, BIKE.pink);
  c.line(18, 15, 30, 14, BIKE.pink);
  c.line(30, 13, FRONT[0], FRONT[1], BIKE.frame);
  c.line(30, 13, 25, 8, BIKE.frame);
  c.hline(23, 25, 8, BIKE.frame);
  // saddle over the seat post at x 17
  c.hline(14, 20, 12, BIKE.seat);
  c.hline(15, 19, 11, BIKE.seat);
  // pedals and crank arm
  const t = (turn * Math.PI) / 2;
  const px = Math.round(CRANK[0] + Math.cos(t) * 3);
  const py = Math.round(CRANK[1] + Math.sin(t) * 3);
  c.line(CRANK[0], CRANK[1], px, py, BIKE.frame);
  c.hline(px - 1, px + 1, py, BIKE.tyre);
  c.put(CRANK[0], CRANK[1], BIKE.spokes);
  // the basket with flowers in front of the handlebar
  c.rect(31, 9, 9, 6, BIKE.basket);
  for (let x = 31; x < 40; x += 2) c.vline(x, 10, 14, BIKE.basketDark);
  c.hline(31, 39, 9, BIKE.basketDark);
  [[32, 7, 0], [34, 6, 1], [36, 7, 0], [38, 6, 2], [35, 8, 2]].forEach(([x, y, k]) => {
    c.put(x, y, BIKE.flowers[k] ?? BIKE.pink);
    c.put(x + 1, y, BIKE.flowers[k] ?? BIKE.pink);
    c.put(x, y + 1, BIKE.flowers[2]);
  });
  // mudguard
  c.line(FRONT[0] - 6, 19, FRONT[0] + 2, 18, BIKE.pink);
  c.outline(BIKE.outline);
  return c;
}

/** @param {import('../run-all.mjs').ArtContext} ctx */
export default function generate(ctx) {
  ctx.png('/assets/bicycle/bicycle_side.png', gridSheet([0, 1, 2, 3, 4].map(side), 5), { key: 'bicycle-side' });
}

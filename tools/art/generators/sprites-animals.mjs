// Farm animals' walk sheets (7 columns: standing and a six-step walk; rows down, up, right, left)
// for chicks, hens, roosters, calves, cows and bulls, and the fertilized egg (three 10 × 12 frames:
// resting, about to hatch, hatched).
import { Canvas, P, mix, darken, ball } from './_sprites-lib.mjs';
import { gridSheet } from '../lib/index.mjs';

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */
/** @typedef {'down' | 'up' | 'right' | 'left'} Facing */

const A = '/assets/entities/animals';

/** @typedef {{body: RGBA, wing?: RGBA, comb?: RGBA, tail?: RGBA, scale: number, chick?: boolean}} Bird */

/** One frame of a bird. @param {Bird} b @param {number} w @param {number} h @param {Facing} facing @param {number} step */
function bird(b, w, h, facing, step) {
  const c = new Canvas(w, h);
  const s = b.scale;
  const phase = step === 0 ? 0 : ((step - 1) / 6) * Math.PI * 2;
  const lift = step === 0 ? [0, 0] : [Math.max(0, Math.sin(phase)), Math.max(0, -Math.sin(phase))].map((v) => Math.round(v * 2));
  const bob = step === 0 ? 0 : Math.round(Math.abs(Math.sin(phase)));
  const feet = h - 2;
  const cx = w / 2;
  const by = feet - 3 * s - 3.5 * s - bob;
  const side = facing === 'right' || facing === 'left';
  const leg = P.orange;
  // legs
  if (side) for (const [k, dx] of [[0, -1.5], [1, 1.5]]) { const x = Math.round(cx + /** @type {number} */ (dx) * s); c.vline(x, Math.round(by + 3 * s), feet - (lift[/** @type {number} */ (k)] ?? 0), leg); c.put(x + 1, feet - (lift[/** @type {number} */ (k)] ?? 0), leg); }
  else for (const [k, dx] of [[0, -2], [1, 2]]) { const x = Math.round(cx + /** @type {number} */ (dx) * s); c.vline(x, Math.round(by + 3 * s), feet - (lift[/** @type {number} */ (k)] ?? 0), leg); }
  if (side) {
    // tail at the back (left), body, head at the front (right)
    if (!b.chick) c.polygon([[cx - 4 * s, by - 1 * s], [cx - 7.5 * s, by - 5.5 * s], [cx - 5 * s, by + 2 * s]], b.tail ?? b.body);
    ball(c, cx - 0.5 * s, by + 0.5 * s, 5 * s, 3.8 * s, b.body);
    ball(c, cx - 1 * s, by + 0.5 * s, 2.8 * s, 2 * s, b.wing ?? darken(b.body, 0.12));
    const hx = cx + 3.2 * s;
    const hy = by - 3.2 * s - (step ? bob : 0);
    ball(c, hx, hy, 2.6 * s, 2.6 * s, b.body);
    c.polygon([[hx + 2.2 * s, hy - 0.6 * s], [hx + 4.6 * s, hy + 0.3 * s], [hx + 2.2 * s, hy + 1.2 * s]], P.orange);
    c.put(Math.round(hx + 0.8 * s), Math.round(hy - 0.6 * s), P.ink);
    if (b.comb) { c.rect(Math.round(hx - 1 * s), Math.round(hy - 3.6 * s), Math.round(2.6 * s), Math.max(1, Math.round(1.3 * s)), b.comb); c.put(Math.round(hx + 2 * s), Math.round(hy + 1.6 * s), b.comb); }
  } else {
    const front = facing === 'down';
    if (!front && !b.chick) ball(c, cx, by - 2.5 * s, 3 * s, 3 * s, b.tail ?? b.body);
    ball(c, cx, by + 0.5 * s, 4.4 * s, 3.8 * s, b.body);
    for (const dx of [-1, 1]) ball(c, cx + dx * 3.6 * s, by + 0.8 * s, 1.4 * s, 2.4 * s, b.wing ?? darken(b.body, 0.12));
    const hy = by - (front ? 2.4 : 3.2) * s - (step ? bob : 0);
    if (front || b.chick) ball(c, cx, hy, 2.7 * s, 2.6 * s, b.body);
    if (front) {
      c.put(Math.round(cx - 1.2 * s), Math.round(hy - 0.4 * s), P.ink);
      c.put(Math.round(cx + 1.2 * s) - 1, Math.round(hy - 0.4 * s), P.ink);
      c.polygon([[cx - 1 * s, hy + 0.5 * s], [cx + 1 * s, hy + 0.5 * s], [cx, hy + 2 * s]], P.orange);
      if (b.comb) { c.rect(Math.round(cx - 1), Math.round(hy - 3.4 * s), 2, Math.max(1, Math.round(1.3 * s)), b.comb); c.put(Math.round(cx), Math.round(hy + 2.2 * s), b.comb); }
    } else if (b.comb) c.rect(Math.round(cx - 1), Math.round(hy - 3 * s + 2), 2, 2, b.comb);
  }
  const out = facing === 'left' ? c.flippedX() : c;
  out.rimLight(0.2, 0.2);
  out.outline();
  const framed = new Canvas(w, h);
  framed.shadow(w / 2, h - 2, w * 0.3, 1.6, 60);
  return framed.blit(out, 0, 0);
}

/** @typedef {{hide: RGBA, spots?: RGBA, horns?: boolean, ring?: boolean, scale: number, calf?: boolean}} Bovine */

/** One frame of a cow, calf or bull. @param {Bovine} b @param {number} w @param {number} h @param {Facing} facing @param {number} step */
function bovine(b, w, h, facing, step) {
  const c = new Canvas(w, h);
  const s = b.scale;
  const phase = step === 0 ? 0 : ((step - 1) / 6) * Math.PI * 2;
  const swing = step === 0 ? 0 : Math.sin(phase);
  const bob = step === 0 ? 0 : Math.round(Math.abs(Math.sin(phase)) * 0.8);
  const feet = h - 2;
  const cx = w / 2;
  const legH = Math.round((b.calf ? 6 : 7) * s);
  const bodyY = feet - legH - 5 * s - bob;
  const hoof = P.barkDark;
  const muzzle = mix(P.pink, P.peach, 0.4);
  const spots = (/** @type {number} */ x0, /** @type {number} */ y0, /** @type {number} */ w0, /** @type {number} */ h0) => {
    if (!b.spots) return;
    for (const [fx, fy, r] of [[0.25, 0.35, 0.16], [0.62, 0.6, 0.2], [0.8, 0.25, 0.12]]) ball(c, x0 + w0 * /** @type {number} */ (fx), y0 + h0 * /** @type {number} */ (fy), w0 * /** @type {number} */ (r), h0 * /** @type {number} */ (r) * 1.4, b.spots, { flat: 0.3 });
  };
  const side = facing === 'right' || facing === 'left';
  if (side) {
    // four legs, two pairs in opposite phase
    const pairs = [[-8, swing], [-4.5, -swing], [5, -swing], [8.5, swing]];
    for (const [dx, sw] of pairs) {
      const x = Math.round(cx + /** @type {number} */ (dx) * s * 0.9 + /** @type {number} */ (sw) * 1.5);
      const far = /** @type {number} */ (dx) === -4.5 || /** @type {number} */ (dx) === 8.5;
      c.rect(x, Math.round(bodyY + 4 * s), Math.max(2, Math.round(2 * s)), feet - Math.round(bodyY + 4 * s) - 1, far ? darken(b.hide, 0.18) : b.hide);
      c.rect(x, feet - 1, Math.max(2, Math.round(2 * s)), 2, hoof);
    }
    ball(c, cx - 1 * s, bodyY + 1 * s, 11 * s, 5.5 * s, b.hide, { flat: 0.7 });
    spots(cx - 11 * s, bodyY - 4 * s, 20 * s, 10 * s);
    // tail
    c.line(Math.round(cx - 11.5 * s), Math.round(bodyY - 2 * s), Math.round(cx - 12.5 * s + swing), Math.round(bodyY + 6 * s), darken(b.hide, 0.2));
    c.put(Math.round(cx - 12.5 * s + swing), Math.round(bodyY + 7 * s), P.barkDark);
    // head
    const hx = cx + 10 * s;
    const hy = bodyY - 3 * s + (step ? bob : 0);
    ball(c, hx, hy, 4 * s, 3.6 * s, b.hide);
    ball(c, hx + 3 * s, hy + 1.6 * s, 2.2 * s, 2 * s, muzzle);
    c.put(Math.round(hx + 0.6 * s), Math.round(hy - 0.8 * s), P.ink);
    c.rect(Math.round(hx - 3.5 * s), Math.round(hy - 2.5 * s), Math.round(2.5 * s), Math.max(1, Math.round(1.3 * s)), darken(b.hide, 0.15));
    if (b.horns) c.line(Math.round(hx - 1 * s), Math.round(hy - 3 * s), Math.round(hx - 0.5 * s), Math.round(hy - 5.5 * s), P.cream);
    if (b.ring) c.put(Math.round(hx + 4.6 * s), Math.round(hy + 2.8 * s), P.gold);
    if (!b.horns && !b.calf) c.put(Math.round(hx - 0.5 * s), Math.round(hy - 4 * s), P.cream);
  } else {
    const front = facing === 'down';
    const lift = [Math.max(0, swing), Math.max(0, -swing)].map((v) => Math.round(v * 2));
    for (const [k, dx] of [[0, -5], [1, 3]]) {
      const x = Math.round(cx + /** @type {number} */ (dx) * s * 0.9);
      const top = Math.round(bodyY + 3 * s);
      c.rect(x, top, Math.round(2.2 * s), feet - top - 1 - (lift[/** @type {number} */ (k)] ?? 0), b.hide);
      c.rect(x, feet - 1 - (lift[/** @type {number} */ (k)] ?? 0), Math.round(2.2 * s), 2, hoof);
    }
    ball(c, cx, bodyY, 7 * s, 6.5 * s, b.hide);
    spots(cx - 7 * s, bodyY - 6 * s, 14 * s, 12 * s);
    if (front) {
      const hy = bodyY + 0.5 * s - (step ? 0 : 0);
      ball(c, cx, hy, 4.5 * s, 4.2 * s, b.hide);
      ball(c, cx, hy + 2.6 * s, 3.2 * s, 2.2 * s, muzzle);
      c.put(Math.round(cx - 1.2 * s), Math.round(hy + 2.6 * s), darken(muzzle, 0.4));
      c.put(Math.round(cx + 1.2 * s) - 1, Math.round(hy + 2.6 * s), darken(muzzle, 0.4));
      c.put(Math.round(cx - 2 * s), Math.round(hy - 0.6 * s), P.ink);
      c.put(Math.round(cx + 2 * s) - 1, Math.round(hy - 0.6 * s), P.ink);
      for (const d of [-1, 1]) c.rect(Math.round(cx + d * 5 * s - (d < 0 ? 2 * s : 0)), Math.round(hy - 2.6 * s), Math.round(2.4 * s), Math.max(1, Math.round(1.4 * s)), darken(b.hide, 0.15));
      if (b.horns) for (const d of [-1, 1]) c.line(Math.round(cx + d * 2.5 * s), Math.round(hy - 3.6 * s), Math.round(cx + d * 4 * s), Math.round(hy - 5.5 * s), P.cream);
      if (b.ring) c.put(Math.round(cx), Math.round(hy + 4.2 * s), P.gold);
    } else {
      c.line(Math.round(cx), Math.round(bodyY - 1 * s), Math.round(cx + swing), Math.round(bodyY + 6 * s), darken(b.hide, 0.25));
      ball(c, cx, bodyY - 6.5 * s, 3.2 * s, 2 * s, b.hide);
      for (const d of [-1, 1]) c.rect(Math.round(cx + d * 4 * s - (d < 0 ? 2 * s : 0)), Math.round(bodyY - 7.5 * s), Math.round(2.2 * s), Math.max(1, Math.round(1.3 * s)), darken(b.hide, 0.15));
      if (b.horns) for (const d of [-1, 1]) c.line(Math.round(cx + d * 2 * s), Math.round(bodyY - 8 * s), Math.round(cx + d * 3.5 * s), Math.round(bodyY - 10 * s), P.cream);
    }
  }
  const out = facing === 'left' ? c.flippedX() : c;
  out.rimLight(0.2, 0.2);
  out.outline();
  const framed = new Canvas(w, h);
  framed.shadow(w / 2, h - 2, w * 0.36, 2, 60);
  return framed.blit(out, 0, 0);
}

/** A sheet from a frame painter. @param {(f: Facing, step: number) => Canvas} paint */
const sheet = (paint) => gridSheet((/** @type {Facing[]} */ (['down', 'up', 'right', 'left'])).flatMap((f) => Array.from({ length: 7 }, (_, i) => paint(f, i))), 7);

/** The fertilized egg: resting, wobbling to hatch (a crack), hatched (an open shell with a chick peeking). */
function eggs() {
  const frames = [0, 1, 2].map((k) => {
    const c = new Canvas(10, 12);
    if (k < 2) {
      ball(c, 5, 6.5, 3.8, 4.6, P.petal);
      c.put(3, 4, P.paper);
      c.put(6, 8, mix(P.petal, P.peach, 0.5));
      if (k === 1) { c.put(4, 6, P.soil); c.put(5, 5, P.soil); c.put(6, 6, P.soil); c.put(7, 5, P.soil); }
    } else {
      ball(c, 5, 8.5, 3.8, 2.6, P.petal);
      ball(c, 5, 5.5, 2.6, 2.4, P.yellow);
      c.put(4, 5, P.ink);
      c.put(6, 6, P.orange);
      for (const x of [1, 3, 5, 7, 9]) c.put(x, 7, [0, 0, 0, 0]);
    }
    c.outline();
    return c;
  });
  return gridSheet(frames);
}

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  /** @type {Record<string, Bird>} */
  const birds = {
    chick_walk: { body: P.yellow, wing: darken(P.yellow, 0.1), scale: 1.05, chick: true },
    chicken_walk: { body: P.petal, wing: mix(P.petal, P.cream, 0.6), comb: P.berry, tail: P.cream, scale: 1.5 },
    rooster_walk: { body: mix(P.autumn, P.woodLight, 0.4), wing: P.autumn, comb: P.berry, tail: mix(P.leafTeal, P.navy, 0.3), scale: 1.55 },
  };
  const sizes = { chick_walk: [14, 15], chicken_walk: [20, 22], rooster_walk: [20, 22], calf_walk: [28, 30], cow_walk: [40, 42], bull_walk: [40, 42] };
  for (const [key, b] of Object.entries(birds)) {
    const [w, h] = /** @type {[number, number]} */ (sizes[/** @type {keyof typeof sizes} */ (key)]);
    ctx.png(`${A}/${key}.png`, sheet((f, i) => bird(b, w, h, f, i)));
  }
  /** @type {Record<string, Bovine>} */
  const cattle = {
    calf_walk: { hide: P.petal, spots: P.barkDark, scale: 0.85, calf: true },
    cow_walk: { hide: P.petal, spots: P.barkDark, scale: 1.25 },
    bull_walk: { hide: mix(P.bark, P.wood, 0.4), horns: true, ring: true, scale: 1.28 },
  };
  for (const [key, b] of Object.entries(cattle)) {
    const [w, h] = /** @type {[number, number]} */ (sizes[/** @type {keyof typeof sizes} */ (key)]);
    ctx.png(`${A}/${key}.png`, sheet((f, i) => bovine(b, w, h, f, i)));
  }
  ctx.png(`${A}/fertilized_egg.png`, eggs());
}

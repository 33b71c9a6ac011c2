// Crops in the field: the growth stages (stage2 … stage<n>, one per stage-day entry after the
// first) and the ready plant, 32 × 32, standing on the tile's lower edge. Each crop grows in the
// manner of its kind (grain, root, leafy head, bush, vine, tall stalk, flower) and shows its
// produce, painted by the same painter as its item icon, once it is ready.
import { Canvas, P, ball, foliage, leafRamp } from './_sprites-lib.mjs';
import { VEG, flowerIcon } from './sprites-icons.mjs';
import { random } from '../lib/index.mjs';
import { GAME_TABLES } from '../lib/gameTables.mjs';

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */
/** @typedef {'grain' | 'root' | 'head' | 'bush' | 'vine' | 'stalk' | 'flower'} Habit */

const S = 32;
const BASE = 29;
const LEAF = leafRamp(P.grassDeep, P.grassDark, P.grass);
const FRESH = leafRamp(P.grassDark, P.grass, P.grassLight);

/** @type {Record<string, Habit>} */
const HABIT = {
  rice: 'grain', green_onion: 'grain',
  carrot: 'root', daikon: 'root', potato: 'root', onion: 'root', garlic: 'root', snow_carrot: 'root',
  lettuce: 'head', cabbage: 'head', broccoli: 'head', spinach: 'head',
  tomato: 'bush', chili: 'bush', eggplant: 'bush', soybean: 'bush',
  pumpkin: 'vine', watermelon: 'vine', cucumber: 'vine',
  corn: 'stalk',
};

/** A leaf on a stem: a small lit oval from (x, y) in a direction. @param {Canvas} c @param {number} x @param {number} y @param {number} dx @param {number} dy @param {number} size @param {RGBA} col */
function leaf(c, x, y, dx, dy, size, col) {
  const upright = Math.abs(dy) > Math.abs(dx);
  const long = Math.max(1.2, size * 0.6);
  const narrow = Math.max(1, size * 0.32);
  ball(c, x + dx * size * 0.6, y + dy * size * 0.6, upright ? narrow : long, upright ? long : narrow, col, { flat: 0.6 });
}

/** Soil mound at the plant's foot. @param {Canvas} c @param {number} w */
function mound(c, w) {
  ball(c, 16, BASE + 0.5, w, 2.2, P.soil, { flat: 0.5 });
}

/**
 * Paints a growth stage: t from 0 (just sprouted) to 1 (grown), or the ready plant.
 * @param {Habit} habit @param {number} t @param {boolean} ready @param {(c: Canvas) => void} produce @param {number} seed
 */
function plant(habit, t, ready, produce, seed) {
  const c = new Canvas(S, S);
  const rnd = random(seed);
  const grow = ready ? 1 : t;
  mound(c, 5 + grow * 4);
  if (grow < 0.3) {
    // a sprout: a stem and two seed leaves
    c.vline(16, BASE - 5, BASE, P.grass);
    c.polygon([[16, BASE - 4], [10, BASE - 9], [11, BASE - 6], [14, BASE - 4]], P.grassLight);
    c.polygon([[16, BASE - 4], [22, BASE - 9], [21, BASE - 6], [18, BASE - 4]], P.grass);
    return c;
  }
  const h = 6 + grow * 16;
  switch (habit) {
    case 'grain':
      for (let k = -3; k <= 3; k++) {
        const tip = [16 + k * 2.2 + rnd.range(-1, 1), BASE - h * (0.8 + rnd.range(0, 0.25))];
        c.line(16 + k * 0.6, BASE, tip[0], tip[1], k % 2 ? P.grass : P.grassDark);
        c.line(16 + k * 0.6 + 1, BASE, tip[0] + 1, tip[1] + 1, P.grassLight);
        if (ready) for (let j = 0; j < 3; j++) c.rect(Math.round(tip[0]), Math.round(tip[1]) + j * 2, 2, 2, P.gold);
      }
      break;
    case 'root':
      {
        /** @type {Array<[number, number, number]>} */
        const tips = [];
        for (let k = -2; k <= 2; k++) {
          const x = 16 + k * 4.2;
          const y = BASE - h * 0.8 + Math.abs(k) * 2.5;
          c.line(16, BASE - 2, x, y, P.grassDark);
          tips.push([x, y, 2.2 + grow * 1.6]);
          tips.push([(x + 16) / 2 + k, (y + BASE) / 2 - 1, 1.6 + grow]);
        }
        foliage(c, tips, FRESH, seed);
      }
      if (ready) { const m = icon(produce, 14); c.blit(m, 9, BASE - 10, { sy: 0, sh: 10 }); }
      break;
    case 'head':
      foliage(c, [[16, BASE - 5 * grow - 2, 5 + 6 * grow], [10, BASE - 3, 3 + 3 * grow], [22, BASE - 3, 3 + 3 * grow]], FRESH, seed);
      if (ready) c.blit(icon(produce, 20), 6, BASE - 20);
      break;
    case 'bush':
      c.vline(16, BASE - h, BASE, P.grassDark);
      foliage(c, [[16, BASE - h * 0.7, 4 + 5 * grow], [11, BASE - h * 0.4, 3 + 3 * grow], [21, BASE - h * 0.45, 3 + 3 * grow]], LEAF, seed);
      if (ready) for (const [x, y] of [[11, BASE - h * 0.6], [20, BASE - h * 0.75], [17, BASE - h * 0.35]]) c.blit(icon(produce, 10), Math.round(x) - 5, Math.round(y) - 5);
      else if (grow > 0.6) for (const [x, y] of [[12, BASE - h * 0.6], [20, BASE - h * 0.5]]) { c.put(Math.round(x), Math.round(y), P.petal); c.put(Math.round(x) + 1, Math.round(y), P.yellow); }
      break;
    case 'vine':
      for (let k = 0; k < 14 * grow + 4; k++) {
        const x = 4 + k * 1.7;
        const y = BASE - 4 - Math.sin(k / 2.2) * 2;
        c.put(Math.round(x), Math.round(y), P.grassDark);
        if (k % 3 === 0) leaf(c, x, y, k % 2 ? -0.3 : 0.3, -1, 3 + grow * 2.5, k % 2 ? P.grass : P.grassDark);
      }
      if (ready) c.blit(icon(produce, 18), 8, BASE - 17);
      else if (grow > 0.6) { c.put(12, BASE - 9, P.yellow); c.put(22, BASE - 8, P.yellow); }
      break;
    case 'stalk':
      c.rect(15, Math.round(BASE - h - 4), 2, Math.round(h + 4), P.grass);
      for (let k = 0; k < 4; k++) c.line(16, BASE - 4 - k * h * 0.25, 16 + (k % 2 ? 7 : -7), BASE - 10 - k * h * 0.25, k % 2 ? P.grassLight : P.grassDark);
      if (ready) { c.blit(icon(produce, 14), 15, BASE - h - 2); c.put(16, Math.round(BASE - h - 5), P.straw); }
      break;
    case 'flower':
      c.vline(16, Math.round(BASE - h), BASE, P.grassDark);
      leaf(c, 16, BASE - h * 0.35, -1, -0.5, 5, P.grass);
      leaf(c, 16, BASE - h * 0.55, 1, -0.5, 5, P.grassDark);
      if (ready) c.blit(icon(produce, 22), 5, Math.max(0, Math.round(BASE - h - 12)));
      else if (grow > 0.6) ball(c, 16, BASE - h, 2.5, 3, P.grassLight);
      break;
    default:
      break;
  }
  return c;
}

/** The produce painter drawn at a size (outlined, so it reads on the leaves). @param {(c: Canvas) => void} paint @param {number} size */
function icon(paint, size) {
  const big = new Canvas(S, S);
  paint(big);
  big.rimLight(0.25, 0.25);
  const small = big.resized(size, size);
  return small.outline();
}

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  const crops = GAME_TABLES.crops;
  let seed = 1;
  for (const crop of crops) {
    const habit = crop.flower ? 'flower' : HABIT[crop.id] ?? 'bush';
    const produce = crop.flower ? flowerIcon(crop.id, crop.hybrid) : VEG[crop.id] ?? VEG.tomato;
    if (!crop.flower && !VEG[crop.id]) ctx.log(`no produce painter for crop ${crop.id}: painted as a tomato bush`);
    const count = crop.stages - 1;
    for (let s = 0; s < count; s++) {
      const t = count === 1 ? 0.5 : s / (count - 1);
      const c = plant(habit, t * 0.9, false, produce, seed++);
      c.rimLight(0.2, 0.2);
      c.outline();
      ctx.png(`/assets/crops/${crop.id}/stage${s + 2}.png`, c, { review: crop.id === 'rice' || crop.id === 'tulip' });
    }
    const ready = plant(habit, 1, true, produce, seed++);
    ready.rimLight(0.2, 0.2);
    ready.outline();
    ctx.png(`/assets/crops/${crop.id}/ready.png`, ready, { key: `${crop.id} ready` });
  }
}

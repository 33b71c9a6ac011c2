// Item icons, 32 × 32, one per catalogue id that has a picture of its own (/assets/items/<id>.png),
// plus the shared furniture recipe sheet. The ids come from the catalogue's data tables; a new row
// without a painter is painted as a parcel and logged. Icons are bold shapes with a 1 px coloured outline so they
// still read when shown at 16 px.
import { Canvas, P, mix, lighten, darken, ball, foliage, leafRamp, hash2 } from './_sprites-lib.mjs';
import { drawText, random } from '../lib/index.mjs';
import { GAME_TABLES } from '../lib/gameTables.mjs';

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */
/** @typedef {(c: Canvas) => void} Painter */

const S = 32;
const GREEN = leafRamp(P.grassDeep, P.grassDark, P.grass);
const SEASON = { spring: P.pink, summer: P.yellow, autumn: P.orange, winter: P.blue };

// ---------------------------------------------------------------- catalogue rows (the game's own tables)

export function catalogueIcons() {
  const { items, crops, furniture } = GAME_TABLES;
  return {
    items,
    crops: crops.map(({ id, season, hybrid, flower }) => ({ id, season, hybrid, flower })),
    furniture: furniture.filter((id) => !id.startsWith('coin_')),
  };
}

// ---------------------------------------------------------------- shared shapes

/** Finishes an icon: light rim, coloured outline. @param {Canvas} c */
function done(c) {
  c.rimLight(0.25, 0.25);
  return c.outline();
}

/** A thick line of a given width. @param {Canvas} c @param {number} x0 @param {number} y0 @param {number} x1 @param {number} y1 @param {number} w @param {RGBA} col */
function thick(c, x0, y0, x1, y1, w, col) {
  const n = Math.max(Math.abs(x1 - x0), Math.abs(y1 - y0), 1);
  for (let k = 0; k <= n; k++) {
    const x = x0 + ((x1 - x0) * k) / n;
    const y = y0 + ((y1 - y0) * k) / n;
    c.rect(Math.round(x - w / 2), Math.round(y - w / 2), w, w, col);
  }
}

/** A wooden handle from (x0, y0) to (x1, y1). @param {Canvas} c @param {number} x0 @param {number} y0 @param {number} x1 @param {number} y1 */
function handle(c, x0, y0, x1, y1) {
  thick(c, x0, y0, x1, y1, 3, P.wood);
  thick(c, x0 - 1, y0 - 1, x1 - 1, y1 - 1, 1, P.woodLight);
}

const METAL = { plain: P.stoneLight, stone: P.stone, copper: P.orange, iron: P.stonePale, steel: mix(P.stonePale, P.blue, 0.25), gold: P.gold, wood: P.woodLight };

/** @param {keyof typeof METAL} m */
const metal = (m) => METAL[m];

/** A five-point star. @param {Canvas} c @param {number} cx @param {number} cy @param {number} r @param {RGBA} col */
function starShape(c, cx, cy, r, col) {
  /** @type {Array<[number, number]>} */
  const pts = [];
  for (let i = 0; i < 10; i++) { const a = -Math.PI / 2 + (i * Math.PI) / 5; const rr = i % 2 ? r * 0.45 : r; pts.push([cx + Math.cos(a) * rr, cy + Math.sin(a) * rr]); }
  c.polygon(pts, col);
}

/** A sparkle (4-point glint). @param {Canvas} c @param {number} x @param {number} y @param {RGBA} [col] */
function glint(c, x, y, col = P.paper) {
  c.put(x, y, col); c.put(x - 1, y, col); c.put(x + 1, y, col); c.put(x, y - 1, col); c.put(x, y + 1, col);
}

/** A bottle with a liquid. @param {Canvas} c @param {RGBA} liquid @param {{round?: boolean, label?: string}} [o] */
function bottle(c, liquid, o = {}) {
  if (o.round) ball(c, 16, 20, 9, 9, mix(P.foam, P.paper, 0.3));
  else c.rect(9, 11, 14, 18, mix(P.foam, P.paper, 0.3));
  c.rect(13, 4, 6, 8, mix(P.foam, P.paper, 0.3));
  c.rect(12, 3, 8, 3, P.wood);
  if (o.round) ball(c, 16, 22, 7.5, 6.5, liquid);
  else c.rect(10, 15, 12, 13, liquid);
  c.vline(o.round ? 11 : 11, 14, 24, P.snow);
  if (o.label) { c.rect(11, 19, 10, 6, P.paper); drawText(c, o.label, 16 - o.label.length * 2 + 1, 20, P.wine); }
}

/** A bowl of food: rim, contents as blobs. @param {Canvas} c @param {RGBA} bowl @param {RGBA[]} food @param {{steam?: boolean, soup?: RGBA}} [o] */
function bowl(c, bowl, food, o = {}) {
  const rnd = random(food.length * 13 + bowl[0]);
  if (o.soup) ball(c, 16, 16, 12, 4, o.soup, { flat: 0.3 });
  for (let i = 0; i < 7; i++) ball(c, 16 + rnd.range(-8, 8), 15 + rnd.range(-2, 2), rnd.range(2.5, 4), rnd.range(2, 3), rnd.pick(food));
  c.each(2, 16, 28, 14, (x, y) => { const nx = (x + 0.5 - 16) / 14; const ny = (y + 0.5 - 17) / 11; return nx * nx + ny * ny <= 1 && y >= 17 ? (nx < -0.4 ? lighten(bowl, 0.15) : nx > 0.5 ? darken(bowl, 0.15) : bowl) : null; });
  c.hline(3, 28, 17, lighten(bowl, 0.3));
  c.rect(11, 27, 10, 2, darken(bowl, 0.2));
  if (o.steam) for (const x of [11, 16, 21]) { c.put(x, 7, P.paper); c.put(x + 1, 5, P.paper); c.put(x, 3, P.paper); }
}

/** A plate with food on it. @param {Canvas} c @param {Painter} food */
function plate(c, food) {
  ball(c, 16, 23, 14, 6, P.paper, { flat: 0.3 });
  c.each(2, 17, 28, 12, (x, y) => { const nx = (x + 0.5 - 16) / 10; const ny = (y + 0.5 - 23) / 3.5; return nx * nx + ny * ny <= 1 ? P.cream : null; });
  food(c);
}

/** A fish facing left. @param {Canvas} c @param {{body: RGBA, belly?: RGBA, stripe?: RGBA, spots?: RGBA, len?: number, tall?: number, fin?: RGBA, whiskers?: boolean, cooked?: boolean}} f */
function fish(c, f) {
  const len = f.len ?? 12;
  const tall = f.tall ?? 6;
  const cy = 16;
  const belly = f.belly ?? lighten(f.body, 0.35);
  const fin = f.fin ?? darken(f.body, 0.15);
  c.polygon([[16 + len - 2, cy], [16 + len + 5, cy - 6], [16 + len + 4, cy], [16 + len + 5, cy + 6]], fin);
  c.polygon([[12, cy - tall + 1], [18, cy - tall - 3], [22, cy - tall + 1]], fin);
  c.each(16 - len, cy - tall, len * 2, tall * 2 + 1, (x, y) => {
    const nx = (x + 0.5 - 16) / len;
    const ny = (y + 0.5 - cy) / tall;
    if (nx * nx + ny * ny > 1) return null;
    if (f.stripe && Math.floor((x - 4) / 4) % 2 === 0 && ny < 0.4) return f.stripe;
    if (f.spots && hash2(x >> 1, y >> 1, 3) < 0.2) return f.spots;
    return ny > 0.25 ? belly : ny < -0.5 ? darken(f.body, 0.1) : f.body;
  });
  c.rect(16 - len + 4, cy - 2, 2, 2, P.ink);
  c.put(16 - len + 4, cy - 2, P.paper);
  c.vline(16 - len + 8, cy - 2, cy + 3, darken(f.body, 0.25));
  if (f.whiskers) { c.line(16 - len, cy + 1, 16 - len - 3, cy + 4, P.ink); c.line(16 - len + 1, cy + 1, 16 - len - 1, cy + 6, P.ink); }
  if (f.cooked) { for (let x = 10; x < 24; x += 4) c.line(x, cy - 3, x + 3, cy + 3, darken(f.body, 0.45)); }
}

/** A lumpy ore nugget with flecks. @param {Canvas} c @param {RGBA} rock @param {RGBA} fleck @param {boolean} [gem] */
function ore(c, rock, fleck, gem = false) {
  ball(c, 16, 18, 12, 10, rock);
  ball(c, 12, 14, 7, 6, lighten(rock, 0.05));
  const rnd = random(fleck[0] + fleck[1]);
  for (let i = 0; i < 6; i++) {
    const x = Math.round(rnd.range(8, 23));
    const y = Math.round(rnd.range(12, 24));
    if (gem) { c.rect(x, y, 3, 3, fleck); c.put(x, y, lighten(fleck, 0.5)); }
    else { c.rect(x, y, 3, 2, fleck); c.put(x, y, lighten(fleck, 0.45)); }
  }
}

/** A faceted gem. @param {Canvas} c @param {RGBA} col @param {number} [r] */
function gem(c, col, r = 11) {
  c.polygon([[16 - r, 12], [16 - r / 2, 6], [16 + r / 2, 6], [16 + r, 12], [16, 28]], col);
  c.polygon([[16 - r, 12], [16 + r, 12], [16, 28]], darken(col, 0.15));
  c.polygon([[16 - r / 2, 6], [16, 12], [16 - r, 12]], lighten(col, 0.3));
  c.polygon([[16 - r / 2, 12], [16, 28], [16 - r, 12]], lighten(col, 0.12));
  glint(c, 12, 9);
}

/** A rolled paper scroll with a small picture. @param {Canvas} c @param {Painter} [mini] */
function scroll(c, mini) {
  c.rect(6, 6, 20, 21, P.cream);
  c.each(6, 6, 20, 21, (x, y) => (hash2(x, y, 2) < 0.08 ? darken(P.cream, 0.08) : null));
  ball(c, 16, 5, 11, 2.5, P.paper);
  ball(c, 16, 28, 11, 2.5, mix(P.cream, P.straw, 0.5));
  c.hline(9, 22, 9, P.stone);
  if (mini) { const m = new Canvas(S, S); mini(m); done(m); c.blit(m.resized(16, 16), 8, 10); }
  else for (const y of [13, 17, 21]) c.hline(9, 22, y, P.stoneLight);
  c.rect(22, 22, 5, 5, P.berry);
  c.put(23, 23, P.rose);
}

// ---------------------------------------------------------------- produce: vegetables and flowers

/** @type {Record<string, Painter>} */
export const VEG = {
  rice: (c) => { for (let k = -3; k <= 3; k++) { thick(c, 16, 28, 16 + k * 2.5, 8 + Math.abs(k) * 2, 1, P.straw); for (let j = 0; j < 4; j++) c.rect(Math.round(16 + k * 2.5 - 1), 8 + Math.abs(k) * 2 + j * 3, 2, 2, P.gold); } c.rect(12, 22, 8, 3, P.wood); },
  carrot: (c) => { c.polygon([[9, 11], [19, 9], [23, 13], [8, 28]], P.orange); for (const y of [14, 18, 22]) c.hline(12, 17, y, darken(P.orange, 0.2)); foliage(c, [[20, 7, 3.5], [24, 9, 3], [22, 4, 3]], GREEN, 2); },
  potato: (c) => { ball(c, 16, 17, 12, 9, mix(P.woodLight, P.straw, 0.4)); for (const [x, y] of [[11, 14], [19, 19], [15, 21], [21, 13]]) c.put(x, y, P.wood); },
  lettuce: (c) => { foliage(c, [[16, 18, 11], [10, 16, 7], [22, 16, 7], [16, 11, 7]], leafRamp(P.grassDark, P.grass, P.lime), 4); c.vline(16, 12, 26, P.lime); },
  daikon: (c) => { ball(c, 14, 19, 6, 10, P.petal); c.polygon([[10, 24], [18, 24], [12, 30]], P.petal); foliage(c, [[16, 7, 4], [20, 6, 3.5], [12, 6, 3]], GREEN, 5); },
  corn: (c) => { ball(c, 17, 16, 6, 12, P.yellow); for (let y = 6; y < 28; y += 3) for (let x = 12; x < 22; x += 3) c.put(x, y, P.gold); c.polygon([[9, 28], [11, 10], [17, 26]], P.grass); c.polygon([[25, 28], [23, 12], [18, 26]], P.grassDark); },
  tomato: (c) => { ball(c, 16, 18, 11, 10, P.berry); c.polygon([[10, 9], [16, 11], [22, 9], [16, 13]], P.grass); c.rect(15, 6, 2, 4, P.grassDark); },
  chili: (c) => { thick(c, 10, 9, 20, 20, 5, P.berry); thick(c, 20, 20, 24, 27, 3, P.berry); c.rect(8, 6, 4, 4, P.grass); },
  cucumber: (c) => { thick(c, 8, 24, 24, 8, 7, P.grassDark); for (let k = 0; k < 6; k++) c.put(10 + k * 3, 21 - k * 3, P.lime); },
  watermelon: (c) => { ball(c, 16, 17, 13, 11, P.grassDark); for (let x = 6; x < 28; x += 4) c.each(x, 6, 2, 23, (xx, yy) => (c.alpha(xx, yy) > 0 ? P.grassDeep : null)); },
  pumpkin: (c) => { ball(c, 10, 18, 7, 9, P.orange); ball(c, 22, 18, 7, 9, P.orange); ball(c, 16, 18, 8, 10, lighten(P.orange, 0.1)); c.rect(15, 5, 3, 5, P.bark); },
  eggplant: (c) => { ball(c, 17, 19, 9, 10, P.violet); ball(c, 13, 13, 6, 6, P.violet); c.polygon([[8, 8], [14, 6], [12, 12]], P.grass); },
  onion: (c) => { ball(c, 16, 19, 10, 10, mix(P.autumnLight, P.wine, 0.2)); c.polygon([[14, 10], [18, 10], [16, 3]], mix(P.autumnLight, P.wine, 0.2)); for (const x of [12, 16, 20]) c.vline(x, 12, 26, darken(P.autumnLight, 0.2)); },
  garlic: (c) => { ball(c, 16, 20, 10, 9, P.petal); for (const x of [12, 16, 20]) c.vline(x, 13, 27, mix(P.petal, P.lavender, 0.4)); c.polygon([[14, 12], [18, 12], [16, 4]], P.petal); },
  soybean: (c) => { thick(c, 8, 22, 24, 10, 7, P.grass); for (let k = 0; k < 3; k++) ball(c, 11 + k * 5, 19 - k * 4, 2.6, 2.6, P.lime); },
  cabbage: (c) => { ball(c, 16, 18, 12, 11, mix(P.lime, P.grassLight, 0.5)); for (const x of [10, 16, 22]) c.line(16, 28, x, 9, P.lime); foliage(c, [[6, 22, 4], [26, 22, 4]], GREEN, 6); },
  broccoli: (c) => { c.rect(13, 18, 6, 11, P.lime); foliage(c, [[16, 12, 8], [10, 14, 5], [22, 14, 5]], leafRamp(P.grassDeep, P.grassDark, P.grass), 7); },
  snow_carrot: (c) => { c.polygon([[9, 11], [19, 9], [23, 13], [8, 28]], P.snow); for (const y of [14, 18, 22]) c.hline(12, 17, y, P.snowShadow); foliage(c, [[20, 7, 3.5], [24, 9, 3], [22, 4, 3]], leafRamp(P.leafTeal, P.teal, P.foam), 2); },
  green_onion: (c) => { for (const dx of [-3, 0, 3]) { thick(c, 16 + dx, 28, 14 + dx * 2, 4, 2, P.grass); } c.rect(11, 22, 10, 6, P.petal); },
  spinach: (c) => { foliage(c, [[11, 14, 6], [21, 13, 6], [16, 20, 7]], leafRamp(P.grassDeep, P.grassDark, P.grass), 8); c.vline(16, 20, 29, P.lime); },
};

/** Colour of a flower by the words of its id. @param {string} id */
function flowerColour(id) {
  /** @type {Array<[string, RGBA]>} */
  const words = [
    ['rainbow', P.pink], ['azure', P.blue], ['mist', mix(P.lavender, P.snow, 0.5)], ['pearl', P.petal], ['dawn', P.peach], ['solar', P.orange], ['queen', P.violet],
    ['sunset', mix(P.orange, P.pink, 0.5)], ['starlight', P.navy], ['golden', P.gold], ['stardust', P.lavender], ['amber', P.autumnLight], ['flame', P.orange],
    ['ruby', P.berry], ['moon', mix(P.yellow, P.paper, 0.5)], ['snow', P.snow], ['ice', P.ice], ['crystal', P.foam], ['aurora', P.teal], ['sunrise', P.coral],
    ['eclipse', P.plum], ['star', P.gold], ['winter', P.snowShadow], ['sun_god', P.gold], ['northern', P.teal],
    ['tulip', P.berry], ['daisy', P.petal], ['hydrangea', P.blue], ['lily', P.petal], ['pansy', P.violet], ['sunflower', P.yellow], ['rose', P.rose], ['hibiscus', P.coral],
    ['lavender', P.lavender], ['morning_glory', P.blue], ['chrysanthemum', P.yellow], ['cosmos', P.pink], ['marigold', P.orange], ['spider_lily', P.berry],
    ['amaryllis', P.rose], ['camellia', P.pink], ['plum_blossom', P.pink], ['poinsettia', P.berry], ['snowdrop', P.snow], ['iris', P.violet], ['blossom', P.pink],
  ];
  for (const [w, col] of words) if (id.includes(w)) return col;
  return P.pink;
}

/** The bloom shape of a flower id. @param {string} id */
function flowerKind(id) {
  const kinds = ['spider_lily', 'morning_glory', 'plum_blossom', 'tulip', 'daisy', 'hydrangea', 'lily', 'pansy', 'sunflower', 'rose', 'hibiscus', 'lavender', 'chrysanthemum', 'cosmos', 'marigold', 'amaryllis', 'camellia', 'poinsettia', 'snowdrop', 'iris', 'blossom'];
  return kinds.find((k) => id.includes(k)) ?? 'daisy';
}

/** A cut flower: stem, leaves and a bloom. @param {string} id @param {number} hybrid */
export function flowerIcon(id, hybrid) {
  const col = flowerColour(id);
  const kind = flowerKind(id);
  const eye = id.includes('sunflower') ? P.bark : P.yellow;
  return /** @type {Painter} */ ((c) => {
    // stem and leaves
    thick(c, 16, 29, 16, 14, 2, P.grassDark);
    c.polygon([[16, 24], [9, 19], [11, 23]], P.grass);
    c.polygon([[16, 21], [23, 17], [21, 22]], P.grassDark);
    const cy = 11;
    const petals = (/** @type {number} */ n, /** @type {number} */ r, /** @type {number} */ pr, /** @type {RGBA} */ pc) => { for (let k = 0; k < n; k++) { const a = (k / n) * Math.PI * 2; ball(c, 16 + Math.cos(a) * r, cy + Math.sin(a) * r * 0.9, pr, pr, pc); } };
    switch (kind) {
      case 'tulip': c.polygon([[10, 6], [13, 10], [16, 4], [19, 10], [22, 6], [21, 16], [11, 16]], col); c.vline(16, 7, 15, darken(col, 0.2)); break;
      case 'lily': case 'amaryllis': case 'hibiscus': case 'morning_glory':
        for (let k = 0; k < 5; k++) { const a = -Math.PI / 2 + (k / 5) * Math.PI * 2; c.polygon([[16, cy], [16 + Math.cos(a - 0.35) * 10, cy + Math.sin(a - 0.35) * 9], [16 + Math.cos(a) * 12, cy + Math.sin(a) * 10], [16 + Math.cos(a + 0.35) * 10, cy + Math.sin(a + 0.35) * 9]], k % 2 ? col : lighten(col, 0.12)); }
        ball(c, 16, cy, 2.5, 2.5, kind === 'morning_glory' ? P.paper : eye);
        if (kind === 'lily' || kind === 'hibiscus') { c.line(16, cy, 19, cy - 5, P.gold); c.put(19, cy - 6, P.autumn); }
        break;
      case 'spider_lily': for (let k = 0; k < 7; k++) { const a = (k / 7) * Math.PI * 2; c.line(16, cy, 16 + Math.cos(a) * 11, cy + Math.sin(a) * 9 - 2, col); c.line(16, cy, 16 + Math.cos(a) * 10, cy + Math.sin(a) * 8 - 1, darken(col, 0.15)); } ball(c, 16, cy, 2.5, 2.5, col); break;
      case 'hydrangea': case 'lavender':
        if (kind === 'lavender') for (let y = 2; y < 16; y += 2) { ball(c, 15, y, 2.4, 1.6, col); ball(c, 17, y + 1, 2.4, 1.6, darken(col, 0.1)); }
        else for (let k = 0; k < 9; k++) ball(c, 16 + ((k % 3) - 1) * 6, cy - 3 + Math.floor(k / 3) * 5, 3.4, 3, k % 2 ? col : lighten(col, 0.2));
        break;
      case 'rose': case 'camellia': ball(c, 16, cy, 9, 8, col); for (let r = 2; r < 8; r += 3) c.each(6, 2, 20, 18, (x, y) => (Math.abs(Math.hypot(x + 0.5 - 16, y + 0.5 - cy) - r) < 0.6 && c.alpha(x, y) > 0 ? darken(col, 0.25) : null)); break;
      case 'pansy': ball(c, 12, 8, 5, 5, col); ball(c, 20, 8, 5, 5, col); ball(c, 16, 14, 7, 5, lighten(col, 0.15)); ball(c, 16, 11, 2.4, 2.4, P.yellow); break;
      case 'sunflower': petals(12, 8, 3.2, P.yellow); ball(c, 16, cy, 5.5, 5.5, P.bark); break;
      case 'chrysanthemum': case 'marigold': petals(12, 6, 3.4, col); petals(8, 3, 3, lighten(col, 0.2)); break;
      case 'poinsettia': for (let k = 0; k < 6; k++) { const a = (k / 6) * Math.PI * 2; c.polygon([[16, cy], [16 + Math.cos(a - 0.4) * 6, cy + Math.sin(a - 0.4) * 6], [16 + Math.cos(a) * 12, cy + Math.sin(a) * 11], [16 + Math.cos(a + 0.4) * 6, cy + Math.sin(a + 0.4) * 6]], col); } ball(c, 16, cy, 2, 2, P.yellow); break;
      case 'snowdrop': c.polygon([[11, 8], [21, 8], [19, 18], [16, 20], [13, 18]], col); c.rect(13, 16, 6, 3, P.grassLight); c.rect(15, 5, 2, 4, P.grass); break;
      case 'iris': c.polygon([[16, 1], [19, 9], [16, 13], [13, 9]], col); c.polygon([[6, 12], [14, 9], [16, 15], [10, 18]], darken(col, 0.1)); c.polygon([[26, 12], [18, 9], [16, 15], [22, 18]], darken(col, 0.15)); c.rect(15, 9, 2, 3, P.yellow); break;
      case 'plum_blossom': case 'blossom': thick(c, 6, 26, 24, 6, 2, P.bark); for (const [x, y] of [[10, 20], [16, 14], [22, 8]]) { for (let k = 0; k < 5; k++) { const a = (k / 5) * Math.PI * 2; ball(c, x + Math.cos(a) * 3, y + Math.sin(a) * 3, 2.2, 2.2, col); } c.put(x, y, P.yellow); } break;
      default: petals(8, 6, 3.6, col); ball(c, 16, cy, 3.4, 3.4, eye); break;
    }
    if (id.includes('rainbow')) c.each(0, 0, S, 18, (x, y) => (c.alpha(x, y) > 0 && c.get(x, y)[1] !== P.grassDark[1] ? [P.berry, P.orange, P.yellow, P.grass, P.blue, P.violet][Math.floor((x + y) / 4) % 6] : null));
    if (hybrid) for (let k = 0; k < hybrid + 1; k++) glint(c, [5, 27, 26, 6][k] ?? 5, [5, 4, 20, 22][k] ?? 5, hybrid === 3 ? P.gold : P.paper);
  });
}

/** A seed packet: paper with a season band, the crop's picture, a fold at the top. @param {RGBA} band @param {Painter} produce @param {number} hybrid */
function seedPacket(band, produce, hybrid) {
  return /** @type {Painter} */ ((c) => {
    c.rect(6, 4, 20, 25, P.paper);
    c.rect(6, 4, 20, 5, band);
    c.hline(6, 25, 9, darken(band, 0.25));
    for (let x = 6; x < 26; x += 2) c.put(x, 3, P.paper);
    c.rect(6, 26, 20, 3, mix(P.paper, band, 0.3));
    const m = new Canvas(S, S);
    produce(m);
    done(m);
    c.blit(m.resized(18, 18), 7, 9);
    if (hybrid) for (let k = 0; k < hybrid; k++) starShape(c, 9 + k * 5, 6, 2.4, P.gold);
  });
}

// ---------------------------------------------------------------- fish

/** @type {Record<string, Parameters<typeof fish>[1]>} */
const FISH = {
  rasbora: { body: P.coral, len: 9, tall: 4, stripe: P.ink },
  silver_barb: { body: P.stonePale, len: 11, tall: 6, fin: P.orange },
  tilapia: { body: mix(P.stone, P.teal, 0.3), len: 12, tall: 7, stripe: darken(P.stone, 0.2) },
  climbing_perch: { body: mix(P.moss, P.stone, 0.4), len: 11, tall: 5 },
  catfish: { body: mix(P.stone, P.soil, 0.4), len: 13, tall: 5, whiskers: true },
  gourami: { body: mix(P.lavender, P.blue, 0.5), len: 11, tall: 8, spots: P.snow },
  carp: { body: P.gold, len: 13, tall: 7, fin: P.orange },
  snakehead: { body: mix(P.grassDeep, P.stone, 0.4), len: 14, tall: 5, spots: P.ink },
  featherback: { body: P.stoneLight, len: 14, tall: 7, spots: P.ink },
  anchovy: { body: P.stonePale, len: 10, tall: 3, stripe: P.foam },
  sardine: { body: P.blue, len: 11, tall: 4, belly: P.snow },
  mackerel: { body: mix(P.teal, P.navy, 0.4), len: 13, tall: 5, stripe: P.navy },
  mullet: { body: P.stone, len: 12, tall: 5, belly: P.stonePale },
  croaker: { body: mix(P.gold, P.stone, 0.5), len: 12, tall: 6 },
  sea_bass: { body: P.stoneLight, len: 13, tall: 6, fin: P.stone },
  red_snapper: { body: P.berry, len: 13, tall: 7, fin: P.rose },
  grouper: { body: mix(P.soil, P.autumnLight, 0.3), len: 13, tall: 8, spots: P.wine },
  barracuda: { body: P.stonePale, len: 14, tall: 3, stripe: P.stone },
  tuna: { body: P.navy, len: 14, tall: 7, belly: P.stonePale, fin: P.yellow },
  shellstripe_fish: { body: P.peach, len: 11, tall: 6, stripe: P.coral },
  coralfin_fish: { body: P.coral, len: 11, tall: 7, fin: P.pink, spots: P.yellow },
  moonpearl_fish: { body: mix(P.foam, P.lavender, 0.4), len: 11, tall: 8, spots: P.snow, fin: P.lavender },
};

// ---------------------------------------------------------------- painters by id

/** @type {Record<string, Painter>} */
const ICONS = {
  // tools
  hoe: (c) => { handle(c, 7, 28, 21, 6); c.rect(18, 3, 8, 4, P.stone); c.polygon([[23, 5], [29, 5], [29, 17], [25, 17]], P.stoneLight); c.vline(28, 6, 16, darken(P.stoneLight, 0.2)); },
  watering_can: (c) => { c.rect(7, 13, 15, 14, P.teal); ball(c, 14, 13, 8, 3, P.teal); thick(c, 21, 20, 28, 10, 3, P.teal); c.rect(26, 8, 4, 3, darken(P.teal, 0.2)); thick(c, 9, 10, 18, 6, 2, darken(P.teal, 0.2)); thick(c, 18, 6, 20, 12, 2, darken(P.teal, 0.2)); },
  fishing_rod: (c) => { thick(c, 6, 28, 26, 4, 2, P.wood); c.line(26, 4, 27, 20, P.paper); ball(c, 26, 22, 2.5, 2.5, P.berry); c.put(26, 21, P.paper); ball(c, 9, 24, 3.5, 3.5, P.stone); },
  bicycle: (c) => { for (const x of [8, 24]) { c.each(x - 7, 14, 15, 15, (xx, yy) => (Math.abs(Math.hypot(xx + 0.5 - x, yy + 0.5 - 21) - 6) < 1 ? P.ink : null)); } c.line(8, 21, 15, 21, P.berry); c.line(15, 21, 21, 12, P.berry); c.line(11, 12, 21, 12, P.berry); c.line(8, 21, 12, 12, P.berry); c.line(21, 12, 24, 21, P.berry); c.rect(9, 10, 5, 2, P.ink); c.rect(20, 9, 4, 2, P.ink); },
  admin_car: (c) => { c.rect(4, 15, 24, 9, P.berry); c.polygon([[9, 15], [12, 8], [21, 8], [24, 15]], P.berry); c.rect(12, 10, 4, 5, P.sky); c.rect(18, 10, 4, 5, P.sky); for (const x of [10, 22]) { ball(c, x, 24, 3.5, 3.5, P.ink); c.put(x, 24, P.stoneLight); } c.rect(26, 17, 2, 2, P.yellow); },
  halloween_pumpkin_carriage: (c) => { ball(c, 16, 15, 11, 9, P.orange); for (const x of [11, 16, 21]) c.vline(x, 8, 22, darken(P.orange, 0.2)); c.rect(12, 12, 8, 6, P.gold); for (const x of [8, 24]) { ball(c, x, 25, 4, 4, P.grassDeep); c.put(x, 25, P.gold); } c.rect(15, 3, 2, 4, P.grassDark); },
  crafting_table: (c) => { c.rect(4, 12, 24, 5, P.woodLight); c.rect(6, 17, 3, 11, P.wood); c.rect(23, 17, 3, 11, P.wood); c.rect(6, 22, 20, 2, P.wood); handle(c, 10, 11, 15, 6); c.rect(13, 4, 6, 3, P.stoneLight); c.rect(20, 9, 6, 3, P.stone); },
  furnace: (c) => { c.polygon([[6, 28], [8, 10], [16, 4], [24, 10], [26, 28]], P.stone); for (let y = 10; y < 28; y += 4) c.hline(8, 24, y, darken(P.stone, 0.2)); ball(c, 16, 21, 6, 5, P.ink); ball(c, 16, 23, 4, 3, P.orange); c.put(15, 22, P.yellow); },
  wooden_chest: (c) => { c.rect(4, 13, 24, 14, P.wood); ball(c, 16, 13, 12, 5, P.woodLight); c.rect(4, 13, 24, 2, P.barkDark); for (const x of [7, 23]) c.vline(x, 9, 26, P.stoneDark); c.rect(14, 14, 4, 5, P.gold); },
  house_bed: (c) => { c.rect(4, 8, 24, 18, P.paper); c.rect(4, 16, 24, 10, P.blue); c.rect(3, 6, 3, 22, P.wood); c.rect(26, 10, 3, 18, P.wood); ball(c, 12, 12, 5, 3, P.petal); },
  house_tv: (c) => { c.rect(4, 8, 24, 16, P.stoneDark); c.rect(6, 10, 17, 12, mix(P.navy, P.teal, 0.4)); c.line(8, 12, 12, 12, P.foam); c.rect(24, 12, 2, 2, P.coral); c.line(12, 3, 16, 8, P.stone); c.line(20, 3, 16, 8, P.stone); c.rect(8, 24, 16, 3, P.wood); },
  house_fridge: (c) => { c.rect(8, 3, 16, 26, P.foam); c.hline(8, 23, 12, darken(P.foam, 0.3)); c.rect(20, 6, 2, 4, P.stoneLight); c.rect(20, 15, 2, 7, P.stoneLight); c.rect(11, 16, 4, 3, P.coral); },
  quillowmeade_resident_card: (c) => { c.rect(3, 8, 26, 17, P.paper); c.rect(3, 8, 26, 4, P.teal); ball(c, 10, 18, 4, 4, P.peach); c.rect(7, 21, 7, 3, P.blue); for (const y of [15, 18, 21]) c.hline(16, 26, y, P.stoneLight); c.rect(23, 13, 4, 3, P.gold); },
  halloween_candy: (c) => { ball(c, 16, 16, 7, 6, P.orange); c.polygon([[9, 16], [3, 11], [3, 21]], P.violet); c.polygon([[23, 16], [29, 11], [29, 21]], P.violet); c.line(12, 12, 19, 20, P.yellow); },
  lotus_token: (c) => { ball(c, 16, 16, 12, 12, P.gold); ball(c, 16, 16, 9, 9, lighten(P.gold, 0.15)); for (const a of [-0.6, 0, 0.6]) c.polygon([[16, 22], [16 + Math.sin(a) * 9 - 2, 22 - Math.cos(a) * 11], [16 + Math.sin(a) * 9 + 2, 22 - Math.cos(a) * 11]], P.pink); },
  snowflake_token: (c) => { ball(c, 16, 16, 12, 12, P.ice); for (let k = 0; k < 6; k++) { const a = (k / 6) * Math.PI; c.line(16 - Math.cos(a) * 8, 16 - Math.sin(a) * 8, 16 + Math.cos(a) * 8, 16 + Math.sin(a) * 8, P.blue); } ball(c, 16, 16, 2, 2, P.snow); },
  // potions and bait
  growth_potion_1: (c) => bottle(c, P.grassLight, { label: 'I' }),
  growth_potion_2: (c) => bottle(c, P.grass, { label: 'II' }),
  growth_potion_3: (c) => bottle(c, P.grassDark, { label: 'III' }),
  sea_recovery_potion: (c) => { bottle(c, P.waterLight, { round: true }); c.rect(13, 19, 6, 2, P.berry); c.rect(15, 17, 2, 6, P.berry); },
  worm_bait: (c) => { for (let k = 0; k < 18; k++) { const x = 6 + k; const y = 18 + Math.round(Math.sin(k / 2.5) * 4); c.rect(x, y, 3, 3, k % 4 === 0 ? darken(P.pink, 0.2) : P.pink); } c.put(24, 16, P.ink); },
  insect_bait: (c) => { ball(c, 16, 18, 9, 5, P.grass); ball(c, 8, 16, 4, 4, P.grassDark); c.line(6, 13, 2, 6, P.grassDark); c.line(18, 22, 26, 27, P.grassDark); c.line(14, 22, 10, 28, P.grassDark); c.line(20, 14, 28, 10, P.lime); c.put(7, 15, P.ink); },
  shrimp_bait: (c) => { for (let k = 0; k < 6; k++) ball(c, 20 - k * 2.5, 10 + k * 3 - (k > 3 ? (k - 3) * 3 : 0), 4 - k * 0.4, 3.4, k % 2 ? P.coral : P.peach); c.line(21, 9, 28, 4, P.coral); c.polygon([[8, 22], [4, 26], [10, 27]], P.coral); c.put(21, 9, P.ink); },
  premium_bait: (c) => { ball(c, 16, 18, 7, 5, P.gold); c.polygon([[22, 18], [28, 13], [28, 23]], P.berry); c.line(10, 18, 6, 10, P.stonePale); c.put(6, 9, P.stonePale); glint(c, 12, 16); glint(c, 24, 8, P.gold); glint(c, 6, 22, P.yellow); },
  // junk
  wet_branch: (c) => { thick(c, 5, 24, 27, 10, 4, mix(P.wood, P.teal, 0.25)); thick(c, 16, 17, 21, 6, 2, mix(P.wood, P.teal, 0.25)); c.put(22, 5, P.grass); c.put(10, 26, P.foam); c.put(26, 14, P.foam); },
  old_boot: (c) => { c.rect(9, 4, 10, 17, P.bark); c.polygon([[9, 20], [27, 20], [27, 28], [9, 28]], P.bark); c.hline(9, 27, 27, P.barkDark); c.rect(9, 4, 10, 2, P.wood); c.put(24, 22, P.foam); c.line(13, 8, 16, 10, P.wood); },
  old_can: (c) => { c.rect(9, 7, 14, 20, P.stoneLight); c.rect(9, 12, 14, 9, P.berry); c.hline(9, 22, 7, P.stonePale); c.line(11, 6, 18, 3, P.stone); c.put(20, 22, P.soil); },
  glass_bottle: (c) => { c.rect(10, 12, 12, 16, mix(P.grassLight, P.foam, 0.5)); c.rect(13, 4, 6, 9, mix(P.grassLight, P.foam, 0.5)); c.vline(12, 13, 25, P.snow); c.rect(11, 17, 10, 5, P.cream); c.hline(12, 19, 19, P.stone); },
  seaweed: (c) => { for (const [x, col] of /** @type {Array<[number, RGBA]>} */ ([[10, P.grassDark], [16, P.leafTeal], [22, P.grass]])) for (let y = 4; y < 29; y++) c.rect(x + Math.round(Math.sin(y / 3) * 2), y, 3, 1, col); },
  // forage and materials
  fiber: (c) => { for (let k = -3; k <= 3; k++) thick(c, 16 + k, 28, 16 + k * 3, 5, 1, k % 2 ? P.grassLight : P.moss); c.rect(12, 18, 9, 3, P.straw); },
  wood: (c) => { for (const [y, x] of [[18, 4], [11, 8]]) { c.rect(x, y, 20, 9, P.wood); for (let i = 0; i < 20; i += 5) c.vline(x + i + 2, y + 2, y + 6, darken(P.wood, 0.2)); ball(c, x + 20, y + 4.5, 4, 4.5, P.woodLight); c.put(x + 20, y + 4, P.wood); } },
  stone: (c) => ore(c, P.stone, P.stoneLight),
  copper_ore: (c) => ore(c, mix(P.stone, P.soil, 0.3), P.orange),
  iron_ore: (c) => ore(c, P.stoneDark, mix(P.stonePale, P.brick, 0.3)),
  gold_ore: (c) => ore(c, mix(P.stone, P.soil, 0.3), P.gold),
  crystal: (c) => { for (const [x, h, col] of /** @type {Array<[number, number, RGBA]>} */ ([[11, 16, P.foam], [17, 22, lighten(P.foam, 0.2)], [23, 14, P.ice]])) { c.polygon([[x - 3, 28], [x - 3, 28 - h + 3], [x, 28 - h], [x + 3, 28 - h + 3], [x + 3, 28]], col); c.vline(x - 2, 28 - h + 3, 27, P.snow); } },
  rare_ore: (c) => ore(c, mix(P.stoneDark, P.violet, 0.35), P.lavender, true),
  wild_cherry: (c) => { c.line(16, 4, 10, 18, P.grassDark); c.line(16, 4, 22, 18, P.grassDark); c.polygon([[16, 4], [24, 5], [20, 9]], P.grass); ball(c, 10, 21, 6, 6, P.berry); ball(c, 22, 21, 6, 6, darken(P.berry, 0.05)); c.put(8, 18, P.paper); c.put(20, 18, P.paper); },
  crab_shell_fragment: (c) => { c.polygon([[5, 20], [12, 8], [24, 6], [28, 16], [20, 27], [10, 27]], P.coral); c.each(4, 5, 25, 23, (x, y) => (c.alpha(x, y) > 0 && (x * 3 + y) % 9 === 0 ? lighten(P.coral, 0.3) : null)); },
  crab_meat: (c) => { ball(c, 16, 18, 11, 7, P.paper); for (let x = 8; x < 25; x += 4) c.vline(x, 13, 23, P.coral); c.polygon([[22, 10], [29, 6], [27, 14]], P.coral); },
  pearl_shell: (c) => { c.polygon([[16, 4], [29, 20], [22, 27], [10, 27], [3, 20]], mix(P.peach, P.petal, 0.5)); for (const dx of [-8, -4, 0, 4, 8]) c.line(16, 5, 16 + dx, 26, darken(P.peach, 0.15)); ball(c, 16, 21, 3, 3, P.snow); },
  tiny_pearl: (c) => { ball(c, 16, 17, 7, 7, P.snow); c.put(13, 14, P.paper); c.rect(12, 13, 2, 2, P.paper); glint(c, 24, 8); },
  sea_gel: (c) => { ball(c, 16, 19, 11, 8, mix(P.teal, P.foam, 0.35)); ball(c, 12, 15, 3, 2, P.snow); },
  pure_water_drop: (c) => { c.polygon([[16, 3], [9, 18], [23, 18]], P.waterLight); ball(c, 16, 19, 7.5, 7.5, P.waterLight); c.rect(12, 16, 2, 4, P.snow); },
  water_crystal: (c) => gem(c, P.waterLight),
  slime_core: (c) => { ball(c, 16, 17, 10, 10, P.grass); ball(c, 16, 17, 5, 5, P.lime); c.rect(12, 11, 3, 2, P.snow); },
  starfish_fragment: (c) => { c.polygon([[6, 26], [14, 6], [18, 8], [14, 26]], P.orange); c.polygon([[14, 26], [26, 14], [27, 18], [17, 28]], P.orange); for (const [x, y] of [[12, 12], [12, 18], [20, 20]]) c.put(x, y, P.yellow); },
  coral_dust: (c) => { ball(c, 16, 22, 12, 6, P.pink); for (let k = 0; k < 14; k++) c.put(6 + ((k * 7) % 20), 17 + ((k * 5) % 9), k % 2 ? P.coral : P.paper); },
  glowing_starfish: (c) => { starShape(c, 16, 17, 13, P.yellow); starShape(c, 16, 17, 7, P.paper); glint(c, 5, 5); glint(c, 27, 6); },
  star_crystal: (c) => { gem(c, P.gold, 10); starShape(c, 16, 14, 5, P.paper); },
  urchin_spine: (c) => { for (const [x0, y0, x1, y1] of [[5, 27, 25, 5], [8, 28, 28, 12], [4, 20, 20, 4]]) thick(c, x0, y0, x1, y1, 2, P.violet); },
  urchin_shell: (c) => { ball(c, 16, 18, 11, 9, P.lavender); for (let k = 0; k < 12; k++) { const a = (k / 12) * Math.PI * 2; c.put(Math.round(16 + Math.cos(a) * 7), Math.round(18 + Math.sin(a) * 6), P.paper); } },
  venomous_spine: (c) => { thick(c, 6, 26, 26, 6, 3, P.plum); c.rect(24, 4, 4, 4, P.lime); c.put(20, 10, P.lime); c.put(12, 20, P.lime); },
  black_pearl: (c) => { ball(c, 16, 17, 8, 8, P.plum); c.rect(12, 13, 2, 2, P.lavender); glint(c, 24, 8, P.lavender); },
  seabird_feather: (c) => { c.polygon([[6, 27], [20, 5], [27, 6], [12, 26]], P.snow); c.line(6, 28, 24, 6, P.stone); c.polygon([[20, 5], [27, 6], [24, 11]], P.stoneLight); },
  pirate_cloth: (c) => { c.polygon([[4, 6], [28, 8], [26, 26], [6, 24]], P.ink); c.each(4, 6, 25, 21, (x, y) => (c.alpha(x, y) > 0 && hash2(x, y, 2) < 0.05 ? P.plum : null)); ball(c, 16, 14, 4, 4, P.snow); c.rect(13, 17, 6, 2, P.snow); c.line(10, 20, 22, 24, P.snow); c.line(22, 20, 10, 24, P.snow); },
  pirate_coin: (c) => { ball(c, 16, 16, 12, 12, P.gold); ball(c, 16, 16, 9, 9, lighten(P.gold, 0.12)); ball(c, 16, 15, 3.4, 3.4, darken(P.gold, 0.3)); c.rect(14, 18, 5, 2, darken(P.gold, 0.3)); c.put(8, 9, P.paper); },
  torn_treasure_map: (c) => { c.polygon([[4, 6], [27, 5], [28, 16], [24, 20], [27, 27], [5, 27], [6, 18]], P.cream); c.line(8, 22, 14, 16, P.wine); c.line(14, 16, 18, 18, P.wine); c.line(19, 12, 23, 16, P.berry); c.line(23, 12, 19, 16, P.berry); c.rect(8, 9, 5, 4, P.grassLight); },
  shell_armor: (c) => { c.polygon([[5, 7], [27, 7], [25, 22], [16, 29], [7, 22]], P.peach); for (const x of [10, 16, 22]) c.line(16, 9, x, 26, darken(P.peach, 0.2)); c.hline(5, 27, 7, P.coral); },
  shell_lantern: (c) => { c.vline(16, 2, 6, P.bark); ball(c, 16, 17, 10, 10, P.peach); for (const dx of [-6, -2, 2, 6]) c.line(16, 8, 16 + dx, 26, darken(P.peach, 0.15)); ball(c, 16, 18, 5, 5, P.yellow); c.put(15, 16, P.paper); },
  starfish_lamp: (c) => { c.rect(13, 22, 6, 7, P.wood); c.rect(9, 27, 14, 2, P.bark); starShape(c, 16, 13, 11, P.orange); starShape(c, 16, 13, 5, P.yellow); },
  // crafted goods
  rope: (c) => { for (let r = 10; r > 2; r -= 3) c.each(4, 4, 24, 24, (x, y) => (Math.abs(Math.hypot(x + 0.5 - 16, y + 0.5 - 16) - r) < 1.4 ? ((x + y) % 3 ? P.straw : darken(P.straw, 0.25)) : null)); thick(c, 25, 18, 28, 28, 2, P.straw); },
  fabric: (c) => { c.rect(4, 9, 24, 16, P.lavender); c.each(4, 9, 24, 16, (x, y) => ((x + y) % 6 === 0 ? lighten(P.lavender, 0.25) : null)); ball(c, 26, 17, 3, 8, darken(P.lavender, 0.1)); c.vline(8, 9, 24, P.paper); },
  iron_bar: (c) => { c.polygon([[4, 22], [10, 12], [28, 12], [24, 22]], P.stonePale); c.polygon([[4, 22], [24, 22], [24, 27], [4, 27]], P.stoneLight); c.polygon([[24, 22], [28, 12], [28, 17], [24, 27]], P.stone); },
  iron_nail: (c) => { thick(c, 8, 26, 22, 8, 3, P.stoneLight); thick(c, 18, 5, 26, 11, 3, P.stonePale); c.line(9, 27, 6, 29, P.stone); },
  krathong: (c) => { ball(c, 16, 22, 13, 6, P.grassDark); for (let k = 0; k < 6; k++) c.polygon([[6 + k * 4, 21], [8 + k * 4, 13], [10 + k * 4, 21]], k % 2 ? P.grass : P.grassLight); c.polygon([[12, 18], [16, 10], [20, 18]], P.pink); c.rect(15, 3, 2, 8, P.petal); c.put(15, 2, P.gold); },
  christmas_ornament: (c) => { ball(c, 16, 18, 10, 10, P.berry); c.rect(13, 5, 6, 4, P.gold); c.line(10, 16, 22, 16, P.gold); c.rect(11, 13, 3, 2, P.paper); },
  // cooked dishes
  steamed_rice: (c) => bowl(c, P.blue, [P.paper, P.snow], { steam: true }),
  wild_cherry_jam: (c) => { c.rect(8, 11, 16, 17, P.berry); c.rect(7, 6, 18, 6, P.paper); c.each(7, 6, 18, 6, (x, y) => ((x + y) % 4 === 0 ? P.berry : null)); c.rect(10, 17, 12, 6, P.cream); c.rect(14, 18, 4, 4, P.berry); c.vline(10, 13, 26, lighten(P.berry, 0.4)); },
  grilled_fish: (c) => plate(c, (cc) => fish(cc, { body: P.woodLight, len: 12, tall: 5, cooked: true })),
  rice_ball: (c) => { c.polygon([[16, 5], [28, 26], [4, 26]], P.paper); c.rect(9, 20, 14, 7, P.ink); c.put(14, 12, P.gold); },
  garden_salad: (c) => bowl(c, P.petal, [P.grass, P.lime, P.berry, P.grassLight]),
  vegetable_soup: (c) => bowl(c, P.brick, [P.orange, P.grassLight], { soup: P.autumnLight, steam: true }),
  fish_soup: (c) => bowl(c, P.navy, [P.paper, P.grass], { soup: P.cream, steam: true }),
  vegetable_rice_bowl: (c) => bowl(c, P.teal, [P.paper, P.orange, P.grass]),
  fishermans_rice_bowl: (c) => bowl(c, P.navy, [P.paper, P.coral, P.stonePale]),
  hearty_farm_stew: (c) => bowl(c, P.bark, [P.orange, P.soil, P.grassLight], { soup: P.wood, steam: true }),
  miners_stew: (c) => bowl(c, P.stoneDark, [P.soil, P.straw, P.orange], { soup: P.bark, steam: true }),
  deluxe_grilled_fish: (c) => plate(c, (cc) => { fish(cc, { body: P.autumnLight, len: 12, tall: 6, cooked: true }); cc.rect(6, 23, 3, 2, P.yellow); cc.rect(24, 23, 3, 2, P.grassLight); }),
  harvest_curry: (c) => bowl(c, P.petal, [P.paper, P.orange], { soup: P.autumn }),
  quillowmeade_bento: (c) => { c.rect(3, 8, 26, 19, P.berry); c.rect(5, 10, 22, 15, P.wine); c.rect(6, 11, 10, 13, P.paper); c.rect(17, 11, 9, 6, P.orange); c.rect(17, 18, 4, 6, P.grassLight); c.rect(22, 18, 4, 6, P.yellow); c.put(11, 16, P.berry); },
  valley_feast: (c) => { ball(c, 16, 22, 14, 6, P.paper, { flat: 0.3 }); ball(c, 16, 16, 9, 7, P.autumnLight); c.line(12, 11, 20, 19, P.wood); ball(c, 7, 18, 3, 3, P.berry); ball(c, 25, 18, 3, 3, P.grassLight); c.rect(14, 5, 4, 4, P.grass); },
  bread: (c) => { ball(c, 16, 18, 13, 9, P.woodLight); ball(c, 16, 16, 12, 7, lighten(P.woodLight, 0.1)); for (const x of [10, 16, 22]) c.line(x - 2, 13, x + 2, 19, P.wood); },
  grilled_shellstripe: (c) => plate(c, (cc) => fish(cc, { body: P.peach, stripe: P.coral, len: 11, tall: 5, cooked: true })),
  coral_fish_soup: (c) => bowl(c, P.coral, [P.pink, P.paper], { soup: P.peach, steam: true }),
  moonpearl_soup: (c) => { bowl(c, P.lavender, [P.snow, P.foam], { soup: mix(P.foam, P.lavender, 0.4), steam: true }); glint(c, 26, 6, P.gold); },
  // animal goods and others
  egg: (c) => { ball(c, 16, 17, 9, 11, P.petal); c.rect(11, 11, 2, 3, P.paper); },
  milk: (c) => { c.rect(9, 10, 14, 18, P.paper); c.polygon([[9, 10], [16, 4], [23, 10]], P.snowShadow); c.rect(9, 16, 14, 6, P.blue); ball(c, 16, 19, 2.5, 2, P.paper); },
  hay: (c) => { c.rect(4, 10, 24, 16, P.straw); c.each(4, 10, 24, 16, (x, y) => (hash2(x, y, 4) < 0.2 ? darken(P.straw, 0.2) : hash2(x, y, 5) < 0.1 ? P.gold : null)); for (const x of [10, 22]) c.vline(x, 10, 25, P.bark); c.hline(4, 27, 10, lighten(P.straw, 0.3)); },
  salt: (c) => { c.rect(10, 10, 12, 18, P.snow); ball(c, 16, 10, 6, 3, P.stoneLight); for (const x of [13, 16, 19]) c.put(x, 9, P.stoneDark); c.rect(10, 17, 12, 5, P.blue); },
  // event decorations
  halloween_smiling_pumpkin_lantern: (c) => { ball(c, 16, 18, 12, 10, P.orange); c.polygon([[10, 13], [13, 13], [11, 16]], P.yellow); c.polygon([[19, 13], [22, 13], [21, 16]], P.yellow); c.polygon([[9, 20], [23, 20], [16, 25]], P.yellow); c.rect(15, 5, 3, 4, P.grassDark); },
  halloween_pumpkin_haystack: (c) => { c.rect(4, 17, 24, 11, P.straw); c.vline(10, 17, 27, P.bark); c.vline(22, 17, 27, P.bark); ball(c, 16, 12, 7, 6, P.orange); c.rect(15, 4, 2, 3, P.grassDark); },
  halloween_little_ghost_lantern: (c) => { c.polygon([[8, 28], [8, 12], [16, 4], [24, 12], [24, 28], [20, 25], [16, 28], [12, 25]], P.snow); c.rect(12, 13, 2, 3, P.ink); c.rect(18, 13, 2, 3, P.ink); ball(c, 16, 21, 3, 2, P.yellow); },
  halloween_arch: (c) => { for (const x of [5, 23]) c.rect(x, 8, 4, 21, P.plum); c.each(4, 3, 25, 12, (x, y) => (Math.abs(Math.hypot(x + 0.5 - 16, (y + 0.5 - 14) * 1.3) - 11) < 2 ? P.violet : null)); c.polygon([[12, 7], [16, 10], [20, 7], [16, 13]], P.ink); for (const [x, y] of [[8, 10], [24, 10], [16, 4]]) ball(c, x, y, 2, 2, P.orange); },
  halloween_pumpkin_lamp_post: (c) => { c.rect(15, 10, 2, 18, P.ink); c.rect(11, 27, 10, 2, P.ink); ball(c, 16, 8, 6, 5, P.orange); c.rect(14, 7, 4, 2, P.yellow); },
  halloween_pumpkin_fence: (c) => { for (const x of [6, 16, 26]) c.rect(x - 1, 10, 3, 18, P.barkDark); c.rect(4, 14, 24, 2, P.bark); c.rect(4, 21, 24, 2, P.bark); ball(c, 16, 8, 5, 4, P.orange); },
  halloween_pumpkin_scarecrow: (c) => { c.rect(15, 10, 2, 19, P.wood); c.rect(6, 13, 20, 2, P.wood); c.rect(10, 13, 12, 9, P.violet); ball(c, 16, 8, 6, 5, P.orange); c.polygon([[9, 4], [23, 4], [16, -2]], P.ink); c.rect(8, 3, 16, 2, P.ink); },
  halloween_little_ghost_sofa: (c) => { c.rect(4, 14, 24, 12, P.lavender); c.rect(4, 10, 24, 6, P.violet); c.rect(3, 14, 4, 12, P.violet); c.rect(25, 14, 4, 12, P.violet); c.polygon([[12, 14], [12, 6], [16, 3], [20, 6], [20, 14]], P.snow); c.put(14, 7, P.ink); c.put(18, 7, P.ink); },
  halloween_pumpkin_bed: (c) => { c.rect(4, 10, 24, 16, P.orange); c.rect(6, 16, 20, 9, P.violet); ball(c, 11, 13, 4, 2.5, P.paper); c.rect(3, 8, 3, 20, P.bark); c.rect(26, 12, 3, 16, P.bark); },
  halloween_magic_bookshelf: (c) => { c.rect(6, 4, 20, 25, P.barkDark); for (const y of [12, 20]) c.rect(6, y, 20, 2, P.bark); const hues = [P.violet, P.orange, P.grass, P.berry, P.lavender]; for (let k = 0; k < 12; k++) c.rect(8 + (k % 6) * 3, 6 + Math.floor(k / 6) * 8, 2, 6, hues[k % 5] ?? P.violet); glint(c, 22, 24, P.lime); },
  halloween_dining_table: (c) => { c.rect(3, 13, 26, 5, P.plum); c.rect(5, 18, 3, 10, P.ink); c.rect(24, 18, 3, 10, P.ink); c.rect(14, 6, 4, 7, P.petal); ball(c, 16, 5, 1.5, 2, P.orange); },
  halloween_pumpkin_bedside_lamp: (c) => { ball(c, 16, 22, 8, 6, P.orange); c.rect(15, 8, 2, 10, P.ink); c.polygon([[9, 11], [23, 11], [20, 3], [12, 3]], P.yellow); },
  halloween_spirit_tree: (c) => { thick(c, 16, 29, 16, 14, 4, P.plum); for (const [x, y] of [[8, 8], [24, 8], [16, 4], [6, 15], [26, 15]]) thick(c, 16, 16, x, y, 2, P.plum); for (const [x, y] of [[8, 8], [24, 8], [16, 4]]) ball(c, x, y, 3, 3, P.lavender); },
  halloween_pumpkin_fountain: (c) => { ball(c, 16, 22, 13, 7, P.orange); ball(c, 16, 20, 10, 4, P.violet); c.rect(14, 8, 4, 12, P.orange); ball(c, 16, 8, 5, 3, P.orange); c.vline(16, 2, 6, P.lavender); },
  halloween_magic_gazebo: (c) => { c.polygon([[3, 12], [16, 2], [29, 12]], P.violet); for (const x of [5, 26]) c.rect(x, 12, 2, 16, P.plum); c.rect(3, 26, 26, 3, P.stone); ball(c, 16, 17, 3, 3, P.yellow); glint(c, 16, 17); },
  halloween_ghost_house: (c) => { c.rect(6, 13, 20, 15, P.stone); c.polygon([[3, 14], [16, 3], [29, 14]], P.plum); c.rect(14, 19, 5, 9, P.ink); c.rect(8, 16, 4, 4, P.yellow); c.rect(20, 16, 4, 4, P.yellow); c.polygon([[22, 6], [27, 2], [26, 8]], P.snow); },
  xmas_gift_pile: (c) => { for (const [x, y, w, h, col, rib] of /** @type {Array<[number, number, number, number, RGBA, RGBA]>} */ ([[3, 16, 14, 12, P.berry, P.gold], [15, 12, 14, 16, P.grass, P.berry], [9, 5, 12, 10, P.blue, P.paper]])) { c.rect(x, y, w, h, col); c.vline(x + Math.floor(w / 2), y, y + h - 1, rib); c.hline(x, x + w - 1, y + 2, rib); } },
  xmas_snowman: (c) => { ball(c, 16, 22, 9, 7, P.snow); ball(c, 16, 11, 6, 6, P.snow); c.rect(11, 3, 10, 3, P.ink); c.rect(13, 0, 6, 4, P.ink); c.put(14, 10, P.ink); c.put(18, 10, P.ink); c.rect(16, 12, 4, 1, P.orange); c.rect(10, 16, 12, 2, P.berry); },
  xmas_little_tree: (c) => { c.polygon([[16, 3], [27, 25], [5, 25]], P.grassDark); c.rect(14, 25, 4, 4, P.bark); for (const [x, y, col] of /** @type {Array<[number, number, RGBA]>} */ ([[13, 12, P.berry], [19, 17, P.gold], [11, 21, P.blue], [21, 22, P.berry]])) ball(c, x, y, 1.6, 1.6, col); starShape(c, 16, 4, 3, P.gold); },
};

// pickaxes, axes and swords by metal
for (const [id, m] of /** @type {Array<[string, keyof typeof METAL]>} */ ([['axe', 'plain'], ['copper_axe', 'copper'], ['steel_axe', 'steel']]))
  ICONS[id] = (c) => { handle(c, 9, 28, 20, 5); c.polygon([[16, 5], [26, 3], [28, 14], [19, 13]], metal(m)); c.line(27, 4, 28, 13, lighten(metal(m), 0.4)); };
for (const [id, m] of /** @type {Array<[string, keyof typeof METAL]>} */ ([['basic_pickaxe', 'stone'], ['copper_pickaxe', 'copper'], ['iron_pickaxe', 'iron'], ['gold_pickaxe', 'gold']]))
  ICONS[id] = (c) => { handle(c, 8, 28, 22, 8); c.each(2, 2, 28, 16, (x, y) => (Math.abs(Math.hypot(x + 0.5 - 18, (y + 0.5 - 16) * 1.2) - 12) < 1.8 && y < 13 ? metal(m) : null)); };
for (const [id, m] of /** @type {Array<[string, keyof typeof METAL]>} */ ([['wooden_sword', 'wood'], ['stone_sword', 'stone'], ['iron_sword', 'iron']]))
  ICONS[id] = (c) => { thick(c, 11, 21, 26, 5, 4, metal(m)); thick(c, 12, 19, 25, 6, 1, lighten(metal(m), 0.4)); thick(c, 6, 20, 13, 27, 2, P.gold); thick(c, 5, 27, 10, 22, 3, P.bark); ball(c, 4, 29, 1.8, 1.8, P.gold); };
for (const [id, mini] of [['recipe_copper_axe', 'copper_axe'], ['recipe_iron_axe', 'steel_axe'], ['recipe_copper_pickaxe', 'copper_pickaxe'], ['recipe_iron_pickaxe', 'iron_pickaxe'], ['recipe_gold_pickaxe', 'gold_pickaxe']])
  ICONS[/** @type {string} */ (id)] = (c) => scroll(c, ICONS[/** @type {string} */ (mini)]);
for (const [id, f] of Object.entries(FISH)) ICONS[id] = (c) => fish(c, f);
ICONS.swamp_eel = (c) => { for (let k = 0; k < 24; k++) { const x = 4 + k; const y = 16 + Math.round(Math.sin(k / 3.5) * 5); c.rect(x, y - 2, 2, 5, k % 5 === 0 ? darken(P.moss, 0.2) : P.moss); } c.put(5, 14 + Math.round(Math.sin(0) * 5), P.ink); };

// furniture items (crafted) and the shared furniture sheet
/** @type {Record<string, Painter>} */
const FURNITURE = {
  chair_wood: (c) => chairIcon(c, P.wood, P.woodLight),
  chair_wicker: (c) => { chairIcon(c, P.straw, lighten(P.straw, 0.2)); c.each(6, 4, 20, 24, (x, y) => (c.alpha(x, y) > 0 && (x + y) % 3 === 0 ? darken(P.straw, 0.2) : null)); },
  chair_blue: (c) => chairIcon(c, P.wood, P.blue),
  table_coffee: (c) => tableIcon(c, P.woodLight, 14),
  table_work: (c) => { tableIcon(c, P.wood, 10); c.rect(8, 6, 8, 4, P.paper); c.rect(20, 5, 3, 5, P.stoneLight); },
  table_dining: (c) => { tableIcon(c, P.woodLight, 10); c.rect(6, 8, 20, 3, P.petal); },
  sofa_brown: (c) => sofaIcon(c, P.bark),
  sofa_cream: (c) => sofaIcon(c, P.cream),
  sofa_green: (c) => sofaIcon(c, P.grassDark),
  bed_plain: (c) => bedIcon(c, P.wood, P.paper),
  bed_dark: (c) => bedIcon(c, P.barkDark, P.navy),
  bed_floral: (c) => { bedIcon(c, P.woodLight, P.petal); for (const [x, y] of [[10, 19], [16, 22], [22, 19]]) { c.put(x, y, P.pink); c.put(x + 1, y, P.yellow); } },
  bed_pink: (c) => bedIcon(c, P.petal, P.pink),
  fence_rail: (c) => fenceIcon(c, P.wood, 'rail'),
  fence_picket: (c) => fenceIcon(c, P.woodLight, 'picket'),
  fence_plank_vine: (c) => { fenceIcon(c, P.wood, 'plank'); vine(c); },
  fence_vine_lattice: (c) => { fenceIcon(c, P.woodLight, 'lattice'); vine(c); },
  fence_white_picket: (c) => fenceIcon(c, P.petal, 'picket'),
  fence_rustic_flower: (c) => { fenceIcon(c, P.bark, 'rail'); for (const x of [9, 16, 23]) { c.put(x, 22, P.pink); c.put(x + 1, 23, P.yellow); } },
  fence_hedge: (c) => foliage(c, [[8, 18, 7], [16, 16, 8], [24, 18, 7]], GREEN, 4),
  fence_stone_wall: (c) => { for (let y = 10; y < 28; y += 6) for (let x = (y / 6) % 2 ? 2 : 5; x < 28; x += 8) { ball(c, x + 3, y + 2.5, 3.8, 3, P.stoneLight); } },
  fence_iron_stone: (c) => { c.rect(3, 20, 26, 8, P.stone); c.hline(3, 28, 20, P.stonePale); for (let x = 5; x < 28; x += 4) { c.vline(x, 6, 19, P.stoneDark); c.put(x, 5, P.stoneDark); } c.hline(4, 27, 10, P.stoneDark); },
};

/** @param {Canvas} c @param {RGBA} frame @param {RGBA} seat */
function chairIcon(c, frame, seat) { c.rect(9, 4, 14, 12, frame); c.rect(11, 6, 10, 8, seat); c.rect(8, 16, 16, 5, seat); c.rect(9, 21, 3, 8, frame); c.rect(20, 21, 3, 8, frame); }
/** @param {Canvas} c @param {RGBA} wood @param {number} top */
function tableIcon(c, wood, top) { c.rect(3, top, 26, 5, lighten(wood, 0.15)); c.rect(3, top + 5, 26, 3, wood); c.rect(5, top + 8, 3, 28 - top - 8, wood); c.rect(24, top + 8, 3, 28 - top - 8, wood); }
/** @param {Canvas} c @param {RGBA} cloth */
function sofaIcon(c, cloth) { c.rect(4, 8, 24, 10, cloth); c.rect(4, 16, 24, 9, lighten(cloth, 0.1)); c.rect(2, 13, 5, 13, darken(cloth, 0.1)); c.rect(25, 13, 5, 13, darken(cloth, 0.1)); c.vline(16, 17, 24, darken(cloth, 0.2)); c.rect(5, 26, 2, 2, P.bark); c.rect(25, 26, 2, 2, P.bark); }
/** @param {Canvas} c @param {RGBA} wood @param {RGBA} cover */
function bedIcon(c, wood, cover) { c.rect(3, 6, 4, 22, wood); c.rect(25, 12, 4, 16, wood); c.rect(6, 12, 20, 12, cover); c.rect(6, 10, 8, 5, P.paper); c.rect(6, 24, 20, 2, darken(wood, 0.1)); }
/** @param {Canvas} c @param {RGBA} wood @param {'rail' | 'picket' | 'plank' | 'lattice'} kind */
function fenceIcon(c, wood, kind) {
  if (kind === 'picket') { for (let x = 3; x < 29; x += 5) c.polygon([[x, 10], [x + 2, 7], [x + 4, 10], [x + 4, 28], [x, 28]], wood); c.rect(2, 14, 28, 2, darken(wood, 0.15)); c.rect(2, 22, 28, 2, darken(wood, 0.15)); return; }
  if (kind === 'plank') { for (let x = 3; x < 29; x += 6) c.rect(x, 8, 5, 20, x % 2 ? wood : lighten(wood, 0.1)); return; }
  for (const x of [4, 26]) c.rect(x - 1, 7, 4, 21, wood);
  if (kind === 'lattice') { for (let k = -20; k < 30; k += 6) { c.line(4 + k, 8, 4 + k + 20, 28, lighten(wood, 0.15)); c.line(4 + k + 20, 8, 4 + k, 28, lighten(wood, 0.15)); } c.each(0, 0, 3, S, () => null); return; }
  c.rect(2, 11, 28, 3, lighten(wood, 0.12)); c.rect(2, 19, 28, 3, lighten(wood, 0.12));
}
/** @param {Canvas} c */
function vine(c) { for (let x = 2; x < 30; x++) { const y = 12 + Math.round(Math.sin(x / 3) * 3); c.put(x, y, P.grass); if (x % 5 === 0) { c.put(x, y - 1, P.grassLight); c.put(x + 1, y + 1, P.grassDark); } } }

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  const { items, crops, furniture } = catalogueIcons();
  /** @type {Array<[string, Painter]>} */
  const jobs = [];
  // a new catalogue row without its own painter gets a wrapped parcel (and a warning) so the run
  // never blocks; give it a painter here
  /** @type {Painter} */
  const parcel = (c) => { c.rect(6, 10, 20, 17, P.woodLight); c.rect(6, 10, 20, 4, lighten(P.woodLight, 0.2)); c.vline(16, 10, 26, P.berry); c.hline(6, 25, 17, P.berry); c.put(15, 8, P.berry); c.put(17, 8, P.berry); };
  for (const id of items) {
    const painter = ICONS[id];
    if (!painter) ctx.log(`no icon painter for item ${id}: painted as a parcel`);
    jobs.push([id, painter ?? parcel]);
  }
  for (const crop of crops) {
    const produce = crop.flower ? flowerIcon(crop.id, crop.hybrid) : VEG[crop.id];
    if (!produce) ctx.log(`no icon painter for crop ${crop.id}: painted as a parcel`);
    jobs.push([crop.id, produce ?? parcel]);
    jobs.push([`${crop.id}_seed`, seedPacket(SEASON[crop.season], produce ?? parcel, crop.hybrid)]);
  }
  for (const id of furniture) {
    const painter = FURNITURE[id];
    if (!painter) ctx.log(`no icon painter for furniture ${id}: painted as a parcel`);
    jobs.push([id, painter ?? parcel]);
  }
  jobs.push(['recipe_furniture', (c) => scroll(c, FURNITURE.chair_wood)]);
  for (const [id, paint] of jobs) {
    const c = new Canvas(S, S);
    paint(c);
    done(c);
    ctx.png(`/assets/items/${id}.png`, c);
  }
}

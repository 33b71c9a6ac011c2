// What every wardrobe item looks like: its cut and colours, by id. The catalogue itself (slots,
// genders, prices, which items have a female sheet) is model/character/wardrobe.json.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { P, mix, lighten, darken } from '../lib/index.mjs';
import { topPainter, bottomPainter, shoePainter, hairPainter } from './_characters-paint.mjs';
import { hatPainter, glassesPainter, facePainter, backPainter } from './_characters-extras.mjs';

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */
/** @typedef {(x: number, y: number) => RGBA} Fill */

const WARDROBE_FILE = join(import.meta.dirname, '../../../model/character/wardrobe.json');

/** @param {string} root */
export function readCatalogue(root) {
  /** @type {{items: Array<{id: string, slot: string, genders: string, sheets: Record<string, string>, overHair?: boolean, onHair?: boolean, overTop?: boolean}>}} */
  const wardrobe = JSON.parse(readFileSync(join(root, 'model/character/wardrobe.json'), 'utf8'));
  return wardrobe.items;
}

/** The folder of each slot under assets/character/<gender>/, from the same catalogue file as the game. */
export const SLOT_FOLDER = /** @type {Record<string, string>} */ (JSON.parse(readFileSync(WARDROBE_FILE, 'utf8')).slotFolders);

// patterns ------------------------------------------------------------------------------------
/** @param {RGBA} a @param {RGBA} b @returns {Fill} */
const stripes = (a, b) => (_x, y) => (y % 2 ? b : a);
/** @param {RGBA} a @param {RGBA} b @returns {Fill} */
const check = (a, b) => (x, y) => ((Math.floor(x / 2) + Math.floor(y / 2)) % 2 ? b : a);
/** @param {RGBA} a @param {RGBA} line @returns {Fill} */
const plaid = (a, line) => (x, y) => (x % 3 === 0 || y % 3 === 0 ? line : a);
/** @param {RGBA} a @param {RGBA} dot @returns {Fill} */
const dots = (a, dot) => (x, y) => ((x * 3 + y * 5) % 7 === 0 ? dot : a);
/** @param {RGBA} a @returns {Fill} */
const denim = (a) => (x, y) => ((x + y * 2) % 5 === 0 ? lighten(a, 0.15) : a);
/** @param {RGBA} a @param {RGBA} b @returns {Fill} */
const knit = (a, b) => (x, y) => ((x + (y % 2)) % 2 === 0 ? a : b);
/** @param {RGBA} a @param {RGBA} gold @returns {Fill} */
const silk = (a, gold) => (x, y) => (y % 3 === 0 && x % 2 === 0 ? mix(a, gold, 0.6) : a);
/** @param {RGBA} a @param {RGBA} b @returns {Fill} */
const patch = (a, b) => (x, y) => ((Math.floor(x / 3) * 7 + Math.floor(y / 2) * 3) % 5 === 0 ? b : a);

const denimBlue = mix(P.navy, P.blue, 0.45);
const khaki = mix(P.straw, P.soil, 0.35);
const black = mix(P.ink, P.stoneDark, 0.35);
const santa = P.berry;
const beige = mix(P.sand, P.woodLight, 0.35);

/** @type {Record<string, import('./_characters-paint.mjs').HairSpec>} */
const HAIR = {
  hair_01: { base: P.bark, style: 'short' },
  hair_02: { base: mix(P.wood, P.brick, 0.35), style: 'tousled' },
  hair_03: { base: mix(P.plum, P.ink, 0.4), style: 'spiky' },
  hair_f01: { base: P.barkDark, style: 'long' },
  hair_f02: { base: mix(P.brick, P.autumn, 0.45), style: 'twin' },
  hair_f03: { base: mix(P.straw, P.wood, 0.45), style: 'bob' },
};

/** @type {Record<string, import('./_characters-paint.mjs').TopSpec>} */
const TOPS = {
  shirt_01: { base: mix(P.grass, P.leafTeal, 0.35), sleeve: 'short' },
  shirt_02: { base: P.roof, fill: check(P.roof, mix(P.roof, P.cream, 0.55)), sleeve: 'long', collar: P.cream, buttons: P.cream },
  shirt_03: { base: P.cream, fill: stripes(P.cream, P.navy), sleeve: 'short' },
  top_f01: { base: P.sky, fill: plain(mix(P.sky, P.blue, 0.25)), sleeve: 'elbow', collar: P.paper, cuff: P.paper, buttons: P.paper },
  top_f02: { base: P.lime, fill: dots(mix(P.lime, P.grassLight, 0.4), P.paper), sleeve: 'short', neck: 'v' },
  top_f03: { base: P.lavender, fill: knit(P.lavender, darken(P.lavender, 0.1)), sleeve: 'long', buttons: P.cream, neck: 'v', cuff: darken(P.lavender, 0.25) },
  top_f_sailor_white: { base: P.paper, sleeve: 'elbow', sailor: P.navy, tie: P.berry, cuff: P.navy },
  top_f_sailor_cream: { base: P.cream, sleeve: 'elbow', sailor: P.wood, tie: P.roofDark, cuff: P.wood },
  top_f_sailor_blue: { base: P.sky, sleeve: 'elbow', sailor: P.paper, tie: P.navy, cuff: P.paper },
  top_f_jacket_red: { base: P.roof, sleeve: 'long', fur: P.cream, length: 1 },
  top_f_jacket_black: { base: black, sleeve: 'long', fur: P.stonePale, length: 1 },
  hoodie_white: { base: P.snow, fill: plain(mix(P.snow, P.stonePale, 0.25)), sleeve: 'long', hood: mix(P.snow, P.stonePale, 0.45), pocket: P.stonePale, length: 1 },
  jacket_blue: { base: P.roofBlue, sleeve: 'long', zip: P.stonePale, collar: darken(P.roofBlue, 0.3), pocket: darken(P.roofBlue, 0.2), length: 1, wide: 0 },
  jacket_brown: { base: P.wood, sleeve: 'long', zip: P.gold, collar: P.barkDark, pocket: darken(P.wood, 0.2), length: 1 },
  jacket_beige: { base: beige, sleeve: 'long', buttons: P.bark, collar: darken(beige, 0.25), pocket: darken(beige, 0.2), length: 1 },
  jacket_green: { base: P.moss, sleeve: 'long', zip: P.cream, collar: P.grassDeep, pocket: darken(P.moss, 0.2), length: 1 },
  coin_top_overalls: { base: P.cream, fill: stripes(P.paper, P.coral), sleeve: 'short', apron: denimBlue, pocket: P.waterLight },
  coin_top_sweater: { base: P.autumn, fill: knit(P.autumnLight, P.autumn), sleeve: 'long', neck: 'high', cuff: P.cream, trim: P.cream },
  coin_top_garden: { base: P.sky, sleeve: 'short', apron: P.grass, pocket: P.grassDark, neck: 'v' },
  coin_top_hoodie: { base: P.grassLight, fill: plain(P.grassLight), sleeve: 'long', hood: P.grass, pocket: P.grassDark, length: 1, zip: P.grassDeep },
  loy_thai_shirt_m: { base: P.gold, fill: silk(mix(P.gold, P.straw, 0.4), P.cream), sleeve: 'long', neck: 'high', buttons: P.wood },
  loy_sabai_f: { base: P.cream, fill: plain(P.cream), sleeve: 'none', sash: mix(P.rose, P.wine, 0.4), bare: true, neck: 'none' },
  xmas_santa_coat_m: { base: santa, sleeve: 'long', trim: P.snow, cuff: P.snow, buttons: P.barkDark, length: 2, collar: P.snow },
  xmas_santa_top_f: { base: santa, sleeve: 'elbow', trim: P.snow, cuff: P.snow, collar: P.snow, buttons: P.gold },
};

/** @param {RGBA} c @returns {Fill} */
function plain(c) {
  return () => c;
}

/** @type {Record<string, import('./_characters-paint.mjs').BottomSpec>} */
const BOTTOMS = {
  pants_01: { base: P.soil, cut: 'trousers', belt: P.barkDark },
  shorts_01: { base: khaki, cut: 'shorts', pockets: darken(khaki, 0.2) },
  pants_02: { base: P.stoneDark, cut: 'trousers', belt: P.ink },
  pants_denim_shorts: { base: denimBlue, fill: denim(denimBlue), cut: 'shorts', cuffs: lighten(denimBlue, 0.3) },
  pants_cargo_shorts_green: { base: P.moss, cut: 'shorts', pockets: darken(P.moss, 0.25) },
  pants_khaki_shorts: { base: mix(P.sand, P.straw, 0.5), cut: 'shorts', belt: P.bark },
  pants_overalls_brown: { base: P.wood, cut: 'overalls', bib: P.wood, pockets: darken(P.wood, 0.2), belt: P.gold },
  pants_black_shorts: { base: black, cut: 'shorts' },
  pants_cargo_beige: { base: beige, cut: 'trousers', pockets: darken(beige, 0.25) },
  pants_cargo_green: { base: P.grassDark, cut: 'trousers', pockets: P.grassDeep },
  pants_jeans_ripped: { base: P.waterLight, fill: denim(mix(P.waterLight, P.water, 0.4)), cut: 'trousers', rips: true },
  pants_plaid: { base: P.roofDark, fill: plaid(P.roofDark, P.gold), cut: 'trousers' },
  pants_denim_navy: { base: P.navy, fill: denim(P.navy), cut: 'trousers', belt: P.bark },
  bottom_f01: { base: P.navy, cut: 'skirt', hem: lighten(P.navy, 0.25) },
  bottom_f02: { base: P.coral, fill: dots(P.coral, P.cream), cut: 'dress', bib: P.coral, hem: P.cream },
  bottom_f03: { base: P.teal, cut: 'capri', cuffs: lighten(P.teal, 0.3) },
  skirt_pink: { base: P.pink, cut: 'skirt', hem: P.paper },
  skirt_blue: { base: P.blue, cut: 'skirt', hem: P.navy },
  skirt_plaid: { base: P.grassDark, fill: plaid(P.grassDark, P.berry), cut: 'skirt' },
  skirt_white: { base: P.paper, cut: 'skirt', hem: P.stonePale },
  skirt_brown: { base: P.wood, cut: 'skirt', hem: P.barkDark, belt: P.barkDark },
  coin_bottom_jeans: { base: denimBlue, fill: patch(denimBlue, P.coral), cut: 'trousers' },
  coin_skirt_floral: { base: P.cream, fill: dots(P.cream, P.rose), cut: 'long_skirt', hem: P.rose },
  loy_chong_kraben_m: { base: P.roofBlue, fill: silk(P.roofBlue, P.gold), cut: 'kraben', belt: P.gold },
  loy_pha_sin_f: { base: P.violet, fill: silk(P.violet, P.pink), cut: 'sin', band: P.gold, hem: P.gold },
  loy_chong_kraben_navy_m: { base: P.navy, fill: silk(P.navy, P.gold), cut: 'kraben', belt: P.gold },
  loy_pha_sin_gold_f: { base: P.gold, fill: silk(P.gold, P.wood), cut: 'sin', band: P.roofDark, hem: P.roofDark },
  xmas_santa_pants_m: { base: santa, cut: 'trousers', belt: P.ink },
  xmas_santa_skirt_f: { base: santa, cut: 'skirt', hem: P.snow, belt: P.ink },
};

/** @type {Record<string, import('./_characters-paint.mjs').ShoeSpec>} */
const SHOES = {
  shoes_01: { base: P.bark, sole: P.barkDark, cut: 'shoe' },
  boots_01: { base: P.yellow, sole: P.wood, cut: 'boot' },
  shoes_02: { base: P.roofBlue, sole: P.paper, cut: 'sneaker' },
  shoes_f03: { base: P.roofDark, sole: P.wine, cut: 'flat' },
  boots_hiker: { base: P.wood, sole: P.barkDark, cut: 'boot', lace: P.roof },
  boots_black: { base: black, sole: P.ink, cut: 'boot' },
  sneakers_navy: { base: P.navy, sole: P.paper, cut: 'sneaker', lace: P.paper },
  loafers_tan: { base: P.woodLight, sole: P.bark, cut: 'loafer' },
  sneakers_blue: { base: P.blue, sole: P.paper, cut: 'sneaker', lace: P.paper },
  boots_fur: { base: P.woodLight, sole: P.bark, cut: 'fur', trim: P.cream },
  sneakers_white: { base: P.snow, sole: P.stonePale, cut: 'sneaker', lace: P.blue },
  sneakers_red: { base: P.roof, sole: P.paper, cut: 'sneaker', lace: P.paper },
  hightops_blue: { base: P.waterLight, sole: P.paper, cut: 'hightop', lace: P.paper },
  maryjanes_black: { base: black, sole: P.ink, cut: 'flat' },
  loafers_black: { base: black, sole: P.ink, cut: 'loafer' },
  sneakers_pink: { base: P.pink, sole: P.paper, cut: 'sneaker', lace: P.paper },
  sneakers_black: { base: black, sole: P.paper, cut: 'sneaker', lace: P.paper },
  boots_cream: { base: P.cream, sole: P.wood, cut: 'boot' },
  coin_boots: { base: P.grass, sole: P.grassDeep, cut: 'boot', trim: P.yellow },
  xmas_santa_boots_m: { base: P.ink, sole: P.ink, cut: 'boot', trim: P.snow },
  xmas_santa_boots_f: { base: santa, sole: P.wine, cut: 'fur', trim: P.snow },
};

/** @type {Record<string, import('./_characters-extras.mjs').HatSpec>} */
const HATS = {
  hat_cap_blue: { cut: 'cap', base: P.roofBlue, accent: P.paper },
  hat_beanie_blue: { cut: 'beanie', base: P.blue, band: P.navy },
  hat_straw: { cut: 'straw', base: P.straw, band: P.roof },
  hat_explorer: { cut: 'explorer', base: P.sand, band: P.wood },
  hat_aviator: { cut: 'aviator', base: P.wood, band: P.cream },
  hat_beret_red: { cut: 'beret', base: P.berry },
  hat_newsboy: { cut: 'newsboy', base: P.stone, band: P.stoneDark },
  hat_sun_white: { cut: 'sun', base: P.paper, band: P.sky, accent: P.pink },
  hat_cat_ears: { cut: 'ears', base: P.ink, band: P.ink, accent: P.pink },
  hat_aviator_dark: { cut: 'aviator', base: P.barkDark, band: P.stonePale },
  hat_ski_blue: { cut: 'ski', base: P.water, band: P.navy, accent: P.snow, pompom: P.snow },
  hat_beanie_pink: { cut: 'beanie', base: P.pink, band: mix(P.pink, P.rose, 0.5), pompom: P.paper },
  hat_cap_black: { cut: 'cap', base: black, accent: P.roof },
  coin_hat_flower: { cut: 'flower', base: P.straw, band: P.grass, accent: P.petal },
  coin_cat_ear_band: { cut: 'ears', base: P.autumn, band: P.autumn, accent: P.cream },
  coin_hat_traveler: { cut: 'traveler', base: P.bark, band: P.roofDark, accent: P.teal },
  coin_hair_bow: { cut: 'bow', base: P.rose },
  xmas_santa_hat: { cut: 'santa', base: santa },
  xmas_reindeer_band: { cut: 'antlers', base: P.wood, band: P.roofDark },
};

/** @type {Record<string, import('./_characters-extras.mjs').GlassesSpec | import('./_characters-extras.mjs').FaceSpec>} */
const FACE = {
  glasses_round: { cut: 'round', base: P.barkDark },
  glasses_square: { cut: 'square', base: P.ink },
  sunglasses: { cut: 'square', base: P.ink, lens: P.plum },
  monocle: { cut: 'monocle', base: P.gold },
  eyepatch: { cut: 'patch', base: P.ink },
  coin_glasses_round: { cut: 'round', base: P.gold },
  coin_fox_mask: { cut: 'fox', base: P.paper },
  plaster: { cut: 'plaster', base: P.sand },
  coin_earrings_flower: { cut: 'earrings', base: P.pink, accent: P.yellow },
  lollipop: { cut: 'lollipop', base: P.pink, accent: P.paper },
  leaf: { cut: 'leaf', base: P.grassLight },
  coin_scarf: { cut: 'scarf', base: P.roof, accent: P.cream },
};

/** @type {Record<string, import('./_characters-extras.mjs').BackSpec>} */
const BACK = {
  backpack_tan: { cut: 'pack', base: P.woodLight, accent: P.wood },
  backpack_blue: { cut: 'pack', base: P.roofBlue, accent: P.sky },
  backpack_green: { cut: 'pack', base: P.grass, accent: P.lime },
  backpack_black: { cut: 'pack', base: black, accent: P.stone },
  backpack_cat: { cut: 'critter', critter: 'cat', base: P.autumnLight, accent: P.autumn },
  guitar_case: { cut: 'guitar', base: P.wood },
  crossbody_black: { cut: 'crossbody', base: black, accent: P.gold },
  backpack_pink: { cut: 'pack', base: P.pink, accent: P.paper },
  satchel_pink: { cut: 'satchel', base: P.pink, accent: P.gold },
  backpack_mini_cream: { cut: 'mini', base: P.cream, accent: P.sand },
  backpack_bow_pink: { cut: 'pack', base: P.pink, accent: P.paper, bow: P.berry },
  tote_tan: { cut: 'tote', base: P.sand, accent: P.grass },
  backpack_wings: { cut: 'wings', base: P.paper, accent: P.sky },
  backpack_chick: { cut: 'critter', critter: 'chick', base: P.yellow, accent: P.orange },
  backpack_bear: { cut: 'critter', critter: 'bear', base: P.wood, accent: P.bark },
  backpack_bunny: { cut: 'critter', critter: 'bunny', base: P.paper, accent: P.pink },
  coin_satchel: { cut: 'satchel', base: P.bark, accent: P.gold },
};

/**
 * The painters of one item: its main sheet and, for back items, the part drawn over the hair.
 * @param {{id: string, slot: string}} item
 */
export function itemPainters(item) {
  const { id, slot } = item;
  const need = /** @template T @param {T | undefined} v @returns {T} */ (v) => {
    if (!v) throw new Error(`no art for wardrobe item ${id}`);
    return v;
  };
  switch (slot) {
    case 'hair':
      return { main: hairPainter(need(HAIR[id])) };
    case 'top':
      return { main: topPainter(need(TOPS[id])) };
    case 'bottom':
      return { main: bottomPainter(need(BOTTOMS[id])) };
    case 'shoes':
      return { main: shoePainter(need(SHOES[id])) };
    case 'hat':
      return { main: hatPainter(need(HATS[id])) };
    case 'glasses':
      return { main: glassesPainter(/** @type {import('./_characters-extras.mjs').GlassesSpec} */ (need(FACE[id]))) };
    case 'cheek':
    case 'mouth':
      return { main: facePainter(/** @type {import('./_characters-extras.mjs').FaceSpec} */ (need(FACE[id]))) };
    case 'back': {
      const spec = need(BACK[id]);
      return { main: backPainter(spec, 'main'), over: backPainter(spec, 'over') };
    }
    default:
      throw new Error(`unknown slot ${slot} of ${id}`);
  }
}

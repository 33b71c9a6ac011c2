// Indoor tile sets: the farmhouse (13 × 1) and the three shops (8 × 8 each, same layout).
import { P, mix, darken, lighten, tileSheet, Canvas } from '../lib/index.mjs';
import { T } from '../lib/terrain.mjs';
import { ROOM_STYLES, floorMaterial, paintWall, paintWindow, paintRug } from '../lib/room.mjs';
import { HOUSE, SHOP } from './_tile-indices.mjs';

/** @typedef {import('../lib/room.mjs').RoomStyle} RoomStyle */

/** @param {RoomStyle} s */
function floorTile(s, shade = 0) {
  const f = floorMaterial(s);
  const c = new Canvas(T, T);
  for (let y = 0; y < T; y++) for (let x = 0; x < T; x++) c.put(x, y, shade ? darken(f(x, y), shade) : f(x, y));
  return c;
}

/** A wall tile cut from a painted two-row wall band: row 0 upper, row 1 lower. @param {RoomStyle} s @param {0 | 1} row */
function wallTile(s, row, extra = (/** @type {Canvas} */ _c) => {}) {
  const band = new Canvas(T, T * 2);
  paintWall(band, s, 2);
  extra(band);
  return band.crop(0, row * T, T, T);
}

/** @param {RoomStyle} s */
function mat(s) {
  const c = floorTile(s);
  c.rect(3, 6, 26, 20, darken(s.rugAccent, 0.35));
  c.rect(4, 7, 24, 18, mix(s.rugAccent, P.straw, 0.5));
  for (let y = 9; y < 24; y += 2) c.hline(6, 25, y, darken(mix(s.rugAccent, P.straw, 0.5), 0.15));
  return c;
}

/** Small props on a floor tile. @param {RoomStyle} s @param {string} kind */
function prop(s, kind) {
  const c = floorTile(s);
  const o = new Canvas(T, T);
  if (kind === 'crate') {
    o.rect(5, 8, 22, 20, P.wood).rect(5, 8, 22, 3, P.woodLight).line(6, 12, 25, 26, P.bark).line(6, 26, 25, 12, P.bark);
  } else if (kind === 'barrel') {
    o.ellipse(16, 18, 10, 12, P.wood).rect(6, 11, 20, 2, P.stone).rect(6, 23, 20, 2, P.stone).ellipse(16, 9, 9, 3, P.woodLight);
  } else if (kind === 'sack') {
    o.ellipse(16, 20, 10, 9, P.straw).ellipse(16, 10, 5, 4, P.straw).rect(12, 12, 8, 2, P.wood);
  } else if (kind === 'potPlant') {
    o.rect(11, 19, 10, 9, P.brick).rect(10, 18, 12, 3, lighten(P.brick, 0.2));
    o.ellipse(16, 12, 8, 7, P.grass).ellipse(12, 9, 4, 4, P.grassLight).ellipse(20, 14, 4, 3, P.grassDark);
  } else if (kind === 'counter' || kind === 'counterLeft' || kind === 'counterRight' || kind === 'counterTop') {
    const top = kind === 'counterTop' ? 0 : 6;
    o.rect(0, top, T, T - top, s.trim).rect(0, top, T, 6, lighten(s.trim, 0.3)).hline(0, T - 1, top + 6, darken(s.trim, 0.3));
    for (let x = 4; x < T; x += 10) o.vline(x, top + 9, T - 3, darken(s.trim, 0.2));
    if (kind === 'counterLeft') o.vline(0, top, T - 1, darken(s.trim, 0.5));
    if (kind === 'counterRight') o.vline(T - 1, top, T - 1, darken(s.trim, 0.5));
  }
  o.rimLight(0.3, 0.3).outline();
  return c.blit(o, 0, 0);
}

/** The eight-by-eight shop set in one style. @param {RoomStyle} s */
function shopSet(s) {
  const tiles = /** @type {Canvas[]} */ (new Array(64));
  tiles[SHOP.floor] = floorTile(s);
  tiles[SHOP.floor2] = floorTile({ ...s, floor: lighten(s.floor, 0.08) });
  tiles[SHOP.floor3] = floorTile({ ...s, floor: darken(s.floor, 0.06) });
  tiles[SHOP.floorShade] = floorTile(s, 0.22);
  tiles[SHOP.doormat] = mat(s);
  const rug = new Canvas(T * 2, T);
  paintRug(rug, 0, 0, T * 2, T, s);
  tiles[SHOP.rug] = rug.crop(8, 0, T, T);
  tiles[SHOP.rugEdge] = rug.crop(0, 0, T, T);
  tiles[SHOP.dark] = new Canvas(T, T).fill(darken(s.trim, 0.55));
  tiles[SHOP.wall] = wallTile(s, 1);
  tiles[SHOP.wall2] = wallTile(s, 0);
  tiles[SHOP.wallWindow] = wallTile(s, 0, (b) => paintWindow(b, 5, 10, 22, 26, s));
  tiles[SHOP.wallTop] = new Canvas(T, T).fill(darken(s.trim, 0.3)).rect(0, T - 4, T, 4, s.trim);
  tiles[SHOP.baseboard] = wallTile(s, 1);
  tiles[SHOP.wallLeft] = wallTile(s, 1, (b) => b.rect(0, 0, 4, T * 2, darken(s.trim, 0.2)));
  tiles[SHOP.wallRight] = wallTile(s, 1, (b) => b.rect(T - 4, 0, 4, T * 2, darken(s.trim, 0.2)));
  tiles[SHOP.wallDoor] = wallTile(s, 1, (b) => b.rect(4, 12, 24, 52, darken(s.trim, 0.1)).rect(7, 15, 18, 49, mix(s.trim, P.ink, 0.5)));
  tiles[SHOP.wallShelf] = wallTile(s, 0, (b) => {
    b.rect(2, 20, 28, 3, s.trim).rect(5, 12, 5, 8, P.berry).rect(12, 10, 6, 10, P.yellow).rect(20, 13, 7, 7, P.grass);
  });
  tiles[SHOP.wallPicture] = wallTile(s, 0, (b) => b.rect(7, 10, 18, 16, s.trim).rect(9, 12, 14, 12, P.sky).rect(9, 19, 14, 5, P.grassLight).circle(19, 15, 2, P.yellow));
  tiles[SHOP.wallClock] = wallTile(s, 0, (b) => b.circle(16, 19, 8, s.trim).circle(16, 19, 6, P.paper).line(16, 19, 16, 15, P.ink).line(16, 19, 19, 19, P.ink));
  tiles[SHOP.wallLamp] = wallTile(s, 0, (b) => b.rect(14, 14, 4, 4, P.gold).ellipse(16, 22, 6, 5, P.yellow).ellipse(16, 22, 12, 10, [245, 211, 90, 60]));
  tiles[SHOP.beam] = new Canvas(T, T).fill(s.trim).rect(0, 0, T, 3, lighten(s.trim, 0.25)).rect(0, T - 3, T, 3, darken(s.trim, 0.4));
  tiles[SHOP.pillar] = floorTile(s).rect(10, 0, 12, T, s.trim).rect(10, 0, 3, T, lighten(s.trim, 0.3)).rect(19, 0, 3, T, darken(s.trim, 0.3));
  tiles[SHOP.stairUp] = new Canvas(T, T).each(0, 0, T, T, (_x, y) => ((y & 7) < 2 ? lighten(s.floor, 0.2) : (y & 7) === 7 ? darken(s.floor, 0.4) : s.floor));
  tiles[SHOP.stairRail] = floorTile(s).rect(0, 4, T, 4, s.trim).rect(2, 8, 3, 24, s.trim).rect(14, 8, 3, 24, s.trim).rect(26, 8, 3, 24, s.trim);
  for (const k of ['counter', 'counterLeft', 'counterRight', 'counterTop', 'crate', 'barrel', 'sack', 'potPlant']) tiles[/** @type {number} */ (SHOP[/** @type {keyof typeof SHOP} */ (k)])] = prop(s, k);
  // rows 4–7: floor variants so every index is a real tile
  for (let i = 32; i < 64; i++) tiles[i] = floorTile({ ...s, floor: i % 3 ? s.floor : lighten(s.floor, 0.05) });
  return tileSheet(tiles, 8, T);
}

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  ctx.png('/assets/shop/seed_shop_tiles.png', shopSet(ROOM_STYLES.seed));
  ctx.png('/assets/shop/general_shop_tiles.png', shopSet(ROOM_STYLES.general));
  ctx.png('/assets/shop/ranch_shop_tiles.png', shopSet(ROOM_STYLES.ranch));

  const s = ROOM_STYLES.house;
  const tiles = /** @type {Canvas[]} */ (new Array(13));
  tiles[HOUSE.floor] = floorTile(s);
  tiles[HOUSE.floor2] = floorTile({ ...s, floor: lighten(s.floor, 0.08) });
  tiles[HOUSE.wall] = wallTile(s, 1);
  tiles[HOUSE.wallTop] = wallTile(s, 0);
  tiles[HOUSE.wallWindow] = wallTile(s, 0, (b) => paintWindow(b, 5, 10, 22, 26, s));
  tiles[HOUSE.wallLeft] = wallTile(s, 1, (b) => b.rect(0, 0, 4, T * 2, darken(s.trim, 0.2)));
  tiles[HOUSE.wallRight] = wallTile(s, 1, (b) => b.rect(T - 4, 0, 4, T * 2, darken(s.trim, 0.2)));
  const rug = new Canvas(T * 2, T);
  paintRug(rug, 0, 0, T * 2, T, s);
  tiles[HOUSE.rug] = rug.crop(8, 0, T, T);
  tiles[HOUSE.doormat] = mat(s);
  tiles[HOUSE.baseboard] = wallTile(s, 1);
  tiles[HOUSE.kitchenFloor] = floorTile({ ...s, floorKind: 'checker', floor: P.cream, floorAlt: mix(P.sky, P.cream, 0.5) });
  tiles[HOUSE.wallShelf] = wallTile(s, 0, (b) => b.rect(2, 20, 28, 3, s.trim).rect(6, 13, 6, 7, P.teal).rect(16, 12, 4, 8, P.berry));
  tiles[HOUSE.dark] = new Canvas(T, T).fill(darken(s.trim, 0.55));
  ctx.png('/assets/house/house_tiles.png', tileSheet(tiles, 13, T));
}

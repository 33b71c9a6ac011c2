// The painted rooms: the farmhouse picture drawn over the house map, and the room pictures that
// the coop, barn, plant breeding houses and the town's painted rooms lay under their furniture.
// Each is the room's shell: back wall with windows, floor, side walls, built-in features.
import { Canvas, P, mix, darken, lighten, hash2 } from '../lib/index.mjs';
import { ROOM_STYLES, paintWall, paintWindow, paintRug, paintFloor } from '../lib/room.mjs';
import { dirt } from '../lib/terrain.mjs';

/** @typedef {import('../lib/room.mjs').RoomStyle} RoomStyle */
const T = 32;

/**
 * A room shell: wall band (rows), floor, darker side walls, a doormat gap at the bottom middle.
 * @param {number} w tiles @param {number} h tiles @param {RoomStyle} s @param {{wallRows?: number, windows?: number[], mat?: boolean}} [o]
 */
function shell(w, h, s, o = {}) {
  const c = new Canvas(w * T, h * T);
  const rows = o.wallRows ?? 2;
  paintWall(c, s, rows);
  paintFloor(c, s, 0, rows * T, c.width, c.height - rows * T);
  for (const x of o.windows ?? []) paintWindow(c, x * T + 4, 10, 24 + 32, 36, s);
  // sunlight from the windows falling down and to the right across the floor
  for (const x of o.windows ?? [])
    for (let y = rows * T; y < rows * T + 72; y++)
      for (let i = 0; i < 52; i++) {
        const px = x * T + 6 + i + Math.floor((y - rows * T) * 0.5);
        if (px < c.width && (px + y) % 2 === 0) c.px(px, y, [255, 243, 214, 34]);
      }
  // side walls seen edge-on, darker with a lit inner edge
  for (let y = 0; y < c.height; y++) {
    for (let x = 0; x < 8; x++) {
      c.put(x, y, x === 7 ? lighten(s.trim, 0.2) : darken(s.trim, 0.25 + (7 - x) * 0.03));
      c.put(c.width - 1 - x, y, x === 7 ? darken(s.trim, 0.1) : darken(s.trim, 0.4 + (7 - x) * 0.03));
    }
  }
  // bottom wall with the doorway in the middle
  const doorX = c.width / 2 - 32;
  for (let x = 0; x < c.width; x++) {
    if (x >= doorX && x < doorX + 64) continue;
    for (let y = c.height - 6; y < c.height; y++) c.put(x, y, darken(s.trim, y === c.height - 6 ? 0.05 : 0.35));
  }
  if (o.mat !== false) {
    c.rect(doorX + 4, c.height - 26, 56, 22, darken(s.rugAccent, 0.35));
    c.rect(doorX + 6, c.height - 24, 52, 18, mix(s.rugAccent, P.straw, 0.5));
    for (let y = c.height - 22; y < c.height - 6; y += 3) c.hline(doorX + 8, doorX + 55, y, darken(mix(s.rugAccent, P.straw, 0.5), 0.15));
  }
  return c;
}

/** A packed-earth floor for animal rooms. @param {Canvas} c @param {number} y0 */
function earthFloor(c, y0) {
  const earth = dirt({ base: mix(P.soil, P.straw, 0.35), seed: 91, pebbles: 0.01 });
  for (let y = y0; y < c.height - 6; y++)
    for (let x = 8; x < c.width - 8; x++) {
      let col = earth(x & 31, y & 31);
      if (y - y0 < 6) col = mix(col, P.ink, 0.25 - (y - y0) * 0.04);
      c.put(x, y, col);
    }
}

/** Timber posts and a beam over a wall band. @param {Canvas} c @param {number} rows @param {number} step */
function timber(c, rows, step) {
  const h = rows * T;
  for (let x = 8 + step / 2; x < c.width - 8; x += step) {
    c.rect(x - 4, 6, 8, h - 11, P.bark).vline(x - 4, 6, h - 6, lighten(P.bark, 0.25)).vline(x + 3, 6, h - 6, darken(P.bark, 0.35));
  }
  c.rect(8, 6, c.width - 16, 6, P.bark).hline(8, c.width - 9, 6, lighten(P.bark, 0.3)).hline(8, c.width - 9, 11, darken(P.bark, 0.4));
}

/** Straw strewn over a floor area. @param {Canvas} c @param {number} x0 @param {number} y0 @param {number} w @param {number} h @param {number} seed */
function straw(c, x0, y0, w, h, seed) {
  for (let y = y0; y < y0 + h; y++)
    for (let x = x0; x < x0 + w; x++) {
      const v = hash2(x, y, seed);
      if (v < 0.07) c.put(x, y, P.straw);
      else if (v < 0.1) c.put(x, y, darken(P.straw, 0.25));
      else if (v < 0.11) c.line(x, y, x + 2, y - 1, lighten(P.straw, 0.2));
    }
}

/** A staircase rising into the back wall. @param {Canvas} c @param {number} x @param {number} w @param {number} top @param {number} bottom @param {RoomStyle} s */
function stairs(c, x, w, top, bottom, s) {
  const steps = Math.floor((bottom - top) / 8);
  for (let i = 0; i < steps; i++) {
    const y = top + i * 8;
    const shade = 0.35 - (i / steps) * 0.3;
    c.rect(x, y, w, 8, darken(s.floor, shade));
    c.hline(x, x + w - 1, y, lighten(s.floor, 0.25 - shade * 0.3));
    c.hline(x, x + w - 1, y + 7, darken(s.floor, 0.5));
  }
  // banisters
  for (const bx of [x - 4, x + w]) {
    c.rect(bx, top, 4, bottom - top, s.trim);
    c.vline(bx, top, bottom - 1, lighten(s.trim, 0.3));
    c.rect(bx - 1, bottom - 10, 6, 10, darken(s.trim, 0.2));
    c.rect(bx - 1, bottom - 12, 6, 3, lighten(s.trim, 0.35));
  }
}

/** A carpet runner. @param {Canvas} c @param {number} x @param {number} y @param {number} w @param {number} h @param {import('../lib/palette.mjs').RGBA} col @param {import('../lib/palette.mjs').RGBA} edge */
function runner(c, x, y, w, h, col, edge) {
  c.rect(x, y, w, h, col);
  c.rect(x, y, 3, h, edge).rect(x + w - 3, y, 3, h, edge);
  c.vline(x + 3, y, y + h - 1, lighten(col, 0.15));
  for (let j = y + 6; j < y + h; j += 12) c.rect(x + w / 2 - 2, j, 4, 4, edge);
}

/** A potted plant painted on the floor or a shelf. @param {Canvas} c @param {number} x @param {number} y @param {number} seed */
function pot(c, x, y, seed) {
  const leaf = [P.grass, P.grassLight, P.leafTeal][seed % 3] ?? P.grass;
  c.rect(x - 5, y - 8, 10, 8, P.brick).rect(x - 6, y - 9, 12, 3, lighten(P.brick, 0.2)).hline(x - 5, x + 4, y - 1, darken(P.brick, 0.4));
  c.ellipse(x, y - 14, 7, 6, leaf).ellipse(x - 3, y - 17, 3, 3, lighten(leaf, 0.25)).ellipse(x + 3, y - 12, 3, 2, darken(leaf, 0.25));
  if (seed % 2) c.put(x + 1, y - 18, P.pink).put(x - 4, y - 13, P.yellow);
}

/** A tall bookshelf painted against the back wall. @param {Canvas} c @param {number} x @param {number} y @param {RoomStyle} s */
function bookshelf(c, x, y, s) {
  c.rect(x, y, 56, 60, darken(s.trim, 0.1)).rect(x + 3, y + 3, 50, 54, darken(s.trim, 0.45));
  const books = [P.berry, P.navy, P.gold, P.grass, P.lavender, P.orange, P.teal];
  for (let shelf = 0; shelf < 3; shelf++) {
    const sy = y + 4 + shelf * 18;
    let bx = x + 4;
    let i = shelf * 3;
    while (bx < x + 50) {
      const bw = 3 + ((i * 7) % 3);
      const bh = 11 + ((i * 5) % 4);
      c.rect(bx, sy + 15 - bh, bw, bh, books[i % books.length] ?? P.berry).vline(bx, sy + 15 - bh, sy + 14, lighten(books[i % books.length] ?? P.berry, 0.3));
      bx += bw + 1;
      i++;
    }
    c.rect(x + 3, sy + 15, 50, 3, s.trim);
  }
}

function houseRoom() {
  const s = ROOM_STYLES.house;
  const c = shell(12, 12, s, { windows: [4, 8] });
  // a kitchen corner on tiles
  for (let y = 64; y < 160; y++) for (let x = 8; x < 144; x++) if (((x >> 4) + (y >> 4)) % 2) c.put(x, y, mix(P.cream, P.sky, 0.35));
  c.hline(8, 143, 159, darken(P.sky, 0.3));
  paintRug(c, 144, 208, 128, 80, s);
  c.rect(20, 20, 34, 3, s.trim);
  pot(c, 350, 120, 1);
  pot(c, 30, 352, 2);
  return c;
}

function coopRoom() {
  const s = { ...ROOM_STYLES.ranch, wall: mix(P.woodLight, P.wood, 0.4), wallPattern: /** @type {const} */ ('boards'), floor: mix(P.straw, P.woodLight, 0.4) };
  const c = shell(12, 11, s, { windows: [5] });
  earthFloor(c, 64);
  timber(c, 2, 128);
  straw(c, 8, 64, c.width - 16, c.height - 90, 3);
  straw(c, 8, 64, c.width - 16, c.height - 90, 5);
  // a feed sack and a lantern hook painted on the wall
  c.rect(330, 22, 4, 12, P.barkDark).ellipse(332, 40, 6, 7, P.gold).ellipse(332, 40, 14, 14, [245, 211, 90, 40]);
  return c;
}

function barnRoom() {
  const s = { ...ROOM_STYLES.ranch, floor: mix(P.straw, P.soil, 0.25) };
  const c = shell(16, 11, s, { windows: [2, 12] });
  earthFloor(c, 64);
  timber(c, 2, 160);
  straw(c, 8, 64, c.width - 16, c.height - 90, 4);
  straw(c, 8, 64, c.width - 16, c.height - 90, 6);
  // stall dividers along the sides
  for (const x of [8, c.width - 72])
    for (const y of [170, 250]) {
      c.rect(x, y, 64, 6, P.wood).hline(x, x + 63, y, lighten(P.wood, 0.3)).hline(x, x + 63, y + 5, darken(P.wood, 0.4));
    }
  return c;
}

function breedingRoom() {
  const s = ROOM_STYLES.breeding;
  const c = shell(16, 11, s, { windows: [2, 6, 10] });
  for (let x = 24; x < c.width - 24; x += 44) pot(c, x, 96, x >> 2);
  // seed trays painted along the side walls
  for (const x of [16, c.width - 64])
    for (let y = 120; y < 300; y += 44) {
      c.rect(x, y, 48, 20, P.wood).rect(x + 2, y + 2, 44, 14, P.soilDark);
      for (let i = 0; i < 5; i++) c.rect(x + 5 + i * 8, y + 5, 3, 4, P.grassLight);
    }
  return c;
}

function townHallRoom() {
  const s = ROOM_STYLES.hall;
  const c = shell(16, 11, s, { windows: [7] });
  stairs(c, 64, 96, 30, 104, s);
  stairs(c, 352, 96, 30, 104, s);
  runner(c, 232, 200, 48, c.height - 206, P.berry, P.gold);
  // a notice board and the town's banner on the wall
  c.rect(196, 14, 40, 30, P.wood).rect(199, 17, 34, 24, mix(P.woodLight, P.cream, 0.4));
  c.rect(203, 20, 10, 8, P.paper).rect(216, 22, 12, 10, P.peach).rect(206, 31, 12, 8, P.sky);
  c.rect(280, 10, 30, 40, P.berry).polygon([[280, 50], [295, 44], [310, 50]], P.berry).circle(295, 26, 6, P.gold);
  for (const x of [24, c.width - 40]) {
    c.rect(x, 64, 16, c.height - 96, lighten(s.wall, 0.1)).vline(x, 64, c.height - 33, lighten(s.wall, 0.3)).vline(x + 15, 64, c.height - 33, darken(s.wall, 0.3));
  }
  pot(c, 190, 330, 1);
  pot(c, 322, 330, 2);
  return c;
}

function mayorRoom() {
  const s = { ...ROOM_STYLES.hall, wall: mix(P.wood, P.woodLight, 0.5), wallPattern: /** @type {const} */ ('boards'), trim: P.barkDark };
  const c = shell(16, 11, s, { windows: [7], mat: false });
  bookshelf(c, 24, 4, s);
  bookshelf(c, 432, 4, s);
  paintRug(c, 160, 230, 192, 80, { ...s, rug: P.navy, rugAccent: P.gold });
  // the stair down in the floor at the doorway
  const x0 = c.width / 2 - 32;
  for (let i = 0; i < 4; i++) c.rect(x0 + 2, c.height - 30 + i * 6, 60, 6, darken(s.floor, 0.2 + i * 0.12));
  c.rect(20, 10, 22, 30, P.gold).rect(23, 13, 16, 24, P.sky);
  return c;
}

function atelierRoom() {
  const s = ROOM_STYLES.atelier;
  const c = shell(16, 11, s, { windows: [3, 11] });
  // mirrors and a fitting curtain
  for (const x of [200, 280]) {
    c.rect(x, 8, 28, 50, P.gold).rect(x + 3, 11, 22, 44, mix(P.sky, P.petal, 0.5)).line(x + 6, 50, x + 14, 16, P.petal);
  }
  c.rect(440, 64, 56, 96, darken(s.trim, 0.2));
  for (let x = 442; x < 494; x += 6) c.rect(x, 66, 4, 92, x % 12 ? P.lavender : lighten(P.lavender, 0.2));
  c.rect(438, 60, 60, 5, P.gold);
  paintRug(c, 176, 220, 160, 70, s);
  return c;
}

/** @param {1 | 2 | 3} level */
function plantRoom(level) {
  const s = ROOM_STYLES.greenhouse;
  const c = shell(16, 11, s, { windows: level === 1 ? [3, 11] : [1, 5, 9, 13] });
  // glass roof panes along the top
  for (let x = 8; x < c.width - 8; x += 16) c.vline(x, 0, 8, P.grassDark);
  const pots = level === 1 ? 4 : level === 2 ? 8 : 12;
  for (let i = 0; i < pots; i++) pot(c, 30 + i * (452 / pots), level === 3 && i % 2 ? 300 : 90, i);
  if (level >= 2) runner(c, 240, 180, 32, c.height - 186, mix(P.stonePale, P.sand, 0.5), P.grassDark);
  if (level === 3) {
    // hanging baskets
    for (const x of [100, 256, 412]) {
      c.vline(x, 0, 30, P.bark);
      c.ellipse(x, 36, 10, 6, P.wood).ellipse(x, 32, 12, 6, P.grass).put(x - 4, 30, P.pink).put(x + 5, 31, P.yellow);
    }
  }
  return c;
}

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  ctx.webp('/assets/house/house_room.webp', houseRoom());
  ctx.webp('/assets/entities/ranch/coop_room.webp', coopRoom());
  ctx.webp('/assets/entities/ranch/barn_room.webp', barnRoom());
  ctx.webp('/assets/entities/town/breeding_room.webp', breedingRoom());
  ctx.webp('/assets/entities/town/town_hall_room.webp', townHallRoom());
  ctx.webp('/assets/entities/town/mayor_room.webp', mayorRoom());
  ctx.webp('/assets/entities/town/rose_atelier_room.webp', atelierRoom());
  for (const level of /** @type {const} */ ([1, 2, 3])) ctx.png(`/assets/entities/ranch/plant_room_${level}.png`, plantRoom(level));
}

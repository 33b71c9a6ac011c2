// Indoor maps: the farmhouse, the town's shops and rooms, the mayor's room and the farm
// building interiors. Each room: a floor layer, a wall layer that blocks, a doormat warp at the
// bottom middle with the arrival spot just above it, and its furniture.
import { createMap, decor, scatter, placeArt, placePerson, TS } from './_mapkit.mjs';
import { SHOP, HOUSE } from './_tile-indices.mjs';

/**
 * @param {{w: number, h: number, tileset: string, columns?: number, wallRows?: number, exit: {id: string, to: string, name: string},
 *   picture?: string, ids?: typeof SHOP | typeof HOUSE, house?: boolean}} o
 */
function room(o) {
  const m = createMap({ width: o.w, height: o.h, tileset: o.tileset, columns: o.columns ?? 8 });
  const wallRows = o.wallRows ?? 2;
  const matX = o.w / 2 - 1;
  const floor = [];
  const walls = [];
  for (let y = 0; y < o.h; y++)
    for (let x = 0; x < o.w; x++) {
      const mat = y === o.h - 1 && (x === matX || x === matX + 1);
      if (o.house) {
        floor.push(y < wallRows ? -1 : mat ? HOUSE.doormat : scatter(x, y, 1) < 0.2 ? HOUSE.floor2 : HOUSE.floor);
        walls.push(y >= wallRows ? -1 : y === 0 ? (x % 4 === 2 ? HOUSE.wallWindow : HOUSE.wallTop) : HOUSE.wall);
      } else {
        floor.push(y < wallRows ? -1 : mat ? SHOP.doormat : scatter(x, y, 2) < 0.15 ? SHOP.floor2 : scatter(x, y, 3) < 0.1 ? SHOP.floor3 : SHOP.floor);
        walls.push(y >= wallRows ? -1 : y === 0 ? (x % 5 === 2 ? SHOP.wallWindow : x % 5 === 4 ? SHOP.wallPicture : SHOP.wall2) : SHOP.wall);
      }
    }
  m.layer('Floor', floor);
  m.layer('Walls', walls, { isCollision: true });
  if (o.picture) decor(m, o.picture, 0, 0, { id: 'room_picture', at: [0, 0] });
  const exitType = o.house ? 'house_exit' : 'warp';
  m.add(exitType, { id: o.exit.id, name: o.exit.name, x: matX * TS, y: (o.h - 1) * TS, w: 64, h: 32, hitbox: [0, 0, 64, 32], properties: o.house ? { exit: true } : { to: o.exit.to } });
  m.add('player_spawn', { id: 'player_spawn', x: matX * TS + 16, y: (o.h - 2) * TS });
  return m;
}

/** A shopkeeper behind a counter with the talk zone in front of it. */
function counter(/** @type {ReturnType<typeof createMap>} */ m, /** @type {{person: string, id: string, box: number[], counterKey: string, counterId: string, talkType?: string, npc?: string}} */ o) {
  placePerson(m, o.person, { id: o.id, name: o.id, box: o.box });
  decor(m, o.counterKey, 0, 0, { id: o.counterId, foot: [256, 194] });
  m.add(o.talkType ?? 'shop_talk', { id: `${o.id}_talk`, name: 'Counter', x: 192, y: 198, w: 128, h: 30, hitbox: [0, 0, 128, 30], properties: { npc: o.npc ?? o.person } });
}

/** @param {ReturnType<typeof createMap>} m @param {Array<[string, number, number] | [string, number, number, Record<string, unknown>]>} pieces */
function furnish(m, pieces) {
  pieces.forEach(([key, x, y, props], i) => decor(m, key, x, y, { id: `${key}_${i + 1}`, properties: props }));
}

function house() {
  const m = room({ w: 12, h: 12, tileset: 'house_tiles', columns: 13, wallRows: 2, exit: { id: 'house_door', to: 'world', name: 'Front door' }, house: true });
  /** @param {string} type @param {string} id @param {string} name @param {number} cx @param {number} bottom @param {[number, number]} fallback @param {number} depth hitbox height from the bottom */
  const piece = (type, id, name, cx, bottom, fallback, depth) =>
    placeArt(m, type, { id, name, cx, bottom, fallback, hitbox: (w, h) => [2, Math.max(0, h - depth), w - 4, Math.min(h, depth)] });
  piece('bed', 'bed', 'Bed', 320, 144, [64, 88], 56);
  piece('tv', 'tv', 'TV', 192, 92, [64, 56], 20);
  piece('fridge', 'fridge', 'Fridge', 44, 96, [40, 72], 24);
  piece('stove', 'stove', 'Stove', 88, 96, [40, 56], 22);
  placeArt(m, 'wall_calendar', { id: 'wall_calendar', name: 'Calendar', cx: 134, bottom: 44, fallback: [28, 32], hitbox: (w, h) => [0, 0, w, h] });
  piece('dining_table', 'dining_table', 'Table', 96, 228, [64, 52], 24);
  piece('chair', 'chair_1', 'Chair', 52, 226, [22, 36], 10);
  piece('chair', 'chair_2', 'Chair', 140, 226, [22, 36], 10);
  return m.toJSON();
}

/** @param {string} id @param {string} tileset @param {(m: ReturnType<typeof createMap>) => void} fill @param {{h?: number, picture?: string, exitName?: string}} [o] */
function townRoom(id, tileset, fill, o = {}) {
  const m = room({ w: 16, h: o.h ?? 10, tileset, exit: { id: 'exit_mat', to: 'town', name: o.exitName ?? 'To the town' }, picture: o.picture });
  fill(m);
  return m.toJSON();
}

const seedShop = () => townRoom('seed_shop', 'seed_shop_tiles', (m) => {
  furnish(m, [['wall_slant_left', 0, 0], ['wall_slant_right', 0, 0], ['window_light', 4, 5], ['rug', 7, 7], ['shelf_a', 1, 2], ['shelf_b', 3, 2],
    ['shelf_c', 12, 2], ['shelf_d', 14, 2], ['chalk', 10, 1], ['display', 3, 6], ['display', 12, 6], ['flowers', 1, 5], ['flowers', 14, 5],
    ['sack', 1, 8], ['sack', 14, 8], ['plant', 5, 2], ['lantern', 7, 1], ['lantern', 9, 1], ['picture', 11, 1]]);
  fixSlants(m);
  counter(m, { person: 'lily', id: 'lily', box: [247, 111, 19, 38, 3, 30, 13, 8], counterKey: 'counter', counterId: 'lily_counter' });
});

const generalShop = () => townRoom('general_shop', 'general_shop_tiles', (m) => {
  furnish(m, [['gshop_wall_slant_left', 0, 0], ['gshop_wall_slant_right', 0, 0], ['gshop_floor_shade', 0, 0], ['gshop_window_light', 11, 5],
    ['gshop_shelf_b', 1, 2], ['gshop_shelf_c', 3, 2], ['gshop_shelf_b', 12, 2], ['gshop_shelf_c', 14, 2], ['cabinet', 5, 2], ['barrel', 1, 8],
    ['barrel', 14, 8], ['display', 3, 6], ['display', 12, 6], ['rug', 7, 7], ['picture', 10, 1], ['lantern', 7, 1]]);
  fixSlants(m);
  counter(m, { person: 'may', id: 'may', box: [246, 112, 20, 37, 3, 29, 14, 8], counterKey: 'counter', counterId: 'may_counter' });
});

const ranchShop = () => townRoom('ranch_shop', 'ranch_shop_tiles', (m) => {
  furnish(m, [['ranch_wall_slant_left', 0, 0], ['ranch_wall_slant_right', 0, 0], ['ranch_shelf', 1, 2], ['ranch_shelf', 14, 2], ['hay_bales', 3, 3],
    ['hay_bales', 12, 3], ['sack', 1, 6], ['sack', 2, 8], ['barrel', 14, 6], ['barrel', 13, 8], ['rug', 7, 7], ['lantern', 6, 1], ['lantern', 10, 1], ['picture', 8, 1]]);
  fixSlants(m);
  counter(m, { person: 'oliver', id: 'oliver', box: [245, 111, 22, 38, 3, 30, 16, 8], counterKey: 'counter', counterId: 'oliver_counter' });
});

/** The side-wall slants hang in the room's top corners; the floor shade lies under the back wall. @param {ReturnType<typeof createMap>} m */
function fixSlants(m) {
  for (const e of m.entities) {
    const key = String(e.properties?.decor ?? '');
    if (key.endsWith('wall_slant_left')) Object.assign(e, { x: 0, y: 0 });
    if (key.endsWith('wall_slant_right')) Object.assign(e, { x: m.width * TS - e.width, y: 0 });
    if (key === 'gshop_floor_shade') Object.assign(e, { x: 0, y: 64 });
  }
}

const breedingRoom = () => townRoom('breeding_room', 'ranch_shop_tiles', (m) => {
  furnish(m, [['plant', 1, 3], ['plant', 14, 3], ['flowers', 3, 8], ['flowers', 12, 8]]);
  counter(m, { person: 'prim', id: 'prim', box: [247, 113, 18, 36, 2, 28, 14, 8], counterKey: 'plant_counter', counterId: 'prim_counter' });
}, { h: 11, picture: 'breeding_room' });

const townHallRoom = () => townRoom('town_hall_room', 'ranch_shop_tiles', (m) => {
  m.add('warp', { id: 'town_hall_stair_left', name: "Up to the mayor's room", x: 64, y: 64, w: 96, h: 32, hitbox: [0, 0, 96, 32], properties: { to: 'mayor_room' } });
  m.add('warp', { id: 'town_hall_stair_right', name: "Up to the mayor's room", x: 352, y: 64, w: 96, h: 32, hitbox: [0, 0, 96, 32], properties: { to: 'mayor_room' } });
  placePerson(m, 'napa', { id: 'napa', name: 'Napa', box: [246, 112, 19, 37, 3, 29, 13, 8] });
  decor(m, 'counter', 0, 0, { id: 'napa_counter', foot: [256, 194] });
  m.add('napa_talk', { id: 'napa_talk', name: 'Town hall desk', x: 192, y: 198, w: 128, h: 30, hitbox: [0, 0, 128, 30], properties: { npc: 'napa' } });
  furnish(m, [['plant', 1, 8], ['plant', 14, 8], ['flowers', 5, 3], ['flowers', 10, 3]]);
}, { h: 11, picture: 'town_hall_room' });

const mayorRoom = () => {
  const m = room({ w: 16, h: 11, tileset: 'ranch_shop_tiles', exit: { id: 'mayor_room_exit', to: 'town_hall_room', name: 'Down to the hall' }, picture: 'mayor_room' });
  placePerson(m, 'mayor', { id: 'mayor', name: 'Mayor Alden', box: [245, 110, 22, 39, 3, 31, 16, 8] });
  decor(m, 'counter', 0, 0, { id: 'mayor_desk', foot: [256, 194] });
  m.add('mayor_talk', { id: 'mayor_talk', name: "Mayor's desk", x: 192, y: 198, w: 128, h: 30, hitbox: [0, 0, 128, 30], properties: { npc: 'mayor' } });
  furnish(m, [['plant', 1, 3], ['plant', 14, 3], ['cabinet', 2, 6], ['cabinet', 13, 6]]);
  return m.toJSON();
};

const roseAtelier = () => townRoom('rose_atelier', 'ranch_shop_tiles', (m) => {
  furnish(m, [['rose_shirt_rack', 2, 3, { display: 'top' }], ['rose_bottoms_rack', 13, 3, { display: 'bottom' }], ['rose_hat_shelf', 1, 6, { display: 'hat' }],
    ['rose_glasses_stand', 4, 7, { display: 'glasses' }], ['rose_shoe_shelf', 14, 6, { display: 'shoes' }], ['rose_mannequin', 11, 7], ['rose_mannequin', 5, 3], ['rose_shelf', 10, 2]]);
  counter(m, { person: 'rose_npc', id: 'rose', box: [246, 110, 20, 38, 3, 30, 14, 8], counterKey: 'rose_counter', counterId: 'rose_counter', npc: 'rose' });
}, { h: 11, picture: 'rose_atelier_room' });

/** A farm building interior: the painted room, an exit mat to the farm and its fittings. */
function interior(/** @type {number} */ w, /** @type {string} */ picture, /** @type {(m: ReturnType<typeof createMap>) => void} */ fill) {
  const m = room({ w, h: 11, tileset: 'ranch_shop_tiles', exit: { id: 'exit_mat', to: 'world', name: 'To the farm' }, picture });
  fill(m);
  return m.toJSON();
}

/** Feeding troughs along the back wall, fed from the front below. @param {ReturnType<typeof createMap>} m @param {number[]} centres @param {number} bottom */
function troughs(m, centres, bottom) {
  centres.forEach((cx, i) =>
    placeArt(m, 'feeding_trough', { id: `trough_${i + 1}`, name: 'Feeding trough', cx, bottom, fallback: [64, 24], hitbox: (w, h) => [0, Math.round(h / 3), w, h - Math.round(h / 3)], properties: { front: 'down' } }));
}

/** Straw beds for the animals to sleep on, in `order`. @param {ReturnType<typeof createMap>} m @param {Array<[number, number]>} tiles */
function beds(m, tiles) {
  tiles.forEach(([x, y], i) => decor(m, 'straw_bed', x, y, { id: `bed_${i + 1}`, properties: { rest: true, order: i + 1 } }));
}

const coop = () => interior(12, 'coop_room', (m) => {
  troughs(m, [160, 224], 100);
  placeArt(m, 'breeding_station', { id: 'nest', name: 'Breeding nest', cx: 64, bottom: 112, fallback: [96, 56], hitbox: (w, h) => [0, Math.round(h / 2), w, h - Math.round(h / 2)], properties: { station: 'nest' } });
  decor(m, 'nest_boxes', 0, 0, { id: 'nest_boxes', foot: [320, 110] });
  beds(m, [[1, 5], [3, 5], [8, 5], [10, 5], [1, 7], [10, 7]]);
});

const barn = () => interior(16, 'barn_room', (m) => {
  troughs(m, [192, 256, 320], 100);
  placeArt(m, 'breeding_station', { id: 'board', name: 'Breeding board', cx: 448, bottom: 112, fallback: [64, 64], hitbox: (w, h) => [2, h - 16, w - 4, 14], properties: { station: 'board' } });
  decor(m, 'hay_bales', 1, 3, { id: 'hay_1' });
  beds(m, [[2, 6], [5, 6], [10, 6], [13, 6], [2, 8], [13, 8]]);
});

/** @param {1 | 2 | 3} level */
const plantHouse = (level) => interior(16, `plant_room_${level}`, (m) => {
  const xs = level === 1 ? [6.5] : level === 2 ? [4, 9] : [2.5, 6.5, 10.5];
  xs.forEach((x, slot) => placeArt(m, 'plant_breeding_table', { id: `table_${slot + 1}`, name: 'Breeding table', cx: x * TS + 48, bottom: 168, fallback: [96, 56], hitbox: (w, h) => [2, Math.round(h / 2), w - 4, h - Math.round(h / 2) - 2], properties: { slot } }));
  furnish(m, [['plant', 1, 3], ['plant', 14, 3], ['flowers', 2, 8], ['flowers', 13, 8]]);
});

/** Maps run after the pictures they are sized by. */
export const order = 10;

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  ctx.json('/assets/house_interior.json', house());
  ctx.json('/assets/seed_shop.json', seedShop());
  ctx.json('/assets/general_shop.json', generalShop());
  ctx.json('/assets/ranch_shop.json', ranchShop());
  ctx.json('/assets/breeding_room.json', breedingRoom());
  ctx.json('/assets/town_hall_room.json', townHallRoom());
  ctx.json('/assets/mayor_room.json', mayorRoom());
  ctx.json('/assets/rose_atelier.json', roseAtelier());
  ctx.json('/assets/coop_interior.json', coop());
  ctx.json('/assets/barn_interior.json', barn());
  ctx.json('/assets/plant_house_interior_1.json', plantHouse(1));
  ctx.json('/assets/plant_house_interior_2.json', plantHouse(2));
  ctx.json('/assets/plant_house_interior_3.json', plantHouse(3));
}

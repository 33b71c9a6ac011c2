// Map authoring: terrain from ASCII layouts with automatic edge tiles, layers, entities with
// sensible default boxes, and the file in the game's map format.

import { existsSync, readFileSync } from 'node:fs';

export const TS = 32;

const ROOT = new URL('../../../', import.meta.url);
const TABLE = JSON.parse(readFileSync(new URL('world/maps/artTable.json', ROOT), 'utf8'));
/** @type {Map<string, string>} */
const ART_PATHS = new Map([...TABLE.entities, ...TABLE.trees].map((/** @type {{key: string, path: string}} */ r) => [r.key, r.path]));
/** @type {Map<string, string>} */
const DECOR_PATHS = new Map(TABLE.decor.map((/** @type {{key: string, path: string}} */ r) => [r.key, r.path]));

/** Pixel size of a shipped PNG picture, when it exists. @param {string | undefined} path @returns {[number, number] | null} */
export function pictureSize(path) {
  if (!path || !path.endsWith('.png')) return null;
  const file = new URL(path.replace(/^\//, ''), ROOT);
  if (!existsSync(file)) return null;
  const b = readFileSync(file);
  return [b.readUInt32BE(16), b.readUInt32BE(20)];
}

/** The texture key an entity is drawn with (the map scene's rule). @param {string} type @param {Record<string, any>} [p] */
export function artKeyOf(type, p = {}) {
  if (typeof p.texture === 'string') return p.texture;
  switch (type) {
    case 'bush': return `bush_${[1, 2, 3, 4, 5].includes(p.variant) ? p.variant : 1}`;
    case 'cherry_bush': return 'cherry_bush_3';
    case 'sign': return `sign_${p.sign}`;
    case 'riven_ship': return 'riven_ship_1';
    case 'forest_weed': return `forest_weed_${p.variant === 2 ? 2 : 1}`;
    case 'forest_rock': case 'forest_pebbles': return String(p.art);
    case 'lantern_spot': return 'festival_lantern';
    case 'breeding_station': return `breeding_station_${p.station === 'board' ? 'board' : 'nest'}`;
    default: return type;
  }
}

/** Size of the picture behind an entity type (or a decor key with `decor:`), when painted. @param {string} type @param {Record<string, any>} [p] */
export function artSize(type, p = {}) {
  if (type === 'decor' || type === 'decor_flat') return pictureSize(DECOR_PATHS.get(String(p.decor)));
  return pictureSize(ART_PATHS.get(artKeyOf(type, p)));
}

/** A hitbox given for a default box, scaled to another box. @param {number[]} hb @param {number} bw @param {number} bh @param {number} w @param {number} h */
export function scaleHitbox(hb, bw, bh, w, h) {
  const [x, y, hw, hh] = /** @type {[number, number, number, number]} */ (hb);
  const sx = w / bw;
  const sy = h / bh;
  // keep the hitbox's bottom where the box's bottom is, and its height close to the original
  const nh = Math.max(1, Math.round(hh * Math.min(1, sy)));
  const bottomGap = bh - (y + hh);
  const ny = Math.max(0, Math.round(h - bottomGap * sy - nh));
  return [Math.round(x * sx), ny, Math.max(1, Math.round(hw * sx)), nh];
}

/**
 * Parses an ASCII layout (one string per row, all the same length).
 * @param {string[]} rows @param {number} width @param {number} height
 */
export function grid(rows, width, height) {
  if (rows.length !== height) throw new Error(`layout has ${rows.length} rows, expected ${height}`);
  rows.forEach((r, i) => {
    if (r.length !== width) throw new Error(`layout row ${i} has ${r.length} columns, expected ${width}: ${r}`);
  });
  return {
    width,
    height,
    /** @param {number} x @param {number} y */
    at: (x, y) => (x < 0 || y < 0 || x >= width || y >= height ? null : /** @type {string} */ (rows[y])[x]),
  };
}

/** @typedef {ReturnType<typeof grid>} Grid */
/** @typedef {import('./_tile-indices.mjs').EdgeIds} EdgeIds */

/**
 * Edge-tiled layer data: cells where `inside(ch)` get the edge tile that matches which of their
 * neighbours are outside; other cells get `otherwise(ch, x, y)` (−1 for empty). Neighbours off the
 * map count as inside, so terrain runs cleanly off the edges.
 * @param {Grid} g @param {(ch: string) => boolean} inside @param {EdgeIds} ids
 * @param {(ch: string, x: number, y: number) => number} [otherwise] @param {(x: number, y: number) => number} [centre]
 */
export function autotile(g, inside, ids, otherwise = () => -1, centre) {
  const data = [];
  const inn = (/** @type {number} */ x, /** @type {number} */ y) => {
    const ch = g.at(x, y);
    return ch === null || inside(ch);
  };
  for (let y = 0; y < g.height; y++)
    for (let x = 0; x < g.width; x++) {
      const ch = /** @type {string} */ (g.at(x, y));
      if (!inside(ch)) {
        data.push(otherwise(ch, x, y));
        continue;
      }
      const n = !inn(x, y - 1);
      const s = !inn(x, y + 1);
      const w = !inn(x - 1, y);
      const e = !inn(x + 1, y);
      let id;
      if ((n && s) || (w && e)) id = n && s && !(w || e) ? ids.NS ?? ids.C : w && e && !(n || s) ? ids.WE ?? ids.C : ids.C;
      else if (n && w) id = ids.NW;
      else if (n && e) id = ids.NE;
      else if (s && w) id = ids.SW;
      else if (s && e) id = ids.SE;
      else if (n) id = ids.N;
      else if (s) id = ids.S;
      else if (w) id = ids.W;
      else if (e) id = ids.E;
      else if (!inn(x - 1, y - 1)) id = ids.iNW;
      else if (!inn(x + 1, y - 1)) id = ids.iNE;
      else if (!inn(x - 1, y + 1)) id = ids.iSW;
      else if (!inn(x + 1, y + 1)) id = ids.iSE;
      else id = centre ? centre(x, y) : ids.C;
      data.push(id);
    }
  return data;
}

/** Layer data from a per-cell function. @param {Grid} g @param {(ch: string, x: number, y: number) => number} f */
export function cells(g, f) {
  const data = [];
  for (let y = 0; y < g.height; y++) for (let x = 0; x < g.width; x++) data.push(f(/** @type {string} */ (g.at(x, y)), x, y));
  return data;
}

/** Deterministic small hash for scattering variants. @param {number} x @param {number} y @param {number} [s] */
export function scatter(x, y, s = 0) {
  let h = Math.imul(x + 101, 374761393) ^ Math.imul(y + 7, 668265263) ^ Math.imul(s + 3, 1274126177);
  h = Math.imul(h ^ (h >>> 13), 1274126177);
  return ((h ^ (h >>> 16)) >>> 0) / 4294967296;
}

/** Whether each entity type blocks with its hitbox (the map's definition rows). */
export const SOLID = Object.freeze({
  player_spawn: false, warp: false, house: true, house_exit: false, tree: true, bush: true, cherry_bush: true,
  decor: true, decor_flat: false, sign: true, fence: true, fence_v: true, pier: false, stairs: false, stair_rail: true,
  light_pole: true, fridge: true, stove: true, bed: true, tv: true, dining_table: true, chair: false, wall_calendar: false,
  mine_entrance: true, forest_weed: false, forest_rock: true, forest_pebbles: false,
  seed_shop: true, shop: true, cafe: true, breeding: true, rose_atelier: true, ranch: true, market_veg: true, market_fish: true,
  town_hall: true, beach_hut: true, town_dock: false, cliff_stairs: false, dock_crate: true, dock_barrel: true, quest_board: true,
  fountain: true, street_lamp: true, coin_machine_fashion: true, coin_machine_outdoor: true, coin_machine_indoor: true,
  loy_krathong: true, krathong_lamp: true, christmas_tree: true, christmas_lamp: true, lantern_spot: false, krathong_float_spot: false,
  ship_spot: false, riven_ship: true, riven: true, riven_dog: true, mae_sai: true, fisherman: true, lily: true, may: true, oliver: true,
  prim: true, napa: true, rose_npc: true, mayor: true, mine_keeper: true, shop_talk: false, napa_talk: false, mayor_talk: false,
  feeding_trough: true, breeding_station: true, plant_breeding_table: true, town_building: true,
});

/** Default boxes by type: [width, height, hitbox x, y, w, h]. */
const BOX = {
  player_spawn: [32, 32, 0, 0, 32, 32],
  bush: [34, 30, 4, 18, 26, 10],
  cherry_bush: [34, 32, 4, 20, 26, 10],
  sign: [26, 34, 7, 26, 12, 8],
  fence: [32, 24, 0, 14, 32, 8],
  fence_v: [10, 32, 1, 0, 8, 32],
  light_pole: [16, 60, 4, 52, 8, 8],
  forest_weed: [24, 22, 2, 10, 20, 12],
  forest_rock: [30, 26, 2, 12, 26, 12],
  forest_pebbles: [26, 16, 2, 6, 22, 10],
  street_lamp: [16, 68, 4, 60, 8, 8],
  christmas_lamp: [15, 70, 3, 64, 9, 6],
  krathong_lamp: [14, 71, 3, 65, 8, 6],
  lantern_spot: [24, 48, 4, 36, 16, 12],
  quest_board: [56, 52, 4, 40, 48, 12],
  coin_machine_fashion: [30, 44, 2, 32, 26, 12],
  coin_machine_outdoor: [30, 44, 2, 32, 26, 12],
  coin_machine_indoor: [30, 44, 2, 32, 26, 12],
  dock_crate: [28, 28, 1, 14, 26, 14],
  dock_barrel: [24, 30, 1, 16, 22, 14],
  riven: [20, 38, 3, 30, 14, 8],
  riven_dog: [22, 18, 2, 10, 18, 8],
  mae_sai: [20, 38, 3, 30, 14, 8],
  napa: [19, 37, 3, 29, 13, 8],
  rose_npc: [20, 38, 3, 30, 14, 8],
  mayor: [22, 39, 3, 31, 16, 8],
  feeding_trough: [96, 28, 0, 8, 96, 20],
  plant_breeding_table: [64, 44, 2, 20, 60, 22],
};

let counter = 0;

/**
 * A map under construction.
 * @param {{width: number, height: number, tileset: string, columns: number}} o
 */
export function createMap(o) {
  /** @type {any[]} */
  const layers = [];
  /** @type {any[]} */
  const entities = [];
  /** @type {Array<{x: number, y: number, w: number, h: number}>} */
  const collisionRects = [];
  const ids = new Set();
  return {
    width: o.width,
    height: o.height,
    /**
     * @param {string} name @param {number[]} data
     * @param {{visible?: boolean, isCollision?: boolean, opacity?: number, tileset?: string, collisionTiles?: number[]}} [opt]
     */
    layer(name, data, opt = {}) {
      if (data.length !== o.width * o.height) throw new Error(`layer ${name} has ${data.length} cells`);
      const l = { name, visible: opt.visible ?? true, isCollision: opt.isCollision ?? false, opacity: opt.opacity ?? 1, data };
      if (opt.tileset) Object.assign(l, { tileset: opt.tileset });
      if (opt.collisionTiles) Object.assign(l, { collisionTiles: opt.collisionTiles });
      layers.push(l);
      return this;
    },
    /**
     * Places an entity by its top-left in map pixels.
     * @param {string} type
     * @param {{id?: string, name?: string, x: number, y: number, w?: number, h?: number, hitbox?: number[], properties?: Record<string, unknown>, rotation?: number}} e
     */
    add(type, e) {
      const box = /** @type {number[] | undefined} */ (/** @type {any} */ (BOX)[type]);
      const w = e.w ?? box?.[0] ?? 32;
      const h = e.h ?? box?.[1] ?? 32;
      const hb = e.hitbox ?? (box && e.w === undefined && e.h === undefined ? box.slice(2) : [0, Math.round(h * 0.6), w, h - Math.round(h * 0.6)]);
      const id = e.id ?? `${type}_${String(++counter).padStart(2, '0')}`;
      if (ids.has(id)) throw new Error(`duplicate entity id ${id}`);
      ids.add(id);
      /** @type {Record<string, unknown>} */
      const ent = {
        id, type, name: e.name ?? type, x: Math.round(e.x), y: Math.round(e.y), width: w, height: h,
        hitbox: { x: hb[0], y: hb[1], w: hb[2], h: hb[3] }, properties: e.properties ?? {},
      };
      if (e.rotation) ent.rotation = e.rotation;
      entities.push(ent);
      return ent;
    },
    /**
     * Places an entity standing on a tile: its box's bottom centre at the bottom centre of the
     * tile (tx, ty) plus an offset in pixels.
     * @param {string} type @param {number} tx @param {number} ty
     * @param {Omit<Parameters<ReturnType<typeof createMap>['add']>[1], 'x' | 'y'> & {dx?: number, dy?: number}} [e]
     */
    stand(type, tx, ty, e = {}) {
      const box = /** @type {number[] | undefined} */ (/** @type {any} */ (BOX)[type]);
      const painted = e.w === undefined && e.h === undefined ? artSize(type, e.properties) : null;
      const bw = box?.[0] ?? 32;
      const bh = box?.[1] ?? 32;
      const w = e.w ?? painted?.[0] ?? bw;
      const h = e.h ?? painted?.[1] ?? bh;
      const defaultHitbox = box ? box.slice(2) : [0, Math.round(bh * 0.6), bw, bh - Math.round(bh * 0.6)];
      const hitbox = e.hitbox ?? (e.w === undefined && e.h === undefined ? scaleHitbox(defaultHitbox, bw, bh, w, h) : undefined);
      return this.add(type, { ...e, w, h, hitbox, x: (tx + 0.5) * TS - w / 2 + (e.dx ?? 0), y: (ty + 1) * TS - h + (e.dy ?? 0) });
    },
    /** @param {number} x @param {number} y @param {number} w @param {number} h */
    block(x, y, w, h) {
      collisionRects.push({ x, y, w, h });
      return this;
    },
    entities,
    layers,
    toJSON() {
      const types = [...new Set(entities.map((e) => e.type))].sort();
      return {
        tileSize: TS,
        width: o.width,
        height: o.height,
        layers,
        tileset: { name: o.tileset, columns: o.columns, tileWidth: TS, tileHeight: TS },
        customEntityDefinitions: types.map((type) => ({
          type,
          solid: /** @type {any} */ (SOLID)[type] ?? true,
          label: type.replace(/_/g, ' '),
          category: 'scenery',
        })),
        entities,
        collisionRects,
      };
    },
  };
}

/** A tree entity of the art table's size at a scale, trunk on the tile's bottom centre. */
const TREE_ART = { tree_1: [99, 109, 49], tree_2: [120, 116, 58], tree_3: [82, 113, 41], pine_1: [70, 120, 32], pine_2: [64, 118, 32], pine_3: [62, 116, 31] };

/**
 * @param {ReturnType<typeof createMap>} m @param {number} tx @param {number} ty
 * @param {{species?: 'pine' | 'broadleaf', variant?: 1 | 2 | 3, scale?: number, id?: string}} [o]
 */
export function tree(m, tx, ty, o = {}) {
  const species = o.species ?? 'broadleaf';
  const variant = o.variant ?? 1;
  const scale = o.scale ?? 0.8;
  const [aw, ah, trunk] = /** @type {number[]} */ (/** @type {any} */ (TREE_ART)[`${species === 'pine' ? 'pine' : 'tree'}_${variant}`]);
  const w = Math.round(/** @type {number} */ (aw) * scale);
  const h = Math.round(/** @type {number} */ (ah) * scale);
  const tx0 = Math.round((tx + 0.5) * TS - /** @type {number} */ (trunk) * scale);
  return m.add('tree', {
    id: o.id, x: tx0, y: (ty + 1) * TS - h, w, h,
    hitbox: [Math.round(/** @type {number} */ (trunk) * scale) - 9, h - 12, 18, 10],
    properties: { species, variant, scale },
  });
}

/** Decor boxes by key: [width, height, hitbox x, y, w, h]; 0-height hitboxes are not used. */
export const DECOR_BOX = {
  flower_bed: [64, 30, 2, 14, 60, 14],
  hedge: [64, 34, 0, 16, 64, 16],
  low_fence: [64, 22, 0, 12, 64, 8],
  planter_bush: [32, 38, 3, 24, 26, 12],
  christmas_planter: [36, 74, 4, 58, 28, 14],
  christmas_planter_flip: [36, 74, 4, 58, 28, 14],
  krathong_planter: [39, 74, 5, 58, 29, 14],
  krathong_planter_flip: [39, 74, 5, 58, 29, 14],
  palm_big: [72, 110, 28, 96, 16, 10],
  palm_curved: [64, 96, 10, 84, 16, 10],
  palm_small: [40, 60, 14, 50, 12, 8],
  beach_grass: [28, 18, 0, 0, 0, 0],
  pebbles: [24, 12, 0, 0, 0, 0],
  rock_medium: [34, 26, 2, 12, 30, 12],
  rock_large: [52, 40, 4, 20, 44, 18],
  shell: [14, 12, 0, 0, 0, 0],
  starfish: [16, 16, 0, 0, 0, 0],
  chair_blue: [22, 30, 2, 18, 18, 10],
  chair_blue_flip: [22, 30, 2, 18, 18, 10],
  chair_orange: [22, 30, 2, 18, 18, 10],
  rock: [30, 24, 2, 10, 26, 12],
  stump: [36, 24, 4, 10, 28, 12],
  boulder_1: [32, 32, 3, 14, 26, 16],
  boulder_2: [32, 32, 3, 14, 26, 16],
  boulder_3: [32, 32, 3, 14, 26, 16],
  weed_1: [24, 20, 0, 0, 0, 0],
  weed_2: [24, 20, 0, 0, 0, 0],
  branch_1: [28, 16, 0, 0, 0, 0],
  pebbles_1: [22, 14, 0, 0, 0, 0],
  pebbles_2: [22, 14, 0, 0, 0, 0],
  branch_2: [28, 16, 0, 0, 0, 0],
  island_shell_house: [128, 112, 8, 64, 112, 46],
  island_wreck: [160, 96, 10, 52, 140, 40],
  island_shrine: [64, 80, 6, 52, 52, 26],
  island_cave: [96, 80, 4, 40, 88, 38],
  island_coral: [40, 32, 2, 16, 36, 14],
  island_pier: [64, 192, 0, 0, 0, 0],
  island_steps: [64, 64, 0, 0, 0, 0],
  shelf_a: [64, 64, 0, 40, 64, 22], shelf_b: [64, 64, 0, 40, 64, 22], shelf_c: [64, 64, 0, 40, 64, 22], shelf_d: [64, 64, 0, 40, 64, 22],
  counter: [128, 48, 0, 20, 128, 26], plant_counter: [128, 48, 0, 20, 128, 26], rose_counter: [128, 48, 0, 20, 128, 26],
  rose_shelf: [64, 64, 0, 40, 64, 22], rose_mannequin: [28, 56, 4, 44, 20, 10], rose_shirt_rack: [64, 52, 2, 38, 60, 12],
  rose_bottoms_rack: [64, 52, 2, 38, 60, 12], rose_hat_shelf: [48, 56, 0, 40, 48, 14], rose_glasses_stand: [28, 48, 4, 36, 20, 10],
  rose_shoe_shelf: [48, 40, 0, 24, 48, 14],
  display: [64, 40, 0, 20, 64, 18], flowers: [32, 40, 2, 26, 28, 12], cabinet: [48, 64, 0, 40, 48, 22], sack: [28, 30, 2, 16, 24, 12],
  barrel: [28, 34, 2, 18, 24, 14], plant: [28, 44, 4, 32, 20, 10], chalk: [48, 44, 0, 0, 0, 0], rug: [96, 64, 0, 0, 0, 0],
  lantern: [16, 28, 0, 0, 0, 0], picture: [40, 32, 0, 0, 0, 0], window_light: [96, 96, 0, 0, 0, 0],
  wall_slant_left: [64, 320, 0, 0, 0, 0], wall_slant_right: [64, 320, 0, 0, 0, 0],
  gshop_wall_slant_left: [64, 320, 0, 0, 0, 0], gshop_wall_slant_right: [64, 320, 0, 0, 0, 0], gshop_window_light: [96, 96, 0, 0, 0, 0],
  gshop_floor_shade: [512, 96, 0, 0, 0, 0], gshop_shelf_b: [64, 64, 0, 40, 64, 22], gshop_shelf_c: [64, 64, 0, 40, 64, 22],
  ranch_shelf: [64, 64, 0, 40, 64, 22], ranch_wall_slant_left: [64, 320, 0, 0, 0, 0], ranch_wall_slant_right: [64, 320, 0, 0, 0, 0],
  nest_boxes: [96, 56, 0, 30, 96, 24],
  // painted rooms cover the whole room and sort behind everything (hitbox one pixel high at the top)
  coop_room: [384, 352, 0, 0, 384, 1], barn_room: [512, 352, 0, 0, 512, 1], breeding_room: [512, 352, 0, 0, 512, 1],
  town_hall_room: [512, 352, 0, 0, 512, 1], mayor_room: [512, 352, 0, 0, 512, 1], rose_atelier_room: [512, 352, 0, 0, 512, 1],
  plant_room_1: [512, 352, 0, 0, 512, 1], plant_room_2: [512, 352, 0, 0, 512, 1], plant_room_3: [512, 352, 0, 0, 512, 1], straw_bed: [64, 40, 0, 0, 0, 0], hay_bales: [64, 48, 0, 24, 64, 22],
};

/** Painted rooms: their size is the room's. */
const ROOMS = new Set(['coop_room', 'barn_room', 'breeding_room', 'town_hall_room', 'mayor_room', 'rose_atelier_room', 'plant_room_1', 'plant_room_2', 'plant_room_3']);

/** Flat decor keys (walked over): placed as `decor_flat`. */
const FLAT = new Set(['coop_room', 'barn_room', 'breeding_room', 'town_hall_room', 'mayor_room', 'rose_atelier_room', 'plant_room_1', 'plant_room_2', 'plant_room_3', 'beach_grass', 'pebbles', 'shell', 'starfish', 'weed_1', 'weed_2', 'branch_1', 'branch_2', 'pebbles_1', 'pebbles_2', 'chalk', 'rug', 'lantern', 'picture', 'window_light', 'island_pier', 'island_steps', 'straw_bed', 'wall_slant_left', 'wall_slant_right', 'gshop_wall_slant_left', 'gshop_wall_slant_right', 'gshop_window_light', 'gshop_floor_shade', 'ranch_wall_slant_left', 'ranch_wall_slant_right']);

/**
 * A decor piece standing on a tile (bottom centre), or at a pixel position with `at`.
 * @param {ReturnType<typeof createMap>} m @param {string} key @param {number} tx @param {number} ty
 * @param {{id?: string, dx?: number, dy?: number, properties?: Record<string, unknown>, at?: [number, number], foot?: [number, number]}} [o]
 */
export function decor(m, key, tx, ty, o = {}) {
  const b = /** @type {number[]} */ (/** @type {any} */ (DECOR_BOX)[key] ?? [32, 32, 0, 16, 32, 16]);
  const painted = ROOMS.has(key) ? null : artSize('decor', { decor: key });
  const [w, h] = /** @type {[number, number]} */ (painted ?? b);
  const flat = FLAT.has(key) || b[5] === 0;
  const x = o.at ? o.at[0] : o.foot ? Math.round(o.foot[0] - w / 2) : (tx + 0.5) * TS - w / 2 + (o.dx ?? 0);
  const y = o.at ? o.at[1] : o.foot ? o.foot[1] - h : (ty + 1) * TS - h + (o.dy ?? 0);
  const hitbox = flat ? [0, 0, w, 1] : painted ? scaleHitbox(b.slice(2), /** @type {number} */ (b[0]), /** @type {number} */ (b[1]), w, h) : b.slice(2);
  return m.add(flat ? 'decor_flat' : 'decor', { id: o.id, x, y, w, h, hitbox, properties: { decor: key, ...(o.properties ?? {}) } });
}

/**
 * Places an entity whose picture decides its size, standing with its bottom centre at
 * (cx, bottom) in map pixels. Without a painted picture the fallback size is used.
 * @param {ReturnType<typeof createMap>} m @param {string} type
 * @param {{id: string, name?: string, cx: number, bottom: number, fallback: [number, number], hitbox: (w: number, h: number) => number[], properties?: Record<string, unknown>}} o
 */
export function placeArt(m, type, o) {
  const [w, h] = artSize(type, o.properties) ?? o.fallback;
  return m.add(type, { id: o.id, name: o.name, x: Math.round(o.cx - w / 2), y: o.bottom - h, w, h, hitbox: o.hitbox(w, h), properties: o.properties });
}

/**
 * Places a person at a fixed standing box (feet and hitbox as given), sized to their picture:
 * the picture's bottom centre sits on the box's bottom centre and the hitbox keeps its place.
 * @param {ReturnType<typeof createMap>} m @param {string} type
 * @param {{id: string, name?: string, box: number[], properties?: Record<string, unknown>}} o box: x, y, w, h, hitbox x, y, w, h
 */
export function placePerson(m, type, o) {
  const [x, y, bw, bh, hx, hy, hw, hh] = /** @type {number[]} */ (o.box);
  const [w, h] = artSize(type, o.properties) ?? [bw, bh];
  const nx = Math.round(/** @type {number} */ (x) + /** @type {number} */ (bw) / 2 - /** @type {number} */ (w) / 2);
  const ny = /** @type {number} */ (y) + /** @type {number} */ (bh) - /** @type {number} */ (h);
  return m.add(type, {
    id: o.id, name: o.name, x: nx, y: ny, w, h,
    hitbox: [/** @type {number} */ (hx) + /** @type {number} */ (x) - nx, /** @type {number} */ (hy) + /** @type {number} */ (y) - ny, /** @type {number} */ (hw), /** @type {number} */ (hh)],
    properties: o.properties,
  });
}

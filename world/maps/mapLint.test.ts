// Lint over every shipped map file: format, catalogue sizes, the warp graph, fixed coordinates
// and ids, art keys, residents' places, warps kept clear, and the island's ground semantics.
import { existsSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { PNG } from 'pngjs';
import { describe, expect, it } from 'vitest';
import { DECOR_ROWS, ENTITY_ART_ROWS, TREE_ROWS, allArtRows, entityArtKey, isDecorKey, isHidden } from './artTables';
import townPlaces from '../../model/residents/townPlaces.json';
import { MAP_CATALOGUE, PLANT_HOUSE_INTERIORS, TILESETS, isMapId, type MapId } from './catalogue';
import { WALK_GRID_WATER_LAYER, WATER_LAYER, isSolid, mapGround } from './ground';
import { adjustShopkeepers, SHOPKEEPERS } from './shopkeepers';
import { activeTownTheme } from './townThemes';
import { hitboxRect, overlaps, type MapEntity, type MapFile, type Rect } from '../../model/maps/types';
import { buildWalkGrid, isOpen, nearestOpen, route, type WalkGrid } from './walkGrid';

const root = resolve(import.meta.dirname, '../..');
const assetFile = (path: string) => resolve(root, path.replace(/^\/+/, ''));

/** Every shipped map file with the catalogue row it must match. */
const FILES: Array<{ id: MapId; file: string }> = [
  ...Object.values(MAP_CATALOGUE)
    .filter((d) => d.file && d.id !== 'friend_farm')
    .map((d) => ({ id: d.id, file: d.file as string })),
  ...PLANT_HOUSE_INTERIORS.slice(1).map((name) => ({ id: 'plant_house_interior' as MapId, file: `/assets/${name}.json` })),
];

const maps = new Map<string, MapFile>(FILES.map(({ file }) => [file, JSON.parse(readFileSync(assetFile(file), 'utf8')) as MapFile]));
const mapOf = (id: MapId) => maps.get(MAP_CATALOGUE[id].file as string) as MapFile;
const entity = (map: MapFile, id: string) => map.entities.find((e) => e.id === id);

function pngSize(path: string): { width: number; height: number } {
  const png = PNG.sync.read(readFileSync(assetFile(path)));
  return { width: png.width, height: png.height };
}

const HIDDEN = ['warp', 'house_exit', 'shop_talk', 'napa_talk', 'mayor_talk', 'ship_spot', 'krathong_float_spot'];
const tileOf = (px: number, py: number) => ({ x: Math.floor(px / 32), y: Math.floor(py / 32) });

describe.each(FILES)('map $file', ({ id, file }) => {
  const map = maps.get(file) as MapFile;
  const row = MAP_CATALOGUE[id];

  it('follows the map format at the catalogue size', () => {
    expect(map.tileSize).toBe(32);
    expect([map.width, map.height]).toEqual([row.width, row.height]);
    expect(map.tileset).toMatchObject({ tileWidth: 32, tileHeight: 32 });
    expect(map.layers.length).toBeGreaterThan(0);
    for (const layer of map.layers) {
      const set = TILESETS[layer.tileset ?? row.tileset];
      expect(set, `tile set of layer ${layer.name}`).toBeDefined();
      const tiles = (set?.columns ?? 0) * (set?.rows ?? 0);
      expect(layer.data).toHaveLength(map.width * map.height);
      const bad = layer.data.filter((v) => !Number.isInteger(v) || v < -1 || v >= tiles);
      expect(bad, `cells of layer ${layer.name} outside its tile set`).toEqual([]);
      expect(typeof layer.visible).toBe('boolean');
      expect(typeof layer.isCollision).toBe('boolean');
    }
    const ids = map.entities.map((e) => e.id);
    expect(new Set(ids).size).toBe(ids.length);
    const defined = new Set(map.customEntityDefinitions.map((d) => d.type));
    for (const e of map.entities) {
      expect(defined.has(e.type), `definition row for ${e.type}`).toBe(true);
      for (const k of ['x', 'y', 'width', 'height'] as const) expect(Number.isFinite(e[k]), `${e.id}.${k}`).toBe(true);
      expect(e.hitbox.x >= 0 && e.hitbox.y >= 0 && e.hitbox.x + e.hitbox.w <= e.width + 0.5 && e.hitbox.y + e.hitbox.h <= e.height + 0.5, `${e.id} hitbox inside its box`).toBe(true);
      expect(e.x + e.width > 0 && e.y + e.height > 0 && e.x < map.width * 32 && e.y < map.height * 32, `${e.id} on the map`).toBe(true);
    }
  });

  it('names water layers so both water rules agree', () => {
    for (const layer of map.layers) expect(WATER_LAYER.test(layer.name), layer.name).toBe(WALK_GRID_WATER_LAYER.test(layer.name));
  });

  it('sends every warp to a known map and keeps warps clear of other entities', () => {
    const warps = map.entities.filter((e) => e.type === 'warp');
    for (const w of warps) {
      expect(isMapId(w.properties.to), `${w.id} → ${String(w.properties.to)}`).toBe(true);
      const rect: Rect = { x: w.x, y: w.y, w: w.width, h: w.height };
      const blocking = map.entities.filter((e) => !HIDDEN.includes(e.type) && e.hitbox.h > 1 && overlaps(hitboxRect(e), rect));
      expect(blocking.map((e) => e.id), `entities over ${w.id}`).toEqual([]);
    }
  });

  it('uses only known decor keys and textures, and draws every entity from the art table', () => {
    const textures = new Set(allArtRows().map((r) => r.key));
    const drawable = new Map([...ENTITY_ART_ROWS.map((r) => [r.key, r.path] as const), ...TREE_ROWS.map((r) => [r.key, r.path] as const), ...DECOR_ROWS.map((r) => [r.art, r.path] as const)]);
    for (const e of map.entities) {
      if (!isHidden(e) && e.type !== 'player_spawn') {
        const path = drawable.get(entityArtKey(e));
        expect(path, `${e.id} drawn as ${entityArtKey(e)}`).toBeDefined();
        expect(existsSync(assetFile(path as string)), `${e.id} picture ${path}`).toBe(true);
      }
      if (e.type === 'decor' || e.type === 'decor_flat') expect(isDecorKey(e.properties.decor), `${e.id} decor ${String(e.properties.decor)}`).toBe(true);
      if (e.properties.texture !== undefined) expect(textures.has(String(e.properties.texture)), `${e.id} texture`).toBe(true);
    }
  });

  it('has an arrival spot on open ground from which every exit can be reached', () => {
    const spawn = map.entities.find((e) => e.type === 'player_spawn');
    expect(spawn).toBeDefined();
    const grid = buildWalkGrid(map, adjustShopkeepers(id, map.entities));
    const start = tileOf((spawn as MapEntity).x + (spawn as MapEntity).width / 2, (spawn as MapEntity).y + (spawn as MapEntity).height - 1);
    expect(isOpen(grid, start.x, start.y), 'spawn tile open').toBe(true);
    for (const exit of map.entities.filter((e) => e.type === 'warp' || e.type === 'house_exit')) {
      expect(reachesRect(grid, start, exit), `${exit.id} reachable`).toBe(true);
    }
  });
});

/** Whether some open tile touching the rectangle (inside or just around it) is reachable. */
function reachesRect(grid: WalkGrid, from: { x: number; y: number }, r: { x: number; y: number; width: number; height: number }): boolean {
  const x0 = Math.floor(r.x / 32) - 1;
  const y0 = Math.floor(r.y / 32) - 1;
  const x1 = Math.floor((r.x + r.width - 1) / 32) + 1;
  const y1 = Math.floor((r.y + r.height - 1) / 32) + 1;
  for (let y = y0; y <= y1; y++) for (let x = x0; x <= x1; x++) if (isOpen(grid, x, y) && route(grid, from, { x, y })) return true;
  return false;
}

describe('the warp graph', () => {
  const warp = (mapId: MapId, id: string) => entity(mapOf(mapId), id);
  it.each([
    ['world', 'warp_01', [1376, 368, 32, 64], 'town'],
    ['world', 'warp_forest', [755, 0, 56, 24], 'forest'],
    ['world', 'warp_mine', [0, 192, 24, 96], 'mine'],
    ['town', 'warp_home', [0, 608, 32, 128], 'world'],
    ['forest', 'warp_01', [640, 800, 96, 32], 'world'],
    ['mine', 'warp_01', [992, 352, 32, 96], 'world'],
    ['town_hall_room', 'town_hall_stair_left', [64, 64, 96, 32], 'mayor_room'],
    ['town_hall_room', 'town_hall_stair_right', [352, 64, 96, 32], 'mayor_room'],
  ] as const)('%s %s', (mapId, id, [x, y, w, h], to) => {
    expect(warp(mapId, id)).toMatchObject({ type: 'warp', x, y, width: w, height: h, properties: { to } });
  });

  it('connects the town with its six rooms both ways', () => {
    const town = mapOf('town');
    const rooms: Array<[string, MapId, number]> = [
      ['warp_seed_shop', 'seed_shop', 32], ['warp_general_shop', 'general_shop', 32], ['warp_ranch_shop', 'ranch_shop', 32],
      ['warp_breeding_room', 'breeding_room', 32], ['warp_rose_atelier', 'rose_atelier', 32], ['warp_town_hall_room', 'town_hall_room', 64],
    ];
    for (const [id, room, width] of rooms) {
      expect(entity(town, id), id).toMatchObject({ type: 'warp', width, height: 32, properties: { to: room } });
      const mats = mapOf(room).entities.filter((e) => e.type === 'warp' && e.properties.to === 'town');
      expect(mats.map((m) => m.width), `${room} exit mat`).toEqual([64]);
    }
  });

  it('leads from the house, the mayor room and the building interiors back', () => {
    expect(entity(mapOf('house'), 'house_door')).toMatchObject({ type: 'house_exit', x: 160, y: 352, width: 64, height: 32 });
    expect(entity(mapOf('mayor_room'), 'mayor_room_exit')).toMatchObject({ type: 'warp', properties: { to: 'town_hall_room' } });
    for (const file of ['/assets/coop_interior.json', '/assets/barn_interior.json', ...PLANT_HOUSE_INTERIORS.map((n) => `/assets/${n}.json`)]) {
      const exits = (maps.get(file) as MapFile).entities.filter((e) => e.type === 'warp');
      expect(exits.map((e) => e.properties.to), file).toEqual(['world']);
    }
    const house = mapOf('world').entities.find((e) => e.id === 'house_01');
    expect(house).toMatchObject({ type: 'house', properties: { door: true } });
  });
});

describe('fixed places', () => {
  const walkable = (mapId: MapId, px: number, py: number) => {
    const map = mapOf(mapId);
    const t = tileOf(px, py);
    return mapGround(map, adjustShopkeepers(mapId, map.entities)).walkable(t.x, t.y);
  };

  it.each([
    ['world', 12 * 32 + 8, 5 * 32 + 20, 'mailbox tile (12, 5)'],
    ['world', 15 * 32 + 16, 5 * 32 + 16, 'the house door step'],
    ['forest', 23 * 32 + 16, 23 * 32 + 16, 'forester tile (23, 23)'],
    ['mine', 512, 256, 'the mine surface'],
    ['town', 1504, 1420, 'the dock where the ship brings players back'],
    ['town', 368, 600, 'seed shop doorstep'],
    ['town', 1232, 600, 'general shop doorstep'],
    ['town', 1616, 248, 'ranch shop doorstep'],
    ['town', 1328, 336, 'breeding room doorstep'],
    ['town', 880, 248, 'town hall doorstep'],
    ['town', 368, 312, 'atelier doorstep'],
    ['town_hall_room', 106, 136, 'foot of the left stair'],
    ['town_hall_room', 406, 136, 'foot of the right stair'],
  ] as const)('%s (%i, %i): %s is open ground', (mapId, x, y, _label) => {
    expect(walkable(mapId, x, y)).toBe(true);
  });

  it('places the farm starter area on dirt', () => {
    const ground = mapOf('world').layers[0] as MapFile['layers'][number];
    const dirt = [1, 2, 3, 10, 11, 12, 15, 16, 17, 18, 19, 20, 24];
    for (let y = 10; y <= 13; y++) for (let x = 19; x <= 24; x++) expect(dirt, `(${x}, ${y})`).toContain(ground.data[y * 44 + x]);
  });

  it('keeps one of each shopkeeper behind its counter', () => {
    for (const row of SHOPKEEPERS) {
      const map = mapOf(row.map as MapId);
      const kept = adjustShopkeepers(row.map, map.entities).filter((e) => e.type === row.person);
      expect(kept, row.map).toHaveLength(1);
      // the picture may be wider than the fallback box, but the person stands on the same feet
      const k = kept[0] as MapEntity;
      const f = row.fallback;
      expect(k.id).toBe(row.entityId);
      expect(hitboxRect(k)).toEqual({ x: f.x + f.hitbox.x, y: f.y + f.hitbox.y, w: f.hitbox.w, h: f.hitbox.h });
      expect(Math.abs(k.x + k.width / 2 - (f.x + f.width / 2))).toBeLessThanOrEqual(0.5);
      expect(k.y + k.height).toBe(f.y + f.height);
      if (row.counterId) expect(entity(map, row.counterId), `${row.map} counter`).toBeDefined();
    }
    expect(entity(mapOf('town_hall_room'), 'napa_talk')?.properties.npc).toBe('napa');
    expect(entity(mapOf('mayor_room'), 'mayor_talk')?.properties.npc).toBe('mayor');
    expect(entity(mapOf('rose_atelier'), 'rose')?.type).toBe('rose_npc');
  });

  it('dresses the town for Christmas around the plaza', () => {
    const town = mapOf('town');
    expect(activeTownTheme(town.entities)?.id).toBe('christmas');
    expect(town.layers.find((l) => l.name === 'Ground')?.tileset).toBe('town_tiles_snow');
    expect(entity(town, 'fountain')).toMatchObject({ type: 'christmas_tree', width: 125, height: 146, hitbox: { x: 10, y: 90, w: 105, h: 46 } });
    for (const spot of ['west', 'east', 'south']) expect(entity(town, `lantern_spot_${spot}`)).toMatchObject({ type: 'lantern_spot', properties: { spot } });
    for (const id of ['seed_shop', 'rose_atelier', 'shop', 'market_veg', 'market_fish', 'ranch', 'breeding', 'cafe', 'town_hall', 'quest_board', 'mae_sai', 'dock', 'warp_home'])
      expect(entity(town, id), id).toBeDefined();
    const dock = entity(town, 'dock') as MapEntity;
    const float = entity(town, 'krathong_float_spot') as MapEntity;
    expect(overlaps(hitboxRect(float), { x: dock.x, y: dock.y, w: dock.width, h: dock.height })).toBe(true);
    expect(town.entities.filter((e) => e.type === 'ship_spot').map((e) => e.properties.part).sort()).toEqual(['hull', 'mast', 'sail']);
    expect(town.entities.some((e) => e.type === 'riven_ship')).toBe(true);
  });

  it('opens and connects every resident place in town', () => {
    const TOWN_SPOTS = Object.values(townPlaces).flatMap((p) => p.spots as Array<[number, number]>);
    const town = mapOf('town');
    const grid = buildWalkGrid(town, adjustShopkeepers('town', town.entities));
    const closed = TOWN_SPOTS.filter(([x, y]) => !isOpen(grid, x, y));
    expect(closed, 'closed spots').toEqual([]);
    const [first] = TOWN_SPOTS as [[number, number]];
    const unreachable = TOWN_SPOTS.filter(([x, y]) => !route(grid, { x: first[0], y: first[1] }, { x, y }));
    expect(unreachable, 'spots without a route').toEqual([]);
    expect(nearestOpen(grid, { x: 1, y: 20 })).toEqual({ x: 1, y: 20 });
  });
});

describe('island ground', () => {
  const island = mapOf('island_shell');
  const ground = island.layers.find((l) => l.name === 'Ground') as MapFile['layers'][number];
  const water = island.layers.filter((l) => WATER_LAYER.test(l.name));
  const at = (x: number, y: number) => ground.data[y * island.width + x] as number;

  it('marks water with tiles 0–14 and nothing else', () => {
    for (let i = 0; i < ground.data.length; i++) {
      const wet = water.some((l) => (l.data[i] as number) >= 0);
      if (wet) expect(ground.data[i], `cell ${i}`).toBeLessThanOrEqual(14);
    }
  });

  it('gives every monster a home', () => {
    const homes = { beach: 0, shore: 0, pond: 0, cove: 0, meadow: 0 };
    for (let y = 1; y < island.height - 1; y++)
      for (let x = 1; x < island.width - 1; x++) {
        if (y >= 44) continue;
        const t = at(x, y);
        if (t === 15) {
          homes.beach++;
          let wetNear = false;
          for (let j = -1; j <= 1; j++) for (let i = -1; i <= 1; i++) if (at(x + i, y + j) <= 14) wetNear = true;
          if (wetNear) homes.shore++;
          if (Math.hypot(x - 30, y - 23) <= 6.5) homes.pond++;
          if (y >= 35 && x >= 30) homes.cove++;
        }
        if (t >= 48 && t <= 52) homes.meadow++;
      }
    for (const [home, n] of Object.entries(homes)) expect(n, home).toBeGreaterThanOrEqual(4);
  });
});

describe('art behind the maps', () => {
  it('ships every tile set at its grid size', () => {
    for (const set of Object.values(TILESETS)) {
      if (!set.image) continue;
      expect(pngSize(set.image), set.name).toEqual({ width: set.columns * 32, height: set.rows * 32 });
    }
  });

  it('ships the picture of every row marked painted', () => {
    const missing = allArtRows().filter((r) => r.painted && !existsSync(assetFile(r.path)));
    expect(missing.map((r) => r.path)).toEqual([]);
  });

  it('lists 87 decor keys with art keys by the naming rule', () => {
    expect(DECOR_ROWS).toHaveLength(87);
    for (const r of DECOR_ROWS) {
      if (r.key === 'stump' || r.key === 'cherry_bare') continue;
      expect(r.art === `decor_${r.key}` || r.art === `decor_shop_${r.key}`, r.key).toBe(true);
    }
  });

  it('declares solid rows for the blocking scenery', () => {
    const town = mapOf('town');
    for (const type of ['seed_shop', 'christmas_tree', 'quest_board', 'riven_ship']) expect(isSolid(town, type), type).toBe(true);
    expect(isSolid(town, 'town_dock')).toBe(false);
  });
});

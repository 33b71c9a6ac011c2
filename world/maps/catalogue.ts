// The map catalogue: every place the player can stand in, its file, tile set and groups.

export type MapId =
  | 'world'
  | 'house'
  | 'town'
  | 'forest'
  | 'mine'
  | 'mine_floor'
  | 'seed_shop'
  | 'general_shop'
  | 'ranch_shop'
  | 'breeding_room'
  | 'town_hall_room'
  | 'mayor_room'
  | 'rose_atelier'
  | 'coop_interior'
  | 'barn_interior'
  | 'plant_house_interior'
  | 'island_shell'
  | 'friend_farm';

export interface MapDescriptor {
  id: MapId;
  cacheKey: string;
  /** Asset path of the file; none for generated floors. */
  file: string | null;
  tileset: string;
  shared: boolean;
  /** Size in tiles of the shipped file (generated floors: the floor size). */
  width: number;
  height: number;
}

const row = (id: MapId, cacheKey: string, file: string | null, tileset: string, width: number, height: number, shared = false): MapDescriptor =>
  Object.freeze({ id, cacheKey, file, tileset, shared, width, height });

export const MAP_CATALOGUE: Readonly<Record<MapId, MapDescriptor>> = Object.freeze({
  world: row('world', 'mapData', '/assets/tilemap.json', 'farm_tiles', 44, 26),
  house: row('house', 'houseData', '/assets/house_interior.json', 'house_tiles', 12, 12),
  town: row('town', 'townData', '/assets/town.json', 'town_tiles', 60, 58, true),
  forest: row('forest', 'forestData', '/assets/forest.json', 'farm_tiles', 44, 26),
  mine: row('mine', 'mineData', '/assets/mine.json', 'farm_tiles', 32, 24),
  mine_floor: row('mine_floor', 'mineFloor', null, 'cave_tiles', 44, 26),
  seed_shop: row('seed_shop', 'seedShopData', '/assets/seed_shop.json', 'seed_shop_tiles', 16, 10),
  general_shop: row('general_shop', 'generalShopData', '/assets/general_shop.json', 'general_shop_tiles', 16, 10),
  ranch_shop: row('ranch_shop', 'ranchShopData', '/assets/ranch_shop.json', 'ranch_shop_tiles', 16, 10),
  breeding_room: row('breeding_room', 'breedingRoomData', '/assets/breeding_room.json', 'ranch_shop_tiles', 16, 11),
  town_hall_room: row('town_hall_room', 'townHallRoomData', '/assets/town_hall_room.json', 'ranch_shop_tiles', 16, 11),
  mayor_room: row('mayor_room', 'mayorRoomData', '/assets/mayor_room.json', 'ranch_shop_tiles', 16, 11),
  rose_atelier: row('rose_atelier', 'roseAtelierData', '/assets/rose_atelier.json', 'ranch_shop_tiles', 16, 11),
  coop_interior: row('coop_interior', 'coopInteriorData', '/assets/coop_interior.json', 'ranch_shop_tiles', 12, 11),
  barn_interior: row('barn_interior', 'barnInteriorData', '/assets/barn_interior.json', 'ranch_shop_tiles', 16, 11),
  plant_house_interior: row('plant_house_interior', 'room_plant_house_interior_1', '/assets/plant_house_interior_1.json', 'ranch_shop_tiles', 16, 11),
  island_shell: row('island_shell', 'islandShellData', '/assets/island_shell.json', 'island_tiles', 64, 58),
  friend_farm: row('friend_farm', 'mapData', '/assets/tilemap.json', 'farm_tiles', 44, 26),
});

export const MAP_IDS = Object.freeze(Object.keys(MAP_CATALOGUE) as MapId[]);
export const VISIT_MAP: MapId = 'friend_farm';

export const isMapId = (value: unknown): value is MapId => typeof value === 'string' && Object.hasOwn(MAP_CATALOGUE, value);

/** The catalogue row of a map id; none for anything else. */
export function mapDescriptor(id: unknown): MapDescriptor | undefined {
  return isMapId(id) ? MAP_CATALOGUE[id] : undefined;
}

/**
 * A building interior's file by the building level's `interior` name: `plant_house_interior_2` →
 * cache key `room_plant_house_interior_2`, file `/assets/plant_house_interior_2.json`.
 * Buildings without one use the catalogue row.
 */
export function interiorFile(mapId: MapId, interior?: string): { cacheKey: string; file: string | null } {
  if (interior && /^[a-z0-9_]+$/.test(interior)) return { cacheKey: `room_${interior}`, file: `/assets/${interior}.json` };
  const d = MAP_CATALOGUE[mapId];
  return { cacheKey: d.cacheKey, file: d.file };
}

/** Plant breeding house levels 1–3 and their room files. */
export const PLANT_HOUSE_INTERIORS = Object.freeze(['plant_house_interior_1', 'plant_house_interior_2', 'plant_house_interior_3']);

export const TOWN_ROOMS: readonly MapId[] = Object.freeze(['seed_shop', 'general_shop', 'ranch_shop', 'breeding_room', 'town_hall_room', 'rose_atelier']);
export const BUILDING_INTERIORS: readonly MapId[] = Object.freeze(['coop_interior', 'barn_interior', 'plant_house_interior']);

/** Sleeping, furniture and house decorating. */
export const isIndoors = (id: MapId): boolean => id === 'house';
/** No riding, no weather, indoor sounds. */
export const isInterior = (id: MapId): boolean => id === 'house' || TOWN_ROOMS.includes(id) || id === 'mayor_room' || BUILDING_INTERIORS.includes(id);
export const isUnderground = (id: MapId): boolean => id === 'mine_floor';
export const isFarmable = (id: MapId): boolean => id === 'world';
export const isDecorable = (id: MapId): boolean => id === 'house' || id === 'world';
export const isBuildingInterior = (id: MapId): boolean => BUILDING_INTERIORS.includes(id);

export type PresencePlace = 'farm' | 'town' | 'island' | 'visit' | 'other';

/** The place reported to the online layer. */
export function presencePlace(id: MapId): PresencePlace {
  if (id === 'town' || TOWN_ROOMS.includes(id) || id === 'mayor_room') return 'town';
  if (id === 'island_shell') return 'island';
  if (id === 'friend_farm') return 'visit';
  if (id === 'world' || id === 'house' || BUILDING_INTERIORS.includes(id)) return 'farm';
  return 'other';
}

export interface TilesetDescriptor {
  name: string;
  /** Asset path; none for the pond tiles painted at start. */
  image: string | null;
  columns: number;
  rows: number;
}

const ts = (name: string, image: string | null, columns: number, rows: number): TilesetDescriptor => Object.freeze({ name, image, columns, rows });

/** Tile sets: all 32 × 32 tiles. */
export const TILESETS: Readonly<Record<string, TilesetDescriptor>> = Object.freeze({
  farm_tiles: ts('farm_tiles', '/assets/farm_tiles.png', 8, 5),
  cliff_tiles: ts('cliff_tiles', '/assets/cliff_tiles.png', 2, 1),
  island_tiles: ts('island_tiles', '/assets/island_tiles.png', 8, 8),
  town_tiles: ts('town_tiles', '/assets/town_tiles.png', 8, 89),
  town_tiles_snow: ts('town_tiles_snow', '/assets/town_tiles_snow.png', 8, 89),
  house_tiles: ts('house_tiles', '/assets/house/house_tiles.png', 13, 1),
  seed_shop_tiles: ts('seed_shop_tiles', '/assets/shop/seed_shop_tiles.png', 8, 8),
  general_shop_tiles: ts('general_shop_tiles', '/assets/shop/general_shop_tiles.png', 8, 8),
  ranch_shop_tiles: ts('ranch_shop_tiles', '/assets/shop/ranch_shop_tiles.png', 8, 8),
  cave_tiles: ts('cave_tiles', '/assets/cave_tiles.png', 4, 4),
  pond_tiles: ts('pond_tiles', null, 4, 1),
});

export const TILE_SIZE = 32;
export const WORLD_SCALE = 2;

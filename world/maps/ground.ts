// Walkable ground and water of a map, from its layers, collision rectangles and solid entities.
import { hitboxRect, overlaps, type MapEntity, type MapFile, type MapLayer, type Rect } from '../../model/maps/types';

/** A layer whose name says water: every non-empty cell is water (the map scene's rule). */
export const WATER_LAYER = /water|pond|lake|river|sea/i;
/**
 * The walk grid's rule for layers that close tiles as water. The two rules disagree on names
 * such as "Lake" or "Seashore"; shipped maps therefore name water layers only `Water`, `Pond`
 * or `Sea`, which both read as water, and the map lint holds every shipped layer to that.
 */
export const WALK_GRID_WATER_LAYER = /^(sea|water|pond)\b/i;

export const isWaterLayer = (layer: Pick<MapLayer, 'name'>): boolean => WATER_LAYER.test(layer.name);

/** Types that always block, whatever the map's definition row says. */
export const ALWAYS_SOLID = Object.freeze(['light_pole', 'fridge', 'stove']);
/** Types whose rectangle is water for the watering can. */
export const WATER_SOURCE_TYPES = Object.freeze(['well', 'water_source', 'pond', 'fountain', 'water_trough']);

/** Whether an entity blocks movement with its hitbox in this map. */
export function isSolid(map: Pick<MapFile, 'customEntityDefinitions'>, type: string): boolean {
  if (ALWAYS_SOLID.includes(type)) return true;
  return map.customEntityDefinitions.some((d) => d.type === type && d.solid === true);
}

/** The pond tile set's water tiles (1 and 2 swap as the animation). */
const POND_WATER_TILES = [1, 2];

function cell(map: MapFile, layer: MapLayer, x: number, y: number): number {
  return layer.data[y * map.width + x] ?? -1;
}

/** Whether a layer cell is water: any tile of a water layer, only tiles 1 and 2 of a pond-tile layer. */
function waterCell(map: MapFile, layer: MapLayer, x: number, y: number): boolean {
  if (!isWaterLayer(layer)) return false;
  const v = cell(map, layer, x, y);
  if (v < 0) return false;
  return layer.tileset === 'pond_tiles' ? POND_WATER_TILES.includes(v) : true;
}

function blocksCell(map: MapFile, layer: MapLayer, x: number, y: number): boolean {
  const v = cell(map, layer, x, y);
  if (v < 0) return false;
  return layer.isCollision || (layer.collisionTiles?.includes(v) ?? false);
}

export interface Ground {
  /** Blocker rectangles in map pixels: collision rectangles and solid entities' hitboxes. */
  blockers: Rect[];
  walkable(x: number, y: number): boolean;
  /** Whether a probe rectangle (map px) at a tile finds water. */
  waterAt(tile: { x: number; y: number }, probe: Rect): boolean;
}

/** Ground queries over a map file and the entities actually placed (after filters). */
export function mapGround(map: MapFile, entities: readonly MapEntity[] = map.entities): Ground {
  const ts = map.tileSize;
  const blockers: Rect[] = [...(map.collisionRects ?? []), ...entities.filter((e) => isSolid(map, e.type)).map(hitboxRect)];
  const waterRects = entities.filter((e) => WATER_SOURCE_TYPES.includes(e.type) || e.properties?.waterSource).map((e) => ({ x: e.x, y: e.y, w: e.width, h: e.height }));
  return {
    blockers,
    walkable(x, y) {
      if (!Number.isInteger(x) || !Number.isInteger(y) || x < 0 || y < 0 || x >= map.width || y >= map.height) return false;
      for (const layer of map.layers) if (blocksCell(map, layer, x, y) || waterCell(map, layer, x, y)) return false;
      const square = { x: x * ts, y: y * ts, w: ts, h: ts };
      return !blockers.some((b) => overlaps(square, b));
    },
    waterAt(tile, probe) {
      if (tile.x >= 0 && tile.y >= 0 && tile.x < map.width && tile.y < map.height && map.layers.some((l) => waterCell(map, l, tile.x, tile.y))) return true;
      return waterRects.some((r) => overlaps(probe, r));
    },
  };
}

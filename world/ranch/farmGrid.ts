// The farm's placement grid for building sites: the walk grid's closed tiles and solid things blocked,
// the spawn, the exits and the house door protected (and anchors every path must keep reaching),
// tilled plots, litter and standing farm buildings as they are now.
import type { MapEntity, MapFile, Tile } from '../../model/maps/types';
import type { Building } from '../../model/ranch/RanchStore';
import { addBuildings, markBlocked, markTilled, nearestWalkable, newPlacementGrid, protectAround, type PlacementGrid } from '../../model/ranch/sites';
import { buildWalkGrid, isOpen } from '../maps/walkGrid';

export interface FarmGridInput {
  map: MapFile;
  entities: readonly MapEntity[];
  /** Tilled plots. */
  tilled: Iterable<Tile>;
  /** Litter and yard decor, as "x,y". */
  occupied: Iterable<string>;
  buildings: readonly Building[];
}

export function farmPlacementGrid({ map, entities, tilled, occupied, buildings }: FarmGridInput): PlacementGrid {
  const walk = buildWalkGrid(map, entities);
  const grid = newPlacementGrid(map.width, map.height, (x, y) => isOpen(walk, x, y));
  for (let y = 0; y < map.height; y++) for (let x = 0; x < map.width; x++) if (!isOpen(walk, x, y)) markBlocked(grid, x, y);
  const ts = map.tileSize;
  const spawn = entities.find((e) => e.type === 'player_spawn');
  if (spawn) {
    const c = { x: Math.floor((spawn.x + spawn.width / 2) / ts), y: Math.floor((spawn.y + spawn.height / 2) / ts) };
    protectAround(grid, c.x, c.y, 1);
    grid.anchors.push(c);
  }
  for (const warp of entities.filter((e) => e.type === 'warp')) {
    const x0 = Math.floor(warp.x / ts);
    const y0 = Math.floor(warp.y / ts);
    const x1 = Math.ceil((warp.x + warp.width) / ts) - 1;
    const y1 = Math.ceil((warp.y + warp.height) / ts) - 1;
    for (let y = y0 - 2; y <= y1 + 2; y++) for (let x = x0 - 2; x <= x1 + 2; x++) protectAround(grid, x, y, 0);
    const anchor = nearestWalkable(grid, Math.floor((warp.x + warp.width / 2) / ts), Math.floor((warp.y + warp.height / 2) / ts));
    if (anchor) grid.anchors.push(anchor);
  }
  for (const house of entities.filter((e) => e.type === 'house' && e.properties?.door)) {
    const hb = house.hitbox ?? { x: 0, y: 0, w: house.width, h: house.height };
    const door = { x: Math.floor((house.x + hb.x + hb.w / 2) / ts), y: Math.floor((house.y + hb.y + hb.h) / ts) };
    protectAround(grid, door.x, door.y, 1);
    grid.anchors.push(door);
  }
  for (const t of tilled) markTilled(grid, t.x, t.y);
  for (const k of occupied) {
    const [x, y] = k.split(',').map(Number);
    if (Number.isInteger(x) && Number.isInteger(y)) markBlocked(grid, x!, y!);
  }
  addBuildings(grid, buildings.map((b) => ({ type: b.type, x: b.x, y: b.y, level: Math.max(b.level, b.upgrade?.toLevel ?? 0) })));
  return grid;
}

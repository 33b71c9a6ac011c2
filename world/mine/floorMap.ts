// Builds a mine floor as a map file the map scene draws like any other: one `Cave` layer of corner tiles,
// one collision rectangle per run of blocked cells, and the entities (spawn, lift, rocks still standing,
// the stairs once found, the ore box until opened).
import type { MapEntity, MapFile, Rect } from '../../model/maps/types';
import type { FloorLayout, LayoutRock } from '../../model/mine/floorLayout';
import type { FloorState } from '../../model/mine/MineStore';

const T = 32;
/** Tile of the corner pattern 8 × top-left + 4 × top-right + 2 × bottom-left + bottom-right. */
export const CAVE_LOOKUP: readonly number[] = Object.freeze([6, 7, 10, 9, 2, 11, 4, 15, 5, 14, 1, 8, 3, 0, 13, 12]);

export const FLOOR_ENTITY_TYPES = Object.freeze({ rock: 'mine_rock', stairs: 'mine_stairs', lift: 'mine_exit', oreBox: 'mine_treasure' });

const DEFINITIONS = [
  { type: 'mine_rock', solid: true },
  { type: 'mine_stairs', solid: false },
  { type: 'mine_exit', solid: false },
  { type: 'mine_treasure', solid: true },
  { type: 'player_spawn', solid: false },
];

const entity = (id: string, type: string, name: string, x: number, y: number, width: number, height: number, hitbox: Rect, properties: Record<string, unknown> = {}): MapEntity => ({
  id,
  type,
  name,
  x,
  y,
  width,
  height,
  hitbox,
  properties,
});

export interface FloorMap {
  map: MapFile;
  /** The rocks still standing, by id. */
  rocks: Map<string, LayoutRock & { hpLeft: number }>;
}

/** The floor's map: `stairs` is where the stairs stand (the saved cell or the layout's). */
export function buildFloorMap(layout: FloorLayout, state: FloorState, stairs: { x: number; y: number }, hpOf: (rock: LayoutRock) => number): FloorMap {
  const { width, height, wall } = layout;
  const cw = width + 1;
  const w = (x: number, y: number) => (wall[y * cw + x] ? 1 : 0);
  const data = new Array<number>(width * height);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) data[y * width + x] = CAVE_LOOKUP[8 * w(x, y) + 4 * w(x + 1, y) + 2 * w(x, y + 1) + w(x + 1, y + 1)]!;

  const collisionRects: Rect[] = [];
  for (let y = 0; y < height; y++) {
    let start = -1;
    for (let x = 0; x <= width; x++) {
      const blocked = x < width && layout.blocked[y * width + x];
      if (blocked && start < 0) start = x;
      else if (!blocked && start >= 0) {
        collisionRects.push({ x: start * T, y: y * T, w: (x - start) * T, h: T });
        start = -1;
      }
    }
  }

  const e = layout.entrance;
  const entities: MapEntity[] = [
    entity('player_spawn', 'player_spawn', 'Spawn', e.x * T, e.y * T, T, T, { x: 0, y: 0, w: T, h: T }),
    entity('mine_exit', 'mine_exit', 'ลิฟต์เหมือง', e.x * T - 5, e.y * T + T - 48, 43, 48, { x: 8, y: 28, w: 27, h: 12 }),
  ];
  const rocks = new Map<string, LayoutRock & { hpLeft: number }>();
  const destroyed = new Set(state.destroyed);
  for (const rock of layout.rocks) {
    if (destroyed.has(rock.id)) continue;
    const hpLeft = hpOf(rock);
    if (hpLeft <= 0) continue;
    rocks.set(rock.id, { ...rock, hpLeft });
    entities.push(entity(`rock_${rock.id}`, 'mine_rock', rock.kind, rock.cell.x * T, rock.cell.y * T, 32, 32, { x: 3, y: 10, w: 26, h: 20 }, { rock: rock.id, kind: rock.kind, art: rock.art, hp: hpLeft, texture: `mine_rock_${rock.art}` }));
  }
  if (state.stairsRevealed) entities.push(stairsEntity(stairs));
  if (layout.treasure && !state.treasureOpened)
    entities.push(entity('mine_treasure', 'mine_treasure', 'กล่องแร่เก่า', layout.treasure.x * T, layout.treasure.y * T + 6, 32, 26, { x: 4, y: 12, w: 24, h: 14 }));

  const map: MapFile = {
    tileSize: T,
    width,
    height,
    layers: [{ name: 'Cave', visible: true, isCollision: false, data }],
    tileset: { name: 'cave_tiles', columns: 4, tileWidth: T, tileHeight: T },
    customEntityDefinitions: DEFINITIONS,
    entities,
    collisionRects,
  };
  return { map, rocks };
}

/** The stairs down, standing over their cell. */
export const stairsEntity = (cell: { x: number; y: number }): MapEntity =>
  entity('mine_stairs', 'mine_stairs', 'บันไดลง', cell.x * T - 16, cell.y * T - 24, 64, 56, { x: 8, y: 40, w: 48, h: 16 });

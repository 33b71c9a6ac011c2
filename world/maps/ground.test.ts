import { describe, expect, it } from 'vitest';
import { isWaterLayer, mapGround } from './ground';
import type { MapEntity, MapFile, MapLayer } from '../../model/maps/types';

const layer = (name: string, data: number[], extra: Partial<MapLayer> = {}): MapLayer => ({ name, visible: true, isCollision: false, data, ...extra });
const box = (type: string, x: number, y: number, w: number, h: number, properties: Record<string, unknown> = {}): MapEntity => ({
  id: `${type}@${x},${y}`, type, name: type, x, y, width: w, height: h, hitbox: { x: 0, y: h / 2, w, h: h / 2 }, properties,
});

function map(layers: MapLayer[], entities: MapEntity[] = [], solid: string[] = [], collisionRects: MapFile['collisionRects'] = []): MapFile {
  return {
    tileSize: 32, width: 4, height: 1, layers, entities, collisionRects,
    tileset: { name: 't', columns: 1, tileWidth: 32, tileHeight: 32 },
    customEntityDefinitions: solid.map((type) => ({ type, solid: true })),
  };
}

describe('walkable ground and water', () => {
  it('tells water layers by name, invisible ones included', () => {
    expect(['Water', 'Pond', 'lake shore', 'River', 'Sea'].every((name) => isWaterLayer({ name }))).toBe(true);
    expect(isWaterLayer({ name: 'Ground' })).toBe(false);
    const g = mapGround(map([layer('Ground', [0, 0, 0, 0]), layer('Pond', [-1, 5, -1, -1], { visible: false })]));
    expect([0, 1, 2, 3].map((x) => g.walkable(x, 0))).toEqual([true, false, true, true]);
  });

  it('blocks collision layers, listed collision tiles, rectangles and solid hitboxes but not other entities', () => {
    const g = mapGround(
      map([layer('Walls', [1, -1, -1, -1], { isCollision: true }), layer('Deco', [-1, 7, 0, -1], { collisionTiles: [7] })],
        [box('crate', 96, 0, 32, 32), box('rug', 64, 0, 32, 32)], ['crate']),
    );
    expect([0, 1, 2, 3].map((x) => g.walkable(x, 0))).toEqual([false, false, true, false]);
    expect(g.walkable(-1, 0)).toBe(false);
    expect(g.walkable(0.5, 0)).toBe(false);
    const rects = mapGround(map([layer('Ground', [0, 0, 0, 0])], [], [], [{ x: 70, y: 10, w: 4, h: 4 }]));
    expect([0, 1, 2, 3].map((x) => rects.walkable(x, 0))).toEqual([true, true, false, true]);
  });

  it('counts only tiles 1 and 2 of a pond-tile layer as water', () => {
    const g = mapGround(map([layer('Pond', [0, 1, 2, 3], { tileset: 'pond_tiles' })]));
    expect([0, 1, 2, 3].map((x) => g.walkable(x, 0))).toEqual([true, false, false, true]);
    expect([0, 1, 2, 3].map((x) => g.waterAt({ x, y: 0 }, { x: x * 32 + 8, y: 8, w: 4, h: 4 }))).toEqual([false, true, true, false]);
  });

  it('finds water in wells, fountains, troughs and anything marked as a water source', () => {
    const g = mapGround(map([layer('Ground', [0, 0, 0, 0])], [box('fountain', 0, 0, 32, 32), box('barrel', 64, 0, 32, 32, { waterSource: true }), box('bench', 96, 0, 32, 32)]));
    const probe = (x: number) => g.waterAt({ x, y: 0 }, { x: x * 32 + 12, y: 2, w: 8, h: 8 });
    expect([0, 1, 2, 3].map(probe)).toEqual([true, false, true, false]);
  });
});

import { describe, expect, it } from 'vitest';
import { buildWalkGrid, isOpen, nearestOpen, route, stepAllowed, WALK_GRID_IGNORED } from './walkGrid';
import type { MapEntity, MapFile } from '../../model/maps/types';

/** A small map from rows of characters: '~' water layer, '#' collision layer. */
function map(rows: string[], entities: MapEntity[] = [], solid: string[] = [], waterName = 'Water'): MapFile {
  const width = rows[0]!.length;
  const height = rows.length;
  const cells = rows.join('');
  return {
    tileSize: 32,
    width,
    height,
    tileset: { name: 't', columns: 1, tileWidth: 32, tileHeight: 32 },
    layers: [
      { name: 'Ground', visible: true, isCollision: false, data: [...cells].map(() => 0) },
      { name: waterName, visible: true, isCollision: false, data: [...cells].map((c) => (c === '~' ? 3 : -1)) },
      { name: 'Cliff', visible: true, isCollision: true, data: [...cells].map((c) => (c === '#' ? 1 : -1)) },
    ],
    customEntityDefinitions: solid.map((type) => ({ type, solid: true })),
    entities,
  };
}

const entity = (type: string, x: number, y: number, w: number, h: number, hitbox = { x: 0, y: 0, w, h }): MapEntity => ({
  id: `${type}_${x}_${y}`, type, name: type, x, y, width: w, height: h, hitbox, properties: {},
});

const openRows = (g: ReturnType<typeof buildWalkGrid>) =>
  Array.from({ length: g.height }, (_, y) => Array.from({ length: g.width }, (_, x) => (isOpen(g, x, y) ? '.' : 'x')).join(''));

describe('walk grid', () => {
  it('closes water, collision layers and solid hitboxes under the feet box', () => {
    const g = buildWalkGrid(map(['....', '.~#.', '....'], [entity('crate', 96, 64, 32, 32)], ['crate']));
    expect(openRows(g)).toEqual(['....', '.xx.', '...x']);
  });

  it('keeps water tiles under a dock open', () => {
    const g = buildWalkGrid(map(['~~~~', '~~~~'], [entity('town_dock', 32, 0, 64, 64)]));
    expect(openRows(g)).toEqual(['x..x', 'x..x']);
  });

  it('opens the tiles of a stair over a cliff layer and lets steps on it through', () => {
    const g = buildWalkGrid(map(['.#.', '.#.', '.#.'], [entity('cliff_stairs', 32, 0, 32, 96)]));
    expect(openRows(g)).toEqual(['...', '...', '...']);
    expect(stepAllowed(g, { x: 1, y: 0 }, { x: 1, y: 1 })).toBe(true);
  });

  it('ignores people standing on the map, the spawn and the forester', () => {
    for (const type of ['lily', 'prim', 'napa', 'rose_npc', 'mayor', 'mae_sai', 'santa', 'forester', 'player_spawn']) {
      expect(WALK_GRID_IGNORED).toContain(type);
      const g = buildWalkGrid(map(['...'], [entity(type, 32, 0, 32, 32)], [type]));
      expect(isOpen(g, 1, 0)).toBe(true);
    }
  });

  it('refuses a step whose band crosses a thin obstacle between two open tiles', () => {
    // a fence post between tile 0 and 1 that does not reach either feet box
    const post = entity('post', 28, 22, 8, 8);
    const g = buildWalkGrid(map(['..'], [post], ['post']));
    expect(openRows(g)).toEqual(['..']);
    expect(stepAllowed(g, { x: 0, y: 0 }, { x: 1, y: 0 })).toBe(false);
    expect(stepAllowed(g, { x: 1, y: 0 }, { x: 0, y: 0 })).toBe(false);
  });

  it('routes breadth-first trying right, left, down, up', () => {
    const g = buildWalkGrid(map(['...', '.#.', '...']));
    expect(route(g, { x: 0, y: 0 }, { x: 2, y: 2 })).toEqual([
      { x: 0, y: 0 }, { x: 1, y: 0 }, { x: 2, y: 0 }, { x: 2, y: 1 }, { x: 2, y: 2 },
    ]);
    expect(route(g, { x: 1, y: 2 }, { x: 1, y: 2 })).toEqual([{ x: 1, y: 2 }]);
    expect(route(g, { x: 0, y: 0 }, { x: 1, y: 1 })).toBeUndefined();
    expect(buildWalkGrid(map(['.#.'])) && route(buildWalkGrid(map(['.#.'])), { x: 0, y: 0 }, { x: 2, y: 0 })).toBeUndefined();
  });

  it('finds the nearest open tile ring by ring', () => {
    const g = buildWalkGrid(map(['#####', '##.##', '#####', '#####', '....#']));
    expect(nearestOpen(g, { x: 2, y: 1 })).toEqual({ x: 2, y: 1 });
    expect(nearestOpen(g, { x: 2, y: 2 })).toEqual({ x: 2, y: 1 });
    expect(nearestOpen(g, { x: 1, y: 2 })).toEqual({ x: 2, y: 1 });
    // ring 2 of (4, 2): (2, 1) and (3, 4) both lie at squared distance 5; the upper row is scanned first
    expect(nearestOpen(g, { x: 4, y: 2 })).toEqual({ x: 2, y: 1 });
    expect(nearestOpen(g, { x: 0, y: 3 })).toEqual({ x: 0, y: 4 });
    expect(nearestOpen(buildWalkGrid(map(['##'])), { x: 0, y: 0 })).toBeUndefined();
  });

  it('only closes water for layers named sea, water or pond at the start', () => {
    expect(isOpen(buildWalkGrid(map(['~'], [], [], 'Pond')), 0, 0)).toBe(false);
    expect(isOpen(buildWalkGrid(map(['~'], [], [], 'Sea shallows')), 0, 0)).toBe(false);
    expect(isOpen(buildWalkGrid(map(['~'], [], [], 'Lake')), 0, 0)).toBe(true);
  });
});

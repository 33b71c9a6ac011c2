import { describe, expect, it } from 'vitest';
import type { MapEntity, MapFile } from '../maps/types';
import { LAYOUT_SETTINGS, layOutLitter, readFarmGrid } from './layout';
import { LITTER_KINDS, isHandKind, type LitterPiece } from './litter';

const W = 30;
const H = 16;
const TS = 32;

function entity(id: string, type: string, x: number, y: number, w = 1, h = 1, properties: Record<string, unknown> = {}): MapEntity {
  return { id, type, name: id, x: x * TS, y: y * TS, width: w * TS, height: h * TS, hitbox: { x: 0, y: 0, w: w * TS, h: h * TS }, properties };
}

/**
 * A small farm: a dirt field, a pond in the west behind a fence with one gap, the house north of the spawn,
 * warps east and north, a few trees.
 */
function fixtureMap(): MapFile {
  const ground = Array.from({ length: W * H }, (_, i) => {
    const x = i % W;
    const y = Math.floor(i / W);
    return x >= 10 && x <= 26 && y >= 6 && y <= 14 ? 3 : 0;
  });
  const pond = Array.from({ length: W * H }, (_, i) => {
    const x = i % W;
    const y = Math.floor(i / W);
    return x >= 2 && x <= 4 && y >= 10 && y <= 12 ? 1 : -1;
  });
  const fence = Array.from({ length: H }, (_, y) => y).filter((y) => y !== 6).map((y) => entity(`fence_${y}`, 'fence', 8, y));
  return {
    tileSize: TS,
    width: W,
    height: H,
    layers: [
      { name: 'Ground', visible: true, isCollision: false, data: ground },
      { name: 'Pond', visible: true, isCollision: true, data: pond },
    ],
    tileset: { name: 'farm', columns: 8, tileWidth: TS, tileHeight: TS },
    customEntityDefinitions: [
      { type: 'fence', solid: true },
      { type: 'house', solid: true },
      { type: 'tree', solid: true },
    ],
    entities: [
      entity('house', 'house', 12, 0, 5, 4),
      entity('player_spawn', 'player_spawn', 14, 5),
      entity('warp_town', 'warp', 29, 7, 1, 2, { to: 'town' }),
      entity('warp_forest', 'warp', 20, 0, 2, 1, { to: 'forest' }),
      entity('tree_1', 'tree', 27, 2),
      entity('tree_2', 'tree', 5, 3),
      ...fence,
    ],
  };
}

/** Tiles reachable from the spawn when only walls, water and litter that needs a tool block. */
function walkable(map: MapFile, items: readonly LitterPiece[]): Set<string> {
  const grid = readFarmGrid(map);
  const blockers = new Set(items.filter((p) => !isHandKind(p.kind)).map((p) => `${p.x},${p.y}`));
  const seen = new Set([`${grid.spawn.x},${grid.spawn.y}`]);
  const queue = [grid.spawn];
  while (queue.length > 0) {
    const { x, y } = queue.shift()!;
    for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]] as const) {
      const nx = x + dx;
      const ny = y + dy;
      const key = `${nx},${ny}`;
      if (nx < 0 || ny < 0 || nx >= W || ny >= H || seen.has(key) || grid.solid[ny * W + nx] || blockers.has(key)) continue;
      seen.add(key);
      queue.push({ x: nx, y: ny });
    }
  }
  return seen;
}

describe('starter litter layout', () => {
  const map = fixtureMap();

  it('gives the same litter, in the same order, for the same map and seed', () => {
    const a = layOutLitter(map, 123456789);
    const b = layOutLitter(fixtureMap(), 123456789);
    expect(b.items).toEqual(a.items);
    expect(b.keys).toEqual(a.keys);
    expect(layOutLitter(map, 987654321).items).not.toEqual(a.items);
    expect(a.items.map((p) => [p.y, p.x])).toEqual([...a.items].sort((p, q) => p.y - q.y || p.x - q.x).map((p) => [p.y, p.x]));
  });

  it.each([1, 42, 20260101, 0xffffffff])('keeps lanes, spawn and warps clear and every key point reachable (seed %i)', (seed) => {
    const layout = layOutLitter(map, seed);
    expect(layout.items.length).toBeGreaterThan(40);
    expect(Object.keys(layout.keys).sort()).toEqual(['spawn', 'starter', 'warp:forest', 'warp:town', 'water']);

    const grid = readFarmGrid(map);
    for (const piece of layout.items) {
      expect(layout.kept.has(piece.y * W + piece.x), `${piece.id} lies on a kept tile`).toBe(false);
      expect(Math.max(Math.abs(piece.x - grid.spawn.x), Math.abs(piece.y - grid.spawn.y))).toBeGreaterThan(2);
      expect(grid.blocked[piece.y * W + piece.x]).toBe(0);
      expect(piece.variant).toBeGreaterThanOrEqual(1);
      expect(piece.variant).toBeLessThanOrEqual(LITTER_KINDS[piece.kind].variants);
    }
    // The fence gap is the only way to the pond: it must stay open.
    expect(layout.items.some((p) => p.x === 8 && p.y === 6)).toBe(false);

    const open = walkable(map, layout.items);
    for (const [name, key] of Object.entries(layout.keys)) expect(open.has(`${key.x},${key.y}`), `${name} unreachable`).toBe(true);
    for (const piece of layout.items) {
      const near = [[0, 0], [1, 0], [-1, 0], [0, 1], [0, -1]].some(([dx, dy]) => open.has(`${piece.x + dx!},${piece.y + dy!}`));
      expect(near, `${piece.id} cannot be reached`).toBe(true);
    }
  });

  it('leaves the starter area lightly littered with hand litter only', () => {
    const area = LAYOUT_SETTINGS.starterArea;
    const layout = layOutLitter(map, 77);
    const inside = layout.items.filter((p) => p.x >= area.x && p.x < area.x + area.w && p.y >= area.y && p.y < area.y + area.h);
    expect(inside.length).toBeGreaterThanOrEqual(1);
    expect(inside.every((p) => isHandKind(p.kind))).toBe(true);
    expect(layout.starterSpace).toBeLessThan(LAYOUT_SETTINGS.openWindow);
  });
});

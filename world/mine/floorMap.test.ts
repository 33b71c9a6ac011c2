import { describe, expect, it } from 'vitest';
import { generateFloor } from '../../model/mine/floorLayout';
import { MineStore } from '../../model/mine/MineStore';
import { buildFloorMap } from './floorMap';

describe('mine floor map', () => {
  const mine = new MineStore(() => 0);
  const layout = generateFloor(388_817, 10);

  it('draws each cell by its four corners and blocks exactly the blocked cells', () => {
    const { map } = buildFloorMap(layout, mine.floorState(10), layout.stairs, (r) => r.hp);
    const cave = map.layers[0]!.data;
    // a cell deep in rock shows the all-wall tile, an open cell the all-floor tile
    const blockedAt = layout.blocked.indexOf(true);
    expect(cave[blockedAt]).toBe(12);
    expect(cave[layout.entrance.y * 44 + layout.entrance.x]).toBe(6);
    const covered = new Set<number>();
    for (const r of map.collisionRects!) {
      expect(r.h).toBe(32);
      for (let x = r.x / 32; x < (r.x + r.w) / 32; x++) covered.add((r.y / 32) * 44 + x);
    }
    layout.blocked.forEach((b, i) => expect(covered.has(i), `cell ${i}`).toBe(b));
  });

  it('places the spawn and lift at the entrance, standing rocks, the stairs of a checkpoint and the ore box', () => {
    const state = { ...mine.floorState(10), destroyed: [layout.rocks[0]!.id] };
    const { map, rocks } = buildFloorMap(layout, state, layout.stairs, (r) => (r === layout.rocks[1] ? 1 : r.hp));
    const byType = (t: string) => map.entities.filter((e) => e.type === t);
    expect(byType('player_spawn')[0]).toMatchObject({ x: layout.entrance.x * 32, y: layout.entrance.y * 32 });
    expect(byType('mine_exit')[0]).toMatchObject({ x: layout.entrance.x * 32 - 5, y: layout.entrance.y * 32 - 16 });
    expect(byType('mine_rock')).toHaveLength(layout.rocks.length - 1);
    expect(rocks.has(layout.rocks[0]!.id)).toBe(false);
    expect(rocks.get(layout.rocks[1]!.id)?.hpLeft).toBe(1);
    expect(byType('mine_stairs')[0]).toMatchObject({ x: layout.stairs.x * 32 - 16, y: layout.stairs.y * 32 - 24 });
    expect(byType('mine_treasure')[0]).toMatchObject({ x: layout.treasure!.x * 32, y: layout.treasure!.y * 32 + 6 });
    const opened = buildFloorMap(layout, { ...state, treasureOpened: true, stairsRevealed: false }, layout.stairs, (r) => r.hp).map;
    expect(opened.entities.some((e) => e.type === 'mine_treasure' || e.type === 'mine_stairs')).toBe(false);
  });
});

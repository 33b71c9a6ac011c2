import { describe, expect, it } from 'vitest';
import { MineStore } from './MineStore';
import { resetCost, stairsChance } from './tables';

const store = (today = 0) => {
  let day = today;
  const mine = new MineStore(() => day, () => 0.5);
  return { mine, setDay: (d: number) => (day = d) };
};

describe('mine cycle', () => {
  it.each([
    // started, today, new cycle, days until reset shown before the cycle is ensured
    [0, 6, false, 1],
    [0, 7, true, 0],
    [7, 14, true, 0],
    [7, 13, false, 1],
    [3, 30, true, 0],
  ])('a cycle that started on day %i, on day %i: new cycle %s', (startDay, today, renewed, daysLeft) => {
    const { mine } = store(startDay);
    mine.load({ version: 2, deepestEver: 3, cycle: { id: 2, seed: 99, startDay, deepestThisCycle: 3, checkpoints: [], floors: {} } });
    expect(mine.info(today).daysUntilReset).toBe(daysLeft);
    expect(mine.ensureCycle(today)).toBe(renewed);
    const snap = mine.getSnapshot();
    expect(snap.cycle.id).toBe(renewed ? 3 : 2);
    expect(snap.cycle.seed === 99).toBe(!renewed);
    expect(snap.deepestEver).toBe(3);
    if (renewed) expect(snap.cycle).toMatchObject({ startDay: today, deepestThisCycle: 0, checkpoints: [], floors: {} });
  });

  it.each([
    [0, 500],
    [1, 600],
    [5, 1000],
    [20, 2500],
  ])('an early reset after reaching floor %i costs %i G', (deepest, cost) => expect(resetCost(deepest)).toBe(cost));

  it('starts from cycle 1 on the first seed before any load', () => {
    expect(store().mine.getSnapshot().cycle).toMatchObject({ id: 1, seed: 388_817, startDay: 0 });
  });

  it('arriving raises the deepest floors and opens checkpoints as entrances', () => {
    const { mine } = store();
    for (const f of [1, 2, 5, 3]) mine.arriveAt(f);
    expect(mine.info(0)).toEqual({ cycleId: 1, deepestThisCycle: 5, deepestEver: 5, entryFloors: [1, 5], daysUntilReset: 7 });
    expect(mine.canEnterAt(5)).toBe(true);
    expect(mine.canEnterAt(3)).toBe(false);
    expect(mine.floorState(5).stairsRevealed).toBe(true);
    expect(mine.floorState(4).stairsRevealed).toBe(false);
  });
});

describe('mine record loading', () => {
  it.each([
    ['not an object', 'x'],
    ['no cycle', { version: 2, deepestEver: 4 }],
    ['another version', { version: 1, deepestEver: 4, cycle: { id: 3, seed: 5, startDay: 0 } }],
    ['a seed past 32 bits', { version: 2, deepestEver: 4, cycle: { id: 3, seed: 2 ** 32, startDay: 0 } }],
  ])('%s gives a fresh cycle 1 from today that keeps the deepest floor', (_name, raw) => {
    const { mine } = store(9);
    mine.load(raw);
    const snap = mine.getSnapshot();
    expect(snap.cycle).toMatchObject({ id: 1, seed: 2 ** 31, startDay: 9, floors: {} });
    expect(snap.deepestEver).toBe(typeof raw === 'object' ? 4 : 0);
  });

  it('drops what is out of range and keeps the rest', () => {
    const { mine } = store(5);
    mine.load({
      version: 2,
      deepestEver: 50,
      cycle: {
        id: 4,
        seed: 7,
        startDay: 12,
        deepestThisCycle: 6,
        checkpoints: [10, 5, 0, 5, 99],
        floors: {
          0: { visited: true },
          21: { visited: true },
          3: { rockHp: { '4_4': 2.7, '5_5': 0, '6_6': 100, bad: 3 }, destroyed: ['1_1', 7, '1_1'], stairsAt: { x: 1000, y: 2 }, visited: true },
          4: { stairsRevealed: true, stairsAt: { x: 4, y: 9 }, treasureOpened: true },
        },
      },
    });
    const { cycle, deepestEver } = mine.getSnapshot();
    expect(deepestEver).toBe(20);
    expect(cycle.startDay).toBe(5);
    expect(cycle.checkpoints).toEqual([5, 10, 20]);
    expect(Object.keys(cycle.floors)).toEqual(['3', '4']);
    expect(cycle.floors[3]).toEqual({ rockHp: { '4_4': 2 }, destroyed: ['1_1'], stairsRevealed: false, stairsAt: null, treasureOpened: false, visited: true });
    expect(cycle.floors[4]).toMatchObject({ stairsRevealed: true, stairsAt: { x: 4, y: 9 }, treasureOpened: true });
  });

  it('saves only floors that were visited or damaged, and reads its own save back', () => {
    const { mine } = store();
    mine.arriveAt(2);
    mine.floorState(3);
    const saved = mine.serialize() as { cycle: { floors: object } };
    expect(Object.keys(saved.cycle.floors)).toEqual(['2']);
    const again = store().mine;
    again.load(saved);
    expect(again.getSnapshot()).toEqual(mine.getSnapshot());
  });
});

describe('breaking rocks', () => {
  it.each([
    ['power 1 needs five swings at a rare vein', 1, 5],
    ['power 4 needs two', 4, 2],
    ['power 0 still chips one', 0, 5],
  ])('%s', (_name, power, swings) => {
    const { mine } = store();
    const rare = mine.layout(20).rocks.find((r) => r.kind === 'rare')!;
    let n = 0;
    while (mine.rockHp(20, rare.id) > 0) {
      mine.hitRock(20, rare.id, power);
      n++;
    }
    expect(n).toBe(swings);
    expect(mine.hitRock(20, rare.id, power)).toEqual({ hp: 0, destroyed: false, stairsRevealed: false });
  });

  it('reveals the stairs on a broken rock by 85 % of the floor at the latest', () => {
    const { mine } = store();
    const rocks = mine.layout(3).rocks;
    let revealedAt = -1;
    rocks.forEach((r, i) => {
      while (mine.rockHp(3, r.id) > 0) if (mine.hitRock(3, r.id, 4).stairsRevealed) revealedAt = i;
    });
    expect(revealedAt).toBeGreaterThanOrEqual(0);
    expect(revealedAt + 1).toBeLessThanOrEqual(Math.ceil(rocks.length * 0.85));
    const at = mine.floorState(3).stairsAt!;
    expect(rocks[revealedAt]!.id).toBe(`${at.x}_${at.y}`);
    expect(mine.stairsCell(3)).toEqual(at);
  });

  it.each([
    [0, 10, 0.04],
    [3, 10, 0.11],
    [6, 10, 0.18],
    [7, 10, 0.388],
    [17, 20, 1],
    [1, 0, 1],
  ])('the stairs chance after %i of %i rocks is %f', (destroyed, total, chance) => expect(stairsChance(destroyed, total)).toBeCloseTo(chance, 3));

  it('a new cycle rebuilds the floors: damage, stairs and ore boxes are forgotten', () => {
    const { mine } = store();
    const rock = mine.layout(10).rocks[0]!;
    mine.hitRock(10, rock.id, 1);
    expect(mine.openTreasure(10)).toBe(true);
    expect(mine.openTreasure(10)).toBe(false);
    const before = mine.layout(10);
    mine.startCycle(3);
    expect(mine.floorState(10).treasureOpened).toBe(false);
    expect(mine.layout(10)).not.toEqual(before);
    expect(mine.openTreasure(10)).toBe(true);
  });
});

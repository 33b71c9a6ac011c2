import { describe, expect, it } from 'vitest';
import { ForestState, deviceRegrowth, seededRegrowth } from './forest';
import { readLitter, saveLitter } from './litter';

describe('forest state', () => {
  it('a cherry bush emptied on day 5 waits 3 days and is full again on day 8; a bush with fruit left keeps it', () => {
    const forest = new ForestState();
    expect(forest.pickCherries('bush_a', 5, 5)).toBe(3);
    expect(forest.pickCherries('bush_b', 1, 5)).toBe(1);
    expect(forest.pickCherries('bush_a', 1, 5)).toBe(0);
    expect([forest.daysUntilCherries('bush_a', 5), forest.daysUntilCherries('bush_a', 7)]).toEqual([3, 1]);
    forest.regrow(7, () => []);
    expect(forest.cherriesOn('bush_a')).toBe(0);
    expect(forest.regrow(8, () => []).bushes).toEqual(['bush_a']);
    expect([forest.cherriesOn('bush_a'), forest.cherriesOn('bush_b')]).toEqual([3, 2]);
  });

  it('bush searches count once per farm day', () => {
    const forest = new ForestState();
    expect([forest.search('bush_1', 4), forest.search('bush_1', 4), forest.hasSearched('bush_1', 4)]).toEqual([true, false, true]);
    expect([forest.hasSearched('bush_1', 5), forest.search('bush_1', 5)]).toEqual([false, true]);
  });

  it('a stump felled on day 10 is first rolled for on day 12', () => {
    const rolledDays: number[] = [];
    let day = 0;
    const rule = deviceRegrowth(() => {
      rolledDays.push(day);
      return 0.9;
    });
    const forest = new ForestState();
    forest.lastRegrowDay = 10;
    forest.fell('pine_1', 10);
    for (day = 11; day <= 14; day++) forest.regrow(day, rule);
    expect(rolledDays).toEqual([12, 14]);
    day = 16;
    const always = deviceRegrowth(() => 0.1);
    expect(forest.regrow(16, always).pines).toEqual(['pine_1']);
    expect(forest.isFelled('pine_1')).toBe(false);
  });

  it('with the backend every client regrows the same stumps on the same days as the server', () => {
    // the server's own answers for world seed 12345 (its stump_regrown procedure)
    const rule = seededRegrowth(12345);
    const felled = new Map([['pine_02', { felledOnDay: 20 }], ['pine_01', { felledOnDay: 20 }], ['pine_03', { felledOnDay: 21 }]]);
    const firstDay = (id: string) => {
      for (let day = 20; day < 200; day++) if (rule(new Map([[id, felled.get(id)!]]), day - 1, day).includes(id)) return day;
      return -1;
    };
    expect([firstDay('pine_02'), firstDay('pine_01')]).toEqual([22, 50]);
    expect(firstDay('pine_03') % 2).toBe(0);
    // a catch-up over many days answers as the daily runs did
    const dueBy49 = [...felled.keys()].filter((id) => firstDay(id) <= 49);
    expect(dueBy49).toContain('pine_02');
    expect(rule(felled, 20, 49).sort()).toEqual(dueBy49.sort());
    // after 64 rolls a stump has always grown back
    expect(seededRegrowth(7)(new Map([['pine_x', { felledOnDay: 0 }]]), 0, 2 + 2 * 64)).toEqual(['pine_x']);
  });

  it('reads saved forest and litter field by field', () => {
    const forest = new ForestState();
    forest.load({
      stumps: { pine_1: { felledOnDay: 4 }, pine_2: {}, ['x'.repeat(65)]: { felledOnDay: 1 } },
      lastRegrowDay: 9,
      cherries: { bush_1: { fruit: 1, pickedOnDay: 3 }, bush_2: { fruit: 3 }, bush_3: { fruit: 0 } },
      cleared: ['tree_2', 'tree_1', '', 7],
    });
    expect(forest.serialize()).toEqual({
      stumps: { pine_1: { felledOnDay: 4 }, pine_2: { felledOnDay: 0 } },
      lastRegrowDay: 9,
      cherries: { bush_1: { fruit: 1, pickedOnDay: 3 }, bush_3: { fruit: 0, pickedOnDay: 0 } },
      cleared: ['tree_1', 'tree_2'],
    });

    const litter = readLitter({ v: 1, seed: 5, items: [['weed', 9, 1, 2], ['lava', 1, 1, 1], ['stone', 2, 1000, 1], ['stump', 1, 3, 4]] });
    expect(litter && saveLitter(litter)).toEqual({ v: 1, seed: 5, items: [['weed', 1, 1, 2], ['stump', 1, 3, 4]] });
    expect(readLitter({ v: 2, seed: 5, items: [] })).toBeNull();
  });
});

import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { createFarmProgram } from '../farm/program';
import { grantFarm, takeOpenGrants } from './openGrants';

function rig() {
  const program = createFarmProgram({ storage: new MemoryStorage() });
  program.farm.playOnDevice();
  program.farm.state.setEconomy(true, 2);
  const count = (itemId: string) => program.game.getState().inventory.reduce((n, s) => n + (s?.itemId === itemId ? s.quantity : 0), 0);
  return { ...program, count, taker: grantFarm(program.farm) };
}

const pine = { grant: 'g-pine', kind: 'chop', node: 'pine:3', gold: 0, items: { wood: 4 } };
const cast = { grant: 'g-cast', kind: 'fish', node: 'fish:pond', gold: 0, items: { carp: 1 } };

describe('open grants after a load', () => {
  it('a find is added once under its grant, a cast never settled is closed without its fish, other kinds are left to their owners', () => {
    const r = rig();
    const grants = [pine, cast, { grant: 'g-quest', kind: 'quest', node: 'quest:forest_materials', gold: 500, items: {} }, { grant: 'g-coin', kind: 'coin', node: null, items: { lantern: 1 } }, 'broken', { kind: 'chop' }];
    expect(takeOpenGrants(r.taker, grants)).toEqual({ taken: ['g-pine', 'g-cast'], waiting: [] });
    // the same load answer heard again (or a second load before the save) takes nothing more
    expect(takeOpenGrants(r.taker, grants)).toEqual({ taken: [], waiting: [] });
    expect([r.count('wood'), r.count('carp')]).toEqual([4, 0]);
    const records = r.farm.journal.peek().filter((rec) => rec.k === 'grant');
    expect(records.map((rec) => [rec.s, rec.i])).toEqual([
      ['g-pine', { wood: 4 }],
      ['g-cast', {}],
    ]);
    expect(records[1]?.x).toMatchObject({ o: 'none' });
  });

  it('a find that does not fit stays open for the next load', () => {
    const r = rig();
    r.game.applyBag(Array.from({ length: r.game.getState().inventory.length }, () => ({ itemId: 'stone', quantity: 99 })));
    expect(takeOpenGrants(r.taker, [pine])).toEqual({ taken: [], waiting: ['g-pine'] });
    expect(r.farm.journal.peek().filter((rec) => rec.k === 'grant')).toEqual([]);
  });
});

import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { StaminaStore } from '../energy/StaminaStore';
import { GameStore } from '../GameStore';
import { countInBag } from '../inventory/bag';
import type { Slot } from '../items/types';
import type { JournalDescriptor } from '../rules/hooks';
import { castLine, checkLand, checkReel, landCatch, type FishingContext } from './fishingCommands';

function rig(bag: Slot[], fill = true) {
  const game = new GameStore({ storage: new MemoryStorage() });
  const filler: Slot = { itemId: 'stone', quantity: 99 };
  game.applyBag([...bag, ...Array.from({ length: 40 - bag.length }, () => (fill ? filler : null))]);
  const records: JournalDescriptor[] = [];
  const reports: string[] = [];
  const exp: number[] = [];
  const stamina = new StaminaStore();
  const context: FishingContext = {
    game,
    stamina,
    hooks: {
      within: (d, action) => (records.push(d), action()),
      report: (e, n = 1) => reports.push(`${e}×${n}`),
      message: () => {},
    },
    stores: { skills: { addExp: (_skill, amount) => exp.push(amount) } },
  };
  return { game, stamina, context, records, reports, exp, count: (id: string) => countInBag(game.getState().inventory, id) };
}

describe('casting', () => {
  it('spends the equipped bait on the device and only names it for the server', () => {
    const device = rig([{ itemId: 'worm_bait', quantity: 2 }]);
    device.game.equipBait('worm_bait');
    expect(castLine(device.context, { serverDecides: false })).toEqual({ bait: 'worm_bait' });
    expect(device.count('worm_bait')).toBe(1);
    expect(device.records).toEqual([{ kind: 'spend', source: 'bait' }]);
    expect(device.reports).toEqual(['fish:cast×1']);

    const online = rig([{ itemId: 'worm_bait', quantity: 2 }]);
    online.game.equipBait('worm_bait');
    expect(castLine(online.context, { serverDecides: true })).toEqual({ bait: 'worm_bait' });
    expect(online.count('worm_bait')).toBe(2);
  });

  it('refuses to reel in when too tired', () => {
    const r = rig([]);
    expect(checkReel(r.context)).toBeNull();
    r.stamina.spendAmount(r.stamina.current, 'FISH_REEL');
    expect(checkReel(r.context)).toBe('tired');
  });
});

describe('landing', () => {
  it('adds a device catch one at a time while there is room, with its experience and record', () => {
    const roomy = rig([null, null], false);
    expect(landCatch(roomy.context, { outcome: 'caught', kind: 'fish', water: 'pond', itemId: 'rasbora', count: 2, stars: 3 })).toEqual({ added: 2, itemId: 'rasbora' });
    expect(roomy.records).toEqual([{ kind: 'gain', source: 'fish' }]);
    expect(roomy.exp).toEqual([36]);
    expect(roomy.reports).toEqual(['catch:fish×2']);

    const full = rig([]);
    expect(landCatch(full.context, { outcome: 'caught', kind: 'fish', water: 'pond', itemId: 'rasbora', stars: 1 }).added).toBe(0);
    expect(full.reports).toEqual([]);
    expect(full.exp).toEqual([12]);
  });

  it.each([
    ['a lost fish', 'lost', 'fish', 3],
    ['junk', 'caught', 'trash', 2],
    ['a cast ended early', 'none', 'fish', null],
  ] as const)('gives %s its experience', (_name, outcome, kind, exp) => {
    const r = rig([null], false);
    landCatch(r.context, { outcome, kind, water: 'sea', itemId: 'old_can' });
    expect(r.exp).toEqual(exp === null ? [] : [exp]);
  });

  it('settles the server\'s grant: its items under the grant record, the bait spent beside it', () => {
    const r = rig([{ itemId: 'shrimp_bait', quantity: 1 }, null, null], false);
    r.game.equipBait('shrimp_bait');
    const grant = { grant: 'g-1', items: { mackerel: 2 } };
    expect(checkLand(r.context, { outcome: 'caught', kind: 'fish', water: 'sea', grant, bait: 'shrimp_bait' })).toBeNull();
    expect(landCatch(r.context, { outcome: 'caught', kind: 'fish', water: 'sea', grant, bait: 'shrimp_bait', stars: 2 })).toEqual({ added: 2, itemId: 'mackerel' });
    expect(r.records).toEqual([
      { kind: 'grant', source: 'g-1', extra: { always: true, o: 'caught', q: 2 } },
      { kind: 'spend', source: 'bait' },
    ]);
    expect([r.count('mackerel'), r.count('shrimp_bait'), r.game.getState().equippedBait]).toEqual([2, 0, null]);
    // the bait is gone now: the same cast may not be settled again with it
    expect(checkLand(r.context, { outcome: 'caught', kind: 'fish', water: 'sea', grant, bait: 'shrimp_bait' })).toBe('no_bait');
  });

  it('settles a lost cast with nothing added', () => {
    const r = rig([null], false);
    landCatch(r.context, { outcome: 'lost', kind: 'fish', water: 'pond', grant: { grant: 'g-2', items: { catfish: 1 } } });
    expect(r.count('catfish')).toBe(0);
    expect(r.records).toEqual([{ kind: 'grant', source: 'g-2', extra: { always: true, o: 'lost' } }]);
  });
});

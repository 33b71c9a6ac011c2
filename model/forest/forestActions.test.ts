import { afterEach, describe, expect, it } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import type { Scheduler } from '../../common/timers';
import { createFarmProgram, type FarmProgram } from '../farm/program';
import type { Slot } from '../items/types';
import type { WorldReply } from './askWorld';
import { ForestActions, FOUND_CHERRY_FLAG, type ForestOutcome, type ForestPorts } from './forestActions';

const idle: Scheduler = { now: () => Date.UTC(2026, 5, 1), setTimeout: () => 0, clearTimeout: () => {}, setInterval: () => 0, clearInterval: () => {} };

interface Rig {
  program: FarmProgram;
  actions: ForestActions;
  reports: string[];
  flags: Set<string>;
  /** Set to make every world action ask the server with this reply. */
  reply: WorldReply | null;
  count(itemId: string): number;
}

const programs: FarmProgram[] = [];
afterEach(() => {
  for (const p of programs.splice(0)) {
    p.farm.dispose();
    p.clocks.dispose();
  }
});

/** A loaded device farm whose bag holds `bag` (slot 0 first) and whose dice give `rolls` in turn. */
async function rig(bag: Slot[] = [], rolls: number[] = [0.5]): Promise<Rig> {
  let i = 0;
  const random = () => rolls[i++ % rolls.length]!;
  const reports: string[] = [];
  const hooks = { report: (event: string) => reports.push(event) };
  const program = createFarmProgram({ storage: new MemoryStorage(), scheduler: idle, random, regrowth: () => [], hooks, logger: { warn: () => {}, error: () => {} } });
  programs.push(program);
  program.farm.playOnDevice();
  program.game.applyBag([...bag, ...Array.from({ length: 40 - bag.length }, () => null)]);
  reports.length = 0;
  const flags = new Set<string>();
  const r: Rig = {
    program,
    reports,
    flags,
    reply: null,
    actions: null as unknown as ForestActions,
    count: (itemId) => program.game.getState().inventory.reduce((n, s) => n + (s?.itemId === itemId ? s.quantity : 0), 0),
  };
  const ports: ForestPorts = {
    farm: program.farm,
    bag: () => program.game.getState().inventory,
    hasFlag: (f) => flags.has(f),
    setFlag: (f) => flags.add(f),
    random,
    serverDecides: () => r.reply !== null,
    ask: () => (r.reply ? Promise.resolve(r.reply) : null),
  };
  r.actions = new ForestActions(ports);
  return r;
}

const axe = (itemId: string, durability = 200): Slot => ({ itemId, quantity: 1, data: { durability, maxDurability: 200 } });
const fullBag = (first: Slot[]): Slot[] => [...first, ...Array.from({ length: 40 - first.length }, () => ({ itemId: 'hoe', quantity: 1 }))];
const sync = (r: ForestOutcome | Promise<ForestOutcome>): ForestOutcome => {
  if (r instanceof Promise) throw new Error('the device decides at once');
  return r;
};

describe('felling a pine', () => {
  it.each([
    ['axe', 5, 4],
    ['copper_axe', 4, 2],
    ['steel_axe', 3, 1],
  ])('%s fells a pine in %i swings, wearing %i a swing, for 3–5 wood', async (itemId, swings, wear) => {
    const r = await rig([axe(itemId)], [0.99]);
    const energy = r.program.stamina.current;
    for (let s = 1; s < swings; s++) {
      const o = sync(r.actions.swingAxe({ id: 'pine_07', kind: 'pine' }, 0));
      expect(o).toMatchObject({ swing: true, shake: true, removed: false, sound: 'chop' });
    }
    expect(r.program.farm.forest.isFelled('pine_07')).toBe(false);
    const last = sync(r.actions.swingAxe({ id: 'pine_07', kind: 'pine' }, 0));
    expect(last).toMatchObject({ removed: true, sound: 'fall', gained: [{ itemId: 'wood', quantity: 5 }], event: { type: 'chop_tree', quantity: 1 } });
    expect(last.message?.en).toBe('Pine tree felled — got 5 wood.');
    expect(r.program.farm.forest.isFelled('pine_07')).toBe(true);
    expect(r.count('wood')).toBe(5);
    expect(r.program.game.getState().inventory[0]?.data).toMatchObject({ durability: 200 - swings * wear });
    expect(r.program.stamina.current).toBeLessThan(energy);
    expect(r.reports).toEqual(['collect:wood', 'fell:pine']);
    // a stump is not felled twice
    expect(sync(r.actions.swingAxe({ id: 'pine_07', kind: 'pine' }, 0))).toMatchObject({ removed: false, gained: [] });
  });

  it('stops before the felling swing when the wood will not fit, costing no energy', async () => {
    const r = await rig(fullBag([axe('steel_axe')]));
    sync(r.actions.swingAxe({ id: 'pine_01', kind: 'pine' }, 0));
    sync(r.actions.swingAxe({ id: 'pine_01', kind: 'pine' }, 0));
    const energy = r.program.stamina.current;
    const wear = r.program.game.getState().inventory[0]?.data;
    const refused = sync(r.actions.swingAxe({ id: 'pine_01', kind: 'pine' }, 0));
    expect(refused.message?.en).toBe('Your bag is full.');
    expect(refused.swing).toBe(false);
    expect(r.program.stamina.current).toBe(energy);
    expect(r.program.game.getState().inventory[0]?.data).toEqual(wear);
    expect(r.program.farm.forest.isFelled('pine_01')).toBe(false);
  });

  it('an axe worn out on the felling swing is reported with the wood', async () => {
    const r = await rig([axe('steel_axe', 3)], [0]);
    sync(r.actions.swingAxe({ id: 'pine_01', kind: 'pine' }, 0));
    sync(r.actions.swingAxe({ id: 'pine_01', kind: 'pine' }, 0));
    const last = sync(r.actions.swingAxe({ id: 'pine_01', kind: 'pine' }, 0));
    expect(last.message?.en).toBe('Pine tree felled — got 3 wood. Your axe broke too.');
    expect(r.count('steel_axe')).toBe(0);
  });

  it('refuses without an axe and when too tired, changing nothing', async () => {
    const r = await rig([{ itemId: 'hoe', quantity: 1 }, axe('axe')]);
    expect(sync(r.actions.swingAxe({ id: 'pine_01', kind: 'pine' }, 0)).message?.en).toBe('You need an axe in your bag.');
    r.program.stamina.spendAmount(r.program.stamina.current, 'CHOP_WOOD');
    const tired = sync(r.actions.swingAxe({ id: 'pine_01', kind: 'pine' }, 1));
    expect(tired.message?.en).toBe('You are too tired to use the axe.');
    expect(r.actions.swingsOn('pine_01')).toBe(0);
  });
});

describe('clearing farm plants', () => {
  it.each([
    ['farm_tree', 4, 'wood', 'Cut down tree — got 4 wood.'],
    ['farm_bush', 1, 'fiber', 'Cut down bush — got 1 fiber.'],
  ] as const)('a %s takes %i swings of a copper axe', async (kind, swings, itemId, words) => {
    const r = await rig([axe('copper_axe')], [0.5]);
    let last: ForestOutcome | null = null;
    for (let s = 0; s < swings; s++) last = sync(r.actions.swingAxe({ id: 'tree_3', kind }, 0));
    expect(last?.message?.en).toBe(words);
    expect(r.program.farm.forest.isCleared('tree_3')).toBe(true);
    expect(r.count(itemId)).toBeGreaterThan(0);
  });
});

describe('forest foraging, once per farm day', () => {
  it.each([
    [0.2, 'Found Fiber in the bush.', 'fiber'],
    [0.5, 'Found Insect Bait in the bush.', 'insect_bait'],
    [0.9, 'There is nothing in this bush.', null],
  ])('a bush searched with roll %f', async (roll, words, itemId) => {
    const r = await rig([], [roll]);
    const o = sync(r.actions.searchBush('bush_2'));
    expect(o.message?.en).toBe(words);
    if (itemId) expect(r.count(itemId)).toBe(1);
    expect(sync(r.actions.searchBush('bush_2')).message?.en).toBe('You already searched this bush today. Try again tomorrow.');
    r.program.farm.sleep();
    expect(sync(r.actions.searchBush('bush_2')).message?.en).not.toMatch(/already/);
  });

  it('weeds, rocks and pebbles go for the day and give their drops', async () => {
    const r = await rig([{ itemId: 'basic_pickaxe', quantity: 1, data: { durability: 1, maxDurability: 250 } }], [0.1]);
    expect(sync(r.actions.pullWeed('fw_1'))).toMatchObject({ removed: true, gained: [{ itemId: 'fiber', quantity: 1 }] });
    expect(sync(r.actions.pickPebbles('fp_1'))).toMatchObject({ removed: true, gained: [{ itemId: 'stone', quantity: 2 }] });
    const rock = sync(r.actions.breakRock('fr_1', 0));
    expect(rock.message?.en).toBe('1 Stone Your pickaxe broke!');
    expect(r.reports).toContain('break:rock');
    expect(r.count('stone')).toBe(3);
    for (const id of ['fw_1', 'fp_1', 'fr_1']) expect(r.program.farm.forest.takenToday(id)).toBe(true);
    expect(sync(r.actions.breakRock('fr_2', 0)).message?.en).toBe('Hold a pickaxe to break this rock.');
  });

  it('a full bag refuses the weed before any energy is spent', async () => {
    const r = await rig(fullBag([]));
    const energy = r.program.stamina.current;
    expect(sync(r.actions.pullWeed('fw_1')).message?.en).toBe('Your bag is full.');
    expect(r.program.stamina.current).toBe(energy);
    expect(r.program.farm.forest.takenToday('fw_1')).toBe(false);
  });
});

describe('wild cherries', () => {
  it('three on a bush, the first ever announced, then days until new fruit', async () => {
    const r = await rig();
    expect(sync(r.actions.pickCherry('cherry_1')).message?.en).toBe('Wild cherries! Some foods can restore your energy.');
    expect(r.flags.has(FOUND_CHERRY_FLAG)).toBe(true);
    expect(sync(r.actions.pickCherry('cherry_1')).message?.en).toBe('Picked one wild cherry · 1 left on the bush.');
    expect(sync(r.actions.pickCherry('cherry_1')).message?.en).toBe('Picked the last wild cherry.');
    expect(r.count('wild_cherry')).toBe(3);
    expect(sync(r.actions.pickCherry('cherry_1')).message?.en).toBe('Bush harvested. New fruit in 3 days.');
    r.program.farm.sleep();
    expect(sync(r.actions.pickCherry('cherry_1')).message?.en).toBe('Bush harvested. New fruit in 2 days.');
  });
});

describe('when the server decides', () => {
  it.each([
    ['granted', { result: 'granted', grant: 'g-1', items: { wood: 4 } }, true, 4, 'Pine tree felled — got 4 wood.'],
    ['refused felled', { result: 'refused', reason: 'felled' }, true, 0, null],
    ['refused no_axe', { result: 'refused', reason: 'no_axe' }, false, 0, 'You need an axe in your bag.'],
    ['refused other', { result: 'refused', reason: 'busy' }, false, 0, 'You cannot cut this tree right now.'],
  ] as const)('a felling swing %s (energy and wear only when granted)', async (name, reply, felled, wood, words) => {
    const r = await rig([axe('steel_axe')]);
    sync(r.actions.swingAxe({ id: 'pine_02', kind: 'pine' }, 0));
    sync(r.actions.swingAxe({ id: 'pine_02', kind: 'pine' }, 0));
    const energy = r.program.stamina.current;
    const durability = () => (r.program.game.getState().inventory[0]?.data as { durability: number }).durability;
    const before = durability();
    r.reply = reply;
    const o = await r.actions.swingAxe({ id: 'pine_02', kind: 'pine' }, 0);
    expect(r.program.farm.forest.isFelled('pine_02')).toBe(felled);
    expect(r.count('wood')).toBe(wood);
    expect(o.message?.en ?? null).toBe(words);
    const paid = name === 'granted';
    expect(r.program.stamina.current < energy).toBe(paid);
    expect(durability()).toBe(paid ? before - 1 : before);
  });

  it.each([
    ['weed', (a: ForestActions) => a.pullWeed('weed_1')],
    ['pebbles', (a: ForestActions) => a.pickPebbles('pebbles_1')],
    ['cherry', (a: ForestActions) => a.pickCherry('cherry_1')],
    ['bush', (a: ForestActions) => a.searchBush('bush_1')],
  ] as const)('a refused %s costs no energy, a granted one does', async (_kind, act) => {
    const r = await rig();
    const energy = r.program.stamina.current;
    r.reply = { result: 'refused', reason: 'busy' };
    await act(r.actions);
    expect(r.program.stamina.current).toBe(energy);
    const fresh = await rig();
    fresh.reply = { result: 'granted', grant: 'g-2', items: { fiber: 1 } };
    await act(fresh.actions);
    expect(fresh.program.stamina.current).toBeLessThan(energy);
  });

  it('a bush is marked searched whatever the answer', async () => {
    const r = await rig();
    r.reply = { result: 'refused', reason: 'searched' };
    expect((await r.actions.searchBush('bush_4')).message?.en).toBe('You already searched this bush today. Try again tomorrow.');
    expect(r.program.farm.forest.takenToday('bush_4')).toBe(true);
  });
});

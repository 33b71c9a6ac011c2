import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { GameStore } from '../GameStore';
import { build, buyAnimal, checkBuild, checkBuyAnimal, checkCollect, checkFeed, checkFeedAll, checkPet, collect, feed, feedAll, pet, type RanchContext } from './ranchCommands';
import { RanchStore } from './RanchStore';
import { newPlacementGrid } from './sites';

function rig({ gold = 10_000, wood = 100, stone = 50, hay = 0 } = {}) {
  let day = 10;
  const game = new GameStore({ storage: new MemoryStorage() });
  game.addGold(gold - game.getState().gold);
  for (const [id, n] of [['wood', wood], ['stone', stone], ['hay', hay]] as const) if (n > 0) game.addItem(id, n);
  const ranch = new RanchStore(() => day);
  const events: string[] = [];
  const journal: string[] = [];
  const context: RanchContext = { game, ranch, hooks: { report: (e) => void events.push(e), within: (d, action) => (journal.push(`${d.kind}:${d.source}`), action()) } };
  const grid = newPlacementGrid(20, 20, () => true);
  grid.anchors.push({ x: 0, y: 19 });
  const count = (id: string) => game.getState().inventory.reduce((n, s) => (s?.itemId === id ? n + s.quantity : n), 0);
  /** The farm's night: the clock moves on one day and the ranch catches up. */
  const night = () => ranch.advance(day, ++day);
  return { game, ranch, context, grid, events, journal, count, night, today: () => day };
}

/** A coop built and finished overnight, with one hen bought in it. */
function withHen(options: Parameters<typeof rig>[0] = {}) {
  const r = rig({ hay: 3, ...options });
  build(r.context, { type: 'chicken_coop', x: 5, y: 5, grid: r.grid });
  r.night();
  const hen = buyAnimal(r.context, { species: 'chicken', sex: 'female' });
  return { ...r, hen };
}

describe('building and buying', () => {
  it('pays for a coop, finishes it the next morning and then houses a bought chick', () => {
    const r = rig();
    expect(checkBuyAnimal(r.context, { species: 'chicken', sex: 'female' })).toBe('no_housing');
    expect(checkBuild(r.context, { type: 'chicken_coop', x: 5, y: 5, grid: r.grid })).toBeNull();
    const coop = build(r.context, { type: 'chicken_coop', x: 5, y: 5, grid: r.grid });
    expect(coop).toMatchObject({ id: 'bld_1', state: 'building', startedDay: 10, completeDay: 11 });
    expect([r.game.getState().gold, r.count('wood'), r.count('stone')]).toEqual([8000, 0, 0]);
    expect(checkBuyAnimal(r.context, { species: 'chicken', sex: 'female' })).toBe('no_housing');
    expect(r.night().completed.map((b) => b.id)).toEqual(['bld_1']);
    const chick = buyAnimal(r.context, { species: 'chicken', sex: 'female' });
    expect(chick).toMatchObject({ id: 'ani_2', buildingId: 'bld_1', acquiredDay: 11, happiness: 50, productReady: false });
    expect(r.game.getState().gold).toBe(7200);
    expect(r.events).toEqual(['construction_started', 'construction_started:chicken_coop', 'animal_purchased', 'animal_purchased:chicken']);
    expect(r.journal).toEqual(['build:chicken_coop', 'animal:chicken']);
    expect(r.ranch.gauges()).toMatchObject({ 'ranch:built:chicken_coop': 1, 'ranch:complete:chicken_coop': 1, 'ranch:owned:chicken': 1 });
  });

  it.each([
    ['short of wood', { wood: 99 }, 'materials'],
    ['short of gold', { gold: 1999 }, 'gold'],
  ])('refuses a coop when %s and changes nothing', (_label, options, refusal) => {
    const r = rig(options);
    const before = r.game.getState();
    expect(checkBuild(r.context, { type: 'chicken_coop', x: 5, y: 5, grid: r.grid })).toBe(refusal);
    expect(r.game.getState()).toBe(before);
  });

  it('refuses a purchase once the coop is full, counting expected young', () => {
    const r = withHen({ gold: 20_000 });
    for (let i = 0; i < 2; i++) buyAnimal(r.context, { species: 'chicken', sex: 'female' });
    const state = r.ranch.serialize() as { breeding: unknown[] };
    r.ranch.load({ ...state, breeding: [{ id: 'brd_9', species: 'chicken', buildingId: 'bld_1', fatherId: 'a', motherId: 'b', startDay: 11, dueDay: 14, status: 'active' }] });
    expect(checkBuyAnimal(r.context, { species: 'chicken', sex: 'female' })).toBe('no_housing');
  });
});

describe('care and products', () => {
  it('lays an egg only the morning after a grown hen was fed, and only one until it is collected', () => {
    const r = withHen();
    // days 11–13: a chick (growth 3 days); fed every day, no egg while a baby
    for (let i = 0; i < 3; i++) {
      feed(r.context, { animal: r.hen.id });
      expect(r.night().produced).toEqual([]);
    }
    expect(r.ranch.isAdult(r.ranch.animal(r.hen.id)!)).toBe(true);
    // day 14 not fed: nothing on day 15, and happiness falls by 10
    const before = r.ranch.animal(r.hen.id)!.happiness;
    expect(r.night().produced).toEqual([]);
    expect(r.ranch.animal(r.hen.id)!.happiness).toBe(before - 10);
    // day 15 fed (hay ran out: one bought in between)
    r.game.addItem('hay', 2);
    feed(r.context, { animal: r.hen.id });
    expect(r.night().produced.map((a) => a.id)).toEqual([r.hen.id]);
    feed(r.context, { animal: r.hen.id });
    expect(r.night().produced).toEqual([]);
    expect(collect(r.context, { animal: r.hen.id })).toEqual({ itemId: 'egg' });
    expect(r.count('egg')).toBe(1);
    expect(checkCollect(r.context, { animal: r.hen.id })).toBe('nothing');
    expect(r.events).toContain('animal_product_collected:egg');
  });

  it('keeps the egg in the pen while the server keeps the economy (its replay grants no product yet)', () => {
    const r = withHen({ hay: 5 });
    for (let i = 0; i < 4; i++) {
      feed(r.context, { animal: r.hen.id });
      r.night();
    }
    expect(checkCollect({ ...r.context, serverEconomy: () => true }, { animal: r.hen.id })).toBe('online');
    expect(checkCollect(r.context, { animal: r.hen.id })).toBeNull();
  });

  it('a rooster fed every day never lays', () => {
    const r = withHen({ gold: 20_000, hay: 10 });
    const rooster = buyAnimal(r.context, { species: 'chicken', sex: 'male' });
    for (let i = 0; i < 5; i++) {
      feed(r.context, { animal: rooster.id });
      r.night();
    }
    expect(r.ranch.animal(rooster.id)!.productReady).toBe(false);
  });

  it.each([
    ['feeding with no hay', (r: ReturnType<typeof withHen>) => (r.game.applyBag(r.game.getState().inventory.map((s) => (s?.itemId === 'hay' ? null : s))), checkFeed(r.context, { animal: r.hen.id })), 'no_feed'],
    ['feeding twice a day', (r: ReturnType<typeof withHen>) => (feed(r.context, { animal: r.hen.id }), checkFeed(r.context, { animal: r.hen.id })), 'already'],
    ['petting twice a day', (r: ReturnType<typeof withHen>) => (pet(r.context, { animal: r.hen.id }), checkPet(r.context, { animal: r.hen.id })), 'already'],
    ['an animal that is not there', (r: ReturnType<typeof withHen>) => checkFeed(r.context, { animal: 'ani_99' }), 'missing'],
    ['a trough with everyone fed', (r: ReturnType<typeof withHen>) => (feed(r.context, { animal: r.hen.id }), checkFeedAll(r.context, { building: 'bld_1' })), 'already'],
  ])('refuses %s', (_label, act, refusal) => {
    expect(act(withHen())).toBe(refusal);
  });

  it('pets for +8 and feeds for +5 happiness, capped at 100', () => {
    const r = withHen();
    pet(r.context, { animal: r.hen.id });
    feed(r.context, { animal: r.hen.id });
    expect(r.ranch.animal(r.hen.id)!.happiness).toBe(63);
    r.ranch.load({ ...(r.ranch.serialize() as object), animals: [{ ...r.ranch.animal(r.hen.id)!, happiness: 98, pettedDay: null }] });
    pet(r.context, { animal: r.hen.id });
    expect(r.ranch.animal(r.hen.id)!.happiness).toBe(100);
  });

  it('the trough feeds the hungry in order while the hay lasts', () => {
    const r = withHen({ gold: 20_000, hay: 2 });
    buyAnimal(r.context, { species: 'chicken', sex: 'female' });
    buyAnimal(r.context, { species: 'chicken', sex: 'male' });
    expect(feedAll(r.context, { building: 'bld_1' })).toEqual({ fed: 2, needed: 3, short: true });
    expect(r.count('hay')).toBe(0);
    expect(r.ranch.animalsIn('bld_1').map((a) => a.fedDay)).toEqual([11, 11, null]);
  });
});

describe('the saved ranch', () => {
  it('drops what cannot be read and keeps the fields it does not know', () => {
    const ranch = new RanchStore(() => 3);
    ranch.load({
      serial: 2,
      plantJobs: [{ id: 'pj_40' }],
      buildings: [
        { id: 'bld_1', type: 'chicken_coop', level: 7, x: 4, y: 4, state: 'complete', startedDay: 0, completeDay: 1, upgrade: { toLevel: 4, startDay: 1, completeDay: 2 } },
        { id: 'bld_1', type: 'barn', x: 9, y: 9 },
        { id: 'bld_2', type: 'castle', x: 1, y: 1 },
      ],
      animals: [
        { id: 'ani_7', species: 'chicken', buildingId: 'bld_1', acquiredDay: 0, happiness: 140, parentIds: ['a', 3] },
        { id: 'ani_8', species: 'cow', buildingId: 'bld_1' },
        { id: 'ani_9', species: 'chicken', buildingId: 'bld_2' },
      ],
      breeding: [{ id: 'brd_3', species: 'chicken', buildingId: 'bld_1', fatherId: 'x', motherId: 'y', startDay: 2, dueDay: 2 }],
    });
    const { buildings, animals, breeding } = ranch.getSnapshot();
    expect(buildings).toEqual([{ id: 'bld_1', type: 'chicken_coop', level: 3, x: 4, y: 4, state: 'complete', startedDay: 0, completeDay: 1, upgrade: null }]);
    expect(animals).toEqual([expect.objectContaining({ id: 'ani_7', sex: 'female', happiness: 100, parentIds: null, name: expect.any(String) })]);
    expect(breeding).toEqual([]);
    const saved = ranch.serialize() as Record<string, unknown>;
    expect(saved.plantJobs).toEqual([{ id: 'pj_40' }]);
    // the next id passes every number already used
    expect(saved.serial).toBe(8);
  });

  it('an egg set on day 4 hatches on the morning of day 7 as the same sex everywhere', () => {
    const ranch = new RanchStore(() => 4);
    const saved = {
      buildings: [{ id: 'bld_1', type: 'chicken_coop', level: 1, x: 4, y: 4, state: 'complete', startedDay: 0, completeDay: 1 }],
      breeding: [{ id: 'brd_5', species: 'chicken', buildingId: 'bld_1', fatherId: 'ani_2', motherId: 'ani_3', startDay: 4, dueDay: 7, status: 'active' }],
    };
    ranch.load(saved);
    expect(ranch.advance(4, 6).born).toEqual([]);
    const [young] = ranch.advance(6, 7).born;
    expect(young).toMatchObject({ acquiredDay: 7, parentIds: ['ani_2', 'ani_3'], buildingId: 'bld_1' });
    const again = new RanchStore(() => 4);
    again.load(saved);
    expect(again.advance(4, 7).born[0]!.sex).toBe(young!.sex);
  });
});

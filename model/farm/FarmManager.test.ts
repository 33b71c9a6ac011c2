import { afterEach, describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { mulberry32 } from '../../common/hash';
import type { Scheduler } from '../../common/timers';
import type { Clocks } from '../clock/clocks';
import { FoodBuffStore } from '../crafting/FoodBuffStore';
import { StaminaStore } from '../energy/StaminaStore';
import { PlotStore } from '../farming/PlotStore';
import { GameStore } from '../GameStore';
import { SkillStore } from '../skills/SkillStore';
import { makePiece } from '../starter/litter';
import { stoveRefusal } from '../crafting/stove';
import { FARM_CAPS } from './caps';
import { OFFLINE_FARM_KEY, OFFLINE_SAVE_DELAY_MS } from './deviceSave';
import { FARM_MESSAGES } from './messages';
import { FarmError } from './FarmError';
import { FarmManager, type LoadedFarmParts, type LoadOptions, type OnlineSession, type ProgressionHooks } from './FarmManager';
import { createFarmProgram } from './program';
import type { WorldAnswer } from '../rules/worldPort';

/** Timers that run only when the test moves time. */
function manualScheduler(start = Date.UTC(2026, 5, 1)) {
  let now = start;
  let nextId = 1;
  const timers = new Map<number, { at: number; callback: () => void }>();
  const scheduler: Scheduler & { advance(ms: number): void } = {
    now: () => now,
    setTimeout(callback, ms) {
      timers.set(nextId, { at: now + ms, callback });
      return nextId++;
    },
    clearTimeout(handle) {
      timers.delete(handle as number);
    },
    setInterval: () => 0,
    clearInterval: () => {},
    advance(ms) {
      const until = now + ms;
      for (;;) {
        const due = [...timers].filter(([, t]) => t.at <= until).sort((a, b) => a[1].at - b[1].at)[0];
        if (!due) break;
        timers.delete(due[0]);
        now = due[1].at;
        due[1].callback();
      }
      now = until;
    },
  };
  return scheduler;
}

/** Hands the farm a connect's session (a loop standing in for the server, its world and profile ports). */
type Connector = (farm: FarmManager) => Promise<OnlineSession & { loaded?(): void }>;

const world = { canTill: () => true, playerTile: () => ({ x: 0, y: 0 }) };

interface Rig {
  farm: FarmManager;
  /** Loads the farm as a connect does: through the connector's session, or on the device without one. */
  start(): Promise<void>;
  game: GameStore;
  plots: PlotStore;
  stamina: StaminaStore;
  skills: SkillStore;
  foodBuff: FoodBuffStore;
  clocks: Clocks;
  storage: MemoryStorage;
  scheduler: ReturnType<typeof manualScheduler>;
  messages: string[];
  log: string[];
}

const rigs: Rig[] = [];
afterEach(() => {
  for (const rig of rigs.splice(0)) {
    rig.farm.dispose();
    rig.clocks.dispose();
  }
});

function rig(options: { storage?: MemoryStorage; raining?: boolean; hooks?: ProgressionHooks; connectOnline?: Connector } = {}): Rig {
  const storage = options.storage ?? new MemoryStorage();
  const scheduler = manualScheduler();
  const messages: string[] = [];
  const log: string[] = [];
  const random = mulberry32(7);
  const { farm, game, plots, stamina, skills, foodBuff, clocks } = createFarmProgram({
    storage,
    scheduler,
    random: () => random.next(),
    regrowth: () => [],
    weather: { isRainingToday: () => options.raining ?? false },
    hooks: options.hooks,
    message: (text) => messages.push(text.en),
    logger: { warn: () => {}, error: () => {} },
  });
  const start = async () => {
    farm.beginConnect();
    if (!options.connectOnline) return farm.playOnDevice();
    const session = await options.connectOnline(farm);
    farm.attachOnline(session);
    await session.loop.load();
    session.loaded?.();
  };
  const built = { farm, start, game, plots, stamina, skills, foodBuff, clocks, storage, scheduler, messages, log };
  rigs.push(built);
  return built;
}

describe('before the farm has loaded', () => {
  const actions: Array<[string, (farm: FarmManager) => unknown]> = [
    ['useFarmTool', (f) => f.useFarmTool(1, 1, 'hoe', 0, world)],
    ['forest.fell', (f) => f.forest.fell('pine_1')],
    ['forest.pickCherries', (f) => f.forest.pickCherries('bush_1', 1)],
    ['forest.markTaken', (f) => f.forest.markTaken('bush_1')],
    ['forest.clear', (f) => f.forest.clear('tree_1')],
    ['litter.lay', (f) => f.litter.lay([])],
    ['litter.strike', (f) => f.litter.strike('debris_1_1', null)],
    ['house.place', (f) => f.house.place('yard', 'coin_scarecrow', 1, 1)],
    ['house.recordVisit', (f) => f.house.recordVisit()],
    ['sleep', (f) => f.sleep()],
    ['faint', (f) => f.faint()],
    ['takeCoinGrant', (f) => f.takeCoinGrant('g', 'wood')],
  ];

  it.each(actions)('%s throws connecting and changes nothing', (_name, action) => {
    const { farm, game, stamina } = rig();
    const before = { gold: game.getState().gold, energy: stamina.current };
    expect(() => action(farm)).toThrow(FarmError);
    try {
      action(farm);
    } catch (error) {
      expect((error as FarmError).code).toBe('connecting');
    }
    expect({ gold: game.getState().gold, energy: stamina.current }).toEqual(before);
    expect(farm.isDirty).toBe(false);
  });

  it('refuses again after retire, and a new game before loading rejects', async () => {
    const { farm, start } = rig();
    await expect(farm.startNewGame()).rejects.toMatchObject({ code: 'connecting' });
    await start();
    expect(farm.useFarmTool(2, 2, 'hoe', 0, world)).toBe('tilled');
    farm.retire();
    expect(() => farm.useFarmTool(3, 3, 'hoe', 0, world)).toThrow(expect.objectContaining({ code: 'connecting' }));
  });
});

describe('the day rollover', () => {
  function loggingRig(extra: { mineNewCycle?: boolean; letters?: number } = {}) {
    const log: string[] = [];
    const hooks: ProgressionHooks = {
      questDay: (d) => log.push(`questDay:${d}`),
      requestDay: (d) => log.push(`requestDay:${d}`),
      relationshipDay: () => log.push('relationshipDay'),
      houseGauges: () => log.push('houseGauges'),
      ranchGauges: () => log.push('ranchGauges'),
      ranchAdvance: (days) => log.push(`ranchAdvance:${days}`),
      retryLoginGifts: () => log.push('retryLoginGifts'),
      deliverMail: () => (log.push('deliverMail'), extra.letters ?? 0),
      mineNewCycle: () => (log.push('mineNewCycle'), extra.mineNewCycle ?? false),
    };
    const r = rig({ hooks });
    vi.spyOn(r.foodBuff, 'clear').mockImplementation(() => void log.push('foodBuff.clear'));
    vi.spyOn(r.skills, 'releaseQueued').mockImplementation(() => void log.push('skills.releaseQueued'));
    const startNewDay = r.stamina.startNewDay.bind(r.stamina);
    vi.spyOn(r.stamina, 'startNewDay').mockImplementation(() => (log.push('stamina.startNewDay'), startNewDay()));
    return { ...r, log };
  }

  it('runs its steps in the fixed order when loaded', async () => {
    const r = loggingRig({ mineNewCycle: true, letters: 1 });
    await r.start();
    r.log.length = 0;
    r.messages.length = 0;
    r.clocks.farmClock.startNextDay();
    expect(r.log).toEqual([
      'ranchAdvance:1',
      'retryLoginGifts',
      'questDay:2',
      'requestDay:2',
      'relationshipDay',
      'houseGauges',
      'ranchGauges',
      'deliverMail',
      'mineNewCycle',
      'foodBuff.clear',
      'skills.releaseQueued',
      'stamina.startNewDay',
    ]);
    expect(r.messages).toEqual(['A letter arrived in your farmhouse mailbox.', 'The mine changed overnight. Every floor is new.']);
    expect(r.farm.state.lastProcessed).toBe(1);
  });

  it('runs only the mine, buffs, professions and stamina steps while not loaded', () => {
    const r = loggingRig();
    r.clocks.farmClock.startNextDay();
    expect(r.log).toEqual(['mineNewCycle', 'foodBuff.clear', 'skills.releaseQueued', 'stamina.startNewDay']);
  });

  it.each([
    [23, 0, 420],
    [1, 0, 300],
    [6, 0, 1440],
  ])('sleeping at %i:%i adds %i minutes and runs exactly one rollover', async (hour, minute, minutes) => {
    const r = loggingRig();
    await r.start();
    r.clocks.farmClock.setTime(hour, minute);
    const dayBefore = r.clocks.farmClock.dayIndex;
    r.log.length = 0;
    expect(r.farm.sleep()).toEqual({ minutes });
    expect(r.log.filter((entry) => entry.startsWith('questDay'))).toHaveLength(1);
    expect(r.clocks.farmClock.dayIndex).toBe(dayBefore + 1);
    expect([r.clocks.farmClock.hours, r.clocks.farmClock.minutes]).toEqual([6, 0]);
    expect(r.stamina.current).toBe(r.stamina.max);
  });

  it('journals each night slept as its own record naming the day woken into, which the processed day follows', async () => {
    const r = rig();
    await r.start();
    r.farm.state.setEconomy(true, 2);
    r.farm.journal.take();
    const first = r.clocks.farmClock.dayIndex + 1;
    r.farm.sleep();
    r.farm.sleep();
    expect(r.farm.journal.peek()).toEqual([
      { k: 'night', s: 'sleep', n: 1, g: 0, i: {}, d: first },
      { k: 'night', s: 'sleep', n: 1, g: 0, i: {}, d: first + 1 },
    ]);
    expect(r.farm.state.lastProcessed).toBe(first + 1);
  });

  it('fainting with 1,234 gold takes 123 gold as a clinic spend and starts the day on half energy', async () => {
    const r = rig();
    await r.start();
    r.farm.state.setEconomy(true, 2);
    r.game.addGold(1234 - r.game.getState().gold);
    r.farm.journal.take();
    r.stamina.spendAmount(r.stamina.current + 5);
    r.clocks.farmClock.setTime(22, 15);
    const result = r.farm.faint();
    expect(result?.fee).toBe(123);
    expect(r.game.getState().gold).toBe(1111);
    expect(r.farm.journal.peek()).toEqual([
      { k: 'spend', s: 'faint_clinic', n: 1, g: -123, i: {} },
      { k: 'night', s: 'faint', n: 1, g: 0, i: {}, d: r.clocks.farmClock.dayIndex },
    ]);
    expect(r.stamina.current).toBe(Math.round(r.stamina.max / 2));
    expect(r.messages).toContain('You passed out and were carried home. The clinic charged 123 G, and you have only half your energy today.');
  });

  it('catches up missed days once, and never moves the processed day backwards', async () => {
    const r = rig({ raining: true });
    await r.start();
    r.plots.till(3, 3, true);
    r.plots.plant(3, 3, 'rice');
    r.clocks.farmClock.setDayIndex(3);
    r.clocks.farmClock.startNextDay();
    expect(r.farm.state.lastProcessed).toBe(4);
    expect(r.plots.get(3, 3)!.daysGrown).toBe(4);

    r.clocks.farmClock.setDayIndex(1);
    r.clocks.farmClock.startNextDay();
    expect(r.farm.state.lastProcessed).toBe(4);
    r.clocks.farmClock.setDayIndex(3);
    r.clocks.farmClock.startNextDay();
    expect(r.farm.state.lastProcessed).toBe(4);
    expect(r.plots.get(3, 3)!.daysGrown).toBe(4);

    await r.farm.startNewGame();
    expect(r.farm.state.lastProcessed).toBe(0);
  });
});

describe('litter, clearing and caps', () => {
  async function loadedWithPiece(kind: 'boulder' | 'stump' | 'branch') {
    const r = rig();
    await r.start();
    const piece = makePiece(kind, 1, 5, 5);
    r.farm.litter.lay([piece]);
    return { ...r, piece };
  }

  it('lays the pending litter out once, from the farm seed', async () => {
    const r = rig();
    await r.start();
    const seed = r.farm.litter.seed();
    const map = {
      tileSize: 32,
      width: 30,
      height: 16,
      layers: [{ name: 'Ground', visible: true, isCollision: false, data: Array<number>(30 * 16).fill(3) }],
      tileset: { name: 'farm', columns: 8, tileWidth: 32, tileHeight: 32 },
      customEntityDefinitions: [],
      entities: [{ id: 'spawn', type: 'player_spawn', name: 'spawn', x: 64, y: 64, width: 32, height: 32, hitbox: { x: 0, y: 0, w: 32, h: 32 }, properties: {} }],
    };
    expect(r.farm.litter.layOutPending(map)).toBe(true);
    const first = r.farm.litter.pieces();
    expect(first.length).toBeGreaterThan(20);
    expect(r.farm.litter.seed()).toBe(seed);
    expect(r.farm.litter.layOutPending(map)).toBe(false);
    expect(r.farm.litter.pieces()).toEqual(first);
  });

  it('a boulder takes 6 strikes with the basic pickaxe and 3 with copper; a stump refuses bare hands', async () => {
    for (const [pickaxe, strikes] of [['basic_pickaxe', 6], ['copper_pickaxe', 3]] as const) {
      const r = await loadedWithPiece('boulder');
      r.game.addItem(pickaxe, 1, { durability: 100, maxDurability: 100 });
      const slot = r.game.getState().inventory.findIndex((s) => s?.itemId === pickaxe);
      const results = Array.from({ length: strikes }, () => r.farm.litter.strike(r.piece.id, slot).result);
      expect(results).toEqual([...Array(strikes - 1).fill('hit'), 'cleared']);
      expect(r.farm.litter.pieces()).toEqual([]);
    }
    const r = await loadedWithPiece('stump');
    const energy = r.stamina.current;
    expect(r.farm.litter.strike(r.piece.id, null)).toMatchObject({ result: 'refused', reason: 'needs_axe' });
    expect(r.stamina.current).toBe(energy);
  });

  it('each axe wears on litter by its own wear per strike, as when felling', async () => {
    for (const [axe, wear] of [['axe', 4], ['copper_axe', 2], ['steel_axe', 1]] as const) {
      const r = await loadedWithPiece('stump');
      r.game.addItem(axe, 1, { durability: 200, maxDurability: 200 });
      const slot = r.game.getState().inventory.findIndex((s) => s?.itemId === axe);
      expect(r.farm.litter.strike(r.piece.id, slot).result).toBe('hit');
      expect(r.game.getState().inventory[slot]!.data).toEqual({ durability: 200 - wear, maxDurability: 200 });
    }
  });

  it('a full bag refuses the clearing strike without charging energy or wear', async () => {
    const r = await loadedWithPiece('stump');
    r.game.addItem('axe', 1, { durability: 200, maxDurability: 200 });
    const slot = r.game.getState().inventory.findIndex((s) => s?.itemId === 'axe');
    for (let i = 0; i < 3; i++) expect(r.farm.litter.strike(r.piece.id, slot).result).toBe('hit');
    // Fill every empty slot with a full stack of something that is not wood.
    const filled = r.game.getState().inventory.map((s) => s ?? { itemId: 'fiber', quantity: 99 });
    r.game.applyBag(filled);
    const energy = r.stamina.current;
    const wear = r.game.getState().inventory[slot]!.data;
    expect(r.farm.litter.strike(r.piece.id, slot)).toMatchObject({ result: 'refused', reason: 'bag_full' });
    expect(r.stamina.current).toBe(energy);
    expect(r.game.getState().inventory[slot]!.data).toEqual(wear);
    expect(r.farm.litter.pieces()).toHaveLength(1);
  });

  it('placing decorations stops at the cap that loading keeps', async () => {
    const r = rig();
    await r.start();
    const placed: string[] = [];
    for (let i = 0; i < FARM_CAPS.decorations; i++) {
      r.farm.house.receiveIntoBox('coin_scarecrow', 1);
      const piece = r.farm.house.place('yard', 'coin_scarecrow', i % 100, Math.floor(i / 100));
      if (typeof piece !== 'string') placed.push(piece.id);
    }
    expect(placed).toHaveLength(FARM_CAPS.decorations);
    r.farm.house.receiveIntoBox('coin_scarecrow', 1);
    expect(r.farm.house.place('yard', 'coin_scarecrow', 500, 500)).toBe('too_many');
    expect(r.farm.house.furnitureBox().get('coin_scarecrow')).toBe(1);
    r.farm.pageHide();

    const reloaded = rig({ storage: r.storage });
    await reloaded.start();
    expect(reloaded.farm.house.placed('yard').map((p) => p.id)).toEqual(placed);
  });
});

describe('eating, cooking and crafting through the farm', () => {
  const bagOf = (...stacks: Array<{ itemId: string; quantity: number }>) => [...stacks, ...Array<null>(40 - stacks.length).fill(null)];

  it('eats a dish: energy back, its buff on, farming work cheaper; refuses raw fish, non-food and a full stomach', async () => {
    const r = rig();
    await r.start();
    r.game.applyBag(bagOf({ itemId: 'hearty_farm_stew', quantity: 2 }, { itemId: 'rasbora', quantity: 1 }, { itemId: 'wood', quantity: 3 }));
    expect(r.farm.run('eat', { slot: 0 })).toBe('full');
    expect(r.farm.run('eat', { slot: 1 })).toBe('raw');
    expect(r.farm.run('eat', { slot: 2 })).toBe('not_food');
    for (let i = 0; i < 50; i++) r.stamina.spend('TILL_DIRT');
    expect(r.stamina.current).toBe(100);
    expect(r.farm.run('eat', { slot: 0 })).toBe('eaten');
    expect(r.stamina.current).toBe(200);
    expect(r.game.getState().inventory[0]).toEqual({ itemId: 'hearty_farm_stew', quantity: 1 });
    expect(r.foodBuff.getSnapshot()?.buff.effect).toBe('FARMING_ENERGY_COST');
    expect(r.messages.at(-1)).toBe('Ate Hearty Farm Stew · +100 energy');
    // four 2-point tills at a 10% discount charge 1.8 each: 1, 2, 2, 2
    for (let i = 0; i < 4; i++) r.stamina.spend('TILL_DIRT');
    expect(r.stamina.current).toBe(193);
  });

  it('cooks many at the stove and crafts at the table, journalled', async () => {
    const r = rig();
    await r.start();
    r.game.applyBag(bagOf({ itemId: 'rice', quantity: 5 }, { itemId: 'fiber', quantity: 4 }));
    expect(r.farm.run('cook', { dish: 'steamed_rice', count: 3 })).toEqual({ made: 2, result: 'missing_ingredients' });
    expect(r.skills.expSnapshot().cooking).toBe(30);
    expect(r.farm.run('craft', { recipe: 'worm_bait', count: 2, station: 'table', hasFlag: () => false })).toBe('crafted');
    expect(r.farm.run('craft', { recipe: 'iron_bar', count: 1, station: 'table', hasFlag: () => false })).toBe('wrong_station');
    const bag = Object.fromEntries(r.game.getState().inventory.filter((s) => s !== null).map((s) => [s!.itemId, s!.quantity]));
    expect(bag).toEqual({ rice: 1, steamed_rice: 2, worm_bait: 6 });
  });
});

describe('the one-time story migrations', () => {
  it('an old save that has cooked unlocks the stove; a finished breeding quest sets the breeding intro', async () => {
    const flags = new Set<string>();
    const r = rig({ hooks: { setStoryFlag: (flag) => void flags.add(flag), isQuestDone: (quest) => quest === 'ranch_little_family' } });
    expect(stoveRefusal((flag) => flags.has(flag))).not.toBeNull();
    r.skills.addExp('cooking', 15);
    await r.start();
    expect(stoveRefusal((flag) => flags.has(flag))).toBeNull();
    expect(flags).toContain('breeding_intro');
  });
});

describe('saving on the device', () => {
  async function played() {
    const r = rig();
    await r.start();
    r.game.grantStarterKit();
    const seed = r.farm.litter.seedPending();
    expect(seed).not.toBeNull();
    r.farm.litter.lay([makePiece('weed', 2, 30, 12), makePiece('stone', 1, 31, 12), makePiece('branch', 1, 32, 12)]);
    r.farm.litter.strike('debris_30_12', null);
    expect(r.farm.useFarmTool(4, 4, 'hoe', 0, world)).toBe('tilled');
    expect(r.farm.useFarmTool(5, 4, 'hoe', 0, world)).toBe('tilled');
    r.game.addItem('rice_seed', 3);
    const seeds = r.game.getState().inventory.findIndex((s) => s?.itemId === 'rice_seed');
    expect(r.farm.useFarmTool(4, 4, 'rice_seed', seeds, world)).toBe('planted');
    r.plots.water(4, 4);
    r.farm.forest.fell('pine_7');
    r.farm.forest.pickCherries('cherry_2', 2);
    r.farm.forest.markTaken('bush_9');
    r.farm.forest.clear('farm_tree_3');
    r.farm.house.receiveIntoBox('coin_scarecrow', 2);
    r.farm.house.place('yard', 'coin_scarecrow', 7, 8);
    r.farm.house.recordVisit();
    r.clocks.farmClock.setTime(14, 37);
    r.game.learnRecipe('rope');
    return r;
  }

  it('writes the offline copy 500 ms after the last change', async () => {
    const r = await played();
    r.storage.entries.delete(OFFLINE_FARM_KEY);
    r.farm.forest.fell('pine_8');
    r.scheduler.advance(OFFLINE_SAVE_DELAY_MS - 1);
    expect(r.storage.getItem(OFFLINE_FARM_KEY)).toBeNull();
    r.farm.forest.fell('pine_9');
    r.scheduler.advance(OFFLINE_SAVE_DELAY_MS - 1);
    expect(r.storage.getItem(OFFLINE_FARM_KEY)).toBeNull();
    r.scheduler.advance(1);
    expect(JSON.parse(r.storage.getItem(OFFLINE_FARM_KEY)!).forest.stumps).toHaveProperty('pine_9');
    expect(r.farm.isDirty).toBe(false);
  });

  it('a played farm survives a reload in the middle of play byte for byte', async () => {
    const r = await played();
    // The page goes away before the debounce has written the last changes.
    r.farm.pageHide();
    const before = JSON.stringify(r.farm.document());

    const again = rig({ storage: r.storage });
    await again.start();
    await Promise.resolve();
    expect(JSON.stringify(again.farm.document())).toBe(before);
    expect(again.farm.litter.pieces().map((p) => p.id)).toEqual(['debris_31_12', 'debris_32_12']);
    expect(again.farm.litter.seedPending()).toBeNull();
    expect(again.game.getState().inventory.some((s) => s?.itemId === 'fiber')).toBe(true);

    // Minutes within the hour mark nothing dirty, and still survive the next reload.
    again.scheduler.advance(OFFLINE_SAVE_DELAY_MS);
    again.clocks.farmClock.advance(20);
    expect(again.farm.isDirty).toBe(false);
    again.farm.pageHide();
    const third = rig({ storage: r.storage });
    await third.start();
    expect(third.clocks.farmClock.getState()).toEqual({ hour: 14, minute: 57, day: 1 });
  });

  it('adopts a loaded server farm whole, journalling only what the load itself changed', async () => {
    const r = await played();
    const saved = r.farm.document();
    const answer = { ...saved, inventory: [...(saved.inventory as unknown[]).slice(0, 39), { itemId: 'mystery_thing', quantity: 2 }] };
    const server = serverFarm(answer, { authority: true, protocol: 2 });
    const other = rig({ connectOnline: server.connector });
    await other.start();
    await Promise.resolve();
    const { protocol, ...adopted } = other.farm.document();
    expect(protocol).toBe(2);
    expect(JSON.stringify(adopted)).toBe(JSON.stringify({ ...saved, inventory: [...(saved.inventory as unknown[]).slice(0, 39), null] }));
    expect(other.farm.journal.peek()).toEqual([{ k: 'spend', s: 'unreadable', n: 1, g: 0, i: { mystery_thing: -2 } }]);
    expect(other.farm.isLoaded && !other.farm.isDirty).toBe(true);
    expect(server.loaded).toHaveBeenCalledTimes(1);
    other.farm.forest.fell('pine_new');
    expect(server.loop.schedule).toHaveBeenCalled();
    expect(other.farm.isDirty).toBe(true);
  });
  it('an unreadable offline copy is kept aside and the farm starts fresh', async () => {
    const storage = new MemoryStorage();
    storage.setItem(OFFLINE_FARM_KEY, '{not json');
    const r = rig({ storage });
    await r.start();
    expect(r.farm.isLoaded).toBe(true);
    expect(storage.getItem(`${OFFLINE_FARM_KEY}-backup-unreadable`)).toBe('{not json');
    expect(r.farm.litter.seedPending()).not.toBeNull();
  });
});

/**
 * A server as the farm sees it through the online loop: the load hands `answer` to the farm under this
 * loop; a flush takes the document (the farm is then saved) unless the write is set to stay pending.
 */
function serverFarm(answer: LoadedFarmParts, options: Partial<LoadOptions> = {}) {
  let farm: FarmManager | null = null;
  const loop = {
    kind: 'server' as const,
    hasPendingWrite: false,
    resetRefused: false,
    /** What the next flush does instead of a confirmed write. */
    onFlush: null as null | ((farm: FarmManager) => void),
    writes: 0,
    /** The server's answers to growth potions, in turn (an error is a refusal). */
    potions: [] as Array<Record<string, unknown> | Error>,
    useGrowthPotion: vi.fn(async (_potion: string, _plot: string) => {
      const next = loop.potions.shift();
      if (!next || next instanceof Error) throw next ?? new Error('no answer');
      return next;
    }),
    schedule: vi.fn(),
    stop: vi.fn(),
    pageHide: () => {},
    load: async () => {
      farm!.adoptLoadedFarm(answer, { loop, ownerId: 'owner-1', authority: false, protocol: 1, ...options });
    },
    flush: async () => {
      if (!farm!.isDirty && !loop.hasPendingWrite) return;
      loop.writes++;
      if (loop.onFlush) loop.onFlush(farm!);
      else farm!.markSaved();
    },
  };
  const loaded = vi.fn();
  const world = {
    active: false,
    answers: [] as Array<WorldAnswer | Error>,
    layouts: [] as unknown[],
    layoutAnswer: null as Record<string, unknown> | null,
    busy: new Set<string>(),
    isBusy: (key: string) => world.busy.has(key),
    act: vi.fn(async (kind: string, args: { node?: string }) => {
      const key = `${kind}:${args.node}`;
      world.busy.add(key);
      try {
        await Promise.resolve();
        const next = world.answers.shift();
        if (!next || next instanceof Error) throw next ?? new Error('no answer');
        return next;
      } finally {
        world.busy.delete(key);
      }
    }),
    debrisLayout: vi.fn(async (layout: unknown) => {
      world.layouts.push(layout);
      return world.layoutAnswer ?? {};
    }),
  };
  const connector: Connector = async (target) => {
    farm = target;
    return { loop, ownerId: 'owner-1', loaded, world };
  };
  return { loop, connector, loaded, world };
}

describe('the farm online', () => {
  it('a reload by its own loop keeps the loop and the connect; an older loop\'s answer changes nothing', async () => {
    const server = serverFarm({ plots: { '2_2': { tilled: true } }, gold: 700, inventory: [] });
    const r = rig({ connectOnline: server.connector });
    await r.start();
    expect(r.farm.state.online).toBe(server.loop);
    await server.loop.load();
    expect(server.loop.stop).not.toHaveBeenCalled();
    expect(r.farm.state.online).toBe(server.loop);
    expect(r.farm.isLoaded).toBe(true);

    const next = serverFarm({ plots: {}, gold: 100, inventory: [] });
    const stale = server.loop;
    r.farm.beginConnect();
    const session = await next.connector(r.farm);
    r.farm.attachOnline(session);
    await session.loop.load();
    expect(stale.stop).toHaveBeenCalled();
    expect(r.farm.adoptLoadedFarm({ plots: { '9_9': { tilled: true } }, gold: 5 }, { loop: stale, ownerId: 'owner-1', authority: false, protocol: 1 })).toBe(false);
    expect(r.game.getState().gold).toBe(100);
    expect(r.farm.all()).toEqual([]);
  });

  it('a growth potion is the server\'s: the bag and the plot adopt its answer, refusals come back as their word, the device answers offline', async () => {
    const server = serverFarm({ plots: { '2_2': { tilled: true, cropId: 'rice', daysGrown: 0 } }, gold: 100, inventory: [{ itemId: 'growth_potion_2', quantity: 2 }] });
    const r = rig({ connectOnline: server.connector });
    await r.start();
    const bag = [{ itemId: 'growth_potion_2', quantity: 1 }];
    server.loop.potions.push({ revision: 4, inventory: bag, daysGrown: 2, isReady: false, reduction: 2, remainingDays: 2, repeated: false }, new Error('revision_conflict'), new Error('socket hang up'));
    expect(await r.farm.potion.use(2, 2, 'growth_potion_2')).toEqual({ ok: true, reduction: 2, remainingDays: 2, repeated: false });
    expect(server.loop.useGrowthPotion).toHaveBeenCalledWith('growth_potion_2', '2_2');
    expect(r.game.getState().inventory[0]).toEqual({ itemId: 'growth_potion_2', quantity: 1 });
    expect(r.farm.get(2, 2)?.daysGrown).toBe(2);
    expect(r.farm.isDirty).toBe(false);
    expect(r.messages.at(-1)).toBe('Growth Potion II used — 2 day(s) off, 2 to go.');
    expect(await r.farm.potion.use(2, 2, 'growth_potion_2')).toEqual({ ok: false, reason: 'revision_conflict' });
    expect(await r.farm.potion.use(2, 2, 'growth_potion_2')).toEqual({ ok: false, reason: 'failed' });

    const device = rig();
    await device.start();
    expect(await device.farm.potion.use(2, 2, 'growth_potion_2')).toEqual({ ok: false, reason: 'offline' });
  });

  it('a town reward answers true only once the write holding it is confirmed', async () => {
    const server = serverFarm({ plots: {}, gold: 100, inventory: [] }, { authority: true, protocol: 2 });
    const r = rig({ connectOnline: server.connector });
    await r.start();
    server.loop.onFlush = () => {
      server.loop.hasPendingWrite = true;
    };
    expect(await r.farm.applyTownReward('weekly:1', 300)).toBe(false);
    expect(r.game.getState().gold).toBe(400);
    server.loop.onFlush = (farm) => {
      server.loop.hasPendingWrite = false;
      farm.markSaved();
    };
    expect(await r.farm.applyTownReward('weekly:1', 300)).toBe(true);
    expect(r.game.getState().gold).toBe(400);
    expect(r.farm.journal.peek().filter((record) => record.k === 'reward')).toEqual([{ k: 'reward', s: 'town:weekly:1', n: 1, g: 300, i: {} }]);
  });

  it('a new game under the server economy is announced once, and a refused one fails with reset_refused', async () => {
    const server = serverFarm({ plots: { '2_2': { tilled: true } }, gold: 900, inventory: [] }, { authority: true, protocol: 2 });
    const r = rig({ connectOnline: server.connector });
    await r.start();
    await r.farm.startNewGame();
    expect(r.farm.takeResetOwed()).toBe(true);
    expect(r.farm.takeResetOwed()).toBe(false);
    expect(r.game.getState().gold).toBe(500);

    server.loop.onFlush = (farm) => {
      farm.takeResetOwed();
      server.loop.resetRefused = true;
      void server.loop.load();
    };
    await expect(r.farm.startNewGame()).rejects.toThrow('reset_refused');
    expect(r.game.getState().gold).toBe(900);
    expect(r.farm.get(2, 2)).toBeDefined();

    server.loop.onFlush = () => {
      server.loop.hasPendingWrite = true;
    };
    r.plots.till(3, 3, false);
    await expect(r.farm.startNewGame()).rejects.toThrow('farm_not_saved');
  });

  it.each([
    {
      name: 'a farm the server just made is a new game with fresh litter; the story hands the kit over',
      options: { plots: 'empty', bag: 'answer', story: 'new', created: true, receivedFarmKit: false } as const,
      plots: 0,
      pending: true,
      hoe: false,
    },
    { name: 'a farm the server just made for this device keeps what was played here', options: { plots: 'local', bag: 'local', story: 'keep', created: true } as const, plots: 1, pending: false, hoe: true },
    {
      name: 'a new player signing in on a fresh device starts a new game: litter laid, no old kit, the story hands the kit over',
      options: { plots: 'local', bag: 'local', story: 'keep', created: true } as const,
      freshDevice: true,
      plots: 0,
      pending: true,
      hoe: false,
    },
    { name: 'a new owner on this device starts from the starter bag', options: { plots: 'empty', bag: 'starter', story: 'new', created: true } as const, plots: 0, pending: true, hoe: false },
    { name: 'a saved farm without a story is an old farm (its kit repaired)', options: { plots: 'answer', bag: 'answer', story: 'answer' } as const, plots: 0, pending: false, hoe: true },
  ])('$name', async ({ options, plots, pending, hoe, freshDevice = false }) => {
    const storage = new MemoryStorage();
    if (!freshDevice) {
      const device = rig({ storage });
      await device.start();
      device.game.grantStarterKit();
      device.farm.litter.lay([makePiece('weed', 2, 30, 12)]);
      device.plots.till(4, 4, false);
      device.farm.pageHide();
    }
    const server = serverFarm({ plots: {}, gold: 500, inventory: [], forest: {} }, options);
    const r = rig({ storage, connectOnline: server.connector });
    await r.start();
    expect(r.farm.all()).toHaveLength(plots);
    expect(r.farm.litter.seedPending() !== null).toBe(pending);
    expect(r.game.getState().inventory.some((slot) => slot?.itemId === 'hoe')).toBe(hoe);
    expect(r.game.getState().receivedFarmKit).toBe(hoe);
    expect(r.game.getState().inventory.some((slot) => slot?.itemId === 'fishing_rod')).toBe(false);
  });

  it('the starter kit handed over under the server economy is a story reward, once', async () => {
    const server = serverFarm({ plots: {}, gold: 500, inventory: [], forest: {} }, { authority: true, protocol: 2, plots: 'empty', story: 'new', created: true, receivedFarmKit: false });
    const r = rig({ connectOnline: server.connector });
    await r.start();
    expect(r.farm.journal.peek()).toEqual([]);
    expect(r.farm.receiveStarterKit()).toBe(true);
    expect(r.farm.receiveStarterKit()).toBe(false);
    expect(r.farm.journal.peek()).toEqual([{ k: 'reward', s: 'story:starter_kit', n: 1, g: 0, i: { hoe: 1, watering_can: 1, rice_seed: 10 } }]);
  });

  it('a server farm\'s looted pickups, recipes and clothes replace the ones this device held', async () => {
    const storage = new MemoryStorage();
    const device = rig({ storage });
    await device.start();
    device.game.grantStarterKit();
    device.game.lootEntity('chest_a', 'fiber');
    device.game.learnRecipe('rope');
    device.farm.pageHide();
    const forest = { progress: { recipes: ['torch'], looted: ['chest_b'], houseTheme: 'default', houseThemes: [], clothes: ['straw_hat'] }, story: {} };
    const server = serverFarm({ plots: {}, gold: 500, inventory: [], forest }, { plots: 'answer', bag: 'answer', story: 'answer' });
    const r = rig({ storage, connectOnline: server.connector });
    await r.start();
    expect(r.game.getState()).toMatchObject({ lootedEntityIds: ['chest_b'], unlockedRecipes: ['torch'], ownedClothes: ['straw_hat'] });
    expect(r.farm.isDirty).toBe(false);
  });
});

it('a farm under the server world takes what the server decided: felled pines, cleared plants, cherries, searches, pickups', async () => {
  const nodes = {
    'pine:pine_3': { felledOnDay: 0 },
    'clear:farm_tree_2': { cleared: true },
    'cherry:cherry_1': { fruit: 1, pickedOnDay: 0 },
    'bush:bush_4': { day: 0 },
    'weed:weed_9': { day: -3 },
    'loot:chest_7': { looted: true },
    'pine:bad': 'felled',
  };
  const server = serverFarm({ plots: {}, gold: 500, inventory: [], forest: { story: {} } }, { authority: true, protocol: 2, serverNodes: nodes });
  const r = rig({ connectOnline: server.connector });
  await r.start();
  expect(r.farm.forest.isFelled('pine_3')).toBe(true);
  expect(r.farm.forest.isFelled('bad')).toBe(false);
  expect(r.farm.forest.isCleared('farm_tree_2')).toBe(true);
  expect(r.farm.forest.cherriesOn('cherry_1')).toBe(1);
  expect(r.farm.forest.takenToday('bush_4')).toBe(true);
  expect(r.farm.forest.takenToday('weed_9')).toBe(false);
  expect(r.game.getState().lootedEntityIds).toEqual(['chest_7']);
  expect(r.farm.isDirty).toBe(false);
});

it('on the device the display name is kept here and no name check is asked', async () => {
  const device = rig();
  await device.start();
  expect(await device.farm.profile.saveName('M')).toEqual(FARM_MESSAGES.nameLength);
  expect(await device.farm.profile.nameAvailable('Mali')).toBeNull();
  expect(await device.farm.profile.saveName('Mali')).toBe(true);
  expect(device.farm.profile.name()).toBe('Mali');
});

describe('the starter litter while the server decides the world', () => {
  const litter = { v: 1, seed: 42, items: [['weed', 1, 30, 12], ['stone', 1, 31, 12], ['boulder', 1, 40, 20]] };

  async function serverWorld(serverLitter: unknown) {
    const server = serverFarm({ plots: {}, gold: 500, inventory: [], forest: { debris: litter, story: {} } }, { authority: true, protocol: 2, serverLitter });
    server.world.active = true;
    const r = rig({ connectOnline: server.connector });
    await r.start();
    await Promise.resolve();
    return { ...r, server };
  }

  it('keeps the layout the server keeps, or registers its own when the server has none', async () => {
    const kept = await serverWorld({ items: { debris_30_12: { kind: 'weed', variant: 1, x: 30, y: 12 }, debris_31_12: { kind: 'stone', variant: 1, x: 31, y: 12 } }, cleared: ['debris_31_12'] });
    expect(kept.farm.litter.pieces().map((piece) => piece.id)).toEqual(['debris_30_12']);
    expect(kept.server.world.layouts).toEqual([]);

    const fresh = serverFarm({ plots: {}, gold: 500, inventory: [], forest: { debris: litter, story: {} } }, { authority: true, protocol: 2, serverLitter: null });
    fresh.world.active = true;
    fresh.world.layoutAnswer = { items: { debris_40_20: { kind: 'boulder', variant: 1, x: 40, y: 20 } }, cleared: [] };
    const r = rig({ connectOnline: fresh.connector });
    await r.start();
    await vi.waitFor(() => expect(r.farm.litter.pieces().map((piece) => piece.id)).toEqual(['debris_40_20']));
    expect(fresh.world.layouts).toEqual([{ seed: litter.seed }]);
  });

  it('the clearing strike costs energy and brings drops only when the server grants it', async () => {
    const r = await serverWorld({ items: { debris_30_12: { kind: 'weed', variant: 1, x: 30, y: 12 } }, cleared: [] });
    const energy = r.stamina.getSnapshot().current;
    r.server.world.answers.push(new Error('network down'), { result: 'refused', reason: 'searched' }, { result: 'granted', grant: 'g-1', items: { fiber: 1 } });

    for (const said of ['Rewards are unavailable for a moment. Check your connection and try again.', 'You cannot clear this right now.']) {
      expect(r.farm.litter.strike('debris_30_12', null)).toEqual({ result: 'hit', hits: 0, message: null });
      await vi.waitFor(() => expect(r.messages.at(-1)).toBe(said));
      expect(r.stamina.getSnapshot().current).toBe(energy);
      expect(r.farm.litter.pieces()).toHaveLength(1);
    }
    r.farm.litter.strike('debris_30_12', null);
    expect(r.farm.litter.strike('debris_30_12', null)).toEqual({ result: 'hit', hits: 0, message: null });
    await vi.waitFor(() => expect(r.farm.litter.pieces()).toHaveLength(0));
    expect(r.server.world.act).toHaveBeenCalledTimes(3);
    expect(r.server.world.act).toHaveBeenLastCalledWith('debris', expect.objectContaining({ node: 'debris:debris_30_12' }));
    expect(r.stamina.getSnapshot().current).toBeLessThan(energy);
    expect(r.messages.at(-1)).toBe('Cleared: Fiber ×1');
    expect(r.farm.journal.peek().filter((record) => record.k === 'grant')).toEqual([{ k: 'grant', s: 'g-1', n: 1, g: 0, i: { fiber: 1 }, x: {} }]);
  });
});

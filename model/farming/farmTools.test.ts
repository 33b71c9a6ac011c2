import { describe, expect, it } from 'vitest';
import type { Season } from '../clock/calendar';
import { StaminaStore } from '../energy/StaminaStore';
import { countInBag } from '../inventory/bag';
import { isWaterData, type Slot } from '../items/types';
import { playerWith } from '../rules/fixtures';
import { SkillStore } from '../skills/SkillStore';
import { useFarmTool, type FarmToolContext } from './farmTools';
import { previewGrowthPotion, useGrowthPotionLocally } from './growthPotion';
import { PlotStore } from './PlotStore';

const HOE = 0;
const CAN = 1;
const SEEDS = 2;

function setup(
  options: {
    bag?: Slot[];
    water?: number;
    energy?: number;
    farmingExp?: number;
    professions?: string[];
    season?: Season;
    rain?: boolean;
    draws?: number[];
  } = {},
) {
  const bag: Slot[] = options.bag ?? [
    { itemId: 'hoe', quantity: 1 },
    { itemId: 'watering_can', quantity: 1, data: { currentWater: options.water ?? 20, maxWater: 20 } },
    { itemId: 'rice_seed', quantity: 5 },
    ...Array.from({ length: 37 }, () => null),
  ];
  const player = playerWith({ bag });
  const plots = new PlotStore();
  const stamina = new StaminaStore();
  stamina.load({ current: options.energy ?? 200, max: 200 });
  const skills = new SkillStore();
  skills.load({ exp: { farming: options.farmingExp ?? 0, botanist: 15_000 }, professions: options.professions ?? [] });
  const messages: string[] = [];
  const events: string[] = [];
  const draws = [...(options.draws ?? [])];
  let picked: [number, number] | null = null;
  let aiming = false;
  const ctx: FarmToolContext = {
    plots,
    player,
    stamina,
    skills,
    farmSeason: () => options.season ?? 'spring',
    isRaining: () => options.rain ?? false,
    canTill: (x, y) => !(x === 0 && y === 0),
    playerTile: () => ({ x: 5, y: 5 }),
    newEventId: () => 'event-1',
    random: () => draws.shift() ?? 0.99,
    potionAim: { active: () => aiming, pick: (x, y) => (picked = [x, y]) },
    hooks: {
      message: (m) => messages.push(m.en),
      report: (event) => events.push(event),
      event: (d) => events.push(`${d.kind} ${JSON.stringify(d.extra)}`),
      within: (d, action) => {
        events.push(`${d.kind}/${d.source}`);
        return action();
      },
      gameEvent: (e) => events.push(`${e.type} ${e.itemId} ${e.eventId}`),
    },
  };
  const water = () => {
    const can = player.getState().inventory[CAN];
    return can && isWaterData(can.data) ? can.data.currentWater : null;
  };
  const snapshot = () => [player.getState(), plots.getSnapshot(), stamina.getSnapshot(), skills.getSnapshot()];
  const aim = () => (aiming = true);
  return { ctx, player, plots, stamina, skills, messages, events, water, snapshot, aim, picked: () => picked };
}

const readyRice = (s: ReturnType<typeof setup>, x = 2, y = 2) => {
  s.plots.till(x, y, false);
  s.plots.plant(x, y, 'rice');
  s.plots.devMakeReady();
};

describe('the hoe', () => {
  it('tills for 2 energy, 2 farming experience and one tend record', () => {
    const s = setup();
    expect(useFarmTool(s.ctx, 3, 3, 'hoe', HOE)).toBe('tilled');
    expect(s.plots.get(3, 3)).toMatchObject({ cropId: null, isWatered: false });
    expect([s.stamina.current, s.skills.expSnapshot().farming]).toEqual([198, 2]);
    expect(s.events).toEqual(['tend {"till":1}', 'till']);
  });

  it.each([
    ['an already tilled tile', (s: ReturnType<typeof setup>) => s.plots.till(3, 3, false), 3, 'already', []],
    ['a blocked tile', () => {}, 0, 'cannot_till', ['You cannot till the ground here.']],
    ['a fainted player', (s: ReturnType<typeof setup>) => s.stamina.spendAmount(500), 3, 'too_tired', ['You are too tired to use the hoe.']],
  ] as const)('on %s is refused before anything is charged', (_name, prepare, x, result, said) => {
    const s = setup();
    prepare(s);
    const before = s.snapshot();
    expect(useFarmTool(s.ctx, x, x, 'hoe', HOE)).toBe(result);
    s.snapshot().forEach((after, i) => expect(after).toBe(before[i]));
    expect(s.messages).toEqual(said);
  });
});

describe('the watering can', () => {
  it('waters the tile alone below farming level 3', () => {
    const s = setup();
    s.plots.till(1, 1, false);
    s.plots.till(5, 5, false);
    expect(useFarmTool(s.ctx, 1, 1, 'watering_can', CAN)).toBe('watered');
    expect([s.plots.get(1, 1)!.isWatered, s.plots.get(5, 5)!.isWatered]).toEqual([true, false]);
    expect([s.water(), s.stamina.current, s.skills.expSnapshot().farming]).toEqual([19, 198, 1]);
    expect(s.events).toEqual(['tend {"water":1}']);
  });

  it('from level 3 waters the square around the player too, as far as the water goes', () => {
    const s = setup({ farmingExp: 770, water: 5 });
    for (const [x, y] of [[1, 1], [4, 4], [5, 4], [6, 6], [4, 6], [7, 7]]) s.plots.till(x!, y!, false);
    s.plots.water(5, 4);
    expect(useFarmTool(s.ctx, 1, 1, 'watering_can', CAN)).toBe('watered');
    expect(s.plots.all().filter((p) => p.isWatered).map((p) => `${p.gridX}_${p.gridY}`).sort()).toEqual(['1_1', '4_4', '4_6', '5_4', '6_6']);
    expect(s.water()).toBe(1);
    expect(s.messages).toEqual(['Watering can is nearly empty (1 uses left).']);
  });

  it('is not refused for want of energy: a fainted player still waters, uncharged', () => {
    const s = setup({ energy: 0 });
    s.plots.till(1, 1, false);
    expect(useFarmTool(s.ctx, 1, 1, 'watering_can', CAN)).toBe('watered');
    expect([s.stamina.current, s.water()]).toEqual([0, 19]);
  });

  it.each([
    ['a tile with nothing to water', 20, false, 'nothing_to_water', ['There is nothing to water here.']],
    ['an empty can', 0, true, 'can_empty', ['The watering can is empty. Refill it at a water source.']],
  ])('refuses %s without charging energy or water', (_name, water, tilled, result, said) => {
    const s = setup({ water });
    if (tilled) s.plots.till(1, 1, false);
    const before = s.snapshot();
    expect(useFarmTool(s.ctx, 1, 1, 'watering_can', CAN)).toBe(result);
    s.snapshot().forEach((after, i) => expect(after).toBe(before[i]));
    expect(s.messages).toEqual(said);
  });

  it('says when the can has just run dry', () => {
    const s = setup({ water: 1 });
    s.plots.till(1, 1, false);
    useFarmTool(s.ctx, 1, 1, 'watering_can', CAN);
    expect(s.messages).toEqual(['Watering can empty. Refill it at a water source.']);
  });
});

describe('seeds', () => {
  it('plants in season on an empty tilled plot, for one seed and no energy', () => {
    const s = setup();
    s.plots.till(1, 1, false);
    expect(useFarmTool(s.ctx, 1, 1, 'rice_seed', SEEDS)).toBe('planted');
    expect(s.plots.get(1, 1)).toMatchObject({ cropId: 'rice', daysGrown: 0 });
    expect([countInBag(s.player.getState().inventory, 'rice_seed'), s.stamina.current]).toEqual([4, 200]);
    expect(s.events).toEqual(['plant/rice', 'plant:rice']);
  });

  it.each([
    ['out of season', 'summer', () => {}, 'wrong_season', 'Rice can only grow in Spring.'],
    ['on untilled ground', 'spring', () => {}, 'not_tilled', 'Till the soil first.'],
    ['on a crop', 'spring', (s: ReturnType<typeof setup>) => (s.plots.till(1, 1, false), s.plots.plant(1, 1, 'carrot')), 'plot_unavailable', 'A crop is already growing here.'],
  ] as const)('refuses %s and keeps the seed', (_name, season, prepare, result, said) => {
    const s = setup({ season });
    prepare(s);
    const before = s.snapshot();
    expect(useFarmTool(s.ctx, 1, 1, 'rice_seed', SEEDS)).toBe(result);
    s.snapshot().forEach((after, i) => expect(after).toBe(before[i]));
    expect(s.messages).toEqual([said]);
  });
});

describe('harvesting', () => {
  it('harvests a ready crop whatever is held, for no energy', () => {
    const s = setup();
    readyRice(s);
    expect(useFarmTool(s.ctx, 2, 2, 'hoe', HOE)).toBe('harvested');
    expect(countInBag(s.player.getState().inventory, 'rice')).toBe(2);
    expect(s.plots.get(2, 2)).toMatchObject({ cropId: null, isReady: false });
    expect([s.stamina.current, s.skills.expSnapshot().farming]).toEqual([200, 15]);
    expect(s.events).toEqual(['harvest/rice', 'harvest:rice', 'harvest_crop rice event-1']);
    expect(s.messages).toEqual(['Harvested 2 Rice!']);
  });

  it('gives the seed master a seed back, and the hybridizer a rare seed of the season', () => {
    const s = setup({ professions: ['hybridizer', 'seed_master'], draws: [0.1, 0.05, 0] });
    readyRice(s);
    useFarmTool(s.ctx, 2, 2, null, -1);
    const bag = s.player.getState().inventory;
    expect([countInBag(bag, 'rice_seed'), countInBag(bag, 'dawn_tulip_seed')]).toEqual([6, 1]);
    expect(s.messages).toEqual(['Harvested 2 Rice. You also recovered one seed!']);
  });

  it('refuses when the bag has room for only one of the two rice, and the crop stays ready', () => {
    const full: Slot[] = Array.from({ length: 40 }, () => ({ itemId: 'stone', quantity: 99 }));
    full[7] = { itemId: 'rice', quantity: 98 };
    const s = setup({ bag: full });
    readyRice(s);
    const before = s.snapshot();
    expect(useFarmTool(s.ctx, 2, 2, null, -1)).toBe('bag_full');
    s.snapshot().forEach((after, i) => expect(after).toBe(before[i]));
    expect(s.messages).toEqual(['Your bag is full.']);
  });

  it('only reports the tile while a growth potion is being aimed', () => {
    const s = setup();
    readyRice(s);
    s.aim();
    const before = s.snapshot();
    expect(useFarmTool(s.ctx, 2, 2, 'hoe', HOE)).toBe('picked');
    expect(s.picked()).toEqual([2, 2]);
    s.snapshot().forEach((after, i) => expect(after).toBe(before[i]));
  });
});

describe('growth potions on the device', () => {
  it.each([
    ['growth_potion_3', 'carrot', 1, { actual: 1, remaining: 2, after: 1, partial: true }],
    ['growth_potion_2', 'watermelon', 0, { actual: 2, remaining: 9, after: 7, partial: false }],
    ['growth_potion_1', 'carrot', 2, 'one_day_left'],
    ['growth_potion_1', 'carrot', 3, 'already_ready'],
    ['growth_potion_1', null, 0, 'no_crop'],
  ] as const)('%s on %s grown %i', (potion, crop, grown, expected) => {
    const s = setup();
    s.plots.till(1, 1, false);
    if (crop) s.plots.plant(1, 1, crop);
    s.plots.adoptGrowth(1, 1, grown);
    const preview = previewGrowthPotion(s.plots, 1, 1, potion);
    if (typeof expected === 'string') expect(preview).toBe(expected);
    else expect(preview).toMatchObject(expected);
  });

  it('takes one potion and the days, or refuses without a change', () => {
    const s = setup({ bag: [{ itemId: 'growth_potion_3', quantity: 2 }, ...Array.from({ length: 39 }, () => null)] });
    s.plots.till(1, 1, false);
    s.plots.plant(1, 1, 'watermelon');
    expect(useGrowthPotionLocally(s, 1, 1, 'growth_potion_3')).toEqual({ ok: true, reduction: 3, remainingDays: 6, repeated: false });
    expect(s.plots.get(1, 1)!.daysGrown).toBe(3);
    expect(countInBag(s.player.getState().inventory, 'growth_potion_3')).toBe(1);
    const before = s.snapshot();
    expect(useGrowthPotionLocally(s, 1, 1, 'growth_potion_2')).toEqual({ ok: false, reason: 'no_potion' });
    s.snapshot().forEach((after, i) => expect(after).toBe(before[i]));
  });
});

import { describe, expect, it, vi } from 'vitest';
import { CROPS, cropById, growthGuide, seedsOfSeason, stageFor } from './crops';
import { PlotStore, type Plot } from './PlotStore';

const planted = (cropId: string, watered = true) => {
  const plots = new PlotStore();
  plots.till(3, 4, false);
  plots.plant(3, 4, cropId);
  if (watered) plots.water(3, 4);
  return plots;
};

describe('the crop table', () => {
  it('holds 72 crops whose hybrid tiers always grow the same way', () => {
    expect(CROPS).toHaveLength(72);
    const tierDays = { 1: '2+2+2', 2: '2+3+3', 3: '3+4+3' } as const;
    for (const crop of CROPS.filter((c) => c.hybrid)) expect(crop.stageDays.join('+')).toBe(tierDays[crop.hybrid as 1 | 2 | 3]);
    expect(CROPS.filter((crop) => crop.yield === 2).map((crop) => crop.id)).toEqual(['rice', 'lavender']);
    expect(seedsOfSeason('winter')).toEqual([
      'cabbage_seed', 'broccoli_seed', 'snow_carrot_seed', 'green_onion_seed', 'spinach_seed',
      'camellia_seed', 'plum_blossom_seed', 'poinsettia_seed', 'snowdrop_seed', 'iris_seed',
    ]);
  });

  it('counts stages by the prefix sums reached and lays out the growth guide', () => {
    const corn = cropById('corn')!; // 2+2+1+1
    expect([0, 1.9, 2, 4, 5, 6].map((g) => stageFor(corn, g))).toEqual([0, 0, 1, 2, 3, 4]);
    expect(growthGuide(corn).map((s) => [s.name, s.fromDay, s.image?.split('/').pop() ?? null])).toEqual([
      ['seed', 1, null],
      ['young', 3, 'stage2.png'],
      ['growing', 5, 'stage3.png'],
      ['grown', 6, 'stage4.png'],
      ['ready', 7, 'ready.png'],
    ]);
  });
});

describe('plot operations', () => {
  it('tills a plot that starts watered on a rainy day, and tilling again changes nothing', () => {
    const plots = new PlotStore();
    const first = plots.till(1, 1, true);
    expect(first).toMatchObject({ created: true, plot: { isWatered: true, cropId: null } });
    const listener = vi.fn();
    plots.subscribe(listener);
    expect(plots.till(1, 1, false)).toMatchObject({ created: false });
    expect(plots.till(-1, 0, false)).toBe('invalid_tile');
    expect(listener).not.toHaveBeenCalled();
  });

  it.each([
    ['water', (p: PlotStore) => p.water(9, 9), 'not_tilled'],
    ['plant on nothing', (p: PlotStore) => p.plant(9, 9, 'rice'), 'not_tilled'],
    ['plant on a crop', (p: PlotStore) => p.plant(3, 4, 'carrot'), 'plot_unavailable'],
    ['harvest unready', (p: PlotStore) => p.harvest(3, 4), 'not_ready'],
    ['harvest nothing', (p: PlotStore) => p.harvest(9, 9), 'not_ready'],
  ])('%s is refused without a change', (_name, act, reason) => {
    const plots = planted('rice');
    const before = plots.getSnapshot();
    expect(act(plots)).toBe(reason);
    expect(plots.getSnapshot()).toBe(before);
  });
});

describe('daily growth', () => {
  it('makes rice planted and watered every day ready after the fourth day change', () => {
    const plots = planted('rice');
    for (let day = 1; day <= 4; day++) {
      expect(plots.get(3, 4)!.isReady).toBe(false);
      plots.processDays(1, false);
      plots.water(3, 4);
    }
    expect(plots.get(3, 4)).toMatchObject({ isReady: true, currentStage: 4, daysGrown: 4 });
    expect(plots.harvest(3, 4)).toBe('rice');
    expect(plots.get(3, 4)).toMatchObject({ cropId: null, daysGrown: 0, isWatered: false });
    plots.processDays(1, false);
    expect(plots.get(3, 4)).toBeUndefined();
  });

  it('grows 1.1 per watered day with the agriculturist: a 10-day crop still needs ten days', () => {
    const plots = planted('dawn_blossom');
    const seen: number[] = [];
    for (let day = 0; day < 10; day++) {
      plots.processDays(1, true, 1.1);
      seen.push(plots.get(3, 4)!.daysGrown);
    }
    expect(seen.slice(0, 3)).toEqual([1.1, 2.2, 3.3]);
    expect(seen[8]).toBe(9.9);
    expect(plots.get(3, 4)).toMatchObject({ daysGrown: 10, isReady: true });
  });

  it.each([
    // days missed, rain today, days grown after (a plot watered on the last day played)
    [3, false, 1],
    [3, true, 3],
    [40, true, 9],
    [5, true, 5],
    [0, true, 0],
  ])('catching up %i days (rain %s) grows %s', (days, rain, grown) => {
    const plots = planted('watermelon'); // 9 days in all
    plots.processDays(days, rain);
    expect(plots.get(3, 4)!.daysGrown).toBe(grown);
  });

  it('keeps an unwatered crop as it is, and the plot dries unless it rains', () => {
    const plots = planted('carrot', false);
    plots.processDays(2, false);
    expect(plots.get(3, 4)).toMatchObject({ daysGrown: 0, isWatered: false });
    plots.processDays(1, true);
    expect(plots.get(3, 4)).toMatchObject({ daysGrown: 0, isWatered: true });
  });

  it('announces each changed or removed plot once per catch-up', () => {
    const plots = planted('rice');
    plots.till(7, 7, false);
    const changes: Array<[string, Plot | null]> = [];
    plots.onPlotChange((key, plot) => changes.push([key, plot]));
    plots.processDays(5, false);
    expect(changes.map(([key, plot]) => [key, plot?.daysGrown ?? null])).toEqual([
      ['3_4', 1],
      ['7_7', null],
    ]);
  });
});

describe('saving and loading plots', () => {
  it('validates every entry and recomputes growth', () => {
    const plots = new PlotStore();
    plots.load({
      '1_2': { tilled: true, watered: true, cropId: 'rice', stage: 0, daysGrown: 2.567, isReady: true, idleDays: 1 },
      '3_4': { tilled: true, watered: 'yes', cropId: 'ghost_flower', daysGrown: 3 },
      '5_6': { tilled: false, cropId: 'rice' },
      '7_8': { cropId: 'carrot', daysGrown: 1e12 },
      '9_9': { cropId: 'carrot', daysGrown: -4 },
      '12345_1': { cropId: 'rice' },
      'a_1': {},
      '2_2': 'plot',
    });
    expect(plots.serialize()).toEqual({
      '1_2': { tilled: true, watered: true, cropId: 'rice', stage: 2, daysGrown: 2.57, isReady: false, idleDays: 0 },
      '3_4': { tilled: true, watered: false, cropId: null, stage: 0, daysGrown: 0, isReady: false, idleDays: 0 },
      '7_8': { tilled: true, watered: false, cropId: 'carrot', stage: 3, daysGrown: 3, isReady: true, idleDays: 0 },
      '9_9': { tilled: true, watered: false, cropId: 'carrot', stage: 0, daysGrown: 0, isReady: false, idleDays: 0 },
    });
  });
});

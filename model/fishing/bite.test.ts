import { describe, expect, it } from 'vitest';
import { biteCandidates, biteWaitMs, easiestFish, rollBite, type BiteContext, type BiteModifiers } from './bite';
import type { Water } from './fishTable';

const NEUTRAL: BiteModifiers = { rareFishBonus: 0, trashCatchRate: 1 };
const POND_MORNING = { rasbora: 22, silver_barb: 18, climbing_perch: 10, gourami: 6, carp: 5, wet_branch: 4, old_boot: 3, old_can: 3, glass_bottle: 2 };

const weights = (water: Water, bait: string | null, context: BiteContext, modifiers = NEUTRAL) =>
  Object.fromEntries(biteCandidates(water, modifiers, { bait, context }).map((c) => [c.id, Number(c.weight.toFixed(4))]));

describe('what may bite', () => {
  it.each<[string, Water, string | null, BiteContext, BiteModifiers, Record<string, number>]>([
    ['a spring morning at the pond', 'pond', null, { season: 'spring', hour: 8, weather: 'SUNNY' }, NEUTRAL, POND_MORNING],
    ['shrimp bait counts for nothing in the pond', 'pond', 'shrimp_bait', { season: 'spring', hour: 8, weather: 'SUNNY' }, NEUTRAL, POND_MORNING],
    ['worm bait doubles up on the fish that like it', 'pond', 'worm_bait', { season: 'spring', hour: 8, weather: 'SUNNY' }, NEUTRAL, { ...POND_MORNING, silver_barb: 27, carp: 7.5 }],
    ['insect bait weighs each rarity and junk', 'pond', 'insect_bait', { season: 'spring', hour: 8, weather: 'SUNNY' }, NEUTRAL,
      { rasbora: 20.24, silver_barb: 16.56, climbing_perch: 13.8, gourami: 11.7, carp: 6.5, wet_branch: 3.6, old_boot: 2.7, old_can: 2.7, glass_bottle: 1.8 }],
    ['shrimp bait at sea on a sunny summer day', 'sea', 'shrimp_bait', { season: 'summer', hour: 13, weather: 'SUNNY' }, NEUTRAL,
      { anchovy: 20, sardine: 17, mackerel: 22.5, red_snapper: 9, grouper: 6.75, barracuda: 4.5, tuna: 1.5, old_can: 3, glass_bottle: 2, seaweed: 3, shrimp_bait: 4 }],
    ['05:59 is still night', 'pond', null, { season: 'summer', hour: 5, weather: 'RAIN' }, NEUTRAL,
      { tilapia: 15, catfish: 8, snakehead: 3, swamp_eel: 2, featherback: 1, wet_branch: 4, old_boot: 3, old_can: 3, glass_bottle: 2 }],
    ['06:00 is morning', 'pond', null, { season: 'summer', hour: 6, weather: 'RAIN' }, NEUTRAL,
      { rasbora: 22, silver_barb: 18, climbing_perch: 10, gourami: 6, wet_branch: 4, old_boot: 3, old_can: 3, glass_bottle: 2 }],
    ['no junk without a trash rate, save the sea\'s shrimp', 'sea', null, { season: 'winter', hour: 9, weather: 'SNOW' }, { rareFishBonus: 0, trashCatchRate: 0 },
      { anchovy: 20, mullet: 10, sea_bass: 6, shrimp_bait: 4 }],
    ['rare bonus and premium bait on an autumn evening', 'pond', 'premium_bait', { season: 'autumn', hour: 18, weather: 'FOG' }, { rareFishBonus: 0.15, trashCatchRate: 0.5 },
      { tilapia: 12.45, climbing_perch: 8.3, catfish: 9.76, featherback: 3.45, wet_branch: 1.6, old_boot: 1.2, old_can: 1.2, glass_bottle: 0.8 }],
    ['the island and its way back to the sea', 'island', null, {}, NEUTRAL, { shellstripe_fish: 25, coralfin_fish: 10, moonpearl_fish: 3, sea: 62 }],
  ])('%s', (_name, water, bait, context, modifiers, expected) => {
    expect(weights(water, bait, context, modifiers)).toEqual(expected);
  });

  it('keeps the snakehead to rain and the red snapper to sun', () => {
    const pond = (weather: 'SUNNY' | 'STORM') => weights('pond', null, { season: 'spring', hour: 21, weather });
    const sea = (weather: 'SUNNY' | 'RAIN') => weights('sea', null, { season: 'summer', hour: 14, weather });
    expect(pond('SUNNY').snakehead).toBeUndefined();
    expect(pond('STORM').snakehead).toBe(3);
    expect(sea('SUNNY').red_snapper).toBe(4);
    expect(sea('RAIN').red_snapper).toBeUndefined();
  });
});

describe('rolling a bite', () => {
  const seq = (...values: number[]) => () => values.shift() ?? 0;

  it('walks the list in order: the first entry to bring the roll to zero wins', () => {
    const context = { season: 'spring' as const, hour: 8, weather: 'SUNNY' as const };
    // total 73: 0 picks the first, 22/73 still the rasbora, just past it the silver barb, the very end the last junk
    expect(rollBite('pond', NEUTRAL, seq(0), { context })).toMatchObject({ kind: 'fish', fish: { id: 'rasbora' } });
    expect(rollBite('pond', NEUTRAL, seq(22 / 73), { context })).toMatchObject({ kind: 'fish', fish: { id: 'rasbora' } });
    expect(rollBite('pond', NEUTRAL, seq(22.01 / 73), { context })).toMatchObject({ kind: 'fish', fish: { id: 'silver_barb' } });
    expect(rollBite('pond', NEUTRAL, seq(0.9999), { context })).toEqual({ kind: 'trash', item: 'glass_bottle' });
  });

  it('rolls again at sea when an island bite comes from the open water', () => {
    expect(rollBite('island', NEUTRAL, seq(0.99, 0), { context: { hour: 8 } })).toMatchObject({ kind: 'fish', fish: { water: 'sea', id: 'anchovy' } });
    expect(rollBite('island', NEUTRAL, seq(0.1), {})).toMatchObject({ kind: 'fish', fish: { id: 'shellstripe_fish' } });
  });

  it('names each water\'s easiest fish', () => {
    expect([easiestFish('pond').id, easiestFish('sea').id, easiestFish('island').id]).toEqual(['rasbora', 'anchovy', 'anchovy']);
  });

  it('waits less with a quick bait and a bite-rate buff', () => {
    expect(biteWaitMs(() => 0, null)).toBe(1200);
    expect(biteWaitMs(() => 1, null)).toBe(4500);
    expect(biteWaitMs(() => 0, 'worm_bait')).toBeCloseTo(1000);
    expect(biteWaitMs(() => 0, 'worm_bait', 0.25)).toBeCloseTo(800);
  });
});

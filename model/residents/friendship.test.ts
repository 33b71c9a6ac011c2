import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { GameStore } from '../GameStore';
import { createFarmProgram } from '../farm/program';
import { RelationshipStore, type MeetingFacts } from './RelationshipStore';
import { giveGift } from './giveGift';
import { talkSpeech } from './talk';

const metAll: MeetingFacts = { hasFlag: () => true };

function rig(day = 14) {
  const clock = { day };
  const friends = new RelationshipStore(() => clock.day, metAll);
  const game = new GameStore({ storage: new MemoryStorage() });
  const spends: string[] = [];
  const journal = { within: <T>(d: { kind: string; source?: string }, action: () => T) => (spends.push(`${d.kind}:${d.source}`), action()) };
  const put = (item: string, n = 5) => {
    game.addItem(item, n);
    return game.getState().inventory.findIndex((s) => s?.itemId === item);
  };
  return { clock, friends, game, journal, spends, put, give: (npc: string, item: string) => giveGift(game, friends, journal, npc, put(item)) };
}

describe('gifts', () => {
  // each case: gifts given in order as [farm day, resident, item]; the last one's result is checked
  it.each([
    ['a loved item', [[14, 'lily', 'tulip']], { result: 'given', preference: 'loved', delta: 80 }],
    ['the item entry beats the categories', [[14, 'may', 'fish_soup']], { result: 'given', preference: 'disliked' }],
    ['a specific category beats a general one (fish dish for Sam)', [[14, 'fisherman', 'grilled_fish']], { result: 'given', preference: 'liked', delta: 45 }],
    ['a general category', [[14, 'oliver', 'rice']], { result: 'given', preference: 'loved' }],
    ['no taste at all is neutral', [[14, 'mayor', 'wood']], { result: 'given', preference: 'neutral', delta: 20 }],
    ['a hated gift never takes points below 0', [[14, 'lily', 'old_boot']], { result: 'given', preference: 'hated', delta: 0 }],
    ['a second gift the same day', [[14, 'lily', 'tulip'], [14, 'lily', 'rice']], { result: 'refused', reason: 'daily_limit' }],
    ['the same day to another resident', [[14, 'lily', 'tulip'], [14, 'may', 'rice']], { result: 'given' }],
    ['a third gift in one week, on different days', [[14, 'lily', 'tulip'], [15, 'lily', 'rice'], [16, 'lily', 'lily']], { result: 'refused', reason: 'weekly_limit' }],
    ['a new week allows gifts again', [[14, 'lily', 'tulip'], [15, 'lily', 'rice'], [21, 'lily', 'lily']], { result: 'given', delta: 80 }],
    ['a tool cannot be given', [[14, 'lily', 'hoe']], { result: 'refused', reason: 'protected' }],
    ['a recipe sheet is kept for the story', [[14, 'lily', 'recipe_copper_axe']], { result: 'refused', reason: 'protected' }],
    ['nobody of that name', [[14, 'nobody', 'tulip']], { result: 'refused', reason: 'unknown_npc' }],
  ] as const)('%s', (_name, gifts, expected) => {
    const r = rig();
    let last: unknown;
    for (const [day, npc, item] of gifts) {
      r.clock.day = day;
      last = r.give(npc, item);
    }
    expect(last).toMatchObject(expected);
  });

  it('takes one item in one spend record only when given, and stops at 2,500 points', () => {
    const r = rig();
    const slot = r.put('tulip', 3);
    expect(giveGift(r.game, r.friends, r.journal, 'lily', slot)).toMatchObject({ result: 'given' });
    expect(r.game.getState().inventory[slot]).toMatchObject({ itemId: 'tulip', quantity: 2 });
    expect(r.spends).toEqual(['spend:gift']);
    expect(giveGift(r.game, r.friends, r.journal, 'lily', slot)).toMatchObject({ result: 'refused', reason: 'daily_limit' });
    expect(r.game.getState().inventory[slot]?.quantity).toBe(2);
    expect(giveGift(r.game, r.friends, r.journal, 'may', 39)).toEqual({ result: 'short' });
    r.friends.award('may', 2490);
    r.clock.day = 30;
    expect(r.give('may', 'wild_cherry')).toMatchObject({ delta: 10 });
    expect(r.friends.view('may')).toMatchObject({ points: 2500, hearts: 10, fraction: 1, tier: 'best_friend' });
  });

  it('refuses a resident not met yet, and meets them by an introduction', () => {
    const clock = { day: 3 };
    const friends = new RelationshipStore(() => clock.day);
    expect(friends.checkGift('oliver', 'corn')).toEqual({ ok: false, reason: 'not_met' });
    expect(friends.talk('oliver').outcome).toBe('stranger');
    expect(friends.points('oliver')).toBe(0);
    expect(friends.checkGift('oliver', 'corn')).toEqual({ ok: true, preference: 'loved' });
  });
});

describe('talking', () => {
  it('gives 20 points once a farm day and reports a heart reached', () => {
    const clock = { day: 5 };
    const friends = new RelationshipStore(() => clock.day, metAll);
    expect(friends.talk('prim')).toEqual({ outcome: 'talked', heartsBefore: 0, heartsAfter: 0 });
    expect(friends.talk('prim').outcome).toBe('again');
    expect(friends.points('prim')).toBe(20);
    friends.award('prim', 210);
    clock.day = 6;
    expect(friends.talk('prim')).toEqual({ outcome: 'talked', heartsBefore: 0, heartsAfter: 1 });
    expect(friends.view('prim')).toMatchObject({ talkAvailable: false, giftAvailable: true, giftsLeftThisWeek: 2 });
  });
});

describe('heart events', () => {
  it('tells a story once its hearts are reached, at the next talk even on the same day, and only once', () => {
    const clock = { day: 5 };
    const friends = new RelationshipStore(() => clock.day, metAll);
    friends.award('lily', 480);
    expect(friends.pendingHeartEvent('lily')).toBeUndefined();
    friends.talk('lily'); // 500 points: two hearts
    expect(talkSpeech(friends, 'lily', 'talked', 5)).toMatchObject({ heartEvent: 'heart:lily:2' });
    expect(friends.talk('lily').outcome).toBe('again');
    expect(friends.pendingHeartEvent('lily')?.id).toBe('heart:lily:2');
    expect(friends.completeHeartEvent('lily', 'heart:lily:2')).toBe(true);
    expect(friends.completeHeartEvent('lily', 'heart:lily:2')).toBe(false);
    expect(friends.completeHeartEvent('lily', 'heart:lily:4')).toBe(false);
    expect(friends.pendingHeartEvent('lily')).toBeUndefined();
    expect(talkSpeech(friends, 'lily', 'again', 5).heartEvent).toBeUndefined();
    expect(friends.view('lily')?.heartEvents.map((e) => [e.hearts, e.unlocked, e.done])).toEqual([[2, true, true], [4, false, false], [6, false, false], [8, false, false]]);
  });
});

describe('saved friendships', () => {
  it('writes only records that are not empty and reads back field by field', () => {
    const clock = { day: 9 };
    const friends = new RelationshipStore(() => clock.day, metAll);
    friends.talk('lily');
    friends.commitGift('lily', 'tulip');
    const saved = friends.serialize() as { v: number; npcs: Record<string, unknown> };
    expect(saved).toEqual({ v: 1, npcs: { lily: { friendshipPoints: 100, lastTalkedFarmDay: 9, weeklyGiftCount: 1, lastGiftFarmDay: 9, giftWeekKey: 1, discoveredGiftPreferences: ['tulip'], completedHeartEvents: [] } } });
    const read = new RelationshipStore(() => clock.day, metAll);
    read.load(JSON.parse(JSON.stringify(saved)));
    expect(read.serialize()).toEqual(saved);
    read.load({ v: 1, npcs: { lily: { friendshipPoints: 99_999, weeklyGiftCount: 7, discoveredGiftPreferences: ['a', 3, 'a'] }, stranger: { friendshipPoints: 5 } } });
    expect(read.serialize()).toEqual({ v: 1, npcs: { lily: { friendshipPoints: 2500, lastTalkedFarmDay: null, weeklyGiftCount: 0, lastGiftFarmDay: null, giftWeekKey: null, discoveredGiftPreferences: ['a'], completedHeartEvents: [] } } });
  });

  it('is kept by the farm through its section and given by the farm command', () => {
    const program = createFarmProgram({ storage: new MemoryStorage(), logger: { warn: () => {}, error: () => {} } });
    program.farm.sections.load('relationships', { v: 1, npcs: { may: { friendshipPoints: 300 } } });
    const friends = new RelationshipStore(() => 1, metAll);
    program.farm.sections.register('relationships', friends);
    expect(friends.hearts('may')).toBe(1);
    program.game.addItem('wild_cherry', 1);
    const slot = program.game.getState().inventory.findIndex((s) => s?.itemId === 'wild_cherry');
    expect(program.farm.run('giveGift', { npc: 'may', slot })).toMatchObject({ result: 'given', delta: 80 });
    expect(program.farm.sections.serialize('relationships')).toMatchObject({ npcs: { may: { friendshipPoints: 380 } } });
    program.clocks.dispose();
  });
});

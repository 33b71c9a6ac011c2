import { describe, expect, it, vi } from 'vitest';
import { SkillStore, progressFor } from './SkillStore';
import { choiceHeading, computeModifiers, levelUpMessage, progressLine, type SkillId } from './skillData';

describe('levels from experience', () => {
  it.each([
    ['farming', 99, { level: 0, intoLevel: 99, levelSpan: 100 }],
    ['farming', 100, { level: 1, intoLevel: 0, levelSpan: 280 }],
    ['farming', 15_000, { level: 10, intoLevel: 0, levelSpan: 0, ratio: 1, isMax: true }],
    ['combat', 0, { level: 1, intoLevel: 0, levelSpan: 100 }],
    ['combat', 100, { level: 2 }],
    ['combat', 10_000, { level: 10, isMax: true }],
  ] as const)('%s with %i experience', (skill, exp, expected) => {
    expect(progressFor(skill as SkillId, exp)).toMatchObject(expected);
  });

  it('fires every level passed in order and caps the total', () => {
    const store = new SkillStore();
    const levels: number[] = [];
    store.onLevelUp(({ level }) => levels.push(level));
    store.addExp('fishing', 400);
    expect(levels).toEqual([1, 2]);
    store.addExp('fishing', Number.NaN);
    store.addExp('fishing', -5);
    store.addExp('fishing', 99_999_999);
    expect(store.expSnapshot().fishing).toBe(9_999_999);
    expect(levels).toEqual([1, 2, 3, 4, 5, 6, 7, 8, 9, 10]);
  });

  it('writes the level-up message with the watering and profession notes', () => {
    expect(levelUpMessage('farming', 3).en).toBe('🌾 Farming reached level 3. Your watering can now waters all around you (3×3).');
    expect(levelUpMessage('cooking', 5).th).toBe('🍳 ทำอาหาร ขึ้นเป็นเลเวล 5 แล้ว พรุ่งนี้มีสายอาชีพรอให้เลือก');
    expect(levelUpMessage('combat', 5).en).toBe('⚔️ Combat reached level 5.');
    expect(progressLine(progressFor('farming', 150)).en).toBe('50 / 280 EXP');
    expect(progressLine(progressFor('cooking', 20_000)).th).toBe('20000 EXP · สูงสุดแล้ว');
    expect(choiceHeading('botanist', 10).en).toBe('Botany · Level 10');
  });
});

describe('profession choices', () => {
  it('offers a level reached today only the next morning', () => {
    const store = new SkillStore();
    store.addExp('cooking', 2150);
    expect(store.getSnapshot()).toMatchObject({ pending: null, queued: 1 });
    expect(store.currentChoices()).toEqual([]);
    store.releaseQueued();
    expect(store.getSnapshot().pending).toEqual({ skill: 'cooking', level: 5, ready: true });
    expect(store.currentChoices().map((p) => p.id)).toEqual(['gourmet', 'restaurateur']);
  });

  it('queues the skipped level-5 choice first and then offers the children of the path chosen', () => {
    const recorded = vi.fn();
    const store = new SkillStore(recorded);
    store.addExp('fishing', 15_000);
    store.releaseQueued();
    expect(store.getSnapshot().pending).toMatchObject({ level: 5 });
    expect(store.choose('angler')).toBe(false);
    expect(store.choose('trapper')).toBe(true);
    expect(store.currentChoices().map((p) => p.id)).toEqual(['mariner', 'luremaster']);
    expect(store.choose('angler')).toBe(false);
    expect(store.choose('mariner')).toBe(true);
    expect(store.getSnapshot()).toMatchObject({ pending: null, queued: 0, professions: ['trapper', 'mariner'] });
    expect(recorded.mock.calls).toEqual([[{ kind: 'profession', source: 'trapper' }], [{ kind: 'profession', source: 'mariner' }]]);
  });

  it('refuses an id that is not offered and changes nothing', () => {
    const store = new SkillStore();
    store.addExp('farming', 2150);
    store.releaseQueued();
    const before = store.getSnapshot();
    const listener = vi.fn();
    store.subscribe(listener);
    for (const id of ['fisher', 'agriculturist', 'nonsense']) expect(store.choose(id)).toBe(false);
    expect(store.getSnapshot()).toBe(before);
    expect(listener).not.toHaveBeenCalled();
  });

  it('never offers a saved level-10 choice before the level-5 choice of its path', () => {
    const store = new SkillStore();
    store.load({ exp: { fishing: 15_000 }, professions: [], pending: [{ skill: 'fishing', level: 10, ready: true }] });
    expect(store.getSnapshot().pending).toBeNull();
    store.releaseQueued();
    expect(store.currentChoices().map((p) => p.id)).toEqual(['fisher', 'trapper']);
  });

  it('offers nothing for combat', () => {
    const store = new SkillStore();
    store.addExp('combat', 10_000);
    store.releaseQueued();
    expect(store.getSnapshot().pending).toBeNull();
  });
});

describe('modifiers', () => {
  it.each([
    [['fisher', 'angler'], { fishSell: 1.5 }],
    [['angler', 'fisher'], { fishSell: 1.5 }],
    [['trapper', 'mariner'], { trashCatchRate: 0, rareFishBonus: 0.15, reelStaminaCost: 0.75 }],
    [['trapper', 'luremaster'], { trashCatchRate: 0.5, needsBait: false, doubleFishChance: 0.2 }],
    [['tiller', 'agriculturist'], { cropSell: 1.1, cropGrowthRate: 1.1 }],
    [['herbalist', 'arborist'], { forageQualityFloor: 'silver', tapperDaysEarly: 1, fruitTreeGrowthRate: 1.2 }],
    [['gourmet', 'iron_stomach'], { foodRestoreMultiplier: 1.25, foodBuffDurationMultiplier: 2 }],
    [[], { fishSell: 1, needsBait: true, forageQualityFloor: 'normal' }],
  ])('%j gives %j', (owned, expected) => {
    expect(computeModifiers(owned)).toMatchObject(expected);
  });

  it('reads the sell multiplier by item category', () => {
    const store = new SkillStore();
    store.load({ exp: { farming: 15_000, fishing: 15_000 }, professions: ['fisher', 'angler', 'tiller'] });
    expect(['fish', 'crop', 'cooked', 'forage', undefined].map((c) => store.sellMultiplier(c))).toEqual([1.5, 1.1, 1, 1, 1]);
  });
});

describe('saving, loading and adopting', () => {
  it('keeps only professions the levels and the kept paths allow', () => {
    const store = new SkillStore();
    store.load({
      version: 1,
      exp: { fishing: 15_000, farming: 2150.7, cooking: 'lots', botanist: -3 },
      professions: ['angler', 'fisher', 'fisher', 'trapper', 'agriculturist', 'tiller', 'gourmet', 'ghost'],
      pending: [{ skill: 'farming', level: 5, ready: true }, { skill: 'combat', level: 5, ready: true }, { skill: 'fishing', level: 7 }],
    });
    expect(store.getSnapshot().professions).toEqual(['fisher', 'tiller']);
    expect(store.serialize()).toEqual({
      version: 1,
      exp: { farming: 2150, fishing: 15_000 },
      professions: ['fisher', 'tiller'],
      pending: [{ skill: 'fishing', level: 10, ready: false }],
    });
    store.releaseQueued();
    expect(store.currentChoices().map((p) => p.id)).toEqual(['angler', 'pirate']);
  });

  it('adopts server totals plus what was gained since sending, keeping unconfirmed choices', () => {
    const store = new SkillStore();
    store.addExp('cooking', 2150);
    store.releaseQueued();
    store.choose('gourmet');
    const sent = store.expSnapshot();
    store.addExp('cooking', 40);
    const listener = vi.fn(() => expect(store.adopting).toBe(true));
    store.subscribe(listener);
    store.adopt({ exp: { cooking: 2300, farming: 10 }, professions: [] }, sent);
    expect(store.expSnapshot()).toMatchObject({ cooking: 2340, farming: 10 });
    expect(store.has('gourmet')).toBe(true);
    expect(store.unconfirmedChoices()).toEqual(['gourmet']);
    store.adopt({ exp: store.expSnapshot(), professions: ['gourmet'] }, store.expSnapshot());
    expect(store.unconfirmedChoices()).toEqual([]);
    expect(listener).toHaveBeenCalled();
    expect(store.adopting).toBe(false);
  });
});

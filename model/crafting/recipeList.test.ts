import { describe, expect, it } from 'vitest';
import { playerWith } from '../rules/fixtures';
import { RECIPES_BY_ID } from './recipes';
import { clampCount, recipeGroup, recipeList } from './recipeList';

describe('the crafting list', () => {
  it.each([
    ['steel_axe recipe', 'iron_axe', 'Tools'],
    ['a sword', 'stone_sword', 'Weapons'],
    ['rope', 'rope', 'Materials'],
    ['a krathong', 'krathong', 'Other'],
    ['a fence', 'fence_hedge', 'Paths'],
    ['a sofa', 'sofa_green', 'Seating'],
    ['the chest', 'wooden_chest', 'Functional'],
  ])('puts %s under %s', (_name, id, group) => {
    expect(recipeGroup(RECIPES_BY_ID.get(id)!)?.en).toBe(group);
  });

  it('sorts craftable first, then unlocked before locked, keeping table order within each', () => {
    const player = playerWith({ items: { fiber: 3 }, gold: 0 });
    const ctx = { player, skillLevel: () => 1, hasFlag: () => false };
    const ids = recipeList('bait', 'craftable', ctx, 'en').map((e) => `${e.recipe.id}${e.locked ? '!' : ''}:${e.most}`);
    expect(ids).toEqual([
      'worm_bait:1', 'rope:1', 'fabric:1',
      'insect_bait:0', 'iron_nail:0', 'sea_recovery_potion:0',
      'premium_bait!:0', 'krathong!:0', 'christmas_ornament!:0',
    ]);
    expect([clampCount(5, 1), clampCount(0, 3), clampCount(2.7, 3), clampCount(4, 0)]).toEqual([1, 1, 2, 1]);
  });
});

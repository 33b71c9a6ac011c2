import { describe, expect, it } from 'vitest';
import { FoodBuffStore } from '../crafting/FoodBuffStore';
import { SkillStore } from '../skills/SkillStore';
import { staminaCostModifier } from './costModifier';
import { StaminaStore } from './StaminaStore';

describe('the stamina cost modifier', () => {
  it('multiplies the food buff discount by the trapper reel factor, read at charge time', () => {
    const buffs = new FoodBuffStore();
    const skills = new SkillStore();
    const stamina = new StaminaStore();
    stamina.setCostModifier(staminaCostModifier(buffs, skills));
    expect(stamina.effectiveCost('FISH_REEL')).toBe(12);
    skills.load({ exp: { fishing: 2150 }, professions: ['trapper'] });
    expect(stamina.effectiveCost('FISH_REEL')).toBe(9);
    buffs.apply({ effect: 'ALL_ENERGY_COST', magnitude: 0.1, durationMs: 60_000 });
    stamina.spend('FISH_REEL'); // 12 × 0.9 × 0.75 = 8.1
    expect([stamina.current, stamina.owed]).toEqual([192, 0.1]);
    expect(stamina.effectiveCost('TILL_DIRT')).toBe(1); // 0.1 + 1.8
  });
});

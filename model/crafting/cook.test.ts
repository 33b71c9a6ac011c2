import { describe, expect, it } from 'vitest';
import { StaminaStore } from '../energy/StaminaStore';
import { countInBag } from '../inventory/bag';
import { buildCatalogue } from '../items/catalogue';
import type { Slot } from '../items/types';
import { playerWith } from '../rules/fixtures';
import { SkillStore } from '../skills/SkillStore';
import { cook, cookMany, type CookContext } from './cook';
import { cookingCatalogue } from './cookingCatalogue';

const kitchen = cookingCatalogue(buildCatalogue('en'));

function setup(options: { items?: Record<string, number>; bag?: Slot[]; cookingExp?: number; professions?: string[]; draws?: number[] } = {}) {
  const player = playerWith(options);
  const stamina = new StaminaStore();
  const skills = new SkillStore();
  skills.load({ exp: { cooking: options.cookingExp ?? 0 }, professions: options.professions ?? [] });
  const messages: string[] = [];
  const events: string[] = [];
  const draws = [...(options.draws ?? [])];
  const ctx: CookContext = {
    player,
    stamina,
    skills,
    kitchen,
    random: () => draws.shift() ?? 0.99,
    hooks: {
      message: (m) => messages.push(m.en),
      report: (event) => events.push(event),
      within: (d, action) => {
        events.push(`${d.kind}/${d.source}`);
        return action();
      },
    },
  };
  const snapshot = () => [player.getState(), stamina.getSnapshot(), skills.getSnapshot()];
  return { ctx, player, skills, messages, events, snapshot, count: (id: string) => countInBag(player.getState().inventory, id) };
}

describe('cooking one dish', () => {
  it('takes the ingredients, adds the dish and the tier experience, and journals it', () => {
    const { ctx, messages, events, skills, count } = setup({ items: { rice: 3 } });
    expect(cook(ctx, 'steamed_rice')).toBe('cooked');
    expect([count('rice'), count('steamed_rice')]).toEqual([1, 1]);
    expect(skills.expSnapshot().cooking).toBe(15);
    expect(events).toEqual(['cook/steamed_rice', 'cook:steamed_rice']);
    expect(messages).toEqual(['Cooked Steamed Rice.']);
  });

  it.each([
    ['unknown dish', 'toast', {}, 'unknown_recipe', []],
    ['tier too high', 'vegetable_soup', { items: { potato: 5 } }, 'locked', ['Requires Cooking Lv.2.']],
    ['short line', 'hearty_farm_stew', { cookingExp: 770, items: { potato: 1, rice: 5 } }, 'missing_ingredients', ['Not enough ingredients: Vegetables 1/3']],
    ['dish does not fit', 'steamed_rice', { bag: Array.from({ length: 40 }, (_, i) => ({ itemId: i === 0 ? 'rice' : 'stone', quantity: i === 0 ? 3 : 99 })) }, 'bag_full', ['Your bag is full.']],
  ] as const)('%s is refused and every store stays as it was', (_name, dish, options, result, said) => {
    const { ctx, messages, events, snapshot } = setup(options as Parameters<typeof setup>[0]);
    const before = snapshot();
    expect(cook(ctx, dish)).toBe(result);
    snapshot().forEach((after, i) => expect(after).toBe(before[i]));
    expect(messages).toEqual(said);
    expect(events).toEqual([]);
  });

  it('keeps one ingredient for the efficient kitchen and plates a second dish for the feast master', () => {
    const saver = setup({ items: { rice: 2 }, cookingExp: 15_000, professions: ['restaurateur', 'efficient_kitchen'], draws: [0.1] });
    expect(cook(saver.ctx, 'steamed_rice')).toBe('cooked');
    expect([saver.count('rice'), saver.count('steamed_rice')]).toEqual([1, 1]);
    const feast = setup({ items: { rice: 2 }, cookingExp: 15_000, professions: ['restaurateur', 'catering_giant'], draws: [0.1] });
    expect(cook(feast.ctx, 'steamed_rice')).toBe('cooked');
    expect([feast.count('rice'), feast.count('steamed_rice')]).toEqual([0, 2]);
  });
});

describe('cooking many', () => {
  it('stops at the first refusal and reports the number made', () => {
    const { ctx, messages } = setup({ items: { rice: 5 } });
    expect(cookMany(ctx, 'steamed_rice', 3)).toEqual({ made: 2, result: 'missing_ingredients' });
    expect(messages).toEqual(['Cooked 2 Steamed Rice.']);
  });

  it('says why when none could be made', () => {
    const { ctx, messages } = setup({ items: { rice: 1 } });
    expect(cookMany(ctx, 'steamed_rice', 4)).toEqual({ made: 0, result: 'missing_ingredients' });
    expect(messages).toEqual(['Not enough ingredients: Rice 1/2']);
  });
});

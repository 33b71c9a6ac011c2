import { describe, expect, it } from 'vitest';
import { FoodBuffStore } from '../crafting/FoodBuffStore';
import { countInBag } from '../inventory/bag';
import { playerWith } from '../rules/fixtures';
import { computeModifiers } from '../skills/skillData';
import { eat, type EatContext } from './eat';
import { StaminaStore } from './StaminaStore';

function setup(options: { items: Record<string, number>; energy?: number; professions?: string[]; island?: number; draws?: number[] }) {
  const player = playerWith({ items: options.items });
  const stamina = new StaminaStore();
  stamina.load({ current: options.energy ?? 200, max: 200 });
  const foodBuffs = new FoodBuffStore();
  const messages: string[] = [];
  let missing = options.island ?? 0;
  const draws = [...(options.draws ?? [])];
  const ctx: EatContext = {
    player,
    stamina,
    foodBuffs,
    modifiers: () => computeModifiers(options.professions ?? []),
    random: () => draws.shift() ?? 0.99,
    hooks: { message: (m) => messages.push(m.en) },
    ...(options.island === undefined ? {} : { island: { missingHearts: () => missing, heal: (n: number) => (missing -= n) } }),
  };
  const slotOf = (id: string) => player.getState().inventory.findIndex((s) => s?.itemId === id);
  return { ctx, player, stamina, foodBuffs, messages, slotOf, hearts: () => missing };
}

describe('eating', () => {
  it('restores only up to the maximum and says what it restored', () => {
    const { ctx, stamina, messages, slotOf, player } = setup({ items: { potion: 2 }, energy: 190 });
    expect(eat(ctx, slotOf('potion'))).toBe('eaten');
    expect(stamina.current).toBe(200);
    expect(countInBag(player.getState().inventory, 'potion')).toBe(1);
    expect(messages).toEqual(['Ate Energy Potion · +10 energy']);
  });

  it.each([
    ['an empty slot', {}, 39, 'empty', []],
    ['something inedible', { stone: 1 }, 0, 'not_food', []],
    ['raw fish', { tilapia: 1 }, 0, 'raw', ['Fish has to be cooked before it can be eaten.']],
    ['a dish at full energy off the island', { bread: 1 }, 0, 'full', ['Your energy is already full.']],
  ] as const)('refuses %s and changes nothing', (_name, items, slot, result, said) => {
    const { ctx, player, stamina, foodBuffs, messages } = setup({ items });
    const before = [player.getState(), stamina.getSnapshot(), foodBuffs.getSnapshot()];
    expect(eat(ctx, slot)).toBe(result);
    expect([player.getState(), stamina.getSnapshot(), foodBuffs.getSnapshot()]).toEqual(before);
    expect(player.getState()).toBe(before[0]);
    expect(messages).toEqual(said);
  });

  it('heals on an island even at full energy, capped at the hearts missing', () => {
    const { ctx, messages, slotOf, hearts } = setup({ items: { coral_fish_soup: 1 }, island: 3 });
    expect(eat(ctx, slotOf('coral_fish_soup'))).toBe('eaten');
    expect(hearts()).toBe(0);
    expect(messages).toEqual(['Ate Coral Fish Soup · +3 HP']);
  });

  it('gives the gourmet a quarter more energy', () => {
    const { ctx, stamina, slotOf } = setup({ items: { bread: 1 }, energy: 50, professions: ['gourmet'] });
    eat(ctx, slotOf('bread'));
    expect(stamina.current).toBe(50 + Math.round(90 * 1.25));
  });

  it('keeps one buff: a rice bowl then a stew leaves the farming buff for 3 minutes', () => {
    const { ctx, foodBuffs, slotOf } = setup({ items: { fishermans_rice_bowl: 1, hearty_farm_stew: 1 }, energy: 10 });
    eat(ctx, slotOf('fishermans_rice_bowl'));
    eat(ctx, slotOf('hearty_farm_stew'));
    expect(foodBuffs.getSnapshot()?.buff).toEqual({ effect: 'FARMING_ENERGY_COST', magnitude: 0.1, durationMs: 180_000 });
  });

  it.each([
    [['gourmet', 'iron_stomach'], [0.99], 0.15, 600_000],
    [['gourmet', 'master_chef'], [0.1], 0.225, 300_000],
    [[], [0.1], 0.15, 300_000],
  ])('with %j a harvest curry gives magnitude %s for %s ms', (professions, draws, magnitude, durationMs) => {
    const { ctx, foodBuffs, slotOf } = setup({ items: { harvest_curry: 1 }, energy: 10, professions, draws });
    eat(ctx, slotOf('harvest_curry'));
    const buff = foodBuffs.getSnapshot()!.buff;
    expect(buff.magnitude).toBeCloseTo(magnitude, 6);
    expect(buff.durationMs).toBe(durationMs);
  });
});

import { describe, expect, it } from 'vitest';
import { buildCatalogue } from '../items/catalogue';
import { cookingCatalogue } from './cookingCatalogue';
import { DISHES_BY_ID } from './dishes';
import { howMany, planIngredients, type BagSlot } from './ingredientPlan';

const kitchen = cookingCatalogue(buildCatalogue('en'));
const dish = (id: string) => DISHES_BY_ID.get(id)!;
const bagOf = (...stacks: Array<[string, number]>): BagSlot[] => [
  ...stacks.map(([itemId, quantity]) => ({ itemId, quantity })),
  null,
  null,
];

describe('ingredient kinds', () => {
  it('orders each kind cheapest first, then by rarity, then id', () => {
    const { vegetable, fish_common, fish_uncommon_plus, forage } = kitchen.categories;
    expect(vegetable.slice(0, 3)).toEqual(['potato', 'daikon', 'carrot']);
    expect(vegetable).not.toContain('rice');
    expect(vegetable).not.toContain('tulip');
    expect(vegetable).toHaveLength(19);
    expect(fish_common[0]).toBe('rasbora');
    expect(fish_uncommon_plus).not.toContain('tilapia');
    expect(fish_uncommon_plus[0]).toBe('gourami');
    expect(forage).toContain('wild_cherry');
    expect(forage).not.toContain('stone');
  });
});

describe('planning one dish', () => {
  it('takes the cheaper vegetable first and never counts the cherry twice', () => {
    const plan = planIngredients(dish('garden_salad'), bagOf(['wild_cherry', 1], ['carrot', 1], ['potato', 5]), kitchen);
    expect(plan.hasIngredients).toBe(true);
    expect(plan.picks).toEqual({ potato: 2, wild_cherry: 1 });
    expect(plan.lines.map((line) => [line.label.en, line.required, line.available, line.enough])).toEqual([
      ['Vegetables', 2, 6, true],
      ['Wild Cherry', 1, 1, true],
    ]);
  });

  it('spreads a line over several items and reports what is short', () => {
    const plan = planIngredients(dish('valley_feast'), bagOf(['rice', 3], ['potato', 1], ['carrot', 1], ['daikon', 1], ['tilapia', 1], ['wild_cherry', 1]), kitchen);
    expect(plan.lines[1]!.picks).toEqual({ potato: 1, daikon: 1, carrot: 1 });
    expect(plan.lines.map((line) => [line.available, line.enough])).toEqual([
      [3, true],
      [3, true],
      [1, false],
      [1, false],
    ]);
    expect(plan.hasIngredients).toBe(false);
  });

  it('lets only uncommon or rarer fish into the deluxe grilled fish', () => {
    const commonOnly = bagOf(['rasbora', 5], ['anchovy', 5]);
    expect(planIngredients(dish('deluxe_grilled_fish'), commonOnly, kitchen).hasIngredients).toBe(false);
    const plan = planIngredients(dish('deluxe_grilled_fish'), bagOf(['rasbora', 5], ['catfish', 1], ['tuna', 1]), kitchen);
    expect(plan.picks).toEqual({ catfish: 1, tuna: 1 });
  });

  it('ignores stacks with data and does not change the bag', () => {
    const bag: BagSlot[] = [{ itemId: 'rice', quantity: 1, data: { durability: 1, maxDurability: 1 } }, { itemId: 'rice', quantity: 1 }];
    const before = structuredClone(bag);
    expect(planIngredients(dish('steamed_rice'), bag, kitchen).lines[0]!.available).toBe(1);
    expect(bag).toEqual(before);
  });
});

describe('how many dishes a bag allows', () => {
  it.each([
    ['steamed_rice', bagOf(['rice', 7]), 99, 3],
    ['bread', bagOf(['rice', 7], ['potato', 2]), 99, 2],
    ['garden_salad', bagOf(['potato', 3], ['carrot', 3], ['wild_cherry', 9]), 99, 3],
    ['steamed_rice', bagOf(['rice', 99], ['rice', 99]), 5, 5],
    ['grilled_fish', bagOf(['catfish', 3]), 99, 0],
  ])('%s', (id, bag, most, expected) => {
    expect(howMany(dish(id), bag, kitchen, most)).toBe(expected);
  });
});

import { describe, expect, it } from 'vitest';
import type { Text } from '../../common/text';
import { countInBag } from '../inventory/bag';
import type { Slot } from '../items/types';
import { playerWith } from '../rules/fixtures';
import { craft, learnFromSheet, mostCraftable, type CraftContext } from './craft';
import { RECIPES_BY_ID, type Station } from './recipes';

function setup(options: { items?: Record<string, number>; gold?: number; station?: Station; levels?: Record<string, number>; flags?: string[]; bag?: Slot[] } = {}) {
  const player = playerWith(options);
  const messages: string[] = [];
  const journal: string[] = [];
  const ctx: CraftContext = {
    player,
    station: options.station ?? 'table',
    skillLevel: (skill) => options.levels?.[skill] ?? (skill === 'combat' ? 1 : 0),
    hasFlag: (flag) => options.flags?.includes(flag) ?? false,
    hooks: {
      message: (m: Text) => messages.push(m.en),
      within: (d, action) => {
        journal.push(`${d.kind}/${d.source}×${d.count ?? 1}`);
        return action();
      },
      report: (event, n) => journal.push(`report ${event}×${n ?? 1}`),
    },
  };
  return { player, ctx, messages, journal, count: (id: string) => countInBag(player.getState().inventory, id) };
}

describe('crafting', () => {
  it.each([
    [1, 2, 3],
    [4, 8, 12],
  ])('worm bait ×%i uses %i fiber and makes %i', (count, fiber, made) => {
    const { ctx, count: have, messages } = setup({ items: { fiber } });
    expect(craft(ctx, 'worm_bait', count)).toBe('crafted');
    expect([have('fiber'), have('worm_bait')]).toEqual([0, made]);
    expect(messages).toEqual([made === 1 ? 'Crafted Worm Bait.' : `Crafted ${made} Worm Bait.`]);
  });

  it('pays 100 gold per wooden sword and journals the gold and the bag separately', () => {
    const { ctx, player, journal, count } = setup({ items: { wood: 20, fiber: 6 }, gold: 250 });
    expect(craft(ctx, 'wooden_sword', 2)).toBe('crafted');
    expect(player.getState().gold).toBe(50);
    expect(count('wood')).toBe(0);
    expect(player.getState().inventory.filter((s) => s?.itemId === 'wooden_sword').map((s) => s!.data)).toEqual([
      { durability: 200, maxDurability: 200 },
      { durability: 200, maxDurability: 200 },
    ]);
    expect(journal).toEqual(['spend/craft:wooden_sword×1', 'craft/wooden_sword×2', 'report craft:wooden_sword×2']);
  });

  // Each row fails exactly one check; every earlier check passes, so the order is what is tested.
  it.each([
    ['unknown recipe', 'no_such', 1, {}, 'invalid', undefined],
    ['fractional count', 'rope', 1.5, {}, 'invalid', undefined],
    ['smelting at the table', 'iron_bar', 1, {}, 'wrong_station', 'This needs a furnace.'],
    ['a table recipe at the furnace', 'rope', 1, { station: 'furnace' }, 'wrong_station', 'This is made at the crafting table.'],
    ['sheet not learnt', 'copper_axe', 1, { gold: 0 }, 'no_sheet', 'You need Copper Axe Recipe first.'],
    ['skill too low', 'iron_sword', 1, { gold: 0 }, 'skill_too_low', 'Requires Combat level 5.'],
    ['flag not set', 'krathong', 1, { items: {} }, 'not_learned', 'You have not learned how to make Krathong.'],
    ['first input short', 'stone_sword', 1, { levels: { combat: 3 }, items: { wood: 5, stone: 11 } }, 'missing_input', 'Not enough Stone.'],
    ['gold short', 'stone_sword', 2, { levels: { combat: 3 }, items: { wood: 10, stone: 24, copper_ore: 4 }, gold: 699 }, 'no_gold', 'Not enough gold (700 G needed).'],
  ] as const)('%s → %s', (_name, recipe, count, options, reason, message) => {
    const { ctx, player, messages } = setup(options as Parameters<typeof setup>[0]);
    const before = player.getState();
    expect(craft(ctx, recipe, count)).toBe(reason);
    expect(player.getState()).toBe(before);
    expect(messages).toEqual(message ? [message] : []);
  });

  it.each([
    [3, 'bag_full'],
    [2, 'crafted'], // the inputs free their own slot for the rope
  ])('with %i fiber in an otherwise full bag, rope → %s', (fiber, result) => {
    const full: Slot[] = Array.from({ length: 40 }, () => ({ itemId: 'stone', quantity: 99 }));
    full[0] = { itemId: 'fiber', quantity: fiber };
    const { ctx, player, messages } = setup({ bag: full });
    const before = player.getState();
    expect(craft(ctx, 'rope')).toBe(result);
    if (result === 'bag_full') {
      expect(player.getState()).toBe(before);
      expect(messages).toEqual(['Your bag is full.']);
    }
  });

  it('learns a sheet once and counts the most that can be made', () => {
    const { player, messages } = setup({ gold: 500 });
    const recipe = RECIPES_BY_ID.get('chair_wood')!;
    expect(learnFromSheet(player, recipe, 180, { message: (m) => messages.push(m.en) })).toBe('learned');
    expect(learnFromSheet(player, recipe, 180, { message: (m) => messages.push(m.en) })).toBe('already');
    expect(player.getState().gold).toBe(320);
    expect(messages).toEqual(['Learned recipe: Wooden Chair.', 'You already know this recipe.']);
    const swords = setup({ items: { wood: 100, fiber: 100 }, gold: 250 });
    expect(mostCraftable(RECIPES_BY_ID.get('wooden_sword')!, swords.player.getState())).toBe(2);
  });
});

describe('recipe data', () => {
  it('makes the steel axe from the iron axe recipe and teaches furniture from sheets', () => {
    expect(RECIPES_BY_ID.get('iron_axe')!.output).toBe('steel_axe');
    expect(RECIPES_BY_ID.get('fence_hedge')).toMatchObject({ sheet: 'recipe_fence_hedge', category: 'furniture', outputQuantity: 1 });
    expect(RECIPES_BY_ID.size).toBe(45);
  });
});

// Crafting at a station: every check in a fixed order, then every change. A refusal changes nothing.

import { text, type Text } from '../../common/text';
import { addToBag, countInBag, removeFromBag } from '../inventory/bag';
import { BAG_MESSAGES } from '../inventory/messages';
import type { Slot } from '../items/types';
import { withinJournal, type ActionHooks } from '../rules/hooks';
import { itemName } from '../rules/itemNames';
import { SKILLS, type SkillId } from '../skills/skillData';
import { RECIPES_BY_ID, STATION_CATEGORIES, type Recipe, type Station } from './recipes';

/** The player store operations crafting uses (the game store provides them). */
export interface PlayerPort {
  getState(): { readonly gold: number; readonly inventory: readonly Slot[]; readonly unlockedRecipes: readonly string[] };
  spendGold(n: number): boolean;
  applyBag(bag: readonly Slot[]): void;
}

export interface CraftContext {
  player: PlayerPort;
  station: Station;
  skillLevel(skill: SkillId): number;
  hasFlag(flag: string): boolean;
  hooks?: ActionHooks;
}

export type CraftRefusal =
  | 'invalid'
  | 'wrong_station'
  | 'no_sheet'
  | 'skill_too_low'
  | 'not_learned'
  | 'missing_input'
  | 'no_gold'
  | 'bag_full';

export const CRAFT_MESSAGES = {
  needsFurnace: text('ต้องใช้เตาหลอม', 'This needs a furnace.'),
  needsTable: text('ต้องทำที่โต๊ะคราฟต์', 'This is made at the crafting table.'),
  bagFull: BAG_MESSAGES.bagFull,
  knownRecipe: text('คุณรู้สูตรนี้อยู่แล้ว', 'You already know this recipe.'),
  working: text('กำลังคราฟต์…', 'Crafting…'),
  done: text('คราฟต์เสร็จแล้ว!', 'Craft complete!'),
} as const;

const needSheet = (sheet: Text) => text(`ต้องมี${sheet.th}ก่อน`, `You need ${sheet.en} first.`);
const needSkill = (skill: SkillId, level: number) =>
  text(`ต้องมีสกิล${SKILLS[skill].label.th} เลเวล ${level} ถึงจะทำได้`, `Requires ${SKILLS[skill].label.en} level ${level}.`);
const notLearned = (output: Text) => text(`คุณยังไม่ได้เรียนวิธีทำ${output.th}`, `You have not learned how to make ${output.en}.`);
const notEnough = (item: Text) => text(`${item.th}ไม่พอ`, `Not enough ${item.en}.`);
const noGold = (gold: number) => text(`ทองไม่พอ (ต้องใช้ ${gold} G)`, `Not enough gold (${gold} G needed).`);
export const craftedMessage = (output: Text, made: number): Text =>
  made === 1
    ? text(`คราฟต์${output.th}แล้ว`, `Crafted ${output.en}.`)
    : text(`คราฟต์${output.th} ${made} ชิ้นแล้ว`, `Crafted ${made} ${output.en}.`);
export const learnedMessage = (output: Text): Text => text(`เรียนรู้สูตร${output.th}แล้ว`, `Learned recipe: ${output.en}.`);

export const isLearnt = (recipe: Recipe, unlocked: readonly string[]): boolean => !recipe.sheet || unlocked.includes(recipe.id);

/** Locked in the dialog: sheet not learnt, flag not set or skill too low. */
export function isLocked(recipe: Recipe, ctx: Pick<CraftContext, 'player' | 'skillLevel' | 'hasFlag'>): boolean {
  return (
    !isLearnt(recipe, ctx.player.getState().unlockedRecipes) ||
    (!!recipe.flag && !ctx.hasFlag(recipe.flag)) ||
    (!!recipe.skill && ctx.skillLevel(recipe.skill.id) < recipe.skill.level)
  );
}

/** The most the bag (and purse) allows of a recipe. */
export function mostCraftable(recipe: Recipe, state: ReturnType<PlayerPort['getState']>): number {
  let most = Math.min(...recipe.inputs.map((input) => Math.floor(countInBag(state.inventory, input.itemId) / input.quantity)));
  if (recipe.gold) most = Math.min(most, Math.floor(state.gold / recipe.gold));
  return Math.max(0, most);
}

export type CraftChecked = { refusal: CraftRefusal; message?: Text } | { recipe: Recipe; count: number; gold: number; bag: Slot[] };

/** What crafting `count` of a recipe would take, or why it is refused (with what the player is told); changes nothing. */
export function checkCraft(ctx: CraftContext, recipeId: string, count: number): CraftChecked {
  const recipe = RECIPES_BY_ID.get(recipeId);
  if (!recipe || !Number.isInteger(count) || count < 1) return { refusal: 'invalid' };
  if (!STATION_CATEGORIES[ctx.station].includes(recipe.category)) {
    return { refusal: 'wrong_station', message: recipe.category === 'smelting' ? CRAFT_MESSAGES.needsFurnace : CRAFT_MESSAGES.needsTable };
  }
  const state = ctx.player.getState();
  if (!isLearnt(recipe, state.unlockedRecipes)) return { refusal: 'no_sheet', message: needSheet(itemName(recipe.sheet!)) };
  if (recipe.skill && ctx.skillLevel(recipe.skill.id) < recipe.skill.level) {
    return { refusal: 'skill_too_low', message: needSkill(recipe.skill.id, recipe.skill.level) };
  }
  if (recipe.flag && !ctx.hasFlag(recipe.flag)) return { refusal: 'not_learned', message: notLearned(itemName(recipe.output)) };
  const short = recipe.inputs.find((input) => countInBag(state.inventory, input.itemId) < input.quantity * count);
  if (short) return { refusal: 'missing_input', message: notEnough(itemName(short.itemId)) };
  const gold = (recipe.gold ?? 0) * count;
  if (state.gold < gold) return { refusal: 'no_gold', message: noGold(gold) };
  let bag: Slot[] = [...state.inventory];
  for (const input of recipe.inputs) bag = removeFromBag(bag, input.itemId, input.quantity * count);
  const added = addToBag(bag, recipe.output, recipe.outputQuantity * count);
  if (added.leftover > 0) return { refusal: 'bag_full', message: CRAFT_MESSAGES.bagFull };
  return { recipe, count, gold, bag: added.bag };
}

/** Crafts `count` times; answers 'crafted' or the reason word of the first check that failed. */
export function craft(ctx: CraftContext, recipeId: string, count = 1): 'crafted' | CraftRefusal {
  const checked = checkCraft(ctx, recipeId, count);
  if ('refusal' in checked) {
    if (checked.message) ctx.hooks?.message?.(checked.message);
    return checked.refusal;
  }
  const { recipe, gold, bag } = checked;
  if (gold > 0) withinJournal(ctx.hooks, { kind: 'spend', source: `craft:${recipe.id}` }, () => ctx.player.spendGold(gold));
  withinJournal(ctx.hooks, { kind: 'craft', source: recipe.id, count }, () => ctx.player.applyBag(bag));
  ctx.hooks?.report?.(`craft:${recipe.id}`, count);
  ctx.hooks?.message?.(craftedMessage(itemName(recipe.output), recipe.outputQuantity * count));
  return 'crafted';
}

/** Buying a recipe sheet teaches its recipe at once; the sheet never enters the bag. */
export interface SheetPort {
  getState(): { readonly gold: number; readonly unlockedRecipes: readonly string[] };
  spendGold(n: number): boolean;
  learnRecipe(recipeId: string): boolean;
}

export function learnFromSheet(
  player: SheetPort,
  recipe: Recipe,
  price: number,
  hooks?: ActionHooks,
): 'learned' | 'already' | 'no_gold' {
  const state = player.getState();
  if (isLearnt(recipe, state.unlockedRecipes) && recipe.sheet) {
    hooks?.message?.(CRAFT_MESSAGES.knownRecipe);
    return 'already';
  }
  if (state.gold < price) return 'no_gold';
  withinJournal(hooks, { kind: 'spend', source: 'recipe' }, () => player.spendGold(price));
  player.learnRecipe(recipe.id);
  hooks?.message?.(learnedMessage(itemName(recipe.output)));
  return 'learned';
}

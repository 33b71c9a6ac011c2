// Cooking at the house stove: the cheapest matching ingredients are used, the whole dish fits or nothing
// happens. Two kitchen professions act here: one may keep an ingredient, the other may plate a second dish.

import { text, type Text } from '../../common/text';
import { addToBag, removeFromBag } from '../inventory/bag';
import { BAG_MESSAGES } from '../inventory/messages';
import type { Slot } from '../items/types';
import { withinJournal, type ActionHooks, type RandomSource } from '../rules/hooks';
import { itemName } from '../rules/itemNames';
import type { StaminaStore } from '../energy/StaminaStore';
import type { Modifiers, SkillId } from '../skills/skillData';
import { DISHES_BY_ID, TIERS } from './dishes';
import { planIngredients, type CookingCatalogue, type IngredientPlan } from './ingredientPlan';

export type CookResult = 'unknown_recipe' | 'locked' | 'missing_ingredients' | 'bag_full' | 'cooked';

export interface CookContext {
  player: { getState(): { readonly inventory: readonly Slot[] }; applyBag(bag: readonly Slot[]): void };
  stamina: Pick<StaminaStore, 'spend'>;
  skills: { level(skill: SkillId): number; addExp(skill: SkillId, amount: number): void; modifiers(): Readonly<Modifiers> };
  kitchen: CookingCatalogue;
  random?: RandomSource;
  hooks?: ActionHooks;
}

export const COOK_MESSAGES = {
  stoveLocked: text('ยังไม่รู้วิธีใช้เตานี้ ลองคุยกับเมย์ดูก่อน', "You don't know how to use this stove yet. Try talking to May first."),
  bagFull: BAG_MESSAGES.bagFull,
  cooking: text('กำลังทำอาหาร…', 'Cooking…'),
  done: text('เสร็จแล้ว!', 'Done!'),
} as const;

const lockedMessage = (level: number) => text(`ต้องมี ทำอาหาร Lv.${level} ก่อน`, `Requires Cooking Lv.${level}.`);
const missingMessage = (label: Text, available: number, required: number) =>
  text(`วัตถุดิบไม่พอ: ${label.th} ${available}/${required}`, `Not enough ingredients: ${label.en} ${available}/${required}`);
const cookedMessage = (name: Text) => text(`ทำ ${name.th} สำเร็จ`, `Cooked ${name.en}.`);
const cookedManyMessage = (name: Text, n: number) => text(`ทำ ${name.th} ×${n} สำเร็จ`, `Cooked ${n} ${name.en}.`);

/** The plan for one dish at the stove (the dialog shows it; cooking uses it). */
export const stovePlan = (ctx: CookContext, dishId: string): IngredientPlan | null => {
  const dish = DISHES_BY_ID.get(dishId);
  return dish ? planIngredients(dish, ctx.player.getState().inventory, ctx.kitchen) : null;
};

/** Why cooking `dishId` is refused before anything is rolled (with what the player is told), or null; changes nothing. */
export function cookRefusal(ctx: Pick<CookContext, 'player' | 'skills' | 'kitchen'>, dishId: string): { refusal: Exclude<CookResult, 'cooked' | 'bag_full'>; message?: Text } | null {
  const dish = DISHES_BY_ID.get(dishId);
  if (!dish) return { refusal: 'unknown_recipe' };
  const tier = TIERS[dish.tier];
  if (ctx.skills.level('cooking') < tier.level) return { refusal: 'locked', message: lockedMessage(tier.level) };
  const short = planIngredients(dish, ctx.player.getState().inventory, ctx.kitchen).lines.find((line) => !line.enough);
  if (short) return { refusal: 'missing_ingredients', message: missingMessage(short.label, short.available, short.required) };
  return null;
}

export function cook(ctx: CookContext, dishId: string, quiet = false): CookResult {
  const say = (message: Text) => {
    if (!quiet) ctx.hooks?.message?.(message);
  };
  const refused = cookRefusal(ctx, dishId);
  if (refused) {
    if (refused.message) say(refused.message);
    return refused.refusal;
  }
  const dish = DISHES_BY_ID.get(dishId)!;
  const tier = TIERS[dish.tier];
  const plan = planIngredients(dish, ctx.player.getState().inventory, ctx.kitchen);
  const modifiers = ctx.skills.modifiers();
  const random = ctx.random ?? Math.random;
  const picks = { ...plan.picks };
  if (modifiers.keepIngredientChance > 0 && random() < modifiers.keepIngredientChance) {
    const kept = Object.keys(picks)[0];
    if (kept) picks[kept]! -= 1;
  }
  let bag: Slot[] = [...ctx.player.getState().inventory];
  for (const [itemId, quantity] of Object.entries(picks)) bag = removeFromBag(bag, itemId, quantity);
  const added = addToBag(bag, dish.id, 1);
  if (added.leftover > 0) {
    say(COOK_MESSAGES.bagFull);
    return 'bag_full';
  }
  bag = added.bag;
  if (modifiers.doublePlateChance > 0 && random() < modifiers.doublePlateChance) {
    const second = addToBag(bag, dish.id, 1);
    if (second.leftover === 0) bag = second.bag;
  }
  withinJournal(ctx.hooks, { kind: 'cook', source: dish.id }, () => ctx.player.applyBag(bag));
  ctx.stamina.spend('COOK_DISH');
  ctx.skills.addExp('cooking', tier.exp);
  ctx.hooks?.report?.(`cook:${dish.id}`);
  say(cookedMessage(itemName(dish.id)));
  return 'cooked';
}

/** Cooks up to `count` quietly; when none could be made, once more aloud to say why. */
export function cookMany(ctx: CookContext, dishId: string, count: number): { made: number; result: CookResult } {
  const wanted = Number.isFinite(count) ? Math.max(1, Math.floor(count)) : 1;
  if (wanted === 1) return madeOne(cook(ctx, dishId));
  let made = 0;
  let result: CookResult = 'cooked';
  while (made < wanted) {
    result = cook(ctx, dishId, true);
    if (result !== 'cooked') break;
    made++;
  }
  if (made === 0) return madeOne(cook(ctx, dishId));
  ctx.hooks?.message?.(cookedManyMessage(itemName(dishId), made));
  return { made, result };
}

const madeOne = (result: CookResult) => ({ made: result === 'cooked' ? 1 : 0, result });

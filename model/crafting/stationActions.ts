// The stations' actions as the farm runs them: eating from the bag, cooking at the stove and crafting at
// the crafting table or furnace, each on the farm's stores and journal hooks.

import type { Text } from '../../common/text';
import { eat, eatRefusal, type EatRefusal, type EatResult } from '../energy/eat';
import type { GameStore } from '../GameStore';
import type { ActionHooks, RandomSource } from '../rules/hooks';
import type { StaminaStore } from '../energy/StaminaStore';
import type { SkillStore } from '../skills/SkillStore';
import { cookMany, cookRefusal, type CookResult } from './cook';
import { cookingCatalogue } from './cookingCatalogue';
import { checkCraft, craft, type CraftRefusal } from './craft';
import type { FoodBuffStore } from './FoodBuffStore';
import type { Station } from './recipes';

export interface StationActionContext {
  game: GameStore;
  hooks: ActionHooks;
  stores: { stamina: StaminaStore; skills: SkillStore; foodBuff: FoodBuffStore; random?: RandomSource };
}

export interface CookArgs {
  dish: string;
  count: number;
}

export interface CraftArgs {
  recipe: string;
  count: number;
  station: Station;
  /** The story's flags (some recipes are taught by residents). */
  hasFlag(flag: string): boolean;
}

/** A refusal word and what the player is told of it. */
export interface StationRefusal<W extends string> {
  refusal: W;
  message?: Text;
}

/** Why eating from `slot` is refused now, or null. */
export function checkEat({ game, stores }: StationActionContext, slot: number): StationRefusal<EatRefusal> | null {
  return eatRefusal({ player: game, stamina: stores.stamina, modifiers: () => stores.skills.modifiers() }, slot);
}

/** Why cooking the dish is refused now (before anything is rolled), or null. */
export function checkCook({ game, stores }: StationActionContext, { dish }: CookArgs): StationRefusal<Exclude<CookResult, 'cooked' | 'bag_full'>> | null {
  return cookRefusal({ player: game, skills: stores.skills, kitchen: cookingCatalogue() }, dish);
}

/** Why crafting is refused now, or null. */
export function checkCrafting({ game, stores, hooks }: StationActionContext, { recipe, count, station, hasFlag }: CraftArgs): StationRefusal<CraftRefusal> | null {
  const checked = checkCraft({ player: game, station, skillLevel: (skill) => stores.skills.level(skill), hasFlag, hooks }, recipe, count);
  return 'refusal' in checked ? checked : null;
}

export function eatFromBag({ game, hooks, stores }: StationActionContext, slot: number): EatResult {
  const { stamina, skills, foodBuff, random } = stores;
  return eat({ player: game, stamina, modifiers: () => skills.modifiers(), foodBuffs: foodBuff, hooks, ...(random ? { random } : {}) }, slot);
}

export function cookAtStove({ game, hooks, stores }: StationActionContext, { dish, count }: CookArgs): { made: number; result: CookResult } {
  const { stamina, skills, random } = stores;
  return cookMany({ player: game, stamina, skills, kitchen: cookingCatalogue(), hooks, ...(random ? { random } : {}) }, dish, count);
}

export function craftAtStation({ game, hooks, stores }: StationActionContext, { recipe, count, station, hasFlag }: CraftArgs): 'crafted' | CraftRefusal {
  return craft({ player: game, station, skillLevel: (skill) => stores.skills.level(skill), hasFlag, hooks }, recipe, count);
}

// The stations' actions as the farm runs them: eating from the bag, cooking at the stove and crafting at
// the crafting table or furnace, each on the farm's stores and journal hooks.

import { eat, type EatResult } from '../energy/eat';
import type { GameStore } from '../GameStore';
import type { ActionHooks, RandomSource } from '../rules/hooks';
import type { StaminaStore } from '../energy/StaminaStore';
import type { SkillStore } from '../skills/SkillStore';
import { cookMany, type CookResult } from './cook';
import { cookingCatalogue } from './cookingCatalogue';
import { craft, type CraftRefusal } from './craft';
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

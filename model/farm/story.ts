// The farm's story decisions: a farm is an old farm (from before the story: no introduction, no litter) or
// a new game (fresh litter, the story hands the kit over), decided once per farm; and the one-time
// migrations that mark story steps done where play already shows them.

import { DISHES_BY_ID } from '../crafting/dishes';
import { COOKING_TAUGHT_FLAG } from '../crafting/stove';
import type { GameStore } from '../GameStore';
import type { SkillStore } from '../skills/SkillStore';
import type { FarmState } from './FarmState';
import type { LitterStore } from './LitterStore';
import type { SectionRegistry } from './progression';
import type { ProgressionHooks } from './services';

/** Story flags the one-time migrations set: the very flags the stove and the breeding room read. */
export const COOKING_LESSON_FLAG = COOKING_TAUGHT_FLAG;
export const BREEDING_INTRO_FLAG = 'breeding_intro';
export const BREEDING_INTRO_QUEST = 'ranch_little_family';

export interface StoryParts {
  state: FarmState;
  sections: SectionRegistry;
  litter: LitterStore;
  game: GameStore;
  skills: SkillStore;
  hooks?: ProgressionHooks;
}

/** Old farm or new game, once per farm: a player who already received the kit has an old farm. */
export function decideStory(parts: StoryParts): void {
  if (parts.state.storyKnown) return;
  if (parts.game.getState().receivedFarmKit) adoptOldFarm(parts);
  else beginNewGame(parts);
}

export function adoptOldFarm(parts: StoryParts): void {
  parts.sections.resetAll(['mine']);
  parts.litter.drop();
  parts.state.storyKnown = true;
  parts.hooks?.skipIntroduction?.();
}

export function beginNewGame(parts: StoryParts): void {
  parts.sections.resetAll(['mine']);
  parts.litter.begin();
  parts.state.storyKnown = true;
}

/** One-time migrations: the cooking lesson and the breeding introduction count as done where play shows it. */
export function runMigrations(parts: StoryParts): void {
  const hooks = parts.hooks;
  if (!hooks?.setStoryFlag) return;
  const bag = parts.game.getState().inventory;
  const cooked = parts.skills.expSnapshot().cooking > 0 || bag.some((slot) => slot !== null && DISHES_BY_ID.has(slot.itemId));
  if (cooked) hooks.setStoryFlag(COOKING_LESSON_FLAG);
  if (hooks.isQuestDone?.(BREEDING_INTRO_QUEST)) hooks.setStoryFlag(BREEDING_INTRO_FLAG);
}

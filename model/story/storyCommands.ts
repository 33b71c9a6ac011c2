// The story's changes to the bag and gold, run as farm commands: a resident's story gift (journalled as the
// reward "story:<flag>", which the server lists and pays once) and a quest's reward (journalled as the reward
// "quest:<id>" on the device, or under the server's grant id when the server paid it).
import { addToBag, allFitInBag } from '../inventory/bag';
import type { GameStore } from '../GameStore';
import type { ItemData } from '../items/types';
import { withinJournal, type ActionHooks } from '../rules/hooks';

export interface StoryGiftArgs {
  flag: string;
  itemId: string;
  quantity: number;
  data?: ItemData;
}

export interface QuestRewardArgs {
  quest: string;
  gold: number;
  items: ReadonlyArray<{ itemId: string; quantity: number }>;
  /** The server's grant id when the server paid the reward. */
  grant?: string;
}

interface Context {
  game: GameStore;
  hooks: ActionHooks;
}

const MAX_REWARD_GOLD = 1_000_000;

export const checkStoryGift = ({ game }: Context, { itemId, quantity, data }: StoryGiftArgs): 'full' | null =>
  allFitInBag(game.getState().inventory, [{ itemId, quantity, data }]) ? null : 'full';

export function giveStoryGift({ game, hooks }: Context, { flag, itemId, quantity, data }: StoryGiftArgs): 'given' {
  withinJournal(hooks, { kind: 'reward', source: `story:${flag}` }, () => game.applyBag(addToBag(game.getState().inventory, itemId, quantity, data).bag));
  return 'given';
}

export const checkQuestReward = ({ game }: Context, { items }: QuestRewardArgs): 'full' | null => (allFitInBag(game.getState().inventory, items) ? null : 'full');

export function payQuestReward({ game, hooks }: Context, { quest, gold, items, grant }: QuestRewardArgs): 'paid' {
  const descriptor = grant ? { kind: 'grant', source: grant } : { kind: 'reward', source: `quest:${quest}` };
  withinJournal(hooks, descriptor, () => {
    let bag = game.getState().inventory;
    for (const item of items) bag = addToBag(bag, item.itemId, item.quantity).bag;
    game.applyBag(bag);
    const amount = Math.max(0, Math.min(MAX_REWARD_GOLD, Math.floor(gold)));
    if (amount > 0) game.addGold(amount);
  });
  return 'paid';
}

// What the farm tells the story (the progression hooks it declares): the farm day, the crop and house
// gauges, every game event (also counted as a tally when an objective reads one), and the old-farm adoption.
import type { ProgressionHooks } from '../farm/services';
import type { QuestStore } from './QuestStore';

export type StoryHooks = Required<Pick<ProgressionHooks, 'questDay' | 'questGauges' | 'questActive' | 'houseGauges' | 'report' | 'isQuestDone' | 'setStoryFlag' | 'skipIntroduction'>>;

export function storyHooks(quests: QuestStore): StoryHooks {
  const gauges = (values: Readonly<Record<string, number>>, prefix = '') => {
    for (const [name, value] of Object.entries(values)) quests.report(`${prefix}${name}`, value);
  };
  return {
    questDay: (day) => quests.setDay(day),
    questGauges: (values) => gauges(values),
    questActive: () => quests.hasActive(),
    houseGauges: (placed) => gauges(placed, 'placed:'),
    report: (event, quantity = 1) => {
      quests.record(event, quantity);
      quests.count(event, quantity);
    },
    isQuestDone: (quest) => quests.isDone(quest),
    setStoryFlag: (flag) => void quests.setFlag(flag),
    skipIntroduction: () => quests.skipIntro(),
  };
}

/** The story's flags as the world and the overlays read and set them. */
export const flagPort = (quests: QuestStore): { has(flag: string): boolean; set(flag: string): void } => ({
  has: (flag) => quests.has(flag),
  set: (flag) => void quests.setFlag(flag),
});

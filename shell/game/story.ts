// The story wired for the game view: the quest store of the farm program with the farm, the toast line and,
// online, the server's quest payments; the world's view of it and the guide arrow's target.
import type { Text } from '../../common/text';
import type { FarmProgram } from '../../model/farm/program';
import { guideDestination } from '../../model/story/guidance';
import { QuestFocus } from '../../model/story/QuestFocus';
import { Story, type AnimalGiftPort } from '../../model/story/Story';
import { QuestToasts } from '../../model/story/questToasts';
import type { RelationshipStore } from '../../model/residents/RelationshipStore';
import type { WorldAuthority } from '../../online/backend/worldAuthority';
import type { QuestTarget, WorldStory } from '../../world/scene/services';

export interface GameStory {
  story: Story;
  /** The quest the player follows (chosen in the quest log). */
  focus: QuestFocus;
  world: WorldStory;
  questTarget(): QuestTarget | null;
  stop(): void;
}

export function startStory(
  program: FarmProgram,
  say: (message: Text) => void,
  authority: WorldAuthority | null,
  friends: Pick<RelationshipStore, 'award'>,
  unreadMail: () => boolean,
  animals: AnimalGiftPort | null = null,
): GameStory {
  const { quests, farm, clocks } = program;
  const focus = new QuestFocus();
  const toasts = new QuestToasts(say);
  const story = new Story(quests, farm, {
    say,
    announce: (toast) => toasts.push(toast),
    log: console,
    award: (npc, points) => friends.award(npc, points),
    animals,
    claims: authority && {
      get active() {
        return authority.active;
      },
      claim: (quest, grant) => authority.questClaim(quest, grant),
      onLoad: (listener) => authority.onEconomy((economy) => listener(economy.questsPaid, economy.openGrants)),
    },
  });
  const stopDay = clocks.farmClock.on('newDay', () => story.retryOwed());
  return {
    story,
    focus,
    world: {
      record: (event, amount) => quests.record(event, amount),
      report: (gauge, value) => quests.report(gauge, value),
      wantsGauge: (gauge) => quests.wantsGauge(gauge),
      welcomePending: () => story.welcomePending(),
      acceptWelcome: () => story.acceptWelcome(),
      talk: (npc) => story.talk(npc),
      answerAnimal: (accept) => story.answerAnimal(accept),
      talkDue: (npc) => story.talkDue(npc) !== null,
      boardOffers: () => story.boardOffers(),
      acceptBoard: (quest) => story.acceptBoard(quest),
      learningToFish: () => story.learningToFish(),
    },
    questTarget: () => {
      const to = guideDestination(quests.getSnapshot(), focus.getSnapshot(), unreadMail());
      return to ? { mapId: to.map, entityId: to.entity, tile: to.tile } : null;
    },
    stop: () => {
      stopDay();
      story.dispose();
      toasts.dispose();
    },
  };
}

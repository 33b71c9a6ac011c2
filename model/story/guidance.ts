// Where the story sends the player now: the focused quest's first open required objective that has a
// destination, else the newest active non-background quest's. The world turns it into the arrow's target.
import type { Text } from '../../common/text';
import type { Destination } from './definitions';
import type { ObjectiveView, QuestView, StorySnapshot } from './QuestStore';

export interface Guidance {
  quest: string;
  title: Text;
  objective: ObjectiveView;
  to: Destination;
}

const openStep = (quest: QuestView): ObjectiveView | undefined => quest.objectives.find((o) => !o.done && !o.optional);

export function guidance(snapshot: StorySnapshot, focused: string | null = null): Guidance | null {
  const pick = (quest: QuestView | undefined): Guidance | null => {
    const step = quest && openStep(quest);
    return quest && step?.to ? { quest: quest.id, title: quest.title, objective: step, to: step.to } : null;
  };
  const chosen = focused ? pick(snapshot.active.find((q) => q.id === focused)) : null;
  if (chosen) return chosen;
  for (const quest of snapshot.active) {
    if (quest.background) continue;
    const found = pick(quest);
    if (found) return found;
  }
  return null;
}

/** The quest the tracker shows: the focused one, else the newest active quest that is not background. */
export function trackedQuest(snapshot: StorySnapshot, focused: string | null = null): QuestView | null {
  return snapshot.active.find((q) => q.id === focused) ?? snapshot.active.find((q) => !q.background) ?? null;
}

/** Where the mailbox stands: the guide points there when nothing else leads and a letter waits unread. */
export const MAILBOX_DESTINATION: Destination = { map: 'world', entity: 'mailbox' };

/** The arrow's destination: the quest guidance, else the mailbox while a letter is unread. */
export function guideDestination(snapshot: StorySnapshot, focused: string | null, unreadMail: boolean): Destination | null {
  return guidance(snapshot, focused)?.to ?? (unreadMail ? MAILBOX_DESTINATION : null);
}

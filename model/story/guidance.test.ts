import { describe, expect, it } from 'vitest';
import { guideDestination, MAILBOX_DESTINATION, trackedQuest } from './guidance';
import { QuestStore } from './QuestStore';

/** A store with these quests started (the newest last) and these events recorded. */
function storyWith(quests: string[], events: string[] = []): QuestStore {
  const store = new QuestStore();
  for (const quest of quests) store.start(quest);
  for (const event of events) store.record(event);
  return store;
}

describe('where the guide leads', () => {
  it.each([
    { name: 'nothing running, no letter', quests: [], focus: null, unread: false, to: null, tracked: null },
    { name: 'nothing but a background quest and a letter waiting: the mailbox', quests: ['first_rice'], focus: null, unread: true, to: MAILBOX_DESTINATION, tracked: null },
    { name: 'a quest with a destination goes before the letter', quests: ['welcome_valley'], focus: null, unread: true, to: { map: 'town' }, tracked: 'welcome_valley' },
    { name: 'the newest quest leads by default', quests: ['new_farm', 'forest_materials'], focus: null, unread: false, to: { map: 'forest' }, tracked: 'forest_materials' },
    { name: 'the followed quest leads and is tracked', quests: ['new_farm', 'forest_materials'], focus: 'new_farm', unread: false, to: { map: 'world' }, tracked: 'new_farm' },
    { name: 'a followed quest no longer running is passed over', quests: ['forest_materials'], focus: 'new_farm', unread: false, to: { map: 'forest' }, tracked: 'forest_materials' },
  ])('$name', ({ quests, focus, unread, to, tracked }) => {
    const snapshot = storyWith(quests).getSnapshot();
    const found = guideDestination(snapshot, focus, unread);
    if (to === null) expect(found).toBeNull();
    else expect(found).toMatchObject(to);
    expect(trackedQuest(snapshot, focus)?.id ?? null).toBe(tracked);
  });
});

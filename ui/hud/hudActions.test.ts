import { describe, expect, it } from 'vitest';
import { UiStore } from '../../model/interface/UiStore';
import { HUD_ACTIONS, menuActions, rowActions, runHudAction } from './hudActions';

const byName = (name: string) => HUD_ACTIONS.find((a) => a.name === name)!;

describe('the HUD actions', () => {
  it('keeps the row in its order, leaving out entries that open nothing', () => {
    expect(HUD_ACTIONS.map((a) => a.name)).toEqual(['bag', 'decorate', 'collection', 'friendships', 'skills', 'friends', 'settings']);
    expect(rowActions({ ui: new UiStore(), canDecorate: true }).map((a) => a.name)).toEqual(['bag', 'friendships', 'skills', 'settings']);
    expect(menuActions({ ui: new UiStore(), canDecorate: false }).map((m) => [m.action.name, m.enabled])).toEqual([['bag', true], ['friendships', true], ['skills', true], ['settings', true]]);
  });

  it.each([
    ['bag', (ui: UiStore) => ui.getSnapshot().isInventoryOpen],
    ['settings', (ui: UiStore) => ui.getSnapshot().isSettingsOpen],
    ['skills', (ui: UiStore) => ui.getSnapshot().isSkillsOpen],
    ['friendships', (ui: UiStore) => ui.getSnapshot().npcProfile === 'lily'],
  ])('%s opens its window and pauses the world', (name, open) => {
    const ui = new UiStore();
    expect(runHudAction(byName(name), { ui, canDecorate: false })).toBe(true);
    expect(open(ui)).toBe(true);
    expect(ui.isModal()).toBe(true);
  });

  it('an entry without its window does nothing', () => {
    const ui = new UiStore();
    expect(runHudAction(byName('friends'), { ui, canDecorate: true })).toBe(false);
    expect(ui.isModal()).toBe(false);
  });

  it('marks the skills entry while a profession choice is owed', () => {
    const ui = new UiStore();
    expect([false, true].map((skillsPending) => byName('skills').attention?.({ ui, canDecorate: false, skillsPending }))).toEqual([false, true]);
  });
});

import { describe, expect, it } from 'vitest';
import { GameStore } from '../model/GameStore';
import { handleShortcut } from './shortcuts';
import { UiStore } from '../model/interface/UiStore';

const key = (k: string, more: Partial<KeyboardEvent> = {}) =>
  ({ key: k, code: k.length === 1 && /\d/.test(k) ? `Digit${k}` : `Key${k.toUpperCase()}`, repeat: false, ctrlKey: false, altKey: false, metaKey: false, shiftKey: false, target: null, ...more }) as KeyboardEvent;

function setup() {
  const game = new GameStore({ storage: null });
  game.grantStarterKit();
  return { ui: new UiStore(), game };
}

describe('keyboard shortcuts', () => {
  it('Escape closes the bag, then opens settings', () => {
    const s = setup();
    handleShortcut(key('i'), s);
    expect(s.ui.getSnapshot().isInventoryOpen).toBe(true);
    handleShortcut(key('Escape'), s);
    expect(s.ui.getSnapshot()).toMatchObject({ isInventoryOpen: false, isSettingsOpen: false });
    handleShortcut(key('Escape'), s);
    expect(s.ui.getSnapshot().isSettingsOpen).toBe(true);
  });

  it('while a farm building is placed, Enter asks to build there and Escape to cancel, after closing an animal card first', () => {
    const s = setup();
    expect(handleShortcut(key('Enter'), s)).toBe(false);
    s.ui.setRanchPlacement({ type: 'chicken_coop', valid: true, reason: null });
    handleShortcut(key('Enter'), s);
    expect(s.ui.getSnapshot().ranchRequest).toMatchObject({ op: 'confirm' });
    s.ui.openRanchWindow({ kind: 'animal', id: 'ani_1' });
    // a window over the world: Enter does not build behind it, Escape closes it and leaves placing on
    handleShortcut(key('Enter'), s);
    expect(s.ui.getSnapshot().ranchRequest).toMatchObject({ op: 'confirm' });
    handleShortcut(key('Escape'), s);
    expect(s.ui.getSnapshot()).toMatchObject({ ranchWindow: null, ranchRequest: { op: 'confirm' } });
    handleShortcut(key('Escape'), s);
    expect(s.ui.getSnapshot().ranchRequest).toMatchObject({ op: 'cancel' });
  });

  it('L opens the friendships on the first resident and closes them; Escape closes them too', () => {
    const s = setup();
    handleShortcut(key('l'), s);
    expect(s.ui.getSnapshot().npcProfile).toBe('lily');
    expect(s.ui.isModal()).toBe(true);
    handleShortcut(key('l'), s);
    expect(s.ui.getSnapshot().npcProfile).toBe(null);
    s.ui.setNpcProfile('oliver');
    handleShortcut(key('Escape'), s);
    expect(s.ui.getSnapshot()).toMatchObject({ npcProfile: null, isSettingsOpen: false });
  });

  it('M opens the town map only in town, toggles it, and Escape closes it before the bag', () => {
    const s = setup();
    let inTown = false;
    const target = { ...s, inTown: () => inTown };
    handleShortcut(key('m'), target);
    expect(s.ui.getSnapshot().isTownMapOpen).toBe(false);
    expect(s.ui.getSnapshot().toast?.message).toMatchObject({ en: 'The map can only be opened in town.' });
    inTown = true;
    handleShortcut(key('m'), target);
    expect(s.ui.getSnapshot().isTownMapOpen).toBe(true);
    expect(s.ui.isModal()).toBe(true);
    handleShortcut(key('m'), target);
    expect(s.ui.getSnapshot().isTownMapOpen).toBe(false);
    handleShortcut(key('m'), target);
    handleShortcut(key('Escape'), target);
    expect(s.ui.getSnapshot()).toMatchObject({ isTownMapOpen: false, isSettingsOpen: false });
  });

  it.each([
    ['9', 8],
    ['0', 9],
  ])('digit %s picks hotbar slot %i', (digit, slot) => {
    const s = setup();
    handleShortcut(key(digit), s);
    expect(s.game.getState().selectedHotbar).toBe(slot);
  });

  it('the digit of the held slot puts it away (slot 1 is held at start)', () => {
    const s = setup();
    handleShortcut(key('1'), s);
    expect(s.game.getState().selectedHotbar).toBeNull();
    handleShortcut(key('1'), s);
    expect(s.game.getState().selectedHotbar).toBe(0);
  });

  it('ignores repeats and modified keys', () => {
    const s = setup();
    expect(handleShortcut(key('i', { repeat: true }), s)).toBe(false);
    expect(handleShortcut(key('i', { ctrlKey: true }), s)).toBe(false);
    expect(s.ui.getSnapshot().isInventoryOpen).toBe(false);
  });

  it('Q drops one of the held stack, Shift+Q the whole stack, never while a dialog is open', () => {
    const s = setup();
    handleShortcut(key('3'), s); // the rice seeds
    handleShortcut(key('q'), s);
    expect(s.game.getState().inventory[2]?.quantity).toBe(9);
    s.ui.toggleInventory();
    expect(handleShortcut(key('q'), s)).toBe(false);
    s.ui.toggleInventory();
    handleShortcut(key('q', { shiftKey: true }), s);
    expect(s.game.getState().inventory[2]).toBeNull();
    expect(s.game.getState().dropQueue.map((d) => d.quantity)).toEqual([1, 9]);
  });

  it.each([
    ['K', 'k', 'isSkillsOpen'],
    ['J', 'j', 'isQuestLogOpen'],
  ] as const)('%s opens and closes its window, not over another window nor while a profession choice waits', (_name, letter, flag) => {
    const s = setup();
    handleShortcut(key(letter), s);
    expect(s.ui.getSnapshot()[flag]).toBe(true);
    handleShortcut(key(letter), s);
    expect(s.ui.getSnapshot()[flag]).toBe(false);
    s.ui.openStation({ kind: 'cooking' });
    expect(handleShortcut(key(letter), s)).toBe(false);
    s.ui.openStation(null);
    s.ui.setChoosingProfession(true);
    expect(handleShortcut(key(letter), s)).toBe(false);
    expect(s.ui.getSnapshot()[flag]).toBe(false);
  });
});

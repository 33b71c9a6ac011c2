// Keyboard shortcuts of the game view. Repeats, Ctrl/Alt/Meta and typing in a text field are ignored
// (Escape still works while typing).
import type { FarmManager } from '../model/farm/FarmManager';
import type { GameStore } from '../model/GameStore';
import type { UiStore } from '../model/interface/UiStore';
import { DEFAULT_PROFILE } from './hud/hudActions';
import { TOWN_MAP_TEXTS } from '../model/townMap/townMap';

export interface ShortcutTarget {
  ui: UiStore;
  game: GameStore;
  /** Records drops in the farm's journal when the farm is there. */
  farm?: FarmManager | null;
  /** Whether the player is in town (the town map opens only there). */
  inTown?: () => boolean;
}

const isField = (el: EventTarget | null): boolean => {
  const node = el as Partial<HTMLElement> | null;
  return !!node && typeof node.tagName === 'string' && (node.isContentEditable === true || ['INPUT', 'TEXTAREA', 'SELECT'].includes(node.tagName));
};

/** Handles one key press; answers whether it was used. */
export function handleShortcut(e: Pick<KeyboardEvent, 'key' | 'code' | 'repeat' | 'ctrlKey' | 'altKey' | 'metaKey' | 'shiftKey' | 'target'>, s: ShortcutTarget): boolean {
  if (e.repeat || e.ctrlKey || e.altKey || e.metaKey) return false;
  if (e.key === 'Escape') {
    if (!s.ui.closeTopmost()) s.ui.setSettingsOpen(true);
    return true;
  }
  if (isField(e.target)) return false;
  const ui = s.ui.getSnapshot();
  const key = e.key.toLowerCase();
  // while a farm building is placed, Enter builds on the chosen site (Escape cancels above)
  if (key === 'enter' && ui.ranchPlacement && !s.ui.isModal()) {
    s.ui.requestRanchPlacement('confirm');
    return true;
  }
  if (key === 'k' && !ui.isChoosingProfession) {
    if (ui.isSkillsOpen) s.ui.setSkillsOpen(false);
    else if (!s.ui.isModal()) s.ui.setSkillsOpen(true);
    else return false;
    return true;
  }
  if (key === 'm' && !ui.activeDialog) {
    if (ui.isTownMapOpen) s.ui.setTownMapOpen(false);
    else if (!s.inTown?.()) s.ui.showToast(TOWN_MAP_TEXTS.onlyInTown);
    else if (!s.ui.isModal()) s.ui.setTownMapOpen(true);
    else return false;
    return true;
  }
  if (key === 'j' && !ui.activeDialog && !ui.isChoosingProfession) {
    if (ui.isQuestLogOpen) s.ui.setQuestLogOpen(false);
    else if (!s.ui.isModal()) s.ui.setQuestLogOpen(true);
    else return false;
    return true;
  }
  if (key === 'i' || key === 'b') {
    s.ui.toggleInventory();
    return true;
  }
  if (key === 'l' && !ui.activeDialog) {
    s.ui.setNpcProfile(ui.npcProfile ? null : DEFAULT_PROFILE);
    return true;
  }
  if (/^Digit[0-9]$/.test(e.code) && !ui.activeDialog) {
    const n = Number(e.code.slice(5));
    s.game.selectHotbar(n === 0 ? 9 : n - 1);
    return true;
  }
  if (key === 'q' && !s.ui.isModal()) {
    const slot = s.game.getState().selectedHotbar;
    if (slot === null) return false;
    const stack = s.game.getState().inventory[slot];
    if (!stack) return false;
    const n = e.shiftKey ? stack.quantity : 1;
    if (s.farm) s.farm.run('drop', { slot, n });
    else s.game.dropItem(slot, n);
    return true;
  }
  return false;
}

/** Wires the shortcuts and the mouse wheel to the window; answers the remover. */
export function installShortcuts(s: ShortcutTarget, target: Window = window): () => void {
  const onKey = (e: KeyboardEvent) => {
    if (handleShortcut(e, s)) e.preventDefault();
  };
  const onWheel = (e: WheelEvent) => {
    if (s.ui.isModal() || !(e.target instanceof HTMLCanvasElement)) return;
    s.game.cycleHotbar(e.deltaY > 0 ? 1 : -1);
  };
  const onFocus = () => s.ui.setTyping(isField(document.activeElement));
  target.addEventListener('keydown', onKey);
  target.addEventListener('wheel', onWheel, { passive: true });
  document.addEventListener('focusin', onFocus);
  document.addEventListener('focusout', onFocus);
  return () => {
    target.removeEventListener('keydown', onKey);
    target.removeEventListener('wheel', onWheel);
    document.removeEventListener('focusin', onFocus);
    document.removeEventListener('focusout', onFocus);
  };
}

// The HUD's buttons as registered actions: one table serves the pointer row, the touch menu and the keys.
// Each entry has a name (also its test id), its labels, a predicate and a perform over the interface store.
// An entry without a perform opens nothing and is left out of the row.
import { text, type Text } from '../../common/text';
import type { UiStore } from '../../model/interface/UiStore';

export interface HudContext {
  ui: UiStore;
  /** Whether the current map allows decorating (the house and the farm). */
  canDecorate: boolean;
  /** A profession choice is owed (the skills entry shows a red dot). */
  skillsPending?: boolean;
}

export interface HudAction {
  name: string;
  /** The pointer row's label, with its key. */
  label: Text;
  /** The touch menu's label. */
  short: Text;
  /** Shown in the row only where this holds (the touch menu shows the entry disabled instead). */
  allowed?(c: HudContext): boolean;
  /** Opens the window; an entry without one opens nothing. */
  perform?(c: HudContext): void;
  /** Marked with a red dot while this holds. */
  attention?(c: HudContext): boolean;
}

/** The resident the friendship profile opens on. */
export const DEFAULT_PROFILE = 'lily';

export const HUD_ACTIONS: readonly HudAction[] = [
  { name: 'bag', label: text('กระเป๋า (I)', 'Bag (I)'), short: text('กระเป๋า', 'Bag'), perform: ({ ui }) => ui.toggleInventory() },
  { name: 'decorate', label: text('ตกแต่ง (F)', 'Decorate (F)'), short: text('ตกแต่ง', 'Decorate'), allowed: (c) => c.canDecorate },
  { name: 'collection', label: text('สมุดสะสม (J)', 'Collection (J)'), short: text('สมุด', 'Collection') },
  { name: 'friendships', label: text('ความสัมพันธ์ (L)', 'Friendships (L)'), short: text('ความสัมพันธ์', 'Friendships'), perform: ({ ui }) => ui.setNpcProfile(DEFAULT_PROFILE) },
  {
    name: 'skills',
    label: text('สกิล (K)', 'Skills (K)'),
    short: text('สกิล', 'Skills'),
    perform: ({ ui }) => ui.setSkillsOpen(!ui.getSnapshot().isSkillsOpen),
    attention: (c) => c.skillsPending === true,
  },
  { name: 'friends', label: text('เพื่อน (O)', 'Friends (O)'), short: text('เพื่อน', 'Friends') },
  { name: 'settings', label: text('ตั้งค่า (Esc)', 'Settings (Esc)'), short: text('ตั้งค่า', 'Settings'), perform: ({ ui }) => ui.setSettingsOpen(true) },
];

export const MENU_TEXT = text('เมนู', 'Menu');

/** The entries the pointer row shows: built and allowed here. */
export const rowActions = (c: HudContext): HudAction[] => HUD_ACTIONS.filter((a) => a.perform && (a.allowed?.(c) ?? true));

/** The entries the touch menu shows (built ones), with whether each can be chosen here. */
export const menuActions = (c: HudContext): Array<{ action: HudAction; enabled: boolean }> =>
  HUD_ACTIONS.filter((a) => a.perform).map((action) => ({ action, enabled: action.allowed?.(c) ?? true }));

/** Runs an entry when it is built and allowed; answers whether it ran. */
export function runHudAction(action: HudAction, c: HudContext): boolean {
  if (!action.perform || !(action.allowed?.(c) ?? true)) return false;
  action.perform(c);
  return true;
}

// Leaving the running game by reloading the page: a language change and the return to the main menu.
// Whatever the farm has not saved yet is flushed first, so nothing done just before is lost; a failed
// flush is logged and the page still reloads (the page-hide save tries once more on the way out).
import type { KeyValueStorage } from '../../common/container';
import type { Language } from '../../common/text';

/** Session storage: "1" while this window is in the game rather than on the title screen. */
export const IN_GAME_KEY = 'quillowmeade-in-game';

export interface LeaveDeps {
  farm: { flush(): Promise<void> } | null;
  reload(): void;
  /** Where the title screen keeps its in-game mark (this window's session storage). */
  session: KeyValueStorage | null;
  /** Older builds kept the mark in local storage; it is cleared there too. */
  local: KeyValueStorage | null;
  setLanguage(language: Language): void;
  warn?(message: string, error: unknown): void;
}

async function flushed(deps: LeaveDeps): Promise<void> {
  try {
    await deps.farm?.flush();
  } catch (error) {
    (deps.warn ?? console.warn)('[settings] the save could not be flushed before reloading', error);
  }
}

/** Saves the pending farm, then the language, then reloads. */
export async function changeLanguageAndReload(language: Language, deps: LeaveDeps): Promise<void> {
  await flushed(deps);
  deps.setLanguage(language);
  deps.reload();
}

/** Saves the pending farm, drops the in-game mark so the title screen shows, then reloads. */
export async function returnToMainMenu(deps: LeaveDeps): Promise<void> {
  await flushed(deps);
  for (const storage of [deps.session, deps.local]) {
    try {
      storage?.removeItem(IN_GAME_KEY);
    } catch {
      // a switched-off storage cannot hold the mark either
    }
  }
  deps.reload();
}

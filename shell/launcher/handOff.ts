// Which view the window shows, the launcher or the game, and the hand-over between them. The game plays
// inside the system frame; the launcher draws its own title bar. A reload while in the game goes straight
// back to it.
import type { KeyValueStorage } from '../../common/container';
import { Store } from '../../common/store';

/** Session storage: "1" while this window shows the game view. */
export const DESKTOP_IN_GAME_KEY = 'quillowmeade-desktop-in-game';

export type View = 'launcher' | 'game';

export class ViewStore extends Store<View> {
  private view: View = 'launcher';

  protected buildSnapshot(): View {
    return this.view;
  }

  set(view: View): void {
    if (view === this.view) return;
    this.view = view;
    this.changed();
  }
}

export interface HandOffDeps {
  view: ViewStore;
  session: KeyValueStorage | null;
  setDecorations(on: boolean): Promise<unknown>;
  /** Saves whatever the game has not saved yet. */
  saveGame(): Promise<void>;
  /** Drops the running game (a reload of the page, which opens on the launcher). */
  dropGame(): void;
  warn?(message: string, error: unknown): void;
}

export interface HandOff {
  /** Play: the game view, in the system frame. */
  play(): Promise<void>;
  /** Back to the launcher: the game is saved first, then the frame comes off. */
  backToLauncher(): Promise<void>;
  /** Whether this window was in the game before a reload. */
  wasInGame(): boolean;
}

function store(session: KeyValueStorage | null, inGame: boolean): void {
  try {
    if (inGame) session?.setItem(DESKTOP_IN_GAME_KEY, '1');
    else session?.removeItem(DESKTOP_IN_GAME_KEY);
  } catch {
    // without session storage a reload shows the launcher
  }
}

export function createHandOff({ view, session, setDecorations, saveGame, dropGame, warn = console.warn }: HandOffDeps): HandOff {
  const frame = (on: boolean) => setDecorations(on).catch((error: unknown) => warn('[desktop] the window frame did not change', error));
  return {
    async play() {
      store(session, true);
      await frame(true);
      view.set('game');
    },
    async backToLauncher() {
      try {
        await saveGame();
      } catch (error) {
        warn('[desktop] the game could not be saved before returning to the launcher', error);
      }
      store(session, false);
      await frame(false);
      view.set('launcher');
      dropGame();
    },
    wasInGame() {
      try {
        return session?.getItem(DESKTOP_IN_GAME_KEY) === '1';
      } catch {
        return false;
      }
    },
  };
}

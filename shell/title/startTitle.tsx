// The game view's first decision: the title screen, or straight back into the game when this window was
// already playing. Entering from the title screen marks the window as in the game and starts the game
// view; while the game runs, a game that closes to players sends the window back to the title screen.
import '../../ui/overlays.css';
import './title.css';
import { render } from 'preact';
import { openLocalStorage, type KeyValueStorage } from '../../common/container';
import { applyDocumentLanguage } from '../../common/text';
import { getBackendClient } from '../../online/backend/client';
import { getAuthService } from '../auth/session';
import { isDesktop } from '../desktop/bridge';
import { decideGameView, setInGame, watchGameClosed } from './gameView';
import { fetchLaunchStatus } from './launchStatus';
import { loadTitleTheme, preloadPicture } from './theme';
import { TitleController } from './TitleController';
import { TitleScreen } from './TitleScreen';

function openSessionStorage(): KeyValueStorage | null {
  try {
    return typeof sessionStorage === 'undefined' ? null : sessionStorage;
  } catch {
    return null;
  }
}

/** The game proper, loaded on demand so the title screen paints at once. */
async function openGame(root: HTMLElement, session: KeyValueStorage | null): Promise<void> {
  const client = getBackendClient();
  if (client) {
    watchGameClosed({
      fetchStatus: () => fetchLaunchStatus(client),
      onClosed: () => {
        setInGame(session, false);
        location.reload();
      },
      signals: window,
      visibility: document,
      isVisible: () => document.visibilityState === 'visible',
    });
  }
  const { startGameView } = await import('../game/startGameView');
  await startGameView(root);
}

function showTitle(root: HTMLElement, session: KeyValueStorage | null, local: KeyValueStorage | null, toLauncher?: () => void): TitleController {
  const client = getBackendClient();
  const holder = document.createElement('div');
  holder.className = 'title-root';
  root.replaceChildren(holder);
  const controller = new TitleController({
    auth: getAuthService(),
    session,
    local,
    fetchStatus: () => fetchLaunchStatus(client),
    onEnter: () => {
      render(null, holder);
      void openGame(root, session);
    },
  });
  render(<TitleScreen controller={controller} providers={isDesktop() && client !== null} reload={() => location.reload()} toLauncher={toLauncher} />, holder);
  void loadTitleTheme({
    storage: local,
    async fetchTheme() {
      if (!client) throw new Error('no backend');
      const { data, error } = await client.rpc('login_theme');
      if (error) throw error;
      return data;
    },
    preload: (url) => preloadPicture(url),
    apply: (theme) => controller.setTheme(theme),
  });
  void controller.start();
  return controller;
}

/** Opens the game view: the title screen, or the game when this window was already in it. */
export async function startTitleOrGame(root: HTMLElement, { toLauncher }: { toLauncher?: () => void } = {}): Promise<void> {
  applyDocumentLanguage();
  const session = openSessionStorage();
  const local = openLocalStorage();
  const auth = getAuthService();
  const view = await decideGameView({
    session,
    local,
    hasBackend: auth.hasBackend,
    hasSession: async () => (await auth.refresh()).kind !== 'none',
  });
  if (view === 'game') await openGame(root, session);
  else showTitle(root, session, local, toLauncher);
}

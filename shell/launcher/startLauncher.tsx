// The launcher's start: the frame off (the launcher draws its own title bar), the server checks every
// 60 s, the news, and the hand-over to the game view and back. A window that was in the game before a
// reload goes straight back into it.
import './launcher.css';
import { render } from 'preact';
import { getLanguage } from '../../common/text';
import { getBackendClient } from '../../online/backend/client';
import { startContentDelivery } from '../content/program';
import type { ContentController } from '../content/ContentController';
import { backendConfig } from '../../online/backend/config';
import { openInstallFolder, windowOps } from '../desktop/bridge';
import { exitSteps } from '../desktop/exit';
import type { DesktopWindow } from '../desktop/window';
import { primaryButton, updateBanner } from '../update/banner';
import { appUpdateChannel, startAppUpdates } from '../update/program';
import type { DownloadedFilesProps } from './DeliveryViews';
import { createHandOff, ViewStore } from './handOff';
import { Launcher } from './Launcher';
import { loadPosts } from './news';
import { builtInPosts, type Post } from './posts';
import { CHECK_EVERY_MS, checkAccounts, checkGameServer, type CheckState } from './serviceChecks';

function openSessionStorage(): Storage | null {
  try {
    return sessionStorage;
  } catch {
    return null;
  }
}

/** Opens the game view (title screen first) in `root`; `toLauncher` is the way back. */
export type OpenGame = (root: HTMLElement, toLauncher: () => void) => Promise<void>;

export function startLauncher(root: HTMLElement, win: DesktopWindow, openGame: OpenGame): void {
  const view = new ViewStore();
  const handOff = createHandOff({
    view,
    session: openSessionStorage(),
    setDecorations: (on) => windowOps.setDecorations(on),
    saveGame: () => exitSteps.runSaves(),
    // the game view holds the world, the farm and the connections: a fresh page drops them all
    dropGame: () => location.reload(),
  });
  const launcherRoot = document.createElement('div');
  launcherRoot.className = 'launcher-root';
  const gameRoot = document.createElement('div');
  gameRoot.className = 'game-root';
  root.replaceChildren(launcherRoot, gameRoot);

  const config = backendConfig();
  const deps = { fetch: (input: RequestInfo | URL, init?: RequestInit) => fetch(input, init), now: () => performance.now() };
  let status: { game: CheckState; accounts: CheckState } = { game: { kind: 'checking' }, accounts: { kind: 'checking' } };
  let posts: Post[] = [];
  let checking = false;
  let content: ContentController | null = null;
  let files: { cacheInfo: DownloadedFilesProps['cacheInfo']; clear: DownloadedFilesProps['clear'] } | null = null;
  const updates = startAppUpdates();
  let updateChannel: string | null = null;

  // Play waits for the app update's verdict and for content the game can use.
  const contentPlayable = () => content === null || content.isPlayable;
  const primary = () => (updates ? primaryButton(updates.primaryAction(), contentPlayable()) : primaryButton({ kind: 'play' }, contentPlayable()));
  const runPrimary = () => {
    const button = primary();
    if (button.disabled) return;
    if (button.does === 'play') void handOff.play();
    else if (button.does === 'install') void updates?.install();
    else if (button.does === 'check') void updates?.check();
  };
  const updateOps = {
    check: () => void updates?.check(),
    install: () => void updates?.install(),
    cancel: () => void updates?.cancel(),
    retry: () => void updates?.retry(),
  };

  const paint = () => {
    if (view.getSnapshot() !== 'launcher') return;
    const snapshot = updates?.getSnapshot();
    render(
      <Launcher
        win={win}
        startDragging={() => void windowOps.startDragging().catch((error: unknown) => console.warn('[desktop] the window cannot be dragged:', error))}
        toggleMaximize={() => void windowOps.toggleMaximize().catch(() => undefined)}
        posts={posts}
        status={status}
        refresh={() => void check(true)}
        primary={primary()}
        runPrimary={runPrimary}
        content={content?.getSnapshot() ?? null}
        now={() => Date.now()}
        retryContent={() => void content?.retry()}
        updates={
          updates && snapshot
            ? { snapshot, banner: updateBanner(snapshot, updates.requirementInForce()), busy: updates.busy, channel: updateChannel }
            : null
        }
        updateOps={updateOps}
        files={content && files ? { content: content.getSnapshot(), busy: content.busy, ...files } : null}
        openFolder={() => void openInstallFolder().catch(() => undefined)}
        flavor={__QUILLOWMEADE_BUILD__.flavor}
        version={__QUILLOWMEADE_BUILD__.version}
        channel={__QUILLOWMEADE_BUILD__.contentChannel}
      />,
      launcherRoot,
    );
  };

  const check = async (showChecking: boolean) => {
    if (checking) return;
    checking = true;
    if (showChecking) {
      status = { game: { kind: 'checking' }, accounts: { kind: 'checking' } };
      paint();
    }
    const [game, accounts] = await Promise.all([
      checkGameServer(deps, __QUILLOWMEADE_BUILD__.webOrigin),
      config ? checkAccounts(deps, config.origin, config.publicKey) : Promise.resolve<CheckState>({ kind: 'offline' }),
    ]);
    status = { game, accounts };
    checking = false;
    paint();
  };

  view.subscribe(() => {
    if (view.getSnapshot() === 'game') {
      render(null, launcherRoot);
      launcherRoot.hidden = true;
      void openGame(gameRoot, () => void handOff.backToLauncher());
    }
  });

  // A reload in the game goes straight back to it, unless a required app update holds Play (the
  // requirement is remembered, so this holds before the check answers, and offline).
  if (handOff.wasInGame() && !updates?.requirementInForce()) {
    void handOff.play();
    return;
  }
  updates?.subscribe(paint);
  void appUpdateChannel().then((channel) => {
    updateChannel = channel;
    paint();
  });
  void startContentDelivery().then((controller) => {
    content = controller;
    if (controller) {
      files = {
        cacheInfo: () => controller.cacheInfo(),
        clear: async () => {
          await controller.clearCache();
          void controller.start();
        },
      };
    }
    controller?.subscribe(paint);
    paint();
  });
  window.addEventListener('online', () => {
    void content?.wentOnline();
    void updates?.wentOnline();
  });
  void windowOps.setDecorations(false).catch(() => undefined);
  posts = builtInPosts(getLanguage());
  paint();
  void loadPosts(getBackendClient(), getLanguage()).then((loaded) => {
    posts = loaded;
    paint();
  });
  void check(false);
  setInterval(() => void check(false), CHECK_EVERY_MS);
}

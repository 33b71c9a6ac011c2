// The launcher: a fixed design canvas scaled to the window, with the navigation bar (logo, views, the
// custom title bar's drag region and window buttons), Home (server status, latest news, latest version),
// the News, Events, Patch Notes and Settings views, the content status bar and the Play area.
import { useEffect, useState } from 'preact/hooks';
import { getLanguage, setLanguage, t, type Language } from '../../common/text';
import type { ContentSnapshot } from '../content/ContentController';
import type { DesktopWindow } from '../desktop/window';
import type { AppUpdateSnapshot } from '../update/AppUpdateController';
import type { Banner, PrimaryButton } from '../update/banner';
import { filesState, CONTENT_TEXTS, type FilesState } from './contentLine';
import {
  AppUpdatesPanel,
  ContentBar,
  DownloadedFilesPanel,
  UpdateBanner,
  type DownloadedFilesProps,
  type UpdateOps,
} from './DeliveryViews';
import type { Post, PostTab } from './posts';
import type { CheckState } from './serviceChecks';
import { LAUNCHER_TEXTS as T } from './texts';

export const CANVAS = { width: 1663, height: 946 };

export type LauncherView = 'home' | 'news' | 'events' | 'patch' | 'settings';
const NAV: LauncherView[] = ['home', 'news', 'events', 'patch', 'settings'];
const TAB_OF_VIEW: Partial<Record<LauncherView, PostTab>> = { news: 'news', events: 'events', patch: 'updates' };
const VIEW_OF_TAB: Record<PostTab, LauncherView> = { news: 'news', events: 'events', updates: 'patch' };

export interface LauncherProps {
  win: DesktopWindow;
  startDragging(): void;
  toggleMaximize(): void;
  posts: Post[];
  status: { game: CheckState; accounts: CheckState };
  refresh(): void;
  /** The big button: Play, or what the app update needs first. */
  primary: PrimaryButton;
  runPrimary(): void;
  /** Content delivery; null in a build without it (the built-in files are played). */
  content: ContentSnapshot | null;
  now(): number;
  retryContent(): void;
  /** The app-update controller's state; null where the build has no updater. */
  updates: { snapshot: AppUpdateSnapshot; banner: Banner | null; busy: boolean; channel: string | null } | null;
  updateOps: UpdateOps;
  /** The downloaded-files panel of Settings; null without content delivery. */
  files: DownloadedFilesProps | null;
  openFolder(): void;
  flavor: string;
  version: string;
  channel: string;
}

function useScale(): number {
  const measure = () => Math.min(window.innerWidth / CANVAS.width, window.innerHeight / CANVAS.height);
  const [scale, setScale] = useState(measure);
  useEffect(() => {
    const onResize = () => setScale(measure());
    window.addEventListener('resize', onResize);
    return () => window.removeEventListener('resize', onResize);
  }, []);
  return scale;
}

function StatusRow({ label, state, testId }: { label: string; state: CheckState | 'files'; testId: string }) {
  let word: string;
  let detail = '';
  let tone: string;
  if (state === 'files') {
    word = t(T.offline);
    detail = t(T.installedFiles);
    tone = 'warn';
  } else if (state.kind === 'checking') {
    word = t(T.checking);
    tone = 'busy';
  } else if (state.kind === 'offline') {
    word = t(T.offline);
    detail = t(T.unreachable);
    tone = 'bad';
  } else {
    word = t(state.kind === 'online' ? T.online : T.notOpen);
    detail = `${state.latencyMs} ms`;
    tone = state.kind === 'online' ? 'good' : 'warn';
  }
  return (
    <li class={`status-row ${tone}`} data-testid={testId}>
      <span class="status-dot" />
      <span class="status-label">{label}</span>
      <b>{word}</b>
      <small>{detail}</small>
    </li>
  );
}

function FilesRow({ state }: { state: FilesState }) {
  if (state.kind === 'builtin') return <StatusRow label={t(T.gameFiles)} state="files" testId="status-files" />;
  const look: Record<Exclude<FilesState['kind'], 'builtin'>, [string, string]> = {
    ready: ['good', t(T.online)],
    offline: ['bad', t(T.offline)],
    idle: ['warn', '—'],
    checking: ['busy', t(T.checking)],
    error: ['bad', t(CONTENT_TEXTS.error)],
  };
  const [tone, word] = look[state.kind];
  return (
    <li class={`status-row ${tone}`} data-testid="status-files" title={state.kind === 'error' ? state.message : undefined}>
      <span class="status-dot" />
      <span class="status-label">{t(T.gameFiles)}</span>
      <b>{word}</b>
      <small>{state.kind === 'error' ? state.message : ''}</small>
    </li>
  );
}

function PostList({ posts, selected, onSelect, empty }: { posts: Post[]; selected: Post | null; onSelect(p: Post): void; empty: string }) {
  if (posts.length === 0) return <p class="launcher-empty">{empty}</p>;
  return (
    <div class="post-split">
      <ul class="post-list">
        {posts.map((p) => (
          <li key={p.id}>
            <button class={`post-item ${selected?.id === p.id ? 'on' : ''}`} data-testid={`post-${p.id}`} onClick={() => onSelect(p)}>
              <b>{p.title}</b>
              {p.tag && <span class="post-tag">{p.tag}</span>}
              <small>{p.day}</small>
              <span class="post-summary">{p.summary}</span>
            </button>
          </li>
        ))}
      </ul>
      {selected && (
        <article class="post-detail" data-testid="post-detail">
          <h2>{selected.title}</h2>
          <p class="post-meta">
            {selected.day}
            {selected.tag && <span class="post-tag">{selected.tag}</span>}
          </p>
          <p class="post-lead">{selected.summary}</p>
          {selected.body.map((line, i) => (
            <p key={i}>{line}</p>
          ))}
        </article>
      )}
    </div>
  );
}

export function Launcher(props: LauncherProps) {
  const { win, posts, status, flavor } = props;
  const scale = useScale();
  const [view, setView] = useState<LauncherView>('home');
  const [selected, setSelected] = useState<Record<string, string>>({});
  const [fullscreen, setFullscreen] = useState(false);
  useEffect(() => {
    void win.isFullscreen().then(setFullscreen, () => undefined);
    return win.onFullscreenChange(setFullscreen);
  }, [win]);

  const open = (post: Post) => {
    const target = VIEW_OF_TAB[post.tab];
    setSelected((s) => ({ ...s, [target]: post.id }));
    setView(target);
  };
  const tabPosts = (tab: PostTab) => posts.filter((p) => p.tab === tab);
  const latestUpdates = tabPosts('updates');
  const language = getLanguage();
  const changeLanguage = (next: Language) => {
    if (next === language) return;
    setLanguage(next);
    location.reload();
  };

  let content: preact.JSX.Element;
  if (view === 'home') {
    content = (
      <>
        <section class="launcher-panel status-panel" data-testid="server-status">
          <header>
            <h2>{t(T.status)}</h2>
            <button class="launcher-link" data-testid="status-refresh" onClick={props.refresh}>
              {t(T.refresh)}
            </button>
          </header>
          <ul>
            <StatusRow label={t(T.gameServer)} state={status.game} testId="status-game" />
            <StatusRow label={t(T.accounts)} state={status.accounts} testId="status-accounts" />
            <FilesRow state={filesState(props.content)} />
          </ul>
        </section>
        <section class="launcher-panel news-panel" data-testid="latest-news">
          <header>
            <h2>{t(T.latestNews)}</h2>
            <button class="launcher-link" onClick={() => setView('news')}>
              {t(T.viewAll)} ›
            </button>
          </header>
          {posts.length === 0 && <p class="launcher-empty">{t(T.noNews)}</p>}
          {posts.slice(0, 3).map((p, i) => (
            <button key={p.id} class="news-card" onClick={() => open(p)} data-testid={`home-post-${i}`}>
              <span class={`news-thumb ${p.tab}`} style={p.image ? { backgroundImage: `url(${p.image})` } : undefined} />
              <span class="news-text">
                {i === 0 && <span class="news-new">NEW</span>}
                <b>{p.title}</b>
                <small>{p.day}</small>
                <span>{p.summary}</span>
              </span>
            </button>
          ))}
          {posts.some((p) => p.builtIn) && <p class="launcher-note" data-testid="built-in-news">{t(T.builtInNews)}</p>}
        </section>
        <section class="launcher-panel version-panel" data-testid="latest-version">
          <h2>Quillowmeade V{props.version}</h2>
          {latestUpdates[0] ? (
            <button class="version-lead" onClick={() => open(latestUpdates[0]!)}>
              <small>{latestUpdates[0].day}</small>
              <span>{latestUpdates[0].summary}</span>
            </button>
          ) : (
            <p class="launcher-empty">{t(T.noPatchNotes)}</p>
          )}
          <div class="version-thumbs">
            {latestUpdates.slice(1, 5).map((p) => (
              <button key={p.id} class="version-thumb" onClick={() => open(p)} title={p.title}>
                <span class="news-thumb updates" />
                <small>{p.title}</small>
              </button>
            ))}
          </div>
        </section>
      </>
    );
  } else if (view === 'settings') {
    content = (
      <section class="launcher-panel content-view settings-view" data-testid="launcher-settings">
        <h2>{t(T.nav.settings)}</h2>
        <div class="settings-column">
          <h3>{t(T.language)}</h3>
          <div class="launcher-choice">
            {(['th', 'en'] as const).map((l) => (
              <button key={l} class={language === l ? 'on' : ''} data-testid={`launcher-language-${l}`} onClick={() => changeLanguage(l)}>
                {l === 'th' ? 'ภาษาไทย' : 'English'}
              </button>
            ))}
          </div>
          <p class="launcher-note">{t(T.languageHint)}</p>
          <h3>{t(T.display)}</h3>
          <div class="launcher-choice">
            <button class={!fullscreen ? 'on' : ''} data-testid="launcher-windowed" onClick={() => void win.setFullscreen(false)}>
              {t(T.windowed)}
            </button>
            <button class={fullscreen ? 'on' : ''} data-testid="launcher-fullscreen" onClick={() => void win.setFullscreen(true)}>
              {t(T.fullscreenMode)}
            </button>
          </div>
          <p class="launcher-note">{t(T.displayHint)}</p>
        </div>
        {props.updates && (
          <div class="settings-column">
            <h3>{t(T.appUpdates)}</h3>
            <AppUpdatesPanel snapshot={props.updates.snapshot} channel={props.updates.channel} busy={props.updates.busy} ops={props.updateOps} />
          </div>
        )}
        {props.files && (
          <div class="settings-column">
            <h3>{t(T.downloadedFiles)}</h3>
            <DownloadedFilesPanel {...props.files} />
          </div>
        )}
      </section>
    );
  } else {
    const tab = TAB_OF_VIEW[view]!;
    const list = tabPosts(tab);
    const chosen = list.find((p) => p.id === selected[view]) ?? list[0] ?? null;
    const empty = t(tab === 'news' ? T.noNews : tab === 'events' ? T.noEvents : T.noPatchNotes);
    content = (
      <section class="launcher-panel content-view" data-testid={`launcher-${view}`}>
        <PostList posts={list} selected={chosen} onSelect={(p) => setSelected((s) => ({ ...s, [view]: p.id }))} empty={empty} />
      </section>
    );
  }

  return (
    <div class="launcher-stage">
      <div class="launcher-canvas" style={{ transform: `translate(-50%, -50%) scale(${scale})` }} data-testid="launcher">
        <div class="nav-art" />
        <div
          class="drag-region"
          data-testid="drag-region"
          onPointerDown={(e) => {
            if (e.button === 0 && e.pointerType === 'mouse') props.startDragging();
          }}
          onDblClick={props.toggleMaximize}
        />
        <button class="launcher-logo" data-testid="launcher-logo" onClick={() => setView('home')}>
          Quillowmeade
        </button>
        <nav class="launcher-nav">
          {NAV.map((v) => (
            <button key={v} class={view === v ? 'on' : ''} data-testid={`nav-${v}`} onClick={() => setView(v)}>
              {t(T.nav[v])}
            </button>
          ))}
        </nav>
        {flavor !== 'release' && (
          <span class="flavor-badge" title={t(T.testBuild)}>
            {flavor === 'qa' ? 'QA build' : 'Dev build'}
          </span>
        )}
        <div class="window-buttons">
          <button aria-label={t(T.minimize)} title={t(T.minimize)} data-testid="window-minimize" onClick={() => void win.minimize()}>
            ─
          </button>
          <button aria-label={t(T.fullscreen)} title={t(T.fullscreen)} data-testid="window-fullscreen" onClick={() => void win.setFullscreen(!fullscreen)}>
            {fullscreen ? '❐' : '□'}
          </button>
          <button class="close" aria-label={t(T.close)} title={t(T.close)} data-testid="window-close" onClick={() => void win.close()}>
            ✕
          </button>
        </div>
        {content}
        {props.updates?.banner && <UpdateBanner banner={props.updates.banner} ops={props.updateOps} />}
        <ContentBar
          content={props.content}
          now={props.now}
          retry={props.retryContent}
          openSettings={() => setView('settings')}
          version={props.version}
          channel={props.channel}
        />
        <div class="play-area">
          <button
            class={`play-button ${props.primary.does ?? 'waiting'}`}
            data-testid="launcher-play"
            data-does={props.primary.does ?? ''}
            disabled={props.primary.disabled}
            onClick={props.runPrimary}
          >
            {props.primary.does === 'play' && <span class="play-triangle" aria-hidden="true" />}
            {t(props.primary.label)}
          </button>
          <button class="folder-button" title={t(T.openFolderHint)} aria-label={t(T.openFolderHint)} data-testid="open-folder" onClick={props.openFolder}>
            <svg class="folder-icon" viewBox="0 0 24 20" aria-hidden="true">
              <path d="M1 3h8l2 3h12v13H1z" fill="#f2c35c" stroke="#4a2c15" stroke-width="1.5" />
            </svg>
            <small>{t(T.openFolder)}</small>
          </button>
        </div>
      </div>
    </div>
  );
}

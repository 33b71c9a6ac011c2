// The launcher's views of content delivery and app updates: the content status bar, the update banner
// above it, and the App updates panel of Settings. Every control is a button (Tab, Enter and Space).
import { useEffect, useState } from 'preact/hooks';
import { formatSize } from '../../common/size';
import { getLanguage, t } from '../../common/text';
import type { ContentSnapshot } from '../content/ContentController';
import { allowsRetry, type AppUpdateSnapshot } from '../update/AppUpdateController';
import { BANNER_TEXTS, latestVersion, panelStatus, type Banner } from '../update/banner';
import { CONTENT_TEXTS, contentLine, type BarFill } from './contentLine';
import { LAUNCHER_TEXTS as T } from './texts';

function Bar({ fill, testId }: { fill: BarFill; testId: string }) {
  const percent = fill.kind === 'fill' ? fill.percent : undefined;
  return (
    <span class={`bar-progress ${fill.kind === 'pulse' ? 'pulse' : ''}`} role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={percent} data-testid={testId}>
      <span style={{ width: `${percent ?? 100}%` }} />
    </span>
  );
}

export interface ContentBarProps {
  content: ContentSnapshot | null;
  now(): number;
  retry(): void;
  openSettings(): void;
  version: string;
  channel: string;
}

export function ContentBar({ content, now, retry, openSettings, version, channel }: ContentBarProps) {
  const [, tick] = useState(0);
  const line = contentLine(content, now());
  // An automatic retry counts down in the line; the bar redraws itself twice a second meanwhile.
  useEffect(() => {
    if (!line.counting) return;
    const timer = setInterval(() => tick((n) => n + 1), 500);
    return () => clearInterval(timer);
  }, [line.counting]);
  const filesVersion = content?.playable?.source === 'verified' ? content.playable.version : t(T.installedFiles);
  return (
    <footer class="content-bar" data-testid="content-bar">
      <button class="bar-settings" aria-label={t(T.nav.settings)} title={t(T.nav.settings)} data-testid="bar-settings" onClick={openSettings}>
        ⚙
      </button>
      <span class="bar-version" title={filesVersion}>
        {t(T.gameVersion)} <b>{version}</b> · {t(T.updateChannel)} <b>{channel}</b>
      </span>
      <span class={`bar-status ${line.tone}`} role="status">
        <span class={`bar-check ${line.ready ? 'on' : ''}`} aria-hidden="true">
          ✔
        </span>
        <span data-testid="content-status" data-tone={line.tone}>
          {t(line.status)}
        </span>
        {line.action && (
          <button class="launcher-link bar-action" data-testid="content-action" onClick={retry}>
            {t(line.action === 'retry' ? CONTENT_TEXTS.retry : CONTENT_TEXTS.checkAgain)}
          </button>
        )}
      </span>
      <span class="bar-detail" data-testid="content-progress">
        {line.progress ? t(line.progress) : ''}
      </span>
      <Bar fill={line.bar} testId="content-bar-fill" />
    </footer>
  );
}

export interface UpdateOps {
  check(): void;
  install(): void;
  cancel(): void;
  retry(): void;
}

export function UpdateBanner({ banner, ops }: { banner: Banner; ops: UpdateOps }) {
  return (
    <section class={`update-banner ${banner.tone}`} data-testid="update-banner" data-tone={banner.tone} role="status">
      <div class="banner-lines">
        <b data-testid="banner-main">{t(banner.main)}</b>
        {banner.requirement && <small data-testid="banner-requirement">{t(banner.requirement)}</small>}
        {banner.progress && (
          <span class="banner-progress">
            <Bar fill={banner.progress.percent === null ? { kind: 'pulse' } : { kind: 'fill', percent: banner.progress.percent }} testId="banner-bar" />
            <small data-testid="banner-amounts">{banner.progress.amounts}</small>
          </span>
        )}
        {banner.notes && (
          <details class="banner-notes" data-testid="banner-notes">
            <summary>{t(banner.notes.title)}</summary>
            <p>{banner.notes.body}</p>
          </details>
        )}
      </div>
      {banner.button && (
        <button
          class={`banner-button ${banner.button}`}
          data-testid={`banner-${banner.button}`}
          onClick={banner.button === 'cancel' ? ops.cancel : banner.button === 'retry' ? ops.retry : ops.install}
        >
          {t(banner.button === 'cancel' ? BANNER_TEXTS.cancel : banner.button === 'retry' ? BANNER_TEXTS.retry : BANNER_TEXTS.updateNow)}
        </button>
      )}
    </section>
  );
}

export interface AppUpdatesPanelProps {
  snapshot: AppUpdateSnapshot;
  channel: string | null;
  busy: boolean;
  ops: UpdateOps;
}

/** A moment in the player's language (Thai dates count Buddhist years), on this PC's clock. */
const localTime = (ms: number) =>
  new Date(ms).toLocaleString(getLanguage() === 'th' ? 'th-TH' : 'en-GB', { dateStyle: 'medium', timeStyle: 'short' });

const BUSY_STATES = new Set(['checking', 'downloading', 'verifying', 'installing']);

export function AppUpdatesPanel({ snapshot, channel, busy, ops }: AppUpdatesPanelProps) {
  const s = snapshot.status;
  const installable = s.state === 'available' || (s.state === 'failed' && s.during === 'install' && s.release !== null && allowsRetry(s.kind));
  const rows: [string, string, string][] = [
    [t(T.installedVersion), snapshot.currentVersion, 'app-installed'],
    [t(T.latestVersion), latestVersion(snapshot), 'app-latest'],
    [t(T.appChannel), channel ?? '—', 'app-channel'],
    [t(T.appStatus), t(panelStatus(snapshot)), 'app-status'],
    [t(T.lastChecked), snapshot.lastCheckedAt === null ? '—' : localTime(snapshot.lastCheckedAt), 'app-checked'],
  ];
  return (
    <div class="app-updates" data-testid="app-updates">
      <dl>
        {rows.map(([label, value, testId]) => (
          <div key={testId} class={testId === 'app-status' && s.state === 'failed' ? 'failed' : ''}>
            <dt>{label}</dt>
            <dd data-testid={testId}>{value}</dd>
          </div>
        ))}
      </dl>
      <p class="launcher-note">{t(T.appUpdateNote)}</p>
      <div class="launcher-choice">
        <button data-testid="app-check" disabled={busy || BUSY_STATES.has(s.state)} onClick={ops.check}>
          {t(T.checkAppUpdates)}
        </button>
        {installable && (
          <button class="on" data-testid="app-install" onClick={s.state === 'failed' ? ops.retry : ops.install}>
            {t(T.installRestart)}
          </button>
        )}
        {s.state === 'downloading' && (
          <button data-testid="app-cancel" onClick={ops.cancel}>
            {t(BANNER_TEXTS.cancel)}
          </button>
        )}
      </div>
    </div>
  );
}

export interface CacheInfo {
  objects: number;
  bytesUsed: number | null;
  active: string | null;
  previous: string | null;
}

export interface DownloadedFilesProps {
  /** Any change of the content state: the figures are read again. */
  content: ContentSnapshot;
  busy: boolean;
  cacheInfo(): Promise<CacheInfo>;
  /** Clears the cache and starts the content check again. */
  clear(): Promise<void>;
}

export function DownloadedFilesPanel({ content, busy, cacheInfo, clear }: DownloadedFilesProps) {
  const [info, setInfo] = useState<CacheInfo | null>(null);
  const [asking, setAsking] = useState(false);
  const [clearing, setClearing] = useState(false);
  const [result, setResult] = useState<'cleared' | 'failed' | null>(null);
  useEffect(() => {
    let live = true;
    cacheInfo().then(
      (next) => live && setInfo(next),
      () => live && setInfo(null),
    );
    return () => {
      live = false;
    };
  }, [content, cacheInfo]);
  const run = async () => {
    setAsking(false);
    setClearing(true);
    try {
      await clear();
      setResult('cleared');
    } catch {
      setResult('failed');
    } finally {
      setClearing(false);
    }
  };
  const rows: [string, string, string][] = [
    [t(T.activeFiles), info?.active ?? '—', 'files-active'],
    [t(T.previousFiles), info?.previous ?? '—', 'files-previous'],
    [t(T.fileCount), info ? String(info.objects) : '—', 'files-count'],
    [t(T.storageUsed), info?.bytesUsed != null ? formatSize(info.bytesUsed) : '—', 'files-bytes'],
  ];
  return (
    <div class="app-updates downloaded-files" data-testid="downloaded-files">
      <dl>
        {rows.map(([label, value, testId]) => (
          <div key={testId}>
            <dt>{label}</dt>
            <dd data-testid={testId}>{value}</dd>
          </div>
        ))}
      </dl>
      <p class="launcher-note">{t(T.clearNote)}</p>
      {asking ? (
        <div class="launcher-choice" role="alertdialog" aria-label={t(T.clearAsk)}>
          <span class="clear-ask">{t(T.clearAsk)}</span>
          <button class="on" data-testid="files-clear-confirm" onClick={() => void run()}>
            {t(T.clearFiles)}
          </button>
          <button data-testid="files-clear-cancel" onClick={() => setAsking(false)}>
            {t(BANNER_TEXTS.cancel)}
          </button>
        </div>
      ) : (
        <div class="launcher-choice">
          <button data-testid="files-clear" disabled={busy || clearing} onClick={() => (setAsking(true), setResult(null))}>
            {t(T.clearDownloaded)}
          </button>
        </div>
      )}
      {result && (
        <p class={result === 'cleared' ? 'launcher-note' : 'launcher-note failed'} role="status" data-testid="files-result">
          {t(result === 'cleared' ? T.cleared : T.clearFailed)}
        </p>
      )}
    </div>
  );
}

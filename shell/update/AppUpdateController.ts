// The launcher's app-update controller over the host's self-updater: checks at start, offers a newer
// program, makes it mandatory when a verified minimum version is above the running one (kept 72 h
// through local storage, so it holds offline), follows download progress, and decides the launcher's
// primary action.
import type { KeyValueStorage } from '../../common/container';
import { Store } from '../../common/store';
import { systemScheduler, type Scheduler } from '../../common/timers';
import { errorKind } from '../desktop/bridge';
import { compareAppVersions, looksLikeVersion } from './appVersion';

export const REQUIRED_VERSION_KEY = 'quillowmeade-app-required-version';
export const REQUIREMENT_LIFETIME_MS = 72 * 60 * 60 * 1000;

export type FailureKind =
  | 'offline'
  | 'network'
  | 'timeout'
  | 'unavailable'
  | 'download'
  | 'signature'
  | 'manifest'
  | 'unsupported-platform'
  | 'not-configured'
  | 'install'
  | 'busy'
  | 'cancelled'
  | 'unknown';

const KNOWN: ReadonlySet<string> = new Set([
  'offline', 'network', 'timeout', 'unavailable', 'download', 'signature', 'manifest',
  'unsupported-platform', 'not-configured', 'install', 'busy', 'cancelled',
]);
const RETRYABLE: ReadonlySet<FailureKind> = new Set(['offline', 'network', 'timeout', 'unavailable', 'download', 'install', 'busy', 'unknown']);

export const failureKind = (error: unknown): FailureKind => {
  const kind = errorKind(error).trim();
  return (KNOWN.has(kind) ? kind : 'unknown') as FailureKind;
};
// How the host words an install whose new program did not start (host/src/updates/installer.cc).
const ROLLED_BACK = 'the previous version was restored';

export const allowsRetry = (kind: FailureKind): boolean => RETRYABLE.has(kind);

export interface Release {
  readonly version: string;
  readonly notes: string | null;
  readonly date: string | null;
  readonly minClientVersion: string | null;
  readonly mandatory: boolean;
}

export type UpdateStatus =
  | { readonly state: 'idle' }
  | { readonly state: 'checking' }
  | { readonly state: 'up-to-date'; readonly checkedAt: number }
  | { readonly state: 'available'; readonly release: Release }
  | { readonly state: 'downloading'; readonly release: Release; readonly downloaded: number; readonly total: number | null }
  | { readonly state: 'verifying'; readonly release: Release }
  | { readonly state: 'installing'; readonly release: Release }
  | { readonly state: 'offline' }
  | {
      readonly state: 'failed';
      readonly kind: FailureKind;
      readonly during: 'check' | 'install';
      readonly release: Release | null;
      /** The new program was installed but did not start, and the host put the running one back. */
      readonly rolledBack?: boolean;
    };

export interface Requirement {
  readonly version: string;
  readonly confirmedAt: number;
}

export interface AppUpdateSnapshot {
  readonly currentVersion: string;
  readonly status: UpdateStatus;
  readonly requirement: Requirement | null;
  readonly lastCheckedAt: number | null;
}

export type PrimaryAction =
  | { readonly kind: 'updating'; readonly phase: 'downloading' | 'verifying' | 'installing'; readonly percent: number | null }
  | { readonly kind: 'play' }
  | { readonly kind: 'update'; readonly release: Release }
  | { readonly kind: 'recheck'; readonly reason: 'refused' | 'offline' | 'failed' | 'checking' };

/** What the controller needs of the host (Part: the app-update commands and their progress event). */
export interface UpdateHost {
  invoke<T>(command: string): Promise<T>;
  listen(event: string, handler: (payload: unknown) => void): Promise<() => Promise<void>>;
}

export interface AppUpdateOptions {
  readonly currentVersion: string;
  readonly host: UpdateHost;
  readonly storage: KeyValueStorage;
  readonly online?: () => boolean;
  readonly scheduler?: Scheduler;
  /** Flushes the game's pending saves before the program is replaced. */
  readonly beforeInstall?: () => Promise<void>;
}

interface CheckAnswer {
  state: 'upToDate' | 'available';
  version?: string;
  notes?: string | null;
  date?: string | null;
  minClientVersion?: string | null;
  policy?: 'verified' | 'invalid' | 'none';
}

const BUSY = new Set(['checking', 'downloading', 'verifying', 'installing']);

export class AppUpdateController extends Store<AppUpdateSnapshot> {
  private status: UpdateStatus = { state: 'idle' };
  private requirement: Requirement | null;
  private lastCheckedAt: number | null = null;
  private readonly scheduler: Scheduler;

  constructor(private readonly options: AppUpdateOptions) {
    super();
    this.scheduler = options.scheduler ?? systemScheduler;
    this.requirement = this.readRequirement();
  }

  protected buildSnapshot(): AppUpdateSnapshot {
    return {
      currentVersion: this.options.currentVersion,
      status: this.status,
      requirement: this.requirement,
      lastCheckedAt: this.lastCheckedAt,
    };
  }

  get busy(): boolean {
    return BUSY.has(this.status.state);
  }

  /** The requirement while it still binds: confirmed under 72 h ago and above the running version. */
  requirementInForce(now = this.scheduler.now()): Requirement | null {
    const r = this.requirement;
    if (!r || now - r.confirmedAt >= REQUIREMENT_LIFETIME_MS) return null;
    return compareAppVersions(this.options.currentVersion, r.version) < 0 ? r : null;
  }

  primaryAction(now = this.scheduler.now()): PrimaryAction {
    const s = this.status;
    if (s.state === 'downloading') {
      const percent = s.total ? Math.min(100, Math.max(0, Math.floor((s.downloaded / s.total) * 100))) : null;
      return { kind: 'updating', phase: 'downloading', percent };
    }
    if (s.state === 'verifying' || s.state === 'installing') return { kind: 'updating', phase: s.state, percent: null };
    if (!this.requirementInForce(now)) return { kind: 'play' };
    if (s.state === 'available') return { kind: 'update', release: s.release };
    if (s.state === 'failed' && s.during === 'install' && s.release) {
      return allowsRetry(s.kind) ? { kind: 'update', release: s.release } : { kind: 'recheck', reason: 'refused' };
    }
    return { kind: 'recheck', reason: s.state === 'offline' ? 'offline' : s.state === 'failed' ? 'failed' : 'checking' };
  }

  blocksPlay(now = this.scheduler.now()): boolean {
    return this.primaryAction(now).kind !== 'play';
  }

  async check(): Promise<void> {
    if (this.busy) return;
    if (!this.isOnline()) return this.set({ state: 'offline' });
    this.set({ state: 'checking' });
    const t = this.scheduler.now();
    let answer: CheckAnswer;
    try {
      answer = await this.options.host.invoke<CheckAnswer>('app_update_check');
    } catch (error) {
      this.lastCheckedAt = t;
      if (!this.isOnline()) return this.set({ state: 'offline' });
      const kind = failureKind(error);
      return this.set({ state: 'failed', kind: kind === 'cancelled' ? 'unknown' : kind, during: 'check', release: null });
    }
    this.lastCheckedAt = t;
    if (answer.state === 'upToDate') {
      this.storeRequirement(null);
      return this.set({ state: 'up-to-date', checkedAt: t });
    }
    if (!looksLikeVersion(answer.version) || compareAppVersions(answer.version, this.options.currentVersion) <= 0) {
      return this.set({ state: 'failed', kind: 'manifest', during: 'check', release: null });
    }
    const min = answer.policy === 'verified' && looksLikeVersion(answer.minClientVersion) ? answer.minClientVersion : null;
    const mandatory = min !== null && compareAppVersions(this.options.currentVersion, min) < 0;
    this.storeRequirement(mandatory ? { version: min, confirmedAt: t } : null);
    this.set({
      state: 'available',
      release: { version: answer.version, notes: answer.notes ?? null, date: answer.date ?? null, minClientVersion: min, mandatory },
    });
  }

  async install(): Promise<void> {
    const s = this.status;
    const release = s.state === 'available' || (s.state === 'failed' && s.during === 'install') ? s.release : null;
    if (!release || this.busy) return;
    this.set({ state: 'downloading', release, downloaded: 0, total: null });
    let stop: (() => Promise<void>) | null = null;
    try {
      stop = await this.options.host.listen('app-update-progress', (payload) => this.onProgress(release, payload));
      await this.options.beforeInstall?.();
      await this.options.host.invoke('app_update_install');
      this.set({ state: 'failed', kind: 'install', during: 'install', release });
    } catch (error) {
      const kind = failureKind(error);
      if (kind === 'cancelled') this.set({ state: 'available', release });
      else {
        const rolledBack = kind === 'install' && String(error).includes(ROLLED_BACK);
        this.set({ state: 'failed', kind: this.isOnline() ? kind : 'offline', during: 'install', release, ...(rolledBack ? { rolledBack } : {}) });
      }
    } finally {
      await stop?.().catch(() => undefined);
    }
  }

  async cancel(): Promise<void> {
    if (this.status.state !== 'downloading') return;
    await this.options.host.invoke('app_update_cancel').catch(() => undefined);
  }

  retry(): Promise<void> {
    const s = this.status;
    return s.state === 'failed' && s.during === 'install' && s.release ? this.install() : this.check();
  }

  wentOnline(): Promise<void> | undefined {
    return this.status.state === 'offline' ? this.check() : undefined;
  }

  private onProgress(release: Release, payload: unknown): void {
    const p = payload as { phase?: string; downloaded?: number; total?: number | null } | null;
    if (p?.phase === 'downloading') {
      this.set({ state: 'downloading', release, downloaded: Number(p.downloaded) || 0, total: typeof p.total === 'number' ? p.total : null });
    } else if (p?.phase === 'verifying') {
      this.set({ state: 'verifying', release });
    } else {
      this.set({ state: 'installing', release });
    }
  }

  private isOnline(): boolean {
    return this.options.online?.() ?? true;
  }

  private set(status: UpdateStatus): void {
    this.status = status;
    this.changed();
  }

  private readRequirement(): Requirement | null {
    try {
      const raw = this.options.storage.getItem(REQUIRED_VERSION_KEY);
      if (raw === null) return null;
      const value = JSON.parse(raw) as Partial<Requirement> | null;
      if (
        value &&
        looksLikeVersion(value.version) &&
        typeof value.confirmedAt === 'number' &&
        Number.isFinite(value.confirmedAt) &&
        compareAppVersions(this.options.currentVersion, value.version) < 0
      ) {
        return { version: value.version, confirmedAt: value.confirmedAt };
      }
    } catch {
      // unreadable: removed below
    }
    this.forget();
    return null;
  }

  private storeRequirement(requirement: Requirement | null): void {
    this.requirement = requirement;
    if (!requirement) return this.forget();
    try {
      this.options.storage.setItem(REQUIRED_VERSION_KEY, JSON.stringify(requirement));
    } catch {
      // kept in memory for this run
    }
  }

  private forget(): void {
    try {
      this.options.storage.removeItem(REQUIRED_VERSION_KEY);
    } catch {
      // nothing stored that could be removed
    }
  }
}

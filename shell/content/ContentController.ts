// The launcher's view of content delivery: one run at a time, phases as states, automatic retries
// after 5, 15 and 45 s for retryable failures, a download speed over the last 3 s, and the resolver
// the game takes when it starts (and which is never disposed while the game uses it).
import { Store } from '../../common/store';
import { systemScheduler, type Scheduler, type TimerHandle } from '../../common/timers';
import { AssetError, type AssetErrorKind } from './AssetError';
import { EMPTY_POINTER } from './assetCache';
import { startContent, type ContentStart } from './contentStart';
import type { Phase, Progress, UpdateDeps } from './contentUpdate';
import { checkManifest } from './manifest';
import type { AssetResolver, ObjectUrls } from './resolver';

export const RETRY_DELAYS_MS = [5_000, 15_000, 45_000] as const;
const SPEED_WINDOW_MS = 3_000;
const SPEED_SETTLE_MS = 250;

export type ContentStatus =
  | { readonly state: 'idle' }
  | { readonly state: 'checking'; readonly retry: boolean }
  | { readonly state: 'downloading'; readonly progress: Progress; readonly bytesPerSecond: number | null }
  | { readonly state: 'verifying' }
  | { readonly state: 'applying' }
  | { readonly state: 'retrying' }
  | { readonly state: 'ready'; readonly version: string; readonly source: 'cache' | 'update' }
  | { readonly state: 'offline'; readonly version: string | null }
  | {
      readonly state: 'error';
      readonly kind: AssetErrorKind;
      readonly message: string;
      readonly version: string | null;
      readonly nextRetryAt: number | null;
    };

export type Playable = null | { readonly source: 'verified'; readonly version: string } | { readonly source: 'builtin' };

export interface ContentSnapshot {
  readonly status: ContentStatus;
  readonly playable: Playable;
  readonly resolver: AssetResolver | null;
  readonly downloadedBytes: number;
  readonly lastCheckedAt: number | null;
}

const BUSY = new Set(['checking', 'downloading', 'verifying', 'applying', 'retrying']);

/** Bytes per second over a sliding window; nothing until the window holds 250 ms. */
export class SpeedMeter {
  private samples: { at: number; bytes: number }[] = [];

  reset(): void {
    this.samples = [];
  }

  sample(at: number, bytes: number): number | null {
    this.samples.push({ at, bytes });
    while (this.samples.length > 2 && at - this.samples[1]!.at >= SPEED_WINDOW_MS) this.samples.shift();
    const oldest = this.samples[0]!;
    const elapsed = at - oldest.at;
    if (elapsed < SPEED_SETTLE_MS) return null;
    return Math.max(0, ((bytes - oldest.bytes) * 1000) / elapsed);
  }
}

export interface ContentControllerOptions {
  /** The update run's dependencies without its phase callback. */
  readonly deps: Omit<UpdateDeps, 'onPhase'>;
  readonly scheduler?: Scheduler;
  readonly urls?: ObjectUrls;
}

export class ContentController extends Store<ContentSnapshot> {
  private status: ContentStatus = { state: 'idle' };
  private playable: Playable = null;
  private resolver: AssetResolver | null = null;
  private gameUsesResolver = false;
  private downloadedBytes = 0;
  private lastCheckedAt: number | null = null;
  private failures = 0;
  private running: Promise<void> | null = null;
  /** The background clean-up after a version became ready; the cache's figures wait for it. */
  private cleaning: Promise<void> = Promise.resolve();
  private retryTimer: TimerHandle | null = null;
  private readonly speed = new SpeedMeter();
  private readonly scheduler: Scheduler;

  constructor(private readonly options: ContentControllerOptions) {
    super();
    this.scheduler = options.scheduler ?? systemScheduler;
  }

  protected buildSnapshot(): ContentSnapshot {
    return {
      status: this.status,
      playable: this.playable,
      resolver: this.resolver,
      downloadedBytes: this.downloadedBytes,
      lastCheckedAt: this.lastCheckedAt,
    };
  }

  /** A check, download or retry is running. */
  get busy(): boolean {
    return BUSY.has(this.status.state);
  }

  /** Play needs something playable and no run in progress. */
  get isPlayable(): boolean {
    return this.playable !== null && !BUSY.has(this.status.state);
  }

  start(): Promise<void> {
    this.cancelRetry();
    return (this.running ??= this.run().finally(() => (this.running = null)));
  }

  retry(): Promise<void> {
    if (this.running) return this.running;
    this.set({ state: 'retrying' });
    return this.start();
  }

  wentOnline(): Promise<void> | undefined {
    return this.status.state === 'offline' || this.status.state === 'error' ? this.retry() : undefined;
  }

  takeResolver(): AssetResolver | null {
    this.gameUsesResolver = this.resolver !== null;
    return this.resolver;
  }

  releaseResolver(): void {
    this.gameUsesResolver = false;
  }

  async clearCache(): Promise<void> {
    if (this.gameUsesResolver) throw new AssetError('storage', 'the game is still using the downloaded files');
    await this.running;
    this.cancelRetry();
    this.resolver?.dispose();
    this.resolver = null;
    const { cache } = this.options.deps;
    await cache.commit(EMPTY_POINTER);
    await cache.cleanup(new Set(), new Set());
    this.failures = 0;
    this.downloadedBytes = 0;
    this.status = { state: 'idle' };
    this.playable = { source: 'builtin' };
    this.changed();
  }

  async cacheInfo(): Promise<{ objects: number; bytesUsed: number | null; active: string | null; previous: string | null }> {
    const { cache, estimate } = this.options.deps;
    await this.cleaning;
    const [objects, pointer, usage] = await Promise.all([
      cache.objectCount(),
      cache.readPointer(),
      estimate ? estimate().catch(() => undefined) : Promise.resolve(undefined),
    ]);
    return { objects, bytesUsed: usage?.usage ?? null, ...pointer };
  }

  private set(status: ContentStatus): void {
    this.status = status;
    this.changed();
  }

  private onPhase = (phase: Phase, progress?: Progress): void => {
    if (phase === 'checking') {
      this.speed.reset();
      this.set({ state: 'checking', retry: this.failures > 0 });
    } else if (phase === 'downloading' && progress) {
      this.downloadedBytes = progress.doneBytes;
      this.set({ state: 'downloading', progress, bytesPerSecond: this.speed.sample(this.scheduler.now(), progress.doneBytes) });
    } else if (phase !== 'downloading') {
      this.set({ state: phase });
    }
  };

  private async run(): Promise<void> {
    const result: ContentStart = await startContent({ ...this.options.deps, onPhase: this.onPhase }, this.options.urls);
    this.lastCheckedAt = this.scheduler.now();
    if (result.resolver) {
      if (!this.gameUsesResolver) this.resolver?.dispose();
      this.resolver = result.resolver;
      this.playable = { source: 'verified', version: result.version! };
    } else {
      this.playable = { source: 'builtin' };
    }
    if (result.resolver && !result.error) {
      this.failures = 0;
      this.set({ state: 'ready', version: result.version!, source: result.source! });
      this.cleaning = this.cleaning.then(() => this.cleanup()).catch(() => undefined);
      return;
    }
    this.fail(result.error ?? new AssetError('integrity', 'no verified content on this device'), result.version);
  }

  private fail(error: AssetError, version: string | null): void {
    const online = this.options.deps.online?.() ?? true;
    if (error.kind === 'offline' || !online) {
      this.set({ state: 'offline', version });
      return;
    }
    const delay = error.retryable ? RETRY_DELAYS_MS[this.failures] : undefined;
    this.failures += 1;
    let nextRetryAt: number | null = null;
    if (delay !== undefined) {
      nextRetryAt = this.scheduler.now() + delay;
      this.retryTimer = this.scheduler.setTimeout(() => {
        this.retryTimer = null;
        void this.retry();
      }, delay);
    }
    this.set({ state: 'error', kind: error.kind, message: error.message, version, nextRetryAt });
  }

  private cancelRetry(): void {
    if (this.retryTimer !== null) this.scheduler.clearTimeout(this.retryTimer);
    this.retryTimer = null;
  }

  /** Keeps every object of the active and previous manifests (optional packs too) and nothing else. */
  private async cleanup(): Promise<void> {
    const { cache, config } = this.options.deps;
    const pointer = await cache.readPointer();
    const keepObjects = new Set<string>();
    const keepManifests = new Set<string>();
    for (const version of [pointer.active, pointer.previous]) {
      if (!version) continue;
      const stored = await cache.readManifest(version);
      if (!stored) continue;
      keepManifests.add(version);
      const manifest = await checkManifest(stored.manifest, config);
      for (const file of manifest.files) keepObjects.add(file.sha256);
    }
    await cache.cleanup(keepObjects, keepManifests);
  }
}

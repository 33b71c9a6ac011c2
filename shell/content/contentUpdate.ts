// One content check: read what the cache can already play, ask the content server for the latest
// version, download only the missing objects of its required packs (six at a time, each verified by
// size and SHA-256 before it is stored), then activate manifest and pointer in one transaction.
// Any failure leaves the active version as it was.
import { AssetError } from './AssetError';
import type { AssetCache, Pointer } from './assetCache';
import type { FetchLike } from './hostFetch';
import {
  checkManifest,
  importTrustedKeys,
  needsNewerClient,
  parseLatest,
  sha256Hex,
  verifyManifestSignature,
  type ContentConfig,
  type Manifest,
  type TrustedKey,
} from './manifest';
import { compareContentVersions, parseContentVersion } from './versions';

const META_RETRIES = 3;
const META_TIMEOUT_MS = 15_000;
const OBJECT_RETRIES = 3;
const OBJECT_TIMEOUT_MS = 30_000;
export const DEFAULT_CONCURRENCY = 6;

export type Phase = 'checking' | 'downloading' | 'verifying' | 'applying';

export interface Progress {
  doneBytes: number;
  totalBytes: number;
  doneFiles: number;
  totalFiles: number;
}

export interface UpdateDeps {
  readonly config: ContentConfig;
  readonly cache: AssetCache;
  readonly fetch: FetchLike;
  readonly online?: () => boolean;
  readonly sleep?: (ms: number) => Promise<void>;
  readonly random?: () => number;
  readonly concurrency?: number;
  readonly signal?: AbortSignal;
  readonly onPhase?: (phase: Phase, progress?: Progress) => void;
  readonly estimate?: () => Promise<{ quota?: number; usage?: number } | undefined>;
}

export interface UpdateResult {
  readonly version: string;
  readonly source: 'cache' | 'update';
  readonly manifest: Manifest;
}

interface Usable {
  readonly version: string;
  readonly manifest: Manifest;
}

const defaultSleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));
const isAbort = (error: unknown) => (error as { name?: string } | null)?.name === 'AbortError';

function before(deps: UpdateDeps): void {
  if (deps.signal?.aborted) throw new AssetError('aborted', 'cancelled');
  if (deps.online && !deps.online()) throw new AssetError('offline', 'the device is offline');
}

/** One GET with a time-out; answers the body bytes or throws an AssetError worded for `what`. */
async function getBytes(deps: UpdateDeps, url: string, timeoutMs: number, what: { name: string; object: boolean }, cache?: RequestCache) {
  const controller = new AbortController();
  let timedOut = false;
  const timer = setTimeout(() => {
    timedOut = true;
    controller.abort();
  }, timeoutMs);
  const stop = () => controller.abort();
  deps.signal?.addEventListener('abort', stop);
  try {
    const response = await deps.fetch(url, { signal: controller.signal, ...(cache ? { cache } : {}) });
    if (!response.ok) throw new AssetError('http', `HTTP ${response.status} for ${what.name}`, response.status, what.object ? what.name : undefined);
    return response;
  } catch (error) {
    if (error instanceof AssetError) throw error;
    if (deps.signal?.aborted) throw new AssetError('aborted', what.object ? 'download cancelled' : 'cancelled');
    if (timedOut) throw new AssetError('timeout', what.object ? `timed out downloading ${what.name}` : `timed out fetching ${what.name}`);
    if (deps.online && !deps.online()) throw new AssetError('offline', 'the device is offline');
    if (isAbort(error)) throw new AssetError('aborted', 'cancelled');
    throw new AssetError('network', what.object ? `network error downloading ${what.name}` : `network error fetching ${what.name}`);
  } finally {
    clearTimeout(timer);
    deps.signal?.removeEventListener('abort', stop);
  }
}

async function fetchMeta(deps: UpdateDeps, url: string, name: string, cache?: RequestCache): Promise<Uint8Array> {
  const sleep = deps.sleep ?? defaultSleep;
  for (let attempt = 0; ; attempt += 1) {
    before(deps);
    try {
      const response = await getBytes(deps, url, META_TIMEOUT_MS, { name, object: false }, cache);
      return new Uint8Array(await response.arrayBuffer());
    } catch (error) {
      if (!(error instanceof AssetError) || !error.retryable || attempt >= META_RETRIES) throw error;
      await sleep(500 * 2 ** attempt);
    }
  }
}

/** The active version when everything it needs is stored and still verifies; else null. */
export async function usableVersion(deps: UpdateDeps, keys: readonly TrustedKey[], version?: string | null): Promise<Usable | null> {
  let pointer: Pointer;
  try {
    pointer = await deps.cache.readPointer();
  } catch {
    return null;
  }
  const wanted = version === undefined ? pointer.active : version;
  if (!wanted) return null;
  try {
    const stored = await deps.cache.readManifest(wanted);
    if (!stored) return null;
    await verifyManifestSignature(stored.signature, stored.manifest, keys);
    const manifest = await checkManifest(stored.manifest, deps.config);
    if (manifest.contentVersion !== wanted) return null;
    const needed = requiredObjects(manifest).map((o) => o.sha256);
    const present = await deps.cache.has(needed);
    return needed.every((hash) => present.has(hash)) ? { version: wanted, manifest } : null;
  } catch {
    return null;
  }
}

interface NeededObject {
  readonly sha256: string;
  readonly path: string;
  readonly size: number;
  readonly type: string;
  readonly url: string;
}

export function requiredObjects(manifest: Manifest): NeededObject[] {
  const seen = new Map<string, NeededObject>();
  for (const file of manifest.files) {
    if (!manifest.packs.get(file.pack)?.required || seen.has(file.sha256)) continue;
    seen.set(file.sha256, { sha256: file.sha256, path: file.path, size: file.size, type: file.type, url: manifest.baseUrl + file.object });
  }
  return [...seen.values()];
}

async function downloadOne(deps: UpdateDeps, object: NeededObject, progress: Progress, report: () => void): Promise<void> {
  const response = await getBytes(deps, object.url, OBJECT_TIMEOUT_MS, { name: object.path, object: true });
  const chunks: Uint8Array[] = [];
  let received = 0;
  try {
    const reader = response.body?.getReader();
    while (reader) {
      const { done, value } = await reader.read();
      if (done) break;
      received += value.length;
      progress.doneBytes += value.length;
      if (received > object.size) throw new AssetError('integrity', `${object.path} is larger than the manifest says`, undefined, object.path);
      chunks.push(value);
      report();
    }
    if (received !== object.size) {
      throw new AssetError('integrity', `${object.path}: ${received} bytes, the manifest says ${object.size}`, undefined, object.path);
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    if ((await sha256Hex(bytes)) !== object.sha256) {
      throw new AssetError('integrity', `${object.path}: SHA-256 does not match the manifest`, undefined, object.path);
    }
    await deps.cache.putObject(object.sha256, bytes, object.type);
  } catch (error) {
    progress.doneBytes -= received;
    if (error instanceof AssetError) throw error;
    if (deps.signal?.aborted) throw new AssetError('aborted', 'download cancelled');
    throw new AssetError('network', `network error downloading ${object.path}`);
  }
}

async function downloadAll(deps: UpdateDeps, objects: NeededObject[]): Promise<void> {
  const progress: Progress = {
    doneBytes: 0,
    totalBytes: objects.reduce((total, o) => total + o.size, 0),
    doneFiles: 0,
    totalFiles: objects.length,
  };
  const report = () => deps.onPhase?.('downloading', { ...progress });
  report();
  if (objects.length === 0) return;
  before(deps);
  const sleep = deps.sleep ?? defaultSleep;
  const random = deps.random ?? Math.random;
  const queue = [...objects];
  let failure: unknown = null;
  const worker = async () => {
    while (failure === null && queue.length > 0) {
      const object = queue.shift()!;
      for (let attempt = 0; ; attempt += 1) {
        try {
          if (deps.signal?.aborted) throw new AssetError('aborted', 'download cancelled');
          await downloadOne(deps, object, progress, report);
          progress.doneFiles += 1;
          report();
          break;
        } catch (error) {
          const retry = error instanceof AssetError && error.retryable && attempt < OBJECT_RETRIES && failure === null;
          if (!retry) {
            failure ??= error;
            return;
          }
          await sleep(500 * 2 ** attempt * (0.75 + random() * 0.5));
        }
      }
    }
  };
  const workers = Math.max(1, Math.min(deps.concurrency ?? DEFAULT_CONCURRENCY, objects.length));
  await Promise.all(Array.from({ length: workers }, worker));
  if (failure !== null) throw failure;
}

export async function runContentUpdate(deps: UpdateDeps): Promise<UpdateResult> {
  const { config, cache } = deps;
  deps.onPhase?.('checking');
  const keys = await importTrustedKeys(config.trustedKeys);
  const usable = await usableVersion(deps, keys);
  const directory = `${config.baseUrl}/manifests/${config.channel}/${config.platform}/`;

  const latest = parseLatest(await fetchMeta(deps, `${directory}latest.json`, 'latest.json', 'no-store'), config);
  if (needsNewerClient(latest.minClientVersion, config)) {
    throw new AssetError('incompatible', `this content needs client ${latest.minClientVersion} or newer (this client is ${config.clientVersion})`);
  }
  if (usable && latest.contentVersion === usable.version) return { ...usable, source: 'cache' };
  if (usable && !config.allowDowngrade) {
    const offered = parseContentVersion(latest.contentVersion)!;
    const active = parseContentVersion(usable.version)!;
    if (compareContentVersions(offered, active) < 0) {
      throw new AssetError('downgrade', `latest.json offers ${latest.contentVersion}, older than the active ${usable.version}`);
    }
  }

  const manifestBytes = await fetchMeta(deps, directory + latest.manifest, latest.manifest);
  if ((await sha256Hex(manifestBytes)) !== latest.sha256) throw new AssetError('integrity', 'manifest bytes do not match latest.json');
  const signature = await fetchMeta(deps, directory + latest.signature, latest.signature);
  await verifyManifestSignature(signature, manifestBytes, keys);
  const manifest = await checkManifest(manifestBytes, config, latest);

  const needed = requiredObjects(manifest);
  const present = await cache.has(needed.map((o) => o.sha256));
  const missing = needed.filter((o) => !present.has(o.sha256));
  const missingBytes = missing.reduce((total, o) => total + o.size, 0);
  const estimate = await deps.estimate?.().catch(() => undefined);
  if (estimate?.quota !== undefined && estimate.usage !== undefined && estimate.quota - estimate.usage < missingBytes) {
    throw new AssetError('quota', `the update needs ${missingBytes} bytes; only ${estimate.quota - estimate.usage} are free`);
  }
  await downloadAll(deps, missing);

  deps.onPhase?.('verifying');
  const stored = await cache.has(needed.map((o) => o.sha256));
  if (!needed.every((o) => stored.has(o.sha256))) throw new AssetError('integrity', 'some required objects are missing after the download');
  if (deps.signal?.aborted) throw new AssetError('aborted', 'cancelled');

  deps.onPhase?.('applying');
  const pointer = await cache.readPointer().catch(() => ({ active: null, previous: null }));
  const previous = usable?.version ?? pointer.active ?? pointer.previous;
  await cache.commit({ active: manifest.contentVersion, previous }, manifest.contentVersion, { manifest: manifestBytes, signature });
  return { version: manifest.contentVersion, source: 'update', manifest };
}

/** Makes the previous version active again, when everything it needs is still stored and verifies. */
export async function rollbackContent(deps: UpdateDeps): Promise<string> {
  const keys = await importTrustedKeys(deps.config.trustedKeys);
  const pointer = await deps.cache.readPointer();
  const previous = pointer.previous ? await usableVersion(deps, keys, pointer.previous) : null;
  if (!previous) throw new AssetError('integrity', 'there is no usable previous version to roll back to');
  await deps.cache.commit({ active: previous.version, previous: pointer.active });
  return previous.version;
}

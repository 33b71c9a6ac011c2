// The whole content check at launcher start (or on retry): update when possible, otherwise fall back
// to the usable cached version, otherwise to the built-in files; the game gets a resolver only for
// verified content.
import { AssetError } from './AssetError';
import { runContentUpdate, usableVersion, type UpdateDeps } from './contentUpdate';
import { importTrustedKeys } from './manifest';
import { buildResolver, type AssetResolver, type ObjectUrls } from './resolver';

export interface ContentStart {
  /** "verified": the resolver serves checked downloads; "builtin": the game runs on its own files. */
  readonly playable: 'verified' | 'builtin';
  readonly version: string | null;
  readonly source: 'cache' | 'update' | null;
  readonly resolver: AssetResolver | null;
  readonly error: AssetError | null;
}

const asAssetError = (error: unknown): AssetError =>
  error instanceof AssetError ? error : new AssetError('storage', String((error as Error)?.message ?? error));

export async function startContent(deps: UpdateDeps, urls?: ObjectUrls): Promise<ContentStart> {
  const builtin = (error: AssetError | null): ContentStart => ({
    playable: 'builtin',
    version: null,
    source: null,
    resolver: null,
    error: error ?? new AssetError('integrity', 'no verified content on this device'),
  });
  let version: string;
  let source: 'cache' | 'update';
  let manifest;
  let error: AssetError | null = null;
  try {
    ({ version, source, manifest } = await runContentUpdate(deps));
  } catch (failure) {
    error = asAssetError(failure);
    let usable = null;
    try {
      usable = await usableVersion(deps, await importTrustedKeys(deps.config.trustedKeys));
    } catch {
      usable = null;
    }
    if (!usable) return builtin(error);
    ({ version, manifest } = usable);
    source = 'cache';
  }
  try {
    const resolver = await buildResolver(deps.cache, manifest, urls);
    return { playable: 'verified', version, source, resolver, error };
  } catch (failure) {
    // The cache lost or damaged an object: drop the bad ones so the next check fetches them again.
    for (const file of manifest.files) {
      const blob = await deps.cache.getObject(file.sha256).catch(() => null);
      if (blob && blob.size !== file.size) await deps.cache.deleteObject(file.sha256).catch(() => undefined);
    }
    return builtin(asAssetError(failure));
  }
}

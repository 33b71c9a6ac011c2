// Asset URL resolution: every asset path goes through `resolveAssetUrl`, which answers the verified
// downloaded copy when the launcher installed a resolver, else the built-in file tagged with the first
// 8 hex digits of its SHA-256 (so a changed built-in file bypasses stale caches), else the path.
import builtinVersions from 'virtual:quillowmeade/builtin-versions';
import { AssetError } from './AssetError';
import type { AssetCache } from './assetCache';
import type { Manifest } from './manifest';

export interface AssetResolver {
  readonly version: string;
  urlFor(path: string): string | undefined;
  dispose(): void;
}

export interface ObjectUrls {
  create(blob: Blob): string;
  revoke(url: string): void;
}

const browserUrls: ObjectUrls = {
  create: (blob) => URL.createObjectURL(blob),
  revoke: (url) => URL.revokeObjectURL(url),
};

/** One object URL per distinct object of the required packs; fails when the cache lost one. */
export async function buildResolver(cache: AssetCache, manifest: Manifest, urls: ObjectUrls = browserUrls): Promise<AssetResolver> {
  const byHash = new Map<string, string>();
  const byPath = new Map<string, string>();
  try {
    for (const file of manifest.files) {
      if (!manifest.packs.get(file.pack)?.required) continue;
      let url = byHash.get(file.sha256);
      if (url === undefined) {
        const blob = await cache.getObject(file.sha256);
        if (!blob) throw new AssetError('integrity', `cached object missing for ${file.path}`, undefined, file.path);
        if (blob.size !== file.size) throw new AssetError('integrity', `cached object for ${file.path} has the wrong size`, undefined, file.path);
        url = urls.create(blob);
        byHash.set(file.sha256, url);
      }
      byPath.set(file.path, url);
    }
  } catch (error) {
    for (const url of byHash.values()) urls.revoke(url);
    throw error;
  }
  let disposed = false;
  return {
    version: manifest.contentVersion,
    urlFor: (path) => (disposed ? undefined : byPath.get(path)),
    dispose: () => {
      if (disposed) return;
      disposed = true;
      for (const url of byHash.values()) urls.revoke(url);
    },
  };
}

let installed: AssetResolver | null = null;

/** The launcher hands the game its resolver here (null when the game returns to the launcher). */
export function installResolver(resolver: AssetResolver | null): void {
  installed = resolver;
}

export function resolveAssetUrl(path: string, builtin: Readonly<Record<string, string>> = builtinVersions): string {
  const verified = installed?.urlFor(path);
  if (verified !== undefined) return verified;
  const tag = builtin[path];
  return tag === undefined ? path : `${path}?v=${tag}`;
}

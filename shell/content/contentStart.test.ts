import { IDBFactory } from 'fake-indexeddb';
import { afterEach, describe, expect, it } from 'vitest';
import { openAssetCache } from './assetCache';
import { startContent } from './contentStart';
import type { UpdateDeps } from './contentUpdate';
import { objectKey, sha256Hex } from './manifest';
import { installResolver, resolveAssetUrl, type ObjectUrls } from './resolver';
import { FILES, ORIGIN, bytesOf, config, latestFor, makeKey, manifestJson, signatureFile } from './testContent';

/** Object URLs that can be told apart and counted. */
function recordingUrls() {
  const live = new Set<string>();
  let next = 0;
  const urls: ObjectUrls = {
    create: () => {
      const url = `blob:test/${(next += 1)}`;
      live.add(url);
      return url;
    },
    revoke: (url) => void live.delete(url),
  };
  return { urls, live };
}

describe('content start and asset URLs', async () => {
  const key = await makeKey();
  const routes = new Map<string, Uint8Array | number>();
  const version = '2026.12.16-1';
  // Two paths share one object: one object URL serves both.
  const files = { ...FILES, '/assets/copy.png': ['png bytes', 'core'] as [string, string] };
  const manifest = bytesOf(JSON.stringify(await manifestJson(version, files)));
  routes.set(`/manifests/stable/web/${version}.json`, manifest);
  routes.set(`/manifests/stable/web/${version}.json.sig`, await signatureFile(key, manifest));
  routes.set('/manifests/stable/web/latest.json', bytesOf(JSON.stringify(await latestFor(manifest, version))));
  for (const [text] of Object.values(files)) routes.set(`/${objectKey(await sha256Hex(bytesOf(text)))}`, bytesOf(text));

  const deps = async (): Promise<UpdateDeps> => ({
    config: config(key),
    cache: await openAssetCache(new IDBFactory()),
    fetch: (url) => {
      const body = routes.get(url.slice(ORIGIN.length));
      if (body === undefined || typeof body === 'number') return Promise.resolve(new Response(null, { status: body ?? 404 }));
      return Promise.resolve(new Response(body as Uint8Array<ArrayBuffer>));
    },
    sleep: () => Promise.resolve(),
  });

  afterEach(() => installResolver(null));

  it('hands the game verified copies, and built-in files tagged by hash otherwise', async () => {
    const { urls, live } = recordingUrls();
    const started = await startContent(await deps(), urls);
    expect(started).toMatchObject({ playable: 'verified', version, source: 'update', error: null });
    expect(live.size).toBe(2); // png (shared by two paths) and map; the optional pack stays out
    installResolver(started.resolver);
    expect(resolveAssetUrl('/assets/farm.png')).toBe(resolveAssetUrl('/assets/copy.png'));
    expect(resolveAssetUrl('/assets/farm.png')).toMatch(/^blob:test\//);
    expect(resolveAssetUrl('/assets/music/theme.ogg', {})).toBe('/assets/music/theme.ogg');
    expect(resolveAssetUrl('/assets/other.png', { '/assets/other.png': '0123abcd' })).toBe('/assets/other.png?v=0123abcd');
    started.resolver!.dispose();
    expect(live.size).toBe(0);
    expect(resolveAssetUrl('/assets/farm.png', {})).toBe('/assets/farm.png');
  });

  it('falls back to the cached version, then to the built-in files', async () => {
    const cached = await deps();
    await startContent(cached, recordingUrls().urls);
    routes.set('/manifests/stable/web/latest.json', 503);
    const offline = await startContent(cached, recordingUrls().urls);
    expect(offline).toMatchObject({ playable: 'verified', version, source: 'cache' });
    expect(offline.error?.kind).toBe('http');

    const fresh = await startContent(await deps(), recordingUrls().urls);
    expect(fresh).toMatchObject({ playable: 'builtin', version: null, resolver: null });
    expect(fresh.error?.message).toBe('HTTP 503 for latest.json');
    routes.set('/manifests/stable/web/latest.json', bytesOf(JSON.stringify(await latestFor(manifest, version))));
  });

  it('the built-in table tags every shipped asset', async () => {
    const { default: table } = await import('virtual:quillowmeade/builtin-versions');
    const paths = Object.keys(table);
    expect(paths.length).toBeGreaterThan(1000);
    expect(paths.every((path) => path.startsWith('/assets/') && /^[0-9a-f]{8}$/.test(table[path]!))).toBe(true);
  });
});

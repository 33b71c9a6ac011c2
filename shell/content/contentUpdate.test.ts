import { IDBFactory } from 'fake-indexeddb';
import { describe, expect, it } from 'vitest';
import { AssetError } from './AssetError';
import { openAssetCache, type AssetCache } from './assetCache';
import { rollbackContent, runContentUpdate, type UpdateDeps } from './contentUpdate';
import { objectKey, sha256Hex } from './manifest';
import { FILES, ORIGIN, bytesOf, config, latestFor, makeKey, manifestJson, signatureFile, type SigningKey } from './testContent';

/** The content server: paths to bodies (or statuses), with a log of requests. */
class Server {
  readonly routes = new Map<string, Uint8Array | number | (() => Uint8Array | number)>();
  readonly requests: string[] = [];
  fetch = (url: string): Promise<Response> => {
    this.requests.push(url.slice(ORIGIN.length));
    const route = this.routes.get(url.slice(ORIGIN.length));
    const body = typeof route === 'function' ? route() : route;
    if (body === undefined) return Promise.resolve(new Response(null, { status: 404 }));
    if (typeof body === 'number') return Promise.resolve(new Response(null, { status: body }));
    return Promise.resolve(new Response(body as Uint8Array<ArrayBuffer>, { status: 200 }));
  };
  objectRequests = () => this.requests.filter((path) => path.startsWith('/objects/'));

  async publish(key: SigningKey, version: string, files = FILES): Promise<void> {
    const manifest = bytesOf(JSON.stringify(await manifestJson(version, files)));
    this.routes.set(`/manifests/stable/web/${version}.json`, manifest);
    this.routes.set(`/manifests/stable/web/${version}.json.sig`, await signatureFile(key, manifest));
    this.routes.set('/manifests/stable/web/latest.json', bytesOf(JSON.stringify(await latestFor(manifest, version))));
    for (const [text] of Object.values(files)) this.routes.set(`/${objectKey(await sha256Hex(bytesOf(text)))}`, bytesOf(text));
  }
}

const failure = async (work: Promise<unknown>) => {
  try {
    await work;
  } catch (error) {
    if (error instanceof AssetError) return `${error.kind}: ${error.message}`;
    throw error;
  }
  return 'accepted';
};

describe('content update run', async () => {
  const key = await makeKey();
  const stranger = await makeKey();

  const setup = async () => {
    const server = new Server();
    const cache: AssetCache = await openAssetCache(new IDBFactory());
    const sleeps: number[] = [];
    const deps: UpdateDeps = {
      config: config(key),
      cache,
      fetch: server.fetch,
      sleep: (ms) => {
        sleeps.push(ms);
        return Promise.resolve();
      },
      random: () => 0.5,
    };
    return { server, cache, deps, sleeps };
  };

  it('downloads the required objects once, then plays from the cache', async () => {
    const { server, cache, deps } = await setup();
    await server.publish(key, '2026.12.16-1');
    const first = await runContentUpdate(deps);
    expect(first).toMatchObject({ version: '2026.12.16-1', source: 'update' });
    expect(server.objectRequests()).toHaveLength(2); // the optional music pack is not downloaded
    expect(await cache.readPointer()).toEqual({ active: '2026.12.16-1', previous: null });

    server.requests.length = 0;
    const again = await runContentUpdate(deps);
    expect(again).toMatchObject({ version: '2026.12.16-1', source: 'cache' });
    expect(server.requests).toEqual(['/manifests/stable/web/latest.json']);

    // A one-file change downloads one object.
    await server.publish(key, '2026.12.16-2', { ...FILES, '/assets/farm.png': ['new png bytes', 'core'] });
    server.requests.length = 0;
    expect(await runContentUpdate(deps)).toMatchObject({ version: '2026.12.16-2', source: 'update' });
    expect(server.objectRequests()).toHaveLength(1);
    expect(await cache.readPointer()).toEqual({ active: '2026.12.16-2', previous: '2026.12.16-1' });

    // Rolling back swaps the two; a previous version that lost an object cannot be rolled back to.
    expect(await rollbackContent(deps)).toBe('2026.12.16-1');
    expect(await cache.readPointer()).toEqual({ active: '2026.12.16-1', previous: '2026.12.16-2' });
    await cache.deleteObject(await sha256Hex(bytesOf('new png bytes')));
    expect(await failure(rollbackContent(deps))).toBe('integrity: there is no usable previous version to roll back to');
    expect(await cache.readPointer()).toEqual({ active: '2026.12.16-1', previous: '2026.12.16-2' });
  });

  it('refuses tampered content and keeps the active version', async () => {
    const { server, cache, deps } = await setup();
    await server.publish(key, '2026.12.16-1');
    await runContentUpdate(deps);
    const unchanged = async (change: () => Promise<void> | void, error: string) => {
      await server.publish(key, '2026.12.16-2', { ...FILES, '/assets/farm.png': ['new png bytes', 'core'] });
      await change();
      expect(await failure(runContentUpdate(deps))).toBe(error);
      expect(await cache.readPointer()).toEqual({ active: '2026.12.16-1', previous: null });
    };
    await unchanged(async () => {
      const manifest = server.routes.get('/manifests/stable/web/2026.12.16-2.json') as Uint8Array;
      server.routes.set('/manifests/stable/web/2026.12.16-2.json.sig', await signatureFile(stranger, manifest));
    }, `signature: the manifest is signed by key ${stranger.keyId}, which this client does not trust`);
    const newObject = `/${objectKey(await sha256Hex(bytesOf('new png bytes')))}`;
    await unchanged(() => void server.routes.set(newObject, bytesOf('new png bytes!')), 'integrity: /assets/farm.png is larger than the manifest says');
    await unchanged(() => void server.routes.set(newObject, bytesOf('NEW png bytes')), 'integrity: /assets/farm.png: SHA-256 does not match the manifest');
    await unchanged(() => void server.routes.delete(newObject), 'http: HTTP 404 for /assets/farm.png');
    await unchanged(() => void server.routes.set('/manifests/stable/web/2026.12.16-2.json', bytesOf('{}')), 'integrity: manifest bytes do not match latest.json');
    await server.publish(key, '2026.12.15-9');
    expect(await failure(runContentUpdate(deps))).toBe('downgrade: latest.json offers 2026.12.15-9, older than the active 2026.12.16-1');
  });

  it('retries a busy server after 0.5, 1 and 2 seconds, and never a missing file', async () => {
    const { server, deps, sleeps } = await setup();
    await server.publish(key, '2026.12.16-1');
    const latest = server.routes.get('/manifests/stable/web/latest.json') as Uint8Array;
    let calls = 0;
    server.routes.set('/manifests/stable/web/latest.json', () => (++calls <= 3 ? 503 : latest));
    expect(await runContentUpdate(deps)).toMatchObject({ source: 'update' });
    expect(sleeps).toEqual([500, 1000, 2000]);

    sleeps.length = 0;
    server.routes.delete('/manifests/stable/web/latest.json');
    expect(await failure(runContentUpdate(deps))).toBe('http: HTTP 404 for latest.json');
    expect(sleeps).toEqual([]);
  });

  it('offline is a state, and a quota too small is refused before downloading', async () => {
    const { server, deps } = await setup();
    await server.publish(key, '2026.12.16-1');
    expect(await failure(runContentUpdate({ ...deps, online: () => false }))).toBe('offline: the device is offline');
    expect(await failure(runContentUpdate({ ...deps, estimate: () => Promise.resolve({ quota: 100, usage: 95 }) }))).toBe(
      'quota: the update needs 18 bytes; only 5 are free',
    );
    expect(server.objectRequests()).toEqual([]);
  });
});

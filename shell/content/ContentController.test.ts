import { IDBFactory } from 'fake-indexeddb';
import { describe, expect, it } from 'vitest';
import { ManualScheduler } from '../title/testScheduler';
import { openAssetCache } from './assetCache';
import { ContentController, SpeedMeter, type ContentStatus } from './ContentController';
import { objectKey, sha256Hex } from './manifest';
import { FILES, ORIGIN, bytesOf, config, latestFor, makeKey, manifestJson, signatureFile } from './testContent';

const key = await makeKey();

async function setup() {
  const routes = new Map<string, Uint8Array | number>();
  const publish = async (version: string, files = FILES) => {
    const manifest = bytesOf(JSON.stringify(await manifestJson(version, files)));
    routes.set(`/manifests/stable/web/${version}.json`, manifest);
    routes.set(`/manifests/stable/web/${version}.json.sig`, await signatureFile(key, manifest));
    routes.set('/manifests/stable/web/latest.json', bytesOf(JSON.stringify(await latestFor(manifest, version))));
    for (const [text] of Object.values(files)) routes.set(`/${objectKey(await sha256Hex(bytesOf(text)))}`, bytesOf(text));
  };
  const scheduler = new ManualScheduler();
  const cache = await openAssetCache(new IDBFactory());
  let next = 0;
  const controller = new ContentController({
    deps: {
      config: config(key),
      cache,
      fetch: (url) => {
        const body = routes.get(url.slice(ORIGIN.length));
        if (body === undefined || typeof body === 'number') return Promise.resolve(new Response(null, { status: body ?? 404 }));
        return Promise.resolve(new Response(body as Uint8Array<ArrayBuffer>));
      },
      sleep: () => Promise.resolve(),
    },
    scheduler,
    urls: { create: () => `blob:${(next += 1)}`, revoke: () => undefined },
  });
  const states: ContentStatus['state'][] = [];
  controller.subscribe(() => states.push(controller.getSnapshot().status.state));
  return { routes, publish, scheduler, cache, controller, states };
}

describe('ContentController', () => {
  it('runs the phases to ready and hands the resolver to the game', async () => {
    const { publish, controller, states } = await setup();
    await publish('2026.12.16-1');
    expect(controller.isPlayable).toBe(false);
    await controller.start();
    expect(new Set(states)).toEqual(new Set(['checking', 'downloading', 'verifying', 'applying', 'ready']));
    expect(controller.getSnapshot().status).toEqual({ state: 'ready', version: '2026.12.16-1', source: 'update' });
    expect(controller.getSnapshot().playable).toEqual({ source: 'verified', version: '2026.12.16-1' });
    expect(controller.isPlayable).toBe(true);
    expect(controller.takeResolver()?.urlFor('/assets/farm.png')).toMatch(/^blob:/);
  });

  it('retries a retryable failure after 5, 15 and 45 seconds, then waits for the player', async () => {
    const { routes, publish, scheduler, controller } = await setup();
    await publish('2026.12.16-1');
    routes.set('/manifests/stable/web/latest.json', 503);
    await controller.start();
    const start = scheduler.now();
    expect(controller.getSnapshot().status).toMatchObject({ state: 'error', kind: 'http', nextRetryAt: start + 5_000 });
    expect(controller.getSnapshot().playable).toEqual({ source: 'builtin' });
    for (const delay of [5_000, 15_000, 45_000]) {
      expect(scheduler.pending()).toEqual([delay]);
      scheduler.advance(delay);
      await controller.start();
    }
    expect(controller.getSnapshot().status).toMatchObject({ state: 'error', nextRetryAt: null });
    expect(scheduler.pending()).toEqual([]);

    await publish('2026.12.16-1');
    await controller.retry();
    expect(controller.getSnapshot().status.state).toBe('ready');
  });

  it('a signature failure is not retried and the cached version stays playable', async () => {
    const { routes, publish, scheduler, controller } = await setup();
    await publish('2026.12.16-1');
    await controller.start();
    await publish('2026.12.16-2', { ...FILES, '/assets/farm.png': ['new', 'core'] });
    routes.set('/manifests/stable/web/2026.12.16-2.json.sig', bytesOf('{}'));
    await controller.start();
    expect(controller.getSnapshot().status).toMatchObject({ state: 'error', kind: 'signature', version: '2026.12.16-1' });
    expect(controller.getSnapshot().playable).toEqual({ source: 'verified', version: '2026.12.16-1' });
    expect(scheduler.pending()).toEqual([]);
  });

  it('keeps the objects of the active and previous versions only', async () => {
    const { publish, controller } = await setup();
    await publish('2026.12.16-1');
    await controller.start();
    for (const [version, png] of [['2026.12.16-2', 'png 2'], ['2026.12.16-3', 'png 3']] as const) {
      await publish(version, { ...FILES, '/assets/farm.png': [png, 'core'] });
      await controller.start();
    }
    const info = await controller.cacheInfo();
    expect(info).toMatchObject({ active: '2026.12.16-3', previous: '2026.12.16-2' });
    expect(info.objects).toBe(3); // png 2, png 3 and the map: the first png is gone
  });

  it('refuses to clear the cache while the game uses it', async () => {
    const { publish, controller, cache } = await setup();
    await publish('2026.12.16-1');
    await controller.start();
    controller.takeResolver();
    await expect(controller.clearCache()).rejects.toThrow('the game is still using the downloaded files');
    controller.releaseResolver();
    await controller.clearCache();
    expect(controller.getSnapshot()).toMatchObject({ status: { state: 'idle' }, playable: { source: 'builtin' }, resolver: null });
    expect(await cache.readPointer()).toEqual({ active: null, previous: null });
    expect(await cache.objectCount()).toBe(0);
  });
});

describe('SpeedMeter', () => {
  it('measures over the last 3 seconds once 250 ms have passed', () => {
    const meter = new SpeedMeter();
    expect(meter.sample(0, 0)).toBeNull();
    expect(meter.sample(200, 1_000)).toBeNull();
    expect(meter.sample(1_000, 10_000)).toBe(10_000);
    expect(meter.sample(4_000, 10_000)).toBe(0); // nothing arrived in the last 3 s
    expect(meter.sample(5_000, 13_000)).toBe(750); // 3,000 bytes since the oldest kept sample, 4 s ago
  });
});

// Figures for content delivery, run by bench/delivery/run.sh against two versions it published with
// the publishing tool: the time to verify and apply every asset of the game on an empty cache, the time
// of a check when everything is cached, and the bytes downloaded for a one-file change.
// The cache is fake-indexeddb in Node, so storage costs differ from a browser's; hashing and
// signature checks are the platform's WebCrypto.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { IDBFactory } from 'fake-indexeddb';
import { test } from 'vitest';
import { openAssetCache } from '../../shell/content/assetCache';
import { runContentUpdate, type UpdateDeps } from '../../shell/content/contentUpdate';
import type { ContentConfig } from '../../shell/content/manifest';

const ORIGIN = 'http://127.0.0.1:54321';
const folder = process.env.QM_BENCH_CONTENT!;
const latestFiles = [process.env.QM_BENCH_LATEST1!, process.env.QM_BENCH_LATEST2!];
const publicKey = (JSON.parse(readFileSync('build/keys/public.json', 'utf8')) as { contentTrustedKey: string }).contentTrustedKey;

const config: ContentConfig = {
  source: 'r2',
  baseUrl: ORIGIN,
  channel: 'stable',
  platform: 'web',
  trustedKeys: [publicKey],
  clientVersion: '1.0.9',
};

function server(latest: string) {
  const counted = { objectBytes: 0, objects: 0 };
  const fetch = (url: string): Promise<Response> => {
    const path = url.slice(ORIGIN.length);
    try {
      const bytes = path.endsWith('/latest.json') ? readFileSync(latest) : readFileSync(join(folder, path));
      if (path.startsWith('/objects/')) {
        counted.objectBytes += bytes.length;
        counted.objects += 1;
      }
      return Promise.resolve(new Response(bytes));
    } catch {
      return Promise.resolve(new Response(null, { status: 404 }));
    }
  };
  return { fetch, counted };
}

const ms = (start: number) => `${(performance.now() - start).toFixed(0)} ms`;

test('content delivery figures', async () => {
  const runs = 3;
  const cold: number[] = [];
  let deps: UpdateDeps | null = null;
  let first = server(latestFiles[0]!);
  for (let i = 0; i < runs; i += 1) {
    first = server(latestFiles[0]!);
    deps = { config, cache: await openAssetCache(new IDBFactory()), fetch: first.fetch };
    const start = performance.now();
    await runContentUpdate(deps);
    cold.push(performance.now() - start);
  }
  const cachedStart = performance.now();
  const cached = await runContentUpdate(deps!);
  const cachedTime = ms(cachedStart);

  const second = server(latestFiles[1]!);
  const changedStart = performance.now();
  const changed = await runContentUpdate({ ...deps!, fetch: second.fetch });
  const changedTime = ms(changedStart);

  const median = [...cold].sort((a, b) => a - b)[Math.floor(runs / 2)]!;
  console.log(`[bench] content: ${first.counted.objects} objects, ${first.counted.objectBytes} bytes in the required packs`);
  console.log(`[bench] verify and apply everything on an empty cache: median ${median.toFixed(0)} ms of ${runs} (${cold.map((t) => t.toFixed(0)).join(', ')})`);
  console.log(`[bench] check with everything cached (${cached.source}): ${cachedTime}`);
  console.log(
    `[bench] one-file change to ${changed.version}: ${second.counted.objects} object(s), ${second.counted.objectBytes} bytes downloaded, ${changedTime}`,
  );
});

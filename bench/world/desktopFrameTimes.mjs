// Frame-time benchmark in the real desktop window (the host's test build under Xvfb, Mesa software GL)
// at 1280 × 720: time from launch to the first interactive frame, then p50/p95/p99 of the frame
// interval on the farm and in town while the player walks. Prints its figures; asserts nothing.
import { resolve } from 'node:path';
import { Host, startDisplay, tempFolder } from '../../e2e/desktop/harness.mjs';
import { currentMap, enterGame, frameGaps } from '../../e2e/desktop/game.mjs';
import { waitFor } from '../../e2e/desktop/harness.mjs';

const build = resolve(process.argv[2] ?? 'build/host');
const SAMPLE_MS = Number(process.env.BENCH_SAMPLE_MS ?? 8000);
const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
const fmt = (v) => v.toFixed(1).padStart(6);

async function measure(host, window, label, keys) {
  host.xdotool('windowactivate', '--sync', window);
  for (const k of keys) host.xdotool('keydown', k);
  const gaps = await frameGaps(host, SAMPLE_MS).finally(() => keys.forEach((k) => host.xdotool('keyup', k)));
  console.log(`[bench-desktop] ${label.padEnd(6)} frames ${String(gaps.length).padStart(5)}  p50 ${fmt(percentile(gaps, 50))} ms  p95 ${fmt(percentile(gaps, 95))} ms  p99 ${fmt(percentile(gaps, 99))} ms  (${(1000 / percentile(gaps, 50)).toFixed(1)} fps at p50)`);
}

async function travel(host, mapId) {
  await host.run(`globalThis.__quillowmeade.game.scene.getScene('MapScene').travel(${JSON.stringify(mapId)})`);
  await waitFor(mapId, async () => (await currentMap(host)) === mapId, 60_000, 200);
  await host.run('await new Promise((r) => setTimeout(r, 1500))');
}

const display = await startDisplay();
const profile = tempFolder('qm-bench-');
const started = performance.now();
const host = new Host(resolve(build, 'quillowmeade-testhost'), { display, profile: profile.folder, linkLog: resolve(profile.folder, 'links.log') });
try {
  await enterGame(host);
  const interactive = performance.now() - started;
  const window = await host.windowId();
  const renderer = await host.run('return globalThis.__quillowmeade.game.renderer.type === 2 ? "WebGL" : "Canvas"');
  const firstMap = await host.run("return performance.getEntriesByName('quillowmeade:first-map')[0]?.startTime ?? null");
  console.log(`[bench-desktop] renderer ${renderer}; launch to first interactive frame ${interactive.toFixed(0)} ms (page start to first map ${Math.round(firstMap)} ms)`);
  await travel(host, 'world');
  await measure(host, window, 'farm', ['Right', 'Down']);
  await travel(host, 'town');
  await measure(host, window, 'town', ['Right']);
} finally {
  await host.close();
  profile.remove();
  display.stop();
}

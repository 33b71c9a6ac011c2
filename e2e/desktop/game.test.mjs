// The game in the real desktop window: it starts, enters the game, walks out of the house onto the
// farm with real key presses, and paints it.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { runSuite, waitFor } from './harness.mjs';
import { currentMap, enterGame, holdKey, windowShot } from './game.mjs';

const root = resolve(dirname(new URL(import.meta.url).pathname), '../..');
const build = resolve(root, process.argv[2] ?? 'build/host');
const out = resolve(root, 'e2e/out');
mkdirSync(out, { recursive: true });

const tests = [];
const test = (name, body, options = {}) => tests.push({ name, body, options });

test('the desktop window enters the game and walks out onto the farm', async ({ host }) => {
  const first = await enterGame(host);
  const window = await host.windowId();
  await host.run('await new Promise((r) => setTimeout(r, 500))');
  windowShot(host, window, resolve(out, 'desktop-first-map.png'));
  assert.equal(first, 'house', 'a new player wakes in the house');
  // down from the bed to the door mat and out
  await waitFor('the farm', async () => {
    await holdKey(host, window, 'Down', 1500);
    return (await currentMap(host)) === 'world';
  }, 60_000, 0);
  await waitFor('the farm drawn', () => host.run('return globalThis.__quillowmeade.services.farm.farmDebris().length > 0', 5000), 20_000, 250);
  await host.run('await new Promise((r) => setTimeout(r, 1000))'); // the camera settles
  const colours = windowShot(host, window, resolve(out, 'desktop-farm.png'));
  assert.ok(colours > 500, `the farm is painted (${colours} colours)`);
  const mode = await host.run('return globalThis.__quillowmeade.services.farm.getStatus().mode', 5000);
  assert.equal(mode, 'online', 'a guest of the build\'s backend plays the online farm');
  // The server keeps this farm's economy: the starter kit (the story's reward) and the litter laid out
  // for the new game are accepted with the next write.
  assert.equal(await host.run('return globalThis.__quillowmeade.services.world?.active === true', 5000), true, 'the server decides the world');
  await host.run('await globalThis.__quillowmeade.services.farm.flush()', 30_000);
  const saved = await waitFor('the write accepted', () => host.run('const s = globalThis.__quillowmeade.services.farm.getStatus(); return s.save === "saved" ? s : null', 5000), 30_000, 250);
  assert.equal(saved.mode, 'online');
  const kit = await host.run("return globalThis.__quillowmeade.services.game.getState().inventory.filter(Boolean).map((s) => s.itemId).sort()", 5000);
  assert.deepEqual(kit, ['hoe', 'rice_seed', 'watering_can'], 'the new game\'s starter kit, not the old one');
});

await runSuite(tests, resolve(build, 'quillowmeade-testhost'));

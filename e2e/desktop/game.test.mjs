// The game in the real desktop window: it starts, enters the game, walks out of the house onto the
// farm with real key presses, and paints it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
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
  await waitFor('the farm drawn', () => host.run('return globalThis.__quillowmeade.services.farm.litter.pieces().length > 0', 5000), 20_000, 250);
  await host.run('await new Promise((r) => setTimeout(r, 1000))'); // the camera settles
  const colours = windowShot(host, window, resolve(out, 'desktop-farm.png'));
  assert.ok(colours > 500, `the farm is painted (${colours} colours)`);
  // Lily's welcome on the first step onto the farm: its lines clicked through with the real mouse, then its one choice
  await waitFor('Lily\'s welcome', () => shown(host, 'speech'), 30_000, 250);
  await waitFor('the welcome\'s choice', async () => {
    if (await shown(host, 'speech-choice-0')) return true;
    await mouseClick(host, window, 'speech-line');
    return false;
  }, 30_000, 700);
  await mouseClick(host, window, 'speech-choice-0');
  await waitFor('the starter kit', () => host.run("return globalThis.__quillowmeade.services.game.getState().inventory.some((s) => s?.itemId === 'hoe')", 5000), 20_000, 250);
  const mode = await host.run('return globalThis.__quillowmeade.services.sync.getSnapshot().mode', 5000);
  assert.equal(mode, 'online', 'a guest of the build\'s backend plays the online farm');
  // The server keeps this farm's economy: the starter kit (the story's reward) and the litter laid out
  // for the new game are accepted with the next write.
  assert.equal(await host.run('return globalThis.__quillowmeade.services.world?.active === true', 5000), true, 'the server decides the world');
  await host.run('await globalThis.__quillowmeade.services.farm.flush()', 30_000);
  const saved = await waitFor('the write accepted', () => host.run('const s = globalThis.__quillowmeade.services.sync.getSnapshot(); return s.save === "saved" ? s : null', 5000), 30_000, 250);
  assert.equal(saved.mode, 'online');
  const kit = await host.run("return globalThis.__quillowmeade.services.game.getState().inventory.filter(Boolean).map((s) => s.itemId).sort()", 5000);
  assert.deepEqual(kit, ['hoe', 'rice_seed', 'watering_can'], 'Lily\'s welcome gave the new game\'s starter kit, and the server kept it');
});

test('closing the window mid-change saves the change first; the game plays inside the system frame', async ({ host, restart }) => {
  await enterGame(host, { name: 'Malai' }); // another player than the first test's on the same server
  const window = await host.windowId();
  const hints = execFileSync('xprop', ['-id', window, '_MOTIF_WM_HINTS'], { env: { ...process.env, DISPLAY: host.display } }).toString();
  assert.doesNotMatch(hints, /= 0x2, 0x0, 0x0/, 'the system frame is on in the game');
  await host.run('await globalThis.__quillowmeade.services.farm.flush()', 30_000);
  // A plot tilled just now waits for the save's quiet period, which the close does not wait out.
  const tilled = await host.run(`
    const { farm, game } = globalThis.__quillowmeade.services;
    const hoe = game.getState().inventory.findIndex((s) => s?.itemId === 'hoe');
    return farm.useFarmTool(31, 29, 'hoe', hoe, { canTill: () => true, playerTile: () => ({ x: 31, y: 29 }) });`, 5000);
  assert.equal(tilled, 'tilled');
  const started = Date.now();
  host.xdotool('windowactivate', '--sync', window);
  host.xdotool('key', 'alt+F4'); // to the window manager (not the window), which closes it as its ✕ would
  assert.deepEqual(await host.exited, { code: 0, signal: null });
  assert.ok(Date.now() - started < 5000, 'the window closed within its grace period');
  assert.doesNotMatch(host.stderr, /did not close the window in time/);

  const again = await restart();
  await again.booted();
  await again.run('await new Promise((r) => setTimeout(r, 4000))', 10_000);
  windowShot(again, await again.windowId(), resolve(out, 'desktop-after-close.png'));
  await enterGame(again, { name: 'Malai' });
  await waitFor('the farm loaded', () => again.run('return globalThis.__quillowmeade.services.sync.getSnapshot().mode === "online"', 5000), 30_000, 250);
  assert.ok(await again.run('return !!globalThis.__quillowmeade.services.farm.get(31, 29)', 5000), 'the tilled plot was saved');
});

/** Clicks the element with this test id with the real mouse, at its centre in the window. */
async function mouseClick(host, window, testId) {
  const at = await waitFor(testId, () => host.run(`
    const el = document.querySelector('[data-testid="${testId}"]');
    if (!el || !el.offsetParent) return null;
    const r = el.getBoundingClientRect();
    return { x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2) };`, 5000), 30_000, 250);
  host.xdotool('windowactivate', '--sync', window);
  host.xdotool('mousemove', '--window', window, String(at.x), String(at.y));
  host.xdotool('click', '1');
}

const frameless = (host, window) =>
  /= 0x2, 0x0, 0x0/.test(execFileSync('xprop', ['-id', window, '_MOTIF_WM_HINTS'], { env: { ...process.env, DISPLAY: host.display } }).toString());
const shown = (host, testId) => host.run(`return !!document.querySelector('[data-testid="${testId}"]')?.offsetParent`, 5000);

test('boot opens the launcher; its title bar moves and minimizes the window; Play hands over to the game and the game returns', async ({ host }) => {
  await host.booted();
  const window = await host.windowId();
  await waitFor('the launcher', () => shown(host, 'launcher'));
  await waitFor('the servers checked', () => host.run('return document.querySelector(\'[data-testid="status-game"]\')?.classList.contains("good") && document.querySelector(\'[data-testid="status-accounts"]\')?.classList.contains("good")', 5000), 30_000, 250);
  windowShot(host, window, resolve(out, 'desktop-launcher.png'));
  assert.ok(frameless(host, window), 'the launcher draws its own title bar');
  assert.ok(await shown(host, 'home-post-0'), 'the latest news is listed');

  // the custom title bar's drag region moves the window with the mouse
  const position = () => host.xdotool('getwindowgeometry', window).match(/Position: (\d+),(\d+)/).slice(1).join(',');
  const before = position();
  const region = await host.run('const r = document.querySelector(\'[data-testid="drag-region"]\').getBoundingClientRect(); return { x: Math.round(r.left + 40), y: Math.round(r.top + r.height / 2) }', 5000);
  host.xdotool('windowactivate', '--sync', window);
  host.xdotool('mousemove', '--window', window, String(region.x), String(region.y));
  host.xdotool('mousedown', '1');
  await host.run('await new Promise((r) => setTimeout(r, 300))', 5000);
  host.xdotool('mousemove_relative', '--sync', '60', '40');
  await host.run('await new Promise((r) => setTimeout(r, 300))', 5000);
  host.xdotool('mousemove_relative', '--sync', '60', '40');
  host.xdotool('mouseup', '1');
  await waitFor('the window moved', () => position() !== before, 10_000, 200);

  await mouseClick(host, window, 'window-minimize');
  await waitFor('minimized and hidden', () => host.run('return document.hidden', 5000), 10_000, 200);
  host.xdotool('windowactivate', '--sync', window);
  await waitFor('shown again', async () => !(await host.run('return document.hidden', 5000)), 10_000, 200);

  // Play opens once the content check and the app-update check let it
  await waitFor('Play ready', () => host.run('return document.querySelector(\'[data-testid="launcher-play"]\')?.matches(\':enabled[data-does="play"]\') === true', 5000), 60_000, 250);
  await mouseClick(host, window, 'launcher-play');
  await waitFor('the title screen', () => shown(host, 'title-screen'), 60_000, 250);
  await waitFor('the system frame in the game', () => !frameless(host, window), 10_000, 200);
  windowShot(host, window, resolve(out, 'desktop-title-from-launcher.png'));

  await host.run('document.querySelector(\'[data-testid="title-launcher"]\').click()', 5000);
  await waitFor('the launcher again', () => shown(host, 'launcher'), 60_000, 250);
  assert.ok(frameless(host, window), 'the frame is off again on the launcher');
  assert.equal(await host.run("return sessionStorage.getItem('quillowmeade-desktop-in-game')", 5000), null);

  await mouseClick(host, window, 'window-close');
  assert.deepEqual(await host.exited, { code: 0, signal: null }, 'the launcher\'s ✕ ends the program');
});

await runSuite(tests, resolve(build, 'quillowmeade-testhost'));

// Browser test harness: the built bundle served over HTTP, Debian's Chromium driven through playwright-core,
// and a throw-away backend (cluster + gateway) for flows that talk to the server. Never downloads a browser.
//
// `make test-browser` runs the files through e2e/browser/run.mjs, which starts each of these once for the
// whole suite and hands their addresses down in the environment (QM_E2E_*): then `serveBundle()` and
// `serveOfflineBundle()` answer the shared static server, `openBrowser()` a fresh browser context (its own
// storage, cookies and cache) in the one shared Chromium, and `openBackend()` the shared backend. A file run
// alone (`node --test e2e/browser/x.test.mjs`) starts its own of each, so both ways play the same flow.
//
// A new flow:
//   import { openBrowser, screenshot, waitForMap } from './harness.mjs';
//   import { enterGame, serveOfflineBundle } from './steps/enterGame.mjs';
//   before(async () => { server = await serveOfflineBundle(); browser = await openBrowser({ hasTouch: true }); });
//   after(async () => { await browser?.close(); await server?.close(); });
// A flow against the server adds `const backend = await openBackend(t)` and `await routeToBackend(browser.context, backend)`
// (before the first page.goto), then makes its own accounts (a guest, a unique e-mail): the backend is shared.
// Wait on conditions (page.waitForFunction, worldReady, cameraSteady, steps/touch.mjs settle), never a fixed
// time. Run one file with `make test-browser BROWSER_TESTS=e2e/browser/x.test.mjs`. The runner starts the offline
// build and the backend only for files whose own text calls serveOfflineBundle( or openBackend(; a call hidden
// in a step still works, starting its own.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { createInterface } from 'node:readline';
import { chromium } from 'playwright-core';

const ROOT = resolve(import.meta.dirname, '../..');
export const DIST = join(ROOT, 'dist/web');
export const OUT = join(ROOT, 'e2e/out');

/** Where the suite's runner put what it shares (unset when a file runs alone). */
export const SHARED = {
  bundle: process.env.QM_E2E_BUNDLE_URL,
  offlineBundle: process.env.QM_E2E_OFFLINE_BUNDLE_URL,
  browser: process.env.QM_E2E_BROWSER_WS,
  backendOrigin: process.env.QM_E2E_BACKEND_ORIGIN,
  backendLog: process.env.QM_E2E_BACKEND_LOG,
};

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json',
  '.png': 'image/png', '.webp': 'image/webp', '.woff2': 'font/woff2', '.woff': 'font/woff', '.svg': 'image/svg+xml', '.mp3': 'audio/mpeg',
};

/**
 * Serves a built folder on a free port of 127.0.0.1; answers { url, close }. Files are read once and kept
 * (every fresh browser context fetches the whole game again).
 */
export async function serveFolder(dir) {
  if (!existsSync(join(dir, 'index.html'))) throw new Error(`${dir} is missing: build it first (make web)`);
  const root = dir.endsWith(sep) ? dir : dir + sep;
  const kept = new Map();
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent((req.url ?? '/').split('?')[0]);
    const file = normalize(join(dir, path === '/' ? 'index.html' : path));
    try {
      if (!file.startsWith(root)) throw new Error('outside');
      let body = kept.get(file);
      if (!body) {
        body = readFile(file);
        kept.set(file, body);
        body.catch(() => kept.delete(file));
      }
      const bytes = await body;
      res.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' });
      res.end(bytes);
    } catch {
      res.writeHead(404).end('not found');
    }
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () => new Promise((r) => {
      server.close(r);
      server.closeAllConnections();
    }),
  };
}

/** A shared server's address with a close that leaves it running. */
const sharedServer = (url) => ({ url, close: async () => undefined });

/** Serves dist/web (the build with the backend key); answers { url, close }. */
export async function serveBundle() {
  if (SHARED.bundle) return sharedServer(SHARED.bundle);
  return serveFolder(DIST);
}

export const CHROMIUM = {
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update', '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
};

/** Collects what goes wrong in a page: failed requests, uncaught errors, console errors. */
function watchErrors(page) {
  const errors = [];
  page.on('response', (r) => { if (r.status() >= 400) errors.push(`${r.status()} ${r.url()}`); });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  return errors;
}

/**
 * A browser with nothing stored yet; answers { context, page, errors, close }. Under the suite's runner it is
 * a new context in the shared Chromium; alone (or when a `profile` folder is asked for, to be reopened) a
 * Chromium of its own with a persistent profile (then `dir` names it).
 */
export async function openBrowser({ width = 1280, height = 720, profile, hasTouch = false } = {}) {
  const viewport = { width, height };
  if (SHARED.browser && !profile) {
    const browser = await chromium.connect(SHARED.browser);
    const context = await browser.newContext({ viewport, hasTouch });
    const page = await context.newPage();
    return {
      context,
      page,
      errors: watchErrors(page),
      dir: undefined,
      async close() {
        await context.close().catch(() => undefined);
        await browser.close(); // disconnects; the shared Chromium runs on
      },
    };
  }
  const dir = profile ?? mkdtempSync(join(tmpdir(), 'quillowmeade-chromium-'));
  const context = await chromium.launchPersistentContext(dir, { ...CHROMIUM, viewport, hasTouch });
  const page = context.pages()[0] ?? (await context.newPage());
  return {
    context,
    page,
    errors: watchErrors(page),
    dir,
    async close({ keepProfile = false } = {}) {
      await context.close();
      if (!keepProfile && !profile) rmSync(dir, { recursive: true, force: true });
    },
  };
}

const config = JSON.parse(readFileSync(resolve(ROOT, process.env.QUILLOWMEADE_CONFIG ?? 'config/local.json'), 'utf8'));
/** The backend origin the bundle was built for (never reached by the browser suite: see routeToBackend). */
export const BUILT_BACKEND = new URL(config.backendOrigin).origin;
export const PUBLIC_KEY = config.publicKey;

/**
 * Starts a throw-away cluster and gateway on free ports; answers { origin, log, close }. The suite's many
 * accounts all come from 127.0.0.1, more than a real client makes in an hour: the per-client limits are raised.
 */
export async function startBackend() {
  const script = [
    'source backend/local/test-instance.sh',
    "trap 'stop_test_instance service.sh' EXIT",
    'export QM_GATEWAY_LIMITS="--limit signups_per_client=1000/100000 --limit mails_per_client=1000/100000 --limit verifies_per_client=1000/100000"',
    'start_test_instance service.sh >&2',
    'echo "$QM_GATEWAY_PORT $QM_BACKEND_DATA"',
    'read -r _', // until the caller closes stdin
  ].join('\n');
  const child = spawn('bash', ['-c', script], {
    cwd: ROOT,
    env: { ...process.env, QM_GATEWAY_BIN: join(process.env.QM_GATEWAY_BUILD ?? join(ROOT, 'build/backend/gateway'), 'quillowmeade-gateway') },
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const stopped = new Promise((r) => child.once('exit', r));
  const close = async () => {
    child.stdin.end();
    await stopped;
  };
  const [line] = await Promise.race([
    createInterface({ input: child.stdout })[Symbol.asyncIterator]().next().then((r) => [r.value]),
    stopped.then(() => [null]),
  ]);
  if (!line) throw new Error('the throw-away backend did not start');
  const [port, data] = line.trim().split(' ');
  return { origin: `http://127.0.0.1:${port}`, log: join(data, 'log/gateway.log'), close };
}

/**
 * The backend for a flow that talks to the server: the suite's shared one, or alone one of its own that
 * is stopped when the test `t` ends. Flows share it: each makes its own accounts.
 */
export async function openBackend(t) {
  if (SHARED.backendOrigin) return { origin: SHARED.backendOrigin, log: SHARED.backendLog, close: async () => undefined };
  const backend = await startBackend();
  t?.after(backend.close);
  return backend;
}

/**
 * Hands the context's requests to the bundle's backend origin over to `backend` (the bundle always talks to
 * the origin it was built for). Live channels are answered by nobody unless `sockets` is true.
 */
export async function routeToBackend(context, backend, { sockets = false } = {}) {
  await context.route((url) => url.origin === BUILT_BACKEND, async (route) => {
    const target = new URL(route.request().url());
    // a request still on its way when the flow ends (a save a moment after the last step) fails as a
    // network error in the page rather than in the test
    const response = await route.fetch({ url: backend.origin + target.pathname + target.search }).catch(() => null);
    await (response ? route.fulfill({ response }) : route.abort('connectionrefused')).catch(() => undefined);
  });
  const host = new URL(BUILT_BACKEND).host;
  await context.routeWebSocket((url) => url.host === host, (socket) => {
    if (!sockets) return socket.close();
    const target = new URL(socket.url());
    socket.connectToServer(`${backend.origin.replace(/^http/, 'ws')}${target.pathname}${target.search}`);
  });
}

/**
 * Runs SQL in a throw-away backend's database as its superuser, as an operator would (a grant of gems,
 * an offer), answering what it printed, unaligned: the data folder is the one holding the gateway's log, the cluster's port is in its pid file.
 */
export function backendSql(backend, sql) {
  const data = resolve(backend.log, '../..');
  const port = readFileSync(join(data, 'pg/postmaster.pid'), 'utf8').split('\n')[3].trim();
  const script = 'source backend/local/lib.sh; superuser_psql -d "$DB_NAME" -At -f -';
  return execFileSync('bash', ['-c', script], { cwd: ROOT, input: sql, env: { ...process.env, QM_BACKEND_DATA: data, QM_PG_PORT: port }, encoding: 'utf8' });
}

/** Waits for the last line of the gateway's log that holds `needle` (a mail the gateway "sent"). */
export async function logLine(log, needle, timeout = 5_000) {
  for (const end = Date.now() + timeout; Date.now() < end; ) {
    const line = readFileSync(log, 'utf8').split('\n').findLast((l) => l.includes(needle));
    if (line) return line;
    await new Promise((r) => setTimeout(r, 25));
  }
  throw new Error(`the gateway's log has no line with ${needle}`);
}

export async function screenshot(page, name) {
  mkdirSync(OUT, { recursive: true });
  const path = join(OUT, `${name}.png`);
  await page.screenshot({ path });
  return path;
}

/** Waits until the map scene reports the given map as built. */
export async function waitForMap(page, mapId, timeout = 30_000) {
  await page.waitForFunction((id) => globalThis.__quillowmeade?.game?.scene?.getScene('MapScene')?.context?.mapId === id && !globalThis.__quillowmeade.game.scene.getScene('MapScene').context.travelling, mapId, { timeout });
}

/** The player's feet and the map, read from the running scene. */
export async function playerState(page) {
  return page.evaluate(() => {
    const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
    const b = ctx.player.body;
    return { mapId: ctx.mapId, x: b.center.x, y: b.bottom, facing: ctx.facing.facing };
  });
}

/** Waits until the game has drawn `count` more frames (a change made from the test has reached the screen). */
export async function nextFrames(page, count = 2) {
  await page.evaluate((n) => new Promise((done) => {
    const step = (left) => (left > 0 ? requestAnimationFrame(() => step(left - 1)) : done());
    step(n);
  }), count);
}

/** Holds keys for a while (scene time advances with real frames). */
export async function hold(page, keys, ms) {
  for (const k of keys) await page.keyboard.down(k);
  await page.waitForTimeout(ms);
  for (const k of keys) await page.keyboard.up(k);
}

/**
 * Waits until the world takes the next action: no fade or map change running and, unless a window holds
 * the world, the player not frozen (a night's sleep, a swing) and the interact cooldown over (scene time;
 * it starts again on the first frame after a window closes).
 */
export async function worldReady(page, timeout = 30_000) {
  await page.waitForFunction(() => {
    const { game, services } = globalThis.__quillowmeade;
    const scene = game.scene.getScene('MapScene');
    const ctx = scene.context;
    if (!ctx || ctx.travelling || scene.cameras.main.fadeEffect.isRunning) return false;
    if (services.ui.isModal()) return true;
    return !ctx.paused && scene.time.now >= ctx.frozenUntil && scene.time.now >= ctx.readyAt;
  }, null, { timeout });
}

/**
 * Waits until the camera has caught up with the player: its view stays within a pixel for a quarter second
 * and for four frames (on a slow machine a frame can take longer than the quarter second). A camera still
 * drifting after `timeout` is let be, as a player taps on a view that moves a little.
 */
export async function cameraSteady(page, timeout = 25_000) {
  await page.waitForFunction((call) => {
    const view = globalThis.__quillowmeade.game.scene.getScene('MapScene').cameras.main.worldView;
    const now = performance.now();
    const seen = globalThis.__qmCameraSeen;
    if (seen?.call !== call || Math.abs(seen.x - view.x) > 1 || Math.abs(seen.y - view.y) > 1) {
      globalThis.__qmCameraSeen = { call, x: view.x, y: view.y, since: now, frames: 0 };
      return false;
    }
    seen.frames += 1;
    return now - seen.since >= 250 && seen.frames >= 4;
  }, Math.random(), { timeout, polling: 'raf' }).catch((error) => {
    if (error.name !== 'TimeoutError') throw error;
  });
}

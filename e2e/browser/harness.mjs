// Browser test harness: serves the built bundle (dist/web) from a tiny static server on a free port and
// drives Debian's Chromium through playwright-core with a fresh profile. Never downloads a browser.
import { mkdtempSync, readFileSync, existsSync, statSync, rmSync, mkdirSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, resolve, normalize } from 'node:path';
import { chromium } from 'playwright-core';

const ROOT = resolve(import.meta.dirname, '../..');
export const DIST = join(ROOT, 'dist/web');
export const OUT = join(ROOT, 'e2e/out');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json',
  '.png': 'image/png', '.webp': 'image/webp', '.woff2': 'font/woff2', '.woff': 'font/woff', '.svg': 'image/svg+xml', '.mp3': 'audio/mpeg',
};

/** Serves dist/web; answers { url, close }. */
export async function serveBundle() {
  if (!existsSync(join(DIST, 'index.html'))) throw new Error('dist/web is missing: run `make web` first');
  const server = createServer((req, res) => {
    const path = decodeURIComponent((req.url ?? '/').split('?')[0]);
    const file = normalize(join(DIST, path === '/' ? 'index.html' : path));
    if (!file.startsWith(DIST) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    res.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' });
    res.end(readFileSync(file));
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const { port } = server.address();
  return { url: `http://127.0.0.1:${port}/`, close: () => new Promise((r) => server.close(r)) };
}

/** A Chromium with a fresh profile; answers { context, page, close }. */
export async function openBrowser({ width = 1280, height = 720, profile, hasTouch = false } = {}) {
  const dir = profile ?? mkdtempSync(join(tmpdir(), 'quillowmeade-chromium-'));
  const context = await chromium.launchPersistentContext(dir, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    viewport: { width, height },
    hasTouch,
    args: ['--no-sandbox', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update', '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
  });
  const page = context.pages()[0] ?? (await context.newPage());
  const errors = [];
  page.on('response', (r) => { if (r.status() >= 400) errors.push(`${r.status()} ${r.url()}`); });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  return {
    context,
    page,
    errors,
    dir,
    async close({ keepProfile = false } = {}) {
      await context.close();
      if (!keepProfile && !profile) rmSync(dir, { recursive: true, force: true });
    },
  };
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

/** Holds keys for a while (scene time advances with real frames). */
export async function hold(page, keys, ms) {
  for (const k of keys) await page.keyboard.down(k);
  await page.waitForTimeout(ms);
  for (const k of keys) await page.keyboard.up(k);
}

// Entering the game through the title screen as an offline guest. The browser suite plays a build
// without a backend key (its own output folder), so the farm lives in the browser, as for a player
// without the server.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve } from 'node:path';
import { screenshot } from '../harness.mjs';

const ROOT = resolve(import.meta.dirname, '../../..');
export const OFFLINE_DIST = join(ROOT, 'dist/web-offline');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json',
  '.png': 'image/png', '.webp': 'image/webp', '.woff2': 'font/woff2', '.woff': 'font/woff', '.svg': 'image/svg+xml', '.mp3': 'audio/mpeg',
};

/** Builds the bundle without a backend key into dist/web-offline (a few seconds). */
export function buildOfflineBundle() {
  const base = JSON.parse(readFileSync(resolve(ROOT, process.env.QUILLOWMEADE_CONFIG ?? 'config/local.json'), 'utf8'));
  mkdirSync(join(ROOT, 'build'), { recursive: true });
  const config = join(ROOT, 'build/web-offline.config.json');
  writeFileSync(config, JSON.stringify({ ...base, publicKey: '', comment: 'the browser suite: no backend key, the offline guest plays' }, null, 2));
  // Another build of this project (the main bundle, a helper's) holds vite's lock for a while: wait for it.
  for (let attempt = 0; ; attempt++) {
    try {
      execFileSync('npx', ['vite', 'build', '--logLevel', 'warn', '--outDir', OFFLINE_DIST], {
        cwd: ROOT,
        env: { ...process.env, QUILLOWMEADE_CONFIG: config },
        stdio: ['ignore', 'inherit', 'pipe'],
      });
      break;
    } catch (error) {
      const output = String(error.stderr ?? '');
      if (!output.includes('Found another Vite build process') || attempt >= 60) throw new Error(`the offline bundle did not build:\n${output}`, { cause: error });
      execFileSync('sleep', ['3']);
    }
  }
  return OFFLINE_DIST;
}

/** Serves the offline bundle (built first when needed); answers { url, close }. */
export async function serveOfflineBundle() {
  const dist = buildOfflineBundle();
  const server = createServer((req, res) => {
    const path = decodeURIComponent((req.url ?? '/').split('?')[0]);
    const file = normalize(join(dist, path === '/' ? 'index.html' : path));
    if (!file.startsWith(dist) || !existsSync(file) || !statSync(file).isFile()) {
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

/**
 * From the title screen into the game: "Play as guest" (offline), then "Enter game". A window that is
 * already in the game (a reload) skips the title screen, so this is only for a fresh start.
 */
export async function enterGame(page, { shot = 'title' } = {}) {
  await page.waitForSelector('[data-testid="title-guest"]', { timeout: 90_000 });
  await page.evaluate(() => document.fonts.ready);
  if (shot) await screenshot(page, `${shot}-01-screen`);
  await page.click('[data-testid="title-guest"]');
  await page.waitForSelector('[data-testid="title-enter"]', { timeout: 10_000 });
  if (shot) await screenshot(page, `${shot}-02-guest`);
  // The pulsing button has the focus on arrival: Enter presses it.
  await page.waitForFunction(() => document.activeElement?.dataset.testid === 'title-enter', null, { timeout: 5_000 });
  await page.keyboard.press('Enter');
  await page.waitForSelector('[data-testid="title-screen"]', { state: 'detached', timeout: 10_000 });
}

// Entering the game through the title screen as an offline guest. The browser suite plays a build
// without a backend key (its own output folder), so the farm lives in the browser, as for a player
// without the server.
import { execFile, execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { promisify } from 'node:util';
import { SHARED, screenshot, serveFolder } from '../harness.mjs';

const ROOT = resolve(import.meta.dirname, '../../..');
export const OFFLINE_DIST = join(ROOT, 'dist/web-offline');

/** The build's config without a backend key; answers vite's arguments and environment. */
function offlineBuild() {
  const base = JSON.parse(readFileSync(resolve(ROOT, process.env.QUILLOWMEADE_CONFIG ?? 'config/local.json'), 'utf8'));
  mkdirSync(join(ROOT, 'build'), { recursive: true });
  const config = join(ROOT, 'build/web-offline.config.json');
  writeFileSync(config, JSON.stringify({ ...base, publicKey: '', comment: 'the browser suite: no backend key, the offline guest plays' }, null, 2));
  return {
    args: ['vite', 'build', '--logLevel', 'warn', '--outDir', OFFLINE_DIST],
    options: { cwd: ROOT, env: { ...process.env, QUILLOWMEADE_CONFIG: config }, maxBuffer: 64 << 20 },
  };
}

// Another build of this project (the main bundle, a helper's) holds vite's lock for a while: wait for it.
const lockedOut = (error, attempt) => String(error.stderr ?? '').includes('Found another Vite build process') && attempt < 60;
const failed = (error) => new Error(`the offline bundle did not build:\n${error.stderr ?? ''}`, { cause: error });

/** Builds the bundle without a backend key into dist/web-offline (a few seconds). */
export function buildOfflineBundle() {
  const { args, options } = offlineBuild();
  for (let attempt = 0; ; attempt++) {
    try {
      execFileSync('npx', args, { ...options, stdio: ['ignore', 'inherit', 'pipe'] });
      return OFFLINE_DIST;
    } catch (error) {
      if (!lockedOut(error, attempt)) throw failed(error);
      execFileSync('sleep', ['3']);
    }
  }
}

/** The same build without holding up the caller (the suite's runner starts other things meanwhile). */
export async function buildOfflineBundleAsync() {
  const { args, options } = offlineBuild();
  for (let attempt = 0; ; attempt++) {
    try {
      const { stdout } = await promisify(execFile)('npx', args, options);
      if (stdout.trim()) process.stdout.write(stdout.replace(/^/gm, '# '));
      return OFFLINE_DIST;
    } catch (error) {
      if (!lockedOut(error, attempt)) throw failed(error);
      await new Promise((r) => setTimeout(r, 3000));
    }
  }
}

/**
 * Serves the offline bundle; answers { url, close }. Under the suite's runner the bundle it built and serves;
 * alone, built first.
 */
export async function serveOfflineBundle() {
  if (SHARED.offlineBundle) return { url: SHARED.offlineBundle, close: async () => undefined };
  return serveFolder(buildOfflineBundle());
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

// Playing in the desktop window: entering the game from whatever screen the program opens on, and
// reading the running scene. Input goes to the real window through xdotool, as a player's keys would.
import { execFileSync } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import { waitFor } from './harness.mjs';

const SCENE = "globalThis.__quillowmeade?.game?.scene?.getScene('MapScene')?.context";

/** The built map's id once the scene stands still on it, else null. */
export const currentMap = (host) => host.run(`const c = ${SCENE}; return c && !c.travelling ? c.mapId : null;`, 5000);

/** Clicks the element with this test id when it is shown and enabled; answers whether it did. */
const click = (host, testId) =>
  host.run(`
    const el = document.querySelector('[data-testid="${testId}"]');
    if (!el || !el.offsetParent || el.disabled) return false;
    el.click();
    return true;`, 5000);

/** Types a name into the character creator's name box as a keyboard would (Preact reads input events). */
const typeName = (host, name) =>
  host.run(`
    const box = document.querySelector('[data-testid="creator-name"]');
    if (!box || box.value === ${JSON.stringify(name)}) return;
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(box, ${JSON.stringify(name)});
    box.dispatchEvent(new Event('input', { bubbles: true }));`, 5000);

/**
 * Goes from the opening screen into the game: Play on the launcher, then on the title screen as a guest (the build's backend, or
 * the offline guest), then Enter game, then a character with the creator's first free items; waits for
 * the first map. Answers the first map's id.
 */
export async function enterGame(host, { name = 'Somsri', timeoutMs = 120_000 } = {}) {
  await host.booted();
  return waitFor('the first map', async () => {
    const map = await currentMap(host);
    if (map) return map;
    if (await click(host, 'launcher-play')) return null;
    if (!(await click(host, 'title-enter'))) await click(host, 'title-guest');
    if (await host.run('return !!document.querySelector(\'[data-testid="creator-name"]\')', 5000)) {
      await typeName(host, name);
      await click(host, 'creator-start');
    }
    return null;
  }, timeoutMs, 500);
}

/** Holds a key in the focused window for `ms`. */
export async function holdKey(host, window, key, ms) {
  host.xdotool('windowactivate', '--sync', window);
  host.xdotool('keydown', key);
  try {
    await sleep(ms);
  } finally {
    host.xdotool('keyup', key);
  }
}

/** Frame intervals of the page over `ms`, sorted (the web view's own requestAnimationFrame clock). */
export async function frameGaps(host, ms) {
  const gaps = await host.run(`
    return await new Promise((resolve) => {
      const gaps = [];
      let last = performance.now();
      const end = last + ${ms};
      const tick = (now) => {
        gaps.push(now - last);
        last = now;
        if (now < end) requestAnimationFrame(tick); else resolve(gaps);
      };
      requestAnimationFrame(tick);
    });`, ms + 30_000);
  return gaps.sort((a, b) => a - b);
}

/** A screenshot of the window; answers how many colours it has (a painted game has thousands). */
export function windowShot(host, window, path) {
  execFileSync('import', ['-window', window, path], { env: { ...process.env, DISPLAY: host.display } });
  return Number(execFileSync('identify', ['-format', '%k', path]).toString());
}

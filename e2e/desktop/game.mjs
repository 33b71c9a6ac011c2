// Playing in the desktop window: entering the game from whatever screen the program opens on, and
// reading the running scene. Input goes to the real window through xdotool, as a player's keys would.
import { execFileSync } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import { waitFor } from './harness.mjs';

const SCENE = "globalThis.__quillowmeade?.game?.scene?.getScene('MapScene')?.context";

/** The built map's id once the scene stands still on it, else null. */
export const currentMap = (host) => host.run(`const c = ${SCENE}; return c && !c.travelling ? c.mapId : null;`, 5000);

/** Clicks the first visible button whose text is one of `labels` (Thai or English); answers whether it did. */
const clickButton = (host, labels) =>
  host.run(`
    const wanted = ${JSON.stringify(labels)};
    const button = [...document.querySelectorAll('button')].find((b) => b.offsetParent && !b.disabled && wanted.some((w) => b.textContent.trim().includes(w)));
    if (!button) return false;
    button.click();
    return true;`, 5000);

/**
 * Goes from the opening screen into the game: through the title screen as a guest when it is shown,
 * then waits for the first map. Answers the first map's id.
 */
export async function enterGame(host, timeoutMs = 120_000) {
  await host.booted();
  return waitFor('the first map', async () => {
    const map = await currentMap(host);
    if (map) return map;
    // the title screen: play as a guest, then enter; a new character is made with what it offers
    (await clickButton(host, ['เข้าสู่เกม', 'Enter game'])) || (await clickButton(host, ['เข้าแบบผู้เยี่ยมชม', 'Play as guest']));
    await clickButton(host, ['เริ่มเล่น', 'Start playing', 'ยืนยัน', 'Confirm']);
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

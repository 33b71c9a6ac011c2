// The story's steps as a player meets them: Lily's welcome on the first step onto the farm, taken with its
// one choice; the guide's next door (the portal one step toward the current objective's map).
import { screenshot } from '../harness.mjs';

/** What the speech box shows: its choices, a whole line (its ▼), a line being typed, or nothing. */
const speechState = () => {
  if (document.querySelector('[data-testid="speech-choice-0"]')) return 'choices';
  if (!document.querySelector('[data-testid="speech"]')) return 'closed';
  return document.querySelector('[data-testid="speech"] .speech-more') ? 'line' : 'typing';
};

/**
 * Reads the open speech as a player does: a press shows a line being typed whole, a press on a whole line
 * brings the next. A last line that offers choices is left to finish (a few seconds at most), so a press
 * never lands on a choice. Answers 'choices' when the last line offers them, 'closed' when the speech ended
 * without any.
 */
export async function readSpeech(page) {
  const speech = await page.evaluate(() => {
    const open = globalThis.__quillowmeade.services.ui.getSnapshot().activeDialog;
    return open && { lines: open.lines.length, choices: open.choices?.length ?? 0 };
  });
  if (!speech) return 'closed';
  for (let line = 0, presses = 0; presses < 40; presses++) {
    const state = await page.evaluate(speechState);
    if (state === 'choices' || state === 'closed') return state;
    if (line >= speech.lines - 1 && speech.choices > 0) {
      await page.waitForSelector('[data-testid="speech-choice-0"]', { timeout: 30_000 });
      continue;
    }
    const shown = await page.textContent('[data-testid="speech-line"]');
    await page.click('[data-testid="speech-line"]');
    if (state === 'line') line++;
    await page.waitForFunction(([was, text]) => {
      const box = document.querySelector('[data-testid="speech-line"]');
      return !box || box.textContent !== text || (was === 'typing' && !!box.querySelector('.speech-more'));
    }, [state, shown], { timeout: 10_000 });
  }
  throw new Error('the speech was pressed forty times and did not end');
}

/** Waits for Lily's welcome on the farm and takes the gift; the starter kit is then in the bag. */
export async function acceptWelcome(page, { shot } = {}) {
  await page.waitForSelector('[data-testid="speech"]', { timeout: 20_000 });
  if ((await readSpeech(page)) !== 'choices') throw new Error('Lily\'s welcome offered no choice');
  if (shot) await screenshot(page, shot);
  await page.click('[data-testid="speech-choice-0"]');
  await page.waitForFunction(() => globalThis.__quillowmeade.services.game.getState().inventory.some((s) => s?.itemId === 'hoe'), null, { timeout: 10_000 });
}

/**
 * The door tile of this map the guide leads through now: straight to the objective's map when a door goes
 * there, else toward the farm (every outdoor map meets there); null on the objective's map.
 */
export const guideDoor = (page) =>
  page.evaluate(() => {
    const { services, game } = globalThis.__quillowmeade;
    const target = services.questTarget?.();
    const ctx = game.scene.getScene('MapScene').context;
    if (!target || target.mapId === ctx.mapId) return null;
    const portal = ctx.portals.find((p) => p.to === target.mapId) ?? ctx.portals.find((p) => p.to === 'world');
    if (!portal) return null;
    const [x, y] = [...portal.doors].sort()[Math.floor(portal.doors.size / 2)].split(',').map(Number);
    return { to: portal.to, x, y };
  });

// The story's steps as a player meets them: Lily's welcome on the first step onto the farm, taken with its
// one choice; the guide's next door (the portal one step toward the current objective's map).
import { screenshot } from '../harness.mjs';

/**
 * What the speech box shows: its choices, nothing, or a line (whole with its ▼, or being typed) and whether
 * it is the last one before choices (unknown, null, while nothing is typed yet).
 */
const speechNow = () => {
  if (document.querySelector('[data-testid="speech-choice-0"]')) return { state: 'choices' };
  if (!document.querySelector('[data-testid="speech"]')) return { state: 'closed' };
  const box = document.querySelector('[data-testid="speech-line"]');
  const state = box.querySelector('.speech-more') ? 'line' : 'typing';
  const shown = box.textContent.replace('▼', '');
  const open = globalThis.__quillowmeade.services.ui.getSnapshot().activeDialog;
  if (!open || !shown) return { state, beforeChoices: null };
  const at = open.lines.findIndex((l) => (typeof l === 'string' ? [l] : [l.th, l.en]).some((words) => words.startsWith(shown)));
  const choices = (open.choices?.length ?? 0) > 0;
  // a line not told apart is taken as the last, when there are choices to keep clear of
  return { state, beforeChoices: choices && (at === -1 || at === open.lines.length - 1) };
};

/**
 * Reads the open speech as a player does: a press shows a line being typed whole, a press on a whole line
 * brings the next. The last line before choices is left to finish (a few seconds at most), so a press never
 * lands on a choice. Answers 'choices' when the last line offers them, 'closed' when the speech ended
 * without any.
 */
export async function readSpeech(page) {
  for (let presses = 0; presses < 40; ) {
    const now = await page.evaluate(speechNow);
    if (now.state === 'choices' || now.state === 'closed') return now.state;
    if (now.beforeChoices === true) {
      await page.waitForSelector('[data-testid="speech-choice-0"]', { timeout: 90_000 });
      continue;
    }
    if (now.beforeChoices === null) {
      // nothing typed yet: wait for the first characters
      await page.waitForFunction(() => !!document.querySelector('[data-testid="speech-line"]')?.textContent || !document.querySelector('[data-testid="speech"]'), null, { timeout: 30_000 });
      continue;
    }
    presses++;
    const shown = await page.textContent('[data-testid="speech-line"]');
    await page.click('[data-testid="speech-line"]');
    await page.waitForFunction((text) => document.querySelector('[data-testid="speech-line"]')?.textContent !== text, shown, { timeout: 10_000 });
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
 * there, else out to town from a town room, else toward the farm (every outdoor map meets there); null on the
 * objective's map.
 */
export const guideDoor = (page) =>
  page.evaluate(() => {
    const { services, game } = globalThis.__quillowmeade;
    const target = services.questTarget?.();
    const ctx = game.scene.getScene('MapScene').context;
    if (!target || target.mapId === ctx.mapId) return null;
    const portal = ctx.portals.find((p) => p.to === target.mapId) ?? ctx.portals.find((p) => p.to === 'town') ?? ctx.portals.find((p) => p.to === 'world');
    if (!portal) return null;
    const [x, y] = [...portal.doors].sort()[Math.floor(portal.doors.size / 2)].split(',').map(Number);
    return { to: portal.to, x, y };
  });

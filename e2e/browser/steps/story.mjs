// The story's steps as a player meets them: Lily's welcome on the first step onto the farm, taken with its
// one choice; the guide's next door (the portal one step toward the current objective's map).
import { screenshot } from '../harness.mjs';

/**
 * What the speech box shows: its choices, a whole line (its ▼), nothing, or a line being typed with how many
 * characters are still to come (0 when that cannot be told).
 */
const speechNow = () => {
  if (document.querySelector('[data-testid="speech-choice-0"]')) return { state: 'choices' };
  if (!document.querySelector('[data-testid="speech"]')) return { state: 'closed' };
  const box = document.querySelector('[data-testid="speech-line"]');
  if (box.querySelector('.speech-more')) return { state: 'line' };
  const shown = box.textContent;
  const lines = globalThis.__quillowmeade.services.ui.getSnapshot().activeDialog?.lines ?? [];
  const whole = lines.flatMap((l) => (typeof l === 'string' ? [l] : [l.th, l.en])).filter((l) => l.startsWith(shown));
  return { state: 'typing', left: whole.length ? Math.min(...whole.map((l) => l.length - shown.length)) : 0 };
};

/**
 * Reads the open speech as a player does: a press shows a line being typed whole, a press on a whole line
 * brings the next (typing follows the frames: slow on a loaded machine). Near the end of a last line that
 * offers choices the line is left to finish, so a press never lands on a choice. Answers 'choices' when the
 * last line offers them, 'closed' when the speech ended without any.
 */
export async function readSpeech(page) {
  const speech = await page.evaluate(() => {
    const open = globalThis.__quillowmeade.services.ui.getSnapshot().activeDialog;
    return open && { lines: open.lines.length, choices: open.choices?.length ?? 0 };
  });
  if (!speech) return 'closed';
  for (let line = 0, presses = 0; presses < 40; presses++) {
    const now = await page.evaluate(speechNow);
    if (now.state === 'choices' || now.state === 'closed') return now.state;
    // a few characters from the end, the choices could come up between a look and a press
    if (now.state === 'typing' && line >= speech.lines - 1 && speech.choices > 0 && now.left < 8) {
      await page.waitForFunction(() => !!document.querySelector('[data-testid="speech-choice-0"]'), null, { timeout: 30_000 });
      continue;
    }
    const shown = await page.textContent('[data-testid="speech-line"]');
    await page.click('[data-testid="speech-line"]');
    if (now.state === 'line') line++;
    await page.waitForFunction(([was, text]) => {
      const box = document.querySelector('[data-testid="speech-line"]');
      return !box || box.textContent !== text || !!document.querySelector('[data-testid="speech-choice-0"]') || (was === 'typing' && !!box.querySelector('.speech-more'));
    }, [now.state, shown], { timeout: 10_000 });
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

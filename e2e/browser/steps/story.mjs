// The story's steps as a player meets them: Lily's welcome on the first step onto the farm, taken with its
// one choice; the guide's next door (the portal one step toward the current objective's map).
import { screenshot } from '../harness.mjs';

/** Waits for Lily's welcome on the farm and takes the gift; the starter kit is then in the bag. */
export async function acceptWelcome(page, { shot } = {}) {
  await page.waitForSelector('[data-testid="speech"]', { timeout: 20_000 });
  // each line is typed out; a press on the box shows it whole, the next press the next line, then the choice
  for (let i = 0; i < 8 && !(await page.$('[data-testid="speech-choice-0"]')); i++) {
    await page.waitForSelector('[data-testid="speech-choice-0"]', { timeout: 1_500 }).catch(() => page.click('[data-testid="speech-line"]'));
  }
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

// Creating the character on a first start, as a player does: pick a gender, dress from the free items
// of each tab, try a name that is too short (the hint turns red), type a good one and start. The game
// then goes on into the house.
import assert from 'node:assert/strict';
import { screenshot } from '../harness.mjs';

const creator = '[data-testid="character-creator"]';

/** Picks the second free item of a tab, when it has one (the first is already worn). */
async function dressFrom(page, slot) {
  await page.click(`[data-testid="creator-tab-${slot}"]`);
  const cards = await page.$$('[data-testid^="creator-item-"]');
  assert.ok(cards.length > 0, `the ${slot} tab offers free items`);
  const card = cards[1] ?? cards[0];
  const id = (await card.getAttribute('data-testid')).slice('creator-item-'.length);
  await card.click();
  await page.waitForSelector(`[data-testid="creator-item-${id}"][aria-pressed="true"]`, { timeout: 5_000 });
  return id;
}

/**
 * From the creator into the house; answers the look the game stored. `shot` prefixes the screenshots
 * (none when empty). `dress` off skips the dressing, the refused name and the turn: a flow that only needs
 * a farmer types the name and starts.
 */
export async function createCharacter(page, { name = 'Mali', gender = 'female', shot = 'creator', dress = true } = {}) {
  await page.waitForSelector(creator, { timeout: 90_000 });
  const worn = {};
  if (dress) {
    await page.waitForSelector('[data-testid="creator-figure"][data-ready="yes"]', { timeout: 30_000 });
    if (shot) await screenshot(page, `${shot}-01-start`);

    await page.click(`[data-testid="creator-gender-${gender}"]`);
    for (const slot of ['hair', 'top', 'bottom', 'shoes']) worn[slot] = await dressFrom(page, slot);

    // a one-letter name is refused under the box and the start stays shut
    await page.fill('[data-testid="creator-name"]', 'M');
    assert.match(await page.textContent('[data-testid="creator-name-hint"]'), /ใช้ 2-16|Use 2-16/);
    assert.equal(await page.isDisabled('[data-testid="creator-start"]'), true, 'no start with a one-letter name');
  } else await page.click(`[data-testid="creator-gender-${gender}"]`);

  await page.fill('[data-testid="creator-name"]', name);
  if (dress) {
    await page.click('[data-testid="creator-turn-right"]');
    await page.waitForSelector('[data-testid="creator-figure"][data-ready="yes"]', { timeout: 30_000 });
    if (shot) await screenshot(page, `${shot}-02-dressed`);
  }
  await page.click('[data-testid="creator-start"]');
  await page.waitForSelector(creator, { state: 'detached', timeout: 30_000 });

  const look = await page.evaluate(() => globalThis.__quillowmeade.services.game.getState().character);
  assert.equal(look?.name, name, 'the name is kept');
  assert.equal(look.gender, gender);
  for (const [slot, id] of Object.entries(worn)) assert.equal(look[slot], id, `the chosen ${slot} is worn`);
  return look;
}

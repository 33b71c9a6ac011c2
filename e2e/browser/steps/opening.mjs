// The opening every flow plays: the title screen, a new farmer made in the creator, the first morning in
// the farmhouse; then, for flows that start outside, out of the door onto the farm where Lily's welcome
// is taken. The caller serves the build (the suite's runner reads who serves what from the test files).
import { waitForMap } from '../harness.mjs';
import { createCharacter } from './createCharacter.mjs';
import { enterGame } from './enterGame.mjs';
import { acceptWelcome } from './story.mjs';

/**
 * Opens the game at `url` and makes a new farmer; answers once the farmhouse is built and the farm loaded.
 * `shots` photographs the title screen and the creator; `dress` plays the creator's whole dressing (else
 * only the name is typed: the creator's own flow checks the rest).
 */
export async function newFarmer(page, url, { shots = false, dress = shots, name, gender } = {}) {
  await page.goto(url);
  await enterGame(page, { shot: shots ? 'title' : '' });
  await createCharacter(page, { shot: shots ? 'creator' : '', dress, ...(name && { name }), ...(gender && { gender }) });
  await waitForMap(page, 'house', 90_000);
  await page.waitForFunction(() => globalThis.__quillowmeade.services.farm?.isLoaded !== false, null, { timeout: 20_000 });
}

/** Out of the farmhouse with the keyboard (down through the door) and Lily's welcome taken on the farm. */
export async function ontoTheFarm(page, { welcomeShot } = {}) {
  await page.keyboard.down('ArrowDown');
  await waitForMap(page, 'world', 30_000);
  await page.keyboard.up('ArrowDown');
  await acceptWelcome(page, { shot: welcomeShot });
}

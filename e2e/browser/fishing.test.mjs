// Fishing at the farm pond in Chromium: a new farmer given a rod stands at the water, casts,
// strikes at the bite and plays the reel until a fish is landed — first in Thai with the keyboard (E to
// cast and strike, Space held to lift the bar), then in English with the pointer (the on-screen Use button
// to cast and strike, a press held anywhere over the reel to lift the bar). The reel is photographed.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { worldReady, openBrowser, screenshot } from './harness.mjs';
import { serveOfflineBundle } from './steps/enterGame.mjs';
import { newFarmer, ontoTheFarm } from './steps/opening.mjs';

let server;
let browser;
let page;

before(async () => {
  server = await serveOfflineBundle();
  browser = await openBrowser();
  page = browser.page;
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const game = (fn, arg) => page.evaluate(fn, arg);
const phase = () => game(() => globalThis.__quillowmeade.game.registry.get('fishing-phase'));
const POND_FISH = ['rasbora', 'silver_barb', 'tilapia', 'climbing_perch', 'catfish', 'gourami', 'carp', 'snakehead', 'swamp_eel', 'featherback'];
const pondFish = () =>
  game((ids) => globalThis.__quillowmeade.services.game.getState().inventory.reduce((n, s) => n + (s && ids.includes(s.itemId) ? s.quantity : 0), 0), POND_FISH);

/** Stands the player on dry ground beside the pond, facing the water, holding the rod. */
async function standAtThePond() {
  const placed = await game(() => {
    const q = globalThis.__quillowmeade;
    const ctx = q.game.scene.getScene('MapScene').context;
    const water = (x, y) => ctx.ground.waterAt({ x, y }, { x: x * 32 + 8, y: y * 32 + 8, w: 16, h: 16 });
    // the nearest dry, open tile with water just to its left
    for (let r = 0; r < 12; r++)
      for (let y = 15 - r; y <= 15 + r; y++)
        for (let x = 8 - r; x <= 8 + r; x++) {
          if (!ctx.ground.walkable(x, y) || !water(x - 1, y) || !water(x - 2, y)) continue;
          ctx.player.body.reset(x * 64 + 32, y * 64 + 40);
          ctx.facing = { ...ctx.facing, facing: 'left' };
          // the rod Uncle Sam hands over, given as the other browser tests give their items
          if (!q.services.game.getState().inventory.some((s) => s?.itemId === 'fishing_rod')) q.services.game.addItem('fishing_rod', 1);
          const slot = q.services.game.getState().inventory.findIndex((s) => s?.itemId === 'fishing_rod');
          q.services.game.selectHotbar(slot);
          return { x, y, slot };
        }
    return null;
  });
  assert.ok(placed, 'there is a bank beside the farm pond');
  assert.ok(placed.slot >= 0 && placed.slot < 10, 'the starter rod is on the hotbar');
  await worldReady(page);
}

/**
 * The quick hand: on a loaded machine the driver's round trip is longer than the 900 ms strike window and
 * a reel frame, so the strike and the bar are played from inside the page, through the same registered
 * Use action and Use-button hold the keys and the on-screen button reach. `reel` off leaves the bar alone.
 */
async function installHand() {
  await game(() => {
    const q = globalThis.__quillowmeade;
    const hand = (globalThis.__fishingHand = { strikeAt: 'strike', reel: true, toasts: [] });
    q.services.ui.subscribe(() => {
      const toast = q.services.ui.getSnapshot().toast?.message;
      if (toast && hand.toasts.at(-1) !== toast) hand.toasts.push(toast);
    });
    q.game.registry.events.on('changedata-fishing-phase', (_parent, value) => {
      if (value === hand.strikeAt) q.services.ui.requestAction();
      if (value === 'waiting') hand.cast = true;
      hand.last = value;
    });
    q.game.events.on('prestep', () => {
      const scene = q.game.scene.getScene('FishingMinigame');
      if (!hand.reel || !scene?.sys.isActive() || !scene.reel || scene.reel.outcome !== 'playing') return;
      q.services.ui.setActionHeld(scene.reel.catcher > scene.reel.fish / 568);
    });
  });
}
const setHand = (hand) =>
  game((h) => {
    Object.assign(globalThis.__fishingHand, h);
    if (h.reel === false) globalThis.__quillowmeade.services.ui.setActionHeld(false);
  }, hand);
/** Waits until no line is out and the world takes the next press (a press before that casts nothing). */
async function lineIn() {
  await page.waitForFunction(() => globalThis.__quillowmeade.game.registry.get('fishing-phase') === 'idle' && !globalThis.__quillowmeade.services.ui.isModal(), null, { timeout: 20_000 });
  await worldReady(page);
}
/** Presses once to cast: the line goes out, or the cast already ended with a word (an early strike). */
async function castOut(press) {
  await lineIn();
  const told = await game(() => globalThis.__fishingHand.toasts.length);
  await press();
  await page.waitForFunction((n) => globalThis.__quillowmeade.game.registry.get('fishing-phase') !== 'idle' || globalThis.__fishingHand.cast || globalThis.__fishingHand.toasts.length > n, told, { timeout: 10_000 });
}
/** Casts (the strike comes by the hand) until a fish is landed; junk and lost fish cast again. */
async function landAFish(cast, { shot, checkLift } = {}) {
  const before = await pondFish();
  for (let tries = 0; tries < 6; tries++) {
    await castOut(cast);
    // the phase the cast has reached: 'playing' once a fish is on, 'idle' again after junk
    await page.waitForFunction(() => globalThis.__fishingHand.last === 'playing' || (globalThis.__fishingHand.cast && globalThis.__quillowmeade.game.registry.get('fishing-phase') === 'idle'), null, { timeout: 20_000 });
    await setHand({ cast: false, last: null });
    if ((await phase()) === 'playing') {
      if (checkLift) {
        // the keyboard's own hold: Space lifts the bar above where it started
        await setHand({ reel: false });
        await page.keyboard.down('Space');
        await page.waitForFunction(() => (globalThis.__quillowmeade.game.scene.getScene('FishingMinigame')?.reel?.catcher ?? 1) < 0.45, null, { timeout: 15_000 });
        await page.keyboard.up('Space');
        await setHand({ reel: true });
        checkLift = false;
      }
      if (shot) await screenshot(page, `${shot}-reel`);
      await page.waitForFunction(() => globalThis.__quillowmeade.game.registry.get('fishing-phase') === 'idle', null, { timeout: 60_000 });
      if (shot) await screenshot(page, `${shot}-landed`);
      shot = null;
    }
    if ((await pondFish()) > before) return;
  }
  throw new Error('no fish was landed in six casts');
}

test('a new farmer casts at the pond, strikes and lands a fish, by keys in Thai and by pointer in English', { timeout: 300_000 }, async () => {
  await newFarmer(page, server.url);
  await ontoTheFarm(page);
  await standAtThePond();
  const energyBefore = await game(() => globalThis.__quillowmeade.services.stamina.current);
  await installHand();

  // a strike before the bite ends the cast
  await setHand({ strikeAt: 'waiting' });
  await castOut(() => page.keyboard.press('e'));
  await page.waitForFunction(() => globalThis.__fishingHand.toasts.some((m) => m.th.includes('ปลายังไม่กินเบ็ด')), null, { timeout: 15_000 });
  assert.equal(await phase(), 'idle');
  await setHand({ strikeAt: 'strike' });

  // keyboard, Thai: E casts, Space lifts the bar
  await landAFish(() => page.keyboard.press('e'), { shot: 'fishing-th', checkLift: true });
  const toasts = await game(() => globalThis.__fishingHand.toasts);
  assert.ok(toasts.some((m) => /^\*{1,3} \S/.test(m.th) && /^\*{1,3} \S/.test(m.en)), `the catch is announced with its stars: ${JSON.stringify(toasts)}`);
  // the first catch ever brings the experience tip a moment later
  await page.waitForFunction(() => globalThis.__fishingHand.toasts.some((m) => m.en === 'Fishing grants Fishing EXP. Higher-star catches earn more.'), null, { timeout: 20_000 });
  assert.ok((await game(() => globalThis.__quillowmeade.services.stamina.current)) < energyBefore, 'reeling in costs energy');
  assert.ok((await game(() => globalThis.__quillowmeade.services.skills.expSnapshot().fishing)) > 0, 'fishing experience was earned');

  // English, the on-screen Use button
  await game(() => {
    localStorage.setItem('quillowmeade-language', 'en');
    globalThis.__quillowmeade.services.game.updateSettings({ touchControls: 'always' });
  });
  await page.waitForSelector('[data-testid="touch-use"]', { timeout: 15_000 });
  await worldReady(page);
  await landAFish(() => page.click('[data-testid="touch-use"]'), { shot: 'fishing-en' });
});

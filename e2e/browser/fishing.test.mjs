// Fishing at the farm pond in Chromium: a new farmer given a rod stands at the water, casts,
// strikes at the bite and plays the reel until a fish is landed — first in Thai with the keyboard (E to
// cast and strike, Space held to lift the bar), then in English with the pointer (the on-screen Use button
// to cast and strike, a press held anywhere over the reel to lift the bar), then at sea from the town pier by
// touch (the on-screen Use button tapped to cast, a finger tap on the world to strike). The reel is photographed.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openBrowser, screenshot, waitForMap, worldReady } from './harness.mjs';
import { serveOfflineBundle } from './steps/enterGame.mjs';
import { newFarmer, ontoTheFarm } from './steps/opening.mjs';

let server;
let browser;
let page;

before(async () => {
  server = await serveOfflineBundle();
  browser = await openBrowser({ hasTouch: true });
  page = browser.page;
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const game = (fn, arg) => page.evaluate(fn, arg);
const phase = () => game(() => globalThis.__quillowmeade.game.registry.get('fishing-phase'));
const FISH = {
  pond: ['rasbora', 'silver_barb', 'tilapia', 'climbing_perch', 'catfish', 'gourami', 'carp', 'snakehead', 'swamp_eel', 'featherback'],
  sea: ['anchovy', 'sardine', 'mackerel', 'mullet', 'croaker', 'sea_bass', 'red_snapper', 'grouper', 'barracuda', 'tuna'],
};
const fishOf = (water) =>
  game((ids) => globalThis.__quillowmeade.services.game.getState().inventory.reduce((n, s) => n + (s && ids.includes(s.itemId) ? s.quantity : 0), 0), FISH[water]);

/** Stands the player on open ground beside the water nearest a tile, facing it, holding the rod. */
async function standAtWater(near) {
  const placed = await game((at) => {
    const q = globalThis.__quillowmeade;
    const ctx = q.game.scene.getScene('MapScene').context;
    const water = (x, y) => ctx.ground.waterAt({ x, y }, { x: x * 32 + 8, y: y * 32 + 8, w: 16, h: 16 });
    const ways = [['left', -1, 0], ['right', 1, 0], ['down', 0, 1], ['up', 0, -1]];
    // the nearest open tile with two tiles of water ahead of it
    for (let r = 0; r < 12; r++)
      for (let y = at.y - r; y <= at.y + r; y++)
        for (let x = at.x - r; x <= at.x + r; x++) {
          const way = ways.find(([, dx, dy]) => water(x + dx, y + dy) && water(x + 2 * dx, y + 2 * dy));
          if (!ctx.ground.walkable(x, y) || !way) continue;
          ctx.player.body.reset(x * 64 + 32, y * 64 + 40);
          ctx.facing = { ...ctx.facing, facing: way[0] };
          // the rod Uncle Sam hands over, given as the other browser tests give their items
          if (!q.services.game.getState().inventory.some((s) => s?.itemId === 'fishing_rod')) q.services.game.addItem('fishing_rod', 1);
          const slot = q.services.game.getState().inventory.findIndex((s) => s?.itemId === 'fishing_rod');
          // choosing the slot in hand again would put the rod away
          if (q.services.game.getState().selectedHotbar !== slot) q.services.game.selectHotbar(slot);
          return { x, y, slot, float: { x: (x + 2 * way[1]) * 64 + 32, y: (y + 2 * way[2]) * 64 + 32 } };
        }
    return null;
  }, near);
  assert.ok(placed, `there is a bank beside the water near ${JSON.stringify(near)}`);
  assert.ok(placed.slot >= 0 && placed.slot < 10, 'the starter rod is on the hotbar');
  await worldReady(page);
  return placed;
}

/**
 * The quick hand: on a loaded machine the driver's round trip is longer than the 900 ms strike window and
 * a reel frame, so the strike and the bar are played from inside the page, through the same registered
 * Use action and Use-button hold the keys and the on-screen button reach. `reel` off leaves the bar alone.
 */
async function installHand() {
  await game(() => {
    const q = globalThis.__quillowmeade;
    const hand = (globalThis.__fishingHand = { strikeAt: 'strike', reel: true, slowBite: false, toasts: [] });
    q.services.ui.subscribe(() => {
      const toast = q.services.ui.getSnapshot().toast?.message;
      if (toast && hand.toasts.at(-1) !== toast) hand.toasts.push(toast);
    });
    q.game.registry.events.on('changedata-fishing-phase', (_parent, value) => {
      if (value === hand.strikeAt) q.services.ui.requestAction();
      // a finger's strike: the world's clock runs slow while the fish bites, so the driver's tap, however late
      // on a loaded machine, lands inside the strike window
      const clock = q.game.scene.getScene('MapScene').time;
      clock.timeScale = hand.slowBite && value === 'strike' ? 0.02 : 1;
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
async function landAFish(cast, { shot, checkLift, strike, water = 'pond' } = {}) {
  const before = await fishOf(water);
  for (let tries = 0; tries < 6; tries++) {
    await castOut(cast);
    if (strike) {
      // a word from town (a greeting) may have ended the wait with no line out: cast again
      if (!(await game(() => globalThis.__fishingHand.cast))) continue;
      await page.waitForFunction(() => ['strike', 'idle'].includes(globalThis.__quillowmeade.game.registry.get('fishing-phase')), null, { timeout: 20_000 });
      if ((await phase()) === 'strike') {
        await strike();
        const struck = await page.waitForFunction(() => globalThis.__quillowmeade.game.registry.get('fishing-phase') !== 'strike', null, { timeout: 10_000 }).then(() => true, () => false);
        assert.ok(struck, `the tap struck: ${JSON.stringify(await game(() => ({ toasts: globalThis.__fishingHand.toasts.slice(-3), settings: globalThis.__quillowmeade.services.game.getState().settings.touchMove, modal: globalThis.__quillowmeade.services.ui.isModal() })))}`);
      }
    }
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
    if ((await fishOf(water)) > before) return;
  }
  throw new Error('no fish was landed in six casts');
}

test('a new farmer casts at the pond, strikes and lands a fish, by keys in Thai and by pointer in English, then at sea by touch', { timeout: 420_000 }, async () => {
  await newFarmer(page, server.url);
  await ontoTheFarm(page);
  await standAtWater({ x: 8, y: 15 });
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

  // the sea, from the town pier, by touch with tap-to-move on: the Use button tapped casts, a tap on the world strikes
  await game(() => {
    const q = globalThis.__quillowmeade;
    q.services.game.updateSettings({ touchMove: 'tap' });
    q.game.scene.getScene('MapScene').context.travel('town');
  });
  await waitForMap(page, 'town', 30_000);
  const pier = await standAtWater({ x: 46, y: 43 });
  await setHand({ strikeAt: null, slowBite: true });
  // the town's greetings have had their say, so a word after the cast is the cast's own
  await page.waitForFunction(() => !globalThis.__quillowmeade.services.ui.getSnapshot().toast, null, { timeout: 30_000 });
  // a finger on the water where the float bobs, two tiles out: no one stands there to be tapped instead
  const tapWorld = async () => {
    const at = await game((spot) => {
      const g = globalThis.__quillowmeade.game;
      const cam = g.scene.getScene('MapScene').cameras.main;
      const rect = g.canvas.getBoundingClientRect();
      const x = rect.left + (spot.x - cam.worldView.x) * cam.zoom * g.scale.zoom;
      const y = rect.top + (spot.y - cam.worldView.y) * cam.zoom * g.scale.zoom;
      return { x, y, onCanvas: document.elementFromPoint(x, y) === g.canvas };
    }, pier.float);
    assert.ok(at.onCanvas, 'the float is in sight');
    await page.touchscreen.tap(at.x, at.y);
  };
  await landAFish(() => page.tap('[data-testid="touch-use"]'), { shot: 'fishing-sea', strike: tapWorld, water: 'sea' });
});

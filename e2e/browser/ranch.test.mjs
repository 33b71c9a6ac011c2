// The ranch played in Chromium: at Oliver's counter the player orders a coop, is sent home to place it
// (the first suggested site, confirmed with Enter), sleeps until it is built, buys a chick, walks in
// through the door, fills the trough, and once the hen is grown feeds her from her card and collects the
// egg the next morning. The walk to town and the talk with Oliver are the shops test's business: here the
// shop opens straight away and the materials are put in the bag.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { cameraSteady, openBrowser, screenshot, waitForMap, worldReady } from './harness.mjs';
import { serveOfflineBundle } from './steps/enterGame.mjs';
import { newFarmer } from './steps/opening.mjs';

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
const ranch = () => game(() => globalThis.__quillowmeade.services.ranch.getSnapshot());
const count = (id) => game((item) => globalThis.__quillowmeade.services.game.getState().inventory.reduce((n, s) => n + (s?.itemId === item ? s.quantity : 0), 0), id);
/** A night in the farmhouse bed: the clock moves to 06:00 of the next day and the farm rolls over. */
const sleep = () => game(() => globalThis.__quillowmeade.services.farm.sleep());

async function openRanchCounter() {
  await game(() => globalThis.__quillowmeade.services.ui.setShop('ranch'));
  await page.click('[data-testid="shop-tab-ranch_offers"]');
}

/** Where on the screen a world point is drawn. */
const onScreen = (point) =>
  game((p) => {
    const g = globalThis.__quillowmeade.game;
    const cam = g.scene.getScene('MapScene').cameras.main;
    const rect = g.canvas.getBoundingClientRect();
    const r = 1 / g.scale.zoom;
    return { x: rect.left + ((p.x - cam.worldView.x) * cam.zoom) / r, y: rect.top + ((p.y - cam.worldView.y) * cam.zoom) / r };
  }, point);

/** Clicks the hen where she is drawn (she walks: her card opening is what counts). */
async function clickHen(id) {
  const open = () => globalThis.__quillowmeade.services.ui.getSnapshot().ranchWindow?.kind === 'animal';
  for (let tries = 0; tries < 5 && !(await game(open)); tries++) {
    const at = await game((animal) => {
      const b = globalThis.__quillowmeade.game.scene.getScene('MapScene').context.interactables.get(animal).bounds;
      return { x: b.x + b.w / 2, y: b.y + b.h * 0.6 };
    }, id);
    const p = await onScreen(at);
    await page.mouse.click(p.x, p.y);
    await page.waitForFunction(open, null, { timeout: 1_500 }).catch(() => undefined);
  }
}

test('a coop built, a chick raised and her first egg collected', { timeout: 300_000 }, async () => {
  await page.addInitScript(() => localStorage.setItem('quillowmeade-language', 'en'));
  await newFarmer(page, server.url);
  // Lily's welcome is the first loop's business: taken here so her greeting does not hold the farm
  await game(() => globalThis.__quillowmeade.services.story.acceptWelcome());
  await game(() => {
    const g = globalThis.__quillowmeade.services.game;
    g.addGold(3000);
    g.addItem('wood', 100);
    g.addItem('stone', 50);
    g.addItem('hay', 3);
  });
  const gold = await game(() => globalThis.__quillowmeade.services.game.getState().gold);

  // Oliver's construction window: the coop is affordable; Build sends the player home to place it
  await game(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').travel('ranch_shop'));
  await waitForMap(page, 'ranch_shop');
  await openRanchCounter();
  await page.click('[data-testid="ranch-offer-build_coop"]');
  await page.waitForSelector('[data-testid="ranch-construction"]');
  await screenshot(page, 'ranch-01-construction');
  await page.click('[data-testid="ranch-build-chicken_coop"]');
  await waitForMap(page, 'world');
  await cameraSteady(page);
  // the first suggestion is a valid site; Enter builds there
  await page.waitForFunction(() => globalThis.__quillowmeade.services.ui.getSnapshot().ranchPlacement?.valid === true, null, { timeout: 10_000 });
  await screenshot(page, 'ranch-02-placing');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => globalThis.__quillowmeade.services.ranch.getSnapshot().buildings.length === 1, null, { timeout: 5_000 });
  const [site] = (await ranch()).buildings;
  assert.equal(site.state, 'building');
  assert.deepEqual([await game(() => globalThis.__quillowmeade.services.game.getState().gold), await count('wood'), await count('stone')], [gold - 2000, 0, 0]);
  await screenshot(page, 'ranch-03-site');

  // the next morning the coop stands; Oliver sells a chick into it
  await sleep();
  await page.waitForFunction(() => globalThis.__quillowmeade.services.ranch.getSnapshot().buildings[0].state === 'complete');
  await game(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').travel('ranch_shop'));
  await waitForMap(page, 'ranch_shop');
  await openRanchCounter();
  await page.click('[data-testid="ranch-offer-buy_chicken"]');
  assert.match(await page.textContent('[data-testid="ranch-message"]'), /Your female chick is now in the Chicken Coop on your farm!/);
  const [hen] = (await ranch()).animals;
  await page.keyboard.press('Escape');

  // in through the door: standing on the door tile and walking up
  await game(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').travel('world'));
  await waitForMap(page, 'world');
  await worldReady(page);
  await game((b) => {
    const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
    ctx.player.body.reset((b.x + 1.5) * 64, (b.y + 2.6) * 64);
  }, site);
  await cameraSteady(page);
  await screenshot(page, 'ranch-04-coop-day');
  await page.keyboard.down('ArrowUp');
  await waitForMap(page, 'coop_interior').finally(() => page.keyboard.up('ArrowUp'));
  await worldReady(page);

  // the trough: Use below it feeds every hungry animal
  for (let tries = 0; tries < 3 && (await ranch()).animals[0].fedDay === null; tries++) {
    await game(() => {
      const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
      const b = ctx.interactables.get('trough_1').bounds;
      ctx.player.body.reset(b.x + b.w / 2, b.y + b.h + 40);
      ctx.facing = { ...ctx.facing, facing: 'up' };
    });
    await page.waitForTimeout(450);
    await page.keyboard.press('e');
    await page.waitForFunction(() => globalThis.__quillowmeade.services.ranch.getSnapshot().animals[0].fedDay !== null, null, { timeout: 1_500 }).catch(() => undefined);
  }
  assert.equal(await count('hay'), 2, 'the trough took one bundle');
  await screenshot(page, 'ranch-05-inside-day');

  // three nights: the chick grows up; fed on her first grown day, she lays overnight
  for (let night = 0; night < 3; night++) await sleep();
  await clickHen(hen.id);
  await page.click('[data-testid="ranch-feed"]');
  assert.match(await page.textContent('[data-testid="ranch-animal-message"]'), /Fed Hay to chicken 1\./);
  await page.click('[data-testid="ranch-pet"]');
  await page.keyboard.press('Escape');
  await sleep();
  await page.waitForFunction(() => globalThis.__quillowmeade.services.ranch.getSnapshot().animals[0].productReady);
  await screenshot(page, 'ranch-06-egg-ready');
  await clickHen(hen.id);
  await page.click('[data-testid="ranch-collect"]');
  assert.equal(await count('egg'), 1);
  await page.keyboard.press('Escape');

  // at night she walks to her bed and sleeps there
  await game(() => globalThis.__quillowmeade.services.clocks.farmClock.setTime(21, 0));
  await page.waitForFunction(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').children.list.some((o) => o.type === 'Text' && o.text === 'z' && o.visible), null, { timeout: 60_000 }).catch(async (error) => {
    await screenshot(page, 'ranch-failed-night');
    throw error;
  });
  await screenshot(page, 'ranch-07-inside-night');
  await game(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').travel('world'));
  await waitForMap(page, 'world');
  await cameraSteady(page);
  await screenshot(page, 'ranch-08-coop-night');
});

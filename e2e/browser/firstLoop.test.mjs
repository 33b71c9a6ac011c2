// The first loop, played in Chromium against the built bundle: wake in the house, walk out to the farm,
// clear a piece of litter, till, sow, fetch water, water, sleep, see the crop grow, harvest it, walk to
// town to sell rice and buy seeds at Lily's and an axe at May's, fell a pine with it and pick a wild
// cherry in the forest, reload and find everything kept. Walking uses tap-to-walk (touch) and the keyboard; using uses E and taps.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openBrowser, playerState, screenshot, waitForMap } from './harness.mjs';
import { serveOfflineBundle } from './steps/enterGame.mjs';
import { touchSteps } from './steps/touch.mjs';
import { acceptWelcome } from './steps/story.mjs';
import { newFarmer } from './steps/opening.mjs';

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

/** Reads from the running game. */
const game = (fn, arg) => page.evaluate(fn, arg);

const { screenOf, tapTile, settle, tapUntil } = touchSteps(() => page);

/** Holds the item of a hotbar slot (1–9, 0) with its number key; the key of the held slot would put it away. */
async function holdSlot(digit) {
  const slot = digit === 0 ? 9 : digit - 1;
  const held = await game(() => globalThis.__quillowmeade.services.game.getState().selectedHotbar);
  if (held !== slot) await page.keyboard.press(String(digit));
}

const plotAt = (tile) => game(([x, y]) => globalThis.__quillowmeade.services.farm.get(x, y) ?? null, [tile.x, tile.y]);
const bagCount = (itemId) => game((id) => globalThis.__quillowmeade.services.game.getState().inventory.reduce((n, s) => n + (s && s.itemId === id ? s.quantity : 0), 0), itemId);
const farmDay = () => game(() => globalThis.__quillowmeade.services.clocks.farmClock.getSnapshot().day);
const canWater = () => game(() => globalThis.__quillowmeade.services.game.getState().inventory.find((s) => s?.itemId === 'watering_can')?.data?.currentWater ?? -1);

async function walkOut() {
  await page.keyboard.down('ArrowDown');
  await waitForMap(page, 'world', 20_000);
  await page.keyboard.up('ArrowDown');
  await settle();
}

/** From beside the bed: a tap on the doormat walks there and out onto the farm. */
async function leaveByTheMat() {
  const mat = await game(() => {
    const exit = globalThis.__quillowmeade.game.scene.getScene('MapScene').context.portals.find((p) => p.kind === 'exit');
    const [x, y] = [...exit.doors].sort()[Math.floor(exit.doors.size / 2)].split(',').map(Number);
    return { x, y };
  });
  await tapUntil(mat, () => globalThis.__quillowmeade.game.scene.getScene('MapScene').context?.mapId === 'world');
}

/** Fills the can at the pond: taps a water tile, which walks beside it and refills. */
async function fetchWater() {
  await holdSlot(2);
  await tapUntil({ x: 8, y: 15 }, () => (globalThis.__quillowmeade.services.game.getState().inventory.find((s) => s?.itemId === 'watering_can')?.data?.currentWater ?? 0) > 0);
}

/** Walks onto the plot's tile, then uses the can on it. */
async function waterPlot(plot) {
  await holdSlot(2);
  // the first tap walks onto the plot, the next waters the tile underfoot
  await tapUntil(plot, ([x, y]) => globalThis.__quillowmeade.services.farm.get(x, y)?.isWatered === true, [plot.x, plot.y]);
}

/** Walks home through the door, uses the bed and chooses Sleep. */
async function sleepTonight() {
  const day = await farmDay();
  await tapUntil({ x: 15, y: 4 }, () => globalThis.__quillowmeade.game.scene.getScene('MapScene').context?.mapId === 'house');
  const bed = await game(() => {
    const e = [...globalThis.__quillowmeade.game.scene.getScene('MapScene').context.entities.values()].find((p) => p.entity.type === 'bed');
    return { x: Math.floor((e.entity.x + e.entity.width / 2) / 32), y: Math.floor((e.entity.y + e.entity.hitbox.y + e.entity.hitbox.h - 1) / 32) };
  });
  await tapUntil(bed, () => !!document.querySelector('[data-testid="speech-choice-0"]'));
  await page.click('[data-testid="speech-choice-0"]');
  await page.waitForFunction((d) => globalThis.__quillowmeade.services.clocks.farmClock.getSnapshot().day === d + 1, day, { timeout: 20_000 });
  await settle(); // waits for the fade back in too
}

/** Holds an item by the number key of its hotbar slot. */
async function holdItem(itemId) {
  const slot = await game((id) => globalThis.__quillowmeade.services.game.getState().inventory.findIndex((s) => s?.itemId === id), itemId);
  assert.ok(slot >= 0 && slot < 10, `${itemId} is on the hotbar`);
  await holdSlot(slot === 9 ? 0 : slot + 1);
}

/** Through the door of this map that leads to another: a tap on it walks there and through. */
async function walkThrough(to) {
  const door = await game((target) => {
    const warp = globalThis.__quillowmeade.game.scene.getScene('MapScene').context.portals.find((p) => p.to === target);
    const [x, y] = [...warp.doors].sort()[Math.floor(warp.doors.size / 2)].split(',').map(Number);
    return { x, y };
  }, to);
  await tapUntil(door, (target) => globalThis.__quillowmeade.game.scene.getScene('MapScene').context?.mapId === target && !globalThis.__quillowmeade.game.scene.getScene('MapScene').context.travelling, to);
}

/** From the counter straight down onto the shop's door mat (under the hotbar, so walked to with the keyboard). */
async function leaveShop() {
  await page.keyboard.down('ArrowDown');
  await waitForMap(page, 'town', 20_000);
  await page.keyboard.up('ArrowDown');
  await settle();
}

/** Taps a keeper's counter: the player walks up to it and talks; the greeting offers the shop. */
async function talkAt(counter) {
  const tile = await game((id) => {
    const b = globalThis.__quillowmeade.game.scene.getScene('MapScene').context.interactables.get(id).bounds;
    return { x: Math.floor((b.x + b.w / 2) / 64), y: Math.floor((b.y + b.h / 2) / 64) };
  }, counter);
  // the shop's name shows over the room for a moment after the door: the counter is tapped once it is gone
  await page.waitForFunction(() => !document.querySelector('[data-testid="place-banner"]'), null, { timeout: 15_000 }).catch(() => undefined);
  const at = await screenOf(tile.x, tile.y);
  if (!at.onCanvas) await screenshot(page, 'loop-fail-counter');
  await tapUntil(tile, () => !!document.querySelector('[data-testid="speech"]'));
  // the greeting is typed out first; a tap on the box shows it whole and then the choices
  for (let i = 0; i < 5 && !(await page.$('[data-testid="speech-choice-0"]')); i++) {
    await page.waitForSelector('[data-testid="speech-choice-0"]', { timeout: 3_000 }).catch(() => page.tap('[data-testid="speech-line"]'));
  }
  if (!(await page.$('[data-testid="speech-choice-0"]'))) await screenshot(page, 'loop-fail-greeting');
}

/** Up the farm's north path into the forest: a tap on the forest warp walks there and through. */
async function walkToTheForest() {
  const door = await game(() => {
    const warp = globalThis.__quillowmeade.game.scene.getScene('MapScene').context.portals.find((p) => p.to === 'forest');
    const [x, y] = [...warp.doors].sort()[Math.floor(warp.doors.size / 2)].split(',').map(Number);
    return { x, y };
  });
  await tapUntil(door, () => globalThis.__quillowmeade.game.scene.getScene('MapScene').context?.mapId === 'forest');
}

/** The forest thing of a type nearest to the player whose tile below is open ground, as a tile. */
const nearestInForest = (type) =>
  game((t) => {
    const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
    const feet = { x: ctx.player.body.center.x, y: ctx.player.body.bottom };
    const tileOf = (p) => ({ x: Math.floor((p.bounds.x + p.bounds.w / 2) / 64), y: Math.floor((p.bounds.y + p.bounds.h / 2) / 64) });
    const found = [...ctx.entities.values()]
      .filter((p) => (t === 'pine' ? p.entity.properties?.species === 'pine' : p.entity.type === t) && ctx.interactables.has(p.entity.id))
      .filter((p) => ctx.ground.walkable(tileOf(p).x, tileOf(p).y + 1) && !ctx.portals.some((d) => d.doors.has(`${tileOf(p).x},${tileOf(p).y + 1}`)))
      .sort((a, b) => Math.hypot(a.bounds.x - feet.x, a.bounds.y - feet.y) - Math.hypot(b.bounds.x - feet.x, b.bounds.y - feet.y))[0];
    return found && { id: found.entity.id, ...tileOf(found) };
  }, type);

/** Taps a thing again and again (each tap one use, the first walks beside it) until the game shows the result. */
async function useUntil(tile, done, arg, uses = 10) {
  for (let i = 0; i < uses; i++) {
    await tapTile(tile.x, tile.y);
    await settle();
    if (await game(done, arg)) return;
  }
  throw new Error(`using ${tile.x},${tile.y} ${uses} times never got there`);
}

test('the first loop: house, litter, till, sow, water, sleep, grow, harvest, sell, buy seeds and an axe, fell a pine, pick a cherry, reload', { timeout: 900_000 }, async () => {
  await newFarmer(page, server.url, { shots: true });
  assert.equal((await playerState(page)).mapId, 'house', 'a new player wakes in the house');
  await screenshot(page, 'loop-01-house');

  // tap-to-walk is chosen in the settings, as a touch player would
  await page.keyboard.press('Escape');
  await page.click('[data-testid="settings-gameplay"]');
  await page.click('[data-testid="touch-move-tap"]');
  await page.keyboard.press('Escape');
  assert.equal(await game(() => globalThis.__quillowmeade.services.game.getState().settings.touchMove), 'tap');

  await walkOut();
  await acceptWelcome(page);
  assert.equal(await bagCount('hoe'), 1, 'Lily\'s welcome puts the starter kit in the bag');
  await page.waitForFunction(() => globalThis.__quillowmeade.services.farm.litter.pieces().length > 0, null, { timeout: 20_000 });
  await screenshot(page, 'loop-02-farm');

  // the nearest small piece of litter, cleared by hand
  const me = await playerState(page);
  const piece = await game(([px, py]) => {
    const pieces = globalThis.__quillowmeade.services.farm.litter.pieces().filter((p) => ['weed', 'branch', 'stone'].includes(p.kind));
    pieces.sort((a, b) => Math.hypot(a.x - px, a.y - py) - Math.hypot(b.x - px, b.y - py));
    return pieces[0];
  }, [Math.floor(me.x / 64), Math.floor(me.y / 64)]);
  assert.ok(piece, 'there is hand litter on a new farm');
  await holdSlot(4); // an empty hand
  await tapUntil(piece, (id) => !globalThis.__quillowmeade.services.farm.litter.pieces().some((p) => p.id === id), piece.id);
  await screenshot(page, 'loop-03-cleared');
  const plot = { x: piece.x, y: piece.y };

  // till and sow where the litter was
  await holdSlot(1);
  await tapUntil(plot, ([x, y]) => !!globalThis.__quillowmeade.services.farm.get(x, y), [plot.x, plot.y]);
  await holdSlot(3);
  await tapUntil(plot, ([x, y]) => globalThis.__quillowmeade.services.farm.get(x, y)?.cropId === 'rice', [plot.x, plot.y]);
  assert.equal(await bagCount('rice_seed'), 9, 'one seed was sown');

  await fetchWater();
  assert.equal(await canWater(), 20, 'the can is full after the pond');
  await waterPlot(plot);
  await screenshot(page, 'loop-04-watered');

  await sleepTonight();
  const grown = await plotAt(plot);
  assert.equal(grown.currentStage, 1, 'the rice grew overnight');
  assert.equal(grown.isWatered, false, 'a new day dries the soil');
  await screenshot(page, 'loop-05-morning');

  for (let night = 2; night <= 4; night++) {
    await leaveByTheMat();
    await waterPlot(plot);
    if (night === 2) await screenshot(page, 'loop-06-growing');
    await sleepTonight();
  }
  assert.equal((await plotAt(plot)).isReady, true, 'four watered nights ripen rice');

  await leaveByTheMat();
  await screenshot(page, 'loop-07-ripe');
  await tapUntil(plot, () => globalThis.__quillowmeade.services.game.getState().inventory.some((s) => s?.itemId === 'rice'));
  const rice = await bagCount('rice');
  assert.ok(rice >= 2, `harvested rice (${rice})`);
  await settle();
  await screenshot(page, 'loop-08-harvest');

  // to town: the harvest sold at Lily's counter, seeds bought there with the gold, an axe at May's
  const startGold = await game(() => globalThis.__quillowmeade.services.game.getState().gold);
  await walkThrough('town');
  await walkThrough('seed_shop');
  await talkAt('lily_talk');
  await page.click('[data-testid="speech-choice-0"]');
  await page.waitForSelector('[data-testid="shop-general"]');
  await page.tap('[data-testid="shop-tab-sell"]');
  await page.waitForSelector('[data-testid="market-panel"]');
  assert.equal(await page.textContent('[data-testid="sell-rice"]'), '+18g', 'one rice sells for 18');
  await page.tap('[data-testid="sell-rice"]');
  await page.waitForFunction((n) => globalThis.__quillowmeade.services.game.getState().inventory.reduce((m, s) => m + (s && s.itemId === 'rice' ? s.quantity : 0), 0) === n - 1, rice);
  assert.equal(await game(() => globalThis.__quillowmeade.services.game.getState().gold), startGold + 18, 'the sale paid 18 gold');
  await screenshot(page, 'loop-09-sold');
  const seeds = await bagCount('rice_seed');
  await page.tap('[data-testid="shop-tab-vegetables"]');
  await page.tap('[data-testid="shop-item-rice_seed"]');
  await page.tap('[data-testid="shop-buy-more"]');
  await page.click('[data-testid="shop-buy"]');
  assert.equal(await bagCount('rice_seed'), seeds + 2, 'two rice seeds bought');
  await page.keyboard.press('Escape');
  await page.waitForSelector('[data-testid="shop-general"]', { state: 'detached' });
  await leaveShop();
  await walkThrough('general_shop');
  await talkAt('may_talk');
  await page.click('[data-testid="speech-choice-0"]');
  await page.tap('[data-testid="shop-item-axe"]');
  await page.tap('[data-testid="shop-buy"]');
  assert.equal(await bagCount('axe'), 1, 'an axe bought at May\'s');
  assert.equal(await game(() => globalThis.__quillowmeade.services.game.getState().gold), startGold + 18 - 40 - 320);
  await screenshot(page, 'loop-10-axe');
  await page.click('[data-testid="dialog-close"]');
  await leaveShop();
  await walkThrough('world');
  const riceKept = await bagCount('rice');

  // the forest: a pine felled with the axe, then a wild cherry picked
  await walkToTheForest();
  await settle();
  const pine = await nearestInForest('pine');
  assert.ok(pine, 'a pine stands in the forest');
  await holdItem('axe');
  const energy = await game(() => globalThis.__quillowmeade.services.stamina.current);
  await useUntil(pine, (id) => globalThis.__quillowmeade.services.farm.forest.isFelled(id), pine.id);
  assert.ok((await bagCount('wood')) >= 3, 'felling a pine gives 3–5 wood');
  assert.equal(await game(() => globalThis.__quillowmeade.services.stamina.current), energy - 5 * 4, 'five axe swings of 4 energy');
  await screenshot(page, 'loop-11-felled');
  const cherry = await nearestInForest('cherry_bush');
  await holdSlot(0); // hands free
  await useUntil(cherry, () => globalThis.__quillowmeade.services.game.getState().inventory.some((s) => s?.itemId === 'wild_cherry'));
  assert.equal(await game((id) => globalThis.__quillowmeade.services.farm.forest.cherriesOn(id), cherry.id), 2, 'one of three cherries picked');
  await settle();
  // the location is remembered every 2 s: the reload comes once it holds where the player stands
  await page.waitForFunction(() => {
    const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
    const at = globalThis.__quillowmeade.services.game.getState().lastLocation;
    return at?.mapId === ctx.mapId && at.x === Math.round(ctx.player.body.center.x / 2) && at.y === Math.round(ctx.player.body.bottom / 2);
  }, null, { timeout: 10_000 });
  await screenshot(page, 'loop-12-forest');
  const before = { day: await farmDay(), gold: await game(() => globalThis.__quillowmeade.services.game.getState().gold), at: await playerState(page) };

  await page.reload();
  await waitForMap(page, 'forest', 90_000);
  await page.waitForFunction(() => globalThis.__quillowmeade.services.sync.getSnapshot().mode !== 'connecting', null, { timeout: 20_000 });
  assert.equal(await bagCount('rice'), riceKept, 'the harvest left after the sale is kept');
  assert.equal(await bagCount('hoe'), 1, 'the tools are kept');
  assert.equal(await farmDay(), before.day, 'the farm day is kept');
  assert.equal(await game(() => globalThis.__quillowmeade.services.game.getState().gold), before.gold);
  const after = await plotAt(plot);
  assert.ok(after && after.cropId === null, 'the harvested plot stays tilled and empty');
  assert.equal(await game((id) => globalThis.__quillowmeade.services.farm.litter.pieces().some((p) => p.id === id), piece.id), false, 'the cleared litter stays cleared');
  assert.equal(await game((id) => globalThis.__quillowmeade.services.farm.forest.isFelled(id), pine.id), true, 'the stump stays');
  assert.equal(await game((id) => globalThis.__quillowmeade.services.farm.forest.cherriesOn(id), cherry.id), 2, 'the picked cherry stays picked');
  const back = await playerState(page);
  assert.ok(Math.abs(back.x - before.at.x) < 64 && Math.abs(back.y - before.at.y) < 64, 'the player returns to where they stood');
  await screenshot(page, 'loop-13-reloaded');
  assert.deepEqual(browser.errors.filter((e) => !/404/.test(e)), [], 'no page errors');
});

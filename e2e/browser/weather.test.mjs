// Weather and light, played in Chromium: a new farm on its third morning (the first two are always dry),
// two plots cleared, tilled and sown, a night's sleep into the rainy fourth day finds them wet without
// having grown; the toast names the day's weather; out on the farm the rain falls, and at night the
// lamps and the farmhouse windows glow in the dark.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { nextFrames, openBrowser, screenshot, waitForMap } from './harness.mjs';
import { serveOfflineBundle } from './steps/enterGame.mjs';
import { touchSteps } from './steps/touch.mjs';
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
const { tapUntil, settle } = touchSteps(() => page);

async function holdSlot(digit) {
  const held = await game(() => globalThis.__quillowmeade.services.game.getState().selectedHotbar);
  if (held !== digit - 1) await page.keyboard.press(String(digit));
}

/** The nearest hand litter cleared by hand (litter lies on open ground that takes a hoe), then tilled and sown. */
async function sowWhereLitterWas() {
  await holdSlot(4);
  const piece = await game(() => {
    const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
    const [px, py] = [Math.floor(ctx.player.body.center.x / 64), Math.floor(ctx.player.body.bottom / 64)];
    const pieces = globalThis.__quillowmeade.services.farm.litter.pieces().filter((p) => ['weed', 'branch', 'stone'].includes(p.kind));
    pieces.sort((a, b) => Math.hypot(a.x - px, a.y - py) - Math.hypot(b.x - px, b.y - py));
    return pieces[0];
  });
  assert.ok(piece, 'a new farm has hand litter');
  await tapUntil(piece, (id) => !globalThis.__quillowmeade.services.farm.litter.pieces().some((p) => p.id === id), piece.id);
  const plot = { x: piece.x, y: piece.y };
  await holdSlot(1);
  await tapUntil(plot, ([x, y]) => !!globalThis.__quillowmeade.services.farm.get(x, y), [plot.x, plot.y]);
  await holdSlot(3);
  await tapUntil(plot, ([x, y]) => globalThis.__quillowmeade.services.farm.get(x, y)?.cropId === 'rice', [plot.x, plot.y]);
  return plot;
}

const plotAt = (tile) => game(([x, y]) => globalThis.__quillowmeade.services.farm.get(x, y) ?? null, [tile.x, tile.y]);

test('sleeping into a rainy day waters the farm, and the night is lamp-lit', { timeout: 600_000 }, async () => {
  await newFarmer(page, server.url);
  await game(() => globalThis.__quillowmeade.services.game.updateSettings({ touchMove: 'tap' }));
  // arranged: the farm's third day (index 2), whose night leads into rain
  await game(() => globalThis.__quillowmeade.services.clocks.farmClock.setDayIndex(2));
  assert.deepEqual(await game(() => [globalThis.__quillowmeade.services.weather.type, globalThis.__quillowmeade.services.weather.forecast()]), ['SUNNY', 'RAIN']);

  await ontoTheFarm(page);
  await settle();
  const plots = [await sowWhereLitterWas(), await sowWhereLitterWas()];
  for (const plot of plots) assert.equal((await plotAt(plot)).isWatered, false, 'tilled on a dry day, the soil is dry');

  // home through the door, to bed, "Sleep"
  await tapUntil({ x: 15, y: 4 }, () => globalThis.__quillowmeade.game.scene.getScene('MapScene').context?.mapId === 'house');
  const bed = await game(() => {
    const e = [...globalThis.__quillowmeade.game.scene.getScene('MapScene').context.entities.values()].find((p) => p.entity.type === 'bed');
    return { x: Math.floor((e.entity.x + e.entity.width / 2) / 32), y: Math.floor((e.entity.y + e.entity.hitbox.y + e.entity.hitbox.h - 1) / 32) };
  });
  await tapUntil(bed, () => !!document.querySelector('[data-testid="speech-choice-0"]'));
  await page.click('[data-testid="speech-choice-0"]');
  await page.waitForFunction(() => globalThis.__quillowmeade.services.clocks.farmClock.dayIndex === 3, null, { timeout: 20_000 });
  const toast = await page.waitForSelector('[data-testid="toast"]', { timeout: 5_000 });
  assert.match(await toast.innerText(), /Thu 4, Spring · ฝนตก/, 'the new day names its weather');
  assert.equal(await game(() => globalThis.__quillowmeade.services.weather.type), 'RAIN');
  for (const plot of plots) {
    const wet = await plotAt(plot);
    assert.deepEqual([wet.isWatered, wet.daysGrown], [true, 0], 'the rain watered the plot; unwatered yesterday, it did not grow');
  }
  await settle(); // the fade back in

  // out by the door mat, into the rain
  const mat = await game(() => {
    const exit = globalThis.__quillowmeade.game.scene.getScene('MapScene').context.portals.find((p) => p.kind === 'exit');
    const [x, y] = [...exit.doors].sort()[Math.floor(exit.doors.size / 2)].split(',').map(Number);
    return { x, y };
  });
  await tapUntil(mat, () => globalThis.__quillowmeade.game.scene.getScene('MapScene').context?.mapId === 'world');
  await waitForMap(page, 'world', 20_000);
  await settle();
  await screenshot(page, 'weather-01-rainy-morning');

  // the evening of the rainy day: dark, the light poles, the farmhouse windows and the player's own lamp glowing
  await game(() => globalThis.__quillowmeade.services.clocks.farmClock.setTime(21, 0));
  await nextFrames(page);
  const night = await game(() => {
    const w = globalThis.__quillowmeade.game.scene.getScene('MapScene').weather;
    return { colour: w.lighting.ambientColor, lamps: w.lighting.lampCount, weather: w.effects.weather };
  });
  assert.ok(Math.max(...night.colour) < 80, `night is dark (${night.colour})`);
  assert.equal(night.weather, 'RAIN');
  assert.ok(night.lamps >= 5, `the farm's two light poles, the farmhouse's two windows and the player carry lamps (${night.lamps})`);
  await screenshot(page, 'weather-02-rainy-night');

  // a clear 02:00: full night, the end of the farm day
  await game(() => {
    globalThis.__quillowmeade.services.weather.setWeather('SUNNY');
    globalThis.__quillowmeade.services.clocks.farmClock.setTime(2, 0);
  });
  await nextFrames(page);
  await screenshot(page, 'weather-03-clear-night');
  assert.deepEqual(browser.errors.filter((e) => !/404/.test(e)), [], 'no page errors');
});

// The town's residents, played in Chromium against the offline bundle at a fixed town time: walk from
// the farm into town at 11:00, find Oliver wandering his round by the fountain and Lily in the square,
// tap Oliver to walk up and talk, give him corn and see the friendship grow, then visit Lily at her
// counter in the seed shop. Screenshots of the town at three hours.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openBrowser, playerState, screenshot, waitForMap } from './harness.mjs';
import { serveOfflineBundle } from './steps/enterGame.mjs';
import { touchSteps } from './steps/touch.mjs';
import { newFarmer, ontoTheFarm } from './steps/opening.mjs';
import { readSpeech } from './steps/story.mjs';

/** 11:00 in town (UTC+7) on a June day. */
const TOWN_11 = Date.UTC(2026, 5, 10, 4, 0, 0);
const HOUR = 3_600_000;

let server;
let browser;
let page;
const { settle, tapUntil, screenOf } = touchSteps(() => page);
const game = (fn, arg) => page.evaluate(fn, arg);

before(async () => {
  server = await serveOfflineBundle();
  browser = await openBrowser({ hasTouch: true });
  page = browser.page;
  // the device's clock starts at the chosen moment and runs on; a test moves it with __qmClockShift
  await page.addInitScript((start) => {
    const real = Date.now.bind(Date);
    globalThis.__qmClockShift = start - real();
    Date.now = () => real() + globalThis.__qmClockShift;
  }, TOWN_11);
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const person = (npc) =>
  game((id) => {
    const people = globalThis.__quillowmeade.game.scene.getScene('MapScene').people;
    const p = people?.all().find((q) => q.npc === id);
    return p && { shown: p.shown, x: p.sprite.x, y: p.sprite.y, h: p.sprite.displayHeight, state: p.state };
  }, npc);

const speech = () => game(() => document.querySelector('[data-testid="speech"]')?.textContent ?? null);

/**
 * Waits (10 s at most) until the residents named (all by default) stand where the clock puts them and have
 * faded in or out, from the next frame on (a clock shift shows there); the callers check or photograph
 * what they see then.
 */
async function residentsOnSchedule(npcs = null) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await page.waitForFunction((names) => globalThis.__quillowmeade.game.scene.getScene('MapScene').people.all()
    .filter((p) => !names || names.includes(p.npc))
    .every((p) => !p.state || ((p.sprite.alpha === 0 || p.sprite.alpha === 1) && (!p.shown || Math.hypot(p.sprite.x - (p.state.x + 0.5) * 64, p.sprite.y - (p.state.y + 0.8) * 64) < 12))), npcs, { timeout: 10_000 })
    .catch(() => undefined);
}

/** Moves the town clock by some hours (the residents follow at once). */
const shiftClock = (hours) => game((ms) => (globalThis.__qmClockShift += ms), hours * HOUR);

test('residents walk the town by the clock, talk, and take a gift', { timeout: 600_000 }, async () => {
  await newFarmer(page, server.url);
  await page.keyboard.press('Escape');
  await page.click('[data-testid="settings-gameplay"]');
  await page.click('[data-testid="touch-move-tap"]');
  await page.keyboard.press('Escape');

  // out of the house, across the farm and through the east gate into town
  await ontoTheFarm(page);
  await settle();
  // a tap near the gate walks there (a banner or the HUD may hide a tile for a moment: another is tried)
  const nearGate = () => globalThis.__quillowmeade.game.scene.getScene('MapScene').context.player.body.center.x / 64 > 37.5;
  for (const tile of [{ x: 40, y: 12 }, { x: 39, y: 13 }, { x: 38, y: 11 }, { x: 40, y: 12 }]) {
    if (await game(nearGate)) break;
    await page.waitForFunction(() => !document.querySelector('[data-testid="place-banner"]'), null, { timeout: 15_000 }).catch(() => undefined);
    await tapUntil(tile, nearGate).catch(() => settle());
  }
  assert.ok(await game(nearGate), 'the player reached the east gate');
  await page.keyboard.down('ArrowRight');
  await waitForMap(page, 'town', 20_000);
  await page.keyboard.up('ArrowRight');
  await settle();
  await page.waitForFunction(() => (globalThis.__quillowmeade.game.scene.getScene('MapScene').people?.all().length ?? 0) >= 6, null, { timeout: 20_000 });

  // at 11:00 Oliver wanders his round by the fountain and Lily stands about the square's west planters
  const oliver = await person('oliver');
  assert.equal(oliver.state.place, 'square_oliver');
  assert.ok(['wander', 'at_place'].includes(oliver.state.phase), `Oliver is on his round (${oliver.state.phase})`);
  assert.ok(oliver.shown, 'Oliver is drawn');
  const lily = await person('lily');
  assert.equal(lily.state.place, 'square_lily');
  assert.ok(lily.shown);
  for (const npc of ['may', 'fisherman', 'mine_keeper', 'prim']) assert.ok((await person(npc)).state, `${npc} has a place`);

  // towards the fountain, where both can be seen
  await tapUntil({ x: 26, y: 20 }, () => {
    const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
    return Math.abs(ctx.player.body.center.x / 64 - 26) < 2 && Math.abs(ctx.player.body.bottom / 64 - 20) < 2;
  });
  await screenshot(page, 'town-11h00');

  // a tap on Oliver walks up to him and talks; he stops and faces the player
  let talked = false;
  for (let tries = 0; tries < 4 && !talked; tries++) {
    const o = await person('oliver');
    const at = await screenOf(Math.floor(o.x / 64), Math.floor((o.y - o.h * 0.3) / 64));
    await page.touchscreen.tap(at.x, at.y);
    talked = await page.waitForSelector('[data-testid="speech"]', { timeout: 15_000 }).then(() => true, () => false);
  }
  assert.ok(talked, 'tapping Oliver opened his talk');
  assert.match(await speech(), /Oliver|โอลิเวอร์/);
  const held = await person('oliver');
  assert.equal(held.state.npc, 'oliver');
  await screenshot(page, 'town-talk-oliver');

  // a gift: corn, which he loves
  await game(() => globalThis.__quillowmeade.services.game.addItem('corn', 2));
  assert.equal(await readSpeech(page), 'choices'); // the line typed out, his choices offered
  await page.click('[data-testid="speech-choice-0"]'); // Give a gift
  await page.waitForSelector('[data-testid="speech-choice-0"]');
  const choices = await page.$$eval('[data-testid^="speech-choice-"]', (els) => els.map((e) => e.textContent));
  const corn = choices.findIndex((c) => /corn|ข้าวโพด/i.test(c));
  assert.ok(corn >= 0, `corn is offered (${choices.join(' | ')})`);
  await page.click(`[data-testid="speech-choice-${corn}"]`);
  await page.waitForFunction(() => globalThis.__quillowmeade.services.friends.points('oliver') === 80, null, { timeout: 5_000 });
  const view = await game(() => globalThis.__quillowmeade.services.friends.view('oliver'));
  assert.equal(view.giftedToday, true);
  assert.equal(view.fraction, 80 / 250);
  await screenshot(page, 'town-gift-oliver');
  await page.keyboard.press('Escape');

  // the friendship window shows the new points and the gift he was seen to love
  await page.keyboard.press('l');
  await page.click('[data-testid="friends-oliver"]');
  assert.match(await page.textContent('[data-testid="friends-points"]'), /80\/2500/);
  assert.match(await page.textContent('[data-testid="friends-profile"]'), /ของที่ชอบมาก|Loves it/);
  await screenshot(page, 'friendships-oliver');
  await page.keyboard.press('Escape');

  // a second gift the same day is refused and keeps the corn
  const cornLeft = () => game(() => globalThis.__quillowmeade.services.game.getState().inventory.reduce((n, s) => n + (s?.itemId === 'corn' ? s.quantity : 0), 0));
  assert.equal(await cornLeft(), 1);
  await game(() => globalThis.__quillowmeade.services.ui.runDialogAction({ type: 'npc', npc: 'oliver', op: 'gift' }));
  await page.click('[data-testid="speech-choice-0"]');
  await page.waitForFunction(() => /already|แล้ว/.test(document.body.textContent ?? ''), null, { timeout: 5_000 });
  assert.equal(await cornLeft(), 1);

  // after the talk he glides back to where the clock says
  await residentsOnSchedule(['oliver']);
  const back = await person('oliver');
  const planned = { x: (back.state.x + 0.5) * 64, y: (back.state.y + 0.8) * 64 };
  assert.ok(Math.hypot(back.x - planned.x, back.y - planned.y) < 12, 'Oliver is back on his schedule');

  // the town at two more hours
  await shiftClock(-3.5);
  await residentsOnSchedule();
  await screenshot(page, 'town-07h30');
  await shiftClock(7.5);
  await residentsOnSchedule();
  await screenshot(page, 'town-18h30');
  assert.equal((await person('lily')).state.place, 'seed_shop_beds');
  await shiftClock(-4);

  // Lily at her counter in the seed shop
  await tapUntil({ x: 11, y: 17 }, () => globalThis.__quillowmeade.game.scene.getScene('MapScene').context?.mapId === 'seed_shop');
  await settle();
  const counter = await game(() => {
    const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
    const zone = ctx.entities.get('lily_talk');
    return { x: Math.floor((zone.bounds.x + zone.bounds.w / 2) / 64), y: Math.floor((zone.bounds.y + zone.bounds.h / 2) / 64) };
  });
  await tapUntil(counter, () => !!document.querySelector('[data-testid="speech"]'));
  assert.match(await speech(), /Lily|ลิลี่/);
  assert.equal(await readSpeech(page), 'choices');
  const keeperChoices = await page.$$eval('[data-testid^="speech-choice-"]', (els) => els.map((e) => e.textContent));
  assert.match(keeperChoices[0], /Browse|ดูเมล็ดพันธุ์/, 'the keeper at her counter offers her shop');
  await screenshot(page, 'shop-talk-lily');
  assert.equal((await playerState(page)).mapId, 'seed_shop');
  // a missing picture would show as a 404 of an asset; the browser's own favicon request does not count
  assert.deepEqual(browser.errors.filter((e) => !/404/.test(e) || /\/assets\//.test(e)), [], 'no page errors, no missing pictures');
});

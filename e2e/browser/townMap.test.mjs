// The town map and the keepers' other counters, played in Chromium against the offline bundle (no backend),
// in Thai and in English: M outside town only says the map opens in town; in town M and the HUD's map
// button open it with the residents where the town scene has them, the legend hides and shows markers, a
// portrait selects its resident; the gem shop says it needs the server; Oliver's counter sells hay and Prim
// offers her breeding advice.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { cameraSteady, openBrowser, screenshot, waitForMap, worldReady } from './harness.mjs';
import { serveOfflineBundle } from './steps/enterGame.mjs';
import { newFarmer } from './steps/opening.mjs';

/** 11:00 in town (UTC+7) on a June day: every resident is out. */
const TOWN_11 = Date.UTC(2026, 5, 10, 4, 0, 0);

let server;
before(async () => {
  server = await serveOfflineBundle();
});
after(async () => {
  await server?.close();
});

const game = (page, fn, arg) => page.evaluate(fn, arg);

async function travel(page, mapId) {
  await game(page, (to) => globalThis.__quillowmeade.game.scene.getScene('MapScene').context.travel(to), mapId);
  await waitForMap(page, mapId);
  await worldReady(page);
}

/** Taps what the player can use (a counter) until its talk offers choices; the player starts a step in front of it. */
async function talkAt(page, id) {
  await game(page, (counter) => {
    const scene = globalThis.__quillowmeade.game.scene.getScene('MapScene');
    const b = scene.context.interactables.get(counter).bounds;
    scene.context.player.setPosition(b.x + b.w / 2, b.y + b.h + 40);
  }, id);
  await cameraSteady(page);
  for (let tries = 0; tries < 6 && !(await page.$('[data-testid="speech-choice-0"]')); tries++) {
    const at = await game(page, (counter) => {
      const g = globalThis.__quillowmeade.game;
      const scene = g.scene.getScene('MapScene');
      const b = scene.context.interactables.get(counter).bounds;
      const cam = scene.cameras.main;
      const rect = g.canvas.getBoundingClientRect();
      const r = 1 / g.scale.zoom;
      return { x: rect.left + ((b.x + b.w / 2 - cam.worldView.x) * cam.zoom) / r, y: rect.top + ((b.y + b.h / 2 - cam.worldView.y) * cam.zoom) / r };
    }, id);
    await page.touchscreen.tap(at.x, at.y);
    await page.waitForSelector('[data-testid="speech-choice-0"]', { timeout: 12_000 }).catch(() => undefined);
  }
  // each line is typed out: a press shows it whole, the next press the next line (a first meeting has several), then the choices
  for (let i = 0; i < 8 && !(await page.$('[data-testid="speech-choice-0"]')); i++) {
    await page.waitForSelector('[data-testid="speech-choice-0"]', { timeout: 1_500 }).catch(() => page.click('[data-testid="speech-line"]'));
  }
  await page.waitForSelector('[data-testid="speech-choice-0"]', { timeout: 5_000 });
}

for (const language of (process.env.TOWN_MAP_LANGUAGES ?? 'th,en').split(',')) {
  const en = language === 'en';
  test(`the town map, the gem shop and Oliver's and Prim's counters (${language})`, { timeout: 600_000 }, async () => {
    const browser = await openBrowser({ hasTouch: true });
    const { page } = browser;
    try {
      await page.addInitScript(([lang, start]) => {
        localStorage.setItem('quillowmeade-language', lang);
        const real = Date.now.bind(Date);
        const shift = start - real();
        Date.now = () => real() + shift;
      }, [language, TOWN_11]);
      await newFarmer(page, server.url);
      // tap-to-walk, as a touch player chooses in the settings (the stick would take taps on the left half)
      await page.keyboard.press('Escape');
      await page.click('[data-testid="settings-gameplay"]');
      await page.click('[data-testid="touch-move-tap"]');
      await page.keyboard.press('Escape');

      // outside town the map does not open
      await page.keyboard.press('m');
      await page.waitForSelector('[data-testid="toast"]');
      assert.match(await page.textContent('[data-testid="toast"]'), en ? /only be opened in town/ : /เปิดได้เฉพาะในเมือง/);
      assert.equal(await page.$('[data-testid="town-map"]'), null);
      assert.equal(await page.$('[data-testid="hud-town-map"]'), null, 'no map button outside town');

      // the gem shop, from the HUD, says it needs the server in a build without one
      await page.click('[data-testid="hud-gems"]');
      await page.waitForSelector('[data-testid="gem-shop"]');
      assert.match(await page.textContent('[data-testid="gem-offline"]'), en ? /Connect to the server to buy\./ : /ต้องเชื่อมต่อเซิร์ฟเวอร์ก่อนจึงจะซื้อได้/);
      await screenshot(page, `town-map-${language}-01-gem-shop`);
      await page.keyboard.press('Escape');
      await page.waitForSelector('[data-testid="gem-shop"]', { state: 'detached' });

      // in town: M opens the map with the residents the town scene shows
      await travel(page, 'town');
      // at 11:00 the mine keeper is up the west road and Prim in her room: the others are out
      // and the map's feed has every one of them (it is sent every 200 ms)
      await page.waitForFunction(() => {
        const { game: g, services } = globalThis.__quillowmeade;
        const shown = g.scene.getScene('MapScene').people?.all().filter((p) => p.shown).length ?? 0;
        return shown >= 4 && services.townMap.getSnapshot()?.people.filter((p) => p.id !== 'riven').length === shown;
      }, null, { timeout: 20_000 });
      await page.keyboard.press('m');
      await page.waitForSelector('[data-testid="town-map"]');
      await page.waitForSelector('[data-testid="town-person-oliver"]');
      const shown = await game(page, () => globalThis.__quillowmeade.game.scene.getScene('MapScene').people.all().filter((p) => p.shown).map((p) => p.npc).sort());
      const listed = await page.$$eval('[data-testid^="town-portrait-"]', (els) => els.map((e) => e.dataset.testid.slice('town-portrait-'.length)).sort());
      assert.deepEqual(listed.filter((id) => id !== 'riven'), shown, 'the residents in town are the ones walking there');
      assert.ok(await page.$('[data-testid="town-mark-seed_shop"]'), 'the seed shop is marked');
      assert.ok(await page.$('[data-testid="town-player"]'), 'the player is marked');
      // Oliver's marker stands where his sprite does (both read in one turn: a slow frame may move him between two reads)
      const { sprite, marker } = await game(page, () => {
        const scene = globalThis.__quillowmeade.game.scene.getScene('MapScene');
        const o = scene.people.all().find((p) => p.npc === 'oliver').sprite;
        const el = document.querySelector('[data-testid="town-person-oliver"]');
        return {
          sprite: { x: o.x / scene.context.worldWidth, y: o.y / scene.context.worldHeight },
          marker: { x: parseFloat(el.style.left) / 100, y: parseFloat(el.style.top) / 100 },
        };
      });
      assert.ok(Math.hypot(sprite.x - marker.x, sprite.y - marker.y) < 0.03, `Oliver's marker (${JSON.stringify(marker)}) is where he walks (${JSON.stringify(sprite)})`);
      assert.match(await page.textContent('[data-testid="town-map-line"]'), en ? /Drag the map to explore/ : /ลากแผนที่เพื่อดูรอบเมือง/);
      await page.click('[data-testid="town-portrait-lily"]');
      assert.match(await page.textContent('[data-testid="town-map-line"]'), en ? /Lily/ : /ลิลี่/);
      await page.click('[data-testid="legend-shop"]');
      assert.equal(await page.$('[data-testid="town-mark-seed_shop"]'), null, 'the shops legend hides the shop markers');
      await screenshot(page, `town-map-${language}-02-map`);
      await page.click('[data-testid="legend-shop"]');
      assert.ok(await page.$('[data-testid="town-mark-seed_shop"]'));
      await page.keyboard.press('Escape');
      await page.waitForSelector('[data-testid="town-map"]', { state: 'detached' });

      // the HUD's map button opens it by touch, and its close button closes it
      await page.tap('[data-testid="hud-town-map"]');
      await page.waitForSelector('[data-testid="town-map"]');
      await page.tap('[data-testid="town-map-close"]');
      await page.waitForSelector('[data-testid="town-map"]', { state: 'detached' });

      // Oliver at his counter sells hay
      await travel(page, 'ranch_shop');
      await talkAt(page, 'oliver_talk');
      assert.match(await page.textContent('[data-testid="speech-choice-0"]'), en ? /Browse the ranch shop/ : /ดูสินค้าในฟาร์ม/);
      await page.click('[data-testid="speech-choice-0"]');
      await page.waitForSelector('[data-testid="shop-ranch"]');
      const gold = await game(page, () => globalThis.__quillowmeade.services.game.getState().gold);
      await page.click('[data-testid="shop-item-hay"]');
      await page.click('[data-testid="shop-buy"]');
      const after = await game(page, () => {
        const s = globalThis.__quillowmeade.services.game.getState();
        return { gold: s.gold, hay: s.inventory.reduce((n, slot) => n + (slot?.itemId === 'hay' ? slot.quantity : 0), 0) };
      });
      assert.deepEqual(after, { gold: gold - 20, hay: 1 }, 'one bundle of hay for 20 gold');
      await screenshot(page, `town-map-${language}-03-oliver`);
      await page.keyboard.press('Escape');

      // Prim at her counter gives her advice
      await travel(page, 'breeding_room');
      await talkAt(page, 'prim_talk');
      const choices = await page.$$eval('[data-testid^="speech-choice-"]', (els) => els.map((e) => e.textContent));
      const ask = choices.findIndex((c) => (en ? /Ask about breeding flowers/ : /ถามเรื่องผสมพันธุ์ดอกไม้/).test(c));
      assert.ok(ask >= 0, `Prim offers her advice (${choices.join(' | ')})`);
      await page.click(`[data-testid="speech-choice-${ask}"]`);
      await page.waitForSelector('[data-testid="speech"]');
      // her first line, typed out
      await page.waitForFunction((pattern) => new RegExp(pattern).test(document.querySelector('[data-testid="speech-line"]')?.textContent ?? ''), en ? 'Plant Breeding House' : 'โรงผสมพันธุ์พืช', { timeout: 15_000 });
      await screenshot(page, `town-map-${language}-04-prim`);
      assert.deepEqual(browser.errors.filter((e) => !/404/.test(e) || /\/assets\//.test(e)), [], 'no page errors, no missing pictures');
    } finally {
      await browser.close();
    }
  });
}

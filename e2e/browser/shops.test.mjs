// The town's shop counters, played in Chromium against the built bundle (no backend: the market is counted
// in this browser), in Thai and in English: Lily greets at her counter and sells the season's seeds; her sell
// tab buys the harvest through the day's market; May sells the axe and furniture; Uncle Sam, who keeps no
// room, offers his fishing gear when tapped in town; the keyboard closes what the mouse and the finger opened. The walk into town is the first loop's: here the scene travels straight
// to each shop, and the rice a harvest would give is put in the bag.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { cameraSteady, openBrowser, screenshot, waitForMap, worldReady } from './harness.mjs';
import { serveOfflineBundle } from './steps/enterGame.mjs';
import { newFarmer } from './steps/opening.mjs';
import { readSpeech } from './steps/story.mjs';

let server;
before(async () => {
  server = await serveOfflineBundle();
});
after(async () => {
  await server?.close();
});

const state = (page) => page.evaluate(() => {
  const s = globalThis.__quillowmeade.services.game.getState();
  const count = (id) => s.inventory.reduce((n, slot) => n + (slot && slot.itemId === id ? slot.quantity : 0), 0);
  return { gold: s.gold, rice: count('rice'), riceSeed: count('rice_seed'), axe: count('axe') };
});

async function travel(page, mapId) {
  await page.evaluate((to) => globalThis.__quillowmeade.game.scene.getScene('MapScene').context.travel(to), mapId);
  await waitForMap(page, mapId);
  await cameraSteady(page);
  await worldReady(page);
}

/** Where on the screen a thing the player can use (a counter, a machine) is drawn. */
const screenOf = (page, id) =>
  page.evaluate((counter) => {
    const g = globalThis.__quillowmeade.game;
    const ctx = g.scene.getScene('MapScene').context;
    const b = ctx.interactables.get(counter).bounds;
    const cam = g.scene.getScene('MapScene').cameras.main;
    const rect = g.canvas.getBoundingClientRect();
    const r = 1 / g.scale.zoom;
    return { x: rect.left + ((b.x + b.w / 2 - cam.worldView.x) * cam.zoom) / r, y: rect.top + ((b.y + b.h / 2 - cam.worldView.y) * cam.zoom) / r };
  }, id);

/** Taps the keeper's counter: the player walks to it and talks; the greeting offers the shop. */
async function talkAtCounter(page, id) {
  const at = await screenOf(page, id);
  for (let tries = 0; tries < 4 && !(await page.$('[data-testid="speech-choice-0"]')); tries++) {
    await page.touchscreen.tap(at.x, at.y);
    await page.waitForSelector('[data-testid="speech-choice-0"]', { timeout: 8_000 }).catch(() => undefined);
  }
  if (!(await page.$('[data-testid="speech-choice-0"]'))) await screenshot(page, `shops-fail-${id}`);
  await page.waitForSelector('[data-testid="speech-choice-0"]', { timeout: 5_000 });
}

for (const language of (process.env.SHOPS_LANGUAGES ?? 'th,en').split(',')) {
  test(`the shop counters (${language})`, { timeout: 300_000 }, async () => {
    const browser = await openBrowser({ hasTouch: true });
    const { page } = browser;
    try {
      await page.addInitScript((lang) => localStorage.setItem('quillowmeade-language', lang), language);
      await newFarmer(page, server.url);
      // tap-to-walk, as a touch player chooses in the settings
      await page.keyboard.press('Escape');
      await page.click('[data-testid="settings-gameplay"]');
      await page.click('[data-testid="touch-move-tap"]');
      await page.keyboard.press('Escape');
      await page.evaluate(() => globalThis.__quillowmeade.services.game.addItem('rice', 10));
      const start = await state(page);

      // Lily: greeting, the season's seeds, a count chooser and Buy
      await travel(page, 'seed_shop');
      await talkAtCounter(page, 'lily_talk');
      assert.match(await page.textContent('[data-testid="speech-line"]'), language === 'en' ? /All the Spring seeds are here/ : /เมล็ดของ ใบไม้ผลิ มาครบแล้ว/);
      await screenshot(page, `shops-${language}-01-lily-greets`);
      await page.click('[data-testid="speech-choice-0"]');
      await page.waitForSelector('[data-testid="shop-general"]');
      await page.click('[data-testid="shop-item-rice_seed"]');
      await page.click('[data-testid="shop-buy-more"]');
      await page.click('[data-testid="shop-buy-more"]');
      assert.equal(await page.textContent('[data-testid="shop-buy-count"]'), '3');
      await page.click('[data-testid="shop-buy"]');
      let now = await state(page);
      assert.deepEqual([now.gold, now.riceSeed - start.riceSeed], [start.gold - 60, 3], 'three rice seeds for 60 gold');
      await screenshot(page, `shops-${language}-02-lily-seeds`);
      await page.click('[data-testid="shop-tab-flowers"]');
      await screenshot(page, `shops-${language}-03-lily-flowers`);

      // her sell tab: the market panel, produce filter, "+<payout>g"
      await page.click('[data-testid="shop-tab-sell"]');
      await page.waitForSelector('[data-testid="market-panel"]');
      await page.click('[data-testid="shop-filter-produce"]');
      for (let i = 0; i < 4; i++) await page.click('[data-testid="sell-rice-more"]');
      assert.equal(await page.textContent('[data-testid="sell-rice"]'), '+90g', '5 rice at 18');
      await page.click('[data-testid="sell-rice"]');
      await page.waitForSelector('[data-testid="shop-message"]');
      assert.match(await page.textContent('[data-testid="shop-message"]'), language === 'en' ? /Sold 5 Rice for 90g/ : /ขายข้าว 5 ชิ้น ได้ 90g/);
      now = await state(page);
      assert.deepEqual([now.gold, now.rice], [start.gold - 60 + 90, 5]);
      assert.match(await page.textContent('[data-testid="market-usage"]'), /^90g$/);
      await page.click('[data-testid="market-help"]');
      await screenshot(page, `shops-${language}-04-lily-sell`);
      await page.keyboard.press('Escape');
      await page.waitForSelector('[data-testid="shop-general"]', { state: 'detached' });

      // May: an axe with the starting gold, the furniture and recipe tabs
      await travel(page, 'general_shop');
      await talkAtCounter(page, 'may_talk');
      await page.click('[data-testid="speech-choice-0"]');
      await page.waitForSelector('[data-testid="shop-tools"]');
      await page.click('[data-testid="shop-item-axe"]');
      assert.equal(await page.isDisabled('[data-testid="shop-buy-more"]'), true, 'a tool is bought one at a time');
      await page.click('[data-testid="shop-buy"]');
      now = await state(page);
      assert.deepEqual([now.axe, now.gold], [1, start.gold - 60 + 90 - 320], 'an axe for 320 gold');
      await screenshot(page, `shops-${language}-05-may-tools`);
      await page.click('[data-testid="shop-item-axe"]');
      await page.click('[data-testid="shop-buy"]');
      assert.equal((await state(page)).axe, 1, 'a second axe is refused when the gold is short, nothing spent');
      await page.click('[data-testid="shop-tab-furniture"]');
      await screenshot(page, `shops-${language}-06-may-furniture`);
      await page.click('[data-testid="shop-tab-furniture_recipes"]');
      await screenshot(page, `shops-${language}-07-may-recipes`);
      await page.click('[data-testid="shop-tab-sell"]');
      await screenshot(page, `shops-${language}-08-may-sell`);
      await page.click('[data-testid="dialog-close"]');
      await page.waitForSelector('[data-testid="shop-tools"]', { state: 'detached' });

      // Uncle Sam in town: stood beside him, a tap on him talks, and his talk opens the fishing shop
      await travel(page, 'town');
      await page.waitForFunction(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').people?.all().some((p) => p.npc === 'fisherman' && p.shown), null, { timeout: 20_000 });
      for (let tries = 0; tries < 4 && !(await page.$('[data-testid="speech"]')); tries++) {
        const at = await page.evaluate(() => {
          const g = globalThis.__quillowmeade.game;
          const scene = g.scene.getScene('MapScene');
          const sam = scene.people.all().find((p) => p.npc === 'fisherman').sprite;
          scene.context.player.setPosition(sam.x + 48, sam.y - 24);
          const cam = scene.cameras.main;
          cam.centerOn(sam.x, sam.y);
          cam.preRender();
          const rect = g.canvas.getBoundingClientRect();
          const r = 1 / g.scale.zoom;
          return { x: rect.left + ((sam.x - cam.worldView.x) * cam.zoom) / r, y: rect.top + ((sam.y - sam.displayHeight / 2 - cam.worldView.y) * cam.zoom) / r };
        });
        await page.touchscreen.tap(at.x, at.y);
        await page.waitForSelector('[data-testid="speech"]', { timeout: 8_000 }).catch(() => undefined);
      }
      assert.equal(await readSpeech(page), 'choices'); // the line typed out, his choices offered
      assert.match(await page.textContent('[data-testid="speech-choice-0"]'), language === 'en' ? /Browse fishing gear/ : /ดูอุปกรณ์ตกปลา/);
      await page.click('[data-testid="speech-choice-0"]');
      await page.waitForSelector('[data-testid="shop-fishing"]');
      assert.ok(await page.$('[data-testid="shop-item-fishing_rod"]'), 'his rod is on the shelf');
      await screenshot(page, `shops-${language}-09-sam-fishing`);
      await page.keyboard.press('Escape');
      await page.waitForSelector('[data-testid="shop-fishing"]', { state: 'detached' });

      // the fashion coin machine beside the square: tapped, it shows its clothes; with no server nothing is traded
      await page.evaluate(() => {
        const scene = globalThis.__quillowmeade.game.scene.getScene('MapScene');
        const b = scene.context.interactables.get('coin_machine_fashion').bounds;
        scene.context.player.setPosition(b.x + b.w / 2, b.y + b.h + 40);
        scene.cameras.main.centerOn(b.x + b.w / 2, b.y + b.h / 2);
        scene.cameras.main.preRender();
      });
      for (let tries = 0; tries < 4 && !(await page.$('[data-testid="coin-machine-fashion"]')); tries++) {
        const at = await screenOf(page, 'coin_machine_fashion');
        await page.touchscreen.tap(at.x, at.y);
        await page.waitForSelector('[data-testid="coin-machine-fashion"]', { timeout: 8_000 }).catch(() => undefined);
      }
      await page.waitForSelector('[data-testid="coin-machine-fashion"]');
      const firstOffer = await page.$('[data-testid^="coin-item-"]');
      await firstOffer.click();
      assert.equal(await page.isDisabled('[data-testid="coin-trade"]'), true);
      assert.match(await page.textContent('[data-testid="coin-offline"]'), language === 'en' ? /Connect to the server to trade/ : /ต้องเชื่อมต่อเซิร์ฟเวอร์/);
      await screenshot(page, `shops-${language}-10-coin-machine-offline`);
      await page.keyboard.press('Escape');
      await page.waitForSelector('[data-testid="coin-machine-fashion"]', { state: 'detached' });

      // with a server behind it (here a stand-in in the page keeping 20 coins and the owned list the way the
      // server's procedures answer): pick, trade, see the balance fall and the piece owned; the same piece again
      // is refused as owned, and a piece dearer than what is left cannot be traded
      await page.evaluate(() => {
        const owned = [];
        let balance = 20;
        // the server's price list: the test copies it from the machine's cards once they are shown
        globalThis.__coinPrices = {};
        globalThis.__quillowmeade.services.economy.coins = {
          balance: async () => balance,
          owned: async () => [...owned],
          openGrants: async () => [],
          buy: async (itemId) => {
            const price = globalThis.__coinPrices[itemId];
            if (owned.includes(itemId)) return { ok: false, reason: 'already_owned' };
            if (!(price <= balance)) return { ok: false, reason: 'not_enough_coins' };
            balance -= price;
            owned.push(itemId);
            return { ok: true, balance, grant: null };
          },
        };
      });
      const machine = await screenOf(page, 'coin_machine_fashion');
      await page.touchscreen.tap(machine.x, machine.y);
      await page.waitForSelector('[data-testid="coin-machine-fashion"]');
      await page.waitForFunction(() => document.querySelector('[data-testid="coin-balance"]')?.textContent.includes('20'));
      const priced = await page.$$eval('[data-testid^="coin-item-"]', (cards) =>
        cards.map((c) => ({ id: c.dataset.testid.slice('coin-item-'.length), coins: Number(c.querySelector('.price')?.textContent.replace(/\D/g, '')) })),
      );
      await page.evaluate((list) => list.forEach((o) => (globalThis.__coinPrices[o.id] = o.coins)), priced);
      const cheap = priced.filter((o) => o.coins <= 10).sort((a, b) => a.coins - b.coins)[0];
      assert.ok(cheap, 'a piece costs at most 10 coins');
      await page.click(`[data-testid="coin-item-${cheap.id}"]`);
      await page.click('[data-testid="coin-trade"]');
      await page.waitForSelector('[data-testid="coin-message"]');
      assert.match(await page.textContent('[data-testid="coin-message"]'), language === 'en' ? /Try it on at your wardrobe/ : /ลองสวมได้ที่ตู้เสื้อผ้า/);
      assert.match(await page.textContent('[data-testid="coin-balance"]'), new RegExp(`\\b${20 - cheap.coins}$`));
      assert.ok(await page.evaluate((id) => globalThis.__quillowmeade.services.game.getState().ownedClothes.includes(id), cheap.id), 'the piece is owned');
      assert.match(await page.textContent(`[data-testid="coin-item-${cheap.id}"]`), /✔/);
      await screenshot(page, `shops-${language}-11-coin-machine-traded`);
      await page.click('[data-testid="coin-trade"]');
      await page.waitForFunction(() => /already have|มีอยู่แล้ว/.test(document.querySelector('[data-testid="coin-message"]')?.textContent ?? ''));
      const dear = priced.find((o) => o.coins > 20 - cheap.coins);
      if (dear) {
        await page.click(`[data-testid="coin-item-${dear.id}"]`);
        assert.equal(await page.isDisabled('[data-testid="coin-trade"]'), true, 'too dear for the coins left');
      }
      await page.keyboard.press('Escape');
      await page.waitForSelector('[data-testid="coin-machine-fashion"]', { state: 'detached' });
      assert.deepEqual(browser.errors.filter((e) => !/404/.test(e)), [], 'no page errors');
    } finally {
      await browser.close();
    }
  });
}

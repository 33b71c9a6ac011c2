// The house's stations played in Chromium with the keyboard and the mouse: the stove refuses before the
// cooking lesson and then cooks rice; the dish is eaten from the bag and a stew from the hotbar with Use
// (energy back, the buff on the HUD); K shows the skills, farming level 1 says so, and a level-5 choice is
// made through the profession dialog; a crafting table and a chest from the furniture box are placed and
// used; the fridge takes food. Every window is photographed in Thai and in English.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openBrowser, screenshot, waitForMap, worldReady } from './harness.mjs';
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
const bagCount = (id) => game((i) => globalThis.__quillowmeade.services.game.getState().inventory.reduce((n, s) => (s?.itemId === i ? n + s.quantity : n), 0), id);
const energy = () => game(() => globalThis.__quillowmeade.services.stamina.current);

/**
 * Stands the player just below a house entity (or a placed piece) facing it and presses E, again when the
 * world was not ready for it (a fresh map, a moment after the last action), until `done` holds.
 */
async function useFromBelow(find, done) {
  for (let tries = 0; tries < 5; tries++) {
    const placed = await game((source) => {
      const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
      const match = new Function('ctx', `return (${source})(ctx)`)(ctx);
      if (!match) return false;
      ctx.player.body.reset(match.x + match.w / 2, match.y + match.h + 18);
      ctx.facing = { ...ctx.facing, facing: 'up' };
      return true;
    }, find.toString());
    assert.ok(placed, 'the thing to use is in the house');
    await worldReady(page);
    await page.keyboard.press('e');
    if (await page.waitForFunction(done, null, { timeout: 1500 }).then(() => true, () => false)) return;
  }
  throw new Error(`using ${find} never got there`);
}

const opened = (testId) => new Function(`return !!document.querySelector('[data-testid="${testId}"]')`);

/** The open floor in the middle of the room, facing down. */
async function standInTheMiddle() {
  await game(() => {
    const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
    ctx.player.body.reset(ctx.worldWidth / 2 + 16, ctx.worldHeight / 2 + 40);
    ctx.facing = { ...ctx.facing, facing: 'down' };
  });
}

const entityOfType = (type) => `(ctx) => [...ctx.entities.values()].filter((p) => p.entity.type === '${type}').map((p) => p.bounds)[0]`;
const interactable = (id) => `(ctx) => ctx.interactables.get('${id}')?.bounds`;

/** Opens the bag, picks the slot holding an item and presses one of its actions. */
async function bagAction(itemId, action) {
  await page.keyboard.press('i');
  const slot = await game((id) => globalThis.__quillowmeade.services.game.getState().inventory.findIndex((s) => s?.itemId === id), itemId);
  await page.click(`[data-testid="bag-slot-${slot}"]`);
  await page.click(`[data-testid="${action}"]`);
}

async function closeAll() {
  for (let i = 0; i < 4; i++) {
    const open = await game(() => globalThis.__quillowmeade.services.ui.isModal());
    if (!open) return;
    await page.keyboard.press('Escape');
  }
}

test('stations, eating, skills and storage in the house', { timeout: 600_000 }, async () => {
  await newFarmer(page, server.url);

  // the stove before the lesson
  await useFromBelow(entityOfType('stove'), () => /เมย์|May/.test(document.querySelector('[data-testid="toast"]')?.textContent ?? ''));
  assert.equal(await game(() => globalThis.__quillowmeade.services.ui.getSnapshot().station), null, 'the stove waits for the lesson');

  // the lesson learnt (the story hands it over; here the flag is set), four rice in the bag: cook two
  await game(() => {
    const s = globalThis.__quillowmeade.services;
    s.flags.set('cooking_taught');
    s.game.addItem('rice', 4);
  });
  await useFromBelow(entityOfType('stove'), opened('cooking-dialog'));
  await page.click('[data-testid="cooking-dish-steamed_rice"]');
  await page.click('[data-testid="cooking-count-value"]');
  await page.click('[data-testid="cooking-cook"]');
  await page.waitForFunction(() => document.querySelector('[data-testid="cooking-cook"]')?.classList.contains('done'), null, { timeout: 5_000 });
  assert.equal(await bagCount('steamed_rice'), 2, 'two bowls of rice cooked at once');
  assert.equal(await bagCount('rice'), 0);
  assert.equal(await game(() => globalThis.__quillowmeade.services.skills.expSnapshot().cooking), 30, 'cooking experience for two dishes');
  await closeAll();

  // eating from the bag after a day's work
  await game(() => {
    for (let i = 0; i < 60; i++) globalThis.__quillowmeade.services.stamina.spend('TILL_DIRT');
  });
  assert.equal(await energy(), 80);
  await bagAction('steamed_rice', 'bag-eat');
  assert.equal(await energy(), 130, 'steamed rice restores 50');
  await closeAll();

  // a stew held on the hotbar and eaten with Use: energy and the farming buff on the HUD
  await game(() => globalThis.__quillowmeade.services.game.addItem('hearty_farm_stew', 1));
  const stewSlot = await game(() => globalThis.__quillowmeade.services.game.getState().inventory.findIndex((s) => s?.itemId === 'hearty_farm_stew'));
  assert.ok(stewSlot < 10, 'the stew lands on the hotbar');
  // its number key holds it (pressing the number of the slot already held would put it away)
  if ((await game(() => globalThis.__quillowmeade.services.game.getState().selectedHotbar)) !== stewSlot) await page.keyboard.press(String((stewSlot + 1) % 10));
  await standInTheMiddle();
  await worldReady(page);
  await page.keyboard.press('e');
  await page.waitForSelector('[data-testid="hud-buff"]', { timeout: 5_000 });
  assert.equal(await energy(), 200, 'the stew fills energy up');
  assert.match(await page.textContent('[data-testid="hud-buff"]'), /-10%/);
  assert.match(await page.textContent('[data-testid="hud-buff-time"]'), /^[23]:\d\d$/);

  // skills: farming level 1 is announced; a level-5 choice waits for the morning and is made in its dialog
  await game(() => globalThis.__quillowmeade.services.skills.addExp('farming', 100));
  await page.waitForFunction(() => /(ขึ้นเป็นเลเวล 1|reached level 1)/.test(document.querySelector('[data-testid="toast"]')?.textContent ?? ''), null, { timeout: 5_000 });
  await page.keyboard.press('k');
  await page.waitForSelector('[data-testid="skills-dialog"]');
  assert.match(await page.textContent('[data-testid="skill-farming-level"]'), /1/);
  await page.keyboard.press('k');
  await game(() => {
    const skills = globalThis.__quillowmeade.services.skills;
    skills.addExp('farming', 2150 - skills.expSnapshot().farming);
    skills.releaseQueued(); // what the next morning does
  });
  await page.waitForSelector('[data-testid="profession-choice"]');
  assert.equal(await game(() => globalThis.__quillowmeade.services.ui.isModal()), true, 'the world waits for the choice');
  await page.keyboard.press('Escape');
  assert.ok(await page.$('[data-testid="profession-choice"]'), 'Escape does not skip the choice');
  // with nothing else to close, Escape opened the settings over it; Escape again closes them
  if (await game(() => globalThis.__quillowmeade.services.ui.getSnapshot().isSettingsOpen)) await page.keyboard.press('Escape');
  await page.click('[data-testid="choice-tiller"]');
  await page.click('[data-testid="choice-confirm"]');
  await page.waitForSelector('[data-testid="profession-choice"]', { state: 'detached' });
  assert.equal(await game(() => globalThis.__quillowmeade.services.skills.modifiers().cropSell), 1.1, 'the tiller sells crops for 10% more');

  // a crafting table and a chest set down from the furniture box, then used
  await game(() => {
    const farm = globalThis.__quillowmeade.services.farm;
    farm.house.receiveIntoBox('crafting_table', 1);
    farm.house.receiveIntoBox('wooden_chest', 1);
    globalThis.__quillowmeade.services.game.addItem('fiber', 4);
  });
  await standInTheMiddle();
  await worldReady(page);
  await page.keyboard.press('i');
  await page.click('[data-testid="bag-box"]');
  await page.waitForSelector('[data-testid="box-dialog"]');
  await page.click('[data-testid="box-place-crafting_table"]');
  await page.waitForFunction(() => globalThis.__quillowmeade.services.farm.house.placed('decor').some((p) => p.itemId === 'crafting_table'), null, { timeout: 5_000 });
  const table = await game(() => globalThis.__quillowmeade.services.farm.house.placed('decor').find((p) => p.itemId === 'crafting_table').id);
  await useFromBelow(interactable(table), opened('crafting-dialog'));
  await page.click('[data-testid="crafting-category-bait"]');
  await page.click('[data-testid="crafting-recipe-worm_bait"]');
  await page.click('[data-testid="crafting-count-more"]');
  await page.click('[data-testid="crafting-craft"]');
  await page.waitForFunction(() => document.querySelector('[data-testid="crafting-craft"]')?.classList.contains('done'), null, { timeout: 5_000 });
  assert.equal(await bagCount('worm_bait'), 6, 'two crafts of worm bait make six');
  assert.equal(await bagCount('fiber'), 0);
  await closeAll();
  await bagAction('worm_bait', 'bag-bait');
  assert.equal(await game(() => globalThis.__quillowmeade.services.game.getState().equippedBait), 'worm_bait', 'the new bait goes on the rod from the bag');
  await closeAll();

  // the fridge keeps the last bowl of rice
  await useFromBelow(entityOfType('fridge'), opened('fridge-dialog'));
  const rice = await game(() => globalThis.__quillowmeade.services.game.getState().inventory.findIndex((s) => s?.itemId === 'steamed_rice'));
  await page.click(`[data-testid="storage-bag-${rice}"]`);
  await page.click('[data-testid="storage-across"]');
  assert.equal(await bagCount('steamed_rice'), 0);
  assert.deepEqual(await game(() => globalThis.__quillowmeade.services.farm.house.fridgeSlots()[0]), { itemId: 'steamed_rice', quantity: 1 });
  await closeAll();

  // screenshots of every window, in Thai and then in English
  for (const language of ['th', 'en']) {
    if (language === 'en') {
      await game(() => {
        localStorage.setItem('quillowmeade-language', 'en');
        return globalThis.__quillowmeade.services.farm.flush();
      });
      await page.reload();
      await waitForMap(page, 'house', 90_000);
      await page.waitForFunction(() => globalThis.__quillowmeade.services.farm.isLoaded, null, { timeout: 20_000 });
    }
    await game(() => {
      const s = globalThis.__quillowmeade.services;
      s.flags.set('cooking_taught');
      for (const [id, n] of [['rice', 6], ['carrot', 5], ['potato', 3], ['wild_cherry', 4], ['hearty_farm_stew', 2]]) s.game.addItem(id, n);
      for (let i = 0; i < 50; i++) s.stamina.spend('TILL_DIRT');
    });
    await useFromBelow(entityOfType('stove'), opened('cooking-dialog'));
    await page.click('[data-testid="cooking-dish-hearty_farm_stew"]');
    await screenshot(page, `stations-cooking-${language}`);
    await closeAll();
    await bagAction('hearty_farm_stew', 'bag-eat');
    await screenshot(page, `stations-bag-eat-${language}`);
    await closeAll();
    const tableId = await game(() => globalThis.__quillowmeade.services.farm.house.placed('decor').find((p) => p.itemId === 'crafting_table').id);
    await useFromBelow(interactable(tableId), opened('crafting-dialog'));
    await page.click('[data-testid="crafting-recipe-copper_axe"]');
    await screenshot(page, `stations-crafting-${language}`);
    await closeAll();
    await page.keyboard.press('k');
    await page.waitForSelector('[data-testid="skills-dialog"]');
    await screenshot(page, `stations-skills-${language}`);
    await closeAll();
    await useFromBelow(entityOfType('fridge'), opened('fridge-dialog'));
    await screenshot(page, `stations-fridge-${language}`);
    await closeAll();
    await page.keyboard.press('i');
    await page.click('[data-testid="bag-box"]');
    await page.waitForSelector('[data-testid="box-dialog"]');
    await screenshot(page, `stations-box-${language}`);
    await closeAll();
    // a new level-5 skill each time: cooking, then fishing
    const [skill, profession] = language === 'th' ? ['cooking', 'gourmet'] : ['fishing', 'fisher'];
    await game((id) => {
      const skills = globalThis.__quillowmeade.services.skills;
      skills.addExp(id, 2150 - skills.expSnapshot()[id]);
      skills.releaseQueued();
    }, skill);
    await page.waitForSelector('[data-testid="profession-choice"]');
    await page.click(`[data-testid="choice-${profession}"]`);
    await screenshot(page, `stations-profession-${language}`);
    if (language === 'th') {
      await page.click('[data-testid="choice-confirm"]');
      await page.waitForSelector('[data-testid="profession-choice"]', { state: 'detached' });
    }
  }
  assert.deepEqual(browser.errors.filter((e) => !/404/.test(e)), [], 'no page errors');
});

// The story leads a newcomer: woken in the house, Lily's welcome on the farm gives the starter kit and the
// first quest; the tracker and the quest log show it; on day 2 the forest quest starts and the guide leads
// through the farm's door to the forest, where the forester hands over the axe; on day 3 the guide leads home
// to the mailbox, the town invitation then across the farm into town, to Lily, to May and to the quest board,
// whose request the quest log can follow. The field work itself (played in the first-loop test) is told to the
// story as the game reports it, to keep this test short.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openBrowser, screenshot } from './harness.mjs';
import { serveOfflineBundle } from './steps/enterGame.mjs';
import { interactableOnScreen, touchSteps } from './steps/touch.mjs';
import { guideDoor, readSpeech } from './steps/story.mjs';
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
const { tapUntil, tapTile, settle } = touchSteps(() => page);
const tracked = () => game(() => {
  const el = document.querySelector('[data-testid="quest-tracker"]');
  return el && { quest: el.dataset.quest, steps: [...el.querySelectorAll('[data-testid^="quest-objective-"]')].map((li) => li.dataset.testid.slice('quest-objective-'.length)) };
});
const mapId = () => game(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').context?.mapId);

/** Taps a door until its map is reached. */
async function through(door) {
  await tapUntil(door, (to) => {
    const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
    return ctx?.mapId === to && !ctx.travelling;
  }, door.to);
  await settle();
}

/** Goes through the door the guide leads to until the objective's map is reached. */
async function followGuideTo(map) {
  for (let hops = 0; hops < 4 && (await mapId()) !== map; hops++) {
    const door = await guideDoor(page);
    assert.ok(door, `the guide leads somewhere from ${await mapId()}`);
    await through(door);
  }
  assert.equal(await mapId(), map);
}

/** Taps what the player can use (a keeper, the mailbox, the board) until the game shows its answer. */
async function tapToUse(id, shown) {
  await settle();
  // out of view: first a walk to the tile below it
  if (!(await interactableOnScreen(page, id)).onCanvas) {
    const below = await game((key) => {
      const b = globalThis.__quillowmeade.game.scene.getScene('MapScene').context.interactables.get(key).bounds;
      return { x: Math.floor((b.x + b.w / 2) / 64), y: Math.floor((b.y + b.h + 32) / 64) };
    }, id);
    await tapTile(below.x, below.y);
    await settle();
  }
  for (let tries = 0; tries < 4 && !(await game(shown)); tries++) {
    const at = await interactableOnScreen(page, id);
    await page.touchscreen.tap(at.x, at.y);
    await page.waitForFunction(shown, null, { timeout: 15_000 }).catch(() => settle());
  }
  if (!(await game(shown))) await screenshot(page, `story-fail-${id}`);
  assert.ok(await game(shown), `${id} answered a tap`);
}

test('a newcomer is led from waking up to the forester’s axe, into town and to the quest board by the story alone', { timeout: 600_000 }, async () => {
  await newFarmer(page, server.url);
  assert.equal(await tracked(), null, 'no quest before the welcome');

  await ontoTheFarm(page, { welcomeShot: 'story-01-welcome' });
  assert.deepEqual(await tracked(), { quest: 'new_farm', steps: ['clear', 'till', 'plant', 'fill', 'water'] }, 'the tracker shows the opening quest');
  const field = await game(() => JSON.stringify(globalThis.__quillowmeade.services.questTarget()));
  assert.deepEqual(JSON.parse(field), { mapId: 'world', tile: { x: 22, y: 12 } }, 'the guide points at the starter field');
  await settle();
  await screenshot(page, 'story-02-tracker');

  // the quest log opens with J and with the HUD's button (its red dot gone once seen)
  await page.keyboard.press('j');
  await page.waitForSelector('[data-testid="quest-new_farm"]');
  await screenshot(page, 'story-03-log');
  await page.keyboard.press('Escape');
  await page.click('[data-testid="hud-quests"]');
  await page.waitForSelector('[data-testid="quest-log"]');
  assert.equal(await page.$eval('[data-testid="hud-quests"]', (b) => b.classList.contains('hud-dot')), false);
  await page.click('[data-testid="dialog-close"]');
  // tap-to-walk chosen in the settings: the rest is walked by touch
  await page.keyboard.press('Escape');
  await page.click('[data-testid="settings-gameplay"]');
  await page.click('[data-testid="touch-move-tap"]');
  await page.keyboard.press('Escape');

  // the field work as the farm reports it: cleared, tilled, sown, the can filled, ten plants watered
  await game(() => {
    const { quests } = globalThis.__quillowmeade.story;
    quests.report('farm_space', 10);
    quests.record('till', 10);
    quests.record('plant:rice', 10);
    quests.record('refill');
    quests.report('watered:rice', 10);
  });
  assert.equal(await game(() => globalThis.__quillowmeade.story.quests.isDone('new_farm')), true);
  assert.equal(await tracked(), null, 'the rice quest runs quietly');

  // day 2: ten rice plants tended today start the forest quest, and the guide leads to the forest
  await game(() => globalThis.__quillowmeade.services.farm.sleep());
  await page.waitForFunction(() => globalThis.__quillowmeade.services.clocks.farmClock.getSnapshot().day === 2);
  await game(() => globalThis.__quillowmeade.story.quests.report('tended:rice', 10));
  assert.equal((await tracked())?.quest, 'forest_materials');
  await page.waitForFunction(() => !document.querySelector('[data-testid="speech"]'), null, { timeout: 10_000 }).catch(() => undefined);
  await followGuideTo('forest');
  assert.deepEqual((await tracked()).steps, ['explore'], 'a sequential quest shows its one open step');
  await page.waitForFunction(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').context.interactables.has('forester'));
  await screenshot(page, 'story-04-forest');

  // the forester: greeted, then the axe handed over in the same talk
  const forester = await game(() => {
    const b = globalThis.__quillowmeade.game.scene.getScene('MapScene').context.entities.get('forester').bounds;
    return { x: Math.floor((b.x + b.w / 2) / 64), y: Math.floor((b.y + b.h / 2) / 64) };
  });
  await tapUntil(forester, () => !!document.querySelector('[data-testid="speech"]'));
  await page.waitForFunction(() => globalThis.__quillowmeade.services.game.getState().inventory.some((s) => s?.itemId === 'axe'));
  await screenshot(page, 'story-05-axe');
  assert.deepEqual((await tracked()).steps, ['chop']);
  await page.click('[data-testid="speech-line"]');
  await page.waitForFunction(() => !document.querySelector('[data-testid="speech"]'), null, { timeout: 10_000 }).catch(() => page.keyboard.press('Escape'));

  // the pine felled and its wood gathered (played by hand in the first-loop test) finish the forest quest
  await game(() => {
    const { quests } = globalThis.__quillowmeade.story;
    quests.record('fell:pine');
    quests.record('collect:wood', 20);
  });
  assert.equal(await game(() => globalThis.__quillowmeade.story.quests.isDone('forest_materials')), true);

  // day 3: Lily's town invitation arrives in the farmhouse mailbox; reading it starts the town quest
  await game(() => globalThis.__quillowmeade.services.farm.sleep());
  await page.waitForFunction(() => globalThis.__quillowmeade.services.clocks.farmClock.getSnapshot().day === 3);
  await page.waitForFunction(() => globalThis.__quillowmeade.services.mail.getSnapshot().letters.some((l) => l.id === 'tutorial_day3_lily_town_invite' && !l.read));
  await settle();
  // no quest leads now: the guide leads home to the farm's mailbox, and a tap on the box walks there and opens it
  assert.deepEqual(JSON.parse(await game(() => JSON.stringify(globalThis.__quillowmeade.services.questTarget()))), { mapId: 'world', entityId: 'mailbox' });
  await followGuideTo('world');
  await tapToUse('mailbox', () => !!document.querySelector('[data-testid="mail-dialog"]'));
  await page.click('[data-testid="mail-letter-tutorial_day3_lily_town_invite"]');
  await page.waitForSelector('[data-testid="mail-body"]');
  await screenshot(page, 'story-06-letter');
  assert.equal((await tracked())?.quest, 'welcome_valley');
  await page.keyboard.press('Escape');
  await page.waitForSelector('[data-testid="mail-dialog"]', { state: 'detached' });
  await followGuideTo('town');
  assert.deepEqual(await tracked(), { quest: 'welcome_valley', steps: ['lily'] }, 'in town the next step is Lily');
  await screenshot(page, 'story-07-town');

  // Lily in her shop, May in hers, then the quest board's request: each where the guide leads
  for (const [room, step] of [['seed_shop', 'may'], ['general_shop', 'board']]) {
    await followGuideTo(room);
    // the keeper the guide points at is talked to across the counter
    const keeper = await game(() => globalThis.__quillowmeade.services.questTarget().entityId);
    await tapToUse(`${keeper}_talk`, () => !!document.querySelector('[data-testid="speech"]'));
    await page.waitForFunction((next) => document.querySelector('[data-testid="quest-tracker"] [data-testid^="quest-objective-"]')?.dataset.testid === `quest-objective-${next}`, step);
    assert.equal(await readSpeech(page), 'closed', 'the keeper\'s introduction ends without a question');
  }
  await followGuideTo('town');
  await tapToUse('quest_board', () => !!document.querySelector('[data-testid="speech"]'));
  // the requests are read first; the choice to take one follows them
  assert.equal(await readSpeech(page), 'choices');
  await screenshot(page, 'story-08-board');
  await page.click('[data-testid="speech-choice-0"]');
  await page.waitForFunction(() => globalThis.__quillowmeade.story.quests.isActive('tutorial_day3_meet_sam'));
  assert.deepEqual(await tracked(), { quest: 'tutorial_day3_meet_sam', steps: ['meet'] }, 'the newest quest is tracked');
  assert.equal(await game(() => globalThis.__quillowmeade.services.questTarget()?.entityId), 'dock', 'the guide leads to Uncle Sam at the pier');

  // the quest log: following the welcome moves the tracker to it; a second press lets go
  await page.click('[data-testid="hud-quests"]');
  await page.click('[data-testid="quest-track-welcome_valley"]');
  await screenshot(page, 'story-09-track');
  await page.click('[data-testid="dialog-close"]');
  assert.deepEqual(await tracked(), { quest: 'welcome_valley', steps: ['request'] }, 'the welcome waits on the request');
  await page.click('[data-testid="hud-quests"]');
  await page.click('[data-testid="quest-track-welcome_valley"]');
  await page.click('[data-testid="dialog-close"]');
  assert.equal((await tracked())?.quest, 'tutorial_day3_meet_sam');
  assert.deepEqual(browser.errors.filter((e) => !/404/.test(e)), [], 'no page errors');
});

// The farmhouse mailbox against the real gateway: a new guest's farm gets a letter from the team (written on
// the server; the change feed tells the page), the player sleeps into day 2, walks out and sees the mailbox's
// flag, opens the mailbox with the keyboard, reads the letter and claims its gold and wood (paid by the
// server), and opens it again by touch to find it claimed. After a reload the letter is still claimed and
// was paid once. The bundle talks to the backend origin it was built for; this test hands those requests and
// the live socket to a throw-away backend of its own on free ports.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import WebSocket from 'ws';
import { backendSql, openBrowser, screenshot, serveBundle, startBackend, waitForMap, worldReady } from './harness.mjs';
import { newFarmer, ontoTheFarm } from './steps/opening.mjs';
import { interactableOnScreen, touchSteps } from './steps/touch.mjs';
import { readSpeech } from './steps/story.mjs';

const ROOT = resolve(import.meta.dirname, '../..');
const config = JSON.parse(readFileSync(join(ROOT, process.env.QUILLOWMEADE_CONFIG ?? 'config/local.json'), 'utf8'));

/** A cluster and gateway of its own on free ports; answers its origin, a psql runner (trimmed text) and its stop. */
async function throwAwayBackend() {
  const backend = await startBackend();
  return { origin: backend.origin, sql: (statement) => backendSql(backend, `${statement};`).trim(), stop: backend.close };
}

test('a letter from the team: the flag after a night, opened by keyboard and by touch, claimed once', { timeout: 420_000 }, async (t) => {
  const backend = await throwAwayBackend();
  const bundle = await serveBundle();
  const browser = await openBrowser({ hasTouch: true });
  // the page first: its requests in flight go to the backend
  t.after(async () => {
    await browser.close();
    await bundle.close();
    await backend.stop();
  });
  const { page, context } = browser;
  const built = new URL(config.backendOrigin);
  await context.route((url) => url.origin === built.origin, async (route) => {
    const target = new URL(route.request().url());
    await route.fulfill({ response: await route.fetch({ url: backend.origin + target.pathname + target.search }) });
  });
  // the live socket goes to the throw-away gateway too: its change feed tells the page of a new letter
  await context.routeWebSocket((url) => url.host === built.host, (socket) => {
    const target = new URL(socket.url());
    const remote = new WebSocket(`${backend.origin.replace('http', 'ws')}${target.pathname}${target.search}`);
    const waiting = [];
    remote.on('open', () => waiting.splice(0).forEach((m) => remote.send(m)));
    remote.on('message', (data, binary) => socket.send(binary ? data : data.toString()));
    remote.on('close', () => socket.close());
    remote.on('error', () => socket.close());
    socket.onMessage((m) => (remote.readyState === WebSocket.OPEN ? remote.send(m) : waiting.push(m)));
    socket.onClose(() => remote.close());
  });
  const game = (fn, arg) => page.evaluate(fn, arg);
  const { settle } = touchSteps(() => page);
  const state = () => game(() => {
    const { game: player, mail } = globalThis.__quillowmeade.services;
    const s = player.getState();
    return { gold: s.gold, wood: s.inventory.reduce((n, x) => (x?.itemId === 'wood' ? n + x.quantity : n), 0), letters: mail.getSnapshot().letters.length, unread: mail.getSnapshot().unread };
  });
  const flagUp = () => game(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').children.getByName('mailbox-flag')?.visible === true);

  // the once-only reminder to link an e-mail (from day 2) counts as answered: it is not what is played here
  await page.addInitScript(() => localStorage.setItem('quillowmeade-account-reminder', '1'));
  await newFarmer(page, bundle.url);
  const owner = await game(() => JSON.parse(localStorage.getItem('quillowmeade-auth') ?? 'null')?.user?.id ?? null);
  assert.ok(owner, 'the guest has an account on the server');

  // the team writes a letter; the page hears of it at once
  const before = await state();
  backend.sql(`insert into public.player_mail (owner_id, sender_name, subject, body, gold, items) values ('${owner}', 'Quillowmeade Team', 'A gift for new farmers', 'Welcome to the valley! Here is something to start with.', 250, '[{"itemId": "wood", "quantity": 5}]')`);
  await page.waitForFunction(() => globalThis.__quillowmeade.services.mail.getSnapshot().unread === 1, null, { timeout: 20_000 });

  // a night in bed, then out of the door onto the farm: the flag is up
  const day = await game(() => globalThis.__quillowmeade.services.clocks.farmClock.getSnapshot().day);
  // to the bed with the keyboard: stand below it facing it and press E
  // (pressed again when not taken: in the online house a press right after the farm arrives can be lost, not yet understood)
  for (let tries = 0; tries < 3 && !(await page.$('[data-testid="speech"]')); tries++) {
    await game(() => {
      const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
      const bed = [...ctx.entities.values()].find((p) => p.entity.type === 'bed').bounds;
      ctx.player.body.reset(bed.x + bed.w / 2, bed.y + bed.h + 18);
      ctx.facing = { ...ctx.facing, facing: 'up' };
    });
    await worldReady(page);
    await page.keyboard.press('e');
    await page.waitForSelector('[data-testid="speech"]', { timeout: 5_000 }).catch(() => undefined);
  }
  assert.equal(await readSpeech(page), 'choices', 'the bed asks whether to sleep');
  await page.click('[data-testid="speech-choice-0"]');
  await page.waitForFunction((d) => globalThis.__quillowmeade.services.clocks.farmClock.getSnapshot().day === d + 1, day, { timeout: 20_000 });
  await settle(); // the fade out and back in
  // out through the door mat, walking down with the keyboard
  await game(() => {
    const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
    const exit = ctx.portals.find((p) => p.to === 'world');
    const [x, y] = [...exit.doors].sort()[Math.floor(exit.doors.size / 2)].split(',').map(Number);
    ctx.player.body.reset(x * 64 + 32, (y - 1) * 64 + 40);
  });
  // the first step onto the farm brings Lily's welcome: taken first, as a newcomer does
  await ontoTheFarm(page);
  await settle();
  assert.equal(await flagUp(), true, 'the mailbox flag is up while a letter is unread');

  // the keyboard: stand below the mailbox facing it and press E
  await game(() => {
    const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
    const box = ctx.interactables.get('mailbox').bounds;
    ctx.player.body.reset(box.x + box.w / 2, box.y + box.h + 22);
    ctx.facing = { ...ctx.facing, facing: 'up' };
  });
  await worldReady(page);
  await screenshot(page, 'mail-01-flag');
  // An E press is still now and then not taken on a loaded machine (an open fault in the world's Use path,
  // seen after Lily's welcome): pressed again, at most three times, until the cause is found.
  for (let presses = 0; presses < 3 && !(await page.$('[data-testid="mail-dialog"]')); presses++) {
    await worldReady(page);
    await page.keyboard.press('e');
    await page.waitForSelector('[data-testid="mail-dialog"]', { timeout: 5_000 }).catch(() => undefined);
  }
  await page.waitForSelector('[data-testid="mail-dialog"]', { timeout: 10_000 });
  const letter = await page.$('[data-testid^="mail-letter-staff:"]');
  assert.ok(letter, 'the team letter is in the mailbox');
  await letter.click();
  await page.waitForSelector('[data-testid="mail-body"]');
  assert.match(await page.textContent('[data-testid="mail-body"]'), /Welcome to the valley!/);
  await screenshot(page, 'mail-02-letter-th');
  await page.click('[data-testid="mail-claim"]');
  await page.waitForFunction((g) => globalThis.__quillowmeade.services.game.getState().gold === g + 250, before.gold, { timeout: 20_000 });
  await page.waitForSelector('[data-testid="mail-claim"]', { state: 'detached' });
  assert.deepEqual(await state(), { gold: before.gold + 250, wood: before.wood + 5, letters: 1, unread: 0 });
  assert.equal(await flagUp(), false, 'the flag is down once every letter is read');
  // the farm with the letter marked claimed is saved, and the server takes that write
  await page.waitForFunction(() => globalThis.__quillowmeade.services.sync.getSnapshot().save === 'saved', null, { timeout: 20_000 });
  assert.doesNotMatch(String(await game(() => globalThis.__quillowmeade.services.sync.getSnapshot().detail ?? '')), /rejected/);
  await screenshot(page, 'mail-03-claimed-th');
  await page.keyboard.press('Escape');
  await page.waitForSelector('[data-testid="mail-dialog"]', { state: 'detached' });

  // by touch: tap-to-walk chosen in the settings, a tap on the mailbox walks there and opens it; the letter shows as claimed
  await page.keyboard.press('Escape');
  await page.click('[data-testid="settings-gameplay"]');
  await page.click('[data-testid="touch-move-tap"]');
  await page.keyboard.press('Escape');
  await game(() => {
    const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
    // a few steps to the left on the path: the mailbox stands right of the screen's middle, clear of the stick
    const box = ctx.interactables.get('mailbox').bounds;
    ctx.player.body.reset(box.x - 3 * 64, box.y + box.h + 40);
  });
  await settle();
  for (let tries = 0; tries < 6 && !(await page.$('[data-testid="mail-dialog"]')); tries++) {
    const at = await interactableOnScreen(page, 'mailbox');
    assert.ok(at.onCanvas, `the mailbox can be touched (under the finger: ${at.under})`);
    await page.touchscreen.tap(at.x, at.y);
    await settle();
    await page.waitForSelector('[data-testid="mail-dialog"]', { timeout: 2000 }).catch(() => {});
  }
  assert.ok(await page.$('[data-testid="mail-dialog"]'), 'a tap on the mailbox opened it');
  await page.click('[data-testid^="mail-letter-staff:"]');
  await page.waitForSelector('[data-testid="mail-attachments"]');
  assert.equal(await page.$('[data-testid="mail-claim"]'), null, 'a claimed letter offers no second claim');

  // in English, after a reload: still claimed, paid once on the server
  await game(() => {
    localStorage.setItem('quillowmeade-language', 'en');
    return globalThis.__quillowmeade.services.farm.flush();
  });
  await page.reload();
  await waitForMap(page, 'world', 90_000);
  await page.waitForFunction(() => globalThis.__quillowmeade.services.farm.isLoaded, null, { timeout: 20_000 });
  assert.deepEqual(await state(), { gold: before.gold + 250, wood: before.wood + 5, letters: 1, unread: 0 });
  await game(() => globalThis.__quillowmeade.services.ui.openStation({ kind: 'mailbox' }));
  await page.click('[data-testid^="mail-letter-staff:"]');
  await page.waitForSelector('[data-testid="mail-attachments"]');
  assert.match(await page.textContent('[data-testid="mail-attachments"]'), /Attachments \(claimed\)/);
  await screenshot(page, 'mail-04-claimed-en');
  assert.equal(backend.sql(`select count(*) from public.player_mail where owner_id = '${owner}' and claimed_at is not null`), '1');
  assert.equal(Number(backend.sql(`select gold from internal.farms where owner_id = '${owner}'`)), before.gold + 250, 'the server paid the gold once');

  // A resident's request. Requests come once the first harvest is done: the story is set so from the page,
  // with May's letter about the workbench (due then) already in the box, so the next morning brings only the
  // request; the request seed is one whose first week asks on days 3 and 4.
  await page.click('[data-testid="mail-dialog"] [data-testid="dialog-close"]');
  await page.waitForSelector('[data-testid="mail-dialog"]', { state: 'detached' });
  const today = await game(() => {
    const { quests, mail, clocks } = globalThis.__quillowmeade.services;
    const story = quests.serialize();
    quests.load({ ...story, quests: { ...story.quests, first_harvest: { status: 'done', progress: [] } } });
    const { day, farmSeason: season, seasonDay, year } = clocks.gameCalendar.getSnapshot();
    mail.store.deliver('tutorial_crafting_may_invite', { day, season, seasonDay, year });
    mail.requestStore.load({ ...mail.requestStore.serialize(), seed: 0xdeadbeef });
    return day;
  });
  assert.equal(today, 2);
  await game(() => globalThis.__quillowmeade.services.farm.flush());
  await game(() => globalThis.__quillowmeade.services.farm.sleep());
  await page.waitForFunction(() => globalThis.__quillowmeade.services.mail.requestStore.getSnapshot().requests.length === 1, null, { timeout: 20_000 });
  const request = await game(() => globalThis.__quillowmeade.services.mail.requestStore.getSnapshot().requests[0]);
  assert.match(request.id, /^request:[0-9a-f-]{36}$/, 'the server issued the request under its own id');
  assert.equal(backend.sql(`select reward from internal.mail_requests where owner_id = '${owner}' and request_id = '${request.id}'`), String(request.reward));
  // the items it asks for come from the team (paid by the server, like any letter's items)
  backend.sql(`insert into public.player_mail (owner_id, sender_name, subject, body, gold, items) values ('${owner}', 'Quillowmeade Team', 'For your neighbour', 'Something to share.', 0, '[{"itemId": "${request.items[0]}", "quantity": ${request.quantity}}]')`);
  await page.waitForFunction(() => globalThis.__quillowmeade.services.mail.getSnapshot().letters.length === 4, null, { timeout: 20_000 });
  const gift = backend.sql(`select id from public.player_mail where owner_id = '${owner}' and subject = 'For your neighbour'`);
  await game(() => globalThis.__quillowmeade.services.ui.openStation({ kind: 'mailbox' }));
  await page.click(`[data-testid="mail-letter-staff:${gift}"]`);
  await page.click('[data-testid="mail-claim"]');
  await page.waitForSelector('[data-testid="mail-claim"]', { state: 'detached', timeout: 20_000 });

  // the request letter under the Requests filter: what is wanted, the reward, the days left; delivered by keyboard
  await page.click('[data-testid="mail-filter-requests"]');
  await page.click(`[data-testid="mail-letter-${request.id}"]`);
  await page.waitForSelector('[data-testid="mail-request"][data-status="active"]');
  assert.match(await page.textContent('[data-testid="mail-request"]'), new RegExp(`Wanted ×${request.quantity}.*Reward.*${request.reward}G.*days left`, 's'));
  await screenshot(page, 'mail-05-request-en');
  const paidBefore = await game(() => globalThis.__quillowmeade.services.game.getState().gold);
  await page.focus('[data-testid="mail-deliver"]');
  await page.keyboard.press('Enter');
  await page.waitForSelector('[data-testid="mail-request"][data-status="completed"]');
  assert.equal(await game(() => globalThis.__quillowmeade.services.game.getState().gold), paidBefore + request.reward);
  await page.waitForFunction((gold) => [...document.querySelectorAll('[data-testid="toast"]')].some((e) => e.textContent.includes(`· +${gold}G`)), request.reward, { timeout: 5_000 });
  await screenshot(page, 'mail-06-request-delivered-en');
  // the server takes the delivery from its own record, once
  await game(() => globalThis.__quillowmeade.services.farm.flush());
  await page.waitForFunction(() => globalThis.__quillowmeade.services.sync.getSnapshot().save === 'saved', null, { timeout: 20_000 });
  assert.notEqual(backend.sql(`select paid_revision from internal.mail_requests where owner_id = '${owner}' and request_id = '${request.id}'`), '');
  assert.equal(Number(backend.sql(`select gold from internal.farms where owner_id = '${owner}'`)), paidBefore + request.reward, 'the server paid the request');
});

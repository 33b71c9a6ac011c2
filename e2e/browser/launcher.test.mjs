// The launcher's content status bar, update banner and App updates panel, played with the mouse and the
// keyboard in Chromium. The desktop host is stood in for by a bridge whose answers the test decides: the
// content server's files are the real signed content version in dist/content (make content), served
// through content_fetch as the host would, so every byte is checked by the page's own verifier.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { openBrowser, screenshot, serveBundle } from './harness.mjs';

const ROOT = join(import.meta.dirname, '../..');
const CONTENT = join(ROOT, 'dist/content');
const VERSION = JSON.parse(readFileSync(join(ROOT, 'package.json'), 'utf8')).version;
const NEWER = '99.0.0';
const NOTES = 'Snow on the farm\nWarmer coats at the tailor';

/** The page's side of the stand-in host: invoke goes to the test, listen keeps handlers the test can call. */
const bridge = `(() => {
  const listeners = {};
  window.__emitHost = (event, payload) => (listeners[event] ?? []).forEach((h) => h(payload));
  window.__QUILLOWMEADE_BRIDGE__ = {
    async invoke(command, args) {
      const answer = await window.__host(command, args ?? {});
      if (answer && answer.error) throw answer.error;
      if (answer && typeof answer.bytes === 'string') return Uint8Array.from(atob(answer.bytes), (c) => c.charCodeAt(0)).buffer;
      return answer ? answer.value : null;
    },
    async listen(event, handler) {
      (listeners[event] ??= []).push(handler);
      return async () => { listeners[event] = listeners[event].filter((h) => h !== handler); };
    },
  };
})();`;

function deferred() {
  let resolve;
  let reject;
  const promise = new Promise((a, b) => ((resolve = a), (reject = b)));
  return { promise, resolve, reject };
}

/** The stand-in host's state: what the update channel answers, and the content server's behaviour. */
function standInHost() {
  const host = {
    check: () => ({ state: 'upToDate' }),
    install: null,
    cancelled: 0,
    /** Objects fetched before the gate holds the rest; null: no gate. */
    openObjects: Infinity,
    gate: deferred(),
    contentError: null,
    objectsServed: 0,
  };
  host.answer = async (command, args) => {
    switch (command) {
      case 'desktop_info':
        return { value: { version: VERSION, flavor: 'release' } };
      case 'app_update_info':
        return { value: { endpoint: 'http://127.0.0.1:54321/desktop/windows/stable/latest.json', channel: 'stable' } };
      case 'app_update_check':
        return { value: host.check() };
      case 'app_update_install':
        host.install = deferred();
        return host.install.promise.then((value) => ({ value }), (error) => ({ error }));
      case 'app_update_cancel':
        host.cancelled += 1;
        host.install?.reject('cancelled: the download was stopped');
        return { value: null };
      case 'content_fetch': {
        if (host.contentError) return { error: host.contentError };
        const path = new URL(args.url).pathname;
        if (path.startsWith('/objects/') && host.objectsServed++ >= host.openObjects) await host.gate.promise;
        const file = join(CONTENT, path);
        if (!file.startsWith(CONTENT) || !existsSync(file)) return { error: 'http 404' };
        return { bytes: readFileSync(file).toString('base64') };
      }
      default:
        return { value: null };
    }
  };
  return host;
}

async function openLauncher(t, host, language, init = '') {
  const bundle = await serveBundle();
  const browser = await openBrowser({ width: 1280, height: 728 });
  t.after(async () => {
    await browser.close();
    await bundle.close();
  });
  const { page } = browser;
  await page.exposeFunction('__host', (command, args) => host.answer(command, args));
  await page.addInitScript(`localStorage.setItem('quillowmeade-language', '${language}');${init}`);
  await page.addInitScript(bridge);
  await page.goto(bundle.url);
  await page.getByTestId('launcher').waitFor();
  return page;
}

const text = (page, id) => page.getByTestId(id).innerText();
const waitText = (page, id, pattern, timeout = 60_000) =>
  page.waitForFunction(([i, p]) => new RegExp(p).test(document.querySelector(`[data-testid="${i}"]`)?.textContent ?? ''), [id, pattern.source], { timeout });

/** Presses Tab until the control is focused (the player's way there without a mouse). */
async function tabTo(page, id) {
  for (let i = 0; i < 60; i++) {
    await page.keyboard.press('Tab');
    if (await page.evaluate((want) => document.activeElement?.getAttribute('data-testid') === want, id)) return;
  }
  throw new Error(`${id} cannot be reached with Tab`);
}

test('the launcher follows a content download and an optional app update, by keyboard and mouse', { timeout: 240_000 }, async (t) => {
  if (!existsSync(join(CONTENT, 'manifests'))) throw new Error('dist/content is missing: run `make content` first');
  const host = standInHost();
  host.check = () => ({ state: 'available', version: NEWER, notes: NOTES, date: '2026-12-16T08:00:00Z', minClientVersion: null, policy: 'verified' });
  host.openObjects = 40;
  const page = await openLauncher(t, host, 'en');

  await waitText(page, 'content-progress', /\/ .* \(\d+%\) · .*\/s · \d+\/\d+ files$/);
  assert.equal(await text(page, 'content-status'), 'Downloading update…');
  assert.ok(await page.getByTestId('launcher-play').isDisabled(), 'no Play while the content is being fetched');
  assert.equal(await page.getByTestId('status-files').locator('b').innerText(), 'Checking');
  await screenshot(page, 'launcher-01-downloading');

  host.gate.resolve();
  await waitText(page, 'content-status', /^Update installed\. Ready to play$/);
  assert.match(await text(page, 'content-progress'), /^Downloaded this session: \d/);
  assert.equal(await page.getByTestId('status-files').locator('b').innerText(), 'Online');
  assert.match(await text(page, 'banner-main'), new RegExp(`^Version ${NEWER} is available \\(you have ${VERSION}\\)\\. Play on, or update now$`));
  assert.equal(await text(page, 'launcher-play'), 'PLAY');
  assert.ok(await page.getByTestId('launcher-play').isEnabled());
  await page.getByTestId('banner-notes').locator('summary').click();
  assert.match(await page.getByTestId('banner-notes').innerText(), /Warmer coats at the tailor/);
  await screenshot(page, 'launcher-02-ready-update-offered');

  await tabTo(page, 'banner-update');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.querySelector('[data-testid="banner-cancel"]'));
  await page.evaluate(() => window.__emitHost('app-update-progress', { phase: 'downloading', downloaded: 1048576, total: 4194304 }));
  await waitText(page, 'banner-amounts', /^1\.0 MB \/ 4\.0 MB \(25%\)$/);
  assert.equal(await text(page, 'banner-main'), `Downloading version ${NEWER}`);
  assert.equal(await text(page, 'launcher-play'), 'Updating 25%');
  await screenshot(page, 'launcher-03-app-downloading');

  await page.evaluate(() => window.__emitHost('app-update-progress', { phase: 'installing' }));
  await waitText(page, 'banner-main', /^Installing… A restart is required/);
  host.install.reject(`install: version ${NEWER} did not start; the previous version was restored`);
  await waitText(page, 'banner-main', new RegExp(`^Version ${NEWER} did not start, so the previous version was put back$`));
  assert.equal(await text(page, 'launcher-play'), 'PLAY', 'an optional update that failed leaves Play');

  await page.getByTestId('bar-settings').click();
  const panel = page.getByTestId('app-updates');
  await panel.scrollIntoViewIfNeeded();
  assert.deepEqual(
    await Promise.all(['app-installed', 'app-latest', 'app-channel', 'app-status'].map((id) => text(page, id))),
    [VERSION, NEWER, 'stable', `Version ${NEWER} did not start, so the previous version was put back`],
  );
  assert.match(await text(page, 'files-active'), /^\d{4}\.\d{2}\.\d{2}-\d+$/, 'the verified content version in use');
  assert.ok(Number(await text(page, 'files-count')) > 1000, 'every object of the game is stored');
  await screenshot(page, 'launcher-04-settings-rolled-back');

  // clearing the downloaded files asks first, then fetches and verifies everything again
  await page.getByTestId('files-clear').click();
  await page.getByTestId('files-clear-cancel').click();
  await page.getByTestId('files-clear').click();
  await page.getByTestId('files-clear-confirm').click();
  await waitText(page, 'files-result', /^Cleared\. Downloading again\.$/);
  await waitText(page, 'content-status', /^Update installed\. Ready to play$/);
  await waitText(page, 'files-count', /^\d{4,}$/);
  await page.getByTestId('app-install').click();
  await page.waitForFunction(() => document.querySelector('[data-testid="app-cancel"]'));
  await page.getByTestId('app-cancel').click();
  await waitText(page, 'app-status', new RegExp(`^${NEWER} available$`));
  assert.equal(host.cancelled, 1);
});

test('a required update holds Play, even on a reload in the game, and a failed content check counts down to its retry (in Thai)', { timeout: 240_000 }, async (t) => {
  const host = standInHost();
  host.check = () => ({ state: 'available', version: NEWER, notes: null, date: null, minClientVersion: NEWER, policy: 'verified' });
  host.contentError = 'network: connection refused';
  // a reload while in the game, with the requirement remembered from an earlier check: the launcher holds
  const remembered = `sessionStorage.setItem('quillowmeade-desktop-in-game', '1');
    localStorage.setItem('quillowmeade-app-required-version', JSON.stringify({ version: '${NEWER}', confirmedAt: Date.now() }));`;
  const page = await openLauncher(t, host, 'th', remembered);

  await waitText(page, 'content-status', /อัปเดตไม่สำเร็จ \(ใช้ไฟล์ที่ติดตั้งมากับเกม\) · ลองใหม่ใน [1-5] วิ/);
  assert.equal(await page.getByTestId('content-status').getAttribute('data-tone'), 'bad');
  assert.equal(await text(page, 'banner-main'), 'กรุณาอัปเดตเกมก่อนเข้าเล่น');
  assert.equal(await text(page, 'banner-requirement'), `เวอร์ชันปัจจุบัน ${VERSION} · ต้องการ ${NEWER} ขึ้นไป`);
  assert.equal(await page.getByTestId('update-banner').getAttribute('data-tone'), 'red');
  assert.equal(await page.getByTestId('banner-update').count(), 0, 'a required update is started from the big button');
  assert.equal(await text(page, 'launcher-play'), 'อัปเดตตอนนี้');
  await screenshot(page, 'launcher-05-required-th');

  host.contentError = null;
  await tabTo(page, 'content-action');
  await page.keyboard.press('Enter');
  await waitText(page, 'content-status', /อัปเดตเสร็จแล้ว พร้อมเล่น/);

  await page.getByTestId('launcher-play').click();
  await page.waitForFunction(() => document.querySelector('[data-testid="banner-cancel"]'));
  assert.equal(await text(page, 'launcher-play'), 'กำลังอัปเดต…');
  await page.getByTestId('banner-cancel').click();
  await waitText(page, 'launcher-play', /^อัปเดตตอนนี้$/);
  assert.equal(await text(page, 'banner-main'), 'กรุณาอัปเดตเกมก่อนเข้าเล่น', 'a cancel is not a failure');
  await screenshot(page, 'launcher-06-required-ready-th');

  await page.getByTestId('nav-settings').click();
  assert.equal(await text(page, 'app-status'), `มีเวอร์ชัน ${NEWER}`);
  assert.ok(await page.getByTestId('files-clear').isEnabled(), 'the files can be cleared once no check runs');
  await screenshot(page, 'launcher-07-settings-th');
});

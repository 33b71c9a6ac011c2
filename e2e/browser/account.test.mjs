// The in-game account panel against the real gateway: a guest enters the game, opens Settings →
// Account, links an e-mail, opens the link mailed to the gateway's log, presses "I confirmed", and
// sets a password that then signs in to the same account. The bundle talks to the backend origin it
// was built for (127.0.0.1:54321); this test hands those requests to a throw-away backend on free ports
// (the suite's, or its own when run alone), so it never shares the desktop tests' port.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { backendSql, logLine, openBackend, openBrowser, PUBLIC_KEY, routeToBackend, screenshot, serveBundle } from './harness.mjs';
import { newFarmer } from './steps/opening.mjs';

async function changeLink(log, email) {
  const line = await logLine(log, `[auth] e-mail change mail for ${email}:`);
  return line.match(/link (\S+)/)[1];
}

test('a guest links an e-mail and sets a password from the account panel, then spends gems in the gem shop', { timeout: 300_000 }, async (t) => {
  const backend = await openBackend(t);
  const bundle = await serveBundle();
  const browser = await openBrowser();
  t.after(async () => {
    await browser.close();
    await bundle.close();
  });
  const { page, context } = browser;
  // no live channels in this test: the page's socket is answered by nobody
  await routeToBackend(context, backend);

  await newFarmer(page, bundle.url);
  // the session the page keeps (online/backend/client.ts)
  const guestId = await page.evaluate(() => JSON.parse(localStorage.getItem('quillowmeade-auth') ?? 'null')?.user?.id ?? null);
  assert.ok(guestId, 'the guest has an account on the server');

  await page.keyboard.press('Escape');
  await page.click('[data-testid="account-manage"]');
  const email = `fern-${Date.now()}@players.test`;
  await page.fill('[data-testid="account-email"]', email);
  await page.focus('[data-testid="account-link"]');
  await page.keyboard.press('Enter');
  await page.waitForSelector('[data-testid="account-pending"]');
  assert.equal(await page.textContent('[data-testid="account-pending"]'), email);
  assert.equal(await page.textContent('[data-testid="account-info"]'), `ส่งอีเมลยืนยันไปที่ ${email} แล้ว`);
  await screenshot(page, 'account-01-pending');

  const opened = await fetch(await changeLink(backend.log, email));
  assert.equal(opened.status, 200, 'the player opens the mailed link');
  await page.click('[data-testid="account-confirmed"]');
  await page.waitForSelector('[data-testid="account-email-saved"]');
  assert.equal(await page.textContent('[data-testid="account-email-saved"]'), email);

  await page.click('[data-testid="account-set-password"]');
  await page.fill('[data-testid="account-new-password"]', 'meadow-42');
  await page.click('[data-testid="account-save-password"]');
  await page.waitForSelector('[data-testid="account-info"]');
  assert.equal(await page.textContent('[data-testid="account-info"]'), 'บันทึกรหัสผ่านแล้ว');
  await screenshot(page, 'account-02-member');

  const signedIn = await fetch(`${backend.origin}/auth/v1/token?grant_type=password`, {
    method: 'POST',
    headers: { apikey: PUBLIC_KEY, 'content-type': 'application/json' },
    body: JSON.stringify({ email, password: 'meadow-42' }),
  });
  assert.equal(signedIn.status, 200);
  assert.equal((await signedIn.json()).user.id, guestId, 'the guest account itself now signs in by e-mail');

  // Gems bought elsewhere land in the wallet (an operator's grant here); the gem shop spends them into the bag.
  await page.keyboard.press('Escape');
  await page.waitForSelector('[data-testid="account-manage"]', { state: 'detached' });
  backendSql(backend, `insert into internal.gem_wallets (owner_id, balance) values ('${guestId}', 15)
    on conflict (owner_id) do update set balance = 15;`);
  const potions = () => page.evaluate(() => globalThis.__quillowmeade.services.game.getState().inventory
    .reduce((n, slot) => n + (slot?.itemId === 'growth_potion_1' ? slot.quantity : 0), 0));
  await page.click('[data-testid="hud-gems"]');
  await page.waitForSelector('[data-testid="gem-item-growth_potion_1"]');
  await page.waitForFunction(() => document.querySelector('[data-testid="gem-balance"]')?.textContent.includes('15'));
  await page.click('[data-testid="gem-item-growth_potion_1"]');
  await page.click('[data-testid="gem-buy"]');
  await page.waitForFunction(() => document.querySelector('[data-testid="gem-balance"]')?.textContent.trim() === '💎 5');
  assert.equal(await potions(), 1, 'the potion is in the bag');
  await screenshot(page, 'account-03-gem-shop');
  // 5 gems left: a second potion is refused, and nothing moves
  await page.click('[data-testid="gem-buy"]');
  await page.waitForFunction(() => document.querySelector('[data-testid="gem-message"]')?.textContent === 'เพชรไม่พอ');
  assert.equal(await potions(), 1);
  assert.equal(backendSql(backend, `select balance from internal.gem_wallets where owner_id = '${guestId}';`).trim(), '5');
});

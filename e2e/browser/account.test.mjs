// The in-game account panel against the real gateway: a guest enters the game, opens Settings →
// Account, links an e-mail, opens the link mailed to the gateway's log, presses "I confirmed", and
// sets a password that then signs in to the same account. The bundle talks to the backend origin it
// was built for (127.0.0.1:54321); this test hands those requests to a throw-away backend of its own
// on free ports, so it never shares the desktop tests' port.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { openBrowser, screenshot, serveBundle, waitForMap } from './harness.mjs';
import { createCharacter } from './steps/createCharacter.mjs';
import { enterGame } from './steps/enterGame.mjs';

const ROOT = resolve(import.meta.dirname, '../..');
const config = JSON.parse(readFileSync(join(ROOT, process.env.QUILLOWMEADE_CONFIG ?? 'config/local.json'), 'utf8'));

/** A cluster and gateway on free ports, stopped when the test ends; answers its origin and log. */
async function throwAwayBackend(t) {
  const script = [
    'source backend/local/test-instance.sh',
    "trap 'stop_test_instance service.sh' EXIT",
    'export QM_GATEWAY_LIMITS="--limit signups_per_client=1000/100000"',
    'start_test_instance service.sh >&2',
    'echo "$QM_GATEWAY_PORT $QM_BACKEND_DATA"',
    'read -r _', // until the test closes stdin
  ].join('\n');
  const child = spawn('bash', ['-c', script], {
    cwd: ROOT,
    env: { ...process.env, QM_GATEWAY_BIN: join(process.env.QM_GATEWAY_BUILD ?? join(ROOT, 'build/backend/gateway'), 'quillowmeade-gateway') },
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const stopped = new Promise((r) => child.once('exit', r));
  t.after(async () => {
    child.stdin.end();
    await stopped;
  });
  const [line] = await Promise.race([
    createInterface({ input: child.stdout })[Symbol.asyncIterator]().next().then((r) => [r.value]),
    stopped.then(() => [null]),
  ]);
  if (!line) throw new Error('the throw-away backend did not start');
  const [port, data] = line.trim().split(' ');
  return { origin: `http://127.0.0.1:${port}`, log: join(data, 'log/gateway.log') };
}

async function changeLink(log, email) {
  for (let i = 0; i < 200; i++) {
    const line = readFileSync(log, 'utf8').split('\n').findLast((l) => l.includes(`[auth] e-mail change mail for ${email}:`));
    if (line) return line.match(/link (\S+)/)[1];
    await new Promise((r) => setTimeout(r, 25));
  }
  throw new Error(`no e-mail change mail for ${email}`);
}

test('a guest links an e-mail and sets a password from the account panel', { timeout: 300_000 }, async (t) => {
  const backend = await throwAwayBackend(t);
  const bundle = await serveBundle();
  const browser = await openBrowser();
  t.after(async () => {
    await browser.close();
    await bundle.close();
  });
  const { page, context } = browser;
  const built = new URL(config.backendOrigin).origin;
  await context.route((url) => url.origin === built, async (route) => {
    const target = new URL(route.request().url());
    const response = await route.fetch({ url: backend.origin + target.pathname + target.search });
    await route.fulfill({ response });
  });
  // no live channels in this test: the page's socket is answered by nobody
  await context.routeWebSocket((url) => url.host === new URL(built).host, (socket) => socket.close());

  await page.goto(bundle.url);
  await enterGame(page, { shot: '' });
  await createCharacter(page, { shot: '' });
  await waitForMap(page, 'house', 90_000);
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
    headers: { apikey: config.publicKey, 'content-type': 'application/json' },
    body: JSON.stringify({ email, password: 'meadow-42' }),
  });
  assert.equal(signedIn.status, 200);
  assert.equal((await signedIn.json()).user.id, guestId, 'the guest account itself now signs in by e-mail');
});

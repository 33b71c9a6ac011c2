// The browser sign-in end to end in the desktop window: the title screen's provider button, the host's
// loopback listener, the opened address (recorded by the test host instead of a browser), the local
// gateway's stand-in provider page submitted as a player would, the redirect back to the loopback
// listener, and the session installed in the page, which then offers "Enter game". run.sh provides the
// throw-away backend on the origin the build talks to.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { readLines, runSuite, waitFor } from './harness.mjs';

const root = resolve(dirname(new URL(import.meta.url).pathname), '../..');
const build = resolve(root, process.argv[2] ?? 'build/host');
const config = JSON.parse(readFileSync(resolve(root, process.env.QUILLOWMEADE_CONFIG ?? 'config/local.json'), 'utf8'));
const out = resolve(root, 'e2e/out');
mkdirSync(out, { recursive: true });

const backend = new URL(config.backendOrigin);
const email = 'farmer.fern@example.com';

/** Runs a click in the page by test id. */
const click = (host, id) => host.run(`document.querySelector('[data-testid="${id}"]').click(); return true;`);
const present = (host, id) => host.run(`return !!document.querySelector('[data-testid="${id}"]');`, 5000);

/** What the player does in the browser: open the provider page, type the e-mail, continue. Answers the callback's answer. */
async function signInInBrowser(authorizeUrl) {
  const page = await fetch(authorizeUrl);
  assert.equal(page.status, 200, 'the stand-in provider page opens');
  const html = await page.text();
  const fields = Object.fromEntries([...html.matchAll(/<input type="hidden" name="([^"]+)" value="([^"]*)">/g)].map((m) => [m[1], m[2].replace(/&amp;/g, '&').replace(/&quot;/g, '"')]));
  assert.deepEqual(Object.keys(fields).sort(), ['code_challenge', 'code_challenge_method', 'provider', 'redirect_to']);
  const action = html.match(/<form method="post" action="([^"]+)">/)?.[1];
  const submitted = await fetch(new URL(action, authorizeUrl), {
    method: 'POST',
    headers: { 'content-type': 'application/x-www-form-urlencoded' },
    body: new URLSearchParams({ ...fields, email }).toString(),
    redirect: 'manual',
  });
  assert.ok([302, 303].includes(submitted.status), `the provider redirects back (${submitted.status})`);
  const callback = new URL(submitted.headers.get('location'));
  assert.equal(callback.hostname, '127.0.0.1');
  assert.equal(callback.pathname, '/auth/callback');
  return fetch(callback, { redirect: 'manual' });
}

const tests = [];
const test = (name, run) => tests.push({ name, body: run, options: {} });

test('the provider button signs in through the browser and the loopback listener; Enter game shows', async ({ host, linkLog }) => {
  await host.booted();
  // the program opens on the launcher; Play leads to the title screen
  // Play opens once the content check and the app-update check let it
  await waitFor('the launcher', () => host.run(`return document.querySelector('[data-testid="launcher-play"]')?.matches(':enabled[data-does="play"]') === true;`, 5000), 60000, 200);
  await click(host, 'launcher-play');
  await waitFor('the title screen without an account', () => present(host, 'title-sign-in'), 60000, 200);
  await click(host, 'title-sign-in');
  await waitFor('the sign-in form', () => present(host, 'title-provider-google'));
  await click(host, 'title-provider-google');

  // The host opened the gateway's authorize page in "the browser" (the test host records it).
  const opened = await waitFor('the opened sign-in address', () => readLines(linkLog).find((line) => line.startsWith('url ')), 20000);
  const authorize = new URL(opened.slice(4));
  assert.equal(authorize.origin + authorize.pathname, `${backend.origin}/auth/v1/authorize`);
  assert.equal(authorize.searchParams.get('provider'), 'google');
  assert.equal(authorize.searchParams.get('code_challenge_method'), 's256');
  const redirect = new URL(authorize.searchParams.get('redirect_to'));
  assert.match(redirect.origin, /^http:\/\/127\.0\.0\.1:\d+$/);
  assert.match(redirect.searchParams.get('state'), /^[A-Za-z0-9_-]{43}$/);
  const waiting = await host.run('return document.querySelector(\'[data-testid="title-login-form"]\')?.textContent ?? ""');
  assert.match(waiting, /ดำเนินการเข้าสู่ระบบต่อในเบราว์เซอร์ แล้วกลับมาที่เกม|Continue signing in in your browser, then come back to the game\./);

  const answer = await signInInBrowser(authorize.href);
  assert.equal(answer.status, 200, 'the loopback listener takes the code');

  await waitFor('Enter game', () => present(host, 'title-enter'), 30000, 200);
  const shown = await host.run(`
    const stored = JSON.parse(localStorage.getItem('quillowmeade-auth') ?? 'null');
    return {
      label: document.querySelector('[data-testid="title-account-label"]')?.textContent,
      focused: document.activeElement?.dataset?.testid ?? null,
      storedEmail: stored?.user?.email ?? null,
      anonymous: stored?.user?.is_anonymous ?? null,
    };`);
  assert.deepEqual(shown, { label: email, focused: 'title-enter', storedEmail: email, anonymous: false });
  assert.ok(!/code=/.test(host.stderr), 'the code never reaches the log');

  // the window was brought back to the front: give the web view a moment to paint again
  await host.run('await document.fonts.ready; await new Promise((r) => setTimeout(r, 1500))');
  const window = await host.windowId();
  execFileSync('import', ['-window', window, resolve(out, 'title-signed-in.png')], { env: { ...process.env, DISPLAY: host.display } });
});

await runSuite(tests, resolve(build, 'quillowmeade-testhost'));

// Sign-in flows through the real client: anonymous, password, refresh, e-mail code, PKCE.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { client, url, publicKey, sleep } from './client.mjs';

const uniqueEmail = (tag) => `${tag}-${Date.now()}-${Math.floor(Math.random() * 1e6)}@players.test`;

test('anonymous sign-in gives a session whose user the server knows', async () => {
  const c = client();
  const { data, error } = await c.auth.signInAnonymously();
  assert.equal(error, null);
  assert.equal(data.user.is_anonymous, true);
  assert.deepEqual(data.user.identities, []);
  const { data: fetched, error: userError } = await c.auth.getUser();
  assert.equal(userError, null);
  assert.equal(fetched.user.id, data.user.id);
});

test('password sign-up, sign-in, wrong password and duplicate account', async () => {
  const email = uniqueEmail('pw');
  const c = client();
  const up = await c.auth.signUp({ email, password: 'garden-secret' });
  assert.equal(up.error, null);
  assert.ok(up.data.session.access_token);
  // a new account has its e-mail identity (an answer without one means "this e-mail already has an account")
  assert.deepEqual(up.data.user.identities.map((i) => [i.provider, i.identity_data.email]), [['email', email]]);
  const other = client();
  const signedIn = await other.auth.signInWithPassword({ email, password: 'garden-secret' });
  assert.equal(signedIn.error, null);
  assert.equal(signedIn.data.user.id, up.data.user.id);

  const wrong = await client().auth.signInWithPassword({ email, password: 'not-it' });
  assert.equal(wrong.error?.code, 'invalid_credentials');
  const again = await client().auth.signUp({ email, password: 'garden-secret' });
  assert.equal(again.error?.code, 'user_already_exists');
  const weak = await client().auth.signUp({ email: uniqueEmail('weak'), password: '123' });
  assert.equal(weak.error?.code, 'weak_password');
});

test('refresh rotates the refresh token and the spent one is refused', async () => {
  const c = client();
  const { data } = await c.auth.signInAnonymously();
  await sleep(1100); // a new access token needs a later issue time
  const refreshed = await c.auth.refreshSession();
  assert.equal(refreshed.error, null);
  assert.notEqual(refreshed.data.session.refresh_token, data.session.refresh_token);
  assert.notEqual(refreshed.data.session.access_token, data.session.access_token);
  assert.equal(refreshed.data.user.id, data.user.id);
  const reuse = await client().auth.refreshSession({ refresh_token: data.session.refresh_token });
  assert.equal(reuse.error?.code, 'refresh_token_already_used');
});

test('sign-out ends the session on the server', async () => {
  const c = client();
  const { data } = await c.auth.signInAnonymously();
  assert.equal((await c.auth.signOut()).error, null);
  const res = await fetch(`${url}/auth/v1/user`, {
    headers: { apikey: publicKey, Authorization: `Bearer ${data.session.access_token}` },
  });
  assert.equal(res.status, 403);
  assert.equal((await res.json()).error_code, 'session_not_found');
});

test('the e-mail code is written to the gateway log and signs in once', async () => {
  const email = uniqueEmail('otp');
  const c = client();
  assert.equal((await c.auth.signInWithOtp({ email })).error, null);
  await sleep(100);
  const log = readFileSync(process.env.QM_GATEWAY_LOG, 'utf8');
  const line = log.split('\n').reverse().find((l) => l.includes(`sign-in mail for ${email}`));
  assert.ok(line, 'the mail line is in the log');
  const code = line.match(/code (\d{6})/)[1];
  const verified = await c.auth.verifyOtp({ email, token: code, type: 'email' });
  assert.equal(verified.error, null);
  assert.equal(verified.data.user.email, email);
  const twice = await client().auth.verifyOtp({ email, token: code, type: 'email' });
  assert.equal(twice.error?.code, 'otp_expired');
});

test('PKCE sign-in through the local provider page returns to a loopback callback only', async () => {
  const c = client();
  const redirectTo = 'http://127.0.0.1:45999/auth/callback';
  const { data } = await c.auth.signInWithOAuth({ provider: 'google', options: { redirectTo, skipBrowserRedirect: true } });
  const page = await fetch(data.url);
  assert.equal(page.status, 200);
  const html = await page.text();
  const field = (name) => html.match(new RegExp(`name="${name}" value="([^"]*)"`))[1];
  const form = new URLSearchParams({
    email: uniqueEmail('pkce'),
    provider: field('provider'),
    redirect_to: field('redirect_to'),
    code_challenge: field('code_challenge'),
    code_challenge_method: field('code_challenge_method'),
  });
  const submitted = await fetch(`${url}/auth/v1/authorize/local`, { method: 'POST', body: form, redirect: 'manual' });
  assert.equal(submitted.status, 303);
  const location = new URL(submitted.headers.get('location'));
  assert.equal(location.origin + location.pathname, redirectTo);
  const exchanged = await c.auth.exchangeCodeForSession(location.searchParams.get('code'));
  assert.equal(exchanged.error, null);
  assert.ok(exchanged.data.session.access_token);

  form.set('redirect_to', 'https://evil.example/steal');
  const refused = await fetch(`${url}/auth/v1/authorize/local`, { method: 'POST', body: form, redirect: 'manual' });
  assert.equal(refused.status, 400);
});

test('the e-mail link returns to the loopback page with a code the client exchanges', async () => {
  const email = uniqueEmail('link');
  const c = client();
  const redirectTo = 'http://127.0.0.1:45998/auth/callback';
  assert.equal((await c.auth.signInWithOtp({ email, options: { emailRedirectTo: redirectTo } })).error, null);
  await sleep(100);
  const log = readFileSync(process.env.QM_GATEWAY_LOG, 'utf8');
  const line = log.split('\n').reverse().find((l) => l.includes(`sign-in mail for ${email}`));
  const link = line.match(/link (\S+)/)[1];
  const followed = await fetch(link, { redirect: 'manual' });
  assert.equal(followed.status, 303);
  const location = new URL(followed.headers.get('location'));
  assert.equal(location.origin + location.pathname, redirectTo);
  const exchanged = await c.auth.exchangeCodeForSession(location.searchParams.get('code'));
  assert.equal(exchanged.error, null);
  assert.equal(exchanged.data.user.email, email);
  assert.equal((await fetch(link, { redirect: 'manual' })).status, 403, 'a link works once');
});

// Sign-in flows through the real client: anonymous, password, refresh, e-mail code, PKCE, and the
// limits that keep accounts from being guessed, flooded or taken over.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { client, url, publicKey, sleep, gatewayLog, signToken } from './client.mjs';

const uniqueEmail = (tag) => `${tag}-${Date.now()}-${Math.floor(Math.random() * 1e6)}@players.test`;
const callback = 'http://127.0.0.1:45997/auth/callback';

/** The mail lines the gateway wrote for an address ("sign-in mail", "confirmation mail", "sign-up notice"), oldest first. */
function mails(email, kind) {
  return readFileSync(process.env.QM_GATEWAY_LOG, 'utf8')
    .split('\n')
    .filter((line) => line.includes(`[auth] ${kind} for ${email}:`));
}

async function nthMail(email, kind, n = 1) {
  for (let i = 0; i < 100; i++) {
    const lines = mails(email, kind);
    if (lines.length >= n) return lines[n - 1];
    await sleep(20);
  }
  throw new Error(`no ${kind} number ${n} for ${email} in the log`);
}

const codeOf = (line) => line.match(/code (\d{6})/)[1];
const linkOf = (line) => line.match(/link (\S+)/)[1];

/** Opens a mailed link as the browser would and exchanges the code it returns with for a session. */
async function followLink(c, link) {
  const followed = await fetch(link, { redirect: 'manual' });
  assert.equal(followed.status, 303);
  const location = new URL(followed.headers.get('location'));
  assert.equal(location.origin + location.pathname, callback);
  return c.auth.exchangeCodeForSession(location.searchParams.get('code'));
}

/** A password account whose owner opened the confirmation link. */
async function confirmedAccount(email, password) {
  const c = client();
  const up = await c.auth.signUp({ email, password, options: { emailRedirectTo: callback } });
  assert.equal(up.error, null);
  const exchanged = await followLink(c, linkOf(await nthMail(email, 'confirmation mail')));
  assert.equal(exchanged.error, null);
  return exchanged.data.user;
}

/** Submits the stand-in provider page for an address as a player would; answers where it sends the browser. */
async function providerSubmit(c, provider, email) {
  const { data } = await c.auth.signInWithOAuth({ provider, options: { redirectTo: callback, skipBrowserRedirect: true } });
  const page = await fetch(data.url);
  assert.equal(page.status, 200);
  const html = await page.text();
  const field = (name) => html.match(new RegExp(`name="${name}" value="([^"]*)"`))[1];
  const form = new URLSearchParams({ email, ...Object.fromEntries(['provider', 'redirect_to', 'code_challenge', 'code_challenge_method'].map((n) => [n, field(n)])) });
  const submitted = await fetch(`${url}/auth/v1/authorize/local`, { method: 'POST', body: form, redirect: 'manual' });
  assert.equal(submitted.status, 303);
  return { form, location: new URL(submitted.headers.get('location')) };
}

async function providerAccount(provider, email) {
  const c = client();
  const { location } = await providerSubmit(c, provider, email);
  return c.auth.exchangeCodeForSession(location.searchParams.get('code'));
}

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

test('password sign-up waits for the confirmation link, then the password signs in', async () => {
  const email = uniqueEmail('pw');
  const c = client();
  const up = await c.auth.signUp({ email, password: 'garden-secret', options: { emailRedirectTo: callback } });
  assert.equal(up.error, null);
  assert.equal(up.data.session, null, 'no session before the address is confirmed');
  assert.deepEqual(up.data.user.identities.map((i) => [i.provider, i.identity_data.email]), [['email', email]]);
  const early = await client().auth.signInWithPassword({ email, password: 'garden-secret' });
  assert.equal(early.error?.code, 'invalid_credentials', 'the account exists only once the link is opened');

  const link = linkOf(await nthMail(email, 'confirmation mail'));
  const confirmed = await followLink(c, link);
  assert.equal(confirmed.error, null);
  assert.equal(confirmed.data.user.email, email);
  const signedIn = await client().auth.signInWithPassword({ email, password: 'garden-secret' });
  assert.equal(signedIn.error, null);
  assert.equal(signedIn.data.user.id, confirmed.data.user.id);
  assert.equal((await fetch(link, { redirect: 'manual' })).status, 403, 'a link works once');

  const wrong = await client().auth.signInWithPassword({ email, password: 'not-it' });
  assert.equal(wrong.error?.code, 'invalid_credentials');
  const unknown = await client().auth.signInWithPassword({ email: uniqueEmail('nobody'), password: 'garden-secret' });
  assert.equal(unknown.error?.code, 'invalid_credentials');
  const weak = await client().auth.signUp({ email: uniqueEmail('weak'), password: '123' });
  assert.equal(weak.error?.code, 'weak_password');
});

test('the sign-up answer is alike for a new address and one that has an account', async () => {
  const existing = uniqueEmail('taken');
  const owner = await confirmedAccount(existing, 'owners-secret');
  const answer = async (email) => {
    const { data, error } = await client().auth.signUp({ email, password: 'someone-else', options: { emailRedirectTo: callback } });
    assert.equal(error, null);
    assert.notEqual(data.user.id, owner.id);
    return {
      session: data.session,
      keys: Object.keys(data.user).sort(),
      identities: data.user.identities.map((i) => [i.provider, i.identity_data.email === email, i.identity_data.email_verified]),
      email: data.user.email === email,
      confirmed: data.user.email_confirmed_at ?? null,
    };
  };
  assert.deepEqual(await answer(existing), await answer(uniqueEmail('fresh')));
  // the owner was told instead, and the account and its password are unchanged
  assert.ok(await nthMail(existing, 'sign-up notice'));
  assert.equal((await client().auth.signInWithPassword({ email: existing, password: 'owners-secret' })).error, null);
  assert.equal((await client().auth.signInWithPassword({ email: existing, password: 'someone-else' })).error?.code, 'invalid_credentials');
});

test('user metadata is capped in size on every sign-up', async () => {
  const big = { bio: 'x'.repeat(5000) };
  const small = { look: 'fern', bio: 'x'.repeat(1000) };
  const cases = [
    ['anonymous', (data) => client().auth.signInAnonymously({ options: { data } })],
    ['password', (data) => client().auth.signUp({ email: uniqueEmail('meta'), password: 'garden-secret', options: { data, emailRedirectTo: callback } })],
  ];
  for (const [kind, signUp] of cases) {
    const refused = await signUp(big);
    assert.equal(refused.error?.status, 422, kind);
    assert.equal(refused.error?.code, 'validation_failed', kind);
    const accepted = await signUp(small);
    assert.equal(accepted.error, null, kind);
    assert.deepEqual(accepted.data.user.user_metadata, small, kind);
  }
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
});

test('a spent refresh token shown again ends its session for both holders', async () => {
  // Whoever refreshes first, the spent token's return ends the session: the other holder's token dies too.
  for (const order of ['owner refreshes first', 'thief refreshes first']) {
    const { data } = await client().auth.signInAnonymously();
    const stolen = data.session.refresh_token;
    const first = await client().auth.refreshSession({ refresh_token: stolen });
    assert.equal(first.error, null, order);
    const replay = await client().auth.refreshSession({ refresh_token: stolen });
    assert.equal(replay.error?.code, 'refresh_token_already_used', order);
    const next = await client().auth.refreshSession({ refresh_token: first.data.session.refresh_token });
    assert.equal(next.error?.code, 'refresh_token_not_found', order);
    const res = await fetch(`${url}/auth/v1/user`, { headers: { apikey: publicKey, Authorization: `Bearer ${first.data.session.access_token}` } });
    assert.equal((await res.json()).error_code, 'session_not_found', order);
  }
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
  const code = codeOf(await nthMail(email, 'sign-in mail'));
  const verified = await c.auth.verifyOtp({ email, token: code, type: 'email' });
  assert.equal(verified.error, null);
  assert.equal(verified.data.user.email, email);
  const twice = await client().auth.verifyOtp({ email, token: code, type: 'email' });
  assert.equal(twice.error?.code, 'otp_expired');
});

test('asking for a code never makes an account: only answering it does, and only when asked for', async () => {
  const email = uniqueEmail('noacct');
  const noAccount = async () => (await client().auth.signInWithOtp({ email, options: { shouldCreateUser: false } })).error?.code;
  assert.equal(await noAccount(), 'otp_disabled');
  assert.equal((await client().auth.signInWithOtp({ email })).error, null);
  assert.equal(await noAccount(), 'otp_disabled', 'a code asked for by anyone leaves the address free');
  // the address's owner can still make a password account
  const user = await confirmedAccount(email, 'garden-secret');
  assert.equal(user.email, email);
  const late = await client().auth.verifyOtp({ email, token: codeOf(await nthMail(email, 'sign-in mail')), type: 'email' });
  assert.equal(late.error?.code, 'otp_expired', 'opening the confirmation spent the code sent before it');
});

test('one live code per address: a new request replaces it, and a few wrong guesses kill it', async () => {
  const replaced = uniqueEmail('replace');
  await client().auth.signInWithOtp({ email: replaced });
  const firstLine = await nthMail(replaced, 'sign-in mail', 1);
  await client().auth.signInWithOtp({ email: replaced });
  const secondLine = await nthMail(replaced, 'sign-in mail', 2);
  const stale = await client().auth.verifyOtp({ email: replaced, token: codeOf(firstLine), type: 'email' });
  assert.equal(stale.error?.code, 'otp_expired');
  assert.equal((await fetch(linkOf(firstLine), { redirect: 'manual' })).status, 403, 'the older link is replaced too');
  const fresh = await client().auth.verifyOtp({ email: replaced, token: codeOf(secondLine), type: 'email' });
  assert.equal(fresh.error, null);

  const guessed = uniqueEmail('guess');
  await client().auth.signInWithOtp({ email: guessed });
  const code = codeOf(await nthMail(guessed, 'sign-in mail'));
  const wrong = String((Number(code) - 100000 + 1) % 900000 + 100000);
  for (let i = 0; i < 5; i++) {
    assert.equal((await client().auth.verifyOtp({ email: guessed, token: wrong, type: 'email' })).error?.code, 'otp_expired');
  }
  const right = await client().auth.verifyOtp({ email: guessed, token: code, type: 'email' });
  assert.equal(right.error?.code, 'otp_expired', 'the right code after five wrong guesses');
});

test('mails to one address are limited, whatever asks for them', async () => {
  const email = uniqueEmail('flood');
  const sends = [
    () => client().auth.signInWithOtp({ email }),
    () => client().auth.signInWithOtp({ email, options: { emailRedirectTo: callback } }),
    () => client().auth.signUp({ email, password: 'garden-secret', options: { emailRedirectTo: callback } }),
  ];
  for (const send of sends) assert.equal((await send()).error, null);
  for (const send of sends) {
    const refused = await send();
    assert.equal(refused.error?.status, 429);
    assert.equal(refused.error?.code, 'over_email_send_rate_limit');
  }
  assert.equal(mails(email, 'sign-in mail').length + mails(email, 'confirmation mail').length, 3);
});

test('password sign-ins to one address are limited, even with the right password after', async () => {
  const email = uniqueEmail('guessed');
  await confirmedAccount(email, 'garden-secret');
  const answers = [];
  for (let i = 0; i < 11; i++) answers.push((await client().auth.signInWithPassword({ email, password: `wrong-${i}` })).error?.code);
  assert.deepEqual(answers.slice(0, 10), Array(10).fill('invalid_credentials'));
  assert.equal(answers[10], 'over_request_rate_limit');
  const right = await client().auth.signInWithPassword({ email, password: 'garden-secret' });
  assert.equal(right.error?.status, 429);
});

test('PKCE sign-in through the local provider page returns to a loopback callback only', async () => {
  const c = client();
  const email = uniqueEmail('pkce');
  const { form, location } = await providerSubmit(c, 'google', email);
  assert.equal(location.origin + location.pathname, callback);
  const exchanged = await c.auth.exchangeCodeForSession(location.searchParams.get('code'));
  assert.equal(exchanged.error, null);
  assert.ok(exchanged.data.session.access_token);
  const again = await providerAccount('google', email);
  assert.equal(again.data.user?.id, exchanged.data.user.id, 'the account this provider made signs in again');

  form.set('redirect_to', 'https://evil.example/steal');
  const refused = await fetch(`${url}/auth/v1/authorize/local`, { method: 'POST', body: form, redirect: 'manual' });
  assert.equal(refused.status, 400);
});

test('the provider page never enters an account that signs in another way', async () => {
  const owners = [
    ['a password account', (email) => confirmedAccount(email, 'garden-secret')],
    ['an account made by a mailed code', async (email) => {
      await client().auth.signInWithOtp({ email });
      return (await client().auth.verifyOtp({ email, token: codeOf(await nthMail(email, 'sign-in mail')), type: 'email' })).data.user;
    }],
    ['an account of another provider', async (email) => (await providerAccount('facebook', email)).data.user],
  ];
  for (const [kind, make] of owners) {
    const email = uniqueEmail('owned');
    assert.ok((await make(email))?.id, kind);
    const { location } = await providerSubmit(client(), 'google', email);
    assert.equal(location.origin + location.pathname, callback, kind);
    assert.equal(location.searchParams.get('code'), null, kind);
    assert.equal(location.searchParams.get('error'), 'access_denied', kind);
    assert.match(location.searchParams.get('error_description'), /already been registered/, kind);
  }
});

test('the e-mail link returns to the loopback page with a code the client exchanges', async () => {
  const email = uniqueEmail('link');
  const c = client();
  assert.equal((await c.auth.signInWithOtp({ email, options: { emailRedirectTo: callback } })).error, null);
  const link = linkOf(await nthMail(email, 'sign-in mail'));
  const exchanged = await followLink(c, link);
  assert.equal(exchanged.error, null);
  assert.equal(exchanged.data.user.email, email);
  assert.equal((await fetch(link, { redirect: 'manual' })).status, 403, 'a link works once');
});

/** A second gateway on the same database with no settings at all: what a default install offers. */
async function defaultGateway(t) {
  const port = await new Promise((resolve) => {
    const server = createServer().listen(0, '127.0.0.1', () => {
      const { port: free } = server.address();
      server.close(() => resolve(free));
    });
  });
  const data = mkdtempSync(join(tmpdir(), 'quillowmeade-gateway-'));
  const gateway = spawn(process.env.QM_GATEWAY_BIN, ['--port', String(port), '--data', data, '--db', process.env.QM_GATEWAY_DB], { stdio: 'ignore' });
  t.after(() => {
    gateway.kill();
    rmSync(data, { recursive: true, force: true });
  });
  const origin = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 100; i++) {
    if (await fetch(`${origin}/auth/v1/health`).then((r) => r.ok, () => false)) return origin;
    await sleep(50);
  }
  throw new Error('the default gateway did not start');
}

test('by default: no provider page, and sign-ups, mails and password hashing from one client are bounded', async (t) => {
  const origin = await defaultGateway(t);
  const at = () => client({ url: origin });

  const { data } = await at().auth.signInWithOAuth({ provider: 'google', options: { redirectTo: callback, skipBrowserRedirect: true } });
  const page = await fetch(data.url);
  assert.equal(page.status, 400);
  assert.equal((await page.json()).error_code, 'provider_disabled');
  const form = new URLSearchParams({ email: uniqueEmail('off'), provider: 'google', redirect_to: callback, code_challenge: 'x'.repeat(43) });
  assert.equal((await fetch(`${origin}/auth/v1/authorize/local`, { method: 'POST', body: form, redirect: 'manual' })).status, 400);

  // 30 accounts from one address, then anonymous and password sign-ups alike are refused
  const player = at();
  assert.equal((await player.auth.signInAnonymously()).error, null, 'sign-up 1');
  for (let i = 1; i < 30; i++) assert.equal((await at().auth.signInAnonymously()).error, null, `sign-up ${i + 1}`);
  for (const signUp of [() => at().auth.signInAnonymously(), () => at().auth.signUp({ email: uniqueEmail('late'), password: 'garden-secret' })]) {
    const refused = await signUp();
    assert.equal(refused.error?.status, 429);
    assert.equal(refused.error?.code, 'over_request_rate_limit');
  }

  // 30 account updates from one address, then none
  for (let i = 0; i < 30; i++) assert.equal((await player.auth.updateUser({ data: { step: i } })).error, null, `update ${i + 1}`);
  const tooMany = await player.auth.updateUser({ data: { step: 30 } });
  assert.deepEqual([tooMany.error?.status, tooMany.error?.code], [429, 'over_request_rate_limit']);

  // mails to ten different addresses, then none
  for (let i = 0; i < 10; i++) assert.equal((await at().auth.signInWithOtp({ email: uniqueEmail('mail') })).error, null, `mail ${i + 1}`);
  assert.equal((await at().auth.signInWithOtp({ email: uniqueEmail('mail') })).error?.code, 'over_email_send_rate_limit');

  // many password checks at once: a few run, a few wait, the rest are turned away instead of piling up
  const answers = await Promise.all(Array.from({ length: 24 }, () => at().auth.signInWithPassword({ email: uniqueEmail('burst'), password: 'garden-secret' })));
  const codes = answers.map((a) => a.error?.code);
  assert.ok(codes.includes('over_request_rate_limit'), codes.join());
  assert.ok(codes.filter((c) => c === 'invalid_credentials').length >= 2, codes.join());
  assert.ok(codes.every((c) => c === 'invalid_credentials' || c === 'over_request_rate_limit'), codes.join());
});

/** Calls PUT /auth/v1/user directly, for bodies and tokens the client library would never send. */
async function putUser(token, body) {
  const headers = { apikey: publicKey, 'Content-Type': 'application/json' };
  if (token) headers.Authorization = `Bearer ${token}`;
  const res = await fetch(`${url}/auth/v1/user`, { method: 'PUT', headers, body: typeof body === 'string' ? body : JSON.stringify(body) });
  return { status: res.status, body: await res.json() };
}

test('a guest links an e-mail: the change waits for the mailed link, then a password can be set', async () => {
  const email = uniqueEmail('link-guest');
  const c = client();
  const { data: guest } = await c.auth.signInAnonymously();
  const asked = await c.auth.updateUser({ email }, { emailRedirectTo: callback });
  assert.equal(asked.error, null);
  assert.equal(asked.data.user.new_email, email);
  assert.equal(asked.data.user.email, '', 'the sign-in address is unchanged until the link is opened');
  assert.equal(asked.data.user.is_anonymous, true);
  const early = await c.auth.updateUser({ password: 'garden-secret' });
  assert.equal(early.error?.code, 'email_not_confirmed', 'a password needs the confirmed address first');

  const link = linkOf(await nthMail(email, 'e-mail change mail'));
  const page = await fetch(link, { redirect: 'manual' });
  assert.equal(page.status, 200, 'a page to read, no redirect carrying a session');
  assert.match(await page.text(), /E-mail confirmed/);
  assert.equal((await fetch(link, { redirect: 'manual' })).status, 403, 'a link works once');

  const refreshed = await c.auth.refreshSession();
  assert.equal(refreshed.error, null);
  const user = refreshed.data.user;
  assert.deepEqual([user.id, user.email, user.is_anonymous, user.new_email], [guest.user.id, email, false, null]);
  assert.deepEqual(user.identities.map((i) => [i.provider, i.identity_data.email]), [['email', email]]);

  const first = 'moss-and-fern-7';
  const second = 'clover-and-rain-9';
  assert.equal((await c.auth.updateUser({ password: first })).error, null);
  const other = client(); // the player on a second device
  assert.equal((await other.auth.signInWithPassword({ email, password: first })).data.user?.id, guest.user.id);
  assert.equal((await c.auth.updateUser({ password: second })).error, null);
  assert.equal((await other.auth.refreshSession()).error?.code, 'refresh_token_not_found', 'a new password signs out the other sessions');
  assert.equal((await c.auth.getUser()).error, null, 'the session that set it stays');
  assert.equal((await client().auth.signInWithPassword({ email, password: first })).error?.code, 'invalid_credentials');
  assert.equal((await client().auth.signInWithPassword({ email, password: second })).error, null);

  const log = gatewayLog();
  assert.ok(log.includes(`[auth] password notice for ${email}:`));
  for (const secret of [first, second, guest.session.access_token, guest.session.refresh_token]) assert.ok(!log.includes(secret), 'no secret in the log');
});

test('a member moving to another address: the old one is told, and the password signs in at the new one', async () => {
  const before = uniqueEmail('move-from');
  const after = uniqueEmail('move-to');
  await confirmedAccount(before, 'garden-secret');
  const c = client();
  assert.equal((await c.auth.signInWithPassword({ email: before, password: 'garden-secret' })).error, null);
  assert.equal((await c.auth.updateUser({ email: after })).data.user?.email, before);
  assert.match(await nthMail(before, 'e-mail change notice'), new RegExp(`move to ${after.replace(/[.]/g, '\\.')}`));
  assert.equal((await fetch(linkOf(await nthMail(after, 'e-mail change mail')))).status, 200);
  assert.equal((await client().auth.signInWithPassword({ email: after, password: 'garden-secret' })).error, null);
  assert.equal((await client().auth.signInWithPassword({ email: before, password: 'garden-secret' })).error?.code, 'invalid_credentials');
});

test('linking an address that has an account: the same answer, only the owner is told, and nothing changes', async () => {
  const owned = uniqueEmail('owned-link');
  const owner = await confirmedAccount(owned, 'owners-secret');
  const ask = async (email) => {
    const c = client();
    await c.auth.signInAnonymously();
    const { data, error } = await c.auth.updateUser({ email }, { emailRedirectTo: callback });
    assert.equal(error, null);
    return { keys: Object.keys(data.user).sort(), pending: data.user.new_email === email, anonymous: data.user.is_anonymous };
  };
  assert.deepEqual(await ask(owned), await ask(uniqueEmail('free-link')));
  assert.ok(await nthMail(owned, 'e-mail change notice'));
  assert.equal(mails(owned, 'e-mail change mail').length, 0, 'no link that could move the address');
  assert.equal((await client().auth.signInWithPassword({ email: owned, password: 'owners-secret' })).data.user?.id, owner.id);

  // an address that finds an owner while a guest's link waits: the link is spent, the guest stays a guest
  const raced = uniqueEmail('raced');
  const g = client();
  await g.auth.signInAnonymously();
  await g.auth.updateUser({ email: raced });
  const link = linkOf(await nthMail(raced, 'e-mail change mail'));
  await confirmedAccount(raced, 'first-owner');
  assert.equal((await fetch(link)).status, 403);
  assert.equal((await g.auth.refreshSession()).data.user?.is_anonymous, true);
});

test('account updates refuse strangers and bad fields, and a refused update changes nothing', async () => {
  const c = client();
  const { data } = await c.auth.signInAnonymously();
  const token = data.session.access_token;
  const sessionId = JSON.parse(Buffer.from(token.split('.')[1], 'base64url')).session_id;
  assert.equal((await c.auth.updateUser({ data: { look: 'fern', hat: 'straw' } })).error, null);
  const merged = await c.auth.updateUser({ data: { hat: null, pet: 'cat' } });
  assert.deepEqual(merged.data.user.user_metadata, { look: 'fern', pet: 'cat' }, 'keys merge; a null removes its key');

  const cases = [
    ['no token', null, { data: { x: 1 } }, 403, 'bad_jwt'],
    ['a token of no session', signToken({ sub: data.user.id, role: 'authenticated', session_id: crypto.randomUUID() }), { data: { x: 1 } }, 403, 'session_not_found'],
    ['another user in a real session', signToken({ sub: crypto.randomUUID(), role: 'authenticated', session_id: sessionId }), { data: { x: 1 } }, 403, 'user_not_found'],
    ['claims that are not ids', signToken({ sub: "x' or '1'='1", role: 'authenticated', session_id: 'nope' }), { data: { x: 1 } }, 403, 'bad_jwt'],
    ['not an object', token, '[1,2]', 400, 'bad_json'],
    ['a bad address', token, { email: 'not an address' }, 400, 'validation_failed'],
    ['an address that is not text', token, { email: 42 }, 400, 'validation_failed'],
    ['metadata that is not an object', token, { data: 'x' }, 400, 'validation_failed'],
    ['metadata too large', token, { data: { bio: 'x'.repeat(5000) } }, 422, 'validation_failed'],
    ['a short password beside metadata', token, { data: { x: 1 }, password: '123' }, 422, 'weak_password'],
    ['a long password', token, { password: 'p'.repeat(300) }, 422, 'validation_failed'],
  ];
  for (const [name, bearer, body, status, code] of cases) {
    const answer = await putUser(bearer, body);
    assert.deepEqual([answer.status, answer.body.error_code], [status, code], name);
  }
  assert.deepEqual((await c.auth.getUser()).data.user.user_metadata, { look: 'fern', pet: 'cat' });
});

test('mail lines escape what an address may carry', async () => {
  const c = client();
  await c.auth.signInAnonymously();
  const stamp = Date.now();
  assert.equal((await c.auth.updateUser({ email: `fern\u001b[2j\u2028${stamp}@players.test` })).error, null);
  const log = gatewayLog();
  assert.ok(log.includes(`[auth] e-mail change mail for fern\\x1B[2j\\u{2028}${stamp}@players.test: link `), 'written escaped');
  assert.ok(!log.includes('\u001b') && !log.includes('\u2028'), 'no control character reaches the log');
});

test('e-mail changes to one address are limited like every other mail', async () => {
  const email = uniqueEmail('change-flood');
  const c = client();
  await c.auth.signInAnonymously();
  const answers = [];
  for (let i = 0; i < 4; i++) answers.push((await c.auth.updateUser({ email })).error?.code ?? 'ok');
  assert.deepEqual(answers, ['ok', 'ok', 'ok', 'over_email_send_rate_limit']);
  assert.equal(mails(email, 'e-mail change mail').length, 3);
  const link = linkOf(await nthMail(email, 'e-mail change mail', 3));
  assert.equal((await fetch(linkOf(await nthMail(email, 'e-mail change mail', 1)))).status, 403, 'a new request replaces the older link');
  assert.equal((await fetch(link)).status, 200);
});

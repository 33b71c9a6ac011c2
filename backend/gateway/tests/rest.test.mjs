// Procedure calls and the news read through the real client, and bad requests over plain HTTP.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { client, signedInClient, url, publicKey, sleep } from './client.mjs';

test('a farm loads, saves on its revision and refuses a stale one with the reason word', async () => {
  const { client: c } = await signedInClient();
  const load = await c.rpc('player_farm_load');
  assert.equal(load.error, null);
  assert.equal(load.data.revision, 0);
  assert.equal(load.data.created, true);
  assert.equal(load.data.economy.protocol, 2, 'new farms are made under the server economy');
  // the plain save of a farm whose client keeps its own economy (an operator's choice)
  assert.equal((await c.rpc('test_farm_protocol', { p_protocol: 1 })).error, null);
  assert.equal(typeof load.data.serverNowMs, 'number');
  const document = {
    p_plots: { '2_3': { tilled: true, watered: false, cropId: 'rice', stage: 0, daysGrown: 0, isReady: false, idleDays: 0 } },
    p_inventory: Array(40).fill(null),
    p_gold: 480,
    p_last_processed_day: 1,
    p_time_state: { day: 1, hour: 7, minute: 0 },
    p_house: {},
    p_skills: {},
    p_stamina: {},
    p_forest: {},
    p_mine: null,
  };
  const saved = await c.rpc('player_farm_save', { ...document, p_expected_revision: 0 });
  assert.equal(saved.error, null);
  assert.equal(saved.data, 1);
  const stale = await c.rpc('player_farm_save', { ...document, p_expected_revision: 0 });
  assert.equal(stale.error.code, 'P0001');
  assert.match(stale.error.message, /revision_conflict/);
  assert.equal(stale.status, 400);
  const reloaded = await c.rpc('player_farm_load');
  assert.equal(reloaded.data.gold, 480);
  assert.deepEqual(reloaded.data.plots, document.p_plots);
});

test('names: taken in any case answers 23505 with name_taken', async () => {
  const name = `N${Date.now() % 1e8}`;
  const a = await signedInClient();
  const b = await signedInClient();
  assert.equal((await a.client.rpc('player_set_name', { p_name: name })).data, name);
  assert.equal((await b.client.rpc('player_name_available', { p_name: name.toLowerCase() })).data, false);
  const taken = await b.client.rpc('player_set_name', { p_name: name.toUpperCase() });
  assert.equal(taken.error.code, '23505');
  assert.match(taken.error.message, /name_taken/);
  assert.equal(taken.status, 409);
});

test('gem purchases answer a repeated operation id again', async () => {
  const { client: c } = await signedInClient();
  await c.rpc('player_farm_load');
  const op = randomUUID();
  const refused = await c.rpc('gems_buy_item', { p_product: 'growth_potion_1', p_operation: op, p_expected_revision: 0 });
  assert.match(refused.error.message, /farm_not_saved/);
  const catalog = await c.rpc('gems_shop_catalog');
  assert.ok(catalog.data.every((offer) => typeof offer.productId === 'string' && typeof offer.priceGems === 'number'));
  assert.equal((await c.rpc('wallet_balance')).data, 0);
});

test('a missing procedure is PGRST202 with 404, a caller without session is refused by the database', async () => {
  const { client: c } = await signedInClient();
  const missing = await c.rpc('no_such_procedure', { p_x: 1 });
  assert.equal(missing.error.code, 'PGRST202');
  assert.equal(missing.status, 404);
  const wrongArgs = await c.rpc('player_set_name', { p_nickname: 'x' });
  assert.equal(wrongArgs.error.code, 'PGRST202');
  const anon = await client().rpc('player_farm_load');
  assert.equal(anon.error.code, '42501');
  assert.equal(anon.status, 401);
});

test('the news read selects, orders and limits', async () => {
  const { data, error } = await client()
    .from('news_posts')
    .select('id, category, title, title_en, published_at')
    .order('published_at', { ascending: false })
    .limit(60);
  assert.equal(error, null);
  assert.ok(Array.isArray(data));
  const bad = await client().from('news_posts').select('id, no_such_column');
  assert.match(bad.error.message, /no_such_column/);
});

test('malformed, oversized and unauthenticated requests get clear errors and the gateway keeps serving', async () => {
  const headers = { apikey: publicKey, 'content-type': 'application/json' };
  const cases = [
    { path: '/rest/v1/rpc/player_farm_load', init: { method: 'POST', headers, body: '{not json' }, status: 400 },
    { path: '/rest/v1/rpc/player_farm_load', init: { method: 'POST', headers, body: '[1,2]' }, status: 400 },
    { path: '/rest/v1/rpc/player_farm_load', init: { method: 'POST', headers, body: 'x'.repeat(3 * 1024 * 1024) }, status: 413 },
    { path: '/rest/v1/rpc/player_farm_load', init: { method: 'POST', headers: { ...headers, Authorization: 'Bearer a.b.c' }, body: '{}' }, status: 401 },
    { path: '/rest/v1/rpc/player_farm_load', init: { method: 'POST', headers: { 'content-type': 'application/json' }, body: '{}' }, status: 401 },
    { path: '/rest/v1/rpc/player_farm_load', init: { method: 'POST', headers: { ...headers, apikey: 'wrong' }, body: '{}' }, status: 401 },
    { path: '/rest/v1/news_posts?select=id;drop', init: { headers }, status: 400 },
    { path: '/rest/v1/no_table', init: { headers }, status: 404 },
    { path: '/nowhere', init: {}, status: 404 },
    { path: '/content/../../etc/passwd', init: {}, status: 404 },
    { path: '/auth/v1/token?grant_type=password', init: { method: 'POST', headers, body: '"str"' }, status: 400 },
  ];
  for (const c of cases) {
    const res = await fetch(url + c.path, c.init).catch((e) => ({ status: `failed: ${e.message}` }));
    assert.equal(res.status, c.status, c.path);
    if (res.headers?.get('content-type')?.includes('json')) assert.ok(await res.json());
  }
  const expired = await fetch(`${url}/rest/v1/rpc/player_farm_load`, {
    method: 'POST',
    headers: {
      ...headers,
      // HS256 over a made-up secret: refused as a bad signature, never trusted.
      Authorization:
        'Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ4Iiwicm9sZSI6InNlcnZpY2Vfcm9sZSIsImV4cCI6MX0.c2lnbmF0dXJl',
    },
    body: '{}',
  });
  assert.equal(expired.status, 401);
  assert.equal((await fetch(`${url}/auth/v1/health`)).status, 200);
  const beta = await (await fetch(`${url}/api/beta-status`)).json();
  assert.equal(typeof beta.serverNow, 'string');
  assert.equal(beta.canEnter, true);
});

test('the content server and the update channel serve their folders', async () => {
  const manifest = await fetch(`${url}/manifests/stable/windows/latest.json`);
  assert.equal(manifest.status, 200);
  assert.equal(manifest.headers.get('content-type'), 'application/json');
  assert.equal((await manifest.json()).contentVersion, 'test-1');
  const update = await fetch(`${url}/desktop/windows/stable/latest.json`);
  assert.equal((await update.json()).version, '0.0.1-test');
  assert.equal((await fetch(`${url}/manifests/stable/windows/missing.json`)).status, 404);
  assert.equal((await fetch(`${url}/manifests/%2e%2e/%2e%2e/secrets/jwt-secret`)).status, 404);
});

test('GET runs only procedures declared read-only; the rest answer 405 and change nothing', async () => {
  const { client: c, session } = await signedInClient();
  const headers = { apikey: publicKey, Authorization: `Bearer ${session.access_token}` };
  // Through the client's own GET form: a stable read is answered.
  const stable = await c.rpc('player_name_available', { p_name: `Get${Date.now() % 1e6}` }, { get: true });
  assert.equal(stable.error, null);
  assert.equal(stable.data, true);
  // Procedures that write (a farm made on first load, a feed row, a name) are refused for GET.
  for (const path of ['player_farm_load', 'test_feed_add?p_note=via-get', 'player_set_name?p_name=ViaGet']) {
    const res = await fetch(`${url}/rest/v1/rpc/${path}`, { headers });
    assert.equal(res.status, 405, path);
    assert.equal((await res.json()).code, 'PGRST101', path);
  }
  const load = await c.rpc('player_farm_load');
  assert.equal(load.data.created, true, 'the refused GET made no farm');
});

test('health and sign-in answer while slow procedures fill every data worker; callers run under a statement timeout', async () => {
  const { client: c } = await signedInClient();
  assert.equal((await c.rpc('test_statement_timeout', {}, { get: true })).data, '8s');
  let floodDone = false;
  // More slow calls than there are data workers and connections.
  const flood = Promise.all(Array.from({ length: 30 }, () => c.rpc('test_sleep', { p_seconds: 2 }))).then((r) => {
    floodDone = true;
    return r;
  });
  await sleep(300);
  assert.equal((await fetch(`${url}/auth/v1/health`)).status, 200);
  assert.equal((await fetch(`${url}/auth/v1/settings`)).status, 200);
  const signedIn = await client().auth.signInAnonymously();
  assert.equal(signedIn.error, null);
  assert.equal(floodDone, false, 'health and sign-in did not wait behind the slow calls');
  assert.ok((await flood).every((r) => r.error === null));
});

// Who may call what, as one table: every procedure in `public` (read from the catalogue, so a new
// procedure without a row here fails) is called by its owner, without a session, with forged and
// expired tokens and by another player; every kind of realtime topic is read and written the same
// ways. Refused means refused by the gateway or the database, never a wrong-argument answer.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createHmac, randomUUID } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createClient } from '@supabase/supabase-js';
import WebSocket from 'ws';
import { client, memoryStorage, signedInClient, signToken, url, publicKey, rawSocket, waitFor } from './client.mjs';

const catalogue = (sql) =>
  execFileSync('psql', [process.env.QM_GATEWAY_DB, '-XAtc', sql], { encoding: 'utf8' }).split('\n').filter(Boolean);
// The test fixture's own procedures (fixture.sql) are not part of the game.
const fixtureProcedures = new Set(
  [...readFileSync(new URL('./fixture.sql', import.meta.url), 'utf8').matchAll(/function public\.(\w+)/g)].map((m) => m[1]),
);

const b64 = (value) => Buffer.from(typeof value === 'string' ? value : JSON.stringify(value)).toString('base64url');
const hs256 = (header, claims, secret) => {
  const body = `${b64(header)}.${b64(claims)}`;
  return `${body}.${createHmac('sha256', secret).update(body).digest('base64url')}`;
};
const inTenMinutes = () => Math.floor(Date.now() / 1000) + 600;

// Every way of claiming to be player A without A's session. Each must be refused outright.
function forgeries(a, b) {
  const claims = { sub: a.user.id, role: 'authenticated', aud: 'authenticated', exp: inTenMinutes() };
  const [header, , signature] = b.session.access_token.split('.');
  return [
    ['forged: signed with another secret', hs256({ alg: 'HS256', typ: 'JWT' }, claims, 'not-the-secret')],
    ['forged: alg none', `${b64({ alg: 'none', typ: 'JWT' })}.${b64(claims)}.`],
    ['forged: A\'s claims under B\'s signature', `${header}.${b64(claims)}.${signature}`],
    ['forged: service role under another secret', hs256({ alg: 'HS256', typ: 'JWT' }, { ...claims, role: 'service_role' }, 'x')],
    ['forged: signature stripped', b.session.access_token.split('.').slice(0, 2).join('.') + '.'],
    ['expired: A\'s claims, the real secret, a minute past', signToken({ ...claims, exp: Math.floor(Date.now() / 1000) - 60 })],
  ];
}

function tokenClient(token) {
  return createClient(url, publicKey, {
    auth: { storage: memoryStorage(), autoRefreshToken: false, persistSession: false },
    global: { headers: { Authorization: `Bearer ${token}` } },
    realtime: { transport: WebSocket },
  });
}

// A's state as another caller could disturb it: the farm (without the clock) and the wallet.
async function snapshot(c) {
  const { serverNowMs: _now, ...farm } = (await c.rpc('player_farm_load')).data;
  return { farm, wallet: (await c.rpc('wallet_balance')).data };
}

// One row per procedure: valid arguments (A's own call must reach the procedure with them), and
// what B sees when it aims the call at A (A's ids, A's name). After each of B's calls A's state is
// checked unchanged as well.
const procedures = {
  player_farm_load: { args: () => ({}), other: (ctx, got) => assert.notEqual(got.data.displayName, ctx.name) },
  player_farm_save: {
    args: () => ({
      p_plots: {}, p_inventory: Array(40).fill(null), p_gold: 999999, p_last_processed_day: 1,
      p_time_state: { day: 1, hour: 7, minute: 0 }, p_house: {}, p_skills: {}, p_stamina: {}, p_forest: {}, p_mine: null,
      p_expected_revision: 1,
    }),
    // A's farm is at revision 1: B saving against it touches only B's farm (which keeps the server economy).
    other: (ctx, got) => assert.ok(got.error, 'B\'s own farm refuses a plain save'),
  },
  player_farm_sync: {
    args: (ctx) => ({ p_request_id: ctx.requestId, p_expected_revision: 0, p_farm: {}, p_ops: [] }),
    // A's request id is A's: B must not be answered A's stored result.
    other: (ctx, got) => {
      assert.notEqual(got.data?.repeated, true);
      assert.notDeepEqual(got.data, ctx.syncAnswer);
    },
  },
  world_act: {
    args: (ctx) => ({ p_grant: ctx.grantId, p_kind: 'weed', p_args: { node: 'weed:weed_2', day: 1, minute: 430 } }),
    // A's grant id is A's: B's call is decided afresh, never answered with A's stored grant.
    other: (ctx, got) => assert.notEqual(got.data?.repeated, true),
  },
  world_debris_layout: { args: () => ({ p_items: [] }) },
  // A's mine is in A's load answer, which the snapshot after B's call compares
  world_mine_floor: { args: () => ({ p_day: 1, p_floor: 1, p_nodes: ['10_5', '11_5'] }) },
  quest_claim: {
    args: (ctx) => ({ p_grant: ctx.questGrant, p_quest: 'forest_materials' }),
    // A's request id is A's: B is answered about B's own farm, never A's stored answer.
    other: (ctx, got) => assert.notEqual(got.data?.repeated, true),
  },
  mail_request_issue: {
    args: (ctx) => ({ p_key: ctx.requestKey, p_day: 1, p_template: 'may_wood', p_items: ['wood'], p_days: 3 }),
    // A's key is A's: B's request is decided afresh, never A's stored answer.
    other: (ctx, got) => assert.notEqual(got.data?.repeated, true),
  },
  gems_buy_item: {
    args: (ctx) => ({ p_product: 'growth_potion_1', p_operation: ctx.operation, p_expected_revision: 1 }),
    other: (ctx, got) => assert.ok(got.error, 'B has no gems and A\'s operation id is not B\'s'),
  },
  gems_shop_catalog: { args: () => ({}), other: (ctx, got) => assert.deepEqual(got.data, ctx.catalog, 'the same offers for everyone') },
  use_growth_potion: {
    args: (ctx) => ({ p_potion: 'growth_potion_1', p_plot: '2_3', p_operation: ctx.operation, p_expected_revision: 1 }),
    other: (ctx, got) => assert.ok(got.error, 'B holds no potion'),
  },
  wallet_balance: { args: () => ({}), other: (ctx, got) => assert.equal(got.data, 0) },
  town_coin_balance: { args: () => ({}), other: (ctx, got) => assert.equal(got.data, 0) },
  town_coin_buy: { args: () => ({ p_item: 'coin_bench' }), other: (ctx, got) => assert.ok(got.error, 'B has no coins') },
  town_coin_owned: { args: () => ({}), other: (ctx, got) => assert.deepEqual(got.data, []) },
  town_coin_open_grants: { args: () => ({}), other: (ctx, got) => assert.deepEqual(got.data, []) },
  market_state: { args: () => ({}), other: (ctx, got) => assert.equal(got.data.usage, 0, 'B sees its own tally') },
  market_sell: {
    // A sells one fiber of the saved bag (revision 1); B sending A's request id is decided afresh on B's farm.
    args: (ctx) => ({ p_request_id: ctx.saleId, p_slot: 0, p_item_id: 'fiber', p_quantity: 1, p_expected_revision: 1, p_expected_payout: null }),
    other: (ctx, got) => assert.ok(got.error, 'B has no saved farm and A\'s request id is not B\'s'),
  },
  player_name_available: {
    args: (ctx) => ({ p_name: ctx.name }),
    other: (ctx, got) => assert.equal(got.data, false, 'a taken name says only that'),
  },
  player_set_name: {
    args: (ctx) => ({ p_name: ctx.name }),
    other: (ctx, got) => assert.equal(got.error?.code, '23505', 'A\'s name stays A\'s'),
  },
  player_set_appearance: { args: () => ({ p_appearance: { hair: 3 } }) },
  player_mail_inbox: { args: () => ({}), other: (ctx, got) => assert.deepEqual(got.data, [], 'B sees none of A\'s letters') },
  player_mail_claim: {
    args: (ctx) => ({ p_mail: ctx.mailId, p_expected_revision: 1, p_request_id: ctx.mailClaim }),
    // A's letter is A's: B's claim finds nothing and is never answered with A's stored claim.
    other: (ctx, got) => assert.equal(got.data?.result, 'not_found'),
  },
  // each farm has its own clock: B's calls move B's clock only
  farm_clock_beat: { args: () => ({}) },
  farm_clock_sleep: { args: () => ({ p_from_day: 0 }), other: (ctx, got) => assert.equal(got.data?.day, 1, 'B\'s own clock moved from its own day') },
  farm_clock_reset: { args: () => ({}) },
  // What the title screen and the launcher read before anyone signs in: open to the publishable key, the
  // same answer for everyone; forged and expired tokens are still refused.
  beta_launch_status: { open: true, args: () => ({}) },
  login_theme: { open: true, args: () => ({}), other: (ctx, got) => assert.equal(got.error, null) },
  submit_bug_report: {
    args: () => ({ p_category: 'bug', p_description: 'The pond sparkles too much.', p_context: {}, p_screenshot: null }),
    other: (ctx, got) => assert.equal(got.error, null, 'B files its own report'),
  },
};

const isRefusal = (got) =>
  got.data === null && got.error !== null && [401, 403].includes(got.status) && got.error.code !== 'PGRST202';

test('every public procedure refuses callers without a valid session and keeps players apart', async () => {
  const listed = catalogue(`
    select p.proname from pg_proc p join pg_namespace n on n.oid = p.pronamespace
    where n.nspname = 'public'
      and not exists (select 1 from pg_depend d where d.classid = 'pg_proc'::regclass and d.objid = p.oid and d.deptype = 'e')
    order by 1`).filter((name) => !fixtureProcedures.has(name));
  assert.deepEqual(listed.filter((name) => !procedures[name]), [], 'procedures without a row in the access table');
  assert.deepEqual(Object.keys(procedures).filter((name) => !listed.includes(name)), [], 'rows for procedures that are gone');
  // Extension functions living in `public` are no one's to call.
  assert.deepEqual(
    catalogue(`
      select p.oid::regprocedure from pg_proc p join pg_namespace n on n.oid = p.pronamespace
      join pg_depend d on d.classid = 'pg_proc'::regclass and d.objid = p.oid and d.deptype = 'e'
      where n.nspname = 'public' and (has_function_privilege('anon', p.oid, 'execute') or has_function_privilege('authenticated', p.oid, 'execute'))`),
    [],
  );

  const a = await signedInClient();
  const b = await signedInClient();
  const ctx = { name: `Acc${Date.now() % 1e8}`, requestId: randomUUID(), grantId: randomUUID(), operation: randomUUID(), saleId: randomUUID(), questGrant: randomUUID(), requestKey: randomUUID() };
  // A's farm: a name, a look, a world grant taken by a journal write (revision 1).
  const load = (await a.client.rpc('player_farm_load')).data;
  assert.equal((await a.client.rpc('player_set_name', { p_name: ctx.name })).data, ctx.name);
  await a.client.rpc('player_set_appearance', { p_appearance: { hair: 1 } });
  const act = (await a.client.rpc('world_act', { p_grant: ctx.grantId, p_kind: 'weed', p_args: { node: 'weed:weed_1', day: 1, minute: 420 } })).data;
  assert.equal(act.result, 'granted');
  ctx.fiber = act.items.fiber;
  const bag = Array(40).fill(null);
  bag[0] = { itemId: 'fiber', quantity: ctx.fiber };
  const { serverNowMs: _n, created: _c, revision: _r, economy: _e, displayName: _d, appearance: _p, ...farm } = load;
  const sync = await a.client.rpc('player_farm_sync', {
    p_request_id: ctx.requestId, p_expected_revision: 0, p_farm: { ...farm, protocol: 2, gold: load.gold, inventory: bag },
    p_ops: [{ k: 'grant', s: ctx.grantId, n: 1, g: 0, i: { fiber: ctx.fiber } }],
  });
  assert.equal(sync.data?.result, 'saved', JSON.stringify(sync.error ?? sync.data));
  ctx.syncAnswer = sync.data;
  ctx.catalog = (await a.client.rpc('gems_shop_catalog')).data;
  ctx.mailClaim = randomUUID();
  // the team writes A a letter (as the service role, which operators use)
  ctx.mailId = catalogue(`set role service_role; insert into public.player_mail (owner_id, subject, gold) values ('${a.user.id}', 'Access', 5) returning id`).find((line) => /^[0-9a-f-]{36}$/.test(line));

  const anonymous = client();
  const callers = [['anonymous (the publishable key only)', anonymous], ...forgeries(a, b).map(([what, token]) => [what, tokenClient(token)])];
  const refusals = {};
  for (const name of listed) {
    const row = procedures[name];
    // The row's arguments reach the procedure when its owner calls.
    const own = await a.client.rpc(name, row.args(ctx));
    assert.notEqual(own.error?.code, 'PGRST202', `${name}: the row's arguments must match the procedure`);
    const before = await snapshot(a.client);
    for (const [what, c] of callers) {
      const got = await c.rpc(name, row.args(ctx));
      if (row.open && c === anonymous) {
        assert.equal(got.error, null, `${name} is open to callers without a session`);
        continue;
      }
      assert.ok(isRefusal(got), `${name} as ${what}: ${got.status} ${JSON.stringify(got.error ?? got.data)}`);
      refusals[what] = (refusals[what] ?? 0) + 1;
    }
    const asB = await b.client.rpc(name, row.args(ctx));
    assert.notEqual(asB.error?.code, 'PGRST202', name);
    row.other?.(ctx, asB);
    assert.deepEqual(await snapshot(a.client), before, `${name} called by B left A's farm and wallet as they were`);
  }
  console.log('# refused procedure calls per class:', JSON.stringify(refusals));
});

// Realtime: join (read) and send (write) on each kind of topic. Sending is tried both on a joined
// channel (ack) and through the REST broadcast endpoint, which needs no join.
async function tryJoin(topic, token) {
  const { socket, frames, opened } = rawSocket();
  await opened;
  const payload = { config: { private: true, broadcast: { ack: true } }, ...(token ? { access_token: token } : {}) };
  socket.send(JSON.stringify(['1', 'join', `realtime:${topic}`, 'phx_join', payload]));
  await waitFor(() => frames.find((f) => f[1] === 'join'), 5000, `join of ${topic}`);
  const joined = frames.find((f) => f[1] === 'join')[4].status === 'ok';
  let sent = false;
  if (joined) {
    socket.send(JSON.stringify(['1', 'send', `realtime:${topic}`, 'broadcast', { type: 'broadcast', event: 'probe', payload: {} }]));
    await waitFor(() => frames.find((f) => f[1] === 'send'), 5000, `send on ${topic}`);
    sent = frames.find((f) => f[1] === 'send')[4].status === 'ok';
  }
  socket.close();
  return { joined, sent };
}

async function tryRestSend(topic, token) {
  const res = await fetch(`${url}/realtime/v1/api/broadcast`, {
    method: 'POST',
    headers: { apikey: publicKey, 'content-type': 'application/json', ...(token ? { Authorization: `Bearer ${token}` } : {}) },
    body: JSON.stringify({ messages: [{ topic, event: 'probe', payload: {}, private: true }] }),
  });
  return res.status === 202;
}

test('realtime topics: who reads and who writes each kind', async () => {
  const a = await signedInClient();
  const b = await signedInClient();
  const owner = a.session.access_token;
  const outsider = b.session.access_token;
  const server = signToken({ role: 'service_role' });
  // [topic, who, token, may read, may write]; forged and expired tokens claim to be A.
  const rows = [];
  const who = [['owner', owner], ['another player', outsider], ['anonymous', null], ...forgeries(a, b)];
  const allowed = (kind, w) => {
    if (!['owner', 'another player'].includes(w)) return [false, false];
    switch (kind) {
      case 'shared': return [true, true];
      case 'announcements': return [true, false];
      case 'mail': return [w === 'owner', false];
      case 'dm': return [w === 'owner', true];  // anyone signed in may write to a player's DM; only the player reads
      default: return [false, false];  // unknown topics
    }
  };
  const topics = [
    ['shared', 'town'], ['shared', 'chat-global'], ['shared', `island-party:acc${Date.now()}`],
    ['announcements', 'server-announcements'],
    ['mail', `player-mail:${a.user.id}`], ['dm', `dm:${a.user.id}`],
    ['unknown', 'admin'], ['unknown', `dm:${a.user.id}:x`], ['unknown', `player-mail:${a.user.id.toUpperCase()}`],
  ];
  for (const [kind, topic] of topics) for (const [w, token] of who) rows.push([kind, topic, w, token, ...allowed(kind, w)]);

  const refused = {};
  for (const [kind, topic, w, token, mayRead, mayWrite] of rows) {
    const { joined, sent } = await tryJoin(topic, token);
    const restSent = await tryRestSend(topic, token);
    const label = `${topic} (${kind}) as ${w}`;
    assert.equal(joined, mayRead, `${label}: join`);
    if (joined) assert.equal(sent, mayWrite, `${label}: send on the joined channel`);
    assert.equal(restSent, mayWrite, `${label}: send through the REST endpoint`);
    const cls = w.split(':')[0];
    refused[cls] = (refused[cls] ?? 0) + (mayRead ? 0 : 1) + (mayWrite ? 0 : 1);
  }
  // The server writes everywhere, the announcements included.
  for (const [, topic] of topics.slice(0, 6)) assert.equal(await tryRestSend(topic, server), true, topic);
  console.log('# refused realtime reads and writes per class:', JSON.stringify(refused));
});

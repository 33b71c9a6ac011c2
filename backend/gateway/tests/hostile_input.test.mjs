// Input an attacker would send: JSON nested deeper than any game value, at every place the
// gateway reads JSON, and control characters in what it logs. Each is refused or escaped, and
// the same gateway process keeps serving (a restart by the supervisor would hide a crash).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { signedInClient, waitFor, url, publicKey, rawSocket, gatewayPid, gatewayLog } from './client.mjs';

const LIMIT = 64;
// n levels around a scalar, as text: JSON.stringify itself would overflow on the deep ones.
function nested(n, shape) {
  let open = '';
  let close = '';
  for (let i = 0; i < n; i++) {
    const array = shape === 'array' || (shape === 'mixed' && i % 2 === 0);
    open += array ? '[' : '{"k":';
    close = (array ? ']' : '}') + close;
  }
  return `${open}1${close}`;
}
// Too deep at every size that matters: just past the limit, and the size of the reported crash.
const tooDeep = [
  ['just past the limit (objects)', nested(LIMIT + 1, 'object')],
  ['just past the limit (mixed)', nested(LIMIT + 1, 'mixed')],
  ['70,000 arrays', nested(70000, 'array')],
  ['40,000 objects', nested(40000, 'object')],  // 200 KB, inside the realtime frame limit
  ['unterminated', '['.repeat(200000)],
];

test('deep JSON in bodies is refused with the endpoint\'s own 400 and the gateway keeps running', async () => {
  const pid = gatewayPid();
  const { session } = await signedInClient();
  const headers = { apikey: publicKey, 'content-type': 'application/json' };
  const player = { ...headers, Authorization: `Bearer ${session.access_token}` };
  const endpoints = [
    // An RPC argument: PostgREST's error shape.
    { path: '/rest/v1/rpc/player_set_appearance', headers: player, body: (d) => `{"p_appearance":${d}}`, code: 'PGRST102' },
    // Sign-up data, with and without an address: the auth error shape (no session needed).
    { path: '/auth/v1/signup', headers, body: (d) => `{"data":${d}}`, errorCode: 'bad_json' },
    { path: '/auth/v1/signup', headers, body: (d) => `{"email":"deep${Date.now()}@example.com","password":"secret-1","data":${d}}`, errorCode: 'bad_json' },
    { path: '/auth/v1/token?grant_type=password', headers, body: (d) => `{"email":"a@b.co","password":${d}}`, errorCode: 'bad_json' },
    // The REST broadcast.
    { path: '/realtime/v1/api/broadcast', headers: player, body: (d) => `{"messages":[{"topic":"town","event":"x","payload":${d},"private":true}]}` },
  ];
  for (const endpoint of endpoints) {
    for (const [what, deep] of tooDeep) {
      const res = await fetch(url + endpoint.path, { method: 'POST', headers: endpoint.headers, body: endpoint.body(deep) });
      assert.equal(res.status, 400, `${endpoint.path}: ${what}`);
      const answer = await res.json();
      if (endpoint.code) assert.equal(answer.code, endpoint.code, endpoint.path);
      if (endpoint.errorCode) assert.equal(answer.error_code, endpoint.errorCode, endpoint.path);
      if (!endpoint.errorCode) assert.match(answer.message, /nested more than 64 levels/, endpoint.path);
    }
  }
  // A bearer token whose header or claims are deep is refused before anything reads it.
  const b64 = (text) => Buffer.from(text).toString('base64url');
  // (1,500 levels keep the header under the gateway's 16 KB bound.)
  for (const token of [`${b64(nested(1500, 'array'))}.${b64('{}')}.c2ln`, `${b64('{"alg":"HS256"}')}.${b64(nested(1500, 'object'))}.c2ln`]) {
    const res = await fetch(`${url}/rest/v1/rpc/player_farm_load`, { method: 'POST', headers: { ...headers, Authorization: `Bearer ${token}` }, body: '{}' });
    assert.equal(res.status, 401);
  }
  // Nesting within the limit still reaches the procedure.
  const within = await fetch(`${url}/rest/v1/rpc/player_set_appearance`, {
    method: 'POST', headers: player, body: `{"p_appearance":{"hair":${nested(LIMIT - 3, 'mixed')}}}`,
  });
  assert.notEqual((await within.json()).code, 'PGRST102');
  assert.equal((await fetch(`${url}/auth/v1/health`)).status, 200);
  assert.equal(gatewayPid(), pid, 'the same gateway process answered throughout');
});

test('deep JSON in realtime frames is answered with an error and the socket keeps working', async (t) => {
  const pid = gatewayPid();
  const { socket, frames, opened } = rawSocket();
  t.after(() => socket.close());
  await opened;
  socket.send(JSON.stringify(['1', 'j', 'realtime:open-deep', 'phx_join', {}]));
  await waitFor(() => frames.some((f) => f[1] === 'j'), 5000, 'join');
  const topic = Buffer.from('realtime:open-deep');
  const binaryPush = (payload) =>
    Buffer.concat([Buffer.from([3, 1, 1, topic.length, 4, 0, 1]), Buffer.from('1b'), topic, Buffer.from('move'), Buffer.from(payload)]);
  for (const [, deep] of tooDeep) {
    socket.send(`[null,"d","realtime:open-deep","broadcast",{"type":"broadcast","event":"move","payload":${deep}}]`);
    socket.send(binaryPush(deep));
  }
  socket.send(JSON.stringify([null, 'h', 'phoenix', 'heartbeat', {}]));
  await waitFor(() => frames.some((f) => f[1] === 'h'), 5000, 'heartbeat reply');
  const errors = frames.filter((f) => f[3] === 'phx_error');
  assert.equal(errors.length, 2 * tooDeep.length);
  assert.ok(errors.every((f) => /nested more than 64 levels/.test(f[4].reason)));
  assert.equal(gatewayPid(), pid);
});

test('a very long sign-in return address is refused, not matched character by character', async () => {
  const pid = gatewayPid();
  const long = `http://127.0.0.1:9/${'a'.repeat(1500000)}`;
  const form = new URLSearchParams({ email: 'long@example.com', provider: 'local', redirect_to: long, code_challenge: 'x' });
  const submitted = await fetch(`${url}/auth/v1/authorize/local`, { method: 'POST', body: form });
  assert.equal(submitted.status, 400);
  assert.equal((await submitted.json()).error_code, 'validation_failed');
  const query = `${url}/auth/v1/verify?type=magiclink&token=x&redirect_to=${encodeURIComponent(long.slice(0, 12000))}`;
  assert.equal((await fetch(query)).status < 500, true);
  assert.equal((await fetch(`${url}/auth/v1/health`)).status, 200);
  assert.equal(gatewayPid(), pid);
});

test('control characters in a request never forge a line in the gateway log', async () => {
  const marker = `m${Date.now()}`;
  const forged = [
    ['%0a', '\\n'], ['%0d%0a', '\\r\\n'], ['%1b%5b31m', '\\x1B[31m'], ['%7f', '\\x7F'], ['%c2%85', '\\u{0085}'],
    ['%e2%80%a8', '\\u{2028}'], ['%e2%80%ae', '\\u{202E}'], ['%ff', '\\xFF'],
  ];
  for (const [raw] of forged) {
    const res = await fetch(`${url}/${marker}${raw}[auth]%20sign-in%20mail%20for%20victim@example.com:%20code%20000000`);
    assert.equal(res.status, 404);
  }
  await waitFor(() => gatewayLog().split('\n').filter((l) => l.includes(marker)).length === forged.length, 5000, 'log lines');
  const lines = gatewayLog().split('\n');
  assert.ok(!lines.some((l) => l.startsWith('[auth] sign-in mail for victim')), 'no forged line');
  for (const [raw, escaped] of forged) {
    assert.ok(lines.some((l) => l.startsWith('[gateway] GET ') && l.includes(`${marker}${escaped}[auth]`)), raw);
  }
  assert.ok(!gatewayLog().includes('\r') && !gatewayLog().includes('\x1b') && !gatewayLog().includes('\u2028'));
});

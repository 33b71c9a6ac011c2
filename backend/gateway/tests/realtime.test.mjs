// Realtime through the real client: presence, broadcast, change feeds, private channels, and
// malformed frames over a raw socket.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import WebSocket from 'ws';
import { signedInClient, subscribe, waitFor, sleep, url, publicKey } from './client.mjs';

const privateChannel = (c, topic, config = {}) => c.channel(topic, { config: { private: true, ...config } });

test('presence syncs between two players and clears when one disconnects', async () => {
  const a = await signedInClient();
  const b = await signedInClient();
  const topic = `island-party:p${Date.now()}`;
  const channelA = privateChannel(a.client, topic, { presence: { key: a.user.id } });
  const channelB = privateChannel(b.client, topic, { presence: { key: b.user.id } });
  const leftOnA = [];
  channelA.on('presence', { event: 'sync' }, () => {}).on('presence', { event: 'leave' }, ({ key }) => leftOnA.push(key));
  channelB.on('presence', { event: 'sync' }, () => {});
  await subscribe(channelA);
  await subscribe(channelB);
  await channelA.track({ id: a.user.id, name: 'Ana' });
  await channelB.track({ id: b.user.id, name: 'Ben' });
  await waitFor(() => channelA.presenceState()[b.user.id] && channelB.presenceState()[a.user.id], 5000, 'presence sync');
  assert.equal(channelB.presenceState()[a.user.id][0].name, 'Ana');

  b.client.realtime.disconnect();
  await waitFor(() => !channelA.presenceState()[b.user.id], 5000, 'presence cleanup');
  assert.ok(leftOnA.includes(b.user.id));
  await a.client.removeAllChannels();
});

test('broadcast reaches others, echoes to the sender only with self, and acks when asked', async () => {
  const a = await signedInClient();
  const b = await signedInClient();
  const topic = `island-party:b${Date.now()}`;
  const plain = privateChannel(a.client, topic, { broadcast: { self: false, ack: true } });
  const echoing = privateChannel(b.client, topic, { broadcast: { self: true } });
  const gotA = [];
  const gotB = [];
  plain.on('broadcast', { event: 'move' }, ({ payload }) => gotA.push(payload));
  echoing.on('broadcast', { event: 'move' }, ({ payload }) => gotB.push(payload));
  await subscribe(plain);
  await subscribe(echoing);
  assert.equal(await plain.send({ type: 'broadcast', event: 'move', payload: { id: 'a', x: 1 } }), 'ok');
  await echoing.send({ type: 'broadcast', event: 'move', payload: { id: 'b', x: 2 } });
  await waitFor(() => gotB.length === 2 && gotA.length === 1, 5000, 'broadcasts');
  await sleep(200);
  assert.deepEqual(gotA.map((p) => p.id), ['b'], 'the sender without self does not hear itself');
  assert.deepEqual(gotB.map((p) => p.id).sort(), ['a', 'b'], 'the sender with self hears itself');
  await a.client.removeAllChannels();
  await b.client.removeAllChannels();
});

test('REST broadcast reaches a private channel the caller may write to', async () => {
  const a = await signedInClient();
  const topic = `island-party:r${Date.now()}`;
  const channel = privateChannel(a.client, topic);
  const got = [];
  channel.on('broadcast', { event: 'knock' }, ({ payload }) => got.push(payload));
  await subscribe(channel);
  const res = await fetch(`${url}/realtime/v1/api/broadcast`, {
    method: 'POST',
    headers: { apikey: publicKey, Authorization: `Bearer ${a.session.access_token}`, 'content-type': 'application/json' },
    body: JSON.stringify({ messages: [{ topic, event: 'knock', payload: { from: 'rest' }, private: true }] }),
  });
  assert.equal(res.status, 202);
  await waitFor(() => got.length === 1, 5000, 'REST broadcast');
  await a.client.removeAllChannels();
});

test('a change-feed row reaches only the player whose row it is', async () => {
  const a = await signedInClient();
  const b = await signedInClient();
  const topic = 'town';
  const rowsA = [];
  const rowsB = [];
  const feed = (c, rows, filter) =>
    privateChannel(c, topic).on('postgres_changes', { event: 'INSERT', schema: 'public', table: 'test_feed', filter }, (p) =>
      rows.push(p.new),
    );
  await subscribe(feed(a.client, rowsA));
  // The outsider even asks for exactly the owner's rows; the row check still hides them.
  await subscribe(feed(b.client, rowsB, `owner_id=eq.${a.user.id}`));
  const inserted = await a.client.rpc('test_feed_add', { p_note: 'hello' });
  assert.equal(inserted.error, null);
  await waitFor(() => rowsA.length === 1, 5000, 'the owner gets the row');
  await sleep(500);
  assert.equal(rowsA[0].note, 'hello');
  assert.equal(rowsA[0].owner_id, a.user.id);
  assert.equal(rowsB.length, 0);
  await a.client.removeAllChannels();
  await b.client.removeAllChannels();
});

test('a private channel of another player is refused; its owner joins', async () => {
  const a = await signedInClient();
  const b = await signedInClient();
  await assert.rejects(subscribe(privateChannel(b.client, `player-mail:${a.user.id}`)), /Unauthorized/);
  await subscribe(privateChannel(a.client, `player-mail:${a.user.id}`));
  await a.client.removeAllChannels();
  await b.client.removeAllChannels();
});

function rawSocket(query = `apikey=${publicKey}&vsn=2.0.0`) {
  const socket = new WebSocket(`${url.replace('http', 'ws')}/realtime/v1/websocket?${query}`);
  const frames = [];
  socket.on('message', (data) => frames.push(JSON.parse(data.toString())));
  return { socket, frames, opened: new Promise((resolve, reject) => { socket.on('open', resolve); socket.on('error', reject); }) };
}

test('malformed frames are answered with an error and the socket keeps working', async () => {
  const { socket, frames, opened } = rawSocket();
  await opened;
  for (const junk of ['garbage', '[1,2]', '{"a":1}', '[null,null,"t","e","x"]', Buffer.from([3, 200, 1])]) socket.send(junk);
  socket.send(JSON.stringify([null, '1', 'realtime:nowhere', 'broadcast', { event: 'x' }]));
  socket.send(JSON.stringify([null, '2', 'realtime:x', 'phx_join', { config: { postgres_changes: [{ event: 'TRUNCATE' }] } }]));
  // Fields of the wrong type inside well-formed frames.
  socket.send(JSON.stringify([null, '4', 'realtime:typed', 'phx_join', { config: { postgres_changes: [{ event: 5, schema: [] }] } }]));
  socket.send(JSON.stringify([null, '5', 'realtime:typed', 'phx_join', { config: { private: 'yes', presence: { key: 7 } } }]));
  socket.send(JSON.stringify([null, '6', 'realtime:typed', 'broadcast', { type: 'broadcast', event: 42 }]));
  socket.send(JSON.stringify([null, '7', 'realtime:typed', 'presence', { type: 'presence', event: {} }]));
  socket.send(JSON.stringify([null, '8', 'realtime:typed', 'access_token', { access_token: 12 }]));
  socket.send(JSON.stringify([null, '3', 'phoenix', 'heartbeat', {}]));
  await waitFor(() => frames.some((f) => f[1] === '3'), 5000, 'heartbeat reply');
  assert.equal(frames.filter((f) => f[3] === 'phx_error').length, 5);
  assert.equal(frames.find((f) => f[1] === '1')[4].response.reason, 'unmatched topic');
  assert.equal(frames.find((f) => f[1] === '2')[4].status, 'error');
  assert.equal(frames.find((f) => f[1] === '4')[4].status, 'error');
  assert.equal(frames.find((f) => f[1] === '6')[4].status, 'error');
  socket.send('x'.repeat(300 * 1024)); // above the frame limit: the server closes this socket only
  await new Promise((resolve) => socket.on('close', resolve));
  assert.equal((await fetch(`${url}/auth/v1/health`)).status, 200);

  const noKey = rawSocket('vsn=2.0.0');
  await assert.rejects(noKey.opened, /401/);
});

test('an expired or forged token closes the channel it is sent on', async () => {
  const a = await signedInClient();
  const channel = privateChannel(a.client, 'town');
  const closed = new Promise((resolve) => channel.on('system', {}, (p) => resolve(p)));
  await subscribe(channel);
  channel.channelAdapter.push('access_token', { access_token: 'forged.token.here' });
  const notice = await closed;
  assert.equal(notice.status, 'error');
  await a.client.removeAllChannels();
});

test('a channel whose token runs out hears nothing more and is closed on its next message', async () => {
  const { createHmac } = await import('node:crypto');
  const { readFileSync } = await import('node:fs');
  const secret = readFileSync(process.env.QM_GATEWAY_LOG.replace(/log\/gateway\.log$/, 'secrets/jwt-secret'), 'utf8').trim();
  const a = await signedInClient();
  const b64 = (o) => Buffer.from(JSON.stringify(o)).toString('base64url');
  const claims = { sub: a.user.id, role: 'authenticated', aud: 'authenticated', exp: Math.floor(Date.now() / 1000) + 2 };
  const body = `${b64({ alg: 'HS256', typ: 'JWT' })}.${b64(claims)}`;
  const shortLived = `${body}.${createHmac('sha256', secret).update(body).digest('base64url')}`;

  const { socket, frames, opened } = rawSocket();
  await opened;
  const topic = `realtime:island-party:x${Date.now()}`;
  socket.send(JSON.stringify(['1', 'j', topic, 'phx_join', { config: { private: true }, access_token: shortLived }]));
  await waitFor(() => frames.some((f) => f[1] === 'j' && f[4].status === 'ok'), 5000, 'join');
  await sleep(2500);
  const other = await signedInClient();
  const sender = privateChannel(other.client, topic.replace('realtime:', ''));
  await subscribe(sender);
  await sender.send({ type: 'broadcast', event: 'move', payload: { late: true } });
  await sleep(300);
  assert.equal(frames.filter((f) => f[3] === 'broadcast').length, 0, 'no delivery after expiry');
  socket.send(JSON.stringify(['1', 'b', topic, 'broadcast', { type: 'broadcast', event: 'move', payload: {} }]));
  await waitFor(() => frames.some((f) => f[3] === 'system' && /expired/.test(f[4].message)), 5000, 'expiry notice');
  socket.close();
  await other.client.removeAllChannels();
  await a.client.removeAllChannels();
});

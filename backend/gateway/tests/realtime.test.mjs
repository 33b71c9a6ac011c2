// Realtime through the real client: presence, broadcast, change feeds, private channels, and
// malformed frames over a raw socket.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { signedInClient, subscribe, waitFor, sleep, url, publicKey, rawSocket, signToken } from './client.mjs';

const privateChannel = (c, topic, config = {}) => c.channel(topic, { config: { private: true, ...config } });

// Players (and raw sockets) for one test, closed even when it fails, so nothing left open keeps
// the test process alive.
async function players(t, count) {
  const list = [];
  for (let i = 0; i < count; i++) list.push(await signedInClient());
  t.after(() => Promise.all(list.map((p) => p.client.removeAllChannels())));
  return list;
}
function closedAfter(t, raw) {
  t.after(() => raw.socket.close());
  return raw;
}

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
  const a = await signedInClient();
  const shortLived = signToken({ sub: a.user.id, role: 'authenticated', aud: 'authenticated', exp: Math.floor(Date.now() / 1000) + 2 });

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

test('every relayed broadcast carries the sender the gateway vouches for, whatever the payload claims', async (t) => {
  const [a, b] = await players(t, 2);
  const room = `island-party:s${Date.now()}`;
  // What B hears on each channel the game sends on; A forges B's id and name in every payload.
  const topics = [`dm:${b.user.id}`, 'chat-global', 'town', room];
  const heard = [];
  for (const topic of topics) {
    const listening = privateChannel(b.client, topic);
    listening.on('broadcast', { event: '*' }, (message) => heard.push({ topic, ...message }));
    await subscribe(listening);
  }
  const forged = { id: b.user.id, name: 'Ben', sender: b.user.id, text: 'hi' };
  for (const topic of topics) {
    // A direct message is sent without joining (only its owner may read it), so the client
    // library sends it through the REST endpoint; the shared channels are joined and sent on.
    const sending = privateChannel(a.client, topic, { broadcast: { ack: true } });
    if (!topic.startsWith('dm:')) await subscribe(sending);
    assert.equal(await sending.send({ type: 'broadcast', event: 'chat', payload: forged }), 'ok', topic);
  }
  // A raw frame may also put its own sender into the envelope: the gateway's stamp replaces it.
  const { socket, frames, opened } = closedAfter(t, rawSocket());
  await opened;
  socket.send(JSON.stringify(['1', 'j', `realtime:${room}`, 'phx_join', { config: { private: true }, access_token: a.session.access_token }]));
  await waitFor(() => frames.some((f) => f[1] === 'j' && f[4].status === 'ok'), 5000, 'raw join');
  socket.send(JSON.stringify(['1', 'r', `realtime:${room}`, 'broadcast', { type: 'broadcast', event: 'raw', payload: {}, sender: b.user.id }]));
  // The REST endpoint stamps the caller too.
  const res = await fetch(`${url}/realtime/v1/api/broadcast`, {
    method: 'POST',
    headers: { apikey: publicKey, Authorization: `Bearer ${a.session.access_token}`, 'content-type': 'application/json' },
    body: JSON.stringify({ messages: [{ topic: room, event: 'rest', payload: forged, private: true }] }),
  });
  assert.equal(res.status, 202);
  await waitFor(() => heard.length === topics.length + 2, 5000, 'every broadcast');
  for (const message of heard) {
    assert.equal(message.sender, a.user.id, `${message.topic} ${message.event}`);
    if (message.event !== 'raw') assert.deepEqual(message.payload, forged, 'the payload itself is passed on untouched');
  }
});

test('presence is listed only under the caller\'s own id', async (t) => {
  const [a, b] = await players(t, 2);
  const topic = `island-party:k${Date.now()}`;
  // Asking for another player's key (or any other key) is refused at the join.
  for (const key of [b.user.id, 'someone', a.user.id.toUpperCase()]) {
    await assert.rejects(subscribe(privateChannel(a.client, `${topic}x`, { presence: { key } })), /presence key/, key);
    await a.client.removeAllChannels();
  }
  // Without a key, or with the own id, the gateway lists the caller under its id, whatever the payload says.
  const channelA = privateChannel(a.client, topic);
  const channelB = privateChannel(b.client, topic, { presence: { key: b.user.id } });
  channelA.on('presence', { event: 'sync' }, () => {});
  channelB.on('presence', { event: 'sync' }, () => {});
  await subscribe(channelA);
  await subscribe(channelB);
  await channelA.track({ id: b.user.id, name: 'Ben' });
  await waitFor(() => channelB.presenceState()[a.user.id], 5000, 'presence of A');
  assert.deepEqual(Object.keys(channelB.presenceState()), [a.user.id]);
});

test('players cannot write to server-announcements; the server can', async (t) => {
  const [a, b] = await players(t, 2);
  const heard = [];
  const listening = privateChannel(b.client, 'server-announcements');
  listening.on('broadcast', { event: '*' }, (message) => heard.push(message));
  await subscribe(listening);
  const writing = privateChannel(a.client, 'server-announcements', { broadcast: { ack: true } });
  await subscribe(writing);
  assert.notEqual(await writing.send({ type: 'broadcast', event: 'notice', payload: { text: 'free gems' } }), 'ok');
  assert.notEqual(await writing.track({ id: a.user.id }), 'ok', 'nor track presence on it');
  const post = (token) =>
    fetch(`${url}/realtime/v1/api/broadcast`, {
      method: 'POST',
      headers: { apikey: publicKey, Authorization: `Bearer ${token}`, 'content-type': 'application/json' },
      body: JSON.stringify({ messages: [{ topic: 'server-announcements', event: 'notice', payload: { text: 'maintenance' }, private: true }] }),
    });
  assert.equal((await post(a.session.access_token)).status, 403);
  assert.equal((await post(signToken({ role: 'service_role' }))).status, 202);
  await waitFor(() => heard.length === 1, 5000, 'the server\'s announcement');
  await sleep(200);
  assert.equal(heard.length, 1, 'only the server\'s message arrived');
  assert.equal(heard[0].payload.text, 'maintenance');
  assert.equal(heard[0].sender, null, 'no player stands behind a server message');
});

test('a burst of private joins cannot pass the per-socket channel limit', async (t) => {
  const [a] = await players(t, 1);
  const { socket, frames, opened } = closedAfter(t, rawSocket());
  await opened;
  // All sent before any policy check can come back.
  for (let i = 0; i < 130; i++) {
    socket.send(JSON.stringify(['1', `j${i}`, `realtime:island-party:burst${i}`, 'phx_join', { config: { private: true }, access_token: a.session.access_token }]));
  }
  await waitFor(() => frames.filter((f) => f[1]?.startsWith('j')).length === 130, 10000, 'every join answered');
  const answers = frames.filter((f) => f[1]?.startsWith('j'));
  assert.equal(answers.filter((f) => f[4].status === 'ok').length, 100);
  assert.ok(answers.filter((f) => f[4].status === 'error').every((f) => /too many channels/.test(f[4].response.reason)));
  // Leaving one frees its slot for the next join.
  socket.send(JSON.stringify(['1', 'l', 'realtime:island-party:burst0', 'phx_leave', {}]));
  socket.send(JSON.stringify(['1', 'again', 'realtime:island-party:burst-late', 'phx_join', { config: { private: true }, access_token: a.session.access_token }]));
  await waitFor(() => frames.some((f) => f[1] === 'again'), 5000, 'the late join');
  assert.equal(frames.find((f) => f[1] === 'again')[4].status, 'ok');
});

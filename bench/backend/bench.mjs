// Gateway benchmark: procedure calls through the gateway beside the same calls over libpq,
// and presence fan-out in one channel. Prints a table of figures.
import { execFileSync } from 'node:child_process';
import http from 'node:http';
import { randomUUID } from 'node:crypto';
import { writeFileSync } from 'node:fs';
import WebSocket from 'ws';

const url = process.env.QM_GATEWAY_URL;
const key = process.env.QM_PUBLIC_KEY;
const conninfo = process.env.QM_DIRECT_CONNINFO;
const directBin = process.env.QM_DIRECT_BIN;
const usersFile = process.env.QM_USERS_FILE;
const SECONDS = Number(process.env.QM_BENCH_SECONDS ?? 5);
const CONCURRENCY = [1, 10, 100];
const FANOUT_CLIENTS = 50;
const FANOUT_RATE_HZ = 5;
const FANOUT_SECONDS = Number(process.env.QM_FANOUT_SECONDS ?? 10);

const headers = (token) => ({ apikey: key, Authorization: `Bearer ${token}`, 'content-type': 'application/json' });
const percentile = (sorted, p) => (sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] : 0);

async function signIn() {
  const res = await fetch(`${url}/auth/v1/signup`, { method: 'POST', headers: { apikey: key, 'content-type': 'application/json' }, body: '{}' });
  const session = await res.json();
  return { id: session.user.id, token: session.access_token };
}

// Node's http module with kept-alive connections: node's own fetch costs more per call than
// the gateway does and would measure the client instead.
const agent = new http.Agent({ keepAlive: true, maxSockets: 256 });
const target = new URL(url);
function rpc(user, name, body) {
  return new Promise((resolve, reject) => {
    const request = http.request({ host: target.hostname, port: target.port, path: `/rest/v1/rpc/${name}`, method: 'POST',
      agent, headers: headers(user.token) }, (res) => {
      let text = '';
      res.on('data', (d) => (text += d));
      res.on('end', () => (res.statusCode < 300 ? resolve(JSON.parse(text)) : reject(new Error(`${name}: ${res.statusCode} ${text}`))));
    });
    request.on('error', reject);
    request.end(JSON.stringify(body));
  });
}

const saveBody = (revision, inventory = Array(40).fill(null)) => ({
  p_plots: {}, p_inventory: inventory, p_gold: 500, p_last_processed_day: 1, p_time_state: {},
  p_house: {}, p_skills: {}, p_stamina: {}, p_forest: {}, p_mine: null, p_expected_revision: revision,
});

/** Market sales take one rice a call from a bag stocked with 40 slots of 99, slot after slot. */
const RICE_BAG = Array.from({ length: 40 }, () => ({ itemId: 'rice', quantity: 99 }));
async function stockRice(users) {
  for (const user of users) {
    const load = await rpc(user, 'player_farm_load', {});
    await rpc(user, 'player_farm_save', saveBody(load.revision, RICE_BAG));
  }
}

async function gatewayRun(users, procedure, clients) {
  const latencies = [];
  const deadline = performance.now() + SECONDS * 1000;
  await Promise.all(users.slice(0, clients).map(async (user) => {
    let revision = (await rpc(user, 'player_farm_load', {})).revision;
    let sold = 0;
    while (performance.now() < deadline) {
      const started = performance.now();
      if (procedure === 'load') await rpc(user, 'player_farm_load', {});
      else if (procedure === 'sell') {
        if (sold >= 40 * 99) break;
        const answer = await rpc(user, 'market_sell', {
          p_request_id: randomUUID(), p_slot: Math.floor(sold / 99), p_item_id: 'rice', p_quantity: 1, p_expected_revision: revision, p_expected_payout: null,
        });
        revision = answer.revision;
        sold += 1;
      } else revision = await rpc(user, 'player_farm_save', saveBody(revision));
      latencies.push(performance.now() - started);
    }
  }));
  latencies.sort((a, b) => a - b);
  return { calls: latencies.length, p50: percentile(latencies, 0.5), p99: percentile(latencies, 0.99) };
}

function directRun(procedure, clients) {
  const out = execFileSync(directBin, [conninfo, procedure, String(clients), String(SECONDS), usersFile], { encoding: 'utf8' });
  return JSON.parse(out.trim());
}

async function presenceFanout(users) {
  const sockets = [];
  const latencies = [];
  let joined = 0;
  for (const user of users.slice(0, FANOUT_CLIENTS)) {
    const socket = new WebSocket(`${url.replace('http', 'ws')}/realtime/v1/websocket?apikey=${key}&vsn=2.0.0`);
    await new Promise((resolve, reject) => { socket.on('open', resolve); socket.on('error', reject); });
    socket.on('message', (data) => {
      const [, ref, , event, payload] = JSON.parse(data.toString());
      if (event === 'phx_reply' && ref === 'join') joined += 1;
      if (event === 'presence_diff') {
        const now = Date.now();
        for (const entry of Object.values(payload.joins)) for (const meta of entry.metas) if (meta.t) latencies.push(now - meta.t);
      }
    });
    socket.send(JSON.stringify(['j', 'join', 'realtime:town', 'phx_join',
      { config: { private: true, presence: { key: user.id, enabled: true }, broadcast: { self: false } }, access_token: user.token }]));
    sockets.push(socket);
  }
  while (joined < sockets.length) await new Promise((r) => setTimeout(r, 20));
  const started = Date.now();
  let ref = 0;
  const timers = sockets.map((socket, i) => setTimeout(() => {
    const timer = setInterval(() => {
      socket.send(JSON.stringify(['j', `t${ref++}`, 'realtime:town', 'presence', { type: 'presence', event: 'track', payload: { id: i, t: Date.now() } }]));
    }, 1000 / FANOUT_RATE_HZ);
    timers[i] = timer;
  }, (i * 1000) / FANOUT_RATE_HZ / sockets.length));
  await new Promise((r) => setTimeout(r, FANOUT_SECONDS * 1000));
  timers.forEach((t) => { clearTimeout(t); clearInterval(t); });
  const elapsed = (Date.now() - started) / 1000;
  sockets.forEach((s) => s.close());
  latencies.sort((a, b) => a - b);
  return { deliveries: latencies.length, perSecond: latencies.length / elapsed, p50: percentile(latencies, 0.5), p99: percentile(latencies, 0.99) };
}

const users = [];
for (let i = 0; i < 100; i++) users.push(await signIn());
for (const user of users) {
  const load = await rpc(user, 'player_farm_load', {});
  await rpc(user, 'player_farm_save', saveBody(load.revision));
}
writeFileSync(usersFile, users.map((u) => u.id).join('\n') + '\n');

const fmt = (n) => n.toFixed(2).padStart(8);
console.log(`procedure calls, ${SECONDS} s per row (latency in ms; ratio = gateway p50 / libpq p50, throughput ratio = libpq / gateway)`);
console.log('procedure          clients | gateway calls/s    p50      p99 | libpq calls/s    p50      p99 | p50 x  thr x');
for (const procedure of ['load', 'save', 'sell']) {
  for (const clients of CONCURRENCY) {
    if (procedure === 'sell') await stockRice(users.slice(0, clients));
    const g = await gatewayRun(users, procedure, clients);
    if (procedure === 'sell') await stockRice(users.slice(0, clients));
    const d = directRun(procedure, clients);
    const gRate = g.calls / SECONDS;
    const dRate = d.calls / SECONDS;
    const name = procedure === 'sell' ? 'market_sell      ' : `player_farm_${procedure.padEnd(6)}`;
    console.log(`${name} ${String(clients).padStart(7)} | ${fmt(gRate)}      ${fmt(g.p50)} ${fmt(g.p99)} | ${fmt(dRate)}    ${fmt(d.p50)} ${fmt(d.p99)} | ${(g.p50 / d.p50).toFixed(1).padStart(5)} ${(dRate / gRate).toFixed(1).padStart(6)}`);
  }
}
const f = await presenceFanout(users);
console.log(`presence fan-out: ${FANOUT_CLIENTS} clients in one channel, ${FANOUT_RATE_HZ} updates/s each, ${FANOUT_SECONDS} s`);
console.log(`  ${f.deliveries} deliveries (${f.perSecond.toFixed(0)}/s), delivery p50 ${f.p50} ms, p99 ${f.p99} ms`);
process.exit(0);

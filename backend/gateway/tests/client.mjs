// Shared set-up for the gateway tests: the real pinned client pointed at the test gateway.
import { createClient } from '@supabase/supabase-js';
import { createHmac } from 'node:crypto';
import { readFileSync } from 'node:fs';
import WebSocket from 'ws';

export const url = process.env.QM_GATEWAY_URL;
export const publicKey = process.env.QM_PUBLIC_KEY;

export function memoryStorage() {
  const map = new Map();
  return {
    getItem: (k) => (map.has(k) ? map.get(k) : null),
    setItem: (k, v) => void map.set(k, v),
    removeItem: (k) => void map.delete(k),
  };
}

export function client(options = {}) {
  return createClient(options.url ?? url, publicKey, {
    auth: { storage: memoryStorage(), autoRefreshToken: false, persistSession: true, flowType: 'pkce', ...options.auth },
    realtime: { transport: WebSocket, heartbeatIntervalMs: 5000, ...options.realtime },
  });
}

export async function signedInClient() {
  const c = client();
  const { data, error } = await c.auth.signInAnonymously();
  if (error) throw error;
  c.realtime.setAuth(data.session.access_token);
  return { client: c, user: data.user, session: data.session };
}

export function waitFor(predicate, timeoutMs = 5000, what = 'condition') {
  return new Promise((resolve, reject) => {
    const started = Date.now();
    const timer = setInterval(() => {
      const value = predicate();
      if (value) {
        clearInterval(timer);
        resolve(value);
      } else if (Date.now() - started > timeoutMs) {
        clearInterval(timer);
        reject(new Error(`timed out waiting for ${what}`));
      }
    }, 20);
  });
}

export function subscribe(channel) {
  return new Promise((resolve, reject) => {
    channel.subscribe((status, err) => {
      if (status === 'SUBSCRIBED') resolve(channel);
      else if (status === 'CHANNEL_ERROR' || status === 'TIMED_OUT') reject(err ?? new Error(status));
    });
  });
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The test instance's files: the gateway's pid (the supervisor rewrites it on a restart), its log.
const dataDir = process.env.QM_GATEWAY_LOG.replace(/log\/gateway\.log$/, '');
export const gatewayPid = () => Number(readFileSync(`${dataDir}run/gateway.pid`, 'utf8').trim());
export const gatewayLog = () => readFileSync(process.env.QM_GATEWAY_LOG, 'utf8');

// A token signed with the instance's own secret, as the server would make one (the service role).
export function signToken(claims) {
  const secret = readFileSync(`${dataDir}secrets/jwt-secret`, 'utf8').trim();
  const b64 = (o) => Buffer.from(JSON.stringify(o)).toString('base64url');
  const body = `${b64({ alg: 'HS256', typ: 'JWT' })}.${b64({ exp: Math.floor(Date.now() / 1000) + 600, ...claims })}`;
  return `${body}.${createHmac('sha256', secret).update(body).digest('base64url')}`;
}

// A realtime socket without the client library, for frames the library would never send.
export function rawSocket(query = `apikey=${publicKey}&vsn=2.0.0`) {
  const socket = new WebSocket(`${url.replace('http', 'ws')}/realtime/v1/websocket?${query}`);
  const frames = [];
  socket.on('message', (data) => frames.push(JSON.parse(data.toString())));
  return { socket, frames, opened: new Promise((resolve, reject) => { socket.on('open', resolve); socket.on('error', reject); }) };
}

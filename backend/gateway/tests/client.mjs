// Shared set-up for the gateway tests: the real pinned client pointed at the test gateway.
import { createClient } from '@supabase/supabase-js';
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

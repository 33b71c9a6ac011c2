import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CHECK_LIMIT_MS, checkAccounts, checkGameServer } from './serviceChecks';

const status = { serverNow: '2026-11-01T00:00:00Z', opensAt: '2026-10-22T00:00:00Z', isOpen: true, canEnter: true };

function deps(answer: () => Promise<Response>) {
  let clock = 1000;
  return {
    fetch: vi.fn(async () => {
      clock += 42.4;
      return answer();
    }) as unknown as typeof fetch,
    now: () => clock,
  };
}
const json = (body: unknown, status = 200) => Promise.resolve(new Response(JSON.stringify(body), { status }));

describe('server checks', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it.each([
    ['open', json(status), { kind: 'online', latencyMs: 42 }],
    ['closed to players', json({ ...status, isOpen: false, canEnter: false }), { kind: 'not_open', latencyMs: 42 }],
    ['a 503', json(status, 503), { kind: 'offline' }],
    ['a body without the fields', json({ ok: true }), { kind: 'offline' }],
    ['not JSON', Promise.resolve(new Response('<html>')), { kind: 'offline' }],
  ])('the game server %s', async (_name, answer, state) => {
    expect(await checkGameServer(deps(() => answer), 'https://game.example')).toEqual(state);
  });

  it('sends no cache and the public key; an answer that never comes is offline after 8 s', async () => {
    const d = deps(() => json({ version: 'local' }));
    expect(await checkAccounts(d, 'https://project.example', 'key')).toEqual({ kind: 'online', latencyMs: 42 });
    expect(d.fetch).toHaveBeenCalledWith('https://project.example/auth/v1/health', expect.objectContaining({ cache: 'no-store', headers: { apikey: 'key' } }));

    const hanging = {
      now: () => 0,
      fetch: ((_url: string, init: RequestInit) =>
        new Promise((_resolve, reject) => init.signal?.addEventListener('abort', () => reject(new Error('aborted'))))) as unknown as typeof fetch,
    };
    const pending = checkAccounts(hanging, 'https://project.example', 'key');
    await vi.advanceTimersByTimeAsync(CHECK_LIMIT_MS);
    expect(await pending).toEqual({ kind: 'offline' });
  });
});

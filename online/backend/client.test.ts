import { describe, expect, it, vi } from 'vitest';
import WebSocket from 'ws';
import { MemoryStorage } from '../../common/MemoryStorage';
import { backendConfig } from './config';
import { closedGameFetch, createBackendClient } from './client';

describe('the closed-game signal', () => {
  it.each([
    { status: 403, body: '{"message":"beta_not_open"}', raised: true },
    { status: 401, body: 'beta_not_open until Friday', raised: true },
    { status: 400, body: '{"code":"P0001","message":"beta_not_open"}', raised: true },
    { status: 500, body: 'beta_not_open', raised: false },
    { status: 403, body: '{"message":"permission denied"}', raised: false },
    { status: 200, body: '"beta_not_open"', raised: false },
  ])('status $status with "$body" raised: $raised, and the caller still reads the response', async ({ status, body, raised }) => {
    const raise = vi.fn();
    const wrapped = closedGameFetch(async () => new Response(body, { status }), raise);
    const response = await wrapped('http://gateway.test/rest/v1/rpc/player_farm_load');
    expect(raise).toHaveBeenCalledTimes(raised ? 1 : 0);
    expect(await response.text()).toBe(body);
  });

  it('reaches through the client library', async () => {
    const raise = vi.fn();
    const client = createBackendClient(
      { origin: 'http://gateway.test', publicKey: 'sb_publishable_test', webOrigin: 'http://gateway.test' },
      { fetch: async () => new Response('{"code":"P0001","message":"beta_not_open"}', { status: 400 }), storage: new MemoryStorage(), onGameClosed: raise, realtimeTransport: WebSocket },
    );
    const { error } = await client.rpc('player_farm_load');
    expect(error?.message).toBe('beta_not_open');
    expect(raise).toHaveBeenCalledOnce();
  });
});

describe('the build settings', () => {
  it.each([
    { settings: { backendOrigin: 'https://abc.example.co', publicKey: 'sb_publishable_x' }, present: true },
    { settings: { backendOrigin: 'https://abc.example.co/', publicKey: '' }, present: false },
    { settings: { backendOrigin: '', publicKey: 'sb_publishable_x' }, present: false },
    { settings: { backendOrigin: 'ftp://abc.example.co', publicKey: 'sb_publishable_x' }, present: false },
  ])('a backend exists only with an http(s) origin and a key: $settings', ({ settings, present }) => {
    expect(backendConfig(settings) !== null).toBe(present);
  });
});

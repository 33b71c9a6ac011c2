import { describe, expect, it, vi } from 'vitest';
import WebSocket from 'ws';
import { MemoryStorage } from '../../common/MemoryStorage';
import { createBackendClient } from '../../online/backend/client';
import type { BackendConfig } from '../../online/backend/config';
import { FakeGateway } from '../../online/testing/fakeGateway';
import { AuthService, LAST_MEMBER_KEY, OFFLINE_GUEST_KEY } from '../auth/AuthService';
import { IN_GAME_KEY } from './gameView';
import type { LaunchStatus } from './launchStatus';
import { ManualScheduler } from './testScheduler';
import { TitleController, type TitleAuth } from './TitleController';
import type { AccountSnapshot, AuthResult } from '../auth/AuthService';

const config: BackendConfig = { origin: 'http://gateway.test', publicKey: 'sb_publishable_test', webOrigin: 'http://web.test' };
const open: LaunchStatus = { serverNow: '2026-03-01T00:00:00Z', opensAt: '2026-03-01T00:00:00Z', isOpen: true, canEnter: true, closed: null };

function title(options: { gateway?: FakeGateway; status?: () => LaunchStatus | null } = {}) {
  const local = new MemoryStorage();
  const session = new MemoryStorage();
  const client = options.gateway
    ? createBackendClient(config, { fetch: options.gateway.fetch, storage: local, onGameClosed: () => undefined, realtimeTransport: WebSocket })
    : null;
  const auth = new AuthService({ client, config: client ? config : null, local, session });
  const onEnter = vi.fn();
  const scheduler = new ManualScheduler();
  const fetchStatus = vi.fn(async () => (options.status ? options.status() : null));
  const controller = new TitleController({ auth, session, local, fetchStatus, onEnter, scheduler });
  return { controller, auth, local, session, onEnter, scheduler, fetchStatus };
}

describe('the title screen without a backend (offline guest)', () => {
  it('checks the account, enters as offline guest, and remembers the window is in the game', async () => {
    const { controller, local, session, onEnter } = title();
    expect(controller.getSnapshot().account).toBeNull();
    await controller.start();
    expect(controller.getSnapshot().account?.kind).toBe('none');
    expect(controller.hasBackend).toBe(false);
    controller.enter();
    expect(onEnter).not.toHaveBeenCalled();
    expect(await controller.playAsGuest()).toBe(true);
    expect(controller.getSnapshot().account?.kind).toBe('offline');
    expect(local.getItem(OFFLINE_GUEST_KEY)).toBe('1');
    controller.enter();
    expect(onEnter).toHaveBeenCalledTimes(1);
    expect(session.getItem(IN_GAME_KEY)).toBe('1');
  });

  it('leaving offline guest mode asks first and keeps the farm on the device', async () => {
    const { controller, local } = title();
    await controller.start();
    await controller.playAsGuest();
    expect(await controller.leave()).toBe(false);
    expect(controller.getSnapshot().panel).toBe('leave');
    expect(await controller.confirmLeave()).toBe(true);
    expect(controller.getSnapshot()).toMatchObject({ panel: 'none', account: { kind: 'none' } });
    expect(local.getItem(OFFLINE_GUEST_KEY)).toBeNull();
  });
});

describe('the title screen with a backend', () => {
  it('a wrong password shows its message in the form; the right one closes the form and offers Enter', async () => {
    const gateway = new FakeGateway();
    gateway.addUser('ann@example.com', 'secret1');
    const { controller } = title({ gateway });
    await controller.start();
    controller.openPanel('login');
    expect(await controller.signIn('ann@example.com', 'wrong-one', true)).toBe(false);
    expect(controller.getSnapshot()).toMatchObject({ panel: 'login', busy: null, formError: { en: 'Incorrect email or password.' } });
    expect(await controller.signIn(' ann@example.com ', 'secret1', true)).toBe(true);
    expect(controller.getSnapshot()).toMatchObject({ panel: 'none', formError: null, account: { kind: 'member', email: 'ann@example.com' } });
    expect(controller.canEnter).toBe(true);
  });

  it('only one sign-in action runs at a time', async () => {
    const gateway = new FakeGateway();
    const { controller } = title({ gateway });
    await controller.start();
    const first = controller.playAsGuest();
    expect(controller.getSnapshot().busy).toBe('guest');
    expect(await controller.signIn('ann@example.com', 'secret1', true)).toBe(false);
    expect(await first).toBe(true);
    expect([...gateway.users.values()].filter((user) => user.isAnonymous)).toHaveLength(1);
  });

  it('a member whose session ended is asked before a new guest farm is made', async () => {
    const gateway = new FakeGateway();
    const { controller, local } = title({ gateway });
    local.setItem(LAST_MEMBER_KEY, JSON.stringify({ id: 'a-member', email: 'ann@example.com' }));
    await controller.start();
    expect(controller.getSnapshot()).toMatchObject({ account: { kind: 'none', lapsedEmail: 'ann@example.com' }, emailHint: 'ann@example.com' });
    expect(await controller.playAsGuest()).toBe(false);
    expect(controller.getSnapshot().panel).toBe('lapsed');
    expect(gateway.users.size).toBe(0);
    expect(await controller.playAsGuest()).toBe(true);
    expect(controller.getSnapshot()).toMatchObject({ panel: 'none', account: { kind: 'guest', lapsedEmail: null } });
  });

  it('a closed game shows no Enter to players, lets staff in, and asks again 1.5 s after the opening time', async () => {
    const gateway = new FakeGateway();
    let status: LaunchStatus = { ...open, isOpen: false, canEnter: false, opensAt: '2026-03-01T00:10:00Z' };
    const { controller, onEnter, scheduler, fetchStatus } = title({ gateway, status: () => status });
    await controller.start();
    await controller.playAsGuest();
    await vi.waitFor(() => expect(controller.getSnapshot().closed?.reason).toBe('coming_soon'));
    controller.enter();
    expect(onEnter).not.toHaveBeenCalled();
    expect(scheduler.pending()).toContain(600_000 + 1_500);
    const asked = fetchStatus.mock.calls.length;
    status = { ...open, canEnter: true, closed: { reason: 'maintenance', messageTh: null, messageEn: null, until: null } };
    scheduler.advance(30_000);
    await vi.waitFor(() => expect(controller.getSnapshot().closed).toBeNull());
    expect(fetchStatus.mock.calls.length).toBe(asked + 1);
    controller.enter();
    expect(onEnter).toHaveBeenCalledTimes(1);
  });

  it('a guest is warned before leaving; a member signs out at once', async () => {
    const gateway = new FakeGateway();
    gateway.addUser('ann@example.com', 'secret1');
    const { controller } = title({ gateway });
    await controller.start();
    await controller.playAsGuest();
    expect(await controller.leave()).toBe(false);
    expect(controller.getSnapshot().panel).toBe('leave');
    expect(await controller.confirmLeave()).toBe(true);
    expect(controller.getSnapshot().account?.kind).toBe('none');
    controller.openPanel('login');
    await controller.signIn('ann@example.com', 'secret1', true);
    expect(await controller.leave()).toBe(true);
    expect(controller.getSnapshot()).toMatchObject({ panel: 'none', account: { kind: 'none', lapsedEmail: null } });
  });
});

describe('a provider sign-in waiting for the browser', () => {
  it('a second attempt replaces the first, whose end is not shown; the second decides', async () => {
    const pending: Array<(result: AuthResult) => void> = [];
    const none: AccountSnapshot = { kind: 'none', userId: null, email: null, lapsedEmail: null };
    const auth: TitleAuth = {
      hasBackend: true,
      getSnapshot: () => none,
      subscribe: () => () => undefined,
      forgetOnClose: async () => undefined,
      refresh: async () => none,
      signInWithPassword: async () => ({ ok: true }),
      createAccount: async () => ({ ok: true }),
      requestSignInLink: async () => ({ ok: true }),
      signInWithProvider: () => new Promise<AuthResult>((resolve) => pending.push(resolve)),
      playAsGuest: async () => ({ ok: true }),
      signOut: async () => ({ ok: true }),
    };
    const controller = new TitleController({ auth, session: null, local: null, fetchStatus: async () => null, onEnter: vi.fn(), scheduler: new ManualScheduler() });
    await controller.start();
    const first = controller.signInWithProvider('google', true);
    expect(controller.getSnapshot()).toMatchObject({ busy: 'provider', inBrowser: true });
    expect(await controller.playAsGuest()).toBe(false);
    const second = controller.signInWithProvider('facebook', true);
    pending[0]!({ ok: false, text: null });
    expect(await first).toBe(false);
    expect(controller.getSnapshot()).toMatchObject({ busy: 'provider', inBrowser: true });
    pending[1]!({ ok: false, text: { th: 'หมดเวลาเข้าสู่ระบบ กรุณาลองใหม่', en: 'Sign-in timed out. Please try again.' } });
    expect(await second).toBe(false);
    expect(controller.getSnapshot()).toMatchObject({ busy: null, inBrowser: false, formError: { en: 'Sign-in timed out. Please try again.' } });
  });
});

import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import WebSocket from 'ws';
import { MemoryStorage } from '../../common/MemoryStorage';
import { AUTH_STORAGE_KEY, createBackendClient, createProviderClient } from '../../online/backend/client';
import type { BackendConfig } from '../../online/backend/config';
import { FakeGateway } from '../../online/testing/fakeGateway';
import { AuthService, FORGET_ON_CLOSE_KEY, LapsedSessionError, OFFLINE_GUEST_KEY, SESSION_ALIVE_KEY, makeState, type HostSignIn } from './AuthService';
import { AUTH_TEXTS, LINK_FAILURES, authErrorText, providerFailureText } from './messages';

const config: BackendConfig = { origin: 'http://gateway.test', publicKey: 'sb_publishable_test', webOrigin: 'http://web.test' };

interface Device {
  local: MemoryStorage;
  window: MemoryStorage;
}

function service(gateway: FakeGateway, device: Device, host?: HostSignIn): AuthService {
  const client = createBackendClient(config, { fetch: gateway.fetch, storage: device.local, onGameClosed: () => undefined, realtimeTransport: WebSocket });
  return new AuthService({
    client,
    config,
    local: device.local,
    session: device.window,
    ...(host ? { host } : {}),
    providerClient: () => createProviderClient(config, { fetch: gateway.fetch, realtimeTransport: WebSocket }),
  });
}

const newDevice = (): Device => ({ local: new MemoryStorage(), window: new MemoryStorage() });
/** The program closed and started again: the same device storage, a new window life. */
const restart = (device: Device): Device => ({ local: device.local, window: new MemoryStorage() });

let gateway: FakeGateway;
beforeEach(() => {
  gateway = new FakeGateway();
  gateway.addUser('ann@example.com', 'secret1');
});
afterEach(() => vi.useRealTimers());

describe('password sign-in and the stored session', () => {
  it('keeps the member signed in across a restart, under quillowmeade-auth', async () => {
    const device = newDevice();
    const auth = service(gateway, device);
    expect(await auth.signInWithPassword('  ann@example.com ', 'secret1')).toEqual({ ok: true });
    expect(JSON.parse(device.local.getItem(AUTH_STORAGE_KEY)!)).toMatchObject({ user: { email: 'ann@example.com' } });
    const again = service(gateway, restart(device));
    await again.forgetOnClose();
    expect(await again.refresh()).toMatchObject({ kind: 'member', email: 'ann@example.com' });
  });

  it('forgets the session at the next window life when "Remember me" was unticked, but not within this one', async () => {
    const device = newDevice();
    const auth = service(gateway, device);
    await auth.signInWithPassword('ann@example.com', 'secret1', false);
    expect(device.local.getItem(FORGET_ON_CLOSE_KEY)).toBe('1');
    expect(device.window.getItem(SESSION_ALIVE_KEY)).toBe('1');
    await auth.forgetOnClose();
    expect((await auth.refresh()).kind).toBe('member');
    const next = restart(device);
    const later = service(gateway, next);
    await later.forgetOnClose();
    expect(await later.refresh()).toMatchObject({ kind: 'none', lapsedEmail: null });
    expect(next.local.getItem(FORGET_ON_CLOSE_KEY)).toBeNull();
  });

  it.each([
    { email: 'not-an-email', password: 'secret1', text: AUTH_TEXTS.invalidEmail },
    { email: 'ann@example.com', password: 'short', text: AUTH_TEXTS.shortPassword },
    { email: 'ann@example.com', password: 'wrong-password', text: authErrorText({ code: 'invalid_credentials' }) },
  ])('refuses $email / $password', async ({ email, password, text }) => {
    const auth = service(gateway, newDevice());
    expect(await auth.signInWithPassword(email, password)).toEqual({ ok: false, text });
  });
});

describe('new accounts and sign-in links', () => {
  it('an e-mail that already has an unconfirmed account (no identities) says so', async () => {
    const auth = service(gateway, newDevice());
    expect((await auth.createAccount('bob@example.com', 'secret1', 'secret1')).ok).toBe(true);
    const again = await auth.createAccount('bob@example.com', 'secret1', 'secret1');
    expect(again).toEqual({ ok: false, text: expect.objectContaining({ en: 'This email already has an account. Please sign in.' }) });
  });

  it('asks the player to confirm the address when no session comes back, and checks the confirmation', async () => {
    const auth = service(gateway, newDevice());
    expect(await auth.createAccount('cat@example.com', 'secret1', 'secret2')).toEqual({ ok: false, text: AUTH_TEXTS.passwordsDiffer });
    const created = await auth.createAccount('cat@example.com', 'secret1', 'secret1');
    expect(created).toEqual({ ok: true, notice: expect.objectContaining({ en: 'We sent a confirmation email to cat@example.com. Open the link, then return to sign in.' }) });
    const signup = gateway.requests.find((r) => r.path.startsWith('/auth/v1/signup'))!;
    expect(signup.path).toContain(`redirect_to=${encodeURIComponent('http://web.test/')}`);
  });

  it('a sign-in link for an unknown address says no account uses it', async () => {
    const auth = service(gateway, newDevice());
    expect(await auth.requestSignInLink('nobody@example.com')).toEqual({ ok: false, text: AUTH_TEXTS.noAccountForEmail });
    expect(await auth.requestSignInLink('')).toEqual({ ok: false, text: AUTH_TEXTS.linkNeedsEmail });
    expect((await auth.requestSignInLink('ann@example.com')).ok).toBe(true);
  });
});

describe('guests and the owner id', () => {
  it('an offline build makes an offline guest without a network call', async () => {
    const device = newDevice();
    const auth = new AuthService({ client: null, config: null, local: device.local, session: device.window });
    expect(await auth.playAsGuest()).toEqual({ ok: true });
    expect(auth.getSnapshot().kind).toBe('offline');
    expect(device.local.getItem(OFFLINE_GUEST_KEY)).toBe('1');
    await auth.signOut();
    expect(auth.getSnapshot().kind).toBe('none');
  });

  it('one guest attempt runs at a time', async () => {
    const auth = service(gateway, newDevice());
    const [first, second] = [auth.playAsGuest(), auth.playAsGuest()];
    expect(first).toBe(second);
    await first;
    expect(gateway.requests.filter((r) => r.path.startsWith('/auth/v1/signup'))).toHaveLength(1);
    expect(auth.getSnapshot().kind).toBe('guest');
  });

  it('without a session the owner id is a new anonymous account', async () => {
    const auth = service(gateway, newDevice());
    const owner = await auth.ensureOwnerId();
    expect(gateway.users.get(owner)?.isAnonymous).toBe(true);
    expect(await auth.ensureOwnerId()).toBe(owner);
  });

  it('a member whose session lapsed is asked before a new guest farm is made', async () => {
    const device = newDevice();
    const auth = service(gateway, device);
    await auth.signInWithPassword('ann@example.com', 'secret1');
    const ann = auth.getSnapshot().userId!;
    gateway.revokeSessions(ann);
    const stored = JSON.parse(device.local.getItem(AUTH_STORAGE_KEY)!) as { expires_at: number };
    device.local.setItem(AUTH_STORAGE_KEY, JSON.stringify({ ...stored, expires_at: Math.floor(Date.now() / 1000) - 10 }));
    const later = service(gateway, restart(device));
    await expect(later.ensureOwnerId()).rejects.toEqual(new LapsedSessionError('ann@example.com'));
    expect(later.getSnapshot()).toMatchObject({ kind: 'none', lapsedEmail: 'ann@example.com' });
    expect([...gateway.users.values()].filter((user) => user.isAnonymous)).toHaveLength(0);
    const guest = await later.ensureOwnerId({ allowNewGuest: true });
    expect(guest).not.toBe(ann);
    expect(later.getSnapshot().lapsedEmail).toBeNull();
  });

  it('a deliberate sign-out does not count as a lapsed session', async () => {
    const device = newDevice();
    const saved = vi.fn(async () => undefined);
    const client = createBackendClient(config, { fetch: gateway.fetch, storage: device.local, onGameClosed: () => undefined, realtimeTransport: WebSocket });
    const auth = new AuthService({ client, config, local: device.local, session: device.window, beforeSignOut: saved });
    const loggedOut = () => gateway.requests.some((r) => r.path === '/auth/v1/logout?scope=global');
    let farmSavedSignedIn = false;
    auth.saveBeforeSignOut(async () => {
      farmSavedSignedIn = !loggedOut();
    });
    await auth.signInWithPassword('ann@example.com', 'secret1');
    expect(await auth.signOut()).toEqual({ ok: true });
    expect(saved).toHaveBeenCalledOnce();
    expect(farmSavedSignedIn).toBe(true);
    expect(loggedOut()).toBe(true);
    expect(await auth.ensureOwnerId()).toBeTruthy();
  });
});

describe('provider sign-in through the loopback listener', () => {
  function host(steps: { port?: unknown; code?: (url: string) => Promise<string> }): HostSignIn & { opened: string[]; states: string[] } {
    const opened: string[] = [];
    const states: string[] = [];
    return {
      opened,
      states,
      listen: async (state) => {
        states.push(state);
        return steps.port ?? 49152;
      },
      openExternal: async (url) => {
        opened.push(url);
        return null;
      },
      wait: async () => (steps.code ? steps.code(opened.at(-1)!) : Promise.reject('timeout')),
    };
  }

  it('exchanges the code with the verifier and installs the session in the main client', async () => {
    const ann = [...gateway.users.values()][0]!;
    const desktop = host({ code: async (url) => gateway.authorize(url, ann.id) });
    const auth = service(gateway, newDevice(), desktop);
    expect(await auth.signInWithProvider('google')).toEqual({ ok: true });
    expect(desktop.states[0]).toMatch(/^[A-Za-z0-9_-]{43}$/);
    const authorize = new URL(desktop.opened[0]!);
    expect(authorize.searchParams.get('provider')).toBe('google');
    expect(authorize.searchParams.get('redirect_to')).toBe(`http://127.0.0.1:49152/auth/callback?state=${desktop.states[0]}`);
    expect(await auth.refresh()).toMatchObject({ kind: 'member', userId: ann.id });
  });

  it.each([
    { name: 'a bad port', steps: { port: 70000 }, text: authErrorText(new Error('the sign-in listener did not start')) },
    { name: 'the 300 s time-out', steps: {}, text: AUTH_TEXTS.signInTimedOut },
    { name: 'a replaced attempt', steps: { code: () => Promise.reject('cancelled') }, text: null },
    { name: 'the player declined', steps: { code: () => Promise.reject('denied') }, text: LINK_FAILURES.denied },
  ])('$name', async ({ steps, text }) => {
    const auth = service(gateway, newDevice(), host(steps));
    expect(await auth.signInWithProvider('google')).toEqual({ ok: false, text });
    expect(auth.getSnapshot().kind).toBe('none');
  });
});

describe('texts for failures', () => {
  it.each([
    [{ code: 'invalid_credentials', message: '' }, 'Incorrect email or password.'],
    [{ code: 'email_not_confirmed', message: '' }, 'Please confirm your email first. Check your inbox.'],
    [{ code: '', message: 'User already registered' }, 'This email already has an account. Please sign in.'],
    [{ code: 'email_exists', message: '' }, 'This email already has an account. Please sign in.'],
    [{ code: 'weak_password', message: '' }, 'Password is too weak. Use at least 6 characters.'],
    [{ code: '', message: 'Email rate limit exceeded' }, 'Too many emails sent. Please wait and try again.'],
    [{ code: '', message: 'Invalid format for email' }, 'Invalid email address.'],
    [{ code: 'email_address_invalid', message: '' }, 'Invalid email address.'],
    [{ code: '', message: 'Signups not allowed for this instance' }, 'Registration is currently unavailable.'],
    [{ code: 'anonymous_provider_disabled', message: '' }, 'Guest access is currently unavailable.'],
    [{ code: '', message: 'TypeError: Failed to fetch' }, 'Cannot connect to the server. Check your internet connection.'],
    [{ code: 'unexpected', message: 'odd' }, 'Something went wrong. Please try again.'],
  ])('%o → %s', (error, english) => {
    expect(authErrorText(error).en).toBe(english);
  });

  it.each([
    ['cancelled', null],
    ['busy: another sign-in', null],
    ['timeout', AUTH_TEXTS.signInTimedOut.en],
    ['expired', LINK_FAILURES.expired!.en],
    ['network error', 'Cannot connect to the server. Check your internet connection.'],
  ])('provider failure %s', (message, english) => {
    expect(providerFailureText(message)?.en ?? null).toBe(english);
  });

  it('the state is 43 URL-safe characters from 32 bytes', () => {
    expect(makeState((bytes) => bytes.fill(0xff))).toBe(`${'_'.repeat(42)}8`);
    expect(makeState((bytes) => bytes.fill(0xfb))).toMatch(/^[-_A-Za-z0-9]{43}$/);
  });
});

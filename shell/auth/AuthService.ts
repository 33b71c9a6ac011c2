// The sign-in operations and the session: password, new account, e-mailed link, provider sign-in in the
// system browser through the host's loopback listener, guest (online, or offline without a backend),
// sign-out, remember-me, and the owner id the farm loads under. The account shown to the player is a store.
//
// A member whose session ended on this device (its refresh failed, or it expired) is never turned into a new
// guest farm without asking: `ensureOwnerId` fails with `LapsedSessionError` until the player chooses.

import type { Session, SupabaseClient } from '@supabase/supabase-js';
import type { KeyValueStorage } from '../../common/container';
import { Store } from '../../common/store';
import type { Text } from '../../common/text';
import type { BackendConfig } from '../../online/backend/config';
import { AUTH_TEXTS, authErrorText, confirmationSent, providerFailureText, signInLinkSent } from './messages';
import { checkEmail, checkPassword } from './validation';

export const OFFLINE_GUEST_KEY = 'quillowmeade-offline-guest';
export const SESSION_ALIVE_KEY = 'quillowmeade-session-alive';
export const FORGET_ON_CLOSE_KEY = 'quillowmeade-forget-on-close';
/** The last member signed in on this device ({id, email}); no token. Cleared by a deliberate sign-out. */
export const LAST_MEMBER_KEY = 'quillowmeade-last-member';

export type AccountKind = 'none' | 'guest' | 'member' | 'offline';

export interface AccountSnapshot {
  kind: AccountKind;
  userId: string | null;
  email: string | null;
  /** The e-mail of a member whose session ended on this device, while nobody else is signed in. */
  lapsedEmail: string | null;
}

export type AuthResult = { ok: true; notice?: Text } | { ok: false; text: Text | null };

/** What the provider sign-in needs from the desktop host. */
export interface HostSignIn {
  listen(state: string): Promise<unknown>;
  wait(): Promise<unknown>;
  openExternal(url: string): Promise<unknown>;
}

export interface AuthServiceOptions {
  /** The page's backend client; null when the build has no backend. */
  client: SupabaseClient | null;
  config: BackendConfig | null;
  local: KeyValueStorage | null;
  /** Per-window storage (the page's session storage). */
  session: KeyValueStorage | null;
  host?: HostSignIn;
  /** A fresh provider sign-in client for one attempt. */
  providerClient?: () => SupabaseClient;
  randomBytes?: (bytes: Uint8Array) => Uint8Array;
  /** Saves the farm before the account goes away. */
  beforeSignOut?: () => Promise<void>;
}

export class LapsedSessionError extends Error {
  constructor(readonly email: string) {
    super('session_lapsed');
    this.name = 'LapsedSessionError';
  }
}

export const ANONYMOUS_SIGN_IN_FAILED = 'Anonymous sign-in failed';
export const LISTENER_DID_NOT_START = 'the sign-in listener did not start';

function read(storage: KeyValueStorage | null, key: string): string | null {
  try {
    return storage?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

function write(storage: KeyValueStorage | null, key: string, value: string | null): void {
  try {
    if (value === null) storage?.removeItem(key);
    else storage?.setItem(key, value);
  } catch {
    // a switched-off storage only loses the mark
  }
}

/** 32 random bytes in URL-safe Base64 without padding: 43 characters. */
export function makeState(randomBytes: (bytes: Uint8Array) => Uint8Array = (b) => crypto.getRandomValues(b)): string {
  const bytes = randomBytes(new Uint8Array(32));
  let binary = '';
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

export class AuthService extends Store<AccountSnapshot> {
  private currentSession: Session | null = null;
  private guestAttempt: Promise<AuthResult> | null = null;
  private providerAttempt = 0;
  private readonly stopListening: (() => void) | null = null;
  private readonly savers = new Set<() => Promise<void>>();

  constructor(private readonly options: AuthServiceOptions) {
    super();
    const client = options.client;
    if (client) {
      const { data } = client.auth.onAuthStateChange((_event, session) => this.sessionChanged(session));
      this.stopListening = () => data.subscription.unsubscribe();
    }
  }

  /**
   * Registers what must be saved before the account goes away (the running farm); answers the remover.
   * Sign-out waits for every registered save, and for the one given when the service was made.
   */
  saveBeforeSignOut(save: () => Promise<void>): () => void {
    this.savers.add(save);
    return () => this.savers.delete(save);
  }

  get hasBackend(): boolean {
    return this.options.client !== null;
  }

  dispose(): void {
    this.stopListening?.();
  }

  protected buildSnapshot(): AccountSnapshot {
    const session = this.currentSession;
    const lapsed = this.lastMember();
    if (session) {
      const anonymous = session.user.is_anonymous === true;
      return { kind: anonymous ? 'guest' : 'member', userId: session.user.id, email: anonymous ? null : (session.user.email ?? null), lapsedEmail: null };
    }
    if (!this.hasBackend && read(this.options.local, OFFLINE_GUEST_KEY) === '1') return { kind: 'offline', userId: null, email: null, lapsedEmail: null };
    return { kind: 'none', userId: null, email: null, lapsedEmail: lapsed?.email ?? null };
  }

  /** The label of the account kind; the member's e-mail for a member. */
  static label(account: AccountSnapshot): Text | string | null {
    if (account.kind === 'guest') return AUTH_TEXTS.guestLabel;
    if (account.kind === 'offline') return AUTH_TEXTS.offlineGuestLabel;
    if (account.kind === 'member') return account.email ?? '';
    return null;
  }

  private sessionChanged(session: Session | null): void {
    this.currentSession = session;
    if (session && session.user.is_anonymous !== true) {
      write(this.options.local, LAST_MEMBER_KEY, JSON.stringify({ id: session.user.id, email: session.user.email ?? '' }));
    }
    this.changed();
  }

  private lastMember(): { id: string; email: string } | null {
    const raw = read(this.options.local, LAST_MEMBER_KEY);
    if (!raw) return null;
    try {
      const parsed = JSON.parse(raw) as { id?: unknown; email?: unknown };
      return typeof parsed.id === 'string' ? { id: parsed.id, email: typeof parsed.email === 'string' ? parsed.email : '' } : null;
    } catch {
      return null;
    }
  }

  /** Reads the stored session (the client refreshes it when needed) and updates the account. */
  async refresh(): Promise<AccountSnapshot> {
    const client = this.options.client;
    if (client) {
      const { data } = await client.auth.getSession();
      this.currentSession = data.session;
    }
    this.changed();
    return this.getSnapshot();
  }

  /** Run just before every sign-in attempt. */
  private rememberMe(remember: boolean): void {
    write(this.options.session, SESSION_ALIVE_KEY, '1');
    write(this.options.local, FORGET_ON_CLOSE_KEY, remember ? null : '1');
  }

  /**
   * Run when the title screen opens, before it reads the session: a player who asked not to be remembered
   * is signed out on this device when a new window life begins. Errors are ignored.
   */
  async forgetOnClose(): Promise<void> {
    if (read(this.options.local, FORGET_ON_CLOSE_KEY) !== '1' || read(this.options.session, SESSION_ALIVE_KEY) === '1') return;
    write(this.options.local, FORGET_ON_CLOSE_KEY, null);
    try {
      await this.options.client?.auth.signOut({ scope: 'local' });
    } catch {
      // ignored: the stored session is dropped by the client either way
    }
    // The next player on a shared device must not be shown who played before (cleared after the client
    // has announced the stored session one last time).
    write(this.options.local, LAST_MEMBER_KEY, null);
    this.currentSession = null;
    this.changed();
  }

  async signInWithPassword(email: string, password: string, remember = true): Promise<AuthResult> {
    const trimmed = email.trim();
    const refusal = checkEmail(trimmed) ?? checkPassword(password);
    if (refusal) return { ok: false, text: refusal };
    const client = this.options.client;
    if (!client) return { ok: false, text: authErrorText(null) };
    this.rememberMe(remember);
    try {
      const { error } = await client.auth.signInWithPassword({ email: trimmed, password });
      if (error) return { ok: false, text: authErrorText(error) };
    } catch (error) {
      return { ok: false, text: authErrorText(error) };
    }
    return { ok: true };
  }

  async createAccount(email: string, password: string, confirmation: string, remember = true): Promise<AuthResult> {
    const trimmed = email.trim();
    const refusal = checkEmail(trimmed) ?? checkPassword(password) ?? (confirmation === password ? null : AUTH_TEXTS.passwordsDiffer);
    if (refusal) return { ok: false, text: refusal };
    const client = this.options.client;
    if (!client) return { ok: false, text: authErrorText(null) };
    this.rememberMe(remember);
    try {
      const { data, error } = await client.auth.signUp({ email: trimmed, password, options: { emailRedirectTo: this.redirectAddress() } });
      if (error) return { ok: false, text: authErrorText(error) };
      // An address that already has an unconfirmed account answers a user without identities.
      if (data.user && Array.isArray(data.user.identities) && data.user.identities.length === 0) {
        return { ok: false, text: authErrorText({ code: 'user_already_exists' }) };
      }
      if (data.session) return { ok: true };
      return { ok: true, notice: confirmationSent(trimmed) };
    } catch (error) {
      return { ok: false, text: authErrorText(error) };
    }
  }

  /** "Forgot password?": an e-mailed sign-in link for an existing account. */
  async requestSignInLink(email: string): Promise<AuthResult> {
    const trimmed = email.trim();
    if (checkEmail(trimmed)) return { ok: false, text: AUTH_TEXTS.linkNeedsEmail };
    const client = this.options.client;
    if (!client) return { ok: false, text: authErrorText(null) };
    try {
      const { error } = await client.auth.signInWithOtp({ email: trimmed, options: { shouldCreateUser: false, emailRedirectTo: this.redirectAddress() } });
      if (error) {
        const code = (error as { code?: string }).code;
        if (code === 'otp_disabled' || /signups not allowed/i.test(error.message)) return { ok: false, text: AUTH_TEXTS.noAccountForEmail };
        return { ok: false, text: authErrorText(error) };
      }
    } catch (error) {
      return { ok: false, text: authErrorText(error) };
    }
    return { ok: true, notice: signInLinkSent(trimmed) };
  }

  /** E-mail links open the web version of the game. */
  private redirectAddress(): string {
    return `${this.options.config?.webOrigin ?? ''}/`;
  }

  /**
   * Provider sign-in on the desktop: the host listens on loopback, the browser signs in, the code comes
   * back through the host and is exchanged with the verifier this attempt alone holds. A newer attempt
   * replaces an older one at the host; the older one then ends silently.
   */
  async signInWithProvider(provider: 'google' | 'facebook', remember = true): Promise<AuthResult> {
    const attempt = ++this.providerAttempt;
    this.rememberMe(remember);
    try {
      await this.providerFlow(provider);
      return { ok: true };
    } catch (error) {
      if (attempt !== this.providerAttempt) return { ok: false, text: null };
      return { ok: false, text: providerFailureText(error) };
    }
  }

  private async providerFlow(provider: string): Promise<void> {
    const { host, client: main, providerClient } = this.options;
    if (!host || !providerClient) throw new Error('no desktop host');
    const state = makeState(this.options.randomBytes);
    const port = await host.listen(state);
    if (typeof port !== 'number' || !Number.isInteger(port) || port < 1 || port > 65535) throw new Error(LISTENER_DID_NOT_START);
    const redirectTo = `http://127.0.0.1:${port}/auth/callback?state=${encodeURIComponent(state)}`;
    const client = providerClient();
    const { data, error } = await client.auth.signInWithOAuth({ provider: provider as 'google', options: { redirectTo, skipBrowserRedirect: true } });
    if (error || !data?.url) throw new Error(error?.message || 'no sign-in address');
    await host.openExternal(data.url);
    const code = await host.wait();
    if (typeof code !== 'string' || !code) throw new Error('failed');
    const exchanged = await client.auth.exchangeCodeForSession(code);
    const session = exchanged.data?.session;
    if (!session) throw new Error(exchanged.error?.message || 'no session');
    if (!main) throw new Error('no account server');
    const installed = await main.auth.setSession({ access_token: session.access_token, refresh_token: session.refresh_token });
    if (installed.error) throw new Error(installed.error.message);
  }

  /** Guest play: an anonymous account, or the offline guest when the build has no backend. One at a time. */
  playAsGuest(): Promise<AuthResult> {
    this.guestAttempt ??= this.guest().finally(() => {
      this.guestAttempt = null;
    });
    return this.guestAttempt;
  }

  private async guest(): Promise<AuthResult> {
    const client = this.options.client;
    if (!client) {
      write(this.options.local, OFFLINE_GUEST_KEY, '1');
      this.changed();
      return { ok: true };
    }
    try {
      const { error } = await client.auth.signInAnonymously();
      if (error) return { ok: false, text: authErrorText(error) };
    } catch (error) {
      return { ok: false, text: authErrorText(error) };
    }
    // The player chose a new guest: the ended member session is no longer waited for.
    write(this.options.local, LAST_MEMBER_KEY, null);
    this.changed();
    return { ok: true };
  }

  /** Sign out / leave the game: the farm is saved first; a guest's account cannot be returned to. */
  async signOut(): Promise<AuthResult> {
    const client = this.options.client;
    if (!client) {
      write(this.options.local, OFFLINE_GUEST_KEY, null);
      this.changed();
      return { ok: true };
    }
    for (const save of [this.options.beforeSignOut, ...this.savers]) {
      try {
        await save?.();
      } catch (error) {
        console.warn('[auth] the farm could not be saved before signing out', error);
      }
    }
    try {
      const { error } = await client.auth.signOut({ scope: 'global' });
      if (error) return { ok: false, text: authErrorText(error) };
    } catch (error) {
      return { ok: false, text: authErrorText(error) };
    }
    write(this.options.local, LAST_MEMBER_KEY, null);
    this.currentSession = null;
    this.changed();
    return { ok: true };
  }

  /**
   * The owner id the farm loads under: the session's user, or a new anonymous account. When a member's
   * session ended on this device, a new guest is made only with `allowNewGuest` (the player was asked).
   */
  async ensureOwnerId(options: { allowNewGuest?: boolean } = {}): Promise<string> {
    const client = this.options.client;
    if (!client) throw new Error('no account server');
    const { data } = await client.auth.getSession();
    if (data.session) {
      this.currentSession = data.session;
      return data.session.user.id;
    }
    const lapsed = this.lastMember();
    if (lapsed && !options.allowNewGuest) throw new LapsedSessionError(lapsed.email);
    const { data: created, error } = await client.auth.signInAnonymously();
    if (error || !created.user) throw new Error(error?.message || ANONYMOUS_SIGN_IN_FAILED);
    write(this.options.local, LAST_MEMBER_KEY, null);
    return created.user.id;
  }
}

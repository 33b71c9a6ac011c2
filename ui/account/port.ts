// What the account panel needs from the sign-in side, declared here and wired by the shell's game view.
import type { ReadableStore } from '../../common/store';

/** The account as the panel shows it. */
export type AccountView =
  | { kind: 'unavailable' }
  | { kind: 'loading' }
  | { kind: 'guest'; userId: string; pendingEmail: string | null }
  | { kind: 'member'; userId: string; email: string };

/** An operation's outcome: done, or the service's error (code and message) for the panel to word. */
export type AccountOutcome = { ok: true } | { ok: false; error: unknown };

export interface AccountPort extends ReadableStore<AccountView> {
  /** Links an e-mail to the guest account; the service mails a confirmation link. */
  linkEmail(email: string): Promise<AccountOutcome>;
  /** Refreshes the session and reads the user again (after the player opened the link). */
  recheck(): Promise<AccountOutcome>;
  /** Saves pending changes first, then signs in to another account with a password. */
  signIn(email: string, password: string): Promise<AccountOutcome>;
  /** Saves pending changes first, then mails a one-time sign-in link to an existing account. */
  mailSignInLink(email: string): Promise<AccountOutcome>;
  setPassword(password: string): Promise<AccountOutcome>;
  /** Saves pending changes, signs out and reloads the page (back to the sign-in screen). */
  signOut(): Promise<AccountOutcome>;
}

const UNAVAILABLE_VIEW: AccountView = { kind: 'unavailable' };

/**
 * The account where the build has no backend. Its snapshot is one object: a store whose snapshot is new
 * on every read makes the component that reads it render forever.
 */
export const NO_ACCOUNT: ReadableStore<AccountView> = { getSnapshot: () => UNAVAILABLE_VIEW, subscribe: () => () => {} };

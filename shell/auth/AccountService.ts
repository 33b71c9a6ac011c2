// The in-game account panel's operations on the page's backend client: link an e-mail to the guest
// account, check again after the mailed link was opened, sign in to another account, set a password,
// sign out. Whatever the farm has not saved is saved before the account changes.
import type { SupabaseClient, User } from '@supabase/supabase-js';
import { Store } from '../../common/store';
import type { AccountOutcome, AccountPort, AccountView } from '../../ui/account/port';
import type { AuthService } from './AuthService';

export interface AccountServiceDeps {
  auth: AuthService;
  client: SupabaseClient;
  /** Where mailed links lead (the web version of the game). */
  redirectTo: string;
  /** Saves what the farm has not saved yet. */
  flush(): Promise<void>;
  reload(): void;
}

const failed = (error: unknown): AccountOutcome => ({ ok: false, error });

export class AccountService extends Store<AccountView> implements AccountPort {
  private user: User | null = null;
  private loaded = false;
  private readonly stop: () => void;

  constructor(private readonly deps: AccountServiceDeps) {
    super();
    this.stop = deps.auth.subscribe(() => void this.readUser());
    void this.readUser();
  }

  dispose(): void {
    this.stop();
  }

  protected buildSnapshot(): AccountView {
    const user = this.user;
    if (!this.loaded) return { kind: 'loading' };
    if (!user) return { kind: 'loading' };
    if (user.is_anonymous === true) return { kind: 'guest', userId: user.id, pendingEmail: user.new_email ?? null };
    return { kind: 'member', userId: user.id, email: user.email ?? '' };
  }

  /** The session's user as the client holds it now. */
  private async readUser(): Promise<void> {
    try {
      const { data } = await this.deps.client.auth.getSession();
      this.user = data.session?.user ?? null;
    } catch {
      this.user = null;
    }
    this.loaded = true;
    this.changed();
  }

  private adopt(user: User | null | undefined): void {
    if (user) this.user = user;
    this.changed();
  }

  async linkEmail(email: string): Promise<AccountOutcome> {
    try {
      const { data, error } = await this.deps.client.auth.updateUser({ email }, { emailRedirectTo: this.deps.redirectTo });
      if (error) return failed(error);
      this.adopt(data.user);
      return { ok: true };
    } catch (error) {
      return failed(error);
    }
  }

  async recheck(): Promise<AccountOutcome> {
    try {
      const refreshed = await this.deps.client.auth.refreshSession();
      if (refreshed.error) return failed(refreshed.error);
      const { data, error } = await this.deps.client.auth.getUser();
      if (error) return failed(error);
      this.adopt(data.user);
      return { ok: true };
    } catch (error) {
      return failed(error);
    }
  }

  private async saveFirst(): Promise<void> {
    try {
      await this.deps.flush();
    } catch (error) {
      console.warn('[account] the farm could not be saved before the account changed', error);
    }
  }

  async signIn(email: string, password: string): Promise<AccountOutcome> {
    await this.saveFirst();
    try {
      const { data, error } = await this.deps.client.auth.signInWithPassword({ email, password });
      if (error) return failed(error);
      this.adopt(data.user);
      return { ok: true };
    } catch (error) {
      return failed(error);
    }
  }

  async mailSignInLink(email: string): Promise<AccountOutcome> {
    await this.saveFirst();
    try {
      const { error } = await this.deps.client.auth.signInWithOtp({ email, options: { shouldCreateUser: false, emailRedirectTo: this.deps.redirectTo } });
      return error ? failed(error) : { ok: true };
    } catch (error) {
      return failed(error);
    }
  }

  async setPassword(password: string): Promise<AccountOutcome> {
    try {
      const { data, error } = await this.deps.client.auth.updateUser({ password });
      if (error) return failed(error);
      this.adopt(data.user);
      return { ok: true };
    } catch (error) {
      return failed(error);
    }
  }

  async signOut(): Promise<AccountOutcome> {
    // the sign-in service saves the farm first (its registered savers)
    const result = await this.deps.auth.signOut();
    if (!result.ok) return failed(result.text ? { message: result.text.th } : null);
    this.deps.reload();
    return { ok: true };
  }
}

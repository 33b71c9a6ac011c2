// The title screen's state and actions, framework-free: the account shown, the open panel, the one sign-in
// action that may run at a time, the launch status and the picture set. The screen reads snapshots and
// calls these actions; entering is handed to the game view.

import type { KeyValueStorage } from '../../common/container';
import { Store } from '../../common/store';
import { systemScheduler, type Scheduler, type TimerHandle } from '../../common/timers';
import type { Text } from '../../common/text';
import type { AccountSnapshot, AuthResult } from '../auth/AuthService';
import { setInGame } from './gameView';
import { closedState, pollAfterUntil, STATUS_POLL_MS, type ClosedInfo, type LaunchStatus } from './launchStatus';
import { DEFAULT_THEME, type TitleTheme } from './theme';

export type TitlePanel = 'none' | 'login' | 'register' | 'settings' | 'news' | 'language' | 'exit' | 'leave' | 'lapsed';
export type TitleAction = 'guest' | 'login' | 'register' | 'link' | 'provider' | 'leave';

export const MUSIC_MUTED_KEY = 'quillowmeade-music-muted';

/** What the title screen needs of the sign-in service (shell/auth/AuthService). */
export interface TitleAuth {
  readonly hasBackend: boolean;
  getSnapshot(): AccountSnapshot;
  subscribe(listener: () => void): () => void;
  forgetOnClose(): Promise<void>;
  refresh(): Promise<AccountSnapshot>;
  signInWithPassword(email: string, password: string, remember?: boolean): Promise<AuthResult>;
  createAccount(email: string, password: string, confirmation: string, remember?: boolean): Promise<AuthResult>;
  requestSignInLink(email: string): Promise<AuthResult>;
  signInWithProvider(provider: 'google' | 'facebook', remember?: boolean): Promise<AuthResult>;
  playAsGuest(): Promise<AuthResult>;
  signOut(): Promise<AuthResult>;
}

export interface TitleSnapshot {
  /** Null until the first reading of the session answers. */
  account: AccountSnapshot | null;
  panel: TitlePanel;
  busy: TitleAction | null;
  /** A failed guest entry or sign-out, shown under the centre content. */
  accountError: Text | null;
  /** The open form's failure, or its notice (a confirmation or link was sent). */
  formError: Text | null;
  formNotice: Text | null;
  /** A provider sign-in is waiting for the browser. */
  inBrowser: boolean;
  status: LaunchStatus | null;
  closed: ClosedInfo | null;
  theme: TitleTheme;
  staffRevealed: boolean;
  musicMuted: boolean;
  /** The e-mail the sign-in form starts with (a member whose session ended). */
  emailHint: string;
}

export interface TitleControllerOptions {
  auth: TitleAuth;
  session: KeyValueStorage | null;
  local: KeyValueStorage | null;
  fetchStatus(): Promise<LaunchStatus | null>;
  /** Opens the game (the flag is already set). */
  onEnter(): void;
  scheduler?: Scheduler;
}

const signedIn = (account: AccountSnapshot | null) => !!account && account.kind !== 'none';

export class TitleController extends Store<TitleSnapshot> {
  private state: TitleSnapshot;
  private readonly scheduler: Scheduler;
  private readonly stops: Array<() => void> = [];
  private pollTimer: TimerHandle | null = null;
  private untilTimer: TimerHandle | null = null;
  private disposed = false;
  private providerAttempt = 0;

  constructor(private readonly options: TitleControllerOptions) {
    super();
    this.scheduler = options.scheduler ?? systemScheduler;
    let muted = false;
    try {
      muted = options.local?.getItem(MUSIC_MUTED_KEY) === '1';
    } catch {
      muted = false;
    }
    this.state = {
      account: null,
      panel: 'none',
      busy: null,
      accountError: null,
      formError: null,
      formNotice: null,
      inBrowser: false,
      status: null,
      closed: null,
      theme: DEFAULT_THEME,
      staffRevealed: false,
      musicMuted: muted,
      emailHint: '',
    };
  }

  protected buildSnapshot(): TitleSnapshot {
    return { ...this.state };
  }

  private set(patch: Partial<TitleSnapshot>): void {
    if (this.disposed) return;
    this.state = { ...this.state, ...patch };
    this.changed();
  }

  get hasBackend(): boolean {
    return this.options.auth.hasBackend;
  }

  /** Forget-on-close first, then the stored session; every later change of the session is followed. */
  async start(): Promise<void> {
    const { auth } = this.options;
    try {
      await auth.forgetOnClose();
    } catch {
      // ignored: the session is read either way
    }
    let account: AccountSnapshot;
    try {
      account = await auth.refresh();
    } catch {
      account = { kind: 'none', userId: null, email: null, lapsedEmail: null };
    }
    if (this.disposed) return;
    this.stops.push(auth.subscribe(() => this.accountChanged(auth.getSnapshot())));
    this.accountChanged(account);
    this.pollTimer = this.scheduler.setInterval(() => void this.checkStatus(), STATUS_POLL_MS);
  }

  private accountChanged(account: AccountSnapshot): void {
    const was = this.state.account;
    const panel = this.state.panel;
    // Signing in closes the forms; signing out closes the leave panel.
    const formOpen = panel === 'login' || panel === 'register' || panel === 'lapsed';
    const closes = signedIn(account) ? formOpen : panel === 'leave';
    this.set({
      account,
      emailHint: account.lapsedEmail ?? this.state.emailHint,
      ...(closes ? { panel: 'none' as const, formError: null, formNotice: null } : {}),
    });
    // Who is signed in decides whether a closed game lets them in (staff), so ask again.
    if (!was || was.kind !== account.kind || was.userId !== account.userId) void this.checkStatus();
  }

  /** Asks whether the game is open; a failure keeps the current display. */
  async checkStatus(): Promise<void> {
    let status: LaunchStatus | null;
    try {
      status = await this.options.fetchStatus();
    } catch {
      return;
    }
    if (this.disposed) return;
    const closed = closedState(status);
    this.set({ status, closed });
    if (this.untilTimer !== null) this.scheduler.clearTimeout(this.untilTimer);
    this.untilTimer = null;
    const delay = pollAfterUntil(closed, this.scheduler.now());
    if (delay !== null) this.untilTimer = this.scheduler.setTimeout(() => void this.checkStatus(), delay);
  }

  setTheme(theme: TitleTheme): void {
    this.set({ theme });
  }

  openPanel(panel: TitlePanel): void {
    this.set({ panel, formError: null, formNotice: null });
  }

  closePanel(): void {
    if (this.state.panel !== 'none') this.set({ panel: 'none', formError: null, formNotice: null });
  }

  revealStaff(): void {
    this.set({ staffRevealed: true });
  }

  setMusicMuted(muted: boolean): void {
    try {
      this.options.local?.setItem(MUSIC_MUTED_KEY, muted ? '1' : '0');
    } catch {
      // the switch still applies for this page
    }
    this.set({ musicMuted: muted });
  }

  /** Runs one sign-in action; a second one is refused while the first runs. */
  private async run(action: TitleAction, work: () => Promise<AuthResult>, failure: 'form' | 'account'): Promise<boolean> {
    if (this.state.busy) return false;
    this.set({ busy: action, formError: null, formNotice: null, accountError: null, inBrowser: action === 'provider' });
    let result: AuthResult;
    try {
      result = await work();
    } catch (error) {
      console.warn('[title] sign-in action failed', error);
      result = { ok: false, text: null };
    }
    this.set({ busy: null, inBrowser: false });
    if (result.ok) {
      if (result.notice) this.set({ formNotice: result.notice });
      return true;
    }
    if (result.text) this.set(failure === 'form' ? { formError: result.text } : { accountError: result.text });
    return false;
  }

  signIn(email: string, password: string, remember: boolean): Promise<boolean> {
    this.set({ emailHint: email });
    return this.run('login', () => this.options.auth.signInWithPassword(email, password, remember), 'form');
  }

  createAccount(email: string, password: string, confirmation: string, remember: boolean): Promise<boolean> {
    this.set({ emailHint: email });
    return this.run('register', () => this.options.auth.createAccount(email, password, confirmation, remember), 'form');
  }

  requestSignInLink(email: string): Promise<boolean> {
    this.set({ emailHint: email });
    return this.run('link', () => this.options.auth.requestSignInLink(email), 'form');
  }

  /**
   * A provider sign-in waits for the browser. Starting another one replaces it (the host ends the older
   * one, whose end is not shown), so a player who closed the browser tab need not wait for its time-out.
   */
  async signInWithProvider(provider: 'google' | 'facebook', remember: boolean): Promise<boolean> {
    if (this.state.busy && this.state.busy !== 'provider') return false;
    const attempt = ++this.providerAttempt;
    this.set({ busy: 'provider', formError: null, formNotice: null, accountError: null, inBrowser: true });
    let result: AuthResult;
    try {
      result = await this.options.auth.signInWithProvider(provider, remember);
    } catch (error) {
      console.warn('[title] provider sign-in failed', error);
      result = { ok: false, text: null };
    }
    if (attempt !== this.providerAttempt) return false;
    this.set({ busy: null, inBrowser: false, ...(!result.ok && result.text ? { formError: result.text } : {}) });
    return result.ok;
  }

  /**
   * Guest play. When a member's session ended on this device, the player is asked first: a new guest would
   * start a new farm, and the member's farm is only reached by signing in again.
   */
  playAsGuest(): Promise<boolean> {
    if (this.state.account?.lapsedEmail && this.state.panel !== 'lapsed') {
      this.openPanel('lapsed');
      return Promise.resolve(false);
    }
    return this.run('guest', () => this.options.auth.playAsGuest(), 'account').then((ok) => {
      if (ok && this.state.panel === 'lapsed') this.closePanel();
      return ok;
    });
  }

  /** The Leave button: members sign out at once; guests and offline guests are asked first. */
  leave(): Promise<boolean> {
    const kind = this.state.account?.kind;
    if (kind === 'guest' || kind === 'offline') {
      this.openPanel('leave');
      return Promise.resolve(false);
    }
    return this.confirmLeave();
  }

  confirmLeave(): Promise<boolean> {
    return this.run('leave', () => this.options.auth.signOut(), 'account').then((ok) => {
      if (ok) this.closePanel();
      return ok;
    });
  }

  /** Whether the Enter button is offered: someone is signed in and the game lets them in. */
  get canEnter(): boolean {
    return signedIn(this.state.account) && this.state.closed === null;
  }

  enter(): void {
    if (!this.canEnter || this.state.busy) return;
    setInGame(this.options.session, true);
    this.dispose();
    this.options.onEnter();
  }

  dispose(): void {
    if (this.disposed) return;
    this.disposed = true;
    for (const stop of this.stops.splice(0)) stop();
    if (this.pollTimer !== null) this.scheduler.clearInterval(this.pollTimer);
    if (this.untilTimer !== null) this.scheduler.clearTimeout(this.untilTimer);
  }
}

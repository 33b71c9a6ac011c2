// The title screen: the title art with falling leaves, the version, the right-hand buttons, the centre
// (checking line, sign-in forms, closed board, Enter game, or the three ways in), the account card, the
// Leave button and the panels. State and actions live in TitleController.
import type { ComponentChildren } from 'preact';
import { useEffect, useRef, useState } from 'preact/hooks';
import { getLanguage, setLanguage, t, type Language, type Text } from '../../common/text';
import { DialogFrame } from '../../ui/dialog/DialogFrame';
import { useStore } from '../../ui/useStore';
import { AuthService } from '../auth/AuthService';
import { AUTH_TEXTS, lapsedMemberQuestion } from '../auth/messages';
import { closedBoard, enteringAsStaff } from './launchStatus';
import { LEAVES, PETAL, PETAL_SHADE } from './leaves';
import { newsNewestFirst } from './news';
import { GAME_VERSION, TITLE_TEXTS as T } from './texts';
import type { TitleController, TitleSnapshot } from './TitleController';

const ICONS = '/assets/login/icons';
const LEAF_PICTURE = '/assets/login/leaf.webp';

export interface TitleScreenProps {
  controller: TitleController;
  /** The desktop can finish a provider sign-in in the system browser. */
  providers: boolean;
  /** Reloads the page after a language change. */
  reload(): void;
  /** Back to the desktop launcher (absent in a browser). */
  toLauncher?: () => void;
}

function Icon({ name }: { name: string }) {
  return <img class="title-icon" src={`${ICONS}/${name}.webp`} alt="" draggable={false} />;
}

function FallingLeaves() {
  return (
    <div class="title-leaves" aria-hidden="true">
      {LEAVES.map((leaf, t) => (
        <span
          key={t}
          class="title-leaf"
          style={{
            left: `${leaf.left}%`,
            animationDuration: `${leaf.fallSeconds}s`,
            animationDelay: `${leaf.delaySeconds}s`,
            '--drift': `${leaf.driftVw}vw`,
            '--r0': `${leaf.rotateFrom}deg`,
            '--r1': `${leaf.rotateTo}deg`,
          }}
        >
          <span
            class={leaf.petal ? 'title-petal' : 'title-leaf-picture'}
            style={{
              width: `${leaf.width}px`,
              height: `${leaf.height}px`,
              animationDuration: `${leaf.swaySeconds}s`,
              ...(leaf.petal ? { background: PETAL, boxShadow: `inset -2px -2px 0 ${PETAL_SHADE}` } : { backgroundImage: `url(${LEAF_PICTURE})` }),
            }}
          />
        </span>
      ))}
    </div>
  );
}

function Line({ value, kind }: { value: Text | null; kind: 'error' | 'notice' }) {
  if (!value) return null;
  return (
    <p class={`title-${kind}`} role={kind === 'error' ? 'alert' : 'status'} data-testid={`title-${kind}`}>
      {t(value)}
    </p>
  );
}

function ProviderButtons({ controller, remember, disabled }: { controller: TitleController; remember: boolean; disabled: boolean }) {
  return (
    <div class="title-providers">
      <span class="title-or">{t(T.or)}</span>
      <button class="title-button is-cream small" data-testid="title-provider-google" disabled={disabled} onClick={() => void controller.signInWithProvider('google', remember)}>
        {t(T.continueWithGoogle)}
      </button>
      <button class="title-button is-cream small" data-testid="title-provider-facebook" disabled={disabled} onClick={() => void controller.signInWithProvider('facebook', remember)}>
        {t(T.continueWithFacebook)}
      </button>
    </div>
  );
}

function SignInForm({ controller, state, providers }: { controller: TitleController; state: TitleSnapshot; providers: boolean }) {
  const [email, setEmail] = useState(state.emailHint);
  const [password, setPassword] = useState('');
  const [remember, setRemember] = useState(true);
  const busy = state.busy !== null;
  return (
    <form
      class="title-form"
      noValidate
      data-testid="title-login-form"
      onSubmit={(e) => {
        e.preventDefault();
        void controller.signIn(email, password, remember);
      }}
    >
      <h2 class="title-form-head">{t(T.signIn)}</h2>
      <label>
        {t(T.email)}
        <input type="email" name="email" autoComplete="email" maxLength={120} value={email} onInput={(e) => setEmail(e.currentTarget.value)} data-testid="title-email" />
      </label>
      <label>
        {t(T.password)}
        <input type="password" name="password" autoComplete="current-password" maxLength={72} value={password} onInput={(e) => setPassword(e.currentTarget.value)} data-testid="title-password" />
      </label>
      <div class="title-form-row">
        <label class="title-check">
          <input type="checkbox" checked={remember} onChange={(e) => setRemember(e.currentTarget.checked)} data-testid="title-remember" />
          {t(T.rememberMe)}
        </label>
        <button type="button" class="title-link" disabled={busy} onClick={() => void controller.requestSignInLink(email)} data-testid="title-forgot">
          {t(T.forgotPassword)}
        </button>
      </div>
      <FormMessages state={state} />
      <button type="submit" class="title-button is-gold" disabled={busy} data-testid="title-login-submit">
        {t(T.signIn)}
      </button>
      {providers && <ProviderButtons controller={controller} remember={remember} disabled={busy && state.busy !== 'provider'} />}
      <div class="title-form-foot">
        <button type="button" class="title-link" onClick={() => controller.closePanel()}>
          ‹ {t(T.back)}
        </button>
        <button type="button" class="title-link" onClick={() => controller.openPanel('register')}>
          {t(T.noAccount)}
        </button>
      </div>
    </form>
  );
}

/** A form's error and notice lines, and the browser hint while a provider sign-in runs. */
function FormMessages({ state }: { state: TitleSnapshot }) {
  return (
    <>
      <Line value={state.formError} kind="error" />
      <Line value={state.formNotice} kind="notice" />
      {state.inBrowser && <p class="title-notice" role="status">{t(AUTH_TEXTS.continueInBrowser)}</p>}
    </>
  );
}

function CreateAccountForm({ controller, state, providers }: { controller: TitleController; state: TitleSnapshot; providers: boolean }) {
  const [email, setEmail] = useState(state.emailHint);
  const [password, setPassword] = useState('');
  const [confirmation, setConfirmation] = useState('');
  const [remember, setRemember] = useState(true);
  const busy = state.busy !== null;
  return (
    <form
      class="title-form"
      noValidate
      data-testid="title-register-form"
      onSubmit={(e) => {
        e.preventDefault();
        void controller.createAccount(email, password, confirmation, remember);
      }}
    >
      <h2 class="title-form-head">{t(T.createAccount)}</h2>
      <label>
        {t(T.email)}
        <input type="email" name="email" autoComplete="email" maxLength={120} value={email} onInput={(e) => setEmail(e.currentTarget.value)} data-testid="title-email" />
      </label>
      <label>
        {t(T.password)}
        <input type="password" name="password" autoComplete="new-password" maxLength={72} value={password} onInput={(e) => setPassword(e.currentTarget.value)} data-testid="title-password" />
      </label>
      <label>
        {t(T.confirmPassword)}
        <input type="password" name="confirm" autoComplete="new-password" maxLength={72} value={confirmation} onInput={(e) => setConfirmation(e.currentTarget.value)} data-testid="title-confirm" />
      </label>
      <label class="title-check">
        <input type="checkbox" checked={remember} onChange={(e) => setRemember(e.currentTarget.checked)} />
        {t(T.rememberMe)}
      </label>
      <FormMessages state={state} />
      <button type="submit" class="title-button is-cream" disabled={busy} data-testid="title-register-submit">
        {t(T.createAccount)}
      </button>
      {providers && <ProviderButtons controller={controller} remember={remember} disabled={busy && state.busy !== 'provider'} />}
      <div class="title-form-foot">
        <button type="button" class="title-link" onClick={() => controller.closePanel()}>
          ‹ {t(T.back)}
        </button>
        <button type="button" class="title-link" onClick={() => controller.openPanel('login')}>
          {t(T.haveAccount)}
        </button>
      </div>
    </form>
  );
}

function ClosedBoard({ controller, state }: { controller: TitleController; state: TitleSnapshot }) {
  const board = closedBoard(state.closed!, getLanguage());
  const staffOffered = state.account?.kind === 'none' && controller.hasBackend;
  return (
    <div class="title-closed board" data-testid="title-closed">
      <h2>{board.title}</h2>
      <p>{board.message}</p>
      {board.until && <p class="title-until">{board.until}</p>}
      {staffOffered &&
        (state.staffRevealed ? (
          <button class="title-button is-cream small" onClick={() => controller.openPanel('login')} data-testid="title-staff-sign-in">
            {t(T.staffSignIn)}
          </button>
        ) : (
          <button class="title-staff" onClick={() => controller.revealStaff()} data-testid="title-staff">
            {t(T.staff)}
          </button>
        ))}
    </div>
  );
}

function EnterButton({ controller, state }: { controller: TitleController; state: TitleSnapshot }) {
  const button = useRef<HTMLButtonElement>(null);
  useEffect(() => button.current?.focus(), []);
  return (
    <div class="title-enter-box">
      <button ref={button} class="title-enter" data-testid="title-enter" onClick={() => controller.enter()}>
        {t(T.enterGame)}
      </button>
      {enteringAsStaff(state.status) && <p class="title-staff-note">{t(T.staffEntering)}</p>}
    </div>
  );
}

function ThreeWays({ controller, state }: { controller: TitleController; state: TitleSnapshot }) {
  const online = controller.hasBackend;
  const busy = state.busy !== null;
  return (
    <div class="title-ways">
      <p class="title-tagline">
        <span class="title-flower">✿</span> {t(T.tagline)} <span class="title-flower">✿</span>
      </p>
      <button class="title-button is-gold" disabled={!online || busy} onClick={() => controller.openPanel('login')} data-testid="title-sign-in">
        {t(T.signIn)}
      </button>
      <button class="title-button is-cream" disabled={!online || busy} onClick={() => controller.openPanel('register')} data-testid="title-create-account">
        {t(T.createAccount)}
      </button>
      <button class="title-button is-green" disabled={busy} onClick={() => void controller.playAsGuest()} data-testid="title-guest">
        {state.busy === 'guest' ? t(T.entering) : t(T.playAsGuest)}
      </button>
      {!online && <p class="title-offline" data-testid="title-offline">{t(T.offlineMode)}</p>}
    </div>
  );
}

function Centre({ controller, state, providers }: { controller: TitleController; state: TitleSnapshot; providers: boolean }) {
  const account = state.account;
  if (!account) return <p class="title-checking" data-testid="title-checking">{t(T.checking)}</p>;
  const signedIn = account.kind !== 'none';
  if (!signedIn && state.panel === 'login') return <SignInForm controller={controller} state={state} providers={providers} />;
  if (!signedIn && state.panel === 'register') return <CreateAccountForm controller={controller} state={state} providers={providers} />;
  if (state.closed) return <ClosedBoard controller={controller} state={state} />;
  if (signedIn) return <EnterButton controller={controller} state={state} />;
  return <ThreeWays controller={controller} state={state} />;
}

function AccountCard({ state }: { state: TitleSnapshot }) {
  const account = state.account!;
  const label = AuthService.label(account);
  return (
    <div class="title-card board" data-testid="title-account">
      <Icon name={account.kind === 'member' ? 'person' : 'dog'} />
      <div class="title-card-text">
        <strong data-testid="title-account-label">{typeof label === 'string' ? label : label ? t(label) : ''}</strong>
        <span class="title-server">
          Quillowmeade · {t(T.server)} - 01
          <span class="title-bars" aria-hidden="true">
            <i />
            <i />
            <i />
          </span>
        </span>
        {account.kind === 'guest' && <span class="title-card-hint">{t(T.linkEmailHint)}</span>}
      </div>
    </div>
  );
}

function Row({ label, children }: { label: Text; children: ComponentChildren }) {
  return (
    <div class="title-row">
      <span>{t(label)}</span>
      <span>{children}</span>
    </div>
  );
}

const LANGUAGE_NAMES: Record<Language, string> = { th: 'ภาษาไทย', en: 'English' };

function Panel({ controller, state, reload }: { controller: TitleController; state: TitleSnapshot; reload(): void }) {
  const close = () => controller.closePanel();
  const language = getLanguage();
  switch (state.panel) {
    case 'language':
      return (
        <DialogFrame title={t(T.language)} onClose={close} width={20} testId="title-language-panel">
          <div class="title-choices">
            {(['th', 'en'] as const).map((choice) => (
              <button
                key={choice}
                class={`title-button ${choice === language ? 'is-gold' : 'is-cream'}`}
                data-testid={`title-language-${choice}`}
                onClick={() => {
                  if (choice === language) return close();
                  setLanguage(choice);
                  reload();
                }}
              >
                {LANGUAGE_NAMES[choice]}
              </button>
            ))}
          </div>
        </DialogFrame>
      );
    case 'news':
      return (
        <DialogFrame title={t(T.news)} onClose={close} width={30} testId="title-news-panel">
          <ul class="title-news">
            {newsNewestFirst().map((entry) => (
              <li key={entry.id} data-testid={`news-${entry.id}`}>
                <div class="title-news-head">
                  {entry.tag && <span class="title-tag">{t(entry.tag)}</span>}
                  <strong>{t(entry.title)}</strong>
                  <time>{entry.day}</time>
                </div>
                <p>{t(entry.summary)}</p>
              </li>
            ))}
          </ul>
          <p class="title-muted">{t(T.newsFooter)}</p>
        </DialogFrame>
      );
    case 'settings': {
      const label = state.account ? AuthService.label(state.account) : null;
      return (
        <DialogFrame title={t(T.settings)} onClose={close} width={26} testId="title-settings-panel">
          <Row label={T.version}>{GAME_VERSION}</Row>
          <Row label={T.language}>{LANGUAGE_NAMES[language]}</Row>
          <Row label={T.account}>{label === null ? t(T.notSignedIn) : typeof label === 'string' ? label : t(label)}</Row>
          <Row label={T.serverLabel}>{t(controller.hasBackend ? T.serverName : T.serverOffline)}</Row>
          <Row label={T.music}>
            <button
              class={`title-switch ${state.musicMuted ? '' : 'on'}`}
              role="switch"
              aria-checked={!state.musicMuted}
              data-testid="title-music"
              onClick={() => controller.setMusicMuted(!state.musicMuted)}
            >
              ♪ {t(state.musicMuted ? T.off : T.on)}
            </button>
          </Row>
          <p class="title-muted">{t(T.moreInGame)}</p>
        </DialogFrame>
      );
    }
    case 'leave': {
      const offline = state.account?.kind === 'offline';
      return (
        <DialogFrame title={t(T.leaveGame)} onClose={close} width={26} testId="title-leave-panel">
          {offline ? (
            <p>{t(T.leaveOffline)}</p>
          ) : (
            <>
              <p>{t(T.leaveGuestIntro)}</p>
              <p class="title-warning">{t(T.leaveGuestWarning)}</p>
              <p class="title-muted">{t(T.leaveGuestHint)}</p>
            </>
          )}
          <Line value={state.accountError} kind="error" />
          <div class="title-choices row">
            {!offline && (
              <button class="title-button is-cream small" onClick={close}>
                {t(T.cancel)}
              </button>
            )}
            <button class="title-button is-red small" disabled={state.busy !== null} onClick={() => void controller.confirmLeave()} data-testid="title-leave-confirm">
              {t(offline ? T.leaveGame : T.leaveAndAbandon)}
            </button>
          </div>
        </DialogFrame>
      );
    }
    case 'lapsed':
      return (
        <DialogFrame title={t(T.lapsedTitle)} onClose={close} width={26} testId="title-lapsed-panel">
          <p>{t(lapsedMemberQuestion(state.account?.lapsedEmail ?? ''))}</p>
          <Line value={state.accountError} kind="error" />
          <div class="title-choices">
            <button class="title-button is-gold small" onClick={() => controller.openPanel('login')} data-testid="title-lapsed-sign-in">
              {t(T.signInAgain)}
            </button>
            <button class="title-button is-green small" disabled={state.busy !== null} onClick={() => void controller.playAsGuest()} data-testid="title-lapsed-guest">
              {t(T.newGuestFarm)}
            </button>
          </div>
        </DialogFrame>
      );
    default:
      return null;
  }
}

export function TitleScreen({ controller, providers, reload, toLauncher }: TitleScreenProps) {
  const state = useStore(controller);
  const language = getLanguage();
  const account = state.account;
  const signedIn = !!account && account.kind !== 'none';
  const formOpen = !signedIn && (state.panel === 'login' || state.panel === 'register');
  const modal = state.panel !== 'none' && !formOpen;

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape') controller.closePanel();
    };
    const onBack = () => controller.closePanel();
    window.addEventListener('keydown', onKey);
    window.addEventListener('quillowmeade:back', onBack);
    return () => {
      window.removeEventListener('keydown', onKey);
      window.removeEventListener('quillowmeade:back', onBack);
    };
  }, [controller]);

  return (
    <div class="title-screen" data-testid="title-screen" style={{ backgroundImage: `url(${state.theme.backgroundUrl})` }}>
      <div class="title-shade" />
      <FallingLeaves />
      <div class="title-version" data-testid="title-version">
        {t(T.version)} {GAME_VERSION}
      </div>
      <nav class="title-side">
        <button class="title-side-button" onClick={() => controller.openPanel('settings')} data-testid="title-settings">
          <Icon name="gear" />
          {t(T.settings)}
        </button>
        <button class="title-side-button" onClick={() => controller.openPanel('news')} data-testid="title-news">
          <Icon name="megaphone" />
          {t(T.news)}
        </button>
        {toLauncher && (
          <button class="title-side-button" onClick={toLauncher} data-testid="title-launcher">
            <span class="title-icon" aria-hidden="true">
              ⌂
            </span>
            {t(T.launcher)}
          </button>
        )}
        <button class="title-side-button" onClick={() => controller.openPanel('language')} data-testid="title-language">
          <Icon name="globe" />
          {t(T.language)}
          <span class="title-current">
            {language === 'en' ? 'English' : 'ภาษาไทย'} ▾
          </span>
        </button>
      </nav>
      <main class={`title-centre ${formOpen ? 'with-form' : ''}`}>
        {state.theme.logoUrl && <img class={`title-logo ${formOpen ? 'small' : ''}`} src={state.theme.logoUrl} alt={t(T.logoAlt)} draggable={false} />}
        <Centre controller={controller} state={state} providers={providers} />
        {state.panel !== 'leave' && state.panel !== 'lapsed' && <Line value={state.accountError} kind="error" />}
      </main>
      {signedIn && <AccountCard state={state} />}
      {signedIn && (
        <button class="title-leave title-button is-red small" disabled={state.busy !== null} onClick={() => void controller.leave()} data-testid="title-leave">
          {t(T.leaveGame)}
        </button>
      )}
      {modal && <Panel controller={controller} state={state} reload={reload} />}
    </div>
  );
}

// The in-game account panel: a guest links an e-mail (then confirms it, or has it sent again), or signs in
// to another account; a member sets a password or signs out. Every action disables the buttons while it
// runs and ends in one info or error line.
import { useState } from 'preact/hooks';
import { t, type Text } from '../../common/text';
import { useStore } from '../useStore';
import { accountErrorText, ACCOUNT_ERRORS, MIN_PASSWORD, shortPasswordText } from './errors';
import { NO_ACCOUNT, type AccountOutcome, type AccountPort } from './port';
import { ACCOUNT_TEXTS as T, confirmationSentTo, signInLinkSentTo } from './texts';

type Line = { kind: 'info'; text: string } | { kind: 'error'; text: string } | null;
type Form = 'none' | 'signIn' | 'password' | 'signOut';

function Field({ label, value, onInput, type = 'email', testId }: { label: Text; value: string; onInput(v: string): void; type?: string; testId: string }) {
  return (
    <label class="field-row">
      <span>{t(label)}</span>
      <input
        type={type}
        value={value}
        data-testid={testId}
        autocomplete={type === 'password' ? 'current-password' : 'email'}
        onInput={(e) => onInput((e.target as HTMLInputElement).value)}
      />
    </label>
  );
}

export function AccountPanel({ account }: { account: AccountPort | null }) {
  const view = useStore(account ?? NO_ACCOUNT);
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [form, setForm] = useState<Form>('none');
  const [busy, setBusy] = useState(false);
  const [line, setLine] = useState<Line>(null);

  /** Runs one operation with the buttons disabled; `info` words a success. */
  const run = async (operation: () => Promise<AccountOutcome>, info?: () => string | null) => {
    if (busy) return;
    setBusy(true);
    setLine(null);
    try {
      const outcome = await operation();
      if (outcome.ok) {
        const said = info?.() ?? null;
        setLine(said ? { kind: 'info', text: said } : null);
      } else setLine({ kind: 'error', text: accountErrorText(outcome.error) });
    } catch (error) {
      setLine({ kind: 'error', text: accountErrorText(error) });
    } finally {
      setBusy(false);
    }
  };
  const needsClient = (operation: (port: AccountPort) => Promise<AccountOutcome>) => () =>
    account ? operation(account) : Promise.resolve<AccountOutcome>({ ok: false, error: ACCOUNT_ERRORS.noBackend });

  if (view.kind === 'unavailable') return <p class="muted" data-testid="account-unavailable">{t(T.unavailable)}</p>;
  if (view.kind === 'loading') return <p class="muted" data-testid="account-loading">{t(T.connecting)}</p>;

  const button = (label: Text, onClick: () => void, testId: string, primary = false) => (
    <button class={`wood-button ${primary ? 'primary' : ''}`} disabled={busy} data-testid={testId} onClick={onClick}>
      {t(label)}
    </button>
  );
  const passwordOk = () => {
    if (password.length >= MIN_PASSWORD) return true;
    setLine({ kind: 'error', text: shortPasswordText() });
    return false;
  };

  let body: preact.JSX.Element;
  if (view.kind === 'guest' && form === 'signIn') {
    body = (
      <>
        <p class="muted">{t(T.signInNote)}</p>
        <Field label={T.email} value={email} onInput={setEmail} testId="account-signin-email" />
        <Field label={T.password} value={password} onInput={setPassword} type="password" testId="account-signin-password" />
        <div class="button-row">
          {button(T.signIn, () => void run(needsClient((a) => a.signIn(email.trim(), password))), 'account-signin', true)}
          {button(T.mailLink, () => void run(needsClient((a) => a.mailSignInLink(email.trim())), () => t(signInLinkSentTo(email.trim()))), 'account-mail-link')}
          {button(T.back, () => setForm('none'), 'account-back')}
        </div>
      </>
    );
  } else if (view.kind === 'guest' && view.pendingEmail) {
    const pending = view.pendingEmail;
    body = (
      <>
        <p>
          {t(T.almostDone)} <b data-testid="account-pending">{pending}</b>
        </p>
        <div class="button-row">
          {button(
            T.confirmed,
            () =>
              void run(needsClient((a) => a.recheck()), () => (account?.getSnapshot().kind === 'guest' ? t(T.stillWaiting) : null)),
            'account-confirmed',
            true,
          )}
          {button(T.resend, () => void run(needsClient((a) => a.linkEmail(email.trim() || pending)), () => t(T.sentAgain)), 'account-resend')}
        </div>
        <Field label={T.otherEmail} value={email} onInput={setEmail} testId="account-other-email" />
      </>
    );
  } else if (view.kind === 'guest') {
    body = (
      <>
        <p>{t(T.guestIntro)}</p>
        <Field label={T.email} value={email} onInput={setEmail} testId="account-email" />
        <div class="button-row">
          {button(T.saveProgress, () => void run(needsClient((a) => a.linkEmail(email.trim())), () => t(confirmationSentTo(email.trim()))), 'account-link', true)}
        </div>
        <button class="link-button" disabled={busy} data-testid="account-have-account" onClick={() => (setForm('signIn'), setLine(null))}>
          {t(T.haveAccount)}
        </button>
      </>
    );
  } else if (form === 'password') {
    body = (
      <>
        <p class="muted">{t(T.passwordNote)}</p>
        <Field label={T.newPassword} value={password} onInput={setPassword} type="password" testId="account-new-password" />
        <div class="button-row">
          {button(
            T.savePassword,
            () => {
              if (passwordOk()) void run(needsClient((a) => a.setPassword(password)), () => {
                  setForm('none');
                  setPassword('');
                  return t(T.passwordSaved);
                });
            },
            'account-save-password',
            true,
          )}
          {button(T.cancel, () => (setForm('none'), setPassword('')), 'account-cancel')}
        </div>
      </>
    );
  } else if (form === 'signOut') {
    body = (
      <div class="confirm">
        <p>{t(T.signOutAsk)}</p>
        {button(T.signOut, () => void run(needsClient((a) => a.signOut())), 'account-signout-confirm', true)}
        {button(T.cancel, () => setForm('none'), 'account-signout-cancel')}
      </div>
    );
  } else {
    body = (
      <>
        <p>
          {t(T.savedTo)} <b data-testid="account-email-saved">{view.email}</b>
        </p>
        <div class="button-row">
          {button(T.setPassword, () => (setForm('password'), setLine(null)), 'account-set-password')}
          {button(T.signOut, () => (setForm('signOut'), setLine(null)), 'account-signout')}
        </div>
      </>
    );
  }

  return (
    <div class="account-panel" data-testid="account-panel">
      {body}
      {line && (
        <p class={line.kind === 'error' ? 'error-line' : 'info-line'} role={line.kind === 'error' ? 'alert' : 'status'} data-testid={`account-${line.kind}`}>
          {line.text}
        </p>
      )}
      <p class="muted small">{t(T.footer)}</p>
    </div>
  );
}

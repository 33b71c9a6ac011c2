// The player's account at a glance: the name, and the linked e-mail or the account's state.
import { t } from '../../common/text';
import { useServices } from '../context';
import { useStore } from '../useStore';
import { NO_ACCOUNT, type AccountPort } from './port';
import { ACCOUNT_TEXTS as T } from './texts';

export function AccountCard({ account, onManage }: { account: AccountPort | null; onManage?: () => void }) {
  const { game } = useServices();
  const name = useStore(game).character?.name;
  const view = useStore(account ?? NO_ACCOUNT);
  const state =
    view.kind === 'member' ? null : view.kind === 'guest' ? T.guest : view.kind === 'loading' ? T.connecting : T.offline;
  return (
    <div class="account-card" data-testid="account-card">
      <span class="account-portrait" aria-hidden="true">
        🧑‍🌾
      </span>
      <dl>
        <dt>{t(T.playerName)}</dt>
        <dd data-testid="account-name">{name || '–'}</dd>
        <dt>{t(state ? T.account : T.linkedEmail)}</dt>
        <dd data-testid="account-state">{state ? t(state) : view.kind === 'member' ? view.email : ''}</dd>
      </dl>
      {onManage && (
        <button class="wood-button" data-testid="account-manage" onClick={onManage}>
          {t(T.manage)}
        </button>
      )}
    </div>
  );
}

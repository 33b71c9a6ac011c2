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
      {/* drawn here: an emoji needs a colour emoji font, which many systems lack */}
      <svg class="account-portrait" viewBox="0 0 16 16" aria-hidden="true" shape-rendering="crispEdges">
        <rect x="4" y="5" width="8" height="8" fill="#f2c49b" />
        <rect x="1" y="5" width="14" height="2" fill="#e0b25a" />
        <rect x="4" y="2" width="8" height="3" fill="#e8c46a" />
        <rect x="4" y="4" width="8" height="1" fill="#b5522e" />
        <rect x="6" y="8" width="1" height="2" fill="#3b2414" />
        <rect x="9" y="8" width="1" height="2" fill="#3b2414" />
        <rect x="7" y="11" width="2" height="1" fill="#b5522e" />
        <rect x="3" y="13" width="10" height="3" fill="#5f8f3e" />
      </svg>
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

// The reminder to a guest to save the farm with an e-mail; either answer is kept, so it shows only once.
import { useState } from 'preact/hooks';
import { openLocalStorage } from '../../common/container';
import { t } from '../../common/text';
import { useServices } from '../context';
import { useStore } from '../useStore';
import type { AccountPort } from './port';
import { answerReminder, reminderAnswered, shouldRemind } from './reminder';
import { ACCOUNT_TEXTS as T } from './texts';

export function AccountReminder({ account }: { account: AccountPort }) {
  const { ui, clocks } = useServices();
  const view = useStore(account);
  const state = useStore(ui);
  const day = useStore(clocks.farmClock).day;
  const [answered, setAnswered] = useState(() => reminderAnswered(openLocalStorage()));
  const dialogOpen = state.isSettingsOpen || state.isInventoryOpen || state.isWardrobeOpen || state.activeDialog !== null;
  if (!shouldRemind(view, day, dialogOpen, answered)) return null;
  const answer = (link: boolean) => {
    answerReminder(openLocalStorage());
    setAnswered(true);
    if (link) ui.setSettingsOpen(true);
  };
  return (
    <div class="dialog-backdrop" data-testid="account-reminder">
      <section class="dialog-panel" role="dialog" aria-label={t(T.reminderTitle)} style={{ '--dialog-width': '26rem' }}>
        <header class="dialog-head">
          <h2 class="dialog-title">{t(T.reminderTitle).toUpperCase()}</h2>
        </header>
        <div class="dialog-body">
          <p>{t(T.reminderBody)}</p>
          <div class="button-row">
            <button class="wood-button" data-testid="reminder-later" onClick={() => answer(false)}>
              {t(T.later)}
            </button>
            <button class="wood-button primary" data-testid="reminder-link" onClick={() => answer(true)}>
              {t(T.linkEmail)}
            </button>
          </div>
          <p class="muted small">{t(T.reminderWhere)}</p>
        </div>
      </section>
    </div>
  );
}

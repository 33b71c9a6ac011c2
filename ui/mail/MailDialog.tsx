// The mail window: the letters in the farmhouse mailbox (all, letters only or requests only), a letter read
// on choosing it, its attachments with "Claim items", and deleting a finished letter after a confirmation.
import './mail.css';
import { useEffect, useState } from 'preact/hooks';
import { text, t, type Text } from '../../common/text';
import { SEASON_NAMES } from '../../model/clock/calendar';
import { itemById } from '../../model/items/catalogue';
import { KNOWN_TITLES } from '../../model/mail/letters';
import { MAIL_TEXTS, type LetterView } from '../../model/mail/MailStore';
import type { MailService } from '../../model/mail/MailService';
import { useServices } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import { TabStrip } from '../dialog/TabStrip';
import { ItemIcon } from '../hud/ItemIcon';
import { useStore } from '../useStore';
import { RequestPanel } from './RequestPanel';

export const MAIL_WINDOW_TEXTS = {
  title: text('ตู้จดหมาย', 'Mailbox'),
  all: text('ทั้งหมด', 'All'),
  letters: text('จดหมาย', 'Letters'),
  requests: text('คำขอ', 'Requests'),
  empty: text('ยังไม่มีจดหมาย', 'No letters yet'),
  noRequests: text('ยังไม่มีคำขอ', 'No requests yet'),
  from: text('จาก', 'From'),
  attachments: text('ของแนบ', 'Attachments'),
  attachmentsClaimed: text('ของแนบ (รับแล้ว)', 'Attachments (claimed)'),
  claim: text('รับของ', 'Claim items'),
  delete: text('ลบจดหมาย', 'Delete letter'),
  confirmDelete: text('ลบจดหมายฉบับนี้ไหม? ลบแล้วจะไม่กลับมาอีก', 'Delete this letter? It will not come back.'),
  yesDelete: text('ลบ', 'Delete'),
  keep: text('เก็บไว้', 'Keep'),
  pick: text('เลือกจดหมายเพื่ออ่าน', 'Choose a letter to read it.'),
  year: text('ปีที่', 'Year'),
  title_: text('ฉายา', 'Title'),
} as const;

type Filter = 'all' | 'letters' | 'requests';
const FILTERS: ReadonlyArray<{ id: Filter; label: Text }> = [
  { id: 'all', label: MAIL_WINDOW_TEXTS.all },
  { id: 'letters', label: MAIL_WINDOW_TEXTS.letters },
  { id: 'requests', label: MAIL_WINDOW_TEXTS.requests },
];

const words = (value: Text | string): string => (typeof value === 'string' ? value : t(value));
const receivedOn = (l: LetterView) => `${t(SEASON_NAMES[l.season])} ${l.seasonDay} · ${t(MAIL_WINDOW_TEXTS.year)} ${l.year}`;

export function MailDialog({ mail }: { mail: MailService }) {
  const { ui, sound } = useServices();
  const { letters } = useStore(mail.store);
  const [filter, setFilter] = useState<Filter>('all');
  const [chosen, setChosen] = useState<string | null>(null);
  const [confirming, setConfirming] = useState(false);
  const [busy, setBusy] = useState(false);
  const shown = letters.filter((l) => filter === 'all' || (filter === 'requests') === (l.kind === 'request'));
  const letter = letters.find((l) => l.id === chosen) ?? null;
  // the team's letters are asked for whenever the mailbox opens
  useEffect(() => void mail.fetchStaffLetters(), [mail]);

  const choose = (id: string) => {
    sound.play('click');
    const opened = mail.open(id);
    if (opened === 'loading') ui.showToast(MAIL_TEXTS.farmLoading);
    else if (opened === 'missing') ui.showToast(MAIL_TEXTS.openFailed);
    else setChosen(id);
    setConfirming(false);
  };
  const claim = async (id: string) => {
    sound.play('click');
    setBusy(true);
    try {
      await mail.claim(id);
    } finally {
      setBusy(false);
    }
  };

  return (
    <DialogFrame title={t(MAIL_WINDOW_TEXTS.title)} onClose={() => ui.openStation(null)} width={46} testId="mail-dialog">
      <TabStrip<Filter> tabs={FILTERS} selected={filter} onSelect={(id) => setFilter(id)} class="mail-tabs" testId="mail-filter" />
      <div class="mail-layout">
        <ul class="mail-list" aria-label={t(MAIL_WINDOW_TEXTS.title)}>
          {shown.length === 0 && <li class="muted mail-empty">{t(filter === 'requests' ? MAIL_WINDOW_TEXTS.noRequests : MAIL_WINDOW_TEXTS.empty)}</li>}
          {shown.map((l) => (
            <li key={l.id}>
              <button class={`mail-row ${l.id === chosen ? 'on' : ''} ${l.read ? '' : 'unread'}`} data-testid={`mail-letter-${l.id}`} onClick={() => choose(l.id)}>
                <span class="mail-stamp" aria-hidden="true">✉</span>
                <span class="mail-row-text">
                  <b>{words(l.subject)}</b>
                  <small>{words(l.senderName)}</small>
                </span>
                {l.attachments.length > 0 && !l.claimed && <span class="mail-clip" aria-hidden="true">🎁</span>}
              </button>
            </li>
          ))}
        </ul>
        <article class="mail-paper" data-testid="mail-reader">
          {!letter && shown.length > 0 && <p class="muted">{t(MAIL_WINDOW_TEXTS.pick)}</p>}
          {letter && (
            <>
              <h3 class="mail-subject">{words(letter.subject)}</h3>
              <p class="mail-meta">
                {t(MAIL_WINDOW_TEXTS.from)} <b>{words(letter.senderName)}</b> · {receivedOn(letter)}
              </p>
              <p class="mail-body" data-testid="mail-body">{words(letter.body)}</p>
              {letter.kind === 'request' && mail.requestStore && <RequestPanel mail={mail} store={mail.requestStore} id={letter.id} />}
              {letter.attachments.length > 0 && (
                <section class="mail-attachments" data-testid="mail-attachments">
                  <h4>{t(letter.claimed ? MAIL_WINDOW_TEXTS.attachmentsClaimed : MAIL_WINDOW_TEXTS.attachments)}</h4>
                  <ul>
                    {letter.attachments.map((a, i) => (
                      <li key={i} class={letter.claimed ? 'taken' : ''}>
                        {a.type === 'gold' && (
                          <>
                            <span class="coin">●</span> {a.amount.toLocaleString()}G
                          </>
                        )}
                        {a.type === 'item' && (
                          <>
                            <ItemIcon itemId={a.itemId} size={28} /> {itemById(a.itemId)?.name ?? a.itemId} ×{a.quantity}
                          </>
                        )}
                        {a.type === 'title' && (
                          <>
                            🎖 {t(MAIL_WINDOW_TEXTS.title_)}: {t(KNOWN_TITLES[a.titleId]!)}
                          </>
                        )}
                      </li>
                    ))}
                  </ul>
                  {!letter.claimed && (
                    <button class="wood-button" data-testid="mail-claim" disabled={busy} onClick={() => void claim(letter.id)}>
                      {t(MAIL_WINDOW_TEXTS.claim)}
                    </button>
                  )}
                </section>
              )}
              {mail.store.canDiscard(letter.id, (id) => mail.requestStore?.isActive(id) ?? false) && !confirming && (
                <button class="wood-button mail-delete" data-testid="mail-delete" onClick={() => setConfirming(true)}>
                  {t(MAIL_WINDOW_TEXTS.delete)}
                </button>
              )}
              {confirming && (
                <div class="mail-confirm" role="alertdialog">
                  <span>{t(MAIL_WINDOW_TEXTS.confirmDelete)}</span>
                  <button
                    class="wood-button"
                    data-testid="mail-delete-yes"
                    onClick={() => {
                      mail.discard(letter.id);
                      setChosen(null);
                      setConfirming(false);
                    }}
                  >
                    {t(MAIL_WINDOW_TEXTS.yesDelete)}
                  </button>
                  <button class="wood-button" data-testid="mail-delete-keep" onClick={() => setConfirming(false)}>
                    {t(MAIL_WINDOW_TEXTS.keep)}
                  </button>
                </div>
              )}
            </>
          )}
        </article>
      </div>
    </DialogFrame>
  );
}

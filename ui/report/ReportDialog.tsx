// The problem report: choose a kind, describe it, review the screenshot and context, send. Opened from the
// Settings' Report section; "Back to settings" returns there.
import { useEffect, useState } from 'preact/hooks';
import { getLanguage, t } from '../../common/text';
import { useServices } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import {
  browserOf,
  contextLine,
  cutDescription,
  descriptionOk,
  DESCRIPTION_MAX,
  DESCRIPTION_MIN,
  osOf,
  REPORT_KINDS,
  REPORT_TEXTS as T,
  sendReport,
  type ReportContext,
  type ReportKind,
  type ReportPort,
  type SendOutcome,
} from './report';

function buildContext(port: ReportPort): ReportContext {
  const agent = typeof navigator === 'undefined' ? '' : navigator.userAgent;
  return {
    version: __QUILLOWMEADE_BUILD__.version,
    platform: port.platform,
    locale: getLanguage(),
    browser: browserOf(agent),
    os: osOf(agent),
    userAgent: agent.slice(0, 300),
    screen: { w: window.screen.width, h: window.screen.height, dpr: window.devicePixelRatio },
    ...port.gameContext(),
    online: typeof navigator === 'undefined' ? true : navigator.onLine,
    at: new Date().toISOString(),
  };
}

export function ReportDialog({ port, initialKind, onBack, onClose }: { port: ReportPort; initialKind: ReportKind | null; onBack(): void; onClose(): void }) {
  const { ui } = useServices();
  const [kind, setKind] = useState<ReportKind | null>(initialKind);
  const [description, setDescription] = useState('');
  const [attach, setAttach] = useState(true);
  const [shot, setShot] = useState<string | null | 'taking'>('taking');
  const [outcome, setOutcome] = useState<SendOutcome | null>(null);
  const [sending, setSending] = useState(false);

  const take = () => {
    setShot('taking');
    void port.screenshot().then(
      (url) => setShot(url),
      () => setShot(null),
    );
  };
  useEffect(take, [port]);

  const send = async () => {
    if (!kind || sending) return;
    setSending(true);
    const result = await sendReport(port, kind, description, buildContext(port), attach && typeof shot === 'string' && shot !== 'taking' ? shot : null);
    setSending(false);
    setOutcome(result);
    if (result === 'sent') ui.showToast(T.sentToast);
  };

  if (outcome === 'sent') {
    return (
      <DialogFrame title={t(T.title)} onClose={onClose} width={50} testId="report-dialog">
        <div class="report-done" data-testid="report-received">
          <h3>{t(T.received)}</h3>
          <p>{t(T.followUp)}</p>
          <div class="button-row">
            <button class="wood-button" data-testid="report-back" onClick={onBack}>
              {t(T.backToSettings)}
            </button>
            <button class="wood-button primary" onClick={onClose}>
              {t(T.close)}
            </button>
          </div>
        </div>
      </DialogFrame>
    );
  }

  const length = description.length;
  const step = !kind ? 0 : !descriptionOk(description) ? 1 : 2;
  const counterRed = description.trim().length >= 1 && description.trim().length < DESCRIPTION_MIN;
  return (
    <DialogFrame title={t(T.title)} onClose={onClose} width={50} testId="report-dialog">
      <ol class="report-steps">
        {T.steps.map((label, i) => (
          <li key={i} class={i === step ? 'on' : i < step ? 'done' : ''}>
            {t(label)}
          </li>
        ))}
      </ol>
      <div class="report-kinds" role="radiogroup">
        {REPORT_KINDS.map((k) => (
          <button key={k} role="radio" aria-checked={kind === k} class={`report-kind ${kind === k ? 'on' : ''}`} data-testid={`report-kind-${k}`} onClick={() => setKind(k)}>
            <b>{t(T.kinds[k][0])}</b>
            <small>{t(T.kinds[k][1])}</small>
          </button>
        ))}
      </div>
      <textarea
        class="report-text"
        rows={5}
        maxLength={DESCRIPTION_MAX}
        value={description}
        data-testid="report-description"
        onInput={(e) => setDescription(cutDescription((e.target as HTMLTextAreaElement).value))}
      />
      <p class={`report-counter ${counterRed ? 'bad' : ''}`} data-testid="report-counter">
        {length}/{DESCRIPTION_MAX}
      </p>
      <div class="report-shot">
        {shot === 'taking' ? null : shot ? <img src={shot} alt="" data-testid="report-screenshot" /> : <p class="muted">{t(T.noScreenshot)}</p>}
        <button class="wood-button" onClick={take} disabled={shot === 'taking'}>
          {t(T.retake)}
        </button>
        <label class="switch-row">
          <span>{t(T.attach)}</span>
          <input type="checkbox" checked={attach} data-testid="report-attach" onChange={(e) => setAttach((e.target as HTMLInputElement).checked)} />
        </label>
      </div>
      <p class="muted small" data-testid="report-context">
        {contextLine(buildContext(port))}
      </p>
      {outcome && (
        <p class="error-line" role="alert" data-testid="report-error">
          {t(T.outcomes[outcome])}
        </p>
      )}
      <div class="button-row">
        <button class="wood-button" onClick={onBack}>
          {t(T.backToSettings)}
        </button>
        <button class="wood-button primary" disabled={!kind || sending} data-testid="report-send" onClick={() => void send()}>
          {t(T.send)}
        </button>
      </div>
    </DialogFrame>
  );
}

// What the launcher shows of an app update: the banner above the status bar, the big button's label
// and what it does, and the App updates panel's rows. Pure functions of the controller's snapshot.
import { formatSize } from '../../common/size';
import { text, type Text } from '../../common/text';
import { allowsRetry, type AppUpdateSnapshot, type PrimaryAction, type Requirement } from './AppUpdateController';
import { failureMessage, shortStatus } from './texts';

export const BANNER_TEXTS = {
  pleaseUpdate: text('กรุณาอัปเดตเกมก่อนเข้าเล่น', 'Please update the game before playing'),
  verifying: text('กำลังตรวจสอบลายเซ็นของอัปเดต…', 'Verifying the update’s signature…'),
  installing: text(
    'กำลังติดตั้ง… ต้องเริ่มเกมใหม่: ตัวเปิดเกมจะปิดและเปิดขึ้นมาเองในไม่กี่วินาที',
    'Installing… A restart is required: the launcher closes and opens again by itself in a few seconds',
  ),
  offline: text('ออฟไลน์อยู่ เชื่อมต่ออินเทอร์เน็ตแล้วกดตรวจสอบอีกครั้ง', 'You are offline: connect, then check again'),
  updateNow: text('อัปเดตตอนนี้', 'Update now'),
  retry: text('ลองใหม่', 'Retry'),
  cancel: text('ยกเลิก', 'Cancel'),
  play: text('เล่นเกม', 'PLAY'),
  updating: text('กำลังอัปเดต', 'Updating'),
  verifyingShort: text('กำลังตรวจสอบ…', 'Verifying…'),
  installingShort: text('กำลังติดตั้ง…', 'Installing…'),
  checkAgain: text('ตรวจสอบอีกครั้ง', 'Check again'),
  checking: text('กำลังตรวจสอบ…', 'Checking…'),
  rolledBack: (v: string) =>
    text(`เวอร์ชัน ${v} เปิดไม่ขึ้น จึงกลับไปใช้เวอร์ชันเดิมแล้ว`, `Version ${v} did not start, so the previous version was put back`),
};

const joined = (a: Text, b: Text): Text => text(`${a.th} · ${b.th}`, `${a.en} · ${b.en}`);

export interface Banner {
  readonly tone: 'red' | 'amber';
  readonly main: Text;
  /** Downloading: the bytes (and percent when the total is known); the bar pulses without a percent. */
  readonly progress: { readonly amounts: string; readonly percent: number | null } | null;
  readonly requirement: Text | null;
  readonly notes: { readonly title: Text; readonly body: string } | null;
  readonly button: 'update' | 'retry' | 'cancel' | null;
}

/** The banner for a snapshot, or null when there is nothing to say. */
export function updateBanner(snapshot: AppUpdateSnapshot, inForce: Requirement | null): Banner | null {
  const s = snapshot.status;
  const failedInstall = s.state === 'failed' && s.during === 'install';
  const shown = inForce !== null || failedInstall || ['available', 'downloading', 'verifying', 'installing'].includes(s.state);
  if (!shown) return null;
  const mandatory = inForce !== null;
  let main: Text = BANNER_TEXTS.pleaseUpdate;
  let progress: Banner['progress'] = null;
  if (s.state === 'downloading') {
    main = text(`กำลังดาวน์โหลดเวอร์ชัน ${s.release.version}`, `Downloading version ${s.release.version}`);
    const percent = s.total ? Math.min(100, Math.max(0, Math.floor((s.downloaded / s.total) * 100))) : null;
    progress = {
      amounts: s.total ? `${formatSize(s.downloaded)} / ${formatSize(s.total)} (${percent}%)` : formatSize(s.downloaded),
      percent,
    };
  } else if (s.state === 'verifying') {
    main = BANNER_TEXTS.verifying;
  } else if (s.state === 'installing') {
    main = BANNER_TEXTS.installing;
  } else if (s.state === 'failed') {
    const failure = s.rolledBack && s.release ? BANNER_TEXTS.rolledBack(s.release.version) : failureMessage(s.kind);
    main = mandatory ? joined(BANNER_TEXTS.pleaseUpdate, failure) : failure;
  } else if (s.state === 'available' && !mandatory) {
    main = text(
      `มีเวอร์ชันใหม่ ${s.release.version} (ตอนนี้ ${snapshot.currentVersion}) เล่นต่อได้ หรืออัปเดตเลย`,
      `Version ${s.release.version} is available (you have ${snapshot.currentVersion}). Play on, or update now`,
    );
  } else if (s.state === 'offline') {
    main = joined(BANNER_TEXTS.pleaseUpdate, BANNER_TEXTS.offline);
  }
  const release = s.state === 'available' || s.state === 'failed' ? s.release : null;
  const notes = release?.notes
    ? {
        title: release.date
          ? text(`มีอะไรใหม่ในเวอร์ชัน ${release.version} · ${release.date.slice(0, 10)}`, `What’s new in ${release.version} · ${release.date.slice(0, 10)}`)
          : text(`มีอะไรใหม่ในเวอร์ชัน ${release.version}`, `What’s new in ${release.version}`),
        body: release.notes,
      }
    : null;
  let button: Banner['button'] = null;
  if (s.state === 'downloading') button = 'cancel';
  else if (!mandatory && s.state === 'available') button = 'update';
  else if (!mandatory && failedInstall && allowsRetry(s.kind)) button = 'retry';
  return {
    tone: mandatory || s.state === 'failed' ? 'red' : 'amber',
    main,
    progress,
    requirement: inForce
      ? text(`เวอร์ชันปัจจุบัน ${snapshot.currentVersion} · ต้องการ ${inForce.version} ขึ้นไป`, `Installed ${snapshot.currentVersion} · required ${inForce.version} or newer`)
      : null,
    notes,
    button,
  };
}

export interface PrimaryButton {
  readonly label: Text;
  readonly disabled: boolean;
  readonly does: 'play' | 'install' | 'check' | null;
}

/** The launcher's big button for the update controller's primary action; Play also needs playable content. */
export function primaryButton(action: PrimaryAction, contentPlayable: boolean): PrimaryButton {
  switch (action.kind) {
    case 'play':
      return { label: BANNER_TEXTS.play, disabled: !contentPlayable, does: 'play' };
    case 'update':
      return { label: BANNER_TEXTS.updateNow, disabled: false, does: 'install' };
    case 'updating': {
      if (action.phase === 'verifying') return { label: BANNER_TEXTS.verifyingShort, disabled: true, does: null };
      if (action.phase === 'installing') return { label: BANNER_TEXTS.installingShort, disabled: true, does: null };
      const more = action.percent === null ? '…' : ` ${action.percent}%`;
      return { label: text(`${BANNER_TEXTS.updating.th}${more}`, `${BANNER_TEXTS.updating.en}${more}`), disabled: true, does: null };
    }
    case 'recheck':
      return action.reason === 'checking'
        ? { label: BANNER_TEXTS.checking, disabled: true, does: null }
        : { label: BANNER_TEXTS.checkAgain, disabled: false, does: 'check' };
  }
}

/** The App updates panel's status row: the failure message when failed, else the short status. */
export function panelStatus(snapshot: AppUpdateSnapshot): Text {
  const s = snapshot.status;
  if (s.state !== 'failed') return shortStatus(snapshot);
  if (s.rolledBack && s.release) return BANNER_TEXTS.rolledBack(s.release.version);
  return failureMessage(s.kind);
}

/** The latest version known: the offered release, the running one when up to date, else unknown. */
export function latestVersion(snapshot: AppUpdateSnapshot): string {
  const s = snapshot.status;
  if (s.state === 'up-to-date') return snapshot.currentVersion;
  if ('release' in s && s.release) return s.release.version;
  return '—';
}

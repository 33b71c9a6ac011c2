// What the launcher's content status bar and the Game files row show for a content snapshot: the
// status line and its tone, the progress line, the link (Retry or Check again) and the bar's fill.
import { formatSize } from '../../common/size';
import { text, type Text } from '../../common/text';
import type { ContentSnapshot } from '../content/ContentController';

export type Tone = 'good' | 'warn' | 'bad' | 'busy';
export type BarFill = { readonly kind: 'pulse' } | { readonly kind: 'fill'; readonly percent: number };

export interface ContentLine {
  readonly tone: Tone;
  readonly status: Text;
  /** While downloading the bytes, speed and files; otherwise what this session downloaded, if anything. */
  readonly progress: Text | null;
  readonly action: 'retry' | 'recheck' | null;
  readonly bar: BarFill;
  readonly ready: boolean;
  /** An automatic retry is waiting: the line is redrawn for its countdown. */
  readonly counting: boolean;
}

export const CONTENT_TEXTS = {
  idle: text('พร้อมตรวจสอบอัปเดต', 'Ready to check for updates'),
  checking: text('กำลังตรวจสอบอัปเดต…', 'Checking for updates…'),
  checkingAgain: text('กำลังลองใหม่: ตรวจสอบอัปเดต…', 'Retrying: checking for updates…'),
  retrying: text('กำลังลองใหม่…', 'Retrying…'),
  downloading: text('กำลังดาวน์โหลดอัปเดต…', 'Downloading update…'),
  verifying: text('กำลังตรวจสอบความถูกต้องของไฟล์…', 'Verifying files…'),
  applying: text('กำลังติดตั้งอัปเดต…', 'Applying update…'),
  installed: text('อัปเดตเสร็จแล้ว พร้อมเล่น', 'Update installed. Ready to play'),
  upToDate: text('เกมเวอร์ชันล่าสุดแล้ว พร้อมเล่น', 'Up to date. Ready to play'),
  offlineBuiltIn: text('ออฟไลน์: ใช้ไฟล์ที่ติดตั้งมากับเกม', 'Offline: using the files installed with the game'),
  offlineVerified: text('ออฟไลน์: ใช้ไฟล์ที่ตรวจสอบแล้วในเครื่อง', 'Offline: using the verified files on this PC'),
  retry: text('ลองใหม่', 'Retry'),
  checkAgain: text('ตรวจสอบอีกครั้ง', 'Check again'),
  error: text('ผิดพลาด', 'Error'),
};

const failedLine = (snapshot: ContentSnapshot, secondsLeft: number | null): Text => {
  const kept = snapshot.playable?.source === 'verified' ? snapshot.playable.version : null;
  const th = `อัปเดตไม่สำเร็จ (${kept ? `ใช้เวอร์ชันเดิม ${kept}` : 'ใช้ไฟล์ที่ติดตั้งมากับเกม'})`;
  const en = `Update failed (${kept ? `keeping version ${kept}` : 'using the installed files'})`;
  return secondsLeft === null ? text(th, en) : text(`${th} · ลองใหม่ใน ${secondsLeft} วิ`, `${en} · retrying in ${secondsLeft}s`);
};

/** The status bar for a snapshot at `now` (ms, the controller's clock); null: no content delivery in this build. */
export function contentLine(snapshot: ContentSnapshot | null, now: number): ContentLine {
  const line = (tone: Tone, status: Text, more: Partial<ContentLine> = {}): ContentLine => ({
    tone,
    status,
    progress: snapshot && snapshot.downloadedBytes > 0 ? text(`ดาวน์โหลดรอบนี้ ${formatSize(snapshot.downloadedBytes)}`, `Downloaded this session: ${formatSize(snapshot.downloadedBytes)}`) : null,
    action: null,
    bar: { kind: 'fill', percent: 0 },
    ready: false,
    counting: false,
    ...more,
  });
  if (!snapshot) return line('warn', CONTENT_TEXTS.offlineBuiltIn, { bar: { kind: 'fill', percent: 100 } });
  const s = snapshot.status;
  const pulse: BarFill = { kind: 'pulse' };
  switch (s.state) {
    case 'idle':
      return line('warn', CONTENT_TEXTS.idle, { action: 'recheck' });
    case 'checking':
      return line('busy', s.retry ? CONTENT_TEXTS.checkingAgain : CONTENT_TEXTS.checking, { bar: pulse });
    case 'retrying':
      return line('busy', CONTENT_TEXTS.retrying, { bar: pulse });
    case 'verifying':
      return line('busy', CONTENT_TEXTS.verifying, { bar: pulse });
    case 'applying':
      return line('busy', CONTENT_TEXTS.applying, { bar: pulse });
    case 'downloading': {
      const p = s.progress;
      const percent = p.totalBytes > 0 ? Math.min(100, Math.floor((p.doneBytes / p.totalBytes) * 100)) : 0;
      const speed = s.bytesPerSecond === null ? '—' : formatSize(s.bytesPerSecond);
      const amounts = `${formatSize(p.doneBytes)} / ${formatSize(p.totalBytes)} (${percent}%) · ${speed}/s · ${p.doneFiles}/${p.totalFiles}`;
      return line('busy', CONTENT_TEXTS.downloading, {
        progress: text(`${amounts} ไฟล์`, `${amounts} files`),
        bar: { kind: 'fill', percent },
      });
    }
    case 'ready':
      return line('good', s.source === 'update' ? CONTENT_TEXTS.installed : CONTENT_TEXTS.upToDate, {
        action: 'recheck',
        bar: { kind: 'fill', percent: 100 },
        ready: true,
      });
    case 'offline':
      return line('warn', snapshot.playable?.source === 'verified' ? CONTENT_TEXTS.offlineVerified : CONTENT_TEXTS.offlineBuiltIn, { action: 'retry' });
    case 'error': {
      const left = s.nextRetryAt === null ? null : Math.max(0, Math.ceil((s.nextRetryAt - now) / 1000));
      return line('bad', failedLine(snapshot, left), { action: 'retry', counting: left !== null });
    }
  }
}

export type FilesState =
  | { readonly kind: 'builtin' }
  | { readonly kind: 'ready' }
  | { readonly kind: 'offline' }
  | { readonly kind: 'idle' }
  | { readonly kind: 'checking' }
  | { readonly kind: 'error'; readonly message: string };

/** The Game files row of the server status panel; builtin when this build has no content delivery. */
export function filesState(snapshot: ContentSnapshot | null): FilesState {
  if (!snapshot) return { kind: 'builtin' };
  const s = snapshot.status;
  if (s.state === 'ready' || s.state === 'offline' || s.state === 'idle') return { kind: s.state };
  if (s.state === 'error') return { kind: 'error', message: s.message };
  return { kind: 'checking' };
}

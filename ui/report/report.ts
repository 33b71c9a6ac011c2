// A problem report: its kinds, the description's limits, the context attached to it, the screenshot's
// size ladder, and how a failed send is worded.
import { text, type Text } from '../../common/text';

export const REPORT_KINDS = ['bug', 'display', 'performance', 'gameplay', 'account', 'other'] as const;
export type ReportKind = (typeof REPORT_KINDS)[number];

export const DESCRIPTION_MIN = 5;
export const DESCRIPTION_MAX = 2000;
export const SCREENSHOT_MAX_WIDTH = 960;
export const SCREENSHOT_MAX_CHARS = 600_000;
export const SCREENSHOT_QUALITIES = [0.7, 0.5, 0.35] as const;
export const SCREENSHOT_WAIT_MS = 3000;

export type SendOutcome = 'sent' | 'offline' | 'too_many' | 'invalid' | 'failed';

/** What the report needs from the backend and the game (wired by the shell). */
export interface ReportPort {
  /** False without a backend client or while the browser is offline. */
  canSend(): boolean;
  submit(report: { category: ReportKind; description: string; context: ReportContext; screenshot: string | null }): Promise<{ error: unknown }>;
  /** The game's picture as a data URL, or null. */
  screenshot(): Promise<string | null>;
  /** The game's side of the context. */
  gameContext(): Pick<ReportContext, 'location' | 'indoors' | 'onIsland' | 'gold'>;
  platform: string;
}

export interface ReportContext {
  version: string;
  platform: string;
  locale: string;
  browser: string;
  os: string;
  userAgent: string;
  screen: { w: number; h: number; dpr: number };
  location: string | null;
  indoors: boolean;
  onIsland: boolean;
  gold: number;
  online: boolean;
  at: string;
}

/** The description as typed, cut at the limit. */
export const cutDescription = (typed: string): string => typed.slice(0, DESCRIPTION_MAX);

export function descriptionOk(description: string): boolean {
  const length = description.trim().length;
  return length >= DESCRIPTION_MIN && length <= DESCRIPTION_MAX;
}

/** Checks, sends and words the answer. */
export async function sendReport(port: ReportPort, kind: ReportKind, description: string, context: ReportContext, screenshot: string | null): Promise<SendOutcome> {
  const trimmed = description.trim();
  if (!descriptionOk(trimmed)) return 'invalid';
  if (!port.canSend()) return 'offline';
  try {
    const { error } = await port.submit({ category: kind, description: trimmed, context, screenshot });
    return error ? classifyReportError(error) : 'sent';
  } catch (error) {
    return classifyReportError(error);
  }
}

export function classifyReportError(error: unknown): SendOutcome {
  const message = typeof error === 'string' ? error : error && typeof error === 'object' && 'message' in error ? String(error.message) : '';
  if (message.includes('too_many_reports')) return 'too_many';
  if (/invalid_|too_short|too_long/.test(message)) return 'invalid';
  return 'failed';
}

/** The browser's name and major version, checked in this order. */
export function browserOf(userAgent: string): string {
  const rules: Array<[string, RegExp]> = [
    ['Edge', /Edg(?:e|A|iOS)?\/(\d+)/],
    ['Opera', /(?:OPR|Opera)\/(\d+)/],
    ['Samsung Internet', /SamsungBrowser\/(\d+)/],
    ['Firefox', /(?:Firefox|FxiOS)\/(\d+)/],
    ['Chrome', /(?:Chrome|CriOS)\/(\d+)/],
    ['Safari', /Version\/(\d+).*Safari/],
  ];
  for (const [name, pattern] of rules) {
    const match = pattern.exec(userAgent);
    if (match) return `${name} ${match[1]}`;
  }
  return 'Unknown';
}

export function osOf(userAgent: string): string {
  if (/Windows/.test(userAgent)) return 'Windows';
  if (/Android/.test(userAgent)) return 'Android';
  if (/iPhone|iPad|iPod/.test(userAgent)) return 'iOS';
  if (/Mac OS X/.test(userAgent)) return 'macOS';
  if (/Linux/.test(userAgent)) return 'Linux';
  return 'Unknown';
}

/** The one-line summary shown under the form: version | platform | browser | device | time. */
export const contextLine = (c: ReportContext): string => [c.version, c.platform, c.browser, `${c.os} ${c.screen.w}×${c.screen.h}`, c.at].join(' | ');

/** The first JPEG quality whose data URL fits, or null when none does. */
export function fitScreenshot(encode: (quality: number) => string | null): string | null {
  for (const quality of SCREENSHOT_QUALITIES) {
    const url = encode(quality);
    if (url && url.length <= SCREENSHOT_MAX_CHARS) return url;
  }
  return null;
}

export const REPORT_TEXTS = {
  title: text('แจ้งปัญหา', 'Report a problem'),
  steps: [text('เลือกประเภท', 'Choose a kind'), text('รายละเอียด', 'Details'), text('ตรวจสอบ', 'Review')] as const,
  kinds: {
    bug: [text('บั๊ก / เกมค้าง', 'Bug / crash'), text('มีบางอย่างไม่ทำงาน', 'Something does not work')],
    display: [text('ภาพ / หน้าจอ', 'Graphics / display'), text('มีบางอย่างแสดงผิด', 'Something looks wrong')],
    performance: [text('กระตุก / ช้า / ค้าง', 'Lag / slow / frozen'), text('เฟรมเรตต่ำ เชื่อมต่อมีปัญหา', 'Low frame rate, connection trouble')],
    gameplay: [text('เควส / ระบบเกม', 'Quests / gameplay'), text('เควสติด ระบบบางอย่างไม่ทำงาน', 'A quest is stuck, a system fails')],
    account: [text('บัญชี / เซฟหาย', 'Account / lost save'), text('เข้าสู่ระบบไม่ได้ ความคืบหน้าหาย', 'Cannot sign in, progress lost')],
    other: [text('อื่น ๆ / ข้อเสนอแนะ', 'Other / suggestion'), text('เรื่องอื่น หรือไอเดีย', 'Anything else, or an idea')],
  } satisfies Record<ReportKind, [Text, Text]>,
  retake: text('เปลี่ยนภาพ', 'Retake'),
  noScreenshot: text('ถ่ายภาพหน้าจอไม่ได้', 'No screenshot available'),
  attach: text('แนบภาพหน้าจอเกม', 'Attach a screenshot of the game'),
  send: text('ส่งรายงาน', 'Send report'),
  outcomes: {
    offline: text('ตอนนี้ออฟไลน์อยู่ ลองส่งอีกครั้งเมื่อต่อเน็ตได้', 'You are offline. Try again once you are connected.'),
    too_many: text('ส่งรายงานถี่เกินไป รอสักครู่แล้วลองใหม่', 'Too many reports in a short time. Please wait a moment.'),
    invalid: text('เขียนรายละเอียดอย่างน้อย 5 ตัวอักษร', 'Write at least 5 characters.'),
    failed: text('ส่งไม่สำเร็จ ลองใหม่อีกครั้ง', 'Could not send. Please try again.'),
  },
  sentToast: text('ส่งรายงานแล้ว ขอบคุณที่ช่วยแจ้งนะ!', 'Report sent. Thank you!'),
  received: text('ได้รับรายงานแล้ว ขอบคุณมากนะ!', 'Report received. Thank you!'),
  followUp: text('ทีมงานจะตรวจสอบและแก้ไขให้เร็วที่สุด', 'The team will look into it as soon as possible.'),
  backToSettings: text('กลับไปตั้งค่า', 'Back to settings'),
  close: text('ปิด', 'Close'),
};

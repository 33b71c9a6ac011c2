// Whether the game is open to players: the backend's launch status, the closed state derived from it, the
// closed board's words, and when to ask again.

import type { SupabaseClient } from '@supabase/supabase-js';
import { t, type Language, type Text } from '../../common/text';
import { TITLE_TEXTS } from './texts';

export interface ClosedInfo {
  reason: string;
  messageTh: string | null;
  messageEn: string | null;
  /** When the game opens again (as the server wrote it), or null. */
  until: string | null;
}

export interface LaunchStatus {
  serverNow: string;
  opensAt: string;
  isOpen: boolean;
  canEnter: boolean;
  closed: ClosedInfo | null;
}

export const STATUS_POLL_MS = 30_000;
/** The next ask after the announced opening time. */
export const AFTER_UNTIL_MS = 1_500;
/** The longest delay a timer can hold. */
const MAX_TIMER_MS = 2 ** 31 - 1;

const optionalText = (value: unknown): string | null => (typeof value === 'string' && value !== '' ? value : null);

/** A status missing any of the four required fields counts as no status. */
export function parseLaunchStatus(value: unknown): LaunchStatus | null {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return null;
  const v = value as Record<string, unknown>;
  if (typeof v.serverNow !== 'string' || typeof v.opensAt !== 'string' || typeof v.isOpen !== 'boolean' || typeof v.canEnter !== 'boolean') return null;
  let closed: ClosedInfo | null = null;
  if (typeof v.closed === 'object' && v.closed !== null && !Array.isArray(v.closed)) {
    const c = v.closed as Record<string, unknown>;
    closed = { reason: optionalText(c.reason) ?? 'other', messageTh: optionalText(c.messageTh), messageEn: optionalText(c.messageEn), until: optionalText(c.until) };
  }
  return { serverNow: v.serverNow, opensAt: v.opensAt, isOpen: v.isOpen, canEnter: v.canEnter, closed };
}

/** None (null) when there is no status or the player may enter; else why the game is closed. */
export function closedState(status: LaunchStatus | null): ClosedInfo | null {
  if (!status || status.canEnter) return null;
  return status.closed ?? { reason: 'coming_soon', messageTh: null, messageEn: null, until: status.isOpen ? null : status.opensAt };
}

/** Staff entering a game that is closed to players. */
export const enteringAsStaff = (status: LaunchStatus | null): boolean => !!status && status.canEnter && status.closed !== null;

/** Asks the backend; any failure or another shape is no status. */
export async function fetchLaunchStatus(client: SupabaseClient | null): Promise<LaunchStatus | null> {
  if (!client) return null;
  try {
    const { data, error } = await client.rpc('beta_launch_status');
    return error ? null : parseLaunchStatus(data);
  } catch {
    return null;
  }
}

const TITLES: Record<string, Text> = { maintenance: TITLE_TEXTS.closedMaintenance, coming_soon: TITLE_TEXTS.closedComingSoon };
const MESSAGES: Record<string, Text> = { maintenance: TITLE_TEXTS.closedMaintenanceMessage, coming_soon: TITLE_TEXTS.closedComingSoonMessage };

/** The date and time in Thailand: a long date and a short time, British style in English, Thai style in Thai. */
export function thailandTime(iso: string, language: Language): string | null {
  const at = new Date(iso);
  if (Number.isNaN(at.getTime())) return null;
  const formatted = new Intl.DateTimeFormat(language === 'en' ? 'en-GB' : 'th-TH', { timeZone: 'Asia/Bangkok', dateStyle: 'long', timeStyle: 'short' }).format(at);
  return formatted + t(TITLE_TEXTS.thailandTime, language);
}

/** The closed board's title, message and "opens again" line. */
export function closedBoard(closed: ClosedInfo, language: Language): { title: string; message: string; until: string | null } {
  const title = t(TITLES[closed.reason] ?? TITLE_TEXTS.closedOther, language);
  const served = language === 'en' ? (closed.messageEn ?? closed.messageTh) : (closed.messageTh ?? closed.messageEn);
  const message = served ?? t(MESSAGES[closed.reason] ?? TITLE_TEXTS.closedOtherMessage, language);
  const when = closed.until ? thailandTime(closed.until, language) : null;
  return { title, message, until: when ? `${t(TITLE_TEXTS.opensAgain, language)}: ${when}` : null };
}

/** The extra ask 1.5 s after the announced opening, when that is in the future and a timer can hold it. */
export function pollAfterUntil(closed: ClosedInfo | null, now: number): number | null {
  if (!closed?.until) return null;
  const at = Date.parse(closed.until);
  if (Number.isNaN(at) || at <= now) return null;
  const delay = at - now + AFTER_UNTIL_MS;
  return delay < MAX_TIMER_MS ? delay : null;
}

// Which screen the game view opens on, and the watch that sends a player in the game back to the title
// screen when the game closes to players.

import type { KeyValueStorage } from '../../common/container';
import { systemScheduler, type Scheduler } from '../../common/timers';
import { GAME_CLOSED_EVENT } from '../../online/backend/client';
import { OFFLINE_GUEST_KEY } from '../auth/AuthService';
import { closedState, STATUS_POLL_MS, type LaunchStatus } from './launchStatus';

/** Session storage: "1" while the game (not the title screen) is open in this window. */
export const IN_GAME_KEY = 'quillowmeade-in-game';

function read(storage: KeyValueStorage | null, key: string): string | null {
  try {
    return storage?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

export function setInGame(session: KeyValueStorage | null, inGame: boolean): void {
  try {
    if (inGame) session?.setItem(IN_GAME_KEY, '1');
    else session?.removeItem(IN_GAME_KEY);
  } catch {
    // a switched-off storage only means a reload shows the title screen
  }
}

export interface GameViewDecision {
  session: KeyValueStorage | null;
  local: KeyValueStorage | null;
  hasBackend: boolean;
  /** Whether the backend client holds a session (asked only with a backend). */
  hasSession(): Promise<boolean>;
}

/**
 * The game opens directly when this window was already in the game and its player is still there (a session
 * with a backend, the offline guest without one); a stale flag is dropped. Otherwise the title screen.
 */
export async function decideGameView({ session, local, hasBackend, hasSession }: GameViewDecision): Promise<'game' | 'title'> {
  if (read(session, IN_GAME_KEY) !== '1') return 'title';
  let present = false;
  if (hasBackend) {
    try {
      present = await hasSession();
    } catch {
      present = false;
    }
  } else {
    present = read(local, OFFLINE_GUEST_KEY) === '1';
  }
  if (present) return 'game';
  setInGame(session, false);
  return 'title';
}

export interface ClosedWatch {
  fetchStatus(): Promise<LaunchStatus | null>;
  /** The game closed to this player: leave the game for the title screen. */
  onClosed(): void;
  scheduler?: Scheduler;
  /** Where the closed-game signal is heard (the window) and where visibility changes (the document). */
  signals?: Pick<EventTarget, 'addEventListener' | 'removeEventListener'>;
  visibility?: Pick<EventTarget, 'addEventListener' | 'removeEventListener'>;
  isVisible?: () => boolean;
}

/** While the game is open: asks at once, every 30 s, when the page shows again and on the closed-game signal. */
export function watchGameClosed({ fetchStatus, onClosed, scheduler = systemScheduler, signals, visibility, isVisible = () => true }: ClosedWatch): () => void {
  let stopped = false;
  let asking = false;
  const check = async () => {
    if (stopped || asking) return;
    asking = true;
    try {
      const status = await fetchStatus();
      if (!stopped && closedState(status)) {
        stopped = true;
        onClosed();
      }
    } finally {
      asking = false;
    }
  };
  const onVisibility = () => {
    if (isVisible()) void check();
  };
  const onSignal = () => void check();
  const timer = scheduler.setInterval(() => void check(), STATUS_POLL_MS);
  visibility?.addEventListener('visibilitychange', onVisibility);
  signals?.addEventListener(GAME_CLOSED_EVENT, onSignal);
  void check();
  return () => {
    stopped = true;
    scheduler.clearInterval(timer);
    visibility?.removeEventListener('visibilitychange', onVisibility);
    signals?.removeEventListener(GAME_CLOSED_EVENT, onSignal);
  };
}

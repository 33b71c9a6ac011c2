import { describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { GAME_CLOSED_EVENT } from '../../online/backend/client';
import { OFFLINE_GUEST_KEY } from '../auth/AuthService';
import { IN_GAME_KEY, decideGameView, watchGameClosed } from './gameView';
import type { LaunchStatus } from './launchStatus';
import { ManualScheduler } from './testScheduler';

describe('which screen the game view opens on', () => {
  it.each([
    // in game flag, backend, session present, offline guest → screen, flag kept
    ['a new window', null, true, true, false, 'title', false],
    ['a reload in the game, signed in', '1', true, true, false, 'game', true],
    ['a reload in the game, session gone', '1', true, false, false, 'title', false],
    ['a reload in the game, offline guest', '1', false, false, true, 'game', true],
    ['a reload in the game, offline guest left', '1', false, false, false, 'title', false],
  ] as const)('%s', async (_name, flag, hasBackend, present, offlineGuest, screen, kept) => {
    const session = new MemoryStorage();
    const local = new MemoryStorage();
    if (flag) session.setItem(IN_GAME_KEY, flag);
    if (offlineGuest) local.setItem(OFFLINE_GUEST_KEY, '1');
    const hasSession = vi.fn(async () => present);
    expect(await decideGameView({ session, local, hasBackend, hasSession })).toBe(screen);
    expect(session.getItem(IN_GAME_KEY) === '1').toBe(kept);
    if (!hasBackend) expect(hasSession).not.toHaveBeenCalled();
  });
});

describe('the game closing to players while in the game', () => {
  const open: LaunchStatus = { serverNow: 'now', opensAt: 'then', isOpen: true, canEnter: true, closed: null };
  const shut: LaunchStatus = { ...open, canEnter: false, closed: { reason: 'maintenance', messageTh: null, messageEn: null, until: null } };

  it('asks at once, every 30 s, on the closed-game signal and when the page shows again; leaves once when closed', async () => {
    const scheduler = new ManualScheduler();
    const signals = new EventTarget();
    const visibility = new EventTarget();
    let answer: LaunchStatus | null = open;
    const fetchStatus = vi.fn(async () => answer);
    const onClosed = vi.fn();
    const stop = watchGameClosed({ fetchStatus, onClosed, scheduler, signals, visibility });
    await vi.waitFor(() => expect(fetchStatus).toHaveBeenCalledTimes(1));
    scheduler.advance(30_000);
    await vi.waitFor(() => expect(fetchStatus).toHaveBeenCalledTimes(2));
    visibility.dispatchEvent(new Event('visibilitychange'));
    await vi.waitFor(() => expect(fetchStatus).toHaveBeenCalledTimes(3));
    expect(onClosed).not.toHaveBeenCalled();
    answer = shut;
    signals.dispatchEvent(new Event(GAME_CLOSED_EVENT));
    await vi.waitFor(() => expect(onClosed).toHaveBeenCalledTimes(1));
    scheduler.advance(60_000);
    signals.dispatchEvent(new Event(GAME_CLOSED_EVENT));
    await Promise.resolve();
    expect(onClosed).toHaveBeenCalledTimes(1);
    stop();
  });

  it('no status (the backend cannot say) keeps the player in the game', async () => {
    const onClosed = vi.fn();
    const fetchStatus = vi.fn(async () => null);
    const stop = watchGameClosed({ fetchStatus, onClosed, scheduler: new ManualScheduler() });
    await vi.waitFor(() => expect(fetchStatus).toHaveBeenCalled());
    expect(onClosed).not.toHaveBeenCalled();
    stop();
  });
});

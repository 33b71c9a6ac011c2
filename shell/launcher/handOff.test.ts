import { describe, expect, it, vi } from 'vitest';
import { createHandOff, DESKTOP_IN_GAME_KEY, ViewStore } from './handOff';

function setUp(save: () => Promise<void> = async () => {}) {
  const items = new Map<string, string>();
  const session = { getItem: (k: string) => items.get(k) ?? null, setItem: (k: string, v: string) => void items.set(k, v), removeItem: (k: string) => void items.delete(k) };
  const log: string[] = [];
  const view = new ViewStore();
  view.subscribe(() => log.push(`view ${view.getSnapshot()}`));
  const handOff = createHandOff({
    view,
    session,
    setDecorations: async (on) => void log.push(`frame ${on}`),
    saveGame: async () => {
      await save();
      log.push('saved');
    },
    dropGame: () => log.push('dropped'),
    warn: vi.fn(),
  });
  return { items, log, view, handOff };
}

describe('the hand-off between launcher and game', () => {
  it('plays in the system frame, remembers it for a reload, and returns saved and frameless', async () => {
    const { items, log, handOff } = setUp();
    expect(handOff.wasInGame()).toBe(false);
    await handOff.play();
    expect(items.get(DESKTOP_IN_GAME_KEY)).toBe('1');
    expect(handOff.wasInGame()).toBe(true);
    await handOff.backToLauncher();
    expect(log).toEqual(['frame true', 'view game', 'saved', 'frame false', 'view launcher', 'dropped']);
    expect(handOff.wasInGame()).toBe(false);
  });

  it('still returns to the launcher when the last save fails', async () => {
    const { log, handOff } = setUp(() => Promise.reject(new Error('offline')));
    await handOff.play();
    await handOff.backToLauncher();
    expect(log.slice(-3)).toEqual(['frame false', 'view launcher', 'dropped']);
  });
});

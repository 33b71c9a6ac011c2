import { describe, expect, it, vi } from 'vitest';
import { systemScheduler } from '../../common/timers';
import { installDisplay, LAUNCHER_PREFS_KEY, readDisplay } from './display';
import { ExitSteps } from './exit';
import { CLOSE_REQUESTED_EVENT, createDesktopWindow } from './window';

function fakeHost(fullscreen = false) {
  const log: string[] = [];
  const handlers = new Map<string, () => void>();
  const state = { fullscreen };
  const ops = {
    minimize: vi.fn(async () => void log.push('minimize')),
    destroy: vi.fn(async () => void log.push('destroy')),
    isFullscreen: vi.fn(async () => state.fullscreen),
    setFullscreen: vi.fn(async (on: boolean) => void (state.fullscreen = on)),
  };
  const listen = async (event: string, handler: () => void) => void handlers.set(event, handler);
  return { log, handlers, state, ops, listen };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

function memoryStorage(initial: Record<string, string> = {}) {
  const items = new Map(Object.entries(initial));
  return { getItem: (k: string) => items.get(k) ?? null, setItem: (k: string, v: string) => void items.set(k, v), removeItem: (k: string) => void items.delete(k) };
}

describe('the desktop window', () => {
  it('saves before the window ends, once, whether the host or the page asks to close', async () => {
    const host = fakeHost();
    const exit = new ExitSteps(systemScheduler, vi.fn());
    exit.beforeExit(async () => void host.log.push('farm saved'));
    const win = createDesktopWindow({ ops: host.ops, exit, listen: host.listen });
    await settle();
    host.handlers.get(CLOSE_REQUESTED_EVENT)?.(); // the window's own close button
    await win.close(); // and the launcher's ✕ at the same time
    expect(host.log).toEqual(['farm saved', 'destroy']);
  });

  it('tells full-screen changes, F11 toggles them and the choice is kept', async () => {
    const host = fakeHost();
    const storage = memoryStorage();
    const keys = new EventTarget();
    const win = createDesktopWindow({ ops: host.ops, exit: new ExitSteps(), listen: host.listen });
    const stop = installDisplay(win, storage, keys);
    await settle();
    const f11 = () => Object.assign(new Event('keydown', { cancelable: true }), { key: 'F11', repeat: false });
    const press = f11();
    keys.dispatchEvent(press);
    await settle();
    expect(press.defaultPrevented).toBe(true);
    expect(host.state.fullscreen).toBe(true);
    expect(readDisplay(storage)).toBe('fullscreen');

    // the window manager leaves full screen by itself: the next read notices and saves it
    host.state.fullscreen = false;
    await win.isFullscreen();
    expect(readDisplay(storage)).toBe('windowed');
    stop();
  });

  it('applies a saved full screen at start and reads a damaged preference as windowed', async () => {
    const host = fakeHost();
    installDisplay(createDesktopWindow({ ops: host.ops, exit: new ExitSteps(), listen: host.listen }), memoryStorage({ [LAUNCHER_PREFS_KEY]: '{"display":"fullscreen"}' }), new EventTarget());
    await settle();
    expect(host.ops.setFullscreen).toHaveBeenCalledWith(true);
    expect(readDisplay(memoryStorage({ [LAUNCHER_PREFS_KEY]: '{oops' }))).toBe('windowed');
  });
});

// The display preference (windowed or full screen), kept across starts, and F11 to switch it. Every
// change of the window's full-screen state, whatever made it, is saved.
import { isRecord, type KeyValueStorage } from '../../common/container';
import type { DesktopWindow } from './window';

/** Local storage: the launcher's preferences, JSON. */
export const LAUNCHER_PREFS_KEY = 'quillowmeade-launcher';

export type Display = 'windowed' | 'fullscreen';

export function readDisplay(storage: KeyValueStorage | null): Display {
  try {
    const prefs: unknown = JSON.parse(storage?.getItem(LAUNCHER_PREFS_KEY) ?? 'null');
    return isRecord(prefs) && prefs.display === 'fullscreen' ? 'fullscreen' : 'windowed';
  } catch {
    return 'windowed';
  }
}

export function saveDisplay(storage: KeyValueStorage | null, display: Display): void {
  try {
    let prefs: unknown = JSON.parse(storage?.getItem(LAUNCHER_PREFS_KEY) ?? 'null');
    if (!isRecord(prefs)) prefs = {};
    storage?.setItem(LAUNCHER_PREFS_KEY, JSON.stringify({ ...(prefs as object), display }));
  } catch {
    // a switched-off or full storage only forgets the preference
  }
}

/** F11 toggles full screen anywhere in the program; the saved display is applied at once. */
export function installDisplay(win: DesktopWindow, storage: KeyValueStorage | null, keys: Pick<EventTarget, 'addEventListener' | 'removeEventListener'>): () => void {
  const onKey = (event: Event) => {
    const key = event as KeyboardEvent;
    if (key.key !== 'F11') return;
    key.preventDefault();
    if (key.repeat) return;
    void win.isFullscreen().then((on) => win.setFullscreen(!on));
  };
  keys.addEventListener('keydown', onKey);
  const stop = win.onFullscreenChange((on) => saveDisplay(storage, on ? 'fullscreen' : 'windowed'));
  if (readDisplay(storage) === 'fullscreen') void win.setFullscreen(true);
  return () => {
    keys.removeEventListener('keydown', onKey);
    stop();
  };
}

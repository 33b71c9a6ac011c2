// The desktop window's behaviour, installed once when the page boots inside the host: the close that
// saves first, full screen and F11, and the minimized page.
import { openLocalStorage } from '../../common/container';
import { listen, windowOps } from './bridge';
import { installDisplay } from './display';
import { exitSteps } from './exit';
import { installMinimizedPage } from './minimized';
import { createDesktopWindow, type DesktopWindow } from './window';

let installed: DesktopWindow | null = null;

/** The window of this page; null outside the desktop host. */
export function desktopWindow(): DesktopWindow | null {
  return installed;
}

export function installDesktopWindow(): DesktopWindow {
  if (installed) return installed;
  const warn = (message: string, error: unknown) => console.warn(message, error);
  installed = createDesktopWindow({ ops: windowOps, exit: exitSteps, listen, resizes: window, warn });
  installDisplay(installed, openLocalStorage(), window);
  const setMinimized = installMinimizedPage({ doc: document, win: window });
  void listen<boolean>('window-minimized', (minimized) => setMinimized(minimized === true)).catch((error: unknown) =>
    warn('[desktop] the minimized state cannot be heard', error),
  );
  return installed;
}

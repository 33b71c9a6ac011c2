// The desktop window as the rest of the front end sees it: minimize, close (with the last save first),
// full screen with change notices. The host holds its own close button's close and tells the page, which
// runs the same close handling and then ends the window itself.
import type { ExitSteps } from './exit';

/** The host's window operations the adapter needs (a subset of `windowOps`). */
export interface WindowPort {
  minimize(): Promise<unknown>;
  destroy(): Promise<unknown>;
  isFullscreen(): Promise<boolean>;
  setFullscreen(fullscreen: boolean): Promise<unknown>;
}

export interface DesktopWindow {
  minimize(): Promise<void>;
  /** Runs the close handling (exit listeners, last saves within 3 s), then ends the window. */
  close(): Promise<void>;
  /** Reads the window's state again; a change notifies the subscribers. */
  isFullscreen(): Promise<boolean>;
  setFullscreen(fullscreen: boolean): Promise<void>;
  onFullscreenChange(listener: (fullscreen: boolean) => void): () => void;
}

export const CLOSE_REQUESTED_EVENT = 'window-close-requested';

export interface WindowDeps {
  ops: WindowPort;
  exit: ExitSteps;
  /** Host events (the close request). */
  listen(event: string, handler: () => void): Promise<unknown>;
  /** Where resizes are heard (the page's window). */
  resizes?: Pick<EventTarget, 'addEventListener'>;
  warn?(message: string, error: unknown): void;
}

export function createDesktopWindow({ ops, exit, listen, resizes, warn = console.warn }: WindowDeps): DesktopWindow {
  let fullscreen: boolean | null = null;
  let closing: Promise<void> | null = null;
  const listeners = new Set<(fullscreen: boolean) => void>();

  const reread = async (): Promise<boolean> => {
    const now = await ops.isFullscreen();
    if (now !== fullscreen) {
      const first = fullscreen === null;
      fullscreen = now;
      if (!first) for (const listener of [...listeners]) listener(now);
    }
    return now;
  };
  const quietly = (what: string) => (error: unknown) => warn(`[desktop] ${what}`, error);

  const adapter: DesktopWindow = {
    minimize: () => ops.minimize().then(() => undefined),
    close() {
      closing ??= exit.exit().then(async () => {
        await ops.destroy();
      });
      return closing;
    },
    isFullscreen: reread,
    async setFullscreen(on) {
      await ops.setFullscreen(on);
      await reread();
    },
    onFullscreenChange(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
  void reread().catch(quietly('could not read the window state'));
  resizes?.addEventListener('resize', () => void reread().catch(quietly('could not read the window state')));
  void Promise.resolve(listen(CLOSE_REQUESTED_EVENT, () => void adapter.close().catch(quietly('could not close the window')))).catch(
    quietly('the close request cannot be heard'),
  );
  return adapter;
}

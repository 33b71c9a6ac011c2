// The one way web content reaches the desktop host. The host injects `window.__QUILLOWMEADE_BRIDGE__`
// into the main frame; in a plain browser it is absent and every call fails with "no desktop host".

/** What the host injects (see host/src/lib/bridge.js). Errors are plain strings. */
export interface HostBridge {
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): Promise<() => Promise<void>>;
}

declare global {
  interface Window {
    __QUILLOWMEADE_BRIDGE__?: HostBridge;
  }
}

export const NO_HOST = 'no desktop host';

function bridge(): HostBridge | undefined {
  return typeof window === 'undefined' ? undefined : window.__QUILLOWMEADE_BRIDGE__;
}

export function isDesktop(): boolean {
  return bridge() !== undefined;
}

/** Calls a host command. Rejects with the host's error text (a string), whose kind word precedes the first colon. */
export async function invoke<T>(command: string, args?: Record<string, unknown>): Promise<T> {
  const host = bridge();
  if (!host) throw NO_HOST;
  return (await host.invoke(command, args)) as T;
}

/** Subscribes to a host event; the returned function unsubscribes. */
export async function listen<T>(event: string, handler: (payload: T) => void): Promise<() => Promise<void>> {
  const host = bridge();
  if (!host) throw NO_HOST;
  return host.listen(event, (payload) => handler(payload as T));
}

/** Classifies a host error by the text before its first colon ("refused", "busy", "none", …). */
export function errorKind(error: unknown): string {
  const text = typeof error === 'string' ? error : error instanceof Error ? error.message : String(error);
  const colon = text.indexOf(':');
  return colon < 0 ? text : text.slice(0, colon);
}

export interface DesktopInfo {
  version: string;
  flavor: string;
}

export const desktopInfo = () => invoke<DesktopInfo>('desktop_info');
export const openExternal = (url: string) => invoke<null>('open_external', { url });
export const openInstallFolder = () => invoke<null>('open_install_folder');

/** Window operations granted to the main window. */
export const windowOps = {
  close: () => invoke<null>('window:close'),
  destroy: () => invoke<null>('window:destroy'),
  minimize: () => invoke<null>('window:minimize'),
  toggleMaximize: () => invoke<null>('window:toggle_maximize'),
  isFullscreen: () => invoke<boolean>('window:is_fullscreen'),
  setFullscreen: (fullscreen: boolean) => invoke<null>('window:set_fullscreen', { fullscreen }),
  setDecorations: (decorations: boolean) => invoke<null>('window:set_decorations', { decorations }),
  startDragging: () => invoke<null>('window:start_dragging'),
};

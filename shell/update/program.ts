// The app-update controller in the running program: one per page, desktop builds only (the host owns
// the release channel), checked once when the launcher starts and again when the network returns.
import { openLocalStorage } from '../../common/container';
import { invoke, isDesktop, listen } from '../desktop/bridge';
import { exitSteps } from '../desktop/exit';
import { AppUpdateController } from './AppUpdateController';

const MEMORY = new Map<string, string>();
const memoryStorage = {
  getItem: (key: string) => MEMORY.get(key) ?? null,
  setItem: (key: string, value: string) => void MEMORY.set(key, value),
  removeItem: (key: string) => void MEMORY.delete(key),
};

let controller: AppUpdateController | null = null;

export function startAppUpdates(): AppUpdateController | null {
  if (controller || !isDesktop()) return controller;
  controller = new AppUpdateController({
    currentVersion: __QUILLOWMEADE_BUILD__.version,
    host: { invoke: (command) => invoke(command), listen: (event, handler) => listen(event, handler) },
    storage: openLocalStorage() ?? memoryStorage,
    online: () => (typeof navigator === 'undefined' ? true : navigator.onLine),
    // the game's pending saves are written before the program is replaced
    beforeInstall: () => exitSteps.runSaves(),
  });
  void controller.check();
  return controller;
}

/** The channel the host's updater follows, or null when the build has no update endpoint. */
export async function appUpdateChannel(): Promise<string | null> {
  try {
    const info = await invoke<{ endpoint: string | null; channel: string }>('app_update_info');
    return info.endpoint ? info.channel : null;
  } catch {
    return null;
  }
}

// The page's sign-in service, wired to the build's backend client, the page's storages and the desktop host.

import { openLocalStorage, type KeyValueStorage } from '../../common/container';
import { createProviderClient, getBackendClient } from '../../online/backend/client';
import { backendConfig } from '../../online/backend/config';
import { invoke, openExternal } from '../desktop/bridge';
import { AuthService, type HostSignIn } from './AuthService';

/** The host's loopback listener and link opener, through the bridge. */
export const desktopHostSignIn: HostSignIn = {
  listen: (state) => invoke<number>('oauth_listen', { state }),
  wait: () => invoke<string>('oauth_wait'),
  openExternal: (url) => openExternal(url),
};

function openSessionStorage(): KeyValueStorage | null {
  try {
    return typeof sessionStorage === 'undefined' ? null : sessionStorage;
  } catch {
    return null;
  }
}

let service: AuthService | null = null;

/** The page's one sign-in service. */
export function getAuthService(): AuthService {
  if (!service) {
    const config = backendConfig();
    service = new AuthService({
      client: getBackendClient(),
      config,
      local: openLocalStorage(),
      session: openSessionStorage(),
      host: desktopHostSignIn,
      ...(config ? { providerClient: () => createProviderClient(config) } : {}),
    });
  }
  return service;
}

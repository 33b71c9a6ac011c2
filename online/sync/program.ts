// The program's online farm: the connector for the program's farm manager, built from the page's backend
// client, the owner id the game view hands over (from its sign-in service), the world authority and the
// HUD's save status. The farm program passes it as `connectOnline`; `startOnlineFarm` adds what only the
// online loop needs (the account watch, the return from the back-forward cache); `showFarmStatus` keeps the
// HUD's save status in step with the farm.

import { openLocalStorage } from '../../common/container';
import type { Unsubscribe } from '../../common/store';
import { getBackendClient } from '../backend/client';
import { backendConfig } from '../backend/config';
import { worldAuthority } from '../backend/worldAuthority';
import { linkStatus, onlineConnector, watchAccount, type FarmManagerLike, type OnlineService } from './connect';
import type { FarmSync } from './FarmSync';
import { installCacheReturn } from './lifecycle';
import { syncStatus } from './SyncStatusStore';

let currentLoop: FarmSync | null = null;

/** The online loop of the signed-in owner, or null while offline or connecting. */
export const currentFarmSync = (): FarmSync | null => currentLoop;

export interface ProgramConnectorOptions {
  /** The owner id of the signed-in account (anonymous sign-in when there is none). */
  ownerId(): Promise<string>;
  services?: readonly OnlineService[];
  serverNow?(ms: number): void;
  deliverOwedRewards?(): void;
}

export function programConnector(options: ProgramConnectorOptions): ReturnType<typeof onlineConnector> {
  return onlineConnector({
    client: getBackendClient(),
    config: backendConfig(),
    status: syncStatus,
    storage: openLocalStorage(),
    world: worldAuthority,
    onLoop: (loop) => {
      currentLoop = loop;
    },
    ...options,
  });
}

/** The HUD's save status kept in step with the program's farm, online or on the device; answers the remover. */
export function showFarmStatus(farm: FarmManagerLike): Unsubscribe {
  return linkStatus(farm, syncStatus);
}

/** What only the online loop adds to the page lifecycle; answers the remover. */
export function startOnlineFarm(farm: FarmManagerLike): Unsubscribe {
  const client = getBackendClient();
  const stops: Unsubscribe[] = [installCacheReturn(currentFarmSync)];
  if (client) stops.push(watchAccount(client, farm, syncStatus));
  return () => {
    for (const stop of stops.splice(0)) stop();
  };
}

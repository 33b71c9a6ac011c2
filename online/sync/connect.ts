// Plugs the online save loop into the farm: the connector the farm's connection calls on every connect
// (owner id, farm client and the loop the farm loads, then the online features in their order), and the
// account watch that reconnects the farm when the signed-in user changes.

import type { SupabaseClient } from '@supabase/supabase-js';
import type { KeyValueStorage, Logger } from '../../common/container';
import type { Unsubscribe } from '../../common/store';
import type { Scheduler } from '../../common/timers';
import type { BackendConfig } from '../backend/config';
import { FarmClient } from '../backend/farmClient';
import type { Fetch } from '../backend/client';
import type { WorldAuthority } from '../backend/worldAuthority';
import { FarmSync } from './FarmSync';
import { ProfileSync } from './profileSync';
import type { FarmConnection, OnlineConnector } from './FarmConnection';
import type { SyncStatusStore } from './SyncStatusStore';

export const NO_BACKEND_DETAIL = 'no backend in the build settings';

/** An online feature configured after the farm loads, in the order given, and stood down when offline. */
export interface OnlineService {
  configure(client: SupabaseClient, ownerId: string): void;
  unconfigure(): void;
}

export interface OnlineConnectorOptions {
  client: SupabaseClient | null;
  config: BackendConfig | null;
  /** The owner id of the signed-in account (anonymous sign-in when there is none). */
  ownerId(): Promise<string>;
  status: SyncStatusStore;
  storage: KeyValueStorage | null;
  scheduler?: Scheduler;
  world?: WorldAuthority;
  services?: readonly OnlineService[];
  serverNow?(ms: number): void;
  deliverOwedRewards?(): void;
  fetch?: Fetch;
  logger?: Logger;
  /** Told of each new loop once its farm has loaded, and of none when a connect begins. */
  onLoop?(loop: FarmSync | null): void;
}

/**
 * The farm's connector: the owner id and one farm client per connect, and the online loop that the farm
 * loads; once loaded, the online features in their order. Any failure is thrown, so the farm logs it and
 * goes offline with the error as the detail.
 */
export function onlineConnector(options: OnlineConnectorOptions): OnlineConnector {
  return async (farm) => {
    for (const service of options.services ?? []) service.unconfigure();
    options.onLoop?.(null);
    options.status.reset();
    const { client, config } = options;
    if (!client || !config) throw new Error(NO_BACKEND_DETAIL);
    const ownerId = await options.ownerId();
    options.status.update({ ownerId });
    const cloud = new FarmClient({ client, config, ownerId, ...(options.fetch ? { fetch: options.fetch } : {}), ...(options.scheduler ? { scheduler: options.scheduler } : {}) });
    const loop = new FarmSync({
      farm,
      cloud,
      status: options.status,
      storage: options.storage,
      ...(options.scheduler ? { scheduler: options.scheduler } : {}),
      ...(options.world ? { world: options.world } : {}),
      ...(options.serverNow ? { serverNow: options.serverNow } : {}),
      ...(options.deliverOwedRewards ? { deliverOwedRewards: options.deliverOwedRewards } : {}),
      ...(options.logger ? { logger: options.logger } : {}),
    });
    return {
      loop,
      ownerId,
      ...(options.world ? { world: options.world } : {}),
      profile: new ProfileSync({ port: cloud, state: farm.state, game: farm.player, storage: options.storage, ...(options.logger ? { logger: options.logger } : {}) }),
      loaded: () => {
        for (const service of options.services ?? []) service.configure(client, ownerId);
        options.onLoop?.(loop);
      },
    };
  };
}

/**
 * Follows the signed-in user under a running farm: another account signing in reconnects the farm for it;
 * the initial session and token refreshes are not changes of account. When nobody is signed in any more
 * (a sign-out, after the farm was saved, or a session that ended) the farm stops saving instead of making
 * a new guest account behind the player's back; the title screen asks who plays next.
 */
export function watchAccount(client: SupabaseClient, farm: Pick<FarmConnection, 'reconnect' | 'retire'>, status: SyncStatusStore): Unsubscribe {
  const { data } = client.auth.onAuthStateChange((event, session) => {
    if (event === 'INITIAL_SESSION' || event === 'TOKEN_REFRESHED') return;
    const current = status.getSnapshot();
    if (current.mode === 'connecting') return;
    if (session?.user.id && session.user.id === current.ownerId) return;
    // Outside the auth client's own callback, so the reconnect may call it again.
    setTimeout(() => {
      if (session?.user.id) void farm.reconnect();
      else if (current.mode === 'online') farm.retire();
    }, 0);
  });
  return () => data.subscription.unsubscribe();
}

// Plugs the online save loop into the farm manager: the connector the farm calls on every connect (owner id,
// farm client, load, then the online features in their order), the mirror of the farm's own status into the
// HUD's save status, and the account watch that reconnects the farm when the signed-in user changes.

import type { SupabaseClient } from '@supabase/supabase-js';
import type { KeyValueStorage, Logger } from '../../common/container';
import type { Unsubscribe } from '../../common/store';
import type { Text } from '../../common/text';
import type { Scheduler } from '../../common/timers';
import type { SaveLoop } from '../../model/farm/deviceSave';
import type { BackendConfig } from '../backend/config';
import { FarmClient } from '../backend/farmClient';
import type { Fetch } from '../backend/client';
import type { WorldAuthority } from '../backend/worldAuthority';
import { FarmSync } from './FarmSync';
import { FarmManagerAdapter, type FarmManagerSeam, type SkillSeam } from './farmManagerAdapter';
import type { SyncStatus, SyncStatusStore } from './SyncStatusStore';

export const NO_BACKEND_DETAIL = 'Supabase env vars not set';

/** An online feature configured after the farm loads, in the order given, and stood down when offline. */
export interface OnlineService {
  configure(client: SupabaseClient, ownerId: string): void;
  unconfigure(): void;
}

/** What the connector and the account watch use of the farm manager. */
export interface FarmManagerLike extends FarmManagerSeam {
  getStatus(): { mode: string; save: string; detail?: string; lastSavedAt?: number };
  subscribeStatus(listener: (status: { mode: string; save: string; detail?: string; lastSavedAt?: number }) => void): Unsubscribe;
  reconnect(): Promise<void>;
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
  message(text: Text): void;
  /** The skill store: skills are adopted from the server's answer to a journal write. */
  skills?: SkillSeam;
  fetch?: Fetch;
  logger?: Logger;
  /** Told of each new loop (the page lifecycle and the gates reach the loop through it). */
  onLoop?(loop: FarmSync | null): void;
}

/**
 * The farm's connector: one farm client per connect, the load, then the online features. Any failure is
 * thrown, so the farm logs it and goes offline with the error as the detail.
 */
export function onlineConnector(options: OnlineConnectorOptions): (farm: FarmManagerSeam) => Promise<{ loop: SaveLoop; ownerId: string }> {
  return async (farm) => {
    for (const service of options.services ?? []) service.unconfigure();
    options.onLoop?.(null);
    options.status.reset();
    const { client, config } = options;
    if (!client || !config) throw new Error(NO_BACKEND_DETAIL);
    const ownerId = await options.ownerId();
    options.status.update({ ownerId });
    const adapter = new FarmManagerAdapter(farm, options.skills ?? null, options.message, options.scheduler);
    const cloud = new FarmClient({ client, config, ownerId, ...(options.fetch ? { fetch: options.fetch } : {}), ...(options.scheduler ? { scheduler: options.scheduler } : {}) });
    const loop = new FarmSync({
      farm: adapter,
      cloud,
      status: options.status,
      storage: options.storage,
      ...(options.scheduler ? { scheduler: options.scheduler } : {}),
      ...(options.world ? { world: options.world } : {}),
      ...(options.serverNow ? { serverNow: options.serverNow } : {}),
      ...(options.deliverOwedRewards ? { deliverOwedRewards: options.deliverOwedRewards } : {}),
      ...(options.logger ? { logger: options.logger } : {}),
    });
    adapter.attach(loop, ownerId);
    try {
      await loop.load();
    } catch (error) {
      loop.stop();
      throw error;
    }
    for (const service of options.services ?? []) service.configure(client, ownerId);
    options.onLoop?.(loop);
    adapter.handle.shieldFromConnect();
    return { loop: adapter.handle, ownerId };
  };
}

/** Keeps the HUD's save status in step with the farm while the farm lives on the device. */
export function mirrorDeviceStatus(farm: Pick<FarmManagerLike, 'subscribeStatus' | 'getStatus'>, status: SyncStatusStore): Unsubscribe {
  const mirror = (farmStatus: ReturnType<FarmManagerLike['getStatus']>) => {
    if (farmStatus.mode !== 'offline') return;
    const change: Partial<SyncStatus> = { mode: 'offline', save: 'local', detail: farmStatus.detail ?? null, overlay: null };
    if (farmStatus.lastSavedAt !== undefined) change.lastSavedAt = farmStatus.lastSavedAt;
    status.update(change);
  };
  mirror(farm.getStatus());
  return farm.subscribeStatus(mirror);
}

/**
 * Reconnects the farm when the signed-in user changes under it (sign-in, sign-out, another account);
 * the initial session and token refreshes are not changes of account.
 */
export function watchAccount(client: SupabaseClient, farm: Pick<FarmManagerLike, 'reconnect'>, status: SyncStatusStore): Unsubscribe {
  const { data } = client.auth.onAuthStateChange((event, session) => {
    if (event === 'INITIAL_SESSION' || event === 'TOKEN_REFRESHED') return;
    const current = status.getSnapshot();
    if (current.mode === 'connecting') return;
    if (session?.user.id && session.user.id === current.ownerId) return;
    // Outside the auth client's own callback, so the reconnect may call it again.
    setTimeout(() => void farm.reconnect(), 0);
  });
  return () => data.subscription.unsubscribe();
}

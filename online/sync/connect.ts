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
import { FarmClient, type FarmLoadAnswer } from '../backend/farmClient';
import type { Fetch } from '../backend/client';
import type { WorldAuthority } from '../backend/worldAuthority';
import { FarmSync, type SyncFarm } from './FarmSync';
import type { LoadPlan } from './loadPlan';
import type { SyncStatus, SyncStatusStore } from './SyncStatusStore';

export const NO_BACKEND_DETAIL = 'Supabase env vars not set';

/** An online feature configured after the farm loads, in the order given, and stood down when offline. */
export interface OnlineService {
  configure(client: SupabaseClient, ownerId: string): void;
  unconfigure(): void;
}

/** What the farm manager offers today (`model/farm/FarmManager.ts`). */
export interface FarmManagerLike {
  readonly journal: SyncFarm['journal'];
  readonly isLoaded: boolean;
  readonly isDirty: boolean;
  readonly changeCount: number;
  readonly unsavedSince: number | null;
  document(): SyncFarm['document'] extends () => infer D ? D : never;
  setEconomy(authority: boolean, protocol: number): void;
  getStatus(): { mode: string; save: string; detail?: string; lastSavedAt?: number };
  subscribeStatus(listener: (status: { mode: string; save: string; detail?: string; lastSavedAt?: number }) => void): Unsubscribe;
  reconnect(): Promise<void>;
}

/** What the online loop needs beyond that; until the farm manager has them the farm stays on the device. */
export interface FarmOnlineSeam {
  setDirty(dirty: boolean): void;
  adoptLoad(answer: FarmLoadAnswer, plan: LoadPlan): void;
  skillSnapshot(): unknown;
  adoptSkills(skills: unknown, captured: unknown): void;
}

const SEAM_METHODS: ReadonlyArray<keyof FarmOnlineSeam> = ['setDirty', 'adoptLoad', 'skillSnapshot', 'adoptSkills'];

/** The farm as the loop sees it; throws (so the farm goes offline) when the farm lacks part of the seam. */
export function syncFarmFor(farm: FarmManagerLike & Partial<FarmOnlineSeam>, message: (text: Text) => void): SyncFarm {
  const missing = SEAM_METHODS.filter((name) => typeof farm[name] !== 'function');
  if (missing.length > 0) throw new Error(`the farm cannot take a server save yet (missing ${missing.join(', ')})`);
  const seam = farm as FarmManagerLike & FarmOnlineSeam;
  return {
    get journal() {
      return seam.journal;
    },
    get isLoaded() {
      return seam.isLoaded;
    },
    get isDirty() {
      return seam.isDirty;
    },
    get changeCount() {
      return seam.changeCount;
    },
    get unsavedSince() {
      return seam.unsavedSince;
    },
    document: () => seam.document(),
    setEconomy: (authority, protocol) => seam.setEconomy(authority, protocol),
    setDirty: (dirty) => seam.setDirty(dirty),
    adoptLoad: (answer, plan) => seam.adoptLoad(answer, plan),
    skillSnapshot: () => seam.skillSnapshot(),
    adoptSkills: (skills, captured) => seam.adoptSkills(skills, captured),
    message,
  };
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
  fetch?: Fetch;
  logger?: Logger;
  /** Told of each new loop (the page lifecycle and the gates reach the loop through it). */
  onLoop?(loop: FarmSync | null): void;
}

/**
 * The farm's connector: one farm client per connect, the load, then the online features. Any failure is
 * thrown, so the farm logs it and goes offline with the error as the detail.
 */
export function onlineConnector(options: OnlineConnectorOptions): (farm: FarmManagerLike & Partial<FarmOnlineSeam>) => Promise<{ loop: SaveLoop; ownerId: string }> {
  return async (farm) => {
    for (const service of options.services ?? []) service.unconfigure();
    options.onLoop?.(null);
    options.status.reset();
    const { client, config } = options;
    if (!client || !config) throw new Error(NO_BACKEND_DETAIL);
    const syncFarm = syncFarmFor(farm, options.message);
    const ownerId = await options.ownerId();
    options.status.update({ ownerId });
    const cloud = new FarmClient({ client, config, ownerId, ...(options.fetch ? { fetch: options.fetch } : {}), ...(options.scheduler ? { scheduler: options.scheduler } : {}) });
    const loop = new FarmSync({
      farm: syncFarm,
      cloud,
      status: options.status,
      storage: options.storage,
      ...(options.scheduler ? { scheduler: options.scheduler } : {}),
      ...(options.world ? { world: options.world } : {}),
      ...(options.serverNow ? { serverNow: options.serverNow } : {}),
      ...(options.deliverOwedRewards ? { deliverOwedRewards: options.deliverOwedRewards } : {}),
      ...(options.logger ? { logger: options.logger } : {}),
    });
    try {
      await loop.load();
    } catch (error) {
      loop.stop();
      throw error;
    }
    for (const service of options.services ?? []) service.configure(client, ownerId);
    options.onLoop?.(loop);
    return { loop, ownerId };
  };
}

/** Keeps the HUD's save status in step with the farm while the farm lives on the device. */
export function mirrorDeviceStatus(farm: Pick<FarmManagerLike, 'subscribeStatus'>, status: SyncStatusStore): Unsubscribe {
  return farm.subscribeStatus((farmStatus) => {
    if (farmStatus.mode !== 'offline') return;
    const change: Partial<SyncStatus> = { mode: 'offline', save: 'local', detail: farmStatus.detail ?? null, overlay: null };
    if (farmStatus.lastSavedAt !== undefined) change.lastSavedAt = farmStatus.lastSavedAt;
    status.update(change);
  });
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

// The farm's connection lifecycle: connect (the signed-in player's connector, or the device for an offline
// guest), reconnect on an account change, retire on a sign-out, the page's hide, unload and return online,
// and the one save status the HUD reads (`SyncStatusStore`): the online loop reports its own save state
// there, and this connection reports the device loop's.

import type { Logger } from '../../common/container';
import type { FarmManager, OnlineSession } from '../../model/farm/FarmManager';
import type { SyncStatusStore } from './SyncStatusStore';

/** A connect's session and what runs once its farm has loaded (the online features). */
export interface ConnectedSession extends OnlineSession {
  /** Configures the online features after the first load of this connect. */
  loaded?(): void;
}

/**
 * Connects to the backend (the owner id, the farm client) and answers the online loop, which the farm then
 * loads; throws when it cannot (the farm goes on the device).
 */
export type OnlineConnector = (farm: FarmManager) => Promise<ConnectedSession>;

export interface FarmConnectionOptions {
  farm: FarmManager;
  status: SyncStatusStore;
  /** Without one the farm lives on the device. */
  connector?: OnlineConnector | null;
  logger?: Logger;
}

export class FarmConnection {
  private connector: OnlineConnector | null;
  private starting: Promise<void> | null = null;

  constructor(private readonly options: FarmConnectionOptions) {
    this.connector = options.connector ?? null;
  }

  get farm(): FarmManager {
    return this.options.farm;
  }

  /** Connects once; later calls answer the same promise. */
  start(): Promise<void> {
    this.starting ??= this.connect();
    return this.starting;
  }

  /**
   * How the next connect reaches the backend: the signed-in player's connector, or null for the farm that
   * lives on the device (an offline guest). Takes effect at the next `start` or `reconnect`.
   */
  useConnector(connector: OnlineConnector | null): void {
    this.connector = connector;
  }

  /** Connects again (an account change). */
  reconnect(): Promise<void> {
    this.starting = this.connect();
    return this.starting;
  }

  /** Stops saving and forgets unsaved state; the farm counts as not loaded until the next connect. */
  retire(): void {
    this.farm.retire();
    this.starting = null;
    this.options.status.reset();
  }

  /** The page became hidden: save at once. */
  pageHidden(): void {
    void this.farm.flush();
  }

  /** The page is going away for good: the farm writes what waits. */
  pageHide(): void {
    this.farm.pageHide();
  }

  /** The browser is online again: an unsaved farm saves at once. */
  backOnline(): void {
    if (this.farm.isLoaded && this.farm.isDirty) void this.farm.flush();
  }

  private async connect(): Promise<void> {
    const { farm, status } = this.options;
    const attempt = farm.beginConnect();
    status.update({ mode: 'connecting', save: 'saved' });
    const connector = this.connector;
    if (!connector) {
      this.playOnDevice(null);
      return;
    }
    let session: ConnectedSession | null = null;
    try {
      session = await connector(farm);
      if (attempt !== farm.state.attempt) {
        session.loop.stop();
        return;
      }
      farm.attachOnline(session);
      await session.loop.load();
      if (attempt !== farm.state.attempt) return;
      if (!farm.isLoaded) throw new Error('player_farm_load returned nothing');
      session.loaded?.();
    } catch (error) {
      if (attempt !== farm.state.attempt) return;
      farm.dropOnline();
      (this.options.logger ?? console).warn('[farm] going offline:', error);
      this.playOnDevice(error instanceof Error ? error.message : String(error));
    }
  }

  /** The farm lives on the device; its device loop's writes are the save status. */
  private playOnDevice(detail: string | null): void {
    const { farm, status } = this.options;
    status.update({ mode: 'offline', save: 'local', detail, overlay: null });
    farm.playOnDevice((result) => {
      if (result.ok) status.update({ lastSavedAt: result.at, detail: null });
      else status.update({ detail: String(result.error) });
    });
  }
}

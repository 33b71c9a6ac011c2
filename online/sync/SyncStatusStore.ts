// The save status the HUD reads: connection mode, save state, owner, last error, last save time, and the
// blocking overlay (the server out of reach while it keeps the economy, or a farm stuck after refusals).

import { Store } from '../../common/store';

export type SyncMode = 'connecting' | 'online' | 'offline';
export type SyncSaveState = 'saved' | 'unsaved' | 'saving' | 'retrying' | 'local';
export type SyncOverlay = 'disconnected' | 'stuck' | null;

export interface SyncStatus {
  mode: SyncMode;
  save: SyncSaveState;
  ownerId: string | null;
  detail: string | null;
  lastSavedAt: number | null;
  overlay: SyncOverlay;
}

const INITIAL: SyncStatus = { mode: 'connecting', save: 'saved', ownerId: null, detail: null, lastSavedAt: null, overlay: null };

export class SyncStatusStore extends Store<SyncStatus> {
  private state: SyncStatus = INITIAL;

  protected buildSnapshot(): SyncStatus {
    return { ...this.state };
  }

  /** While set the world counts as having a dialog open and takes no input. */
  get serverLost(): boolean {
    return this.state.overlay !== null;
  }

  update(change: Partial<SyncStatus>): void {
    const next = { ...this.state, ...change };
    if ((Object.keys(next) as Array<keyof SyncStatus>).every((key) => next[key] === this.state[key])) return;
    this.state = next;
    this.changed();
  }

  /** A stuck farm stays stuck until the page reloads; only the disconnected overlay can clear. */
  setOverlay(overlay: SyncOverlay): void {
    if (this.state.overlay === 'stuck' && overlay !== 'stuck') return;
    this.update({ overlay });
  }

  /** A new connection (sign-in, account change) starts clean. */
  reset(ownerId: string | null = null): void {
    this.state = { ...INITIAL, ownerId };
    this.changed();
  }
}

/** The program's one save status. */
export const syncStatus = new SyncStatusStore();

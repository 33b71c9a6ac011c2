// The player's profile while the server keeps it: the display name (the server's answer becomes the name),
// the name check, and the character look (sent without the name, marked as waiting on the device until the
// server has it). After a load the look is settled between this device and the server.

import { isRecord, type KeyValueStorage, type Logger } from '../../common/container';
import { readAppearancePending, setAppearancePending } from '../../model/farm/deviceSave';
import type { FarmProfile, PlayerProfilePort } from '../../model/farm/FarmManager';
import type { FarmState } from '../../model/farm/FarmState';
import { validateLook } from '../../model/gameState';
import type { GameStore } from '../../model/GameStore';

export interface ProfileSyncOptions {
  /** The owner's profile procedures (the farm client). */
  port: PlayerProfilePort;
  /** Where the farm keeps the display name. */
  state: Pick<FarmState, 'displayName'>;
  game: GameStore;
  storage: KeyValueStorage | null;
  logger?: Logger;
}

export class ProfileSync implements FarmProfile {
  constructor(private readonly options: ProfileSyncOptions) {}

  /** The server's answer becomes the name; `taken` when another player has it, `failed` when it could not be asked. */
  async saveName(name: string): Promise<true | 'taken' | 'failed'> {
    try {
      this.options.state.displayName = await this.options.port.setName(name);
      return true;
    } catch (error) {
      if (error instanceof Error && (error.name === 'NameTakenError' || error.message.includes('name_taken'))) return 'taken';
      this.log.warn('[farm] the name could not be stored', error);
      return 'failed';
    }
  }

  /** The server's answer (true: free), or null on an error or when the server cannot say. */
  async nameAvailable(name: string): Promise<boolean | null> {
    try {
      return await this.options.port.nameAvailable(name);
    } catch {
      return null;
    }
  }

  /**
   * Sends the character look (the given one, else the player store's) to the server, without the name;
   * the look stays marked as waiting until the server has it. Failures are only logged.
   */
  saveLook(look?: Readonly<Record<string, unknown>>): void {
    const { game, storage, port } = this.options;
    const source = look ?? (game.getState().character as Readonly<Record<string, unknown>> | null);
    setAppearancePending(storage, true);
    if (!source) return;
    const { name: _name, ...appearance } = source;
    port.setAppearance(appearance).then(
      () => setAppearancePending(storage, false),
      (error: unknown) => this.log.warn('[farm] the look could not be stored', error),
    );
  }

  /**
   * The look after a load: this device's look goes to the server when it is this owner's and the server
   * has none or it still waits to be stored; a server without a look for a new owner here opens the
   * character creator; otherwise the server's look is taken, named with the display name.
   */
  settle(server: unknown, sameOwner: boolean): void {
    const { game, storage, state } = this.options;
    const device = game.getState().character;
    const serverLook = isRecord(server) ? validateLook({ ...server, name: state.displayName || device?.name || '' }) : null;
    if (device && sameOwner) {
      if (!serverLook || readAppearancePending(storage)) this.saveLook(device);
      return;
    }
    if (!serverLook) {
      if (!sameOwner) game.setCharacter(null);
      return;
    }
    game.setCharacter(serverLook);
  }

  private get log(): Logger {
    return this.options.logger ?? console;
  }
}

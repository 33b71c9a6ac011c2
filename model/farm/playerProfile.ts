// The player's display name and look as the farm keeps them: on the device the name is kept in the farm's
// state; while a signed-in farm is loaded the online profile (handed in with the connect) answers for both.

import { displayNameShapeOk } from '../../common/displayName';
import type { Text } from '../../common/text';
import type { FarmState } from './FarmState';
import { FARM_MESSAGES } from './messages';
import type { FarmProfile } from './services';

export class PlayerProfile {
  private port: FarmProfile | null = null;

  constructor(private readonly state: FarmState) {}

  /** The online profile of this connect, or null on the device. */
  usePort(port: FarmProfile | null): void {
    this.port = port;
  }

  /** The online profile while a signed-in farm is loaded. */
  get online(): FarmProfile | null {
    return this.state.loaded && this.state.online ? this.port : null;
  }

  /** The display name, or a farmer's name made from the owner id until one is chosen. */
  name(): string {
    if (this.state.displayName) return this.state.displayName;
    const tag = this.state.ownerId.replace(/[^a-z0-9]/gi, '').slice(0, 4);
    return tag ? `ชาวสวน ${tag}` : 'ชาวสวน';
  }

  /** On the device the name is kept locally (the server's answer is the name online: `saveName`). */
  setName(name: string): true | Text {
    const trimmed = name.trim();
    if (!displayNameShapeOk(trimmed)) return FARM_MESSAGES.nameLength;
    this.state.displayName = trimmed;
    return true;
  }

  /**
   * Stores the display name: online the server's answer becomes the name (`taken` when another player has
   * it, `failed` when it could not be asked); on the device it is kept here.
   */
  async saveName(name: string): Promise<true | 'taken' | 'failed' | Text> {
    const trimmed = name.trim();
    if (!displayNameShapeOk(trimmed)) return FARM_MESSAGES.nameLength;
    const online = this.online;
    return online ? online.saveName(trimmed) : this.setName(trimmed);
  }

  /** The server's answer (true: free), or null on the device, on an error or when the server cannot say. */
  async nameAvailable(name?: string): Promise<boolean | null> {
    const online = this.online;
    return online && typeof name === 'string' ? online.nameAvailable(name.trim()) : null;
  }

  /** Sends the character look to the server while it keeps the profile (on the device the look is the player store's). */
  saveAppearance(look?: Readonly<Record<string, unknown>>): void {
    this.online?.saveLook(look);
  }
}

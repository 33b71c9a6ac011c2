// Which farm the game view starts: the signed-in player's farm on the server (a guest's anonymous account or
// a member), or the farm that lives on this device (the offline guest of a build without a backend). A
// backend build with nobody signed in (a session that ended between the title screen and the game) plays on
// the device too: no guest account is made behind the player's back.

import type { AccountSnapshot } from '../auth/AuthService';

export type FarmStartKind = 'online' | 'device';

export function farmStartFor(account: Pick<AccountSnapshot, 'kind'>, hasBackend: boolean): FarmStartKind {
  return hasBackend && (account.kind === 'guest' || account.kind === 'member') ? 'online' : 'device';
}

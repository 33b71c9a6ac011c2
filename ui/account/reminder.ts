// When the account reminder shows: to a guest with no e-mail on the way, from the second farm day, while
// no dialog is open, until the player has answered it once.
import type { KeyValueStorage } from '../../common/container';
import type { AccountView } from './port';

/** Local storage: "1" once the player answered the reminder. */
export const REMINDER_KEY = 'quillowmeade-account-reminder';
export const REMINDER_FROM_DAY = 2;

export function reminderAnswered(storage: KeyValueStorage | null): boolean {
  try {
    return storage?.getItem(REMINDER_KEY) === '1';
  } catch {
    return false;
  }
}

export function answerReminder(storage: KeyValueStorage | null): void {
  try {
    storage?.setItem(REMINDER_KEY, '1');
  } catch {
    // a switched-off storage asks again next time
  }
}

export function shouldRemind(account: AccountView, farmDay: number, dialogOpen: boolean, answered: boolean): boolean {
  return account.kind === 'guest' && account.pendingEmail === null && farmDay >= REMINDER_FROM_DAY && !dialogOpen && !answered;
}

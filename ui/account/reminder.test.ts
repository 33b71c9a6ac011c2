import { describe, expect, it } from 'vitest';
import { shouldRemind } from './reminder';
import type { AccountView } from './port';

const guest: AccountView = { kind: 'guest', userId: 'u1', pendingEmail: null };

describe('the account reminder', () => {
  it.each([
    ['a guest on day 2', guest, 2, false, false, true],
    ['a guest on day 1', guest, 1, false, false, false],
    ['a guest whose e-mail waits for confirmation', { ...guest, pendingEmail: 'a@b.test' }, 5, false, false, false],
    ['a member', { kind: 'member', userId: 'u1', email: 'a@b.test' }, 5, false, false, false],
    ['while a dialog is open', guest, 3, true, false, false],
    ['once answered', guest, 3, false, true, false],
  ] as const)('%s', (_name, account, day, dialogOpen, answered, shown) => {
    expect(shouldRemind(account, day, dialogOpen, answered)).toBe(shown);
  });
});

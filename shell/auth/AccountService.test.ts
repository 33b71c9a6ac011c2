import type { SupabaseClient } from '@supabase/supabase-js';
import { describe, expect, it, vi } from 'vitest';
import { AccountService } from './AccountService';
import type { AuthService } from './AuthService';

const guest = { id: 'g1', is_anonymous: true, new_email: null as string | null, email: null };

function setUp(options: { signOutOk?: boolean } = {}) {
  const log: string[] = [];
  let user = { ...guest };
  const auth = {
    subscribe: () => () => {},
    signOut: vi.fn(async () => {
      log.push('signed out');
      return options.signOutOk === false ? { ok: false, text: { th: 'ผิดพลาด', en: 'failed' } } : { ok: true };
    }),
  } as unknown as AuthService;
  const client = {
    auth: {
      getSession: async () => ({ data: { session: { user } } }),
      updateUser: vi.fn(async (attributes: { email?: string }) => {
        if (attributes.email === 'taken@example.com') return { data: { user: null }, error: { code: 'email_exists', message: 'exists' } };
        if (attributes.email) user = { ...user, new_email: attributes.email };
        return { data: { user }, error: null };
      }),
      refreshSession: vi.fn(async () => {
        log.push('refreshed');
        return { error: null };
      }),
      getUser: async () => ({ data: { user }, error: null }),
      signInWithPassword: vi.fn(async () => {
        log.push('signed in');
        return { data: { user: { id: 'm1', email: 'ana@example.com' } }, error: null };
      }),
    },
  } as unknown as SupabaseClient;
  const service = new AccountService({ auth, client, redirectTo: 'https://game.example/', flush: async () => void log.push('saved'), reload: () => log.push('reloaded') });
  return { service, client, log, confirm: () => (user = { id: 'g1', is_anonymous: false, new_email: null, email: 'ana@example.com' } as never) };
}

describe('the account panel service', () => {
  it('links an e-mail to the guest, waits for it, and sees the member once confirmed', async () => {
    const { service, client, confirm } = setUp();
    await vi.waitFor(() => expect(service.getSnapshot()).toEqual({ kind: 'guest', userId: 'g1', pendingEmail: null }));
    expect(await service.linkEmail('ana@example.com')).toEqual({ ok: true });
    expect(client.auth.updateUser).toHaveBeenCalledWith({ email: 'ana@example.com' }, { emailRedirectTo: 'https://game.example/' });
    expect(service.getSnapshot()).toEqual({ kind: 'guest', userId: 'g1', pendingEmail: 'ana@example.com' });
    confirm();
    expect(await service.recheck()).toEqual({ ok: true });
    expect(service.getSnapshot()).toEqual({ kind: 'member', userId: 'g1', email: 'ana@example.com' });
  });

  it('hands the service error to the panel', async () => {
    const { service } = setUp();
    expect(await service.linkEmail('taken@example.com')).toEqual({ ok: false, error: { code: 'email_exists', message: 'exists' } });
  });

  it('saves the farm before signing in to another account, and reloads after signing out', async () => {
    const { service, log } = setUp();
    await service.signIn('ana@example.com', 'secret12');
    await service.signOut();
    expect(log).toEqual(['saved', 'signed in', 'signed out', 'reloaded']);
    const failing = setUp({ signOutOk: false });
    expect((await failing.service.signOut()).ok).toBe(false);
    expect(failing.log).not.toContain('reloaded');
  });
});

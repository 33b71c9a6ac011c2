// The team's letters on the server: the inbox (`player_mail_inbox`), a claim into the saved farm
// (`player_mail_claim`, with the claim's request id) and the change feed that tells of a new letter.
import type { SupabaseClient } from '@supabase/supabase-js';
import { readInbox, type StaffLetter } from '../../model/mail/staffLetters';
import { isNotOffered } from '../backend/errors';

type Rpc = (procedure: string, args?: Record<string, unknown>) => PromiseLike<{ data: unknown; error: { message: string; code?: string } | null }>;

export interface StaffMailServer {
  inbox(): Promise<StaffLetter[]>;
  claim(mailId: string, expectedRevision: number, requestId: string): Promise<Record<string, unknown>>;
}

export function staffMailServer(rpc: Rpc): StaffMailServer {
  return {
    async inbox() {
      const { data, error } = await rpc('player_mail_inbox');
      if (error) {
        // a server without team letters has none to give
        if (isNotOffered(error)) return [];
        throw new Error(error.message);
      }
      return readInbox(data);
    },
    async claim(mailId, expectedRevision, requestId) {
      const { data, error } = await rpc('player_mail_claim', { p_mail: mailId, p_expected_revision: expectedRevision, p_request_id: requestId });
      if (error) throw new Error(error.message || 'player_mail_claim failed');
      if (data === null || typeof data !== 'object' || Array.isArray(data)) throw new Error('player_mail_claim returned nothing');
      return data as Record<string, unknown>;
    },
  };
}

/** Tells of each new letter row for this owner ("player-mail:<owner id>"); answers the remover. */
export function watchStaffMail(client: SupabaseClient, ownerId: string, arrived: () => void): () => void {
  const channel = client
    .channel(`player-mail:${ownerId}`)
    .on('postgres_changes', { event: 'INSERT', schema: 'public', table: 'player_mail', filter: `owner_id=eq.${ownerId}` }, () => arrived())
    .subscribe();
  return () => {
    void client.removeChannel(channel);
  };
}

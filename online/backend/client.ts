// The page's one backend client (created on first use, reused after) and the short-lived client of a
// provider sign-in. The session lives in device storage under `quillowmeade-auth`; every response that says
// the game is closed to this player raises `quillowmeade:game-closed`, and the caller still gets it.

import { createClient, type SupabaseClient } from '@supabase/supabase-js';
import { openLocalStorage, type KeyValueStorage } from '../../common/container';
import { MemoryStorage } from '../../common/MemoryStorage';
import { backendConfig, type BackendConfig } from './config';

export const AUTH_STORAGE_KEY = 'quillowmeade-auth';
export const PKCE_STORAGE_KEY = 'quillowmeade-oauth-pkce';
export const GAME_CLOSED_EVENT = 'quillowmeade:game-closed';
const CLOSED_STATUSES = new Set([400, 401, 403]);
const CLOSED_WORD = 'beta_not_open';

export type Fetch = typeof fetch;

/** Wraps fetch so that a refusal naming the closed game raises the closed-game signal. */
export function closedGameFetch(base: Fetch, raise: () => void): Fetch {
  return async (input, init) => {
    const response = await base(input, init);
    if (CLOSED_STATUSES.has(response.status)) {
      try {
        if ((await response.clone().text()).includes(CLOSED_WORD)) raise();
      } catch {
        // an unreadable body cannot say the game is closed
      }
    }
    return response;
  };
}

function raiseGameClosed(): void {
  if (typeof window !== 'undefined') window.dispatchEvent(new Event(GAME_CLOSED_EVENT));
}

export interface ClientOptions {
  fetch?: Fetch;
  /** Where the session is kept; the page's local storage by default, memory when it cannot be opened. */
  storage?: KeyValueStorage;
  onGameClosed?: () => void;
  /** The WebSocket class for Realtime where the platform has none (Node before 22: tests and tools). */
  realtimeTransport?: unknown;
}

const platformFetch: Fetch = (input, init) => globalThis.fetch(input, init);

/** A main backend client: the session persisted, tokens refreshed by the client itself. */
export function createBackendClient(config: BackendConfig, options: ClientOptions = {}): SupabaseClient {
  return createClient(config.origin, config.publicKey, {
    auth: {
      persistSession: true,
      storageKey: AUTH_STORAGE_KEY,
      storage: options.storage ?? openLocalStorage() ?? new MemoryStorage(),
      autoRefreshToken: true,
      detectSessionInUrl: false,
    },
    global: { fetch: closedGameFetch(options.fetch ?? platformFetch, options.onGameClosed ?? raiseGameClosed) },
    ...(options.realtimeTransport ? { realtime: { transport: options.realtimeTransport as never } } : {}),
  });
}

/**
 * The client of one provider sign-in: PKCE, its verifier kept in a private in-memory store, no refresh and
 * no reading of the page address. It only starts the flow and exchanges the code.
 */
export function createProviderClient(config: BackendConfig, options: Pick<ClientOptions, 'fetch' | 'realtimeTransport'> = {}): SupabaseClient {
  return createClient(config.origin, config.publicKey, {
    auth: {
      flowType: 'pkce',
      persistSession: true,
      storageKey: PKCE_STORAGE_KEY,
      storage: new MemoryStorage(),
      autoRefreshToken: false,
      detectSessionInUrl: false,
    },
    global: { fetch: options.fetch ?? platformFetch },
    ...(options.realtimeTransport ? { realtime: { transport: options.realtimeTransport as never } } : {}),
  });
}

let mainClient: SupabaseClient | null | undefined;

/** The page's backend client, or null when this build has no backend. */
export function getBackendClient(): SupabaseClient | null {
  if (mainClient === undefined) {
    const config = backendConfig();
    mainClient = config ? createBackendClient(config) : null;
  }
  return mainClient;
}

/** Installs the page's client (tests, or a harness that supplies its own transport). */
export function setBackendClient(client: SupabaseClient | null | undefined): void {
  mainClient = client;
}

// The farm client (player and farm procedures), made per sign-in for one owner. Every write first checks
// that the session still belongs to that owner and remembers its access token for the page-unload request.

import type { SupabaseClient } from '@supabase/supabase-js';
import { isRecord } from '../../common/container';
import type { Scheduler } from '../../common/timers';
import { systemScheduler } from '../../common/timers';
import { pickFields, saveProcedureArguments, type FarmFieldName } from '../../model/farm/schema';
import type { BackendConfig } from './config';
import {
  AccountChangedError,
  NothingReturnedError,
  errorMessage,
  isNotOffered,
  nameClassError,
  saveClassError,
} from './errors';
import type { Fetch } from './client';

/** The farm document's parts as the save procedures take them. */
/** The farm document on the wire: the declared fields (model/farm/schema.ts) and the protocol it follows. */
export type FarmDocumentWire = { protocol?: number } & Record<FarmFieldName, unknown>;

export interface EconomyAnswer {
  authority: boolean;
  protocol: number;
  questsPaid: string[];
  /** The server's world; `litter` is the layout it keeps (sent as `debris`). */
  world: { seed: number; nodes: Record<string, unknown>; litter: unknown; mine: unknown } | null;
  requests: Array<{ id: string; status: string }>;
  openGrants: unknown[];
}

export type FarmLoadAnswer = Partial<Record<FarmFieldName, unknown>> & {
  revision: number;
  created: boolean;
  serverNowMs: number | null;
  displayName: string;
  appearance: unknown;
  economy: EconomyAnswer;
};

export interface SyncAnswer {
  result: 'saved' | 'rejected';
  revision: number | null;
  gold: number | null;
  reason: string;
  detail: string;
  skills: unknown;
}

export const SYNC_ABORT_MS = 20_000;
export const UNLOAD_BODY_LIMIT = 60_000;

const finite = (value: unknown): number | null => (typeof value === 'number' && Number.isFinite(value) ? value : null);
const texts = (value: unknown): string[] => (Array.isArray(value) ? value.filter((v): v is string => typeof v === 'string') : []);

function readEconomy(raw: unknown): EconomyAnswer {
  const economy = isRecord(raw) ? raw : {};
  const protocol = finite(economy.protocol);
  const world = isRecord(economy.world) ? economy.world : null;
  return {
    authority: economy.authority === true,
    protocol: protocol === null ? 1 : Math.floor(protocol),
    questsPaid: texts(economy.questsPaid),
    world: world
      ? { seed: finite(world.seed) ?? 0, nodes: isRecord(world.nodes) ? world.nodes : {}, litter: world.debris ?? null, mine: world.mine ?? null }
      : null,
    requests: (Array.isArray(economy.requests) ? economy.requests : [])
      .filter((r): r is Record<string, unknown> => isRecord(r) && typeof r.id === 'string')
      .map((r) => ({ id: r.id as string, status: typeof r.status === 'string' ? r.status : '' })),
    openGrants: Array.isArray(economy.openGrants) ? economy.openGrants : [],
  };
}

/** Reads the load answer field by field; the document parts are left for the farm's own readers. */
export function readLoadAnswer(raw: unknown): FarmLoadAnswer {
  if (!isRecord(raw)) throw new NothingReturnedError('player_farm_load');
  const revision = finite(raw.revision);
  const serverNow = typeof raw.serverNowMs === 'string' ? Number(raw.serverNowMs) : raw.serverNowMs;
  return {
    revision: revision !== null && revision >= 0 ? Math.floor(revision) : 0,
    created: raw.created === true,
    serverNowMs: finite(serverNow),
    ...pickFields(raw),
    displayName: typeof raw.displayName === 'string' ? raw.displayName : '',
    appearance: raw.appearance ?? null,
    economy: readEconomy(raw.economy),
  };
}

export function readSyncAnswer(raw: unknown): SyncAnswer {
  if (!isRecord(raw) || (raw.result !== 'saved' && raw.result !== 'rejected')) throw new NothingReturnedError('player_farm_sync');
  return {
    result: raw.result,
    revision: finite(raw.revision),
    gold: finite(raw.gold),
    reason: typeof raw.reason === 'string' ? raw.reason : '',
    detail: typeof raw.detail === 'string' ? raw.detail : '',
    skills: raw.skills,
  };
}

/** The arguments of `player_farm_save`, split from the document. */
export function saveArguments(document: FarmDocumentWire, expectedRevision: number): Record<string, unknown> {
  return { ...saveProcedureArguments(document), p_expected_revision: expectedRevision };
}

export function syncArguments(requestId: string, expectedRevision: number, document: FarmDocumentWire, ops: readonly unknown[]): Record<string, unknown> {
  return { p_request_id: requestId, p_expected_revision: expectedRevision, p_farm: document, p_ops: ops };
}

export interface FarmClientOptions {
  client: SupabaseClient;
  config: BackendConfig;
  ownerId: string;
  /** The keep-alive transport of the page-unload request; the platform's fetch by default. */
  fetch?: Fetch;
  scheduler?: Scheduler;
}

const empty = (data: unknown): boolean => data === null || data === undefined || (Array.isArray(data) && data.length === 0);

export class FarmClient {
  readonly ownerId: string;
  private token: string | null = null;

  constructor(private readonly options: FarmClientOptions) {
    this.ownerId = options.ownerId;
  }

  /** A plain procedure call through the same client (the world authority asks this way). */
  rpc(procedure: string, args: Record<string, unknown>): PromiseLike<{ data: unknown; error: unknown }> {
    return this.options.client.rpc(procedure, args);
  }

  /** The access token read by the last account guard; the page-unload request carries it. */
  get rememberedToken(): string | null {
    return this.token;
  }

  /** The account guard: the write is sent only while the session belongs to this client's owner. */
  async guard(): Promise<void> {
    const { data } = await this.options.client.auth.getSession();
    const session = data.session;
    if (!session || session.user.id !== this.ownerId) throw new AccountChangedError();
    this.token = session.access_token;
  }

  /** Loads the farm; the session is checked first, so the page-unload request has a token from the start. */
  async load(): Promise<FarmLoadAnswer> {
    await this.guard();
    const { data, error } = await this.options.client.rpc('player_farm_load');
    if (error) throw new Error(errorMessage(error) || 'player_farm_load failed');
    if (empty(data)) throw new NothingReturnedError('player_farm_load');
    return readLoadAnswer(data);
  }

  /** A plain save; answers the new revision. */
  async save(document: FarmDocumentWire, expectedRevision: number): Promise<number> {
    await this.guard();
    const { data, error } = await this.options.client.rpc('player_farm_save', saveArguments(document, expectedRevision));
    if (error) throw saveClassError(error);
    const revision = finite(typeof data === 'string' ? Number(data) : data);
    if (revision === null) throw new NothingReturnedError('player_farm_save');
    return revision;
  }

  /** A journal sync, aborted after 20 s; the same request id answers a repeat without applying it twice. */
  async sync(requestId: string, expectedRevision: number, document: FarmDocumentWire, ops: readonly unknown[]): Promise<SyncAnswer> {
    await this.guard();
    const scheduler = this.options.scheduler ?? systemScheduler;
    const abort = typeof AbortController === 'undefined' ? null : new AbortController();
    const timer = abort ? scheduler.setTimeout(() => abort.abort(), SYNC_ABORT_MS) : null;
    try {
      let call = this.options.client.rpc('player_farm_sync', syncArguments(requestId, expectedRevision, document, ops));
      if (abort) call = call.abortSignal(abort.signal);
      const { data, error } = await call;
      if (error) throw saveClassError(error);
      return readSyncAnswer(data);
    } finally {
      if (timer !== null) scheduler.clearTimeout(timer);
    }
  }

  /** Stores the display name; answers the stored name. */
  async setName(name: string): Promise<string> {
    await this.guard();
    const { data, error } = await this.options.client.rpc('player_set_name', { p_name: name });
    if (error) throw nameClassError(error);
    if (typeof data !== 'string' || !data) throw new NothingReturnedError('player_set_name');
    return data;
  }

  /** True when free, false when taken, null when the server cannot say. */
  async nameAvailable(name: string): Promise<boolean | null> {
    const { data, error } = await this.options.client.rpc('player_name_available', { p_name: name });
    if (error) {
      if (isNotOffered(error)) return null;
      throw new Error(errorMessage(error));
    }
    return typeof data === 'boolean' ? data : null;
  }

  /** Sends the character look; empty optional pieces are left out. */
  async setAppearance(look: Record<string, unknown>): Promise<void> {
    await this.guard();
    const appearance: Record<string, unknown> = {};
    for (const [key, value] of Object.entries(look)) {
      if ((key === 'cheek' || key === 'mouth' || key === 'back') && (value === '' || value === null || value === undefined)) continue;
      appearance[key] = value;
    }
    const { error } = await this.options.client.rpc('player_set_appearance', { p_appearance: appearance });
    if (error) throw new Error(errorMessage(error));
  }

  /** A gem purchase (through the saved-first gate); save-class errors. */
  async gemsBuyItem(product: string, operation: string, expectedRevision: number): Promise<Record<string, unknown>> {
    await this.guard();
    const { data, error } = await this.options.client.rpc('gems_buy_item', { p_product: product, p_operation: operation, p_expected_revision: expectedRevision });
    if (error) throw saveClassError(error);
    if (!isRecord(data)) throw new NothingReturnedError('gems_buy_item');
    return data;
  }

  /** A growth potion on one plot (through the saved-first gate); save-class errors. */
  async useGrowthPotion(potion: string, plot: string, operation: string, expectedRevision: number): Promise<Record<string, unknown>> {
    await this.guard();
    const { data, error } = await this.options.client.rpc('use_growth_potion', {
      p_potion: potion,
      p_plot: plot,
      p_operation: operation,
      p_expected_revision: expectedRevision,
    });
    if (error) throw saveClassError(error);
    if (!isRecord(data)) throw new NothingReturnedError('use_growth_potion');
    return data;
  }

  /** The gem offers; any error is an empty list. */
  async gemsShopCatalog(): Promise<Array<{ productId: string; priceGems: number; labelTh: string; labelEn: string }>> {
    const { data, error } = await this.options.client.rpc('gems_shop_catalog');
    if (error || !Array.isArray(data)) return [];
    return data
      .filter((offer): offer is Record<string, unknown> => isRecord(offer) && typeof offer.productId === 'string' && finite(offer.priceGems) !== null)
      .map((offer) => ({
        productId: offer.productId as string,
        priceGems: offer.priceGems as number,
        labelTh: typeof offer.labelTh === 'string' ? offer.labelTh : '',
        labelEn: typeof offer.labelEn === 'string' ? offer.labelEn : '',
      }));
  }

  /** The gem balance, or null on any error. */
  async walletBalance(): Promise<number | null> {
    const { data, error } = await this.options.client.rpc('wallet_balance');
    const balance = finite(data);
    return error || balance === null ? null : Math.floor(balance);
  }

  /**
   * The page-unload request: a keep-alive POST of a save or sync, sent only with a remembered token and a
   * body of at most 60,000 characters. The answer is never read. Answers whether it was sent.
   */
  sendOnUnload(procedure: 'player_farm_save' | 'player_farm_sync', args: Record<string, unknown>): boolean {
    if (!this.token) return false;
    const body = JSON.stringify(args);
    if (body.length > UNLOAD_BODY_LIMIT) return false;
    const send = this.options.fetch ?? ((input: RequestInfo | URL, init?: RequestInit) => globalThis.fetch(input, init));
    try {
      void send(`${this.options.config.origin}/rest/v1/rpc/${procedure}`, {
        method: 'POST',
        keepalive: true,
        headers: { apikey: this.options.config.publicKey, Authorization: `Bearer ${this.token}`, 'Content-Type': 'application/json' },
        body,
      }).catch(() => undefined);
      return true;
    } catch {
      return false;
    }
  }
}

// The day's market as the game sees it: its mode (offline, counted on this device, or kept by the server),
// the day's usage and tiers, and the one sale in flight. A server sale is never assumed lost or done before
// the server answers: one that got no answer stays as the unresolved sale and the next press sends it again
// with the same request id.
import { Store } from '../../common/store';
import type { Logger } from '../../common/container';
import type { Scheduler } from '../../common/timers';
import { DeviceTally } from './deviceMarket';
import { isMarketEligible } from './prices';
import { nextMarketReset, nextThreshold, quoteSale, rateAt, readTiers, DEFAULT_TIERS, MAX_USAGE, type MarketQuote, type MarketTier } from './tiers';

export type MarketMode = 'offline' | 'device' | 'server';
export type MarketAvailability = 'offline' | 'misconfigured' | 'unresolved' | 'ready';

export interface MarketSnapshot {
  usage: number;
  tiers: readonly MarketTier[];
  rate: number;
  nextThreshold: number | null;
  resetAtMs: number;
  source: 'device' | 'server';
  availability: MarketAvailability;
  busy: boolean;
}

export type SaleResult =
  | { result: 'sold'; quantity: number; payout: number; baseValue: number; eligible: boolean; itemId: string; recovered?: boolean }
  | { result: 'price_changed'; payout: number }
  | { result: 'refused'; reason: 'busy' | 'unsellable' | 'banned' | 'conflict' | 'changed' }
  | { result: 'unavailable'; reason: 'offline' | 'misconfigured' | 'network' }
  | { result: 'error' };

/** How a call to the server ended, as the online layer classifies it. */
export type ServerFailure = { kind: 'misconfigured' } | { kind: 'refused'; code: string } | { kind: 'server'; code: string } | { kind: 'network' };
export class MarketCallError extends Error {
  constructor(readonly failure: ServerFailure) {
    super(failure.kind === 'refused' || failure.kind === 'server' ? failure.code : failure.kind);
  }
}

export interface ServerSaleRequest {
  requestId: string;
  slot: number;
  itemId: string;
  quantity: number;
  expectedPayout: number | null;
}

/** The server's side of the market; calls throw `MarketCallError`. */
export interface MarketServer {
  state(): Promise<unknown>;
  /** Runs `market_sell` on the saved farm; `adopt` takes the answer before the farm may save again. */
  sell(request: ServerSaleRequest, adopt: (answer: unknown) => void): Promise<unknown>;
}

/** What the market needs of the farm around it. */
export interface MarketFarm {
  /** The sellable item and count in a slot (count clamped to 1..quantity), or null. */
  saleOf(slot: number, count: number): { itemId: string; count: number } | null;
  unitPrice(itemId: string): number;
  /** Device mode: sells through the farm's command and answers the number sold. */
  sellOnDevice(slot: number, count: number, tally: DeviceTally, tiers: readonly MarketTier[]): number;
  /** Server mode: the server made the sale; take it into the farm without journalling it. */
  adoptSale(slot: number, quantity: number, payout: number): void;
  /** Loads the farm again from the server. */
  reload(): Promise<void>;
}

export interface MarketOptions {
  farm: MarketFarm;
  scheduler: Scheduler;
  storage: import('../../common/container').KeyValueStorage | null;
  server?: MarketServer | null;
  newRequestId(): string;
  logger?: Logger;
  /** How long a server sale is waited for. */
  timeoutMs?: number;
}

export const SALE_TIMEOUT_MS = 15_000;

interface PendingSale extends ServerSaleRequest {
  /** The sale already came back once (it answered after its wait ran out). */
  settled: boolean;
}

const int = (value: unknown): number | null => (typeof value === 'number' && Number.isFinite(value) ? Math.floor(value) : null);
const clampUsage = (value: unknown): number | null => {
  const n = int(value);
  return n === null ? null : Math.min(MAX_USAGE, Math.max(0, n));
};

export class MarketStore extends Store<MarketSnapshot> {
  private mode: MarketMode = 'offline';
  private misconfigured = false;
  private busy = false;
  private serverUsage = 0;
  private tiers: readonly MarketTier[] = DEFAULT_TIERS;
  private serverResetAtMs: number | null = null;
  private unresolved: PendingSale | null = null;
  private loggedMisconfigured = false;
  /** Raised by every sale answer: a state asked for before it is older than what the sale told. */
  private figuresSeq = 0;
  readonly tally: DeviceTally;

  constructor(private readonly options: MarketOptions) {
    super();
    this.tally = new DeviceTally(options.storage, () => options.scheduler.now());
  }

  protected buildSnapshot(): MarketSnapshot {
    const usage = this.usage();
    const source = this.mode === 'device' ? 'device' : 'server';
    return {
      usage,
      tiers: this.tiers,
      rate: rateAt(this.tiers, usage),
      nextThreshold: nextThreshold(this.tiers, usage),
      resetAtMs: source === 'server' && this.serverResetAtMs !== null ? this.serverResetAtMs : nextMarketReset(this.options.scheduler.now()),
      source,
      availability: this.mode === 'offline' ? 'offline' : this.misconfigured ? 'misconfigured' : this.unresolved ? 'unresolved' : 'ready',
      busy: this.busy,
    };
  }

  private usage(): number {
    if (this.mode === 'device') return this.tally.usage();
    // the server's day ends at its reset time even before it is asked again
    return this.serverResetAtMs !== null && this.options.scheduler.now() >= this.serverResetAtMs ? 0 : this.serverUsage;
  }

  get currentMode(): MarketMode {
    return this.mode;
  }

  /** Follows the farm's connection; a server market is asked for its state at once. */
  configure(mode: MarketMode): void {
    if (mode === 'server' && !this.options.server) mode = 'offline';
    if (mode === this.mode) return;
    this.mode = mode;
    this.misconfigured = false;
    this.changed();
    if (mode === 'server') void this.refresh();
  }

  /** Asks the server for the day's usage, tiers and reset time (the device tally needs no asking). */
  async refresh(): Promise<void> {
    const server = this.options.server;
    if (this.mode !== 'server' || !server) {
      this.changed();
      return;
    }
    const asked = this.figuresSeq;
    try {
      const answer = await server.state();
      if (asked === this.figuresSeq) this.takeState(answer);
    } catch (error) {
      this.failed(error);
    }
  }

  private takeState(answer: unknown): void {
    if (!answer || typeof answer !== 'object') return;
    const state = answer as Record<string, unknown>;
    const usage = clampUsage(state.usage);
    if (usage !== null) this.serverUsage = usage;
    if ('tiers' in state) this.tiers = readTiers(state.tiers);
    const reset = int(state.nextResetAtMs);
    const serverNow = int(state.serverNowMs);
    if (reset !== null) this.serverResetAtMs = serverNow !== null ? reset - serverNow + this.options.scheduler.now() : reset;
    this.misconfigured = false;
    this.changed();
  }

  private failed(error: unknown): ServerFailure {
    const failure: ServerFailure = error instanceof MarketCallError ? error.failure : { kind: 'network' };
    if (failure.kind === 'misconfigured') {
      if (!this.loggedMisconfigured) this.options.logger?.error('[market] the server has no market procedures', error);
      this.loggedMisconfigured = true;
      this.misconfigured = true;
      this.changed();
    }
    return failure;
  }

  /** What selling count of an item pays now. */
  quote(itemId: string, count: number): MarketQuote {
    const eligible = isMarketEligible(itemId);
    return quoteSale(this.tiers, this.usage(), this.options.farm.unitPrice(itemId), count, eligible);
  }

  /** Sells from a bag slot; see `SaleResult` for the answers. */
  async sell(slot: number, count: number, expectedPayout?: number | null): Promise<SaleResult> {
    if (this.busy) return { result: 'refused', reason: 'busy' };
    if (this.mode === 'offline') return { result: 'unavailable', reason: 'offline' };
    if (this.mode === 'server' && this.misconfigured) return { result: 'unavailable', reason: 'misconfigured' };
    this.setBusy(true);
    try {
      if (this.mode === 'server' && this.unresolved) {
        const earlier = await this.sendToServer(this.unresolved);
        if (earlier.result !== 'sold') return earlier;
        return { ...earlier, recovered: true };
      }
      const sale = this.options.farm.saleOf(slot, count);
      if (!sale) return { result: 'refused', reason: 'unsellable' };
      const quote = this.quote(sale.itemId, sale.count);
      if (this.mode === 'device') {
        if (typeof expectedPayout === 'number' && expectedPayout !== quote.payout) return { result: 'price_changed', payout: quote.payout };
        const sold = this.options.farm.sellOnDevice(slot, sale.count, this.tally, this.tiers);
        if (sold <= 0) return { result: 'refused', reason: 'unsellable' };
        return { result: 'sold', quantity: sold, payout: quote.payout, baseValue: quote.value, eligible: quote.eligible, itemId: sale.itemId };
      }
      const pending: PendingSale = {
        requestId: this.options.newRequestId(),
        slot,
        itemId: sale.itemId,
        quantity: sale.count,
        expectedPayout: typeof expectedPayout === 'number' ? expectedPayout : null,
        settled: false,
      };
      return await this.sendToServer(pending);
    } finally {
      this.setBusy(false);
    }
  }

  private setBusy(busy: boolean): void {
    this.busy = busy;
    this.changed();
  }

  private async sendToServer(sale: PendingSale): Promise<SaleResult> {
    const server = this.options.server!;
    let answered: Record<string, unknown> | null = null;
    const adopt = (raw: unknown) => {
      if (sale.settled || !raw || typeof raw !== 'object') return;
      sale.settled = true;
      answered = raw as Record<string, unknown>;
      this.takeSaleAnswer(sale, answered);
    };
    let timer: unknown = null;
    const timeout = new Promise<never>((_, reject) => {
      timer = this.options.scheduler.setTimeout(() => reject(new MarketCallError({ kind: 'network' })), this.options.timeoutMs ?? SALE_TIMEOUT_MS);
    });
    try {
      const { requestId, slot, itemId, quantity, expectedPayout } = sale;
      await Promise.race([server.sell({ requestId, slot, itemId, quantity, expectedPayout }, adopt), timeout]);
    } catch (error) {
      if (answered === null) return this.saleFailed(sale, error);
    } finally {
      this.options.scheduler.clearTimeout(timer);
    }
    if (answered === null) return this.saleFailed(sale, new MarketCallError({ kind: 'server', code: 'no_answer' }));
    const answer: Record<string, unknown> = answered;
    if (answer.result === 'price_changed') return { result: 'price_changed', payout: int(answer.payout) ?? 0 };
    return {
      result: 'sold',
      quantity: int(answer.quantity) ?? sale.quantity,
      payout: int(answer.payout) ?? 0,
      baseValue: int(answer.baseValue) ?? 0,
      eligible: answer.eligible === true,
      itemId: sale.itemId,
    };
  }

  /** An answer (in time or late): the market takes the day's figures; a new sale enters the farm, a replayed one reloads it. */
  private takeSaleAnswer(sale: PendingSale, answer: Record<string, unknown>): void {
    if (this.unresolved === sale) this.unresolved = null;
    this.figuresSeq++;
    const usage = clampUsage(answer.usage);
    if (usage !== null) this.serverUsage = usage;
    const reset = int(answer.nextResetAtMs);
    if (reset !== null) this.serverResetAtMs = reset;
    if (answer.result === 'sold') {
      if (answer.replayed === true) void this.options.farm.reload();
      else this.options.farm.adoptSale(sale.slot, int(answer.quantity) ?? sale.quantity, int(answer.payout) ?? 0);
    }
    this.changed();
  }

  private async saleFailed(sale: PendingSale, error: unknown): Promise<SaleResult> {
    const failure = this.failed(error);
    if (failure.kind !== 'network' && this.unresolved === sale) this.unresolved = null;
    switch (failure.kind) {
      case 'misconfigured':
        return { result: 'unavailable', reason: 'misconfigured' };
      case 'network':
        // it may have reached the server: kept until an answer says what became of it
        if (!sale.settled) this.unresolved = sale;
        this.changed();
        return { result: 'unavailable', reason: 'network' };
      case 'server':
        this.changed();
        this.options.logger?.error('[market] the sale failed on the server', error);
        return { result: 'error' };
      case 'refused':
        this.changed();
        if (failure.code === 'banned') return { result: 'refused', reason: 'banned' };
        if (failure.code === 'not_sellable' || failure.code === 'invalid_quantity') return { result: 'refused', reason: 'unsellable' };
        await this.options.farm.reload().catch(() => undefined);
        if (failure.code === 'revision_conflict') {
          await this.refresh();
          return { result: 'refused', reason: 'conflict' };
        }
        return { result: 'refused', reason: 'changed' };
    }
  }
}

// The day's market: the tiers its buying rate falls through as more produce is sold on the same real day,
// the payout of a sale across them, and the market day (the calendar date in UTC+7).

export interface MarketTier {
  /** Gold of base value sold today up to which this tier applies; null for the last tier. */
  upTo: number | null;
  percent: number;
}

export const DEFAULT_TIERS: readonly MarketTier[] = Object.freeze([
  { upTo: 20_000, percent: 100 },
  { upTo: 40_000, percent: 75 },
  { upTo: 80_000, percent: 50 },
  { upTo: null, percent: 25 },
]);

export const MAX_USAGE = 2_000_000_000;

/** A tier list from outside, when every percent is a whole 0–100, the bounds rise and only the last is open; else the default. */
export function readTiers(raw: unknown): readonly MarketTier[] {
  if (!Array.isArray(raw) || raw.length === 0) return DEFAULT_TIERS;
  const tiers: MarketTier[] = [];
  let previous = 0;
  for (const [index, entry] of raw.entries()) {
    if (!entry || typeof entry !== 'object') return DEFAULT_TIERS;
    const { upTo, percent } = entry as Record<string, unknown>;
    if (!Number.isInteger(percent) || (percent as number) < 0 || (percent as number) > 100) return DEFAULT_TIERS;
    const last = index === raw.length - 1;
    if (last ? upTo !== null && upTo !== undefined : !Number.isInteger(upTo) || (upTo as number) <= previous) return DEFAULT_TIERS;
    if (!last) previous = upTo as number;
    tiers.push({ upTo: last ? null : (upTo as number), percent: percent as number });
  }
  return Object.freeze(tiers);
}

const clampUsage = (n: number): number => (Number.isFinite(n) ? Math.min(MAX_USAGE, Math.max(0, Math.floor(n))) : 0);

/** The parts of [from, to) inside each tier, with that tier's percent (empty parts left out). */
function partsBetween(tiers: readonly MarketTier[], from: number, to: number): Array<{ value: number; percent: number }> {
  const parts: Array<{ value: number; percent: number }> = [];
  let lower = 0;
  for (const tier of tiers) {
    const upper = tier.upTo ?? Infinity;
    const value = Math.max(0, Math.min(to, upper) - Math.max(from, lower));
    if (value > 0) parts.push({ value, percent: tier.percent });
    lower = upper;
  }
  return parts;
}

/** S(x): what the first x gold of base value sold in a day pays in all. */
const paidUpTo = (tiers: readonly MarketTier[], x: number): number =>
  Math.floor(partsBetween(tiers, 0, x).reduce((sum, part) => sum + (part.value * part.percent) / 100, 0));

/** Payout of base value v sold on top of usage u: S(u + v) − S(u). */
export const tierPayout = (tiers: readonly MarketTier[], usage: number, value: number): number =>
  paidUpTo(tiers, clampUsage(usage) + Math.max(0, Math.floor(value))) - paidUpTo(tiers, clampUsage(usage));

/** The percent of the tier the usage is in. */
export function rateAt(tiers: readonly MarketTier[], usage: number): number {
  return (tiers.find((tier) => tier.upTo === null || clampUsage(usage) < tier.upTo) ?? tiers[tiers.length - 1]!).percent;
}

/** The next bound above the usage, or null in the last tier. */
export const nextThreshold = (tiers: readonly MarketTier[], usage: number): number | null =>
  tiers.find((tier) => tier.upTo !== null && clampUsage(usage) < tier.upTo)?.upTo ?? null;

export interface MarketQuote {
  value: number;
  payout: number;
  usageBefore: number;
  usageAfter: number;
  parts: Array<{ value: number; percent: number }>;
  crossesTier: boolean;
  reduced: boolean;
  eligible: boolean;
  unitPrice: number;
}

/** What selling count at unitPrice pays now: through the tiers when eligible, else in full. */
export function quoteSale(tiers: readonly MarketTier[], usage: number, unitPrice: number, count: number, eligible: boolean): MarketQuote {
  const value = Math.max(0, Math.floor(unitPrice)) * Math.max(0, Math.floor(count));
  const usageBefore = clampUsage(usage);
  if (!eligible) {
    return { value, payout: value, usageBefore, usageAfter: usageBefore, parts: value > 0 ? [{ value, percent: 100 }] : [], crossesTier: false, reduced: false, eligible, unitPrice };
  }
  const usageAfter = clampUsage(usageBefore + value);
  const parts = partsBetween(tiers, usageBefore, usageBefore + value);
  return {
    value,
    payout: tierPayout(tiers, usageBefore, value),
    usageBefore,
    usageAfter,
    parts,
    crossesTier: parts.length > 1,
    reduced: parts.some((part) => part.percent < 100),
    eligible,
    unitPrice,
  };
}

const DAY_MS = 86_400_000;
const MARKET_OFFSET_MS = 7 * 3_600_000;

/** The market day of an instant: its calendar date in UTC+7, as YYYY-MM-DD. */
export const marketDay = (nowMs: number): string => new Date(nowMs + MARKET_OFFSET_MS).toISOString().slice(0, 10);

/** The next UTC+7 midnight after an instant. */
export const nextMarketReset = (nowMs: number): number => (Math.floor((nowMs + MARKET_OFFSET_MS) / DAY_MS) + 1) * DAY_MS - MARKET_OFFSET_MS;

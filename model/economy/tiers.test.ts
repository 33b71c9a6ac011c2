import { describe, expect, it } from 'vitest';
import { DEFAULT_TIERS, marketDay, nextMarketReset, nextThreshold, quoteSale, rateAt, readTiers, tierPayout } from './tiers';
import { isMarketEligible, unitSellPrice } from './prices';

describe('market tiers', () => {
  it.each([
    // usage, base value, payout, crosses a tier, reduced
    ['a sale inside the first tier', 0, 1000, 1000, false, false],
    ['19,900 used and 200 more pays 100 + 75', 19_900, 200, 175, true, true],
    ['a sale ending exactly on a bound', 19_000, 1000, 1000, false, false],
    ['a sale starting on a bound is in the lower rate', 20_000, 100, 75, false, true],
    ['a sale across three tiers', 39_000, 42_000, 750 + 20_000 + 250, true, true],
    ['the last tier has no end', 1_000_000, 1000, 250, false, true],
    ['fractions are floored on the running total, not per sale', 20_001, 1, 1, false, true],
  ])('%s', (_case, usage, value, payout, crosses, reduced) => {
    const quote = quoteSale(DEFAULT_TIERS, usage, value, 1, true);
    expect([quote.payout, quote.crossesTier, quote.reduced]).toEqual([payout, crosses, reduced]);
    expect(quote.usageAfter).toBe(usage + value);
    expect(quote.parts.reduce((sum, part) => sum + part.value, 0)).toBe(value);
  });

  it('pays the same whether a day of sales is made at once or piece by piece', () => {
    let usage = 19_990;
    let piecewise = 0;
    for (let i = 0; i < 7; i++) {
      piecewise += tierPayout(DEFAULT_TIERS, usage, 3);
      usage += 3;
    }
    expect(piecewise).toBe(tierPayout(DEFAULT_TIERS, 19_990, 21));
  });

  it('pays goods outside the market in full whatever was sold today', () => {
    expect(isMarketEligible('rasbora')).toBe(false);
    const quote = quoteSale(DEFAULT_TIERS, 500_000, unitSellPrice('rasbora'), 10, false);
    expect([quote.payout, quote.usageAfter, quote.reduced]).toEqual([350, 500_000, false]);
  });

  it.each([
    ['rice at the neutral multiplier', 'rice', 1, 18],
    ['rice for a tiller', 'rice', 1.1, 19],
    ['a multiplier that is not a number counts as neutral', 'rice', Number.NaN, 18],
    ['an unknown item', 'no_such_item', 1, 0],
  ])('unit price: %s', (_case, id, multiplier, price) => {
    expect(unitSellPrice(id, multiplier)).toBe(price);
  });

  it('reads the rate and the next bound of a usage', () => {
    expect([rateAt(DEFAULT_TIERS, 0), nextThreshold(DEFAULT_TIERS, 0)]).toEqual([100, 20_000]);
    expect([rateAt(DEFAULT_TIERS, 40_000), nextThreshold(DEFAULT_TIERS, 40_000)]).toEqual([50, 80_000]);
    expect([rateAt(DEFAULT_TIERS, 90_000), nextThreshold(DEFAULT_TIERS, 90_000)]).toEqual([25, null]);
  });

  it.each([
    ['a valid list is kept', [{ upTo: 100, percent: 90 }, { upTo: null, percent: 10 }], false],
    ['a last entry with a bound', [{ upTo: 100, percent: 90 }, { upTo: 200, percent: 10 }], true],
    ['bounds that do not rise', [{ upTo: 100, percent: 90 }, { upTo: 100, percent: 50 }, { upTo: null, percent: 10 }], true],
    ['a percent over 100', [{ upTo: 100, percent: 120 }, { upTo: null, percent: 10 }], true],
    ['a fractional percent', [{ upTo: 100, percent: 9.5 }, { upTo: null, percent: 10 }], true],
    ['a bound of zero', [{ upTo: 0, percent: 90 }, { upTo: null, percent: 10 }], true],
    ['not a list', { upTo: null, percent: 10 }, true],
    ['an empty list', [], true],
  ])('server tiers: %s', (_case, raw, replaced) => {
    expect(readTiers(raw) === DEFAULT_TIERS).toBe(replaced);
  });

  it('counts the market day in UTC+7 and resets at its midnight', () => {
    const beforeMidnight = Date.UTC(2026, 0, 1, 16, 59, 59);
    expect(marketDay(beforeMidnight)).toBe('2026-01-01');
    expect(marketDay(beforeMidnight + 1000)).toBe('2026-01-02');
    expect(nextMarketReset(beforeMidnight)).toBe(Date.UTC(2026, 0, 1, 17));
    expect(nextMarketReset(Date.UTC(2026, 0, 1, 17))).toBe(Date.UTC(2026, 0, 2, 17));
  });
});

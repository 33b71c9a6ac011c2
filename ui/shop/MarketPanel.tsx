// "Today's market": the buying rate, a bar through the current tier, the produce sold today, what comes
// next, when the day starts again, a status line when selling is not possible, and the help with the tiers.
import { useEffect, useState } from 'preact/hooks';
import { t } from '../../common/text';
import type { MarketSnapshot } from '../../model/economy/MarketStore';
import { MARKET_TEXTS } from '../../model/economy/texts';

const REFRESH_MS = 30_000;

/** "<h> hr <mm> min" from an hour up, else "<m> min". */
export function timeLeft(ms: number): string {
  const minutes = Math.max(0, Math.ceil(ms / 60_000));
  if (minutes >= 60) return t(MARKET_TEXTS.hours(Math.floor(minutes / 60), String(minutes % 60).padStart(2, '0')));
  return t(MARKET_TEXTS.minutes(minutes));
}

function tierBounds(snapshot: MarketSnapshot): { from: number; to: number | null } {
  let from = 0;
  for (const tier of snapshot.tiers) {
    if (tier.upTo === null || snapshot.usage < tier.upTo) return { from, to: tier.upTo };
    from = tier.upTo;
  }
  return { from, to: null };
}

export function MarketPanel({ snapshot, now }: { snapshot: MarketSnapshot; now: () => number }) {
  const [, tick] = useState(0);
  const [help, setHelp] = useState(false);
  useEffect(() => {
    const timer = setInterval(() => tick((n) => n + 1), REFRESH_MS);
    return () => clearInterval(timer);
  }, []);
  const { from, to } = tierBounds(snapshot);
  const progress = to === null ? 100 : Math.min(100, Math.round(((snapshot.usage - from) / (to - from)) * 100));
  const nextIndex = snapshot.tiers.findIndex((tier) => tier.upTo === snapshot.nextThreshold);
  const nextRate = nextIndex >= 0 ? snapshot.tiers[nextIndex + 1]?.percent : undefined;
  const status = snapshot.availability === 'ready' ? null : MARKET_TEXTS[snapshot.availability];
  return (
    <section class="market-panel" data-testid="market-panel">
      <header class="market-head">
        <h3>{t(MARKET_TEXTS.title)}</h3>
        <span class="market-rate" data-testid="market-rate">
          {t(MARKET_TEXTS.buyingAt)} <b>{snapshot.rate}%</b>
        </span>
      </header>
      <div class="market-bar" role="progressbar" aria-valuenow={progress} aria-valuemin={0} aria-valuemax={100}>
        <span style={{ width: `${progress}%` }} />
      </div>
      <p class="market-line">
        {t(MARKET_TEXTS.soldToday)} <b data-testid="market-usage">{snapshot.usage.toLocaleString()}g</b>{' '}
        {snapshot.nextThreshold === null || nextRate === undefined ? (
          t(MARKET_TEXTS.lowest)
        ) : (
          <>
            {t(MARKET_TEXTS.after)} <b>{(snapshot.nextThreshold - snapshot.usage).toLocaleString()}g</b> {t(MARKET_TEXTS.dropsTo(nextRate))}
          </>
        )}
      </p>
      <p class="market-line muted">
        {t(MARKET_TEXTS.resets)} {timeLeft(snapshot.resetAtMs - now())}
        {snapshot.source === 'device' && t(MARKET_TEXTS.onDevice)}
      </p>
      {status && (
        <p class={`market-status ${snapshot.availability}`} data-testid="market-status">
          {t(status)}
        </p>
      )}
      <button class="market-help-toggle" aria-expanded={help} data-testid="market-help" onClick={() => setHelp(!help)}>
        {help ? '▾' : '▸'} {t(MARKET_TEXTS.help)}
      </button>
      {help && (
        <div class="market-help" data-testid="market-help-body">
          <p>{t(MARKET_TEXTS.helpBody)}</p>
          <ul>
            {snapshot.tiers.map((tier, i) => {
              const lower = i === 0 ? 0 : (snapshot.tiers[i - 1]!.upTo ?? 0);
              return (
                <li key={i} class={tier.percent === snapshot.rate && lower <= snapshot.usage ? 'now' : ''}>
                  {tier.upTo === null ? `${lower.toLocaleString()}${t(MARKET_TEXTS.andAbove)}` : `${lower.toLocaleString()}–${tier.upTo.toLocaleString()}g`} : {tier.percent}%
                </li>
              );
            })}
          </ul>
          <p class="muted">{t(MARKET_TEXTS.helpFoot)}</p>
        </div>
      )}
    </section>
  );
}

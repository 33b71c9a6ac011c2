// What the world's frame-time benchmarks share: a new farmer in a fresh Chromium page at 1280 × 720 on the
// offline build, and the frame sampler (the intervals between animation frames for a while, keys held
// meanwhile) with its percentiles, printed as one line of figures.
import { openBrowser } from '../../e2e/browser/harness.mjs';
import { serveOfflineBundle } from '../../e2e/browser/steps/enterGame.mjs';
import { newFarmer } from '../../e2e/browser/steps/opening.mjs';

export const SAMPLE_MS = Number(process.env.BENCH_SAMPLE_MS ?? 8000);

export const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];

/** The frame intervals (ms) over `ms` of animation frames in the page, sorted, with `keys` held meanwhile. */
export async function frameGaps(page, { keys = [], ms = SAMPLE_MS } = {}) {
  for (const k of keys) await page.keyboard.down(k);
  const gaps = await page.evaluate(
    (span) =>
      new Promise((resolve) => {
        const out = [];
        let last = performance.now();
        const end = last + span;
        const tick = (now) => {
          out.push(now - last);
          last = now;
          if (now < end) requestAnimationFrame(tick);
          else resolve(out);
        };
        requestAnimationFrame(tick);
      }),
    ms,
  );
  for (const k of keys) await page.keyboard.up(k);
  return gaps.sort((a, b) => a - b);
}

/**
 * Samples the frames and prints `[tag] label  frames n  p50 … p95 … p99 …`; answers the percentiles (ms).
 * `digits` sets the decimals shown.
 */
export async function measureFrames(page, tag, label, { keys, ms, width = 12, digits = 1 } = {}) {
  const gaps = await frameGaps(page, { keys, ms });
  const figures = { p50: percentile(gaps, 50), p95: percentile(gaps, 95), p99: percentile(gaps, 99) };
  const fmt = (v) => v.toFixed(digits).padStart(5 + digits);
  console.log(`[${tag}] ${label.padEnd(width)} frames ${String(gaps.length).padStart(5)}  p50 ${fmt(figures.p50)} ms  p95 ${fmt(figures.p95)} ms  p99 ${fmt(figures.p99)} ms`);
  return figures;
}

/**
 * Serves the offline build, opens Chromium at 1280 × 720 and makes a new farmer (in the farmhouse; `dress`
 * plays the creator's whole dressing), then runs `body(page, openedMs)` with the time the opening took;
 * everything is closed afterwards.
 */
export async function withNewFarmer(body, { dress = false } = {}) {
  const server = await serveOfflineBundle();
  const browser = await openBrowser({ width: 1280, height: 720 });
  try {
    const started = Date.now();
    await newFarmer(browser.page, server.url, { dress });
    return await body(browser.page, Date.now() - started);
  } finally {
    await browser.close();
    await server.close();
  }
}

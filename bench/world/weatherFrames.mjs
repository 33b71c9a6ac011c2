// Frame-time benchmark of light and weather in Chromium with software-rendered WebGL (SwiftShader) at
// 1280 × 720, in one run: the farm at noon without weather beside the same farm at night with its lamps lit
// and rain falling (then a storm), the player walking. Prints p50/p95 and the night/noon ratio; asserts nothing.
import { openBrowser, waitForMap } from '../../e2e/browser/harness.mjs';
import { createCharacter } from '../../e2e/browser/steps/createCharacter.mjs';
import { enterGame, serveOfflineBundle } from '../../e2e/browser/steps/enterGame.mjs';

const SAMPLE_MS = Number(process.env.BENCH_SAMPLE_MS ?? 8000);
const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];

async function measure(page, label, keys) {
  for (const k of keys) await page.keyboard.down(k);
  const gaps = await page.evaluate(
    (ms) =>
      new Promise((resolve) => {
        const out = [];
        let last = performance.now();
        const end = last + ms;
        const tick = (now) => {
          out.push(now - last);
          last = now;
          if (now < end) requestAnimationFrame(tick);
          else resolve(out);
        };
        requestAnimationFrame(tick);
      }),
    SAMPLE_MS,
  );
  for (const k of keys) await page.keyboard.up(k);
  gaps.sort((a, b) => a - b);
  const fmt = (v) => v.toFixed(1).padStart(6);
  console.log(`[bench-weather] ${label.padEnd(18)} frames ${String(gaps.length).padStart(5)}  p50 ${fmt(percentile(gaps, 50))} ms  p95 ${fmt(percentile(gaps, 95))} ms`);
  return percentile(gaps, 50);
}

/** Sets the farm's hour and weather (the clock is paused so the light holds still while measured). */
const setScene = (page, hour, weather) =>
  page.evaluate(([h, w]) => {
    const s = globalThis.__quillowmeade.services;
    s.clocks.farmClock.togglePause(true);
    s.clocks.farmClock.setTime(h, 0);
    if (w) s.weather.setWeather(w);
    else s.weather.resetToForecast();
  }, [hour, weather]);

const server = await serveOfflineBundle();
const browser = await openBrowser({ width: 1280, height: 720 });
const { page } = browser;
try {
  await page.goto(server.url);
  await enterGame(page, { shot: '' });
  await createCharacter(page, { shot: '' });
  await waitForMap(page, 'house', 90_000);
  await page.keyboard.down('ArrowDown');
  await waitForMap(page, 'world', 20_000);
  await page.keyboard.up('ArrowDown');
  const renderer = await page.evaluate(() => (globalThis.__quillowmeade.game.renderer.type === 2 ? 'WebGL' : 'Canvas'));
  console.log(`[bench-weather] renderer ${renderer}`);
  // a new farm's first day is sunny: noon without weather
  await setScene(page, 12, null);
  await page.waitForTimeout(1500);
  const noon = await measure(page, 'farm noon, clear', ['ArrowRight']);
  await setScene(page, 21, 'RAIN');
  await page.waitForTimeout(1500);
  const night = await measure(page, 'farm night, rain', ['ArrowLeft']);
  await setScene(page, 21, 'STORM');
  await page.waitForTimeout(1500);
  const storm = await measure(page, 'farm night, storm', ['ArrowRight']);
  const lamps = await page.evaluate(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').weather.lighting.lampCount);
  console.log(`[bench-weather] lamps on the farm ${lamps}; frame p50 night+rain / noon clear ${(night / noon).toFixed(2)}, night+storm / noon clear ${(storm / noon).toFixed(2)}`);
} finally {
  await browser.close();
  await server.close();
}

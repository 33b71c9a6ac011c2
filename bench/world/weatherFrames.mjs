// Frame-time benchmark of light and weather in Chromium with software-rendered WebGL (SwiftShader) at
// 1280 × 720, in one run: the farm at noon without weather beside the same farm at night with its lamps lit
// and rain falling (then a storm), the player walking. Prints p50/p95 and the night/noon ratio; asserts nothing.
import { ontoTheFarm } from '../../e2e/browser/steps/opening.mjs';
import { measureFrames, withNewFarmer } from './frames.mjs';

const measure = async (page, label, keys) => (await measureFrames(page, 'bench-weather', label, { keys, width: 18 })).p50;

/** Sets the farm's hour and weather (the clock is paused so the light holds still while measured). */
const setScene = (page, hour, weather) =>
  page.evaluate(([h, w]) => {
    const s = globalThis.__quillowmeade.services;
    s.clocks.farmClock.togglePause(true);
    s.clocks.farmClock.setTime(h, 0);
    if (w) s.weather.setWeather(w);
    else s.weather.resetToForecast();
  }, [hour, weather]);

await withNewFarmer(async (page) => {
  // out onto the farm, Lily's welcome taken (its speech would hold the player still)
  await ontoTheFarm(page);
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
});

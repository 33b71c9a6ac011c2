// The mine's benchmark in Chromium (software WebGL, 1280 × 720): how long the generator takes for each of
// the 20 floors of a cycle (fresh records, so nothing is cached), how long a whole floor takes from the
// record to its map, and the frame time on a mine floor beside the farm's in the same run. Prints its
// figures; asserts nothing.
import { waitForMap } from '../../e2e/browser/harness.mjs';
import { acceptWelcome } from '../../e2e/browser/steps/story.mjs';
import { measureFrames, withNewFarmer } from './frames.mjs';

const SAMPLE_MS = Number(process.env.BENCH_SAMPLE_MS ?? 6000);
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 20);
const fmt = (v) => v.toFixed(2).padStart(7);
const measure = (page, label, keys) => measureFrames(page, 'bench-mine', label, { keys, ms: SAMPLE_MS, width: 10, digits: 2 });

async function visit(page, mapId, extra = {}) {
  await page.evaluate(([id, e]) => globalThis.__quillowmeade.game.scene.getScene('MapScene').travel(id, e), [mapId, extra]);
  await waitForMap(page, mapId, 60_000);
  await page.waitForTimeout(1500);
}

await withNewFarmer(async (page) => {
  // generation alone: a fresh record per round, every floor generated once from its seed
  const perFloor = await page.evaluate((rounds) => {
    const Mine = globalThis.__quillowmeade.services.mine.constructor;
    const times = Array.from({ length: 20 }, () => []);
    for (let r = 0; r < rounds; r++) {
      const mine = new Mine(() => 0, () => (r + 1) / (rounds + 2));
      mine.load({});
      for (let f = 1; f <= 20; f++) {
        const t0 = performance.now();
        mine.layout(f);
        times[f - 1].push(performance.now() - t0);
      }
    }
    return times.map((list) => list.sort((a, b) => a - b)[Math.floor(list.length / 2)]);
  }, ROUNDS);
  perFloor.forEach((ms, i) => console.log(`[bench-mine] floor ${String(i + 1).padStart(2)} generated in ${fmt(ms)} ms (median of ${ROUNDS} seeds)`));
  const total = perFloor.reduce((a, b) => a + b, 0);
  console.log(`[bench-mine] all 20 floors ${fmt(total)} ms, ${fmt(total / 20)} ms per floor`);

  await page.evaluate(() => globalThis.__quillowmeade.services.flags.set('mine_open'));
  await visit(page, 'world');
  await acceptWelcome(page); // Lily's speech on the first visit would hold the player still
  await measure(page, 'farm', ['ArrowRight', 'ArrowDown']);
  await visit(page, 'mine_floor', { floor: 10 });
  await measure(page, 'floor 10', ['ArrowRight']);
});

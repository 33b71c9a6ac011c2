// Frame-time benchmark of the reeling game in Chromium with software-rendered WebGL at 1280 × 720: the
// farm's frame interval at the pond, then the same view with the reel running over it (the bar played by a
// hand in the page), in the same run, and their ratio. Prints its figures; asserts nothing.
import { waitForMap } from '../../e2e/browser/harness.mjs';
import { acceptWelcome } from '../../e2e/browser/steps/story.mjs';
import { measureFrames, withNewFarmer } from './frames.mjs';

const measure = (page, label) => measureFrames(page, 'bench-fishing', label, { width: 8 });

await withNewFarmer(async (page) => {
  await page.evaluate(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').travel('world'));
  await waitForMap(page, 'world');
  await acceptWelcome(page); // Lily's speech on the first visit would cover the farm
  // stand at the pond bank, as a player fishing would
  await page.evaluate(() => {
    const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
    ctx.player.body.reset(8 * 64 + 32, 14 * 64 + 40);
  });
  await page.waitForTimeout(1500);
  const farm = await measure(page, 'farm');
  // a middling darter on the reel, the bar kept on it by a hand in the page; a new round whenever one ends
  await page.evaluate(() => {
    const q = globalThis.__quillowmeade;
    const map = q.game.scene.getScene('MapScene');
    // Phaser is bundled, not global: the reel's answer goes to a bus of the scene bus's own kind
    const events = new (Object.getPrototypeOf(map.events).constructor)();
    const start = () =>
      map.scene.launch('FishingMinigame', { fishId: 'snakehead', label: 'ปลาช่อน', icon: 'snakehead', archetype: 'darter', difficulty: 7, rodLevel: 1, events, ui: q.services.ui });
    q.game.events.on('prestep', () => {
      const scene = q.game.scene.getScene('FishingMinigame');
      if (!scene?.sys.isActive()) return start();
      if (scene.reel) q.services.ui.setActionHeld(scene.reel.catcher > scene.reel.fish / 568);
    });
  });
  await page.waitForTimeout(1500);
  const reel = await measure(page, 'reel');
  console.log(`[bench-fishing] frame time with the reel / the farm alone: p50 ${(reel.p50 / farm.p50).toFixed(2)}, p95 ${(reel.p95 / farm.p95).toFixed(2)}`);
});

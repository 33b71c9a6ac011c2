// Frame-time benchmark of the map scene in Chromium with software-rendered WebGL (SwiftShader) at
// 1280 × 720: p50/p95/p99 of the frame interval on the farm, in town and in the forest while the player walks, and
// the time from navigation to the first built map. Prints its figures; asserts nothing.
import { waitForMap } from '../../e2e/browser/harness.mjs';
import { acceptWelcome } from '../../e2e/browser/steps/story.mjs';
import { measureFrames, withNewFarmer } from './frames.mjs';

const measure = async (page, label, keys) => {
  const { p50 } = await measureFrames(page, 'bench-world', label, { keys, width: 11 });
  console.log(`[bench-world] ${label}: ${(1000 / p50).toFixed(1)} fps at p50`);
  return p50;
};

/**
 * The town's residents: the planner's cost per frame for all of them, the people manager's whole frame
 * (planner, glide, sprites), and the town's frame time with every resident on screen beside the same
 * view without them.
 */
async function residentsFigures(page) {
  const cost = await page.evaluate(() => {
    const scene = globalThis.__quillowmeade.game.scene.getScene('MapScene');
    const people = scene.people;
    const ids = people.all().map((p) => p.npc);
    const rounds = 2000;
    const now = Date.now();
    let t0 = performance.now();
    for (let i = 0; i < rounds; i++) for (const id of ids) people.planner.stateAt(id, now + i * 16);
    const planner = ((performance.now() - t0) * 1000) / rounds;
    t0 = performance.now();
    for (let i = 0; i < rounds; i++) people.update(scene.time.now, 16);
    const manager = ((performance.now() - t0) * 1000) / rounds;
    return { residents: ids.length, planner, manager };
  });
  console.log(`[bench-world] residents ${cost.residents}: planner ${cost.planner.toFixed(1)} µs per frame for all, people manager ${cost.manager.toFixed(1)} µs per frame`);
  // every resident stands in view: the clock is left alone, their sprites are brought beside the player
  await page.evaluate(() => {
    const scene = globalThis.__quillowmeade.game.scene.getScene('MapScene');
    const feet = scene.context.player.body.center;
    scene.people.all().forEach((p, i) => {
      p.motion.heldAt = { x: feet.x - 300 + (i % 4) * 200, y: feet.y - 120 + Math.floor(i / 4) * 220 };
      p.motion.releaseAt = Infinity;
    });
  });
  await page.waitForTimeout(500);
  const withPeople = await measure(page, 'town+people', []);
  await page.evaluate(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').people.destroy());
  await page.waitForTimeout(500);
  const without = await measure(page, 'town-alone', []);
  console.log(`[bench-world] town frame p50 with every resident on screen / without residents: ${(withPeople / without).toFixed(2)}`);
}

await withNewFarmer(async (page, openedMs) => {
  console.log(`[bench-world] opening to the first map (the offline guest, a new character dressed by the script) ${openedMs} ms`);
  const first = await page.evaluate(() => performance.getEntriesByName('quillowmeade:first-map')[0]?.startTime ?? NaN);
  const renderer = await page.evaluate(() => (globalThis.__quillowmeade.game.renderer.type === 2 ? 'WebGL' : 'Canvas'));
  console.log(`[bench-world] renderer ${renderer}; navigation to first map ${first.toFixed(0)} ms (including the title screen and the creator)`);
  await page.evaluate(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').travel('world'));
  await waitForMap(page, 'world');
  await acceptWelcome(page); // Lily's speech on the first visit would hold the player still
  await page.waitForTimeout(1500);
  await measure(page, 'farm', ['ArrowRight', 'ArrowDown']);
  await page.evaluate(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').travel('town'));
  await waitForMap(page, 'town');
  await page.waitForTimeout(1500);
  await measure(page, 'town', ['ArrowRight']);
  await residentsFigures(page);
  // the forest: about 150 trees, most of them off screen and culled from the camera
  await page.evaluate(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').travel('forest'));
  await waitForMap(page, 'forest');
  await page.waitForTimeout(1500);
  await measure(page, 'forest', ['ArrowUp']);
  const culled = await page.evaluate(() => {
    const scene = globalThis.__quillowmeade.game.scene.getScene('MapScene');
    const list = scene.children.list;
    return `${list.filter((c) => c.cameraFilter & scene.cameras.main.id).length} of ${list.length}`;
  });
  console.log(`[bench-world] forest objects culled from the camera: ${culled}`);
}, { dress: true });

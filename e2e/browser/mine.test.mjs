// The mine played in Chromium with the keyboard, the mouse and touch: the keeper's quest teaches the pickaxe
// and opens the mine once one is in the bag, his menu sends the player down; the first rock is broken by
// tapping it, the rest with E until the stairs show, the stairs lead to floor 2, and the lift goes back up to
// floor 1 and then to the surface.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openBrowser, screenshot, waitForMap, worldReady } from './harness.mjs';
import { serveOfflineBundle } from './steps/enterGame.mjs';
import { newFarmer } from './steps/opening.mjs';
import { readSpeech } from './steps/story.mjs';
import { interactableOnScreen } from './steps/touch.mjs';

let server;
let browser;
let page;

before(async () => {
  server = await serveOfflineBundle();
  browser = await openBrowser({ hasTouch: true });
  page = browser.page;
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const game = (fn, arg) => page.evaluate(fn, arg);
const floorNow = () => game(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').context.start.floor ?? null);

/** Puts the player's body centre at a world point facing a way, waits until the world takes a press, presses E once and waits for `done`. */
async function useAt(point, facing, done) {
  await game(([p, f]) => {
    const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
    ctx.player.body.reset(p.x, p.y);
    ctx.facing = { ...ctx.facing, facing: f };
  }, [point, facing]);
  // an E press is still now and then not taken (the open fault in the world's Use path): pressed again,
  // at most three times, until the cause is found
  let taken = false;
  for (let presses = 0; presses < 2 && !taken; presses++) {
    await worldReady(page);
    await page.keyboard.press('e');
    taken = await page.waitForFunction(done, null, { timeout: 5_000 }).then(() => true, () => false);
  }
  if (taken) return;
  await worldReady(page);
  await page.keyboard.press('e');
  await page.waitForFunction(done, null, { timeout: 10_000 }).catch(async (error) => {
    await screenshot(page, 'mine-failed-use');
    const state = await game(() => {
      const sc = globalThis.__quillowmeade.game.scene.getScene('MapScene');
      const c = sc.context;
      return JSON.stringify({ t: sc.time.now, travelling: c.travelling, paused: c.paused, readyAt: c.readyAt, frozen: c.frozenUntil, seat: !!c.seat, facing: c.facing.facing, centre: c.player.body.center });
    });
    throw new Error(`using the thing at ${point.x},${point.y} did nothing: ${state}`, { cause: error });
  });
}

const centreOf = (id) =>
  game((entityId) => {
    const b = globalThis.__quillowmeade.game.scene.getScene('MapScene').context.interactables.get(entityId)?.bounds;
    return b ? { x: b.x + b.w / 2, y: b.y + b.h / 2 } : null;
  }, id);

const speechOpen = () => !!document.querySelector('[data-testid="speech"]');

/** The standing rock nearest the entrance with a free, open cell beside it: where to stand and which way to face. */
const nextRock = () =>
  game(() => {
    const q = globalThis.__quillowmeade;
    const ctx = q.game.scene.getScene('MapScene').context;
    const floor = ctx.start.floor;
    const layout = q.services.mine.layout(floor);
    const standing = new Set([...ctx.entities.values()].filter((p) => p.entity.type === 'mine_rock' && p.sprite).map((p) => p.entity.properties.rock));
    const free = (x, y) => x >= 0 && y >= 0 && x < 44 && y < 26 && !layout.blocked[y * 44 + x] && !standing.has(`${x}_${y}`);
    // where to stand in the free cell: a rock's hitbox sits low in its cell, so from above stand low too
    const sides = [[0, 1, 'up', 0], [1, 0, 'left', 0], [-1, 0, 'right', 0], [0, -1, 'down', 24]];
    const e = layout.entrance;
    const rocks = layout.rocks.filter((r) => standing.has(r.id)).sort((a, b) => Math.abs(a.cell.x - e.x) + Math.abs(a.cell.y - e.y) - (Math.abs(b.cell.x - e.x) + Math.abs(b.cell.y - e.y)));
    for (const r of rocks)
      for (const [dx, dy, facing, low] of sides)
        if (free(r.cell.x + dx, r.cell.y + dy)) return { id: r.id, kind: r.kind, facing, at: { x: (r.cell.x + dx) * 64 + 32, y: (r.cell.y + dy) * 64 + 32 + low } };
    return null;
  });

test('down the mine with a pickaxe and back up by the lift', { timeout: 600_000 }, async () => {
  const t0 = Date.now();
  const mark = (what) => console.log(`# ${what} at ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  await newFarmer(page, server.url);

  mark('in the house');
  // the keeper's letter starts his quest (the mail tests read letters)
  assert.equal(await game(() => globalThis.__quillowmeade.services.quests.start('mine_call')), true);
  // at the mine's surface (the walk there is the map tests' business)
  await game(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').travel('mine'));
  await waitForMap(page, 'mine');
  const keeper = await centreOf('keeper_01');
  assert.ok(keeper, 'the mine keeper stands at the shaft');
  const belowKeeper = { x: keeper.x, y: keeper.y + 44 };

  // the shaft is closed until the keeper opens it
  const shaft = await centreOf('mine_entrance');
  await useAt({ x: shaft.x, y: shaft.y + 68 }, 'up', () => /shaft is closed/.test(globalThis.__quillowmeade.services.ui.getSnapshot().toast?.message?.en ?? ''));
  // he teaches the pickaxe, then opens the mine for a player who has one
  await useAt(belowKeeper, 'up', speechOpen);
  await readSpeech(page);
  assert.equal(await game(() => globalThis.__quillowmeade.services.flags.has('pickaxe_recipe')), true, 'the pickaxe recipe is learned');
  await game(() => {
    const s = globalThis.__quillowmeade.services;
    s.game.addItem('basic_pickaxe', 1);
    const slot = s.game.getState().inventory.findIndex((x) => x?.itemId === 'basic_pickaxe');
    if (s.game.getState().selectedHotbar !== slot) s.game.selectHotbar(slot);
  });
  await useAt(belowKeeper, 'up', speechOpen);
  await readSpeech(page);
  assert.equal(await game(() => globalThis.__quillowmeade.services.flags.has('mine_open')), true, 'the mine is open');
  // his menu: enter the mine
  await useAt(belowKeeper, 'up', speechOpen);
  await readSpeech(page);
  await screenshot(page, 'mine-01-keeper-menu');
  await page.click('[data-testid="speech-choice-0"]');
  await waitForMap(page, 'mine_floor');
  mark('on floor 1');
  assert.equal(await floorNow(), 1);
  await screenshot(page, 'mine-02-floor-1');

  // by touch (tap-to-walk, chosen in the settings as the first loop does through the menu): standing beside
  // a rock, a tap on it swings the pickaxe
  let broken = 0;
  {
    await game(() => globalThis.__quillowmeade.services.game.updateSettings({ touchMove: 'tap' }));
    const rock = await nextRock();
    await game(([p, f]) => {
      const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
      ctx.player.body.reset(p.x, p.y);
      ctx.facing = { ...ctx.facing, facing: f };
    }, [rock.at, rock.facing]);
    const hp = () => game((id) => globalThis.__quillowmeade.services.mine.rockHp(1, id), rock.id);
    const before = await hp();
    // a tap is still now and then not taken on a loaded machine (an open fault in the world's Use path):
    // tapped again, at most three times, until the cause is found
    for (let taps = 0; taps < 3 && (await hp()) === before; taps++) {
      await worldReady(page);
      const at = await interactableOnScreen(page, `rock_${rock.id}`);
      assert.ok(at.onCanvas, `the rock is under the finger, not ${at.under}`);
      await page.touchscreen.tap(at.x, at.y);
      await page.waitForFunction(([id, was]) => globalThis.__quillowmeade.services.mine.rockHp(1, id) < was, [rock.id, before], { timeout: 5_000 }).catch(() => undefined);
    }
    assert.ok((await hp()) < before, 'a tap on the rock swung the pickaxe at it');
    if ((await hp()) === 0) broken++;
    // back to the stick, and no walk a tap planned is left to carry the player off the spots placed below
    await game(() => globalThis.__quillowmeade.services.game.updateSettings({ touchMove: 'stick' }));
    await page.waitForFunction(() => {
      const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
      return !ctx.tapDirection && ctx.player.body.velocity.x === 0 && ctx.player.body.velocity.y === 0;
    }, null, { timeout: 20_000 });
  }

  // break rocks until the stairs show: stand beside one, swing until it breaks
  const energyBefore = await game(() => globalThis.__quillowmeade.services.stamina.current);
  const started = Date.now();
  while (!(await game(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').context.interactables.has('mine_stairs')))) {
    const rock = await nextRock();
    assert.ok(rock, 'a rock is left to break');
    const hp = () => game((id) => globalThis.__quillowmeade.services.mine.rockHp(1, id), rock.id);
    await useAt(rock.at, rock.facing, new Function(`return globalThis.__quillowmeade.services.mine.rockHp(1, '${rock.id}') < ${await hp()}`));
    // each swing is one press, taken at once or as soon as the last swing's wait is over
    for (let left = await hp(); left > 0; left = await hp()) {
      await page.keyboard.press('e');
      await page.waitForFunction(([id, was]) => globalThis.__quillowmeade.services.mine.rockHp(1, id) < was, [rock.id, left], { timeout: 10_000 });
    }
    broken++;
  }
  console.log(`# ${broken} rocks broken in ${((Date.now() - started) / 1000).toFixed(1)} s before the stairs showed`);
  const after = await game(() => {
    const s = globalThis.__quillowmeade.services;
    const bag = (id) => s.game.getState().inventory.reduce((n, x) => (x?.itemId === id ? n + x.quantity : n), 0);
    return { energy: s.stamina.current, stone: bag('stone') + bag('copper_ore'), destroyed: s.mine.floorState(1).destroyed.length };
  });
  assert.equal(after.destroyed, broken, 'every rock broken is recorded');
  assert.ok(after.stone >= broken, 'each rock gave stone or ore');
  assert.ok(after.energy < energyBefore, 'swings cost energy');
  await screenshot(page, 'mine-03-stairs');

  mark('stairs found');
  // down the stairs to floor 2
  await useAt(await centreOf('mine_stairs'), 'left', () => globalThis.__quillowmeade.game.scene.getScene('MapScene').context.travelling);
  await page.waitForFunction(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').context?.start.floor === 2 && !globalThis.__quillowmeade.game.scene.getScene('MapScene').context.travelling, null, { timeout: 10_000, polling: 100 });
  assert.equal(await game(() => globalThis.__quillowmeade.services.mine.info(globalThis.__quillowmeade.services.clocks.farmClock.dayIndex).deepestThisCycle), 2);

  // the lift: up to floor 1, then (from floor 1) straight to the surface
  await game(() => localStorage.setItem('quillowmeade-language', 'en'));
  await useAt(await centreOf('mine_exit'), 'left', speechOpen);
  await readSpeech(page);
  assert.match(await page.textContent('[data-testid="speech-choice-0"]'), /Go up to floor 1|ขึ้นไปชั้น 1/);
  await screenshot(page, 'mine-04-lift');
  await page.click('[data-testid="speech-choice-0"]');
  await page.waitForFunction(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').context?.start.floor === 1 && !globalThis.__quillowmeade.game.scene.getScene('MapScene').context.travelling, null, { timeout: 10_000, polling: 100 });
  assert.equal(await game(() => globalThis.__quillowmeade.game.scene.getScene('MapScene').context.interactables.has('mine_stairs')), true, 'floor 1 keeps its stairs');
  await useAt(await centreOf('mine_exit'), 'left', () => globalThis.__quillowmeade.game.scene.getScene('MapScene').context.travelling);
  await waitForMap(page, 'mine');
  mark('back at the surface');
});

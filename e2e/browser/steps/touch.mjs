// Walking and acting by touch, as a player on a tablet does: tap a tile (a tile under the HUD is reached
// by a tap part of the way first), wait for the player to settle, tap until the game shows a result.
import { cameraSteady, playerState, screenshot, worldReady } from '../harness.mjs';

/** Where the centre of an interactable (the mailbox, a counter) is on the screen, and what a finger would touch there. */
export const interactableOnScreen = (page, id) =>
  page.evaluate((key) => {
    const g = globalThis.__quillowmeade.game;
    const scene = g.scene.getScene('MapScene');
    const cam = scene.cameras.main;
    const box = scene.context.interactables.get(key).bounds;
    const rect = g.canvas.getBoundingClientRect();
    const r = 1 / g.scale.zoom;
    const x = rect.left + ((box.x + box.w / 2 - cam.worldView.x) * cam.zoom) / r;
    const y = rect.top + ((box.y + box.h / 2 - cam.worldView.y) * cam.zoom) / r;
    return { x, y, under: document.elementFromPoint(x, y)?.outerHTML.slice(0, 80) ?? null, onCanvas: document.elementFromPoint(x, y) === g.canvas };
  }, id);

/** The steps bound to a page (given late: the page is opened in a test's `before`). */
export function touchSteps(currentPage) {
  const game = (fn, arg) => currentPage().evaluate(fn, arg);
  /** Where a tile's centre is on the screen, and whether the canvas is what a finger would touch there. */
  const screenOf = (x, y) =>
    game(([tx, ty]) => {
      const g = globalThis.__quillowmeade.game;
      const cam = g.scene.getScene('MapScene').cameras.main;
      const r = 1 / g.scale.zoom;
      const rect = g.canvas.getBoundingClientRect();
      const at = { x: rect.left + (((tx + 0.5) * 64 - cam.worldView.x) * cam.zoom) / r, y: rect.top + (((ty + 0.5) * 64 - cam.worldView.y) * cam.zoom) / r };
      const under = document.elementFromPoint(at.x, at.y);
      return { ...at, onCanvas: under === g.canvas, under: under && under !== g.canvas ? (under.dataset.testid ?? under.className ?? under.tagName) : null };
    }, [x, y]);

  /**
   * Taps the centre of a tile on the touch screen. A tile hidden under the HUD or the hotbar is reached
   * like a player would: first a tap part of the way towards it, then the tile itself. A tap that left the
   * player standing (a fence, a flower bed) is not tapped again: the next try taps nearer the player.
   */
  async function tapTile(x, y) {
    const blocked = new Set();
    for (let tries = 0; tries < 10; tries++) {
      const at = await screenOf(x, y);
      if (at.onCanvas) return currentPage().touchscreen.tap(at.x, at.y);
      const me = await playerState(currentPage());
      const px = Math.floor(me.x / 64);
      const py = Math.floor((me.y - 1) / 64);
      let m = null;
      // on the straight line first, then along the player's row or column (round a house in the way)
      const shares = [1 / 2, 3 / 8, 1 / 4, 1 / 8];
      const line = shares.map((share) => [Math.round(px + (x - px) * share), Math.round(py + (y - py) * share)]);
      const row = [1, ...shares].map((share) => [Math.round(px + (x - px) * share), py]);
      const column = [1, ...shares].map((share) => [px, Math.round(py + (y - py) * share)]);
      for (const tile of [...line, ...row, ...column]) {
        if (blocked.has(String(tile)) || (tile[0] === px && tile[1] === py)) continue;
        const at = await screenOf(...tile);
        if (at.onCanvas) {
          m = { ...at, tile };
          break;
        }
      }
      if (!m) {
        await screenshot(currentPage(), 'loop-fail-reach');
        throw new Error(`tile ${x},${y} cannot be reached by a tap (under the finger: ${at.under}; the player at ${px},${py})`);
      }
      await currentPage().touchscreen.tap(m.x, m.y);
      await settle();
      const now = await playerState(currentPage());
      if (now.x === me.x && now.y === me.y) blocked.add(String(m.tile));
    }
    await screenshot(currentPage(), 'loop-fail-reach');
    const [at, me] = [await screenOf(x, y), await playerState(currentPage())];
    throw new Error(`tile ${x},${y} stayed out of reach (under the finger: ${at.under}; the player at ${Math.floor(me.x / 64)},${Math.floor((me.y - 1) / 64)})`);
  }

  /**
   * Waits until the scene has no walk plan, the player stands still, the camera has caught up and the world
   * takes the next action.
   */
  async function settle(timeout = 30_000) {
    await currentPage().waitForFunction(() => {
      const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
      return !!ctx && !!ctx.player.body && !ctx.tapDirection && ctx.player.body.velocity.x === 0 && ctx.player.body.velocity.y === 0 && !ctx.travelling;
    }, null, { timeout, polling: 100 }).catch(async (error) => {
      await screenshot(currentPage(), 'loop-fail');
      const state = await game(() => {
        const ctx = globalThis.__quillowmeade.game.scene.getScene('MapScene').context;
        return ctx && { map: ctx.mapId, tap: ctx.tapDirection, body: !!ctx.player.body, v: ctx.player.body && [ctx.player.body.velocity.x, ctx.player.body.velocity.y], travelling: ctx.travelling };
      });
      throw new Error(`the player did not settle: ${JSON.stringify(state)}`, { cause: error });
    });
    await cameraSteady(currentPage());
    await worldReady(currentPage(), timeout);
  }

  /**
   * Taps a tile until the game shows the wanted result, as a player taps again when a walk got stuck
   * behind something; at most three tries.
   */
  async function tapUntil(tile, done, arg) {
    for (let tries = 0; tries < 3; tries++) {
      await tapTile(tile.x, tile.y);
      try {
        await currentPage().waitForFunction(done, arg, { timeout: 30_000, polling: 200 });
        await settle();
        return;
      } catch {
        await settle();
      }
    }
    throw new Error(`tapping ${tile.x},${tile.y} never got there`);
  }

  return { screenOf, tapTile, settle, tapUntil };
}

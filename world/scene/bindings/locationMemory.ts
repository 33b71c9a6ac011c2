// Remembers where the player stands every 2 s and when the page is hidden, so a reload returns there.
import type { Binding } from '../binding';
import { LOCATION_SAVE_MS } from '../constants';
import { feetOf, type SceneContext } from '../context';

export function bindLocationMemory(ctx: SceneContext): Binding {
  let last = 0;
  const remember = () => {
    if (ctx.travelling || ctx.mapId === 'friend_farm') return;
    const feet = feetOf(ctx);
    const location: { mapId: string; x: number; y: number; floor?: number } = { mapId: ctx.mapId, x: Math.round(feet.x / 2), y: Math.round(feet.y / 2) };
    if (ctx.mapId === 'mine_floor' && ctx.start.floor) location.floor = ctx.start.floor;
    ctx.services.game.setLastLocation(location);
  };
  const onHide = () => {
    if (document.visibilityState === 'hidden') remember();
  };
  document.addEventListener('visibilitychange', onHide);
  window.addEventListener('pagehide', remember);
  return {
    update(time) {
      if (time - last < LOCATION_SAVE_MS) return;
      last = time;
      remember();
    },
    destroy() {
      remember();
      document.removeEventListener('visibilitychange', onHide);
      window.removeEventListener('pagehide', remember);
    },
  };
}

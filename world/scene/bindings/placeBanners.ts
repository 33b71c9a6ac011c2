// The place banner the first time the player stands in the town, on its beach and at the old mine.
import type { Binding } from '../binding';
import { STORY_TICK_MS } from '../constants';
import { feetOf, type SceneContext } from '../context';
import { placeAt } from '../places';
import { sessionFlags } from '../storyFlags';

export function bindPlaceBanners(ctx: SceneContext): Binding {
  const { services } = ctx;
  const flags = services.flags ?? sessionFlags;
  let since = STORY_TICK_MS;
  return {
    update(_time, delta) {
      since += delta;
      if (since < STORY_TICK_MS) return;
      since = 0;
      if (ctx.travelling || ctx.paused) return;
      const place = placeAt(ctx.mapId, feetOf(ctx));
      if (!place || flags.has(place.flag)) return;
      flags.set(place.flag);
      services.ui.showPlace(place.name);
    },
    destroy() {},
  };
}

// The town map's feed: on entering town it hands the map the town's size, its landmarks and where the player
// and the residents stand; then every 200 ms where they have moved to (the feed publishes only real moves).
// Leaving town empties it, so the map cannot be opened elsewhere.
import { townLandmarks, type TownMapPerson } from '../../../model/townMap/townMap';
import type { Binding } from '../binding';
import { feetOf, type SceneContext } from '../context';
import type { ResidentsBinding } from './residents';

const FEED_EVERY_MS = 200;
/** The captain stands at the pier; the map shows him with the walking residents. */
const STANDING_PEOPLE = ['riven'];

export function bindTownMapFeed(ctx: SceneContext, residents: ResidentsBinding): Binding {
  const feed = ctx.services.townMap;
  if (!feed || ctx.mapId !== 'town') return { destroy() {} };
  const { worldWidth: width, worldHeight: height } = ctx;
  const fraction = (x: number, y: number) => ({ x: x / width, y: y / height });
  const player = () => ({ ...fraction(feetOf(ctx).x, feetOf(ctx).y), facing: ctx.facing.facing });
  const standing: TownMapPerson[] = [];
  for (const id of STANDING_PEOPLE) {
    const placed = ctx.entities.get(id);
    if (placed) standing.push({ id, ...fraction(placed.bounds.x + placed.bounds.w / 2, placed.bounds.y + placed.bounds.h) });
  }
  const people = (): TownMapPerson[] => [
    ...residents.all().filter((p) => p.shown).map((p) => ({ id: p.npc, ...fraction(p.sprite.x, p.sprite.y) })),
    ...standing,
  ];
  // entities are in map pixels, the world is drawn at twice that
  const landmarks = townLandmarks(
    ctx.map.entities.map((e) => ({ id: e.id, x: e.x * 2, y: e.y * 2, width: e.width * 2, height: e.height * 2 })),
    { width, height },
  );
  feed.setTown({ world: { width, height }, landmarks, player: player(), people: people() });
  let next = 0;
  return {
    update(time) {
      if (time < next) return;
      next = time + FEED_EVERY_MS;
      feed.move(player(), people());
    },
    destroy() {
      feed.leave();
      ctx.services.ui.setTownMapOpen(false);
    },
  };
}

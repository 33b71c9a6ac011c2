// The town map window's picture: the town map drawn whole, without any review marks, at one map
// pixel per picture pixel so it stays crisp when the window scales it to the town's aspect ratio.
import { mapRenderer } from '../review/map-overviews.mjs';

// after the maps themselves
export const order = 20;

/** @param {import('../run-all.mjs').ArtContext} ctx */
export default function generate(ctx) {
  const town = mapRenderer(ctx).render('town', false);
  if (!town) throw new Error('the town map must be written before its picture');
  ctx.webp('/assets/ui/map/town.webp', town, { key: 'town_map' });
}

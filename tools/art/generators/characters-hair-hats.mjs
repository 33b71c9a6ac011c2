// Hair styles, hats and face pieces of the wardrobe.
import { writeItems } from './_characters-write.mjs';

/** @param {import('../run-all.mjs').ArtContext} ctx */
export default function generate(ctx) {
  writeItems(ctx, ['hair', 'hat', 'glasses', 'cheek', 'mouth']);
}

// Back items: each has its main sheet and the part drawn over the hair.
import { writeItems } from './_characters-write.mjs';

/** @param {import('../run-all.mjs').ArtContext} ctx */
export default function generate(ctx) {
  writeItems(ctx, ['back']);
}

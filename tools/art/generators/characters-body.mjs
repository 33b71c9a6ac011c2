// The base body every character is built on (both genders share it).
import { writeSheet } from './_characters-write.mjs';
import { bodyPainter } from './_characters-paint.mjs';

/** @param {import('../run-all.mjs').ArtContext} ctx */
export default function generate(ctx) {
  writeSheet(ctx, '/assets/character/male/base_body', 'male', bodyPainter(), { markers: true });
}

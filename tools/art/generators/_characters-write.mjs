// Writing character sheets: the picture and its description side by side, as the game reads them.
import { paintSheet, sheetJson, MARKERS } from './_characters-figure.mjs';
import { readCatalogue, itemPainters, SLOT_FOLDER } from './_characters-items.mjs';

/** @typedef {import('../run-all.mjs').ArtContext} ArtContext */

/** Where an item's sheet lives. @param {string} gender @param {string} slot @param {string} id @param {string} file */
export const sheetPath = (gender, slot, id, file) => `/assets/character/${gender}/${SLOT_FOLDER[slot]}/${id}/${file}`;

/**
 * Paints and writes one sheet (picture and JSON). @param {ArtContext} ctx @param {string} dir folder path
 * @param {string} file @param {Parameters<typeof paintSheet>[0]} paint @param {{finish?: boolean, rim?: boolean, markers?: boolean}} [o]
 */
export function writeSheet(ctx, dir, file, paint, o = {}) {
  const sheet = paintSheet(paint, o);
  if (o.markers) {
    // pin the frame box in every cell (see _characters-figure.mjs)
    for (let cy = 0; cy < sheet.height; cy += 64)
      for (let cx = 0; cx < sheet.width; cx += 64) for (const [x, y] of MARKERS) sheet.put(cx + x, cy + y, [43, 33, 53, 1]);
  }
  ctx.png(`${dir}/${file}.png`, sheet, { review: false });
  ctx.json(`${dir}/${file}.json`, sheetJson(`${file}.png`));
  return sheet;
}

/** Finishing per slot: thin face pieces get no outline. @param {string} slot */
export const finishOf = (slot) => (slot === 'glasses' || slot === 'cheek' || slot === 'mouth' ? { finish: false } : slot === 'back' ? { rim: false } : {});

/**
 * Writes the sheets of the items whose slot is in `slots`. @param {ArtContext} ctx @param {string[]} slots
 */
export function writeItems(ctx, slots) {
  let n = 0;
  for (const item of readCatalogue(ctx.root)) {
    if (!slots.includes(item.slot)) continue;
    const painters = itemPainters(item);
    for (const [gender, file] of Object.entries(item.sheets)) {
      const dir = sheetPath(gender, item.slot, item.id, '').replace(/\/$/, '');
      writeSheet(ctx, dir, file, painters.main, finishOf(item.slot));
      if (painters.over) writeSheet(ctx, dir, `${file}_over`, painters.over, finishOf(item.slot));
      n++;
    }
  }
  ctx.log(`${n} sheets for ${slots.join(', ')}`);
}

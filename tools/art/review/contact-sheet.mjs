// One PNG showing every generated picture with its key, grouped by generator, for review at a glance.
import { Canvas, P, drawText, textWidth, shelfPack, mix } from '../lib/index.mjs';

/** @typedef {{key: string, path: string, canvas: Canvas, group: string}} Output */

const MAX_W = 2400;
const MAX_ITEM = 512;

/** @param {Output[]} outputs */
export function contactSheet(outputs) {
  /** @type {Map<string, Output[]>} */
  const groups = new Map();
  for (const o of outputs) groups.set(o.group, [...(groups.get(o.group) ?? []), o]);
  /** @type {Canvas[]} */
  const blocks = [];
  for (const [group, list] of groups) {
    const cards = list.map((o) => ({ key: o.key, canvas: card(o) }));
    const { sheet } = shelfPack(cards, MAX_W - 16, 6);
    const block = new Canvas(MAX_W, sheet.height + 24);
    block.fill(P.cream);
    drawText(block, group, 8, 6, P.wine, 2);
    block.blit(sheet, 8, 20);
    blocks.push(block);
  }
  const height = blocks.reduce((s, b) => s + b.height + 4, 4);
  const out = new Canvas(MAX_W, Math.max(8, height));
  out.fill(P.plum);
  let y = 4;
  for (const b of blocks) {
    out.blit(b, 0, y);
    y += b.height + 4;
  }
  return out;
}

/** A checkered card with the picture (shrunk when huge) and its key below. @param {Output} o */
function card(o) {
  let pic = o.canvas;
  const big = Math.max(pic.width, pic.height);
  if (big > MAX_ITEM) {
    const f = MAX_ITEM / big;
    pic = pic.resized(Math.max(1, Math.round(pic.width * f)), Math.max(1, Math.round(pic.height * f)));
  } else if (big <= 40) pic = pic.scaled(2);
  const label = o.key.length > 40 ? o.key.slice(0, 40) : o.key;
  const w = Math.max(pic.width, textWidth(label)) + 4;
  const c = new Canvas(w, pic.height + 12);
  const light = mix(P.paper, P.cream, 0.3);
  c.each(0, 0, w, pic.height + 4, (x, y) => ((x >> 3) + (y >> 3)) % 2 ? P.cream : light);
  c.blit(pic, 2, 2);
  drawText(c, label, 2, pic.height + 5, P.plum);
  return c;
}

// Wardrobe icons (32 × 32, one per item) and the character creator's dressing-room backdrop.
import { Canvas, P, mix, darken, lighten, valueNoise } from '../lib/index.mjs';
import { paintCell, pose } from './_characters-figure.mjs';
import { bodyPainter } from './_characters-paint.mjs';
import { readCatalogue, itemPainters } from './_characters-items.mjs';
import { finishOf } from './_characters-write.mjs';

const ICON = 32;
const HEAD_SLOTS = new Set(['hair', 'glasses', 'cheek', 'mouth']);
const NEUTRAL_HAIR = { id: 'hair_01', slot: 'hair' };

/** Opaque bounds of a canvas. @param {Canvas} c */
function bounds(c) {
  let x0 = c.width;
  let y0 = c.height;
  let x1 = -1;
  let y1 = -1;
  for (let y = 0; y < c.height; y++)
    for (let x = 0; x < c.width; x++)
      if (c.alpha(x, y) > 8) {
        x0 = Math.min(x0, x);
        x1 = Math.max(x1, x);
        y0 = Math.min(y0, y);
        y1 = Math.max(y1, y);
      }
  return x1 < 0 ? null : { x: x0, y: y0, w: x1 - x0 + 1, h: y1 - y0 + 1 };
}

/** The item shown the way it reads best: head pieces on a head, shoes from the side, bags from behind. @param {{id: string, slot: string}} item */
function iconPicture(item) {
  const painters = itemPainters(item);
  const dir = item.slot === 'shoes' ? 'east' : item.slot === 'back' ? 'north' : 'south';
  const p = pose(dir, -1);
  const cell = paintCell(painters.main, p, finishOf(item.slot));
  if (!HEAD_SLOTS.has(item.slot)) return cell;
  const head = paintCell(bodyPainter(), p);
  // only the head and shoulders of the body, so the piece sits where it is worn
  const out = head.crop(0, 0, 64, 38);
  const full = new Canvas(64, 64);
  full.blit(out, 0, 0);
  if (item.slot !== 'hair') full.blit(paintCell(itemPainters(NEUTRAL_HAIR).main, p), 0, 0);
  return full.blit(cell, 0, 0);
}

/** @param {Canvas} picture */
function toIcon(picture) {
  const b = bounds(picture);
  const icon = new Canvas(ICON, ICON);
  // a soft cream disc behind every icon keeps dark items readable on any panel
  icon.ellipse(16, 17, 14, 13, withAlphaOf(P.cream, 110));
  if (!b) return icon;
  const scale = Math.max(1, Math.min(3, Math.floor(28 / Math.max(b.w, b.h))));
  const part = picture.crop(b.x, b.y, b.w, b.h).scaled(scale);
  icon.blit(part, Math.floor((ICON - part.width) / 2), Math.floor((ICON - part.height) / 2));
  return icon;
}

/** @param {import('../lib/palette.mjs').RGBA} c @param {number} a @returns {import('../lib/palette.mjs').RGBA} */
const withAlphaOf = (c, a) => [c[0], c[1], c[2], a];

/** The dressing room the creator's preview stands in (the preview's feet at (871, 612) of 1,280 × 720). */
function backdrop() {
  const W = 320;
  const H = 180;
  const c = new Canvas(W, H);
  const floorY = 112;
  // wallpaper: warm cream with soft peach stripes and a tiny flower print
  c.rect(0, 0, W, floorY, P.cream);
  for (let x = 0; x < W; x += 12) c.rect(x, 0, 5, floorY, mix(P.cream, P.peach, 0.25));
  for (let y = 6; y < floorY - 20; y += 12)
    for (let x = (y / 12) % 2 ? 8 : 2; x < W; x += 12) {
      c.put(x, y, mix(P.cream, P.rose, 0.35));
      c.put(x + 1, y + 1, mix(P.cream, P.grass, 0.3));
    }
  // wainscot and skirting
  c.rect(0, floorY - 22, W, 22, mix(P.woodLight, P.cream, 0.35));
  for (let x = 0; x < W; x += 16) c.vline(x, floorY - 20, floorY - 2, darken(mix(P.woodLight, P.cream, 0.35), 0.15));
  c.hline(0, W - 1, floorY - 22, P.woodLight);
  c.hline(0, W - 1, floorY - 23, lighten(P.woodLight, 0.3));
  c.rect(0, floorY - 3, W, 3, P.wood);
  // wooden floor with planks
  const grain = valueNoise('dressing-floor', 9);
  for (let y = floorY; y < H; y++)
    for (let x = 0; x < W; x++) {
      const plank = Math.floor((y - floorY) / 7);
      const seam = (y - floorY) % 7 === 6 || (x + plank * 23) % 48 === 0;
      const base = plank % 2 ? P.woodLight : mix(P.woodLight, P.wood, 0.35);
      c.put(x, y, seam ? darken(P.wood, 0.2) : grain(x, y) > 0.62 ? darken(base, 0.08) : base);
    }
  // a window with a garden outside
  const wx = 24;
  const wy = 14;
  c.rect(wx - 3, wy - 3, 62, 54, P.wood);
  c.gradientV(wx, wy, 56, 48, P.sky, lighten(P.sky, 0.3));
  c.ellipse(wx + 14, wy + 44, 18, 10, P.grassLight);
  c.ellipse(wx + 44, wy + 46, 20, 11, P.grass);
  c.ellipse(wx + 40, wy + 12, 5, 5, P.paper);
  c.vline(wx + 27, wy, wy + 47, P.wood);
  c.hline(wx, wx + 55, wy + 23, P.wood);
  c.rect(wx - 6, wy + 49, 68, 4, P.woodLight);
  // curtains
  for (const cx of [wx - 10, wx + 56]) {
    c.rect(cx, wy - 6, 10, 60, P.rose);
    for (let y = wy - 6; y < wy + 54; y += 2) c.put(cx + 3, y, darken(P.rose, 0.2));
    c.rect(cx + 2, wy + 26, 6, 3, P.gold);
  }
  c.hline(wx - 14, wx + 70, wy - 7, P.barkDark);
  // the big wardrobe
  const ax = 104;
  c.rect(ax, 18, 56, floorY - 16, P.wood);
  c.rect(ax + 3, 22, 24, floorY - 30, mix(P.wood, P.woodLight, 0.4));
  c.rect(ax + 29, 22, 24, floorY - 30, mix(P.wood, P.woodLight, 0.4));
  c.rect(ax + 24, 50, 2, 8, P.gold);
  c.rect(ax + 30, 50, 2, 8, P.gold);
  c.rect(ax - 3, 14, 62, 5, P.bark);
  c.rect(ax + 2, floorY - 6, 52, 4, P.bark);
  // a hat and a folded sweater on top
  c.ellipse(ax + 14, 12, 9, 2, P.straw);
  c.ellipse(ax + 14, 10, 5, 3, P.straw);
  c.hline(ax + 9, ax + 19, 11, P.roof);
  c.rect(ax + 34, 7, 16, 7, P.teal);
  c.hline(ax + 34, ax + 49, 10, lighten(P.teal, 0.3));
  // the tall mirror beside the spot the character stands on
  const mx = 262;
  c.rect(mx, 26, 30, 92, P.gold);
  c.rect(mx + 3, 29, 24, 84, mix(P.sky, P.paper, 0.5));
  c.line(mx + 6, 34, mx + 14, 26 + 30, lighten(P.sky, 0.5));
  c.line(mx + 9, 34, mx + 22, 34 + 40, withAlphaOf(P.paper, 160));
  c.rect(mx - 2, 118, 34, 4, P.wood);
  // a potted plant and a clothes rail on the right edge
  c.rect(300, 100, 12, 14, P.brick);
  c.hline(300, 311, 100, lighten(P.brick, 0.3));
  for (const [x, y, r] of [[306, 92, 7], [300, 86, 5], [311, 84, 5], [305, 79, 4]]) c.circle(x, y, r, P.grassDark);
  for (const [x, y] of [[303, 88], [309, 82], [299, 84]]) c.put(x, y, P.lime);
  // a framed picture
  c.rect(184, 24, 30, 22, P.wood);
  c.rect(186, 26, 26, 18, P.sand);
  c.ellipse(199, 40, 11, 6, P.grassLight);
  c.circle(206, 31, 3, P.yellow);
  // the round rug the character stands on, feet at (217.75, 153)
  c.ellipse(218, 152, 46, 14, P.roofDark);
  c.ellipse(218, 152, 42, 12, P.rose);
  c.ellipse(218, 152, 30, 8, mix(P.rose, P.cream, 0.4));
  c.ellipse(218, 152, 18, 5, P.cream);
  // a warm light from the window
  for (let y = floorY; y < H; y++)
    for (let x = 10; x < 150; x++) {
      const t = (x - 10 - (y - floorY) * 0.6) / 70;
      if (t > 0 && t < 1 && (x + y) % 3 === 0) c.px(x, y, [255, 243, 214, 28]);
    }
  return c.scaled(4);
}

/** @param {import('../run-all.mjs').ArtContext} ctx */
export default function generate(ctx) {
  let n = 0;
  for (const item of readCatalogue(ctx.root)) {
    ctx.png(`/assets/ui/wardrobe/items/${item.id}.png`, toIcon(iconPicture(item)), { review: n++ < 40 });
  }
  ctx.webp('/assets/ui/wardrobe/character-create-room.webp', backdrop(), { key: 'character-create-room' });
  ctx.log(`${n} wardrobe icons and the dressing room`);
}

// Builds one character from its layer sheets: the walking sheet (9 columns × 4 rows, scaled so
// the figure is one tile tall), its portrait and the tool-action cells. Pure code over RGBA
// pictures; the scene turns the results into textures and animations.
import { alphaAt, blank, clearAt, cut, drawOver, type Pixels } from './pixels.ts';
import { frameFor, type SheetIndex } from './sheetReader.ts';
import type { Facing } from '../../model/character/facing.ts';
import type { Layer } from './layers.ts';

export const WALK_ROWS: readonly Facing[] = ['down', 'up', 'left', 'right'];
export const WALK_COLUMNS = 9;
export const WALK_FRAMES = 8;
/** Hair beside a hat is cleared this far to the left and right of it. */
export const HAT_BAND = 6;
export const PORTRAIT_HEIGHT_SHARE = 0.74;

export interface LoadedLayer {
  layer: Layer;
  sheet: SheetIndex;
  pixels: Pixels;
}

export interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** The cell of a layer for an action, facing and frame number, or null when the sheet has none. */
export function layerCell(l: LoadedLayer, action: 'idle' | 'walk', facing: Facing, i: number): Pixels | null {
  const frame = frameFor(l.sheet, action, facing, i);
  if (frame === null) return null;
  const { cellWidth: w, cellHeight: h, columns } = l.sheet;
  return cut(l.pixels, (frame % columns) * w, Math.floor(frame / columns) * h, w, h);
}

/**
 * Clears the hair under a hat: in each column the hair goes from the top down to the hat's lowest
 * opaque pixel; the HAT_BAND columns left and right of the hat take the deepest value of the hat's
 * first or last HAT_BAND columns. Changes `hair` in place.
 */
export function clipHairUnderHat(hair: Pixels, hat: Pixels): void {
  const width = Math.min(hair.width, hat.width);
  const bottom: number[] = [];
  let first = -1;
  let last = -1;
  for (let x = 0; x < width; x++) {
    let low = -1;
    for (let y = hat.height - 1; y >= 0; y--)
      if (alphaAt(hat, x, y) > 0) {
        low = y;
        break;
      }
    bottom.push(low);
    if (low >= 0) {
      if (first < 0) first = x;
      last = x;
    }
  }
  if (first < 0) return;
  const deepest = (from: number, to: number): number => Math.max(...bottom.slice(from, to + 1));
  const leftDepth = deepest(first, Math.min(last, first + HAT_BAND - 1));
  const rightDepth = deepest(Math.max(first, last - HAT_BAND + 1), last);
  for (let x = Math.max(0, first - HAT_BAND); x < Math.min(hair.width, last + HAT_BAND + 1); x++) {
    const depth = x < first ? leftDepth : x > last ? rightDepth : (bottom[x] ?? -1);
    for (let y = 0; y <= depth && y < hair.height; y++) clearAt(hair, x, y);
  }
}

/** Clears the body above a hat: in each column the body above the hat's first opaque pixel. */
export function clipBodyAboveHat(body: Pixels, hat: Pixels): void {
  const width = Math.min(body.width, hat.width);
  for (let x = 0; x < width; x++) {
    let top = -1;
    for (let y = 0; y < hat.height; y++)
      if (alphaAt(hat, x, y) > 0) {
        top = y;
        break;
      }
    for (let y = 0; y < top; y++) clearAt(body, x, y);
  }
}

/** Clears rectangles [x1, x2, y1, y2] (inclusive) of a cell in place. */
export function clearRects(p: Pixels, rects: readonly (readonly number[])[]): void {
  for (const [x1 = 0, x2 = -1, y1 = 0, y2 = -1] of rects)
    for (let y = y1; y <= y2; y++) for (let x = x1; x <= x2; x++) clearAt(p, x, y);
}

/** The hat that hides hair: any hat not worn on the hair. */
const hidingHat = (layers: readonly LoadedLayer[]): LoadedLayer | undefined =>
  layers.find((l) => l.layer.slot === 'hat' && !l.layer.over && !l.layer.onHair);

interface CellSource {
  base: Pixels | null;
  cell: (l: LoadedLayer) => Pixels | null;
  /** Changes a clothing layer's cell before drawing (the sleeve cut of action cells). */
  adjust?: (l: LoadedLayer, cell: Pixels) => void;
}

/** Draws one cell: every layer in order, hair clipped under a hat and the body above it. */
function drawCell(target: Pixels, dx: number, dy: number, layers: readonly LoadedLayer[], source: CellSource, hat: Pixels | null): void {
  for (const l of layers) {
    const cell = l.layer.slot === 'base_body' ? source.base : source.cell(l);
    if (!cell) continue;
    if (hat && l.layer.slot === 'hair') clipHairUnderHat(cell, hat);
    if (hat && l.layer.slot === 'base_body') clipBodyAboveHat(cell, hat);
    if (l.layer.slot !== 'base_body') source.adjust?.(l, cell);
    drawOver(target, cell, dx, dy);
  }
}

/**
 * The working canvas: 9 × 4 cells of the base body's cell size; rows down, up, left, right;
 * column 0 the idle frame, columns 1–8 the walk frames. Null without the base body first.
 */
export function composeWorking(layers: readonly LoadedLayer[]): Pixels | null {
  const base = layers[0];
  if (!base || base.layer.slot !== 'base_body') return null;
  const { cellWidth: w, cellHeight: h } = base.sheet;
  const out = blank(w * WALK_COLUMNS, h * WALK_ROWS.length);
  const hatLayer = hidingHat(layers);
  WALK_ROWS.forEach((facing, row) => {
    for (let col = 0; col < WALK_COLUMNS; col++) {
      const action = col === 0 ? 'idle' : 'walk';
      const i = col === 0 ? 0 : col - 1;
      const pick = (l: LoadedLayer) => layerCell(l, action, facing, i);
      const hat = hatLayer ? pick(hatLayer) : null;
      drawCell(out, col * w, row * h, layers, { base: pick(base), cell: pick }, hat);
    }
  });
  return out;
}

/** The union of opaque pixels over all cells, in cell coordinates; null when nothing is drawn. */
export function trimBox(working: Pixels, cellWidth: number, cellHeight: number): Box | null {
  let x0 = Infinity;
  let y0 = Infinity;
  let x1 = -1;
  let y1 = -1;
  for (let y = 0; y < working.height; y++)
    for (let x = 0; x < working.width; x++) {
      if ((working.data[(y * working.width + x) * 4 + 3] ?? 0) === 0) continue;
      const cx = x % cellWidth;
      const cy = y % cellHeight;
      if (cx < x0) x0 = cx;
      if (cx > x1) x1 = cx;
      if (cy < y0) y0 = cy;
      if (cy > y1) y1 = cy;
    }
  if (x1 < 0) return null;
  return { x: x0, y: y0, width: x1 - x0 + 1, height: y1 - y0 + 1 };
}

/** Nearest-neighbour copy of a box of `src` (at cell origin ox, oy) into a w × h area of `dst`. */
export function scaleInto(dst: Pixels, dx: number, dy: number, w: number, h: number, src: Pixels, box: Box, ox = 0, oy = 0): void {
  for (let y = 0; y < h; y++) {
    const sy = oy + box.y + Math.floor((y * box.height) / h);
    for (let x = 0; x < w; x++) {
      const sx = ox + box.x + Math.floor((x * box.width) / w);
      if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
      const si = (sy * src.width + sx) * 4;
      const di = ((dy + y) * dst.width + dx + x) * 4;
      const s = src.data;
      const d = dst.data;
      d[di] = s[si] ?? 0;
      d[di + 1] = s[si + 1] ?? 0;
      d[di + 2] = s[si + 2] ?? 0;
      d[di + 3] = s[si + 3] ?? 0;
    }
  }
}

export interface WalkSheet {
  working: Pixels;
  baseCellWidth: number;
  baseCellHeight: number;
  box: Box;
  /** Final pixels per working pixel. */
  scale: number;
  cellWidth: number;
  cellHeight: number;
  /** 9 × 4 cells, frame = row × 9 + column. */
  image: Pixels;
}

/** Steps 2–4 of building a walking sheet: compose, trim to the union box and scale to the target height. */
export function buildWalkSheet(layers: readonly LoadedLayer[], targetHeight = 64): WalkSheet | null {
  const working = composeWorking(layers);
  const base = layers[0];
  if (!working || !base) return null;
  const { cellWidth: bw, cellHeight: bh } = base.sheet;
  const box = trimBox(working, bw, bh);
  if (!box) return null;
  const scale = targetHeight / box.height;
  const cellWidth = Math.max(1, Math.round(box.width * scale));
  const cellHeight = Math.round(targetHeight);
  const image = blank(cellWidth * WALK_COLUMNS, cellHeight * WALK_ROWS.length);
  for (let row = 0; row < WALK_ROWS.length; row++)
    for (let col = 0; col < WALK_COLUMNS; col++)
      scaleInto(image, col * cellWidth, row * cellHeight, cellWidth, cellHeight, working, box, col * bw, row * bh);
  return { working, baseCellWidth: bw, baseCellHeight: bh, box, scale, cellWidth, cellHeight, image };
}

/** Walk frames of a facing: row × 9 + 1 … row × 9 + 8; the standing frame is row × 9. */
export const walkFrames = (facing: Facing): number[] =>
  Array.from({ length: WALK_FRAMES }, (_, i) => WALK_ROWS.indexOf(facing) * WALK_COLUMNS + 1 + i);
export const standingFrame = (facing: Facing): number => WALK_ROWS.indexOf(facing) * WALK_COLUMNS;

/**
 * The portrait: from the first working cell, a square as wide as the box or as the top 0.74 of
 * its height (whichever is larger), from the top of the box and centred on it.
 */
export function portrait(working: Pixels, box: Box): Pixels {
  const side = Math.max(box.width, Math.round(box.height * PORTRAIT_HEIGHT_SHARE));
  const x0 = Math.round(box.x + box.width / 2 - side / 2);
  const firstCell = cut(working, 0, 0, working.width / WALK_COLUMNS, working.height / WALK_ROWS.length);
  return cut(firstCell, x0, box.y, side, side);
}

// ------------------------------------------------------------------ tool actions

export interface ActionLayout {
  cell: number;
  facings: Facing[];
  sheets: Record<string, { poses: number; tips?: Partial<Record<Facing, [number, number][]>> }>;
  sleeveRects: Partial<Record<Facing, number[][]>>;
}

export interface ActionPicture {
  tool: string;
  pixels: Pixels;
}

export interface ActionSheet {
  tool: string;
  poses: number;
  cellSize: number;
  /** One cell per (facing, pose) in facing order, named `<facing>:<pose>`. */
  frames: { name: string; x: number; y: number }[];
  image: Pixels;
  /** The sprite's origin: the trimmed box's centre over the cell size, so it overlays the walking sprite. */
  origin: { x: number; y: number };
}

/** Behind or front frame of a tool picture: (facing index × 2 + front) × poses + pose, `poses` per row. */
export function toolFrame(picture: Pixels, cell: number, poses: number, facingIndex: number, front: boolean, pose: number): Pixels {
  const frame = (facingIndex * 2 + (front ? 1 : 0)) * poses + pose;
  return cut(picture, (frame % poses) * cell, Math.floor(frame / poses) * cell, cell, cell);
}

/**
 * Tool-action cells (world player only, 64 × 64 base cells): per facing and pose the tool's behind
 * frame, the armless body (clipped above a hat), every clothing layer's idle frame (hair clipped
 * under the hat, the top's sleeves cut so the tool picture's arms show) and the tool's front frame,
 * scaled like the walking sheet.
 */
export function buildActionSheets(
  layers: readonly LoadedLayer[],
  walk: WalkSheet,
  layout: ActionLayout,
  armless: Pixels,
  pictures: readonly ActionPicture[],
): ActionSheet[] {
  if (walk.baseCellWidth !== 64 || walk.baseCellHeight !== 64) return [];
  const cell = layout.cell;
  const size = Math.round(64 * walk.scale);
  const hatLayer = hidingHat(layers);
  const sheets: ActionSheet[] = [];
  for (const picture of pictures) {
    const spec = layout.sheets[picture.tool];
    if (!spec) continue;
    const image = blank(size * spec.poses, size * layout.facings.length);
    const frames: ActionSheet['frames'] = [];
    layout.facings.forEach((facing, fi) => {
      const bodyFrame = cut(armless, fi * cell, 0, cell, cell);
      for (let pose = 0; pose < spec.poses; pose++) {
        const work = blank(cell, cell);
        drawOver(work, toolFrame(picture.pixels, cell, spec.poses, fi, false, pose));
        const hat = hatLayer ? layerCell(hatLayer, 'idle', facing, 0) : null;
        drawCell(work, 0, 0, layers, {
          base: cut(bodyFrame, 0, 0, cell, cell),
          cell: (l) => layerCell(l, 'idle', facing, 0),
          adjust: (l, c) => {
            if (l.layer.slot === 'top') clearRects(c, layout.sleeveRects[facing] ?? []);
          },
        }, hat);
        drawOver(work, toolFrame(picture.pixels, cell, spec.poses, fi, true, pose));
        scaleInto(image, pose * size, fi * size, size, size, work, { x: 0, y: 0, width: cell, height: cell });
        frames.push({ name: `${facing}:${pose}`, x: pose * size, y: fi * size });
      }
    });
    sheets.push({
      tool: picture.tool,
      poses: spec.poses,
      cellSize: size,
      frames,
      image,
      origin: { x: (walk.box.x + walk.box.width / 2) / 64, y: (walk.box.y + walk.box.height / 2) / 64 },
    });
  }
  return sheets;
}

// The player's figure: one skeleton that every character layer is painted over, so a shirt's
// sleeves follow the arms and trousers follow the legs in every direction and walking frame.
//
// Cells are 64 × 64. The figure stands with its feet on row 47 (their outline on row 48) and is
// drawn at map-pixel size: the frame box (rows 17–48, 32 rows) scales to exactly one 64 px tile,
// i.e. 2 world pixels per drawn pixel. Two nearly invisible marker pixels in the base body pin the
// top of that box (row 17 at columns 21 and 42), so a tall hat or a bun never shrinks the person.
// Everything, outline included, stays inside rows 17–48 (art from row 18: the walking bob only
// ever dips the body), and hats stay inside columns 22–41 so the body clip under a hat never
// reaches the markers.
import { Canvas, gridSheet } from '../lib/index.mjs';

export const CELL = 64;
export const FEET = 47;
export const BOX_TOP = 17;
export const MARKERS = [
  [21, BOX_TOP],
  [42, BOX_TOP],
];
/** Sheet columns and the order of directions in the rotation row and the walk rows. */
export const COLUMNS = 8;
export const DIRECTIONS = ['south', 'east', 'north', 'west'];
export const WALK_FRAMES = 8;

/** Stride of one leg through the 8 walking frames (pixels ahead of the hip). */
const STRIDE = [0, 1, 2, 1, 0, -1, -2, -1];

/**
 * A pose: direction, walking frame (−1 standing), body bob, stride.
 * @typedef {{dir: string, frame: number, bob: number, s: number, side: boolean, back: boolean, flip: boolean}} Pose
 */

/** @param {string} dir @param {number} frame −1 for the standing frame @returns {Pose} */
export function pose(dir, frame) {
  const s = frame < 0 ? 0 : STRIDE[frame];
  // the body dips on the frames where the legs are widest apart
  const bob = frame >= 0 && frame % 4 === 2 ? 1 : 0;
  return { dir, frame, bob, s, side: dir === 'east' || dir === 'west', back: dir === 'north', flip: dir === 'west' };
}

/** Every cell of a sheet in order: the rotation row, then one walking row per direction. */
export function sheetPoses() {
  /** @type {Array<Pose | null>} */
  const cells = [];
  for (let i = 0; i < COLUMNS; i++) cells.push(i < DIRECTIONS.length ? pose(DIRECTIONS[i], -1) : null);
  for (const dir of DIRECTIONS) for (let f = 0; f < WALK_FRAMES; f++) cells.push(pose(dir, f));
  return cells;
}

/** @typedef {{y: number, x0: number, x1: number}} Span */
/** @typedef {{rows: Span[], near: boolean}} Limb */

/**
 * The figure's parts for a pose, in east-facing or front coordinates (west is mirrored later).
 * Every part is a list of row spans so clothes can follow it row by row.
 * @param {Pose} p
 */
export function geometry(p) {
  const b = p.bob;
  if (!p.side) {
    // the foot swinging forward lifts, highest mid-stride
    const liftL = p.frame >= 0 && p.s <= -1 ? -p.s : 0;
    const liftR = p.frame >= 0 && p.s >= 1 ? p.s : 0;
    const handL = p.s >= 1 ? 1 : 0;
    const handR = p.s <= -1 ? 1 : 0;
    const head = { x0: 25, x1: 38, y0: 22 + b, y1: 34 + b };
    const torso = { x0: 27, x1: 36, y0: 35 + b, y1: 41 + b };
    const arm = (/** @type {number} */ x0, /** @type {number} */ up) => ({
      near: true,
      rows: range(35 + b, 41 + b - up).map((y) => ({ y, x0, x1: x0 + 1 })),
    });
    const leg = (/** @type {number} */ x0, /** @type {number} */ lift) => ({
      near: true,
      rows: range(42 + b, 45 - lift).map((y) => ({ y, x0, x1: x0 + 3 })),
    });
    const foot = (/** @type {number} */ x0, /** @type {number} */ x1, /** @type {number} */ lift) => ({
      near: true,
      rows: range(46 - lift, 47 - lift).map((y) => ({ y, x0, x1 })),
    });
    return {
      head,
      torso,
      arms: [arm(25, handL), arm(37, handR)],
      legs: [leg(28, liftL), leg(32, liftR)],
      feet: [foot(27, 31, liftL), foot(32, 36, liftR)],
      hip: 42 + b,
    };
  }
  // Side view facing east: far limbs first (drawn darker, behind), near limbs last.
  const head = { x0: 25, x1: 38, y0: 22 + b, y1: 34 + b };
  const torso = { x0: 29, x1: 35, y0: 35 + b, y1: 41 + b };
  const armRows = (/** @type {number} */ swing) =>
    range(35 + b, 41 + b).map((y, i) => {
      const t = i / 6;
      const dx = Math.round(swing * t * t);
      return { y, x0: 31 + dx, x1: 32 + dx };
    });
  const farLift = p.frame === 0 ? 1 : 0;
  const nearLift = p.frame === 4 ? 1 : 0;
  const legRows = (/** @type {number} */ o, /** @type {number} */ lift) =>
    range(42 + b, 45 - lift).map((y, i, all) => {
      const t = all.length > 1 ? i / (all.length - 1) : 1;
      const dx = Math.round(o * t);
      return { y, x0: 30 + dx, x1: 33 + dx };
    });
  const footRows = (/** @type {number} */ o, /** @type {number} */ lift) =>
    range(46 - lift, 47 - lift).map((y) => ({ y, x0: 30 + o, x1: 34 + o }));
  return {
    head,
    torso,
    arms: [
      { near: false, rows: armRows(p.s * 1.5) },
      { near: true, rows: armRows(-p.s * 1.5) },
    ],
    legs: [
      { near: false, rows: legRows(-p.s, farLift) },
      { near: true, rows: legRows(p.s, nearLift) },
    ],
    feet: [
      { near: false, rows: footRows(-p.s, farLift) },
      { near: true, rows: footRows(p.s, nearLift) },
    ],
    hip: 42 + b,
  };
}

/** @param {number} a @param {number} b inclusive */
export function range(a, b) {
  const out = [];
  for (let i = a; i <= b; i++) out.push(i);
  return out;
}

/** Fills a list of spans. @param {Canvas} c @param {Span[]} rows @param {import('../lib/canvas.mjs').Colour} colour */
export function spans(c, rows, colour) {
  for (const r of rows) c.hline(r.x0, r.x1, r.y, colour);
}

/** The head's outline: a rounded box, each row's span. @param {{x0:number,x1:number,y0:number,y1:number}} h @returns {Span[]} */
export function headRows(h) {
  return range(h.y0, h.y1).map((y) => {
    const fromTop = y - h.y0;
    const fromBottom = h.y1 - y;
    const inset = fromTop === 0 ? 3 : fromTop === 1 ? 1 : fromBottom === 0 ? 2 : fromBottom === 1 ? 1 : 0;
    return { y, x0: h.x0 + inset, x1: h.x1 - inset };
  });
}

/**
 * Paints one sheet: `paint(canvas, pose, geometry)` draws an east-facing or front cell; west cells
 * are the east painting mirrored about the figure's centre. Each cell gets light and an outline in
 * the colour of its own material unless `finish` is false.
 * @param {(c: Canvas, p: Pose, g: ReturnType<typeof geometry>) => void} paint
 * @param {{finish?: boolean, rim?: boolean}} [o]
 */
export function paintSheet(paint, o = {}) {
  const cells = sheetPoses().map((p) => (p ? paintCell(paint, p, o) : new Canvas(CELL, CELL)));
  return gridSheet(cells, COLUMNS);
}

/** @param {(c: Canvas, p: Pose, g: ReturnType<typeof geometry>) => void} paint @param {Pose} p @param {{finish?: boolean, rim?: boolean}} [o] */
export function paintCell(paint, p, o = {}) {
  const c = new Canvas(CELL, CELL);
  const painted = p.flip ? { ...p, dir: 'east', flip: false } : p;
  paint(c, painted, geometry(painted));
  if (o.finish !== false) {
    if (o.rim !== false) c.rimLight(0.28, 0.3);
    c.outline();
  }
  return p.flip ? mirror(c) : c;
}

/** Mirrors a cell about the figure's centre line (between columns 31 and 32). @param {Canvas} c */
export function mirror(c) {
  const out = new Canvas(c.width, c.height);
  for (let y = 0; y < c.height; y++)
    for (let x = 0; x < c.width; x++) {
      const v = c.get(x, y);
      if (v[3] > 0) out.put(63 - x, y, v);
    }
  return out;
}

/** The sheet description written beside every picture. @param {string} file picture file name */
export function sheetJson(file) {
  return {
    character: { size: { width: 22, height: FEET - BOX_TOP + 2 }, directions: DIRECTIONS.length },
    spritesheet: {
      path: file,
      cell_size: { width: CELL, height: CELL },
      columns: COLUMNS,
      rows: [
        { row: 0, type: 'rotations', frame_count: DIRECTIONS.length, directions: DIRECTIONS },
        ...DIRECTIONS.map((direction, i) => ({
          row: i + 1,
          type: 'animation',
          frame_count: WALK_FRAMES,
          animation: 'walk',
          direction,
        })),
      ],
    },
  };
}

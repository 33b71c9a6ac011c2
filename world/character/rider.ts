// The rider sheet: the character pedalling a bicycle, composed from the same layers as the
// walking sheet. Side views put the figure on the painted side picture with one arm drawn to the
// grip; front and back views draw the bicycle over the figure in its fixed colours.
import { alphaAt, blank, cut, drawOver, type Pixels } from './pixels.ts';
import { layerCell, scaleInto, WALK_COLUMNS, WALK_FRAMES, WALK_ROWS, type LoadedLayer } from './compositor.ts';
import type { Facing } from '../../model/character/facing.ts';

export const RIDER_WIDTH = 72;
export const RIDER_HEIGHT = 64;
export const HIP_ABOVE_FEET = 9;
export const FEET_ABOVE_BOTTOM = 9;
export const WHEEL_HEIGHT = 12;
export const RIDE_FRAME_RATE = 11;
export const BICYCLE_SIDE = { width: 46, height: 34, frames: 5, seatX: 17, grip: [24, 8] as const };

type Rgb = readonly [number, number, number];
const hex = (h: string): Rgb => [parseInt(h.slice(1, 3), 16), parseInt(h.slice(3, 5), 16), parseInt(h.slice(5, 7), 16)];
export const BICYCLE_COLOURS = {
  frame: hex('#493b4c'),
  tyre: hex('#3a2f3d'),
  spokes: hex('#6f6673'),
  pink: hex('#f28cb9'),
  pinkDark: hex('#ce6495'),
  basket: hex('#b5806c'),
  basketDark: hex('#88532e'),
  flowers: [hex('#fcbbf5'), hex('#f51dbb'), hex('#94d137')],
  seat: hex('#d8443c'),
  skin: hex('#f6bb95'),
  skinShade: hex('#e48d6f'),
  outline: hex('#060005'),
} as const;

const put = (p: Pixels, x: number, y: number, c: Rgb): void => {
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) return;
  p.data.set([c[0], c[1], c[2], 255], (y * p.width + x) * 4);
};
const colourAt = (p: Pixels, x: number, y: number): Rgb => {
  const i = (y * p.width + x) * 4;
  return [p.data[i] ?? 0, p.data[i + 1] ?? 0, p.data[i + 2] ?? 0];
};
/** The arm's shade: × 0.78 red and green, × 0.8 blue; skin's shade is its own colour. */
export const armShade = (c: Rgb): Rgb =>
  c === BICYCLE_COLOURS.skin ? BICYCLE_COLOURS.skinShade : [Math.round(c[0] * 0.78), Math.round(c[1] * 0.78), Math.round(c[2] * 0.8)];

/** Opaque rows of a picture: first and last, or null. */
function rowsOf(p: Pixels): [number, number] | null {
  let top = -1;
  let bottom = -1;
  for (let y = 0; y < p.height; y++)
    for (let x = 0; x < p.width; x++)
      if (alphaAt(p, x, y) > 0) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
  return top < 0 ? null : [top, bottom];
}

/** The most frequent bright colour (channel sum above 150, at least 2 pixels) among some pixels. */
export function brightestCommon(p: Pixels, points: readonly (readonly [number, number])[]): Rgb | null {
  const counts = new Map<string, { c: Rgb; n: number }>();
  for (const [x, y] of points) {
    if (alphaAt(p, x, y) === 0) continue;
    const c = colourAt(p, x, y);
    if (c[0] + c[1] + c[2] <= 150) continue;
    const key = c.join(',');
    const e = counts.get(key) ?? { c, n: 0 };
    e.n++;
    counts.set(key, e);
  }
  let best: { c: Rgb; n: number } | null = null;
  for (const e of counts.values()) if (e.n >= 2 && (!best || e.n > best.n)) best = e;
  return best?.c ?? null;
}

export interface RiderSheet {
  scale: number;
  frameWidth: number;
  frameHeight: number;
  /** 9 frames per facing in the rows down, up, left, right; frame = row × 9 + column. */
  image: Pixels;
  animations: { key: string; frames: number[]; frameRate: number; repeat: -1 }[];
  /** How far the name label rises over a rider. */
  labelLift: number;
}

/** One layer set composed into a cell: the base picture given, the rest the layers' frames. */
function compose(layers: readonly LoadedLayer[], base: Pixels | null, pick: (l: LoadedLayer) => Pixels | null, w: number, h: number): Pixels {
  const out = blank(w, h);
  for (const l of layers) {
    const cell = l.layer.slot === 'base_body' ? base : pick(l);
    if (cell) drawOver(out, cell);
  }
  return out;
}

/**
 * Builds the rider sheet of a look, or null when the base cells are not 64 × 64 or a picture is
 * missing. `armless` holds the armless body per facing (down, up, left, right); `side` the five
 * side frames of the bicycle.
 */
export function buildRiderSheet(layers: readonly LoadedLayer[], armless: Pixels | null, side: Pixels | null, name: string, targetHeight = 64): RiderSheet | null {
  const base = layers[0];
  if (!base || base.layer.slot !== 'base_body' || !armless || !side) return null;
  if (base.sheet.cellWidth !== 64 || base.sheet.cellHeight !== 64) return null;
  const cellOf = (l: LoadedLayer, facing: Facing, column: number) => layerCell(l, column === 0 ? 'idle' : 'walk', facing, column - 1) ?? layerCell(l, 'idle', facing, 0);

  // 1. the figure's rows over every facing and frame give the scale
  const figures = WALK_ROWS.map((facing) =>
    Array.from({ length: WALK_COLUMNS }, (_, col) => compose(layers, cellOf(base, facing, col), (l) => cellOf(l, facing, col), 64, 64)),
  );
  let top = Infinity;
  let bottom = -1;
  for (const row of figures)
    for (const f of row) {
      const r = rowsOf(f);
      if (r) {
        top = Math.min(top, r[0]);
        bottom = Math.max(bottom, r[1]);
      }
    }
  if (bottom < 0) return null;
  const scale = targetHeight / (bottom - top + 1);
  const hip = bottom - HIP_ABOVE_FEET;
  const dx = RIDER_WIDTH / 2 - 32;
  const dy = RIDER_HEIGHT - 1 - FEET_ABOVE_BOTTOM - bottom;
  const frameWidth = Math.round(RIDER_WIDTH * scale);
  const frameHeight = Math.round(RIDER_HEIGHT * scale);
  const image = blank(frameWidth * WALK_COLUMNS, frameHeight * WALK_ROWS.length);

  WALK_ROWS.forEach((facing, row) => {
    const idle = figures[row]![0]!;
    const armlessCell = cut(armless, row * 64, 0, 64, 64);
    const upper = compose(layers, armlessCell, (l) => cellOf(l, facing, 0), 64, 64);
    const bodyIdle = cellOf(base, facing, 0);
    const topLayer = layers.find((l) => l.layer.slot === 'top');
    const topIdle = topLayer ? cellOf(topLayer, facing, 0) : null;
    for (let col = 0; col < WALK_COLUMNS; col++) {
      const frame = blank(RIDER_WIDTH, RIDER_HEIGHT);
      const walking = figures[row]![col]!;
      const sideView = facing === 'left' || facing === 'right';
      if (sideView) {
        const b = col === 0 ? 0 : 1 + ((col - 1) % 4);
        let bike = cut(side, b * BICYCLE_SIDE.width, 0, BICYCLE_SIDE.width, BICYCLE_SIDE.height);
        if (facing === 'left') bike = mirrored(bike);
        const seatX = facing === 'left' ? BICYCLE_SIDE.width - 1 - BICYCLE_SIDE.seatX : BICYCLE_SIDE.seatX;
        const bx = RIDER_WIDTH / 2 - seatX;
        const by = RIDER_HEIGHT - BICYCLE_SIDE.height;
        drawOver(frame, bike, bx, by);
        // legs from the walking frame below the hip, the upper body from the armless idle figure
        drawOver(frame, cut(walking, 0, hip + 1, 64, 64 - hip - 1), dx, dy + hip + 1);
        drawOver(frame, cut(upper, 0, 0, 64, hip + 1), dx, dy);
        const gx = bx + (facing === 'left' ? BICYCLE_SIDE.width - 1 - BICYCLE_SIDE.grip[0] : BICYCLE_SIDE.grip[0]);
        const gy = by + BICYCLE_SIDE.grip[1];
        if (bodyIdle) drawArm(frame, bodyIdle, armlessCell, topIdle, dx, dy, gx, gy);
      } else {
        drawOver(frame, cut(walking, 0, hip + 1, 64, 64 - hip - 1), dx, dy + hip + 1);
        drawOver(frame, cut(idle, 0, 0, 64, hip + 1), dx, dy);
        drawFrontBike(frame, facing, col, bodyIdle, armlessCell, dx, dy);
      }
      scaleInto(image, col * frameWidth, row * frameHeight, frameWidth, frameHeight, frame, { x: 0, y: 0, width: RIDER_WIDTH, height: RIDER_HEIGHT });
    }
  });
  return {
    scale,
    frameWidth,
    frameHeight,
    image,
    animations: WALK_ROWS.map((facing, row) => ({
      key: `${name}-ride-${facing}`,
      frames: Array.from({ length: WALK_FRAMES }, (_, i) => row * WALK_COLUMNS + 1 + i),
      frameRate: RIDE_FRAME_RATE,
      repeat: -1 as const,
    })),
    labelLift: Math.round(9 * scale),
  };
}

function mirrored(p: Pixels): Pixels {
  const out = blank(p.width, p.height);
  for (let y = 0; y < p.height; y++)
    for (let x = 0; x < p.width; x++) {
      const s = (y * p.width + x) * 4;
      out.data.set(p.data.subarray(s, s + 4), (y * p.width + (p.width - 1 - x)) * 4);
    }
  return out;
}

/** The body's arm pixels: solid in the whole body, clear in the armless one (faint marks do not count). */
function armPixels(body: Pixels, armlessBody: Pixels): [number, number][] {
  const out: [number, number][] = [];
  for (let y = 0; y < body.height; y++)
    for (let x = 0; x < body.width; x++) if (alphaAt(body, x, y) > 127 && alphaAt(armlessBody, x, y) === 0) out.push([x, y]);
  return out;
}

/** One arm from the shoulder through the elbow to the grip, doubled downward in a darker shade, with a hand and an outline. */
function drawArm(frame: Pixels, body: Pixels, armlessBody: Pixels, topIdle: Pixels | null, dx: number, dy: number, gx: number, gy: number): void {
  const arm = armPixels(body, armlessBody);
  const rows = [...new Set(arm.map(([, y]) => y))].sort((a, b) => a - b);
  const shoulderRow = rows.find((y) => arm.filter(([, ay]) => ay === y).length >= 2) ?? rows[0];
  if (shoulderRow === undefined) return;
  const xs = arm.filter(([, y]) => y === shoulderRow).map(([x]) => x);
  const sx = Math.round((Math.min(...xs) + Math.max(...xs)) / 2) + dx;
  const sy = shoulderRow + dy;
  const firstRows = rows.slice(0, 3);
  const lastRows = rows.slice(-2);
  const sleeve = (which: number[]) => (topIdle ? brightestCommon(topIdle, arm.filter(([, y]) => which.includes(y))) : null);
  const upperColour = sleeve(firstRows) ?? BICYCLE_COLOURS.skin;
  const lowerColour = sleeve(lastRows) ?? BICYCLE_COLOURS.skin;
  const ex = Math.round(sx + (gx - sx) * 0.45);
  const ey = Math.round(sy + (gy - sy) * 0.45) + 2;
  const painted: [number, number][] = [];
  const segment = (x0: number, y0: number, x1: number, y1: number, c: Rgb) => {
    const steps = Math.max(Math.abs(x1 - x0), Math.abs(y1 - y0), 1);
    for (let i = 0; i <= steps; i++) {
      const x = Math.round(x0 + ((x1 - x0) * i) / steps);
      const y = Math.round(y0 + ((y1 - y0) * i) / steps);
      put(frame, x, y, c);
      put(frame, x, y + 1, armShade(c));
      painted.push([x, y], [x, y + 1]);
    }
  };
  segment(sx, sy, ex, ey, upperColour);
  segment(ex, ey, gx, gy, lowerColour);
  for (const [x, y, c] of [
    [gx, gy, BICYCLE_COLOURS.skin],
    [gx + 1, gy, BICYCLE_COLOURS.skin],
    [gx, gy + 1, BICYCLE_COLOURS.skinShade],
    [gx + 1, gy + 1, BICYCLE_COLOURS.skinShade],
  ] as const) {
    put(frame, x, y, c);
    painted.push([x, y]);
  }
  const mine = new Set(painted.map(([x, y]) => `${x},${y}`));
  for (const [x, y] of painted)
    for (const [ox, oy] of [[0, -1], [0, 1], [-1, 0], [1, 0]] as const) {
      const nx = x + ox;
      const ny = y + oy;
      if (!mine.has(`${nx},${ny}`) && alphaAt(frame, nx, ny) === 0) put(frame, nx, ny, BICYCLE_COLOURS.outline);
    }
}

/** Front and back views: a wheel column under the figure, handlebars at the hands, a basket (down) or seat and rack (up). */
function drawFrontBike(frame: Pixels, facing: Facing, col: number, body: Pixels | null, armlessBody: Pixels, dx: number, dy: number): void {
  const C = BICYCLE_COLOURS;
  const cx = RIDER_WIDTH / 2;
  const bottom = RIDER_HEIGHT - 1;
  const wheelTop = bottom - WHEEL_HEIGHT + 1;
  for (let y = wheelTop; y <= bottom; y++) {
    const spoke = (y + col) % 3 === 0;
    put(frame, cx - 2, y, C.outline);
    put(frame, cx - 1, y, spoke ? C.spokes : C.tyre);
    put(frame, cx, y, spoke ? C.spokes : C.tyre);
    put(frame, cx + 1, y, C.outline);
  }
  put(frame, cx - 1, bottom, C.outline);
  put(frame, cx, bottom, C.outline);
  // the fork up to the handlebars at the hands' height
  const arm = body ? armPixels(body, armlessBody) : [];
  const handY = arm.length > 0 ? Math.max(...arm.map(([, y]) => y)) + dy : wheelTop - 10;
  const handXs = arm.filter(([, y]) => y + dy === handY).map(([x]) => x + dx);
  const left = handXs.length > 0 ? Math.min(...handXs) - 1 : cx - 8;
  const right = handXs.length > 0 ? Math.max(...handXs) + 1 : cx + 7;
  for (let y = handY + 1; y < wheelTop; y++) {
    put(frame, cx - 1, y, C.frame);
    put(frame, cx, y, C.frame);
  }
  for (let x = left; x <= right; x++) {
    put(frame, x, handY, C.frame);
    put(frame, x, handY - 1, C.outline);
    put(frame, x, handY + 1, C.outline);
  }
  put(frame, left - 1, handY, C.outline);
  put(frame, right + 1, handY, C.outline);
  if (facing === 'down') {
    const by = handY + 2;
    for (let y = by; y < by + 6; y++)
      for (let x = cx - 5; x <= cx + 4; x++) put(frame, x, y, (x + y) % 2 === 0 ? C.basket : C.basketDark);
    for (let x = cx - 6; x <= cx + 5; x++) {
      put(frame, x, by - 1, C.outline);
      put(frame, x, by + 6, C.outline);
    }
    for (let y = by; y < by + 6; y++) {
      put(frame, cx - 6, y, C.outline);
      put(frame, cx + 5, y, C.outline);
    }
    C.flowers.forEach((f, i) => {
      put(frame, cx - 3 + i * 3, by, f);
      put(frame, cx - 2 + i * 3, by, f);
      put(frame, cx - 3 + i * 3, by + 1, C.flowers[2]);
    });
  } else if (facing === 'up') {
    const sy = handY + 4;
    for (let x = cx - 3; x <= cx + 2; x++) {
      put(frame, x, sy, C.seat);
      put(frame, x, sy + 1, armShade(C.seat));
      put(frame, x, sy - 1, C.outline);
    }
    for (let x = cx - 4; x <= cx + 3; x++) put(frame, x, sy + 4, C.frame);
    for (let y = sy + 2; y < wheelTop; y++) put(frame, cx - 1, y, C.frame);
  }
}

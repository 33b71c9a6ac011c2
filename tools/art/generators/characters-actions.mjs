// Tool actions: the armless body (one frame per facing) and, per tool, a picture of arms and tool
// for every facing and pose, split into what is drawn behind the body and what in front of it.
// The compositor stacks: tool behind, armless body, the clothes (sleeves cut away), tool front.
import { Canvas, P, darken, lighten, gridSheet } from '../lib/index.mjs';
import { paintCell, pose, mirror, CELL } from './_characters-figure.mjs';
import { bodyPainter, SKIN, SKIN_SHADE } from './_characters-paint.mjs';

const FACINGS = ['down', 'up', 'left', 'right'];
const FACING_DIR = /** @type {Record<string, string>} */ ({ down: 'south', up: 'north', left: 'west', right: 'east' });

/** The arm columns of the top layer that a tool pose replaces, per facing: [x1, x2, y1, y2] inclusive. */
const SLEEVE_RECTS = {
  down: [
    [24, 26, 34, 42],
    [37, 39, 34, 42],
  ],
  up: [
    [24, 26, 34, 42],
    [37, 39, 34, 42],
  ],
  // from the side the idle sleeve lies over the torso in the torso's own colour: nothing to cut
  left: [],
  right: [],
};

/**
 * A pose: where the hands hold the tool, where the tool points, whether the tool is hidden behind
 * the body, and whether the arms are (facing up with the hands in front of the chest).
 * @typedef {{hand: [number, number], tip: [number, number], behind?: boolean, armsBehind?: boolean, tilt?: number}} ToolPose
 */

/** Swinging tools (hoe, axe): raise, over the head, strike. Poses face east, south and north; west mirrors east. */
const SWING = {
  east: [
    { hand: [30, 29], tip: [23, 19], behind: true },
    { hand: [35, 29], tip: [41, 20] },
    { hand: [38, 40], tip: [46, 47] },
  ],
  south: [
    { hand: [32, 21], tip: [32, 12], behind: true },
    { hand: [32, 33], tip: [32, 25] },
    { hand: [32, 41], tip: [32, 52] },
  ],
  north: [
    { hand: [32, 21], tip: [32, 12] },
    { hand: [32, 27], tip: [32, 17] },
    { hand: [32, 37], tip: [32, 29], behind: true, armsBehind: true },
  ],
};

/** The watering can: hold, tilt, pour. */
const POUR = {
  east: [
    { hand: [36, 38], tip: [40, 40], tilt: 0 },
    { hand: [37, 37], tip: [42, 41], tilt: 1 },
    { hand: [37, 37], tip: [43, 42], tilt: 2 },
  ],
  south: [
    { hand: [33, 40], tip: [33, 45], tilt: 0 },
    { hand: [33, 40], tip: [33, 46], tilt: 1 },
    { hand: [33, 40], tip: [33, 47], tilt: 2 },
  ],
  north: [
    { hand: [32, 38], tip: [32, 34], tilt: 0, behind: true, armsBehind: true },
    { hand: [32, 38], tip: [32, 33], tilt: 1, behind: true, armsBehind: true },
    { hand: [32, 38], tip: [32, 32], tilt: 2, behind: true, armsBehind: true },
  ],
};

/** The fishing rod: raised back, cast, holding, a bite (the tip dips). */
const CAST = {
  east: [
    { hand: [31, 33], tip: [21, 12], behind: true },
    { hand: [36, 33], tip: [52, 15] },
    { hand: [36, 38], tip: [54, 25] },
    { hand: [36, 39], tip: [53, 33] },
  ],
  south: [
    { hand: [34, 33], tip: [38, 8], behind: true },
    { hand: [33, 39], tip: [40, 56] },
    { hand: [33, 40], tip: [42, 55] },
    { hand: [33, 41], tip: [41, 59] },
  ],
  north: [
    { hand: [33, 36], tip: [37, 58], armsBehind: true },
    { hand: [33, 32], tip: [38, 6] },
    { hand: [33, 34], tip: [40, 9] },
    { hand: [33, 35], tip: [40, 13] },
  ],
};

/** Swords: wind up, swing, strike, follow through. */
const SLASH = {
  east: [
    { hand: [30, 33], tip: [22, 23], behind: true },
    { hand: [35, 31], tip: [44, 21] },
    { hand: [38, 36], tip: [49, 38] },
    { hand: [36, 40], tip: [42, 49] },
  ],
  south: [
    { hand: [27, 35], tip: [19, 27] },
    { hand: [31, 38], tip: [27, 50] },
    { hand: [35, 39], tip: [42, 49] },
    { hand: [38, 40], tip: [47, 44] },
  ],
  north: [
    { hand: [37, 34], tip: [45, 27], behind: true, armsBehind: true },
    { hand: [33, 29], tip: [33, 17] },
    { hand: [28, 31], tip: [19, 25] },
    { hand: [27, 37], tip: [20, 43], behind: true, armsBehind: true },
  ],
};

const WOOD = P.wood;
const IRON = P.stonePale;

/** @type {Record<string, {poses: typeof SWING, head: (c: Canvas, p: ToolPose, dir: string) => void, shaft?: number[] | null, thin?: boolean}>} */
const TOOLS = {
  hoe: { poses: SWING, head: blade(P.stoneLight, 'hoe') },
  axe: { poses: SWING, head: blade(P.stone, 'axe') },
  watering_can: { poses: POUR, head: can, shaft: null },
  fishing_rod: { poses: CAST, head: () => {}, thin: true },
  wooden_sword: { poses: SLASH, head: guard(P.bark), shaft: P.woodLight },
  stone_sword: { poses: SLASH, head: guard(P.bark), shaft: P.stoneLight },
  iron_sword: { poses: SLASH, head: guard(P.gold), shaft: IRON },
};

/** Hoe or axe head at the tip, across the shaft. @param {import('../lib/palette.mjs').RGBA} metal @param {'hoe'|'axe'} kind */
function blade(metal, kind) {
  return (/** @type {Canvas} */ c, /** @type {ToolPose} */ p) => {
    const [hx, hy] = p.hand;
    const [tx, ty] = p.tip;
    const len = Math.hypot(tx - hx, ty - hy) || 1;
    const ux = (tx - hx) / len;
    const uy = (ty - hy) / len;
    // the blade points "down" from the shaft: perpendicular, toward the strike side
    let nx = -uy;
    let ny = ux;
    if (ny < 0 || (Math.abs(ny) < 0.3 && nx < 0)) {
      nx = -nx;
      ny = -ny;
    }
    const size = kind === 'axe' ? 3 : 4;
    for (let i = 0; i <= size; i++) {
      const x = tx + nx * i;
      const y = ty + ny * i;
      c.put(Math.round(x), Math.round(y), i === size ? lighten(metal, 0.4) : metal);
      if (kind === 'axe') {
        c.put(Math.round(x - ux), Math.round(y - uy), darken(metal, 0.15));
        c.put(Math.round(x - ux * 2), Math.round(y - uy * 2), i > 0 ? darken(metal, 0.25) : metal);
      } else c.put(Math.round(x - ux), Math.round(y - uy), darken(metal, 0.2));
    }
  };
}

/** Sword guard at the hand. @param {import('../lib/palette.mjs').RGBA} colour */
function guard(colour) {
  return (/** @type {Canvas} */ c, /** @type {ToolPose} */ p) => {
    const [hx, hy] = p.hand;
    const [tx, ty] = p.tip;
    const len = Math.hypot(tx - hx, ty - hy) || 1;
    const gx = hx + ((tx - hx) / len) * 2;
    const gy = hy + ((ty - hy) / len) * 2;
    const nx = -(ty - hy) / len;
    const ny = (tx - hx) / len;
    for (let i = -2; i <= 2; i++) c.put(Math.round(gx + nx * i), Math.round(gy + ny * i), colour);
  };
}

/** The watering can at the hands, tilting toward the spout; water falls when pouring. */
function can(/** @type {Canvas} */ c, /** @type {ToolPose} */ p, /** @type {string} */ dir) {
  const metal = P.teal;
  const [hx, hy] = p.hand;
  const tilt = p.tilt ?? 0;
  if (dir === 'east') {
    c.rect(hx - 1, hy, 6, 5, metal);
    c.hline(hx - 1, hx + 4, hy, lighten(metal, 0.3));
    c.line(hx + 5, hy + 2, hx + 8, hy - 1 + tilt * 2, darken(metal, 0.2));
    if (tilt === 2) for (const [dx, dy] of [[9, 3], [10, 5], [9, 7], [11, 8]]) c.put(hx + dx, hy + dy, P.foam);
  } else if (dir === 'south') {
    c.rect(hx - 4, hy + 1, 6, 5, metal);
    c.hline(hx - 4, hx + 1, hy + 1, lighten(metal, 0.3));
    c.line(hx - 1, hy + 6, hx - 1, hy + 7 + tilt, darken(metal, 0.2));
    if (tilt === 2) for (const [dx, dy] of [[-2, 10], [0, 11], [-1, 13]]) c.put(hx + dx, hy + dy, P.foam);
  } else {
    c.rect(hx - 3, hy - 5 - tilt, 6, 5, metal);
  }
}

/** Arms from the shoulders to the hands, skin with a shaded underside. @param {Canvas} c @param {string} dir @param {[number, number]} hand */
function arms(c, dir, hand) {
  const [hx, hy] = hand;
  const shoulders = dir === 'east' ? [[32, 36]] : [
    [26, 36],
    [37, 36],
  ];
  for (const [sx, sy] of shoulders) {
    // hands raised high bend the arm outward at the elbow, clear of the face
    const high = hy < sy - 8 && dir !== 'east';
    const ex = high ? sx + (sx < 32 ? -2 : 2) : (sx + hx) / 2;
    const ey = high ? Math.round((sy + hy) / 2) : (sy + hy) / 2;
    c.line(sx, sy, ex, ey, SKIN);
    c.line(ex, ey, hx, hy, SKIN);
    c.line(sx + (sx < 32 ? 1 : -1), sy, ex + (sx < 32 ? 1 : -1), ey, SKIN_SHADE);
  }
  c.rect(hx - 1, hy - 1, 2, 2, SKIN);
}

/** The two cells (behind, front) of one tool pose. @param {string} tool @param {string} facing @param {number} i */
function toolCells(tool, facing, i) {
  const spec = /** @type {(typeof TOOLS)[string]} */ (TOOLS[tool]);
  const dir = facing === 'left' || facing === 'right' ? 'east' : FACING_DIR[facing];
  const p = /** @type {ToolPose} */ (spec.poses[/** @type {'east'|'south'|'north'} */ (dir)][i]);
  const tool_ = new Canvas(CELL, CELL);
  if (spec.shaft !== null) {
    const shaft = spec.shaft ?? WOOD;
    if (spec.thin) {
      tool_.line(p.hand[0], p.hand[1], p.tip[0], p.tip[1], P.barkDark);
      tool_.line(p.hand[0], p.hand[1], p.hand[0] + Math.sign(p.tip[0] - p.hand[0]) * 2, p.hand[1] + Math.sign(p.tip[1] - p.hand[1]) * 2, P.roof);
    } else {
      tool_.line(p.hand[0], p.hand[1], p.tip[0], p.tip[1], shaft);
      tool_.line(p.hand[0] + 1, p.hand[1], p.tip[0] + 1, p.tip[1], darken(shaft, 0.2));
    }
  }
  spec.head(tool_, p, dir);
  if (!spec.thin) tool_.outline();
  const armLayer = new Canvas(CELL, CELL);
  arms(armLayer, dir, p.hand);
  armLayer.outline();
  const behind = new Canvas(CELL, CELL);
  const front = new Canvas(CELL, CELL);
  (p.behind ? behind : front).blit(tool_, 0, 0);
  (p.armsBehind ? behind : front).blit(armLayer, 0, 0);
  if (!p.behind && !p.armsBehind) {
    // the hands grip over the shaft
    front.rect(p.hand[0] - 1, p.hand[1] - 1, 2, 2, SKIN);
  }
  return facing === 'left' ? [mirror(behind), mirror(front)] : [behind, front];
}

/** Where the fishing line leaves the rod, per facing and pose. */
function rodTips() {
  /** @type {Record<string, [number, number][]>} */
  const tips = {};
  for (const facing of FACINGS) {
    const dir = facing === 'left' || facing === 'right' ? 'east' : FACING_DIR[facing];
    tips[facing] = CAST[/** @type {'east'|'south'|'north'} */ (dir)].map((p) => /** @type {[number, number]} */ (facing === 'left' ? [63 - p.tip[0], p.tip[1]] : [p.tip[0], p.tip[1]]));
  }
  return tips;
}

/** @param {import('../run-all.mjs').ArtContext} ctx */
export default function generate(ctx) {
  const dir = '/assets/character/male/actions';
  const armless = gridSheet(
    FACINGS.map((f) => paintCell(bodyPainter({ arms: false }), pose(FACING_DIR[f] ?? 'south', -1))),
    FACINGS.length,
  );
  ctx.png(`${dir}/body_armless.png`, armless, { key: 'action-body-armless' });
  /** @type {Record<string, {poses: number, tips?: Record<string, [number, number][]>}>} */
  const sheets = {};
  for (const tool of Object.keys(TOOLS)) {
    const spec = /** @type {(typeof TOOLS)[string]} */ (TOOLS[tool]);
    const poses = spec.poses.east.length;
    /** @type {Canvas[]} */
    const frames = [];
    for (const facing of FACINGS) {
      const cells = Array.from({ length: poses }, (_, i) => toolCells(tool, facing, i));
      for (const part of [0, 1]) for (const pair of cells) frames.push(/** @type {Canvas} */ (pair[part]));
    }
    ctx.png(`${dir}/${tool}.png`, gridSheet(frames, poses), { key: `action-${tool.replace(/_/g, '-')}` });
    sheets[tool] = tool === 'fishing_rod' ? { poses, tips: rodTips() } : { poses };
  }
  ctx.json(`${dir}/actions.json`, { cell: CELL, facings: FACINGS, sheets, sleeveRects: SLEEVE_RECTS });
}


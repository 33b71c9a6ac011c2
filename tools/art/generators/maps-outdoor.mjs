// The farm, the forest and the mine approach, authored from ASCII layouts.
import { createMap, grid, autotile, cells, scatter, tree, decor, placeArt, placePerson, TS } from './_mapkit.mjs';
import { FARM, CLIFF } from './_tile-indices.mjs';

// Farm legend: . grass  , tufts  * flowers  : dirt path  F field soil  ~ pond
const FARM_LAYOUT = [
    '....*............,.....:::*.................',
    '........,..............:::............,.....',
    '.......................:::..................',
    '....*..................:::.............,....',
    '.*.,...................:::..................',
    '............::::::::::::::..................',
    '::::::::::::::::::::::::::,...,.............',
    ':::::::::::::........,.:::..................',
    ':::::::::::::.....:::::::::::::::::::::.....',
    '.,........:::.....:FFFFFFFFFFFFFFFFFFF:.....',
    '.,........:::.....:FFFFFFFFFFFFFFFFFFF:.....',
    '....,.....:::.....:FFFFFFFFFFFFFFFFFFF::::::',
    ',.........:::.....:FFFFFFFFFFFFFFFFFFF::::::',
    '..........:::...*.:FFFFFFFFFFFFFFFFFFF::::::',
    '.....~~~..........:FFFFFFFFFFFFFFFFFFF:.....',
    '...~~~~~~~........:FFFFFFFFFFFFFFFFFFF:.....',
    '..~~~~~~~~~.......:FFFFFFFFFFFFFFFFFFF:.....',
    '..~~~~~~~~~......*:FFFFFFFFFFFFFFFFFFF:.....',
    '..~~~~~~~~~......,:FFFFFFFFFFFFFFFFFFF:.....',
    ',.~~~~~~~~~.....*.:FFFFFFFFFFFFFFFFFFF:....,',
    '..~~~~~~~~~..,....:FFFFFFFFFFFFFFFFFFF:.....',
    '...~~~~~~~,.......:::::::::::::::::::::.....',
    '..,..~~~.............................*......',
    '...............,....................*.......',
    '..,.,................................,......',
    '............................................',
];

// Forest legend: f forest floor  . grass  , tufts  * flowers  : dirt path  ~ pond
const FOREST_LAYOUT = [
    'ffffffffffffffffffffffffffffffffffffffffffff',
    'ffffffffffffffffffffffffffffffffffffffffffff',
    'ffffffffffffffffffffff.fffffffffffffffffffff',
    'fffffffffffffffffff.......ffffffffffffffffff',
    'ffffffffffffffffff.........fffffffffffffffff',
    'fffffffffffffffff...*...,.,.ffffffffffffffff',
    'ffffffffffffffffff.........fffff.fffffffffff',
    'fffffffffffffffffff.......fff.*.....ffffffff',
    'ffffffffffff.fffffffff.ffff..:::......ffffff',
    'fffffffff.*..:::::::::::::::::::......ffffff',
    'ffffffff....::::::::::::::::::::.......fffff',
    'ffffffff....:::..ffffffffff..:::*.....ffffff',
    'fffffff.....:::...fffffffff...........ffffff',
    'ffffffff....:::..ffffffffffff.......ffffffff',
    'ffffffff....:::*.fffffffffffffff.fffffffffff',
    'fffffffff...:::.ffffffffffffffffffffffffffff',
    'ffffffffffff:::ffffffffffffffffffff~~~ffffff',
    'ffffffffffff:::::::::::ffffffffff~~~~~~~ffff',
    'ffffffffffff:::::::::::.,fffffff~~~~~~~~~fff',
    'ffffffffffffffff....:::....fffff~~~~~~~~~fff',
    'ffffffffffffffff....:::....fffff~~~~~~~~~fff',
    'fffffffffffffff.....:::.....fffff~~~~~~~ffff',
    'ffffffffffffffff....:::....ffffffff~~~ffffff',
    'ffffffffffffffff....:::....fffffffffffffffff',
    'ffffffffffffffffff..:::..fffffffffffffffffff',
    'ffffffffffffffffffff:::fffffffffffffffffffff',
];

// Mine approach legend: # plateau  T cliff top  C cliff face  g gravel  . grass  , tufts  s cobbled yard  : dirt path
const MINE_LAYOUT = [
    '################################',
    '################################',
    'TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT',
    'CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC',
    'CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC',
    'CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC',
    'gggggggggggssssssssssss.gggggggg',
    'gggg,ggggggssssssssssssgg.gggggg',
    'gg,,gggggggssssssssssssggg.gg.g.',
    'ggg.,ggggg.ssssssssssssgg.gggggg',
    'ggggg.gggggsssss::::::::::::::::',
    'ggggg.ggggggggg,::::::::::::::::',
    'gggg.ggggggggggg::::::::::::::::',
    'gggggggggggggg.ggggggg::::::::::',
    'ggggggggggggggggggggg.gggggggggg',
    'gggggggg.gggg.gggggggggggggggggg',
    'gggggggggggggggggggg,gggggg.gggg',
    'gggggg,ggggg.ggg,ggggggg.gggg.gg',
    'ggg.ggggggggg.g.ggggggggg.gg,ggg',
    'ggggggggggggggggg.gggggggggggggg',
    'ggg,ggggggggggggggg.g.gggggggggg',
    'ggggggg.g.ggg,ggg,gggg,.gggggg.g',
    'ggg.gggggg.gg.gg.gg.gggggggggggg',
    'ggggg.ggg.ggggggggg,gggggg.ggggg',
];

const isDirt = (/** @type {string} */ ch) => ch === ':' || ch === 'F';
const isWater = (/** @type {string} */ ch) => ch === '~';
const plain = (/** @type {string} */ ch) => /** @type {Record<string, number>} */ ({ ',': FARM.grassTufts, '*': FARM.grassFlowers, f: FARM.forestFloor, g: FARM.gravel, s: FARM.cobbles, '#': FARM.forestFloor })[ch] ?? FARM.grass;

/** Ground layer: grass family, dirt with edges, water with edges. @param {import('./_mapkit.mjs').Grid} g */
function ground(g) {
  const water = autotile(g, isWater, FARM.waterEdges, () => -1, (x, y) => (scatter(x, y, 5) < 0.3 ? FARM.water2 : FARM.water));
  const dirt = autotile(g, isDirt, FARM.dirtEdges, () => -1, (x, y) => (g.at(x, y) === 'F' ? FARM.field : scatter(x, y, 4) < 0.2 ? FARM.dirtPebbly : FARM.dirt));
  return cells(g, (ch, x, y) => {
    const i = y * g.width + x;
    if (isWater(ch)) return /** @type {number} */ (water[i]);
    if (isDirt(ch)) return /** @type {number} */ (dirt[i]);
    return plain(ch);
  });
}

/**
 * Places trees on cells the test accepts, keeping them apart.
 * @param {ReturnType<typeof createMap>} m @param {import('./_mapkit.mjs').Grid} g
 * @param {(ch: string, x: number, y: number) => boolean} ok
 * @param {{density: number, seed: number, species: 'pine' | 'broadleaf', prefix: string, spacing?: number}} o
 */
function plantTrees(m, g, ok, o) {
  /** @type {Array<[number, number]>} */
  const placed = [];
  const spacing = o.spacing ?? 2;
  let n = 0;
  for (let y = 1; y < g.height; y++)
    for (let x = 0; x < g.width; x++) {
      if (!ok(/** @type {string} */ (g.at(x, y)), x, y) || scatter(x, y, o.seed) > o.density) continue;
      if (placed.some(([px, py]) => Math.max(Math.abs(px - x), Math.abs(py - y)) < spacing)) continue;
      placed.push([x, y]);
      const variant = /** @type {1 | 2 | 3} */ (1 + Math.floor(scatter(x, y, o.seed + 1) * 3));
      const scale = Math.round((0.7 + scatter(x, y, o.seed + 2) * 0.3) * 100) / 100;
      tree(m, x, y, { species: o.species, variant, scale, id: `${o.prefix}_${String(++n).padStart(2, '0')}` });
    }
  return placed;
}

/**
 * Whether no cell within r tiles (Chebyshev) of (x, y) matches bad.
 * @param {import('./_mapkit.mjs').Grid} g @param {number} x @param {number} y @param {number} r @param {(ch: string) => boolean} bad
 */
function clearOf(g, x, y, r, bad) {
  for (let j = y - r; j <= y + r; j++)
    for (let i = x - r; i <= x + r; i++) {
      const ch = g.at(i, j);
      if (ch !== null && bad(ch)) return false;
    }
  return true;
}

/** @param {ReturnType<typeof createMap>} m @param {Array<number[]>} spots @param {(x: number, y: number, i: number) => void} place */
const each = (m, spots, place) => spots.forEach(([x, y], i) => place(/** @type {number} */ (x), /** @type {number} */ (y), i));

function farm() {
  const g = grid(FARM_LAYOUT, 44, 26);
  const m = createMap({ width: 44, height: 26, tileset: 'farm_tiles', columns: 8 });
  m.layer('Ground', ground(g));
  const pier = { x: 4, y: 13, w: 2, h: 3 };
  const underPier = (/** @type {number} */ x, /** @type {number} */ y) => x >= pier.x && x < pier.x + pier.w && y >= pier.y && y < pier.y + pier.h;
  m.layer('Pond', cells(g, (ch, x, y) => (isWater(ch) && !underPier(x, y) ? FARM.water : -1)), { visible: false, isCollision: true });

  m.add('house', { id: 'house_01', name: 'Home', x: 416, y: 16, w: 160, h: 144, hitbox: [8, 56, 144, 88], properties: { door: true, label: 'Home' } });
  m.add('player_spawn', { id: 'player_spawn', x: 480, y: 192 });
  m.add('warp', { id: 'warp_01', name: 'To town', x: 1376, y: 368, w: 32, h: 64, hitbox: [0, 0, 32, 64], properties: { to: 'town' } });
  m.add('warp', { id: 'warp_forest', name: 'To the forest', x: 755, y: 0, w: 56, h: 24, hitbox: [0, 0, 56, 24], properties: { to: 'forest' } });
  m.add('warp', { id: 'warp_mine', name: 'To the mine', x: 0, y: 192, w: 24, h: 96, hitbox: [0, 0, 24, 96], properties: { to: 'mine' } });
  m.add('pier', { id: 'pier_01', x: pier.x * TS, y: pier.y * TS, w: pier.w * TS, h: pier.h * TS, hitbox: [0, 0, pier.w * TS, pier.h * TS] });

  m.stand('sign', 41, 10, { id: 'sign_town', properties: { sign: 'town' } });
  m.stand('sign', 22, 1, { id: 'sign_forest', properties: { sign: 'forest' } });
  m.stand('sign', 2, 5, { id: 'sign_mine', properties: { sign: 'mine' } });
  m.stand('light_pole', 18, 4, { id: 'light_pole_01' });
  m.stand('light_pole', 39, 10, { id: 'light_pole_02' });
  decor(m, 'flower_bed', 11, 3, { id: 'bed_west' });
  decor(m, 'flower_bed', 19, 3, { id: 'bed_east' });
  // a fence along the top of the field, open where the paths come in
  for (let x = 19; x <= 37; x++) if (x < 23 || x > 25) m.stand('fence', x, 7, { id: `fence_${x}` });
  for (let y = 9; y <= 12; y++) m.stand('fence_v', 9, y, { id: `fence_v_${y}`, dx: 12 });

  const keep = (/** @type {number} */ x, /** @type {number} */ y) =>
    (x >= 11 && x <= 22 && y <= 7) || (x >= 18 && x <= 38 && y >= 7 && y <= 22) || (x >= 40 && y >= 9 && y <= 15) || (x <= 3 && y >= 4 && y <= 10);
  plantTrees(m, g, (ch, x, y) => (ch === '.' || ch === ',') && !keep(x, y) && clearOf(g, x, y, 1, (c) => c === ':' || c === '~' || c === 'F') && (x < 4 || x > 39 || y < 3 || y > 22), { density: 0.5, seed: 11, species: 'broadleaf', prefix: 'farm_tree', spacing: 3 });
  each(m, [[8, 2], [31, 3], [36, 1], [41, 20], [14, 22], [1, 12], [42, 5], [29, 24]], (x, y, i) => m.stand('bush', x, y, { id: `farm_bush_${i + 1}`, properties: { variant: (i % 5) + 1 } }));
  // a little orchard north-east of the field
  each(m, [[29, 2], [33, 3], [37, 2], [31, 5], [35, 5]], (x, y, i) => tree(m, x, y, { variant: /** @type {1 | 2 | 3} */ ((i % 3) + 1), scale: 0.65, id: `orchard_${i + 1}` }));
  decor(m, 'flower_bed', 42, 8, { id: 'bed_town_road' });
  decor(m, 'flower_bed', 13, 13, { id: 'bed_pond_path' });
  decor(m, 'planter_bush', 14, 9, { id: 'planter_pond_path' });
  return m.toJSON();
}

function forest() {
  const g = grid(FOREST_LAYOUT, 44, 26);
  const m = createMap({ width: 44, height: 26, tileset: 'farm_tiles', columns: 8 });
  m.layer('Ground', ground(g));
  m.layer('Pond', cells(g, (ch) => (isWater(ch) ? FARM.water : -1)), { visible: false, isCollision: true });
  m.add('warp', { id: 'warp_01', name: 'To the farm', x: 640, y: 800, w: 96, h: 32, hitbox: [0, 0, 96, 32], properties: { to: 'world' } });
  m.add('player_spawn', { id: 'player_spawn', x: 672, y: 736 });
  m.stand('sign', 19, 22, { id: 'sign_forest', properties: { sign: 'forest' } });

  const keep = (/** @type {number} */ x, /** @type {number} */ y) => (x >= 18 && x <= 25 && y >= 20) || (x === 23 && y === 23);
  plantTrees(m, g, (ch, x, y) => ch === 'f' && !keep(x, y) && clearOf(g, x, y, 1, (c) => c === ':' || c === '~'), { density: 0.55, seed: 21, species: 'pine', prefix: 'pine' });

  each(m, [[16, 5], [27, 6], [9, 12], [35, 7], [25, 16]], (x, y, i) => m.stand('cherry_bush', x, y, { id: `cherry_${i + 1}` }));
  each(m, [[19, 4], [24, 3], [10, 10], [16, 13], [33, 12], [37, 9], [28, 20], [17, 20], [31, 16]], (x, y, i) => m.stand('bush', x, y, { id: `forest_bush_${i + 1}`, properties: { variant: (i % 5) + 1 } }));
  each(m, [[21, 6], [15, 11], [26, 11], [35, 11], [18, 21], [24, 20], [11, 15], [30, 7]], (x, y, i) => m.stand('forest_weed', x, y, { id: `weed_${i + 1}`, properties: { variant: (i % 2) + 1 } }));
  each(m, [[23, 4], [9, 13], [34, 9], [26, 19], [19, 17], [37, 12]], (x, y, i) => m.stand('forest_rock', x, y, { id: `rock_${i + 1}`, properties: { art: `forest_rock_${(i % 2) + 1}` } }));
  each(m, [[20, 5], [14, 14], [31, 9], [23, 21], [16, 9]], (x, y, i) => m.stand('forest_pebbles', x, y, { id: `pebbles_${i + 1}`, properties: { art: `forest_pebbles_${(i % 2) + 1}` } }));
  decor(m, 'stump', 29, 18, { id: 'old_stump' });
  decor(m, 'boulder_2', 40, 22, { id: 'boulder_pond' });
  return m.toJSON();
}

function mine() {
  const g = grid(MINE_LAYOUT, 32, 24);
  const m = createMap({ width: 32, height: 24, tileset: 'farm_tiles', columns: 8 });
  // a mountain meadow: the track from the farm widens into a trodden, pebbly yard at the entrance
  const trodden = (/** @type {string} */ ch) => ch === ':' || ch === 's';
  const track = autotile(g, trodden, FARM.dirtEdges, () => -1, (x, y) => (g.at(x, y) === 's' || scatter(x, y, 6) < 0.3 ? FARM.dirtPebbly : FARM.dirt));
  m.layer('Ground', cells(g, (ch, x, y) => (trodden(ch) ? /** @type {number} */ (track[y * g.width + x]) : ch === '#' ? FARM.forestFloor : ch === ',' ? FARM.grassTufts : FARM.grass)));
  m.layer('Cliff', cells(g, (ch) => (ch === 'C' ? CLIFF.face : ch === 'T' ? CLIFF.top : -1)), { isCollision: true, tileset: 'cliff_tiles' });
  m.add('warp', { id: 'warp_01', name: 'To the farm', x: 992, y: 352, w: 32, h: 96, hitbox: [0, 0, 32, 96], properties: { to: 'world' } });
  m.add('player_spawn', { id: 'player_spawn', x: 912, y: 384 });
  placeArt(m, 'mine_entrance', { id: 'mine_entrance', name: 'Old Mine', cx: 512, bottom: 192, fallback: [96, 128], hitbox: (w, h) => [8, Math.round(h / 2), w - 16, h - Math.round(h / 2)] });
  placePerson(m, 'mine_keeper', { id: 'keeper_01', name: 'Mine keeper', box: [615, 189, 18, 37, 3, 29, 12, 8] });
  m.stand('light_pole', 13, 6, { id: 'lamp_entrance_west' });
  m.stand('light_pole', 21, 6, { id: 'lamp_entrance_east' });
  m.stand('sign', 26, 9, { id: 'sign_mine', properties: { sign: 'mine' } });
  each(m, [[4, 8], [7, 15], [26, 17], [12, 20], [29, 6], [3, 19], [18, 16], [23, 21]], (x, y, i) => decor(m, i % 3 === 0 ? 'rock' : `boulder_${(i % 3) + 1}`, x, y, { id: `mine_rock_${i + 1}` }));
  each(m, [[9, 7], [24, 7], [2, 12], [14, 13], [28, 15], [6, 22]], (x, y, i) => m.stand('bush', x, y, { id: `mine_bush_${i + 1}`, properties: { variant: ((i + 2) % 5) + 1 } }));
  each(m, [[10, 9], [20, 14], [5, 17]], (x, y, i) => decor(m, `pebbles_${(i % 2) + 1}`, x, y, { id: `mine_pebbles_${i + 1}` }));
  // pines on the plateau above the cliff, out of reach
  for (let x = 1; x < 32; x += 3) tree(m, x, 1, { species: 'pine', variant: /** @type {1 | 2 | 3} */ ((x % 3) + 1), scale: 0.6, id: `plateau_pine_${x}` });
  plantTrees(m, g, (ch, x, y) => ch !== ':' && ch !== 's' && y > 13 && clearOf(g, x, y, 1, (c) => c === ':' || c === 's'), { density: 0.25, seed: 31, species: 'pine', prefix: 'mine_pine', spacing: 3 });
  return m.toJSON();
}

/** Maps run after the pictures they are sized by. */
export const order = 10;

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  ctx.json('/assets/tilemap.json', farm());
  ctx.json('/assets/forest.json', forest());
  ctx.json('/assets/mine.json', mine());
}

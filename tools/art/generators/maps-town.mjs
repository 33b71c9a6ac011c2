// The town: a plaza with its festival centrepiece, shops round it, the town hall up the north
// road, Oliver's ranch and Prim's breeding room to the north-east, the café terrace east, the
// market west, and down the cliff stairs the beach, the dock and the sea. The shipped file wears
// the Christmas dress: a snowy ground, the Christmas tree as the `fountain`, Christmas lamps.
import { readFileSync } from 'node:fs';
import { createMap, grid, autotile, cells, scatter, tree, decor, placeArt, TS } from './_mapkit.mjs';
import { TOWN } from './_tile-indices.mjs';

// Legend: . grass  , tufts  * flowers  s sand  b sand at the cliff foot  T cliff top  C cliff face
// S cliff stairs  c cobbled road  p plaza paving  d dirt path  w garden pond  ~ sea  = dock over the sea
const TOWN_LAYOUT = [
    '......,......,..*.,..,.........*....**,........,..,.........',
    '....,..........,.....................,..*......*............',
    '....,...,............,*.,....................,..............',
    '......,..................,..........,...,...................',
    '....,........,..............................................',
    '............*,...................,.......*........,.,.......',
    '.....*...,...,..*..........ccc...............ddddddddddd,..,',
    '........*..................ccc..........,....ddddddddddd....',
    '....,.....ddd............,.ccc...............ddddddddddd....',
    '.*........ddd..........,...ccc.*........dddddddddddddddd....',
    '..........ddddddddddddd....ccc..wwwwwddddddddd..............',
    '.....,......ddddddddddd....ccc.,wwwwwddddddddd..............',
    '.......,............*dd....ccc*.wwwww.....,dd...............',
    '.....,...........,...dd..,.ccc.............dd...........*...',
    '.....*......*.......*dd....ccc.........,...dd............,..',
    '....,,.*.............dd....ccc.......*.....dd...........*...',
    '.....*..............pppppppppppppppppp.....dd...............',
    '.....*.....dd.......pppppppppppppppppddd...dd...............',
    '...........dd.,.....pppppppppppppppppddd...ddppppppppppp....',
    'ccccccccccccccccccccppppppppppppppppppcccccccccccccccccccccc',
    'ccccccccccccccccccccppppppppppppppppppcccccccccccccccccccccc',
    'ccccccccccccccccccccppppppppppppppppppcccccccccccccccccccccc',
    'ccccccccccccccccccccpppppppppppppppppp.........,............',
    '............,..*....pppppppppppppppppp...**.................',
    '.........ppppppppppppppppppppppppppppp......................',
    '.........ppppppppppppppppppppppppppppp.................*....',
    '*........ppppppppppp.,........dd...........................,',
    '........,ppppppppppp........*.dd.......................,....',
    '.........ppppppppppp..........dd....................*.......',
    '.........ppppppppppp..........dd..........,.....,.....,...,.',
    '.........ppppppppppp.....,....dd,.................,.........',
    'TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTSSTTTTTTTTTTTTTTTTTTTTTTTTTTTT',
    'CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCSSCCCCCCCCCCCCCCCCCCCCCCCCCCCC',
    'CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCSSCCCCCCCCCCCCCCCCCCCCCCCCCCCC',
    'bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbSSbbbbbbbbbbbbbbbbbbbbbbbbbbbb',
    'ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss',
    'sssssssssssssssssssssssssssssssssssssssssssssssss~~~~sssssss',
    'sssssssssssssssssssssssssssssssssssssssssssssssss~~~~~~~~sss',
    'sssssssssssssssssssssssssssssssssssssssssssssddds~~~~~~~~~~~',
    'sssssssssssssssssssssssssssssssssssssssssssssddds~~~~~~~~~~~',
    'sssssssssssssssssssssssssssssssssssssssssssssdd=~~~~~~~~~~~~',
    'sssssssssssssssssssssssssssssssssssssssssssss===~~~~~~~~~~~~',
    'ssssssssssssssssssssssssssssssssssssssssssss~===~~~~~~~~~~~~',
    'ssssssssssss~~~~~~~~~~~~~~~sssssssssssssssss~===~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~===~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
];

/** Residents' places (tiles): every spot must stay open ground, so trees keep away from them. */
const TOWN_SPOTS = Object.values(
  /** @type {Record<string, {spots: number[][]}>} */ (JSON.parse(readFileSync(new URL('../../../model/residents/townPlaces.json', import.meta.url), 'utf8'))),
).flatMap((p) => p.spots);

const paved = (/** @type {string} */ ch) => ch === 'c' || ch === 'p';
const sandy = (/** @type {string} */ ch) => ch === 's' || ch === 'b' || ch === '~' || ch === '=' || ch === 'S';

function town() {
  const g = grid(TOWN_LAYOUT, 60, 58);
  const m = createMap({ width: 60, height: 58, tileset: 'town_tiles', columns: 8 });
  const sand = autotile(g, sandy, TOWN.sandOnGrass, () => -1, (x, y) => (scatter(x, y, 9) < 0.08 ? TOWN.sandShells : TOWN.sand));
  m.layer('Ground', cells(g, (ch, x, y) => {
    const i = y * g.width + x;
    if (ch === '=') return TOWN.waterDeep;
    if (ch === 'b') return TOWN.cliffBase;
    if (ch === 'S') return TOWN.planks;
    if (sandy(ch)) return /** @type {number} */ (sand[i]);
    if (ch === 'T') return TOWN.cliffTop;
    if (ch === '*') return /** @type {number} */ (TOWN.flowers[Math.floor(scatter(x, y, 3) * 4)]);
    if (ch === ',') return /** @type {number} */ (TOWN.grassVariants[Math.floor(scatter(x, y, 4) * 7)]);
    return TOWN.grass;
  }), { tileset: 'town_tiles_snow' });
  // paths are shovelled clear: their own layer over the snow, paving meeting paving without a rim
  const cob = autotile(g, paved, TOWN.cobbles);
  const plaza = autotile(g, paved, TOWN.plaza);
  const dirt = autotile(g, (ch) => ch === 'd' || paved(ch), TOWN.dirt);
  m.layer('Paths', cells(g, (ch, x, y) => {
    const i = y * g.width + x;
    if (ch === 'c') return /** @type {number} */ (cob[i]);
    if (ch === 'p') return /** @type {number} */ (plaza[i]);
    if (ch === 'd') return /** @type {number} */ (dirt[i]);
    return -1;
  }));
  const sea = autotile(g, (ch) => ch === '~' || ch === '=', TOWN.sea);
  m.layer('Water', cells(g, (ch, x, y) => (ch === '~' ? /** @type {number} */ (sea[y * g.width + x]) : -1)), { isCollision: true });
  const pond = autotile(g, (ch) => ch === 'w', TOWN.pond);
  m.layer('Pond', cells(g, (ch, x, y) => (ch === 'w' ? /** @type {number} */ (pond[y * g.width + x]) : -1)), { isCollision: true });
  m.layer('Cliff', cells(g, (ch, x) => (ch === 'C' ? (x % 3 ? TOWN.cliffFace : TOWN.cliffFaceVariant) : -1)), { isCollision: true });

  // buildings stand on the row above their doormat warp, door in the middle of the picture
  /** @param {string} type @param {number} doorX tile column of the door (its centre, may be fractional) @param {number} bottom tile row the building ends on @param {[number, number]} fallback @param {string} name @param {string[]} [lines] */
  const building = (type, doorX, bottom, fallback, name, lines) =>
    placeArt(m, type, {
      id: type, name, cx: doorX * TS, bottom: bottom * TS, fallback,
      hitbox: (w, h) => [6, Math.round(h * 0.42), w - 12, h - Math.round(h * 0.42)],
      properties: { label: name, ...(lines ? { signBoard: { x: Math.round(fallback[0] / 2 - 44), y: Math.round(fallback[1] * 0.42) - 22, w: 88, h: 16, lines } } : {}) },
    });
  building('rose_atelier', 11.5, 8, [160, 128], 'Rosé Atelier', ['Rosé Atelier']);
  building('seed_shop', 11.5, 17, [224, 160], 'Seed Shop', ["Lily's Seeds"]);
  building('town_hall', 28, 6, [256, 160], 'Town Hall', ['Town Hall']);
  building('shop', 38.5, 17, [160, 128], "May's Shop", ["May's Shop"]);
  building('breeding', 41.5, 9, [160, 128], 'Breeding Room', ['Plant Breeding']);
  building('ranch', 50.5, 6, [160, 160], "Oliver's Ranch", ["Oliver's Ranch"]);
  building('cafe', 50.5, 18, [288, 160], 'Café', ['Café']);
  const door = (/** @type {string} */ id, /** @type {string} */ to, /** @type {string} */ name, /** @type {number} */ tx, /** @type {number} */ ty, w = 32) =>
    m.add('warp', { id, name, x: tx * TS, y: ty * TS, w, h: 32, hitbox: [0, 0, w, 32], properties: { to } });
  door('warp_seed_shop', 'seed_shop', 'Seed Shop door', 11, 17);
  door('warp_general_shop', 'general_shop', 'Shop door', 38, 17);
  door('warp_ranch_shop', 'ranch_shop', "Oliver's Ranch door", 50, 6);
  door('warp_breeding_room', 'breeding_room', 'Breeding Room door', 41, 9);
  door('warp_rose_atelier', 'rose_atelier', 'Rosé Atelier door', 11, 8);
  m.add('warp', { id: 'warp_town_hall_room', name: 'Town Hall door', x: 864, y: 192, w: 64, h: 32, hitbox: [0, 0, 64, 32], properties: { to: 'town_hall_room' } });
  m.add('warp', { id: 'warp_home', name: 'To the farm', x: 0, y: 608, w: 32, h: 128, hitbox: [0, 0, 32, 128], properties: { to: 'world' } });
  m.add('player_spawn', { id: 'player_spawn', x: 64, y: 640 });

  // the plaza: the Christmas tree stands where the fountain stands, planters either side
  m.add('christmas_tree', { id: 'fountain', name: 'Central Plaza', x: 838, y: 556, w: 125, h: 146, hitbox: [10, 90, 105, 46], properties: { label: 'Central Plaza' } });
  decor(m, 'christmas_planter', 25, 19, { id: 'planter_left' });
  decor(m, 'christmas_planter_flip', 31, 19, { id: 'planter_right' });
  m.stand('mae_sai', 28, 22, { id: 'mae_sai', name: 'Mae Sai' });
  m.stand('quest_board', 34, 22, { id: 'quest_board', name: 'Quest Board' });
  m.stand('lantern_spot', 21, 17, { id: 'lantern_spot_west', properties: { spot: 'west' } });
  m.stand('lantern_spot', 36, 17, { id: 'lantern_spot_east', properties: { spot: 'east' } });
  m.stand('lantern_spot', 29, 25, { id: 'lantern_spot_south', properties: { spot: 'south' } });
  const lamps = [[19, 16], [38, 16], [19, 23], [38, 23], [26, 13], [30, 13], [10, 18], [14, 18], [44, 22], [55, 22], [29, 30], [32, 30], [8, 9], [40, 13], [53, 10], [5, 23]];
  lamps.forEach(([x, y], i) => m.stand('christmas_lamp', /** @type {number} */ (x), /** @type {number} */ (y), { id: `lamp_${String(i + 1).padStart(2, '0')}` }));
  m.stand('coin_machine_fashion', 14, 7, { id: 'coin_machine_fashion' });
  m.stand('coin_machine_indoor', 42, 16, { id: 'coin_machine_indoor' });
  m.stand('coin_machine_outdoor', 56, 17, { id: 'coin_machine_outdoor' });

  // the market west of the plaza
  const stall = (/** @type {string} */ type, /** @type {string} */ name, /** @type {number} */ cx) =>
    placeArt(m, type, { id: type, name, cx, bottom: 864, fallback: [112, 80], hitbox: (w, h) => [4, Math.round(h * 0.55), w - 8, h - Math.round(h * 0.55)], properties: { label: name } });
  stall('market_veg', 'Greengrocer', 360);
  stall('market_fish', 'Fishmonger', 504);
  decor(m, 'barrel', 18, 27, { id: 'market_barrel' });
  decor(m, 'sack', 9, 28, { id: 'market_sack' });

  // gardens: beds by the seed shop, hedges along the north road, planters by the hall door
  decor(m, 'flower_bed', 6, 17, { id: 'seed_bed_west' });
  decor(m, 'flower_bed', 16, 17, { id: 'seed_bed_east' });
  decor(m, 'flower_bed', 6, 23, { id: 'road_bed_west' });
  decor(m, 'flower_bed', 15, 23, { id: 'road_bed_east' });
  decor(m, 'hedge', 24, 14, { id: 'hedge_hall_west' });
  decor(m, 'hedge', 32, 14, { id: 'hedge_hall_east' });
  decor(m, 'planter_bush', 26, 6, { id: 'hall_planter_west' });
  decor(m, 'planter_bush', 30, 6, { id: 'hall_planter_east' });
  decor(m, 'flower_bed', 23, 8, { id: 'hall_bed_west', dx: -8 });
  decor(m, 'flower_bed', 32, 8, { id: 'hall_bed_east' });
  decor(m, 'planter_bush', 38, 9, { id: 'breeding_planter_1' });
  decor(m, 'planter_bush', 42, 13, { id: 'breeding_planter_2' });
  decor(m, 'planter_bush', 46, 13, { id: 'breeding_planter_3', dx: -8 });
  decor(m, 'low_fence', 55, 6, { id: 'ranch_fence_1' });
  decor(m, 'low_fence', 55, 10, { id: 'ranch_fence_2' });
  decor(m, 'hay_bales', 53, 3, { id: 'ranch_hay' });
  // flower beds on the lawns south of the east road and round the market
  decor(m, 'flower_bed', 41, 24, { id: 'lawn_bed_1' });
  decor(m, 'flower_bed', 47, 26, { id: 'lawn_bed_2' });
  decor(m, 'flower_bed', 53, 24, { id: 'lawn_bed_3' });
  decor(m, 'planter_bush', 8, 25, { id: 'market_planter_1' });
  decor(m, 'planter_bush', 20, 28, { id: 'market_planter_2' });
  // the cliff edge is fenced, open at the stairs
  for (let x = 1; x < 59; x += 2) if (x < 28 || x > 33) decor(m, 'low_fence', x, 30, { id: `cliff_fence_${x}`, dx: 16 });
  placeArt(m, 'cliff_stairs', { id: 'cliff_stairs', name: 'Stairs', cx: 992, bottom: 35 * TS, fallback: [64, 128], hitbox: (w, h) => [0, 0, w, h] });

  // café terrace
  decor(m, 'chair_orange', 47, 18, { id: 'terrace_chair_1' });
  decor(m, 'chair_blue', 50, 18, { id: 'terrace_chair_2' });
  decor(m, 'chair_blue_flip', 52, 18, { id: 'terrace_chair_3', dx: 8 });
  decor(m, 'plant', 45, 17, { id: 'terrace_plant_1' });
  decor(m, 'plant', 55, 17, { id: 'terrace_plant_2' });

  // the beach, the dock and the ship under repair
  placeArt(m, 'beach_hut', { id: 'beach_hut', name: "Sam's hut", cx: 43.5 * TS, bottom: 38 * TS, fallback: [160, 128], hitbox: (w, h) => [6, Math.round(h * 0.45), w - 12, h - Math.round(h * 0.45)], properties: { label: 'Beach hut' } });
  // the pier: three planks wide from the sand out over the sea, the krathong spot at its end
  m.add('town_dock', { id: 'dock', name: 'Pier', x: 1440, y: 1232, w: 96, h: 192, hitbox: [0, 0, 96, 192] });
  m.add('krathong_float_spot', { id: 'krathong_float_spot', name: 'Dock', x: 1456, y: 1392, w: 64, h: 32, hitbox: [0, 0, 64, 32] });
  m.stand('dock_crate', 44, 37, { id: 'dock_crate_1' });
  m.stand('dock_barrel', 48, 38, { id: 'dock_barrel_1', dx: 6 });
  m.stand('dock_crate', 49, 37, { id: 'dock_crate_2', dx: -4 });
  placeArt(m, 'riven_ship', { id: 'riven_ship', name: "Captain Riven's ship", cx: 1552 + 112, bottom: 1424, fallback: [224, 192], hitbox: (w, h) => [16, h - 64, w - 32, 56] });
  m.add('ship_spot', { id: 'ship_spot_hull', name: 'Hull', x: 1536, y: 1344, w: 32, h: 32, hitbox: [0, 0, 32, 32], properties: { part: 'hull' } });
  m.add('ship_spot', { id: 'ship_spot_mast', name: 'Mast', x: 1536, y: 1280, w: 32, h: 32, hitbox: [0, 0, 32, 32], properties: { part: 'mast' } });
  m.add('ship_spot', { id: 'ship_spot_sail', name: 'Sail', x: 1536, y: 1312, w: 32, h: 32, hitbox: [0, 0, 32, 32], properties: { part: 'sail' } });
  m.stand('riven', 44, 40, { id: 'riven', name: 'Captain Riven' });
  m.stand('riven_dog', 43, 40, { id: 'riven_dog', name: 'Biscuit', dx: -4 });
  const beach = [
    ['palm_big', 3, 38], ['palm_curved', 9, 36], ['palm_small', 14, 37], ['palm_big', 20, 39], ['palm_small', 27, 38], ['palm_curved', 36, 39],
    ['palm_big', 40, 35], ['rock_large', 6, 42], ['rock_medium', 18, 41], ['rock_medium', 34, 41], ['beach_grass', 2, 35], ['beach_grass', 12, 35],
    ['beach_grass', 22, 35], ['beach_grass', 37, 35], ['shell', 8, 41], ['shell', 25, 40], ['starfish', 30, 41], ['starfish', 16, 42], ['pebbles', 41, 42],
    ['chair_blue', 23, 38], ['chair_orange', 25, 38], ['chair_blue_flip', 31, 37],
    // rocks and coral out in the bay
    ['rock_large', 8, 49], ['rock_medium', 11, 50], ['rock_large', 33, 52], ['rock_medium', 21, 54], ['island_coral', 16, 47],
    ['island_coral', 38, 48], ['rock_medium', 55, 50], ['rock_large', 52, 54], ['island_coral', 58, 46],
  ];
  beach.forEach(([key, x, y], i) => decor(m, /** @type {string} */ (key), /** @type {number} */ (x), /** @type {number} */ (y), { id: `beach_${i + 1}` }));

  // trees on the lawns, away from paths, doors and the residents' places
  const spots = new Set(TOWN_SPOTS.map(([x, y]) => `${x},${y}`));
  const near = (/** @type {number} */ x, /** @type {number} */ y, /** @type {number} */ r, /** @type {(ch: string, x: number, y: number) => boolean} */ bad) => {
    for (let j = y - r; j <= y + r; j++) for (let i = x - r; i <= x + r; i++) { const ch = g.at(i, j); if (ch !== null && bad(ch, i, j)) return true; }
    return false;
  };
  const taken = m.entities.map((e) => ({ x: e.x / TS - 1, y: e.y / TS - 1, w: e.width / TS + 2, h: e.height / TS + 2 }));
  let n = 0;
  for (let y = 1; y < 30; y++)
    for (let x = 1; x < 59; x++) {
      const ch = /** @type {string} */ (g.at(x, y));
      if (!['.', ',', '*'].includes(ch) || scatter(x, y, 17) > 0.22) continue;
      if (near(x, y, 2, (c, i, j) => !['.', ',', '*'].includes(c) || spots.has(`${i},${j}`))) continue;
      if (taken.some((r) => x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h)) continue;
      taken.push({ x: x - 2, y: y - 2, w: 5, h: 5 });
      const pine = scatter(x, y, 18) < 0.6;
      tree(m, x, y, { species: pine ? 'pine' : 'broadleaf', variant: /** @type {1 | 2 | 3} */ (1 + Math.floor(scatter(x, y, 19) * 3)), scale: 0.75, id: `town_tree_${String(++n).padStart(2, '0')}` });
    }
  return m.toJSON();
}

/** Maps run after the pictures they are sized by. */
export const order = 10;

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  ctx.json('/assets/town.json', town());
}

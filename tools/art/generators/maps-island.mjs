// Seashell Isle: a round island with a grassy heart and two thickets, a freshwater pond ringed
// with sand, long beaches, a cove in the south-east and a pier in the south where the ship moors.
// Ground tiles carry the island's semantics: 0–14 water and its edges, 15 sand, 48–52 grass.
import { createMap, grid, autotile, cells, scatter, decor, placeArt, TS } from './_mapkit.mjs';
import { ISLAND } from './_tile-indices.mjs';

// Legend: ~ sea  = sea under the pier  s sand  g grass  j thicket grass  w freshwater pond
const ISLAND_LAYOUT = [
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~ssssssssssssss~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~sssssssgggggggggggsssss~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~ssssgggggggggggggggggggsss~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~sgjjjjjgggggggggggggggggggssss~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~gjjjjjjjjjgggggggggggggggggggss~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~ssggjjjjjjjjjgggggggggggggjjjjjggss~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~ssssgggjjjjjjjjjgggggggggggjjjjjjjjjgsss~~~~~~~~~~~~~',
    '~~~~~~~~~~ssssggggjjjjjjjjjgggggggggggjjjjjjjjjggsss~~~~~~~~~~~~',
    '~~~~~~~~~ssssgggggjjjjjjjjjgggggggggggjjjjjjjjjgggssss~~~~~~~~~~',
    '~~~~~~~~~ssssgggggggjjjjjgggggggggggggjjjjjjjjjgggsssss~~~~~~~~~',
    '~~~~~~~~~ssssgggggggggggggggggggggggggjjjjjjjjjgggssssss~~~~~~~~',
    '~~~~~~~~~ssssgggggggggggggggggggggggggggjjjjjgggggssssss~~~~~~~~',
    '~~~~~~~~sssssgggggggggggggggggggggggggggggggggggggsssssss~~~~~~~',
    '~~~~~~~ssssssggggggggggggggggsssggggggggggggggggggsssssss~~~~~~~',
    '~~~~~~sssssssggggggggggggggsssssssggggggggggggggggssssssss~~~~~~',
    '~~~~ssssssssssggggggggggggssswwwsssggggggggggggggssssssssss~~~~~',
    '~~~~sssssssssssggggggggggssswwwwwsssggggggggggggsssssssssss~~~~~',
    '~~~~~sssssssssssgggggggggsswwwwwwwssgggggggggggsssssssssss~~~~~~',
    '~~~~~~ssssssssssgggggggggssswwwwwsssggggggggggssssssssssss~~~~~~',
    '~~~~~sssssssssggggggggggggssswwwsssgggggggggssssssssssssss~~~~~~',
    '~~~~sssssssssggggggggggggggsssssssgggggggssssssssssssssssss~~~~~',
    '~~~sssssssssgggggggggggggsgggsssgggggssssssssssssssssssssss~~~~~',
    '~~~sssssssssgggggggggggggssssssssssssssssssssssssssssssssss~~~~~',
    '~~~~ssssssssgggggggggggggssssssssssssssssssssssssssssssssss~~~~~',
    '~~~~~~ssssssgggggggggggggsssssssssssssssssssssssssssssssss~~~~~~',
    '~~~~~~~sssssgggggggggggggsssssssssssssssssssssssssssssssss~~~~~~',
    '~~~~~~~ssssssgggggggggggsssssssssssssssssssssssssssssssss~~~~~~~',
    '~~~~~~~sssssssgggggggggssssssssssssssssssssssssssssssssss~~~~~~~',
    '~~~~~~~sssssssssgggggsssssssssssssssssssssssssssssssssssss~~~~~~',
    '~~~~~~~ssssssssssssssssssssssssssssssssssssssssssssssssss~~~~~~~',
    '~~~~~~~~ssssssssssssssssssssssssssssssssssssssssssssssss~~~~~~~~',
    '~~~~~~~~~ssssssssssssssssssssssssssssssssssssssssssss~~~~~~~~~~~',
    '~~~~~~~~~~ssssssssssssssssssssssssssssssssssssssssss~~~~~~~~~~~~',
    '~~~~~~~~~~~ssssssssssssssssssssssssssssssssssssssss~~~~~~~~~~~~~',
    '~~~~~~~~~~~ssssssssssssssssssssssssssssssssssssssss~~~~~~~~~~~~~',
    '~~~~~~~~~~~sssssssssssssssssssssssssssssssssssssss~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~sssssssssssssssssssssssssssssssssssss~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~sssssssssssssssssssssssssssssss~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~sssssssssssssssssssssss~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~ss~~~ssssssssssssss~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~ssssssssss~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~ssssss~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~==~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~==~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~==~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
    '~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~',
];

const wet = (/** @type {string} */ ch) => ch === '~' || ch === '=' || ch === 'w';
const green = (/** @type {string} */ ch) => ch === 'g' || ch === 'j';

function island() {
  const g = grid(ISLAND_LAYOUT, 64, 58);
  const m = createMap({ width: 64, height: 58, tileset: 'island_tiles', columns: 8 });
  const water = autotile(g, wet, ISLAND.water, () => -1, (x, y) => (scatter(x, y, 2) < 0.25 ? ISLAND.water2 : ISLAND.water.C));
  const grass = autotile(g, green, ISLAND.grassEdges, () => -1, (x, y) =>
    g.at(x, y) === 'j' ? /** @type {number} */ (ISLAND.grassVariants[3]) : scatter(x, y, 3) < 0.3 ? /** @type {number} */ (ISLAND.grassVariants[Math.floor(scatter(x, y, 4) * 3)]) : ISLAND.grass);
  m.layer('Ground', cells(g, (ch, x, y) => {
    const i = y * g.width + x;
    if (wet(ch)) return /** @type {number} */ (water[i]);
    if (green(ch)) return /** @type {number} */ (grass[i]);
    return ISLAND.sand;
  }));
  m.layer('Sea', cells(g, (ch, x, y) => (ch === '~' ? /** @type {number} */ (water[y * g.width + x]) : -1)), { visible: false, isCollision: true });
  m.layer('Pond', cells(g, (ch, x, y) => (ch === 'w' ? /** @type {number} */ (water[y * g.width + x]) : -1)), { visible: false, isCollision: true });

  m.add('player_spawn', { id: 'player_spawn', x: 31 * TS + 16, y: 44 * TS });
  decor(m, 'island_pier', 0, 0, { id: 'pier', at: [31 * TS, 46 * TS] });
  placeArt(m, 'riven_ship', { id: 'riven_ship', name: "Captain Riven's ship", cx: 33 * TS + 8 + 112, bottom: 53 * TS, fallback: [224, 192], hitbox: (w, h) => [16, h - 64, w - 32, 56] });

  decor(m, 'island_shell_house', 45, 21, { id: 'shell_house' });
  decor(m, 'island_wreck', 11, 33, { id: 'wreck' });
  decor(m, 'island_shrine', 31, 9, { id: 'shrine' });
  decor(m, 'island_steps', 31, 11, { id: 'shrine_steps' });
  decor(m, 'island_cave', 52, 34, { id: 'cave' });
  const pieces = [
    ['island_coral', 46, 41], ['island_coral', 40, 42], ['island_coral', 12, 38],
    ['palm_big', 12, 20], ['palm_curved', 7, 27], ['palm_small', 15, 36], ['palm_big', 24, 41], ['palm_curved', 40, 39], ['palm_small', 50, 27],
    ['palm_big', 53, 19], ['palm_curved', 20, 8], ['palm_small', 43, 9], ['palm_big', 21, 13], ['palm_small', 41, 14], ['palm_curved', 24, 11],
    ['palm_small', 44, 13], ['rock_large', 56, 28], ['rock_medium', 5, 24], ['rock_medium', 36, 44], ['rock_large', 14, 41],
    ['beach_grass', 10, 23], ['beach_grass', 52, 22], ['beach_grass', 28, 42], ['beach_grass', 47, 36], ['beach_grass', 19, 38],
    ['shell', 9, 30], ['palm_big', 30, 33], ['palm_small', 36, 30], ['palm_curved', 44, 30], ['rock_medium', 27, 37], ['palm_small', 20, 33], ['beach_grass', 33, 28], ['shell', 33, 39], ['shell', 48, 33], ['starfish', 22, 40], ['starfish', 55, 31], ['starfish', 6, 31], ['pebbles', 38, 36], ['pebbles', 17, 24],
  ];
  pieces.forEach(([key, x, y], i) => decor(m, /** @type {string} */ (key), /** @type {number} */ (x), /** @type {number} */ (y), { id: `isle_${i + 1}` }));
  [[26, 16], [37, 19], [17, 30], [35, 12], [19, 10], [23, 13], [40, 12], [45, 15], [43, 11], [20, 12]].forEach(([x, y], i) => m.stand('bush', /** @type {number} */ (x), /** @type {number} */ (y), { id: `isle_bush_${i + 1}`, properties: { variant: (i % 5) + 1 } }));
  return m.toJSON();
}

/** Maps run after the pictures they are sized by. */
export const order = 10;

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  ctx.json('/assets/island_shell.json', island());
}

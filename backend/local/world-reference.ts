// Writes the world reference data the server checks world actions against, from the game's own maps and
// litter generator: every forest and farm node a world action may name, and every farm tile the starter
// litter may lie on (the migration 0007_world_reference.sql); with `--grid`, the farm map as the litter
// generator reads it before any random draw (0009_farm_grid.sql), from which the server lays the litter
// of a seed itself; with `--economy`, the items, harvests, crafting recipes and dishes the journal replay
// checks gains against (0011_economy_reference.sql); with `--prices`, the shop prices (0015_item_prices.sql);
// with `--cooking`, the dishes' ingredient lines, the ingredient kinds and the crops' growth days
// (0025_cooking_reference.sql), against which the replay checks what cooking took and how far a crop grew.
// Run by world-reference.sh. `--golden <seed>` prints the litter the generator lays for
// a seed instead (the pgTAP fixture).

import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { DISHES } from '../../model/crafting/dishes';
import { buildIngredientCategories } from '../../model/crafting/ingredientPlan';
import { RECIPES } from '../../model/crafting/recipes';
import { CROPS, totalGrowth } from '../../model/farming/crops';
import { buildCatalogue } from '../../model/items/catalogue';
import { LAYOUT_SETTINGS, layOutLitter, readFarmGrid } from '../../model/starter/layout';
import type { MapEntity, MapFile } from '../../model/maps/types';

const root = resolve(process.argv[2] ?? '.');
const readMap = (name: string): MapFile => JSON.parse(readFileSync(resolve(root, 'assets', `${name}.json`), 'utf8')) as MapFile;
const quote = (text: string): string => `'${text.replace(/'/g, "''")}'`;

const farm = readMap('tilemap');
const forest = readMap('forest');

const goldenAt = process.argv.indexOf('--golden');
if (goldenAt >= 0) {
  const seed = Number(process.argv[goldenAt + 1]);
  const items = layOutLitter(farm, seed).items.map((p) => [p.kind, p.variant, p.x, p.y]);
  process.stdout.write(`${JSON.stringify({ v: 1, seed, items })}\n`);
  process.exit(0);
}

/** Node id and its details for each entity a world action may act on. */
function nodesOf(entities: readonly MapEntity[], onFarm: boolean): Array<[string, string, Record<string, unknown>]> {
  const rows: Array<[string, string, Record<string, unknown>]> = [];
  for (const e of entities) {
    const species = e.properties.species;
    if (e.type === 'tree' && species === 'pine') rows.push([`pine:${e.id}`, 'chop', {}]);
    else if (onFarm && e.type === 'tree') rows.push([`clear:${e.id}`, 'clear', { thing: 'tree' }]);
    else if (onFarm && e.type === 'bush') rows.push([`clear:${e.id}`, 'clear', { thing: 'bush' }]);
    else if (e.type === 'bush') rows.push([`bush:${e.id}`, 'bush', {}]);
    else if (e.type === 'cherry_bush') rows.push([`cherry:${e.id}`, 'cherry', {}]);
    else if (e.type === 'forest_weed') rows.push([`weed:${e.id}`, 'weed', {}]);
    else if (e.type === 'forest_rock') rows.push([`rock:${e.id}`, 'rock', {}]);
    else if (e.type === 'forest_pebbles') rows.push([`pebbles:${e.id}`, 'pebbles', {}]);
    else if (typeof e.properties.loot === 'string') {
      const quantity = Number(e.properties.quantity ?? 1);
      rows.push([`loot:${e.id}`, 'loot', { item: e.properties.loot, quantity: Number.isInteger(quantity) && quantity > 0 ? quantity : 1 }]);
    }
  }
  return rows;
}

/** Farm tiles the generator may litter: not blocked, not kept for paths, reachable from the spawn. */
function litterTiles(): Array<{ x: number; y: number; starter: boolean; ring: boolean; belowStarter: boolean }> {
  const grid = readFarmGrid(farm);
  const { width: W, height: H } = grid;
  const kept = layOutLitter(farm, 1).kept;
  const reachable = new Uint8Array(W * H);
  const queue = [grid.spawn.y * W + grid.spawn.x];
  reachable[queue[0]!] = 1;
  while (queue.length > 0) {
    const i = queue.pop()!;
    const x = i % W;
    const y = (i - x) / W;
    for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]] as const) {
      const nx = x + dx;
      const ny = y + dy;
      const j = ny * W + nx;
      if (nx < 0 || ny < 0 || nx >= W || ny >= H || reachable[j] || grid.solid[j]) continue;
      reachable[j] = 1;
      queue.push(j);
    }
  }
  const a = LAYOUT_SETTINGS.starterArea;
  const tiles = [];
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) {
      const i = y * W + x;
      if (grid.blocked[i] || kept.has(i) || !reachable[i]) continue;
      const starter = x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h;
      const ring = !starter && x >= a.x - 1 && x <= a.x + a.w && y >= a.y - 1 && y <= a.y + a.h;
      const belowStarter = y >= a.y + a.h && y < a.y + a.h + 3 && x >= a.x - 1 && x <= a.x + a.w;
      tiles.push({ x, y, starter, ring, belowStarter });
    }
  }
  return tiles;
}

if (process.argv.includes('--prices')) {
  const rows = [...buildCatalogue('en').items.values()].sort((a, b) => (a.id < b.id ? -1 : 1)).map((item) => `  (${quote(item.id)}, ${item.price})`);
  const out = [
    "-- Generated by backend/local/world-reference.sh from the game's item catalogue; do not edit.",
    '-- The shop price of each item: a purchase of n pays n times the price.',
    'create table internal.item_prices (id text primary key, price integer not null check (price >= 0));',
    'alter table internal.item_prices enable row level security;',
    'create policy "Item prices are readable by every player" on internal.item_prices for select using (true);',
    'grant select on internal.item_prices to authenticated, service_role;',
    'insert into internal.item_prices (id, price) values',
    rows.join(',\n') + ';',
    '',
  ];
  process.stdout.write(out.join('\n'));
  process.exit(0);
}

if (process.argv.includes('--cooking')) {
  const categories = buildIngredientCategories(buildCatalogue('en').items.values());
  const lines = DISHES.flatMap((dish) =>
    dish.ingredients.map((line, n) =>
      'itemId' in line
        ? `  (${quote(dish.id)}, ${n + 1}, ${quote(line.itemId)}, null, ${line.quantity})`
        : `  (${quote(dish.id)}, ${n + 1}, null, ${quote(line.category)}, ${line.quantity})`,
    ),
  );
  const members = Object.entries(categories).flatMap(([category, ids]) => ids.map((id) => `  (${quote(category)}, ${quote(id)})`));
  const out = [
    "-- Generated by backend/local/world-reference.sh from the game's dishes, item catalogue and crops; do not edit.",
    '-- What cooking takes (each line an item or any item of a kind, `quantity` units per dish) and how many',
    '-- growth days each crop needs before it is ready.',
    '',
    'create table internal.dish_ingredients (dish_id text not null, line integer not null, item_id text, category text,',
    '  quantity integer not null, primary key (dish_id, line));',
    'alter table internal.dish_ingredients enable row level security;',
    'create policy "Dish ingredients are readable by every player" on internal.dish_ingredients for select using (true);',
    'grant select on internal.dish_ingredients to authenticated, service_role;',
    'insert into internal.dish_ingredients (dish_id, line, item_id, category, quantity) values',
    lines.join(',\n') + ';',
    '',
    'create table internal.ingredient_categories (category text not null, item_id text not null, primary key (category, item_id));',
    'alter table internal.ingredient_categories enable row level security;',
    'create policy "Ingredient kinds are readable by every player" on internal.ingredient_categories for select using (true);',
    'grant select on internal.ingredient_categories to authenticated, service_role;',
    'insert into internal.ingredient_categories (category, item_id) values',
    members.join(',\n') + ';',
    '',
    'create table internal.crop_growth (crop_id text primary key, total_growth numeric not null);',
    'alter table internal.crop_growth enable row level security;',
    'create policy "Crop growth is readable by every player" on internal.crop_growth for select using (true);',
    'grant select on internal.crop_growth to authenticated, service_role;',
    'insert into internal.crop_growth (crop_id, total_growth) values',
    CROPS.map((crop) => `  (${quote(crop.id)}, ${totalGrowth(crop)})`).join(',\n') + ';',
    '',
  ];
  process.stdout.write(out.join('\n'));
  process.exit(0);
}

if (process.argv.includes('--economy')) {
  const items = [...buildCatalogue('en').items.keys()].sort();
  const harvests = CROPS.map((crop) => {
    const bonus = CROPS.filter((c) => c.hybrid === 1 && c.season === crop.season).map((c) => c.seed);
    return `  (${quote(crop.id)}, ${quote(crop.produce)}, ${crop.yield}, ${quote(crop.seed)}, ${quote(`{${bonus.join(',')}}`)})`;
  });
  const recipes = RECIPES.map((recipe) => {
    const delta: Record<string, number> = {};
    for (const input of recipe.inputs) delta[input.itemId] = (delta[input.itemId] ?? 0) - input.quantity;
    delta[recipe.output] = (delta[recipe.output] ?? 0) + recipe.outputQuantity;
    return `  (${quote(recipe.id)}, ${quote(JSON.stringify(delta))})`;
  });
  const out = [
    "-- Generated by backend/local/world-reference.sh from the game's item catalogue, crops, recipes and dishes;",
    '-- do not edit. What the journal replay checks gains against.',
    '',
    'create table internal.item_catalog (id text primary key);',
    'alter table internal.item_catalog enable row level security;',
    'create policy "Items are readable by every player" on internal.item_catalog for select using (true);',
    'grant select on internal.item_catalog to authenticated, service_role;',
    'insert into internal.item_catalog (id) values',
    items.map((id) => `  (${quote(id)})`).join(',\n') + ';',
    '',
    '-- One harvest: `yield` of the produce, and at most one of the seed and one of the bonus seeds.',
    'create table internal.crop_harvests (crop_id text primary key, produce text not null, yield integer not null, seed text not null,',
    '  bonus_seeds text[] not null);',
    'alter table internal.crop_harvests enable row level security;',
    'create policy "Harvests are readable by every player" on internal.crop_harvests for select using (true);',
    'grant select on internal.crop_harvests to authenticated, service_role;',
    'insert into internal.crop_harvests (crop_id, produce, yield, seed, bonus_seeds) values',
    harvests.join(',\n') + ';',
    '',
    '-- One craft: the bag change (inputs taken, output added).',
    'create table internal.craft_recipes (id text primary key, delta jsonb not null);',
    'alter table internal.craft_recipes enable row level security;',
    'create policy "Recipes are readable by every player" on internal.craft_recipes for select using (true);',
    'grant select on internal.craft_recipes to authenticated, service_role;',
    'insert into internal.craft_recipes (id, delta) values',
    recipes.join(',\n') + ';',
    '',
    'create table internal.dishes (id text primary key);',
    'alter table internal.dishes enable row level security;',
    'create policy "Dishes are readable by every player" on internal.dishes for select using (true);',
    'grant select on internal.dishes to authenticated, service_role;',
    'insert into internal.dishes (id) values',
    DISHES.map((dish) => `  (${quote(dish.id)})`).join(',\n') + ';',
    '',
  ];
  process.stdout.write(out.join('\n'));
  process.exit(0);
}

if (process.argv.includes('--grid')) {
  const grid = readFarmGrid(farm);
  const n = grid.width * grid.height;
  const { kept } = layOutLitter(farm, 1);
  const reachable = new Uint8Array(n);
  const stack = [grid.spawn.y * grid.width + grid.spawn.x];
  reachable[stack[0]!] = 1;
  while (stack.length > 0) {
    const i = stack.pop()!;
    const x = i % grid.width;
    const y = (i - x) / grid.width;
    for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]] as const) {
      const j = (y + dy) * grid.width + x + dx;
      if (x + dx < 0 || y + dy < 0 || x + dx >= grid.width || y + dy >= grid.height || reachable[j] || grid.solid[j]) continue;
      reachable[j] = 1;
      stack.push(j);
    }
  }
  const flags = (test: (i: number) => boolean): string => `'{${Array.from({ length: n }, (_, i) => (test(i) ? 't' : 'f')).join(',')}}'`;
  const out = [
    "-- Generated by backend/local/world-reference.sh from the farm map and the litter generator; do not edit.",
    '-- The farm map as the litter generator reads it before its first random draw, tile index y × width + x.',
    'create table internal.farm_grid (',
    '  width integer not null,',
    '  height integer not null,',
    '  spawn_x integer not null,',
    '  spawn_y integer not null,',
    '  dirt boolean[] not null,',
    '  blocked boolean[] not null,',
    '  solid boolean[] not null,',
    '  kept boolean[] not null,',
    '  reachable boolean[] not null,',
    '  trunk_x integer[] not null,',
    '  trunk_y integer[] not null',
    ');',
    'alter table internal.farm_grid enable row level security;',
    'grant select on internal.farm_grid to service_role;',
    '',
    'insert into internal.farm_grid values (',
    `  ${grid.width}, ${grid.height}, ${grid.spawn.x}, ${grid.spawn.y},`,
    `  ${flags((i) => grid.dirt[i] === 1)},`,
    `  ${flags((i) => grid.blocked[i] === 1)},`,
    `  ${flags((i) => grid.solid[i] === 1)},`,
    `  ${flags((i) => kept.has(i))},`,
    `  ${flags((i) => reachable[i] === 1)},`,
    `  '{${grid.trunks.map((t) => t.x).join(',')}}', '{${grid.trunks.map((t) => t.y).join(',')}}');`,
    '',
  ];
  process.stdout.write(out.join('\n'));
  process.exit(0);
}

const nodes = [...nodesOf(forest.entities, false), ...nodesOf(farm.entities, true)];
const tiles = litterTiles();
const out: string[] = [
  '-- Generated by backend/local/world-reference.sh from the game\'s maps and litter generator; do not edit.',
  '-- The nodes world actions may name, and the farm tiles the starter litter may lie on.',
  '',
  'create table internal.world_node_catalog (',
  '  node text primary key,',
  '  kind text not null,',
  "  details jsonb not null default '{}'",
  ');',
  'alter table internal.world_node_catalog enable row level security;',
  'create policy "World nodes are readable by every player" on internal.world_node_catalog for select using (true);',
  'grant select on internal.world_node_catalog to authenticated, service_role;',
  '',
  'insert into internal.world_node_catalog (node, kind, details) values',
  nodes.map(([node, kind, details]) => `  (${quote(node)}, ${quote(kind)}, ${quote(JSON.stringify(details))})`).join(',\n') + ';',
  '',
  '-- `starter`: inside the starter area (hand litter only); `ring`: the one-tile ring around it and',
  '-- `below_starter`: the three rows below it (no saplings), where the generator never puts large pieces.',
  'create table internal.litter_tiles (',
  '  x smallint not null,',
  '  y smallint not null,',
  '  starter boolean not null,',
  '  ring boolean not null,',
  '  below_starter boolean not null,',
  '  primary key (x, y)',
  ');',
  'alter table internal.litter_tiles enable row level security;',
  'create policy "Litter tiles are readable by every player" on internal.litter_tiles for select using (true);',
  'grant select on internal.litter_tiles to authenticated, service_role;',
  '',
  'insert into internal.litter_tiles (x, y, starter, ring, below_starter) values',
  tiles.map((t) => `  (${t.x}, ${t.y}, ${t.starter}, ${t.ring}, ${t.belowStarter})`).join(',\n') + ';',
  '',
];
process.stdout.write(out.join('\n'));

// Renders shipped maps with all their layers and entities: one review PNG per map (entities whose
// pictures are not painted yet drawn as labelled boxes; hidden types — warps, talk zones, spots — as
// outlines with their id; hitboxes outlined), and the clean picture the town map window shows.
import { readFileSync, existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { Canvas, P, drawText, textWidth, readPicture, writePng, mix, withAlpha } from '../lib/index.mjs';

const MAPS = [
  ['world', '/assets/tilemap.json', 'farm_tiles'],
  ['house', '/assets/house_interior.json', 'house_tiles'],
  ['town', '/assets/town.json', 'town_tiles'],
  ['forest', '/assets/forest.json', 'farm_tiles'],
  ['mine', '/assets/mine.json', 'farm_tiles'],
  ['seed_shop', '/assets/seed_shop.json', 'seed_shop_tiles'],
  ['general_shop', '/assets/general_shop.json', 'general_shop_tiles'],
  ['ranch_shop', '/assets/ranch_shop.json', 'ranch_shop_tiles'],
  ['breeding_room', '/assets/breeding_room.json', 'ranch_shop_tiles'],
  ['town_hall_room', '/assets/town_hall_room.json', 'ranch_shop_tiles'],
  ['mayor_room', '/assets/mayor_room.json', 'ranch_shop_tiles'],
  ['rose_atelier', '/assets/rose_atelier.json', 'ranch_shop_tiles'],
  ['coop_interior', '/assets/coop_interior.json', 'ranch_shop_tiles'],
  ['barn_interior', '/assets/barn_interior.json', 'ranch_shop_tiles'],
  ['plant_house_interior_1', '/assets/plant_house_interior_1.json', 'ranch_shop_tiles'],
  ['plant_house_interior_2', '/assets/plant_house_interior_2.json', 'ranch_shop_tiles'],
  ['plant_house_interior_3', '/assets/plant_house_interior_3.json', 'ranch_shop_tiles'],
  ['island_shell', '/assets/island_shell.json', 'island_tiles'],
];

const TILESETS = {
  farm_tiles: '/assets/farm_tiles.png', cliff_tiles: '/assets/cliff_tiles.png', island_tiles: '/assets/island_tiles.png',
  town_tiles: '/assets/town_tiles.png', town_tiles_snow: '/assets/town_tiles_snow.png', house_tiles: '/assets/house/house_tiles.png',
  seed_shop_tiles: '/assets/shop/seed_shop_tiles.png', general_shop_tiles: '/assets/shop/general_shop_tiles.png',
  ranch_shop_tiles: '/assets/shop/ranch_shop_tiles.png', cave_tiles: '/assets/cave_tiles.png',
};

const HIDDEN = new Set(['warp', 'house_exit', 'shop_talk', 'napa_talk', 'mayor_talk', 'ship_spot', 'krathong_float_spot', 'player_spawn']);

/** @typedef {{root: string, assetFile: (p: string) => string}} RenderOptions */

/** A renderer of shipped maps; `render(id, review)` answers the map's canvas or null when its file is missing. @param {RenderOptions} o */
export function mapRenderer(o) {
  const table = JSON.parse(readFileSync(join(o.root, 'world/maps/artTable.json'), 'utf8'));
  /** @type {Map<string, string>} */
  const art = new Map();
  for (const r of [...table.entities, ...table.trees, ...table.sheets]) art.set(r.key, r.path);
  /** @type {Map<string, string>} */
  const decorPath = new Map(table.decor.map((/** @type {any} */ r) => [r.key, r.path]));
  /** @type {Map<string, Canvas | null>} */
  const cache = new Map();
  const picture = (/** @type {string | undefined} */ path) => {
    if (!path) return null;
    if (!cache.has(path)) {
      const file = o.assetFile(path);
      cache.set(path, existsSync(file) ? readPicture(file) : null);
    }
    return cache.get(path) ?? null;
  };

  /** The art path an entity is drawn with. @param {any} e */
  const artPath = (e) => {
    const p = e.properties ?? {};
    if (typeof p.texture === 'string') return art.get(p.texture);
    switch (e.type) {
      case 'decor': case 'decor_flat': return decorPath.get(p.decor) ?? decorPath.get('rock');
      case 'tree': {
        const v = [1, 2, 3].includes(p.variant) ? p.variant : 1;
        return art.get(p.species === 'pine' ? `pine_${v}` : `tree_${v}`);
      }
      case 'bush': return art.get(`bush_${[1, 2, 3, 4, 5].includes(p.variant) ? p.variant : 1}`);
      case 'cherry_bush': return art.get('cherry_bush_3');
      case 'sign': return art.get(`sign_${p.sign}`);
      case 'riven_ship': return art.get('riven_ship_1');
      case 'forest_weed': return art.get(`forest_weed_${p.variant === 2 ? 2 : 1}`);
      case 'forest_rock': case 'forest_pebbles': return art.get(p.art);
      case 'lantern_spot': return art.get('festival_lantern');
      case 'breeding_station': return art.get(`breeding_station_${p.station === 'board' ? 'board' : 'nest'}`);
      default: return art.get(e.type);
    }
  };

  /** @param {string} id @param {boolean} review */
  const render = (id, review) => {
    const row = MAPS.find((m) => m[0] === id);
    if (!row) throw new Error(`unknown map ${id}`);
    const [, file, tileset] = row;
    const path = o.assetFile(/** @type {string} */ (file));
    if (!existsSync(path)) return null;
    const map = JSON.parse(readFileSync(path, 'utf8'));
    const ts = map.tileSize;
    const c = new Canvas(map.width * ts, map.height * ts);
    c.fill(P.ink);
    for (const layer of map.layers) {
      const setName = layer.tileset && /** @type {any} */ (TILESETS)[layer.tileset] ? layer.tileset : tileset;
      const sheet = picture(/** @type {any} */ (TILESETS)[/** @type {string} */ (setName)]);
      if (!sheet) continue;
      const cols = sheet.width / ts;
      if (!layer.visible) continue;
      for (let i = 0; i < layer.data.length; i++) {
        const t = layer.data[i];
        if (t < 0) continue;
        const dx = (i % map.width) * ts;
        const dy = Math.floor(i / map.width) * ts;
        c.blit(sheet, dx, dy, { sx: (t % cols) * ts, sy: Math.floor(t / cols) * ts, sw: ts, sh: ts, opacity: layer.opacity ?? 1 });
      }
    }
    if (id === 'house') {
      const room = picture('/assets/house/house_room.webp');
      if (room) c.blit(room.resized(c.width, c.height), 0, 0);
    }
    const sorted = [...map.entities].sort((a, b) => a.y + a.hitbox.y + a.hitbox.h - (b.y + b.hitbox.y + b.hitbox.h));
    /** @type {Array<() => void>} */
    const labels = [];
    for (const e of sorted) {
      const hidden = HIDDEN.has(e.type) || e.properties?.hidden === true;
      const w = e.rotation === 90 || e.rotation === 270 ? e.height : e.width;
      const h = e.rotation === 90 || e.rotation === 270 ? e.width : e.height;
      if (hidden) {
        if (!review) continue;
        const colour = e.type === 'warp' || e.type === 'house_exit' ? P.yellow : e.type === 'player_spawn' ? P.lime : P.pink;
        labels.push(() => {
          c.strokeRect(e.x, e.y, w, h, colour);
          c.rect(e.x, e.y, w, h, withAlpha(colour, 50));
          drawText(c, e.id, e.x + 2, e.y + 2, colour);
        });
        continue;
      }
      const pic = picture(artPath(e));
      if (pic) {
        c.blit(pic.resized(w, h), e.x, e.y);
      } else {
        const colour = e.type.startsWith('decor') ? P.lavender : e.type === 'tree' ? P.grassDark : P.orange;
        c.rect(e.x, e.y, w, h, withAlpha(colour, 110));
        c.strokeRect(e.x, e.y, w, h, mix(colour, P.ink, 0.5));
        const label = e.type === 'decor' || e.type === 'decor_flat' ? String(e.properties?.decor) : e.type === 'tree' ? `${e.properties?.species === 'pine' ? 'pine' : 'tree'}` : e.type;
        const lw = textWidth(label);
        if (lw <= w + 8 || e.type !== 'tree') c.rect(e.x + 1, e.y + 1, Math.min(lw + 2, Math.max(w - 2, lw + 2)), 7, withAlpha(P.paper, 200));
        drawText(c, label, e.x + 2, e.y + 2, P.plum);
      }
      if (review) c.strokeRect(e.x + e.hitbox.x, e.y + e.hitbox.y, e.hitbox.w, e.hitbox.h, withAlpha(P.berry, 120));
    }
    if (review) {
      for (const r of map.collisionRects ?? []) c.strokeRect(r.x, r.y, r.w, r.h, withAlpha(P.berry, 160));
      for (const l of labels) l();
    }
    return c;
  };
  return { render };
}

/** Writes the review overview of every map. @param {RenderOptions & {outDir: string}} o */
export default async function overviews(o) {
  const { render } = mapRenderer(o);
  for (const [id] of MAPS) {
    const c = render(/** @type {string} */ (id), true);
    if (c) writePng(join(o.outDir, `${id}.png`), c);
  }
  console.log(`[art] map overviews in ${o.outDir}`);
}

// Run on its own: node tools/art/review/map-overviews.mjs (after the maps and pictures exist)
if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const root = resolve(import.meta.dirname, '../../..');
  await overviews({
    root,
    outDir: join(root, 'build/art-review/maps'),
    assetFile: (p) => join(root, 'assets', p.replace(/^\/+/, '').replace(/^assets\//, '')),
  });
}

// Review sheet of the character art: many looks built by the game's own compositor from the
// painted sheets, each in four directions and walking, at game scale on a grass strip.
//   node tools/art/lineup.mjs        → build/art-review/lineup.png
// Run `node tools/art/run-all.mjs characters` first so the sheets exist.
import { register } from 'node:module';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { Canvas, P, readPng, writePng, drawText, darken, lighten } from './lib/index.mjs';

const root = resolve(import.meta.dirname, '../..');
register(pathToFileURL(join(root, 'tools/art/generators/_characters-tsloader.mjs')).href);

const { lookLayers, pictureUrl } = await import(pathToFileURL(join(root, 'world/character/layers.ts')).href);
const { readSheet } = await import(pathToFileURL(join(root, 'world/character/sheetReader.ts')).href);
const { buildWalkSheet, buildActionSheets, portrait } = await import(pathToFileURL(join(root, 'world/character/compositor.ts')).href);
const { readLook, DEFAULT_LOOK } = await import(pathToFileURL(join(root, 'model/character/look.ts')).href);
const { buildRiderSheet } = await import(pathToFileURL(join(root, 'world/character/rider.ts')).href);

/** @param {string} url */
const assetFile = (url) => join(root, url.replace(/^\//, ''));

/** @type {Map<string, any>} */
const cache = new Map();
/** Loads a layer like the game does: the description, then the picture. @param {any} layer */
function loadLayer(layer) {
  if (!cache.has(layer.url)) {
    const sheet = readSheet(JSON.parse(readFileSync(assetFile(layer.url), 'utf8')));
    const png = readPng(assetFile(pictureUrl(layer.url)));
    cache.set(layer.url, { sheet, pixels: { width: png.width, height: png.height, data: png.data } });
  }
  return { layer, ...cache.get(layer.url) };
}

/** @param {Record<string, string | null>} parts */
const look = (gender, parts) => readLook({ ...DEFAULT_LOOK, gender, name: 'x', ...parts });

const LOOKS = [
  look('male', {}),
  look('female', { hair: 'hair_f01', top: 'top_f01', bottom: 'bottom_f01', shoes: 'shoes_f03' }),
  look('male', { hair: 'hair_02', top: 'shirt_02', bottom: 'pants_overalls_brown', shoes: 'boots_01', hat: 'hat_straw' }),
  look('female', { hair: 'hair_f02', top: 'top_f02', bottom: 'bottom_f02', shoes: 'sneakers_pink', back: 'backpack_bunny' }),
  look('male', { hair: 'hair_03', top: 'hoodie_white', bottom: 'pants_jeans_ripped', shoes: 'sneakers_red', hat: 'hat_cap_blue', back: 'backpack_tan' }),
  look('female', { hair: 'hair_f03', top: 'top_f_sailor_blue', bottom: 'skirt_white', shoes: 'maryjanes_black', glasses: 'glasses_round', hat: 'coin_hair_bow' }),
  look('male', { hair: 'hair_01', top: 'jacket_green', bottom: 'pants_cargo_beige', shoes: 'boots_hiker', hat: 'hat_explorer', back: 'guitar_case' }),
  look('female', { hair: 'hair_f01', top: 'top_f_jacket_red', bottom: 'skirt_plaid', shoes: 'boots_fur', hat: 'hat_beanie_pink', mouth: 'coin_scarf' }),
  look('male', { hair: 'hair_02', top: 'loy_thai_shirt_m', bottom: 'loy_chong_kraben_m', shoes: 'loafers_tan' }),
  look('female', { hair: 'hair_f02', top: 'loy_sabai_f', bottom: 'loy_pha_sin_gold_f', shoes: 'shoes_f03', cheek: 'coin_earrings_flower' }),
  look('male', { hair: 'hair_03', top: 'xmas_santa_coat_m', bottom: 'xmas_santa_pants_m', shoes: 'xmas_santa_boots_m', hat: 'xmas_santa_hat' }),
  look('female', { hair: 'hair_f03', top: 'xmas_santa_top_f', bottom: 'xmas_santa_skirt_f', shoes: 'xmas_santa_boots_f', hat: 'xmas_reindeer_band' }),
  look('male', { hair: 'hair_01', top: 'coin_top_sweater', bottom: 'coin_bottom_jeans', shoes: 'coin_boots', hat: 'hat_newsboy', glasses: 'glasses_square', back: 'crossbody_black' }),
  look('female', { hair: 'hair_f01', top: 'top_f03', bottom: 'coin_skirt_floral', shoes: 'loafers_black', hat: 'hat_cat_ears', back: 'backpack_cat' }),
  look('male', { hair: 'hair_02', top: 'jacket_blue', bottom: 'pants_denim_navy', shoes: 'hightops_blue', hat: 'hat_aviator', back: 'backpack_wings' }),
  look('female', { hair: 'hair_f02', top: 'coin_top_garden', bottom: 'bottom_f03', shoes: 'boots_cream', hat: 'hat_sun_white', back: 'tote_tan' }),
  look('male', { hair: 'hair_03', top: 'shirt_03', bottom: 'shorts_01', shoes: 'shoes_02', glasses: 'sunglasses', mouth: 'lollipop' }),
  look('female', { hair: 'hair_f03', top: 'top_f_sailor_white', bottom: 'skirt_blue', shoes: 'sneakers_white', hat: 'hat_beret_red', back: 'backpack_chick' }),
  look('male', { hair: 'hair_01', top: 'coin_top_hoodie', bottom: 'pants_plaid', shoes: 'sneakers_black', hat: 'hat_beanie_blue', back: 'backpack_bear' }),
  look('female', { hair: 'hair_f01', top: 'coin_top_overalls', bottom: 'pants_denim_shorts', shoes: 'sneakers_blue', hat: 'coin_hat_flower', glasses: 'coin_fox_mask' }),
];

const PAD = 6;
const LABEL = 10;
const walks = LOOKS.map((l) => {
  const layers = lookLayers(l).map(loadLayer);
  const walk = buildWalkSheet(layers, 64);
  if (!walk) throw new Error(`no sheet for ${JSON.stringify(l)}`);
  return { look: l, layers, walk };
});
const cw = Math.max(...walks.map((w) => w.walk.cellWidth));
const ch = 64;
// per look: four standing directions, then the walk cycles facing down and right (8 frames each),
// then the up and left cycles at half rate (frames 1, 3, 5, 7), then the portrait
const columns = [
  ...[0, 9, 18, 27],
  ...[1, 2, 3, 4, 5, 6, 7, 8],
  ...[28, 29, 30, 31, 32, 33, 34, 35],
  ...[10, 12, 14, 16, 19, 21, 23, 25],
];
const width = PAD + columns.length * (cw + 2) + PAD + 48;
const rowH = ch + LABEL + 6;
const out = new Canvas(width, PAD + walks.length * rowH + PAD);
out.fill(darken(P.grass, 0.05));
for (let y = 0; y < out.height; y++)
  for (let x = 0; x < out.width; x++) if ((x * 7 + y * 13) % 23 === 0) out.put(x, y, lighten(P.grass, 0.12));

walks.forEach(({ look: l, walk }, r) => {
  const y0 = PAD + r * rowH;
  const name = [l.gender, l.hair, l.top, l.bottom, l.shoes, l.hat, l.glasses, l.cheek, l.mouth, l.back].filter(Boolean).join(' ');
  drawText(out, name.toUpperCase().replace(/_/g, '-'), PAD, y0, P.cream, 1);
  columns.forEach((frame, i) => {
    const sx = (frame % 9) * walk.cellWidth;
    const sy = Math.floor(frame / 9) * walk.cellHeight;
    const dx = PAD + i * (cw + 2) + Math.floor((cw - walk.cellWidth) / 2);
    const dy = y0 + LABEL;
    out.shadow(dx + walk.cellWidth / 2, dy + ch - 3, walk.cellWidth * 0.32, 4);
    for (let y = 0; y < walk.cellHeight; y++)
      for (let x = 0; x < walk.cellWidth; x++) {
        const i4 = ((sy + y) * walk.image.width + sx + x) * 4;
        const a = walk.image.data[i4 + 3];
        if (a > 0) out.px(dx + x, dy + y, [walk.image.data[i4], walk.image.data[i4 + 1], walk.image.data[i4 + 2], a]);
      }
  });
  const face = portrait(walk.working, walk.box);
  const px = PAD + columns.length * (cw + 2) + 6;
  out.rect(px - 1, y0 + LABEL - 1, 42, 42, P.cream);
  for (let y = 0; y < 40; y++)
    for (let x = 0; x < 40; x++) {
      const sx = Math.floor((x * face.width) / 40);
      const sy = Math.floor((y * face.height) / 40);
      const i4 = (sy * face.width + sx) * 4;
      if (face.data[i4 + 3] > 0) out.put(px + x, y0 + LABEL + y, [face.data[i4], face.data[i4 + 1], face.data[i4 + 2], 255]);
    }
});

const file = join(root, 'build/art-review/lineup.png');
writePng(file, out);
console.log(`[lineup] ${walks.length} looks → ${file}`);

// the tool-action cells of a few looks, when the action pictures exist
try {
  const layout = JSON.parse(readFileSync(assetFile('/assets/character/male/actions/actions.json'), 'utf8'));
  const armless = readPng(assetFile('/assets/character/male/actions/body_armless.png'));
  const tools = Object.keys(layout.sheets);
  const pictures = tools.map((tool) => ({ tool, pixels: readPng(assetFile(`/assets/character/male/actions/${tool}.png`)) }));
  const picks = [walks[0], walks[5], walks[13]];
  const sheets = picks.map((w) => buildActionSheets(w.layers, w.walk, layout, armless, pictures));
  const cell = sheets[0]?.[0]?.cellSize ?? 128;
  // one block per look: a row per tool, every facing's poses side by side, at game scale
  const maxPoses = Math.max(...Object.values(layout.sheets).map((s) => s.poses));
  const blockW = 4 * (maxPoses * (cell / 2) + 8);
  const acts = new Canvas(PAD * 2 + picks.length * (blockW + 12), PAD * 2 + tools.length * (cell / 2 + 4));
  acts.fill(darken(P.grass, 0.05));
  sheets.forEach((list, li) =>
    list.forEach((sheet, ti) => {
      const full = new Canvas(sheet.image.width, sheet.image.height);
      full.data.set(sheet.image.data);
      for (let fi = 0; fi < 4; fi++) {
        // the actions are drawn at half the texture size here: game scale at zoom 0.5, to fit
        const row = full.crop(0, fi * cell, sheet.poses * cell, cell).resized((sheet.poses * cell) / 2, cell / 2);
        acts.blit(row, PAD + li * (blockW + 12) + fi * (maxPoses * (cell / 2) + 8), PAD + ti * (cell / 2 + 4));
      }
    }),
  );
  writePng(join(root, 'build/art-review/lineup-actions.png'), acts);
  console.log('[lineup] tool actions → build/art-review/lineup-actions.png');
} catch (error) {
  console.log('[lineup] no tool-action pictures yet:', /** @type {Error} */ (error).message);
}

// riders: a few looks on the bicycle, every facing, standing and pedalling
try {
  const armless = readPng(assetFile('/assets/character/male/actions/body_armless.png'));
  const bike = readPng(assetFile('/assets/bicycle/bicycle_side.png'));
  const picks = walks.slice(0, 8);
  const riders = picks.map((w) => buildRiderSheet(w.layers, armless, bike, 'rider', 64));
  const fw = riders[0].frameWidth;
  const fh = riders[0].frameHeight;
  const cols = [0, 1, 3, 9, 10, 12, 18, 19, 21, 27, 28, 30];
  const ride = new Canvas(PAD * 2 + cols.length * (fw + 2), PAD * 2 + riders.length * (fh + 2));
  ride.fill(darken(P.grass, 0.05));
  riders.forEach((r, i) =>
    cols.forEach((frame, k) => {
      const sx = (frame % 9) * r.frameWidth;
      const sy = Math.floor(frame / 9) * r.frameHeight;
      const dx = PAD + k * (fw + 2);
      const dy = PAD + i * (fh + 2);
      for (let y = 0; y < r.frameHeight; y++)
        for (let x = 0; x < r.frameWidth; x++) {
          const i4 = ((sy + y) * r.image.width + sx + x) * 4;
          if (r.image.data[i4 + 3] > 0) ride.px(dx + x, dy + y, [r.image.data[i4], r.image.data[i4 + 1], r.image.data[i4 + 2], r.image.data[i4 + 3]]);
        }
    }),
  );
  writePng(join(root, 'build/art-review/lineup-riders.png'), ride);
  console.log('[lineup] riders → build/art-review/lineup-riders.png');
} catch (error) {
  console.log('[lineup] no rider sheet:', /** @type {Error} */ (error).message);
}

// every wardrobe item once, worn over a plain look of a gender that may wear it: front and side
{
  const { WARDROBE } = await import(pathToFileURL(join(root, 'model/character/catalogue.ts')).href);
  const perRow = 16;
  const cellW = 2 * (cw + 2) + 6;
  const cellH = ch + LABEL + 4;
  const sheet = new Canvas(PAD * 2 + perRow * cellW, PAD * 2 + Math.ceil(WARDROBE.length / perRow) * cellH);
  sheet.fill(darken(P.grass, 0.05));
  WARDROBE.forEach((item, n) => {
    const gender = item.genders === 'female' ? 'female' : 'male';
    const plain = gender === 'female' ? { hair: 'hair_f03', top: 'top_f02', bottom: 'bottom_f03', shoes: 'shoes_01' } : {};
    const l = look(gender, { ...plain, [item.slot]: item.id });
    const walk = buildWalkSheet(lookLayers(l).map(loadLayer), 64);
    const x0 = PAD + (n % perRow) * cellW;
    const y0 = PAD + Math.floor(n / perRow) * cellH;
    drawText(sheet, item.id.toUpperCase().replace(/_/g, '-').slice(0, 22), x0, y0, P.cream, 1);
    [0, item.slot === 'back' ? 9 : 27].forEach((frame, k) => {
      const sx = (frame % 9) * walk.cellWidth;
      const sy = Math.floor(frame / 9) * walk.cellHeight;
      for (let y = 0; y < walk.cellHeight; y++)
        for (let x = 0; x < walk.cellWidth; x++) {
          const i4 = ((sy + y) * walk.image.width + sx + x) * 4;
          const a = walk.image.data[i4 + 3];
          if (a > 0) sheet.px(x0 + k * (cw + 2) + x, y0 + LABEL + y, [walk.image.data[i4], walk.image.data[i4 + 1], walk.image.data[i4 + 2], a]);
        }
    });
  });
  writePng(join(root, 'build/art-review/lineup-wardrobe.png'), sheet);
  console.log('[lineup] every item → build/art-review/lineup-wardrobe.png');
}

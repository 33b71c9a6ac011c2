// Runs every generator module in tools/art/generators/ (file name order), then paints the review
// sheets (contact sheet, map overviews) into build/art-review/.
//   node tools/art/run-all.mjs                 everything
//   node tools/art/run-all.mjs tiles maps      only generators whose file name contains a word
//   node tools/art/run-all.mjs --no-review     skip the review sheets
import { readdirSync, existsSync } from 'node:fs';
import { join, resolve, relative } from 'node:path';
import { pathToFileURL } from 'node:url';
import { writePng, writeWebp, writeJson } from './lib/index.mjs';
import { contactSheet } from './review/contact-sheet.mjs';

const root = resolve(import.meta.dirname, '../..');
const args = process.argv.slice(2);
const filters = args.filter((a) => !a.startsWith('--'));
const review = !args.includes('--no-review');

/** @typedef {import('./lib/canvas.mjs').Canvas} Canvas */
/** @typedef {{key: string, path: string, canvas: Canvas, group: string}} Output */

/** Absolute file of an asset path: "/assets/x.png", "assets/x.png" and "x.png" all land in assets/. @param {string} path */
export function assetFile(path) {
  const clean = path.replace(/^\/+/, '').replace(/^assets\//, '');
  return join(root, 'assets', clean);
}

/** @type {Output[]} */
const outputs = [];

/** The context handed to every generator. @param {string} group */
function context(group) {
  const key = (/** @type {string} */ path) => path.split('/').pop()?.replace(/\.(png|webp)$/, '') ?? path;
  return {
    root,
    group,
    assetFile,
    /** Writes a PNG under assets/ and lists it on the contact sheet. @param {string} path @param {Canvas} canvas @param {{key?: string, review?: boolean}} [o] */
    png(path, canvas, o = {}) {
      writePng(assetFile(path), canvas);
      if (o.review !== false) outputs.push({ key: o.key ?? key(path), path, canvas, group });
    },
    /** Writes a lossless WebP under assets/. @param {string} path @param {Canvas} canvas @param {{key?: string, review?: boolean}} [o] */
    webp(path, canvas, o = {}) {
      writeWebp(assetFile(path), canvas);
      if (o.review !== false) outputs.push({ key: o.key ?? key(path), path, canvas, group });
    },
    /** Writes JSON under assets/. @param {string} path @param {unknown} value */
    json(path, value) {
      writeJson(assetFile(path), value);
    },
    /** @param {...unknown} parts */
    log: (...parts) => console.log(`[art:${group}]`, ...parts),
  };
}

/** @typedef {ReturnType<typeof context>} ArtContext */

const dir = join(root, 'tools/art/generators');
const files = readdirSync(dir)
  .filter((f) => f.endsWith('.mjs') && !f.startsWith('_'))
  .filter((f) => filters.length === 0 || filters.some((w) => f.includes(w)))
  .sort();

const started = Date.now();
// a module may export `order` (default 0): maps export a later one because they size entities by
// the pictures the sprite generators paint
const modules = await Promise.all(files.map(async (file) => ({ file, mod: await import(pathToFileURL(join(dir, file)).href) })));
modules.sort((a, b) => (a.mod.order ?? 0) - (b.mod.order ?? 0) || a.file.localeCompare(b.file));
for (const { file, mod } of modules) {
  const t0 = Date.now();
  const generate = mod.default ?? mod.generate;
  if (typeof generate !== 'function') throw new Error(`${file} exports no generate function`);
  const group = file.replace(/\.mjs$/, '');
  const before = outputs.length;
  await generate(context(group));
  console.log(`[art] ${group}: ${outputs.length - before} pictures in ${Date.now() - t0} ms`);
}

if (review && filters.length === 0) {
  const out = join(root, 'build/art-review');
  writePng(join(out, 'contact-sheet.png'), contactSheet(outputs));
  console.log(`[art] contact sheet: ${relative(root, join(out, 'contact-sheet.png'))} (${outputs.length} pictures)`);
  const overview = join(root, 'tools/art/review/map-overviews.mjs');
  if (existsSync(overview)) {
    const mod = await import(pathToFileURL(overview).href);
    await mod.default({ root, outDir: join(out, 'maps'), assetFile });
  }
}
console.log(`[art] done in ${Date.now() - started} ms`);

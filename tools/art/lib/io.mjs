// Reading and writing pictures. PNG through pngjs; WebP through Debian's `cwebp` (package `webp`),
// always lossless so the pixel art stays exact.
import { mkdirSync, readFileSync, writeFileSync, rmSync, existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { tmpdir } from 'node:os';
import { spawnSync } from 'node:child_process';
import { PNG } from 'pngjs';
import { Canvas } from './canvas.mjs';

/** @param {string} file */
export function ensureDir(file) {
  mkdirSync(dirname(file), { recursive: true });
}

/** PNG bytes of a canvas. @param {Canvas} canvas */
export function pngBytes(canvas) {
  const png = new PNG({ width: canvas.width, height: canvas.height });
  png.data = Buffer.from(canvas.data.buffer, canvas.data.byteOffset, canvas.data.byteLength);
  return PNG.sync.write(png, { colorType: 6 });
}

/** Writes a canvas as PNG, creating folders. @param {string} file @param {Canvas} canvas */
export function writePng(file, canvas) {
  ensureDir(file);
  writeFileSync(file, pngBytes(canvas));
}

/** Reads a PNG into a canvas. @param {string} file */
export function readPng(file) {
  const png = PNG.sync.read(readFileSync(file));
  const canvas = new Canvas(png.width, png.height);
  canvas.data.set(png.data);
  return canvas;
}

/** Reads a WebP by converting it back through `dwebp`. @param {string} file */
export function readWebp(file) {
  const tmp = join(tmpdir(), `qm-art-${process.pid}-${Date.now()}.png`);
  const r = spawnSync('dwebp', ['-quiet', file, '-o', tmp]);
  if (r.status !== 0) throw new Error(`dwebp failed on ${file}: ${r.stderr}`);
  try {
    return readPng(tmp);
  } finally {
    rmSync(tmp, { force: true });
  }
}

/** Reads a PNG or WebP picture by extension. @param {string} file */
export const readPicture = (file) => (file.endsWith('.webp') ? readWebp(file) : readPng(file));

/** Writes a canvas as lossless WebP (needs `cwebp`). @param {string} file @param {Canvas} canvas */
export function writeWebp(file, canvas) {
  ensureDir(file);
  const tmp = join(tmpdir(), `qm-art-${process.pid}-${Date.now()}.png`);
  writeFileSync(tmp, pngBytes(canvas));
  try {
    const r = spawnSync('cwebp', ['-quiet', '-lossless', '-exact', '-z', '6', tmp, '-o', file]);
    if (r.error || r.status !== 0)
      throw new Error(`cwebp failed for ${file} (install the Debian package "webp"): ${r.error ?? r.stderr}`);
  } finally {
    rmSync(tmp, { force: true });
  }
}

/** Writes JSON with two-space indent and a final newline. @param {string} file @param {unknown} value */
export function writeJson(file, value) {
  ensureDir(file);
  // arrays of plain numbers (tile layers) stay on one line so files remain readable and small
  const text = JSON.stringify(value, null, 2).replace(/\[\s*(-?[\d.]+(?:,\s*-?[\d.]+)*)\s*\]/g, (_m, body) => `[${body.split(/,\s*/).join(',')}]`);
  writeFileSync(file, text + '\n');
}

export { existsSync };

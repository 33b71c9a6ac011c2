// The shared art library: import everything from here.
export { HEX, P, CLEAR, rgba } from './palette.mjs';
export { mix, lighten, darken, outlineOf, withAlpha, ramp } from './shade.mjs';
export { fnv1a, rng, random, hash2, valueNoise } from './rng.mjs';
export { Canvas, col, ditherOn } from './canvas.mjs';
export { drawText, textWidth } from './font.mjs';
export { writePng, readPng, readWebp, readPicture, writeWebp, writeJson, pngBytes, ensureDir } from './io.mjs';
export { gridSheet, shelfPack, tileSheet } from './sheet.mjs';

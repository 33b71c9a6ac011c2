// A 3 × 5 pixel font for labels on review sheets and painted signs (upper case, digits, a few marks).
import { col } from './canvas.mjs';

/** @typedef {import('./canvas.mjs').Canvas} Canvas */
/** @typedef {import('./canvas.mjs').Colour} Colour */

// Each glyph: five rows of three bits, written as 15-character strings row by row.
/** @type {Record<string, string>} */
const GLYPHS = {
  A: '010101111101101', B: '110101110101110', C: '011100100100011', D: '110101101101110',
  E: '111100110100111', F: '111100110100100', G: '011100101101011', H: '101101111101101',
  I: '111010010010111', J: '001001001101010', K: '101101110101101', L: '100100100100111',
  M: '101111111101101', N: '110101101101101', O: '010101101101010', P: '110101110100100',
  Q: '010101101110011', R: '110101110101101', S: '011100010001110', T: '111010010010010',
  U: '101101101101111', V: '101101101101010', W: '101101111111101', X: '101101010101101',
  Y: '101101010010010', Z: '111001010100111',
  0: '111101101101111', 1: '010110010010111', 2: '110001010100111', 3: '110001010001110',
  4: '101101111001001', 5: '111100110001110', 6: '011100111101111', 7: '111001010010010',
  8: '111101111101111', 9: '111101111001110',
  '_': '000000000000111', '-': '000000111000000', '.': '000000000000010', ':': '000010000010000',
  '/': '001001010100100', '(': '010100100100010', ')': '010001001001010', ',': '000000000010100',
  '!': '010010010000010', '?': '110001010000010', "'": '010010000000000', '#': '101111101111101',
  '+': '000010111010000', '=': '000111000111000', ' ': '000000000000000',
};

/** Width in pixels of a text at a scale. @param {string} text @param {number} [scale] */
export const textWidth = (text, scale = 1) => Math.max(0, text.length * 4 - 1) * scale;

/**
 * Draws a text with its top-left at (x, y).
 * @param {Canvas} canvas @param {string} text @param {number} x @param {number} y @param {Colour} c @param {number} [scale]
 */
export function drawText(canvas, text, x, y, c, scale = 1) {
  const v = col(c);
  let cx = x;
  for (const ch of text.toUpperCase()) {
    const g = GLYPHS[ch] ?? GLYPHS['?'] ?? '';
    for (let r = 0; r < 5; r++)
      for (let k = 0; k < 3; k++)
        if (g[r * 3 + k] === '1') canvas.rect(cx + k * scale, y + r * scale, scale, scale, v);
    cx += 4 * scale;
  }
  return cx - x;
}

// Colour mixing. Light comes from the top left and is warm; shadow falls to the bottom right and
// is cool plum. Mixing toward these two keeps shades inside the palette's family.
import { P } from './palette.mjs';

/** @typedef {import('./palette.mjs').RGBA} RGBA */

const WARM_LIGHT = [255, 243, 214];

/** Linear mix of two colours, t = 0 → a, 1 → b; alpha of a. @param {RGBA} a @param {ArrayLike<number>} b @param {number} t @returns {RGBA} */
export function mix(a, b, t) {
  return [
    Math.round(a[0] + (b[0] - a[0]) * t),
    Math.round(a[1] + (b[1] - a[1]) * t),
    Math.round(a[2] + (b[2] - a[2]) * t),
    a[3],
  ];
}

/** Toward the warm light. @param {RGBA} c @param {number} [t] */
export const lighten = (c, t = 0.25) => mix(c, WARM_LIGHT, t);
/** Toward the plum shadow. @param {RGBA} c @param {number} [t] */
export const darken = (c, t = 0.25) => mix(c, P.ink, t);
/** The outline colour of a material: its own hue, deep and dark (never black). @param {RGBA} c */
export const outlineOf = (c) => mix(c, P.ink, 0.72);
/** Same colour, other alpha. @param {RGBA} c @param {number} a 0–255 @returns {RGBA} */
export const withAlpha = (c, a) => [c[0], c[1], c[2], Math.round(a)];

/**
 * Five-step ramp of one material: [deep shadow, shadow, base, light, highlight].
 * @param {RGBA} c
 * @returns {RGBA[]}
 */
export function ramp(c) {
  return [darken(c, 0.5), darken(c, 0.25), c, lighten(c, 0.22), lighten(c, 0.45)];
}

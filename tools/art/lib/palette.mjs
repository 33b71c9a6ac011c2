// The one shared palette. Every picture of the game is painted from these colours (and the shades
// that shade.mjs mixes from them), so the whole game reads as one set. Names say what a colour is
// for first, not what hue it is, so painters reach for the same swatch for the same material.

/** @typedef {[number, number, number, number]} RGBA */

/** @type {Record<string, string>} */
export const HEX = {
  // outlines and darkest shadows: dark plum, never black
  ink: '#2b2135',
  plum: '#4a3047',
  wine: '#7a3b4a',
  // warm lights
  rose: '#b8545a',
  coral: '#e07a6a',
  peach: '#f2b48a',
  cream: '#f6e7c8',
  paper: '#fff6e3',
  // wood and earth
  barkDark: '#4b3126',
  bark: '#6e4a32',
  wood: '#9a6a42',
  woodLight: '#c48d5a',
  straw: '#e3b866',
  gold: '#f2cf6b',
  soilDark: '#5a3d2b',
  soil: '#7a5a3a',
  sand: '#e6cf98',
  sandLight: '#f3e2b3',
  // greens
  grassDeep: '#2f5a3a',
  grassDark: '#3f7a3f',
  grass: '#5f9e48',
  grassLight: '#8cc25a',
  lime: '#b9dc7a',
  leafTeal: '#2f6a5a',
  moss: '#6d8a3e',
  autumn: '#d0702f',
  autumnLight: '#e9a24a',
  // water
  waterDeep: '#27608b',
  water: '#2f6f9e',
  waterLight: '#4f97c2',
  foam: '#a8d8e8',
  // stone and snow
  stoneDark: '#4a4a5e',
  stone: '#6f7088',
  stoneLight: '#9a9bb0',
  stonePale: '#c7c5d1',
  snow: '#f4f6fa',
  snowShadow: '#c9d6e8',
  ice: '#d8eef2',
  // accents: flowers, roofs, cloth
  lavender: '#9a7fb8',
  violet: '#6b4f8a',
  berry: '#c8404a',
  orange: '#e8843a',
  yellow: '#f5d35a',
  pink: '#f29bb0',
  petal: '#fbf4ea',
  sky: '#9fd0e8',
  blue: '#6fa3d8',
  navy: '#3d4f7a',
  brick: '#a0503c',
  roof: '#b9493f',
  roofDark: '#7e2f33',
  roofBlue: '#4d6b9a',
  teal: '#4fa39a',
};

/** @param {string} hex @param {number} [alpha] @returns {RGBA} */
export function rgba(hex, alpha = 255) {
  const v = hex.replace('#', '');
  return [parseInt(v.slice(0, 2), 16), parseInt(v.slice(2, 4), 16), parseInt(v.slice(4, 6), 16), alpha];
}

/** The palette as RGBA arrays: `P.grass`, `P.ink`, … @type {Record<string, RGBA>} */
export const P = Object.fromEntries(Object.entries(HEX).map(([name, hex]) => [name, rgba(hex)]));

/** Fully transparent. @type {RGBA} */
export const CLEAR = [0, 0, 0, 0];

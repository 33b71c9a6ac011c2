// Tile indices of the tile sets, shared by the tile-set painters and the map authors.
// Edge blocks follow EDGE_SLOTS order: C, N, S, W, E, NW, NE, SW, SE, iNW, iNE, iSW, iSE, NS, WE, C2.

/** @typedef {{C: number, N: number, S: number, W: number, E: number, NW: number, NE: number, SW: number, SE: number, iNW: number, iNE: number, iSW: number, iSE: number, NS?: number, WE?: number, C2?: number}} EdgeIds */

/** farm_tiles (8 × 5). Dirt ids 1, 2, 3, 10, 11, 12, 15–20, 24 count as dirt for the litter layout; 0 is plain grass. */
export const FARM = Object.freeze({
  grass: 0,
  dirt: 1,
  dirtPebbly: 2,
  field: 3,
  grassFlowers: 4,
  grassTufts: 5,
  forestFloor: 6,
  gravel: 7,
  water: 8,
  water2: 9,
  /** @type {EdgeIds} */
  dirtEdges: { C: 1, N: 10, S: 11, W: 12, E: 15, NW: 16, NE: 17, SW: 18, SE: 19, iNW: 20, iNE: 24, iSW: 25, iSE: 26, NS: 38, WE: 39 },
  /** @type {EdgeIds} */
  waterEdges: { C: 8, N: 13, S: 14, W: 21, E: 22, NW: 23, NE: 27, SW: 28, SE: 29, iNW: 30, iNE: 31, iSW: 32, iSE: 33 },
  cliffFace: 34,
  cliffTop: 35,
  planks: 36,
  cobbles: 37,
});

/** cliff_tiles (2 × 1). */
export const CLIFF = Object.freeze({ face: 0, top: 1 });

/** Index of slot s in a 16-tile edge block starting at base. @param {number} base */
export function block(base) {
  const slots = ['C', 'N', 'S', 'W', 'E', 'NW', 'NE', 'SW', 'SE', 'iNW', 'iNE', 'iSW', 'iSE', 'NS', 'WE', 'C2'];
  return /** @type {EdgeIds & {NS: number, WE: number, C2: number}} */ (Object.fromEntries(slots.map((s, i) => [s, base + i])));
}

/** town_tiles and town_tiles_snow (8 × 89, same layout). */
export const TOWN = Object.freeze({
  grass: 0,
  grassVariants: [1, 2, 3, 4, 5, 6, 7],
  flowers: [8, 9, 10, 11],
  /** sand over grass, opaque (Ground layer) */
  sandOnGrass: block(16),
  /** overlays with clear outside (Paths layer) */
  dirt: block(32),
  cobbles: block(48),
  plaza: block(64),
  /** sea over sand with clear outside (Water layer) */
  sea: block(80),
  /** pond/canal water over grass, clear outside */
  pond: block(96),
  cliffFace: 112,
  cliffFaceVariant: 113,
  cliffTop: 114,
  cliffBase: 115,
  planks: 116,
  planksVertical: 117,
  flowerSoil: 118,
  hedgeSoil: 119,
  sand: 120,
  sandShells: 121,
  sandWet: 122,
  waterDeep: 123,
});

/** island_tiles (8 × 8). Ground semantics: 0–14 water and its edges, 15 sand, 48–52 grass. */
export const ISLAND = Object.freeze({
  /** water with sand showing at the sides: C is open water */
  water: { C: 0, N: 2, S: 3, W: 4, E: 5, NW: 6, NE: 7, SW: 8, SE: 9, iNW: 10, iNE: 11, iSW: 12, iSE: 13, NS: 14, WE: 14 },
  water2: 1,
  sand: 15,
  sandVariants: [16, 17, 18, 19],
  /** grass over sand, edges (not meadow ground) */
  grassEdges: { C: 48, N: 32, S: 33, W: 34, E: 35, NW: 36, NE: 37, SW: 38, SE: 39, iNW: 40, iNE: 41, iSW: 42, iSE: 43, NS: 44, WE: 45 },
  grass: 48,
  grassVariants: [49, 50, 51, 52],
  rock: 24,
  rockTop: 25,
  planks: 26,
  dirt: 27,
  jungle: 28,
});

/** cave_tiles (4 × 4): marching-squares tiles; see tiles-cave. */

/** house_tiles (13 × 1). */
export const HOUSE = Object.freeze({
  floor: 0, floor2: 1, wall: 2, wallTop: 3, wallWindow: 4, wallLeft: 5, wallRight: 6,
  rug: 7, doormat: 8, baseboard: 9, kitchenFloor: 10, wallShelf: 11, dark: 12,
});

/** seed_shop_tiles, general_shop_tiles, ranch_shop_tiles (8 × 8 each, same layout). */
export const SHOP = Object.freeze({
  floor: 0, floor2: 1, floor3: 2, floorShade: 3, doormat: 4, rug: 5, rugEdge: 6, dark: 7,
  wall: 8, wall2: 9, wallWindow: 10, wallTop: 11, baseboard: 12, wallLeft: 13, wallRight: 14, wallDoor: 15,
  wallShelf: 16, wallPicture: 17, wallClock: 18, wallLamp: 19, beam: 20, pillar: 21, stairUp: 22, stairRail: 23,
  counter: 24, counterLeft: 25, counterRight: 26, counterTop: 27, crate: 28, barrel: 29, sack: 30, potPlant: 31,
});

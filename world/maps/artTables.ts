// The art tables behind entity properties: decor keys, trees, bushes and the other entity pictures.
// The rows live in artTable.json so the art generators can read the same keys and paths.
import table from './artTable.json';

export interface DecorRow {
  key: string;
  /** Texture key the picture is loaded under. */
  art: string;
  path: string;
  painted: boolean;
}

export interface TreeRow {
  key: string;
  path: string;
  /** Map pixels from the art's left edge to the trunk. */
  trunkX: number;
  sway?: { key: string; path: string; frameWidth: number; frameHeight: number; frames: number };
  /** Drawing scale of a row without sway (the stump). */
  scale?: number;
  painted: boolean;
}

export interface EntityArtRow {
  key: string;
  path: string;
  painted: boolean;
}

export interface SheetRow extends EntityArtRow {
  frameWidth: number;
  frameHeight: number;
  columns: number;
  rows: number;
}

export const DECOR_ROWS: readonly DecorRow[] = table.decor;
export const TREE_ROWS: readonly TreeRow[] = table.trees;
export const ENTITY_ART_ROWS: readonly EntityArtRow[] = table.entities;
export const SHEET_ROWS: readonly SheetRow[] = table.sheets;

const decorByKey = new Map(DECOR_ROWS.map((r) => [r.key, r]));
const treeByKey = new Map(TREE_ROWS.map((r) => [r.key, r]));

export const isDecorKey = (key: unknown): key is string => typeof key === 'string' && decorByKey.has(key);

/** The decor row of a key; an unknown key draws `rock`. */
export function decorArt(key: unknown): DecorRow {
  return (isDecorKey(key) ? decorByKey.get(key) : undefined) ?? (decorByKey.get('rock') as DecorRow);
}

export type Season = 'spring' | 'summer' | 'autumn' | 'winter';

/**
 * The art row of a tree: a felled pine shows the stump, a broadleaf tree in autumn the autumn
 * tree, otherwise the variant row (unknown variant → 1).
 */
export function treeArt(properties: { species?: unknown; variant?: unknown }, season: Season, felled = false): TreeRow {
  const pine = properties.species === 'pine';
  const v = properties.variant === 1 || properties.variant === 2 || properties.variant === 3 ? properties.variant : 1;
  let key: string;
  if (pine) key = felled ? 'pine_stump' : `pine_${v}`;
  else key = season === 'autumn' ? 'tree_autumn' : `tree_${v}`;
  return treeByKey.get(key) as TreeRow;
}

/** A tree's sway sheet is played back and forth through the frames: 0 1 … n−1 … 1 0. */
export const swayFrame = (step: number, frames: number): number => {
  const cycle = Math.max(1, 2 * (frames - 1));
  const at = ((step % cycle) + cycle) % cycle;
  return at < frames ? at : cycle - at;
};

/** Property `scale` when it is a number from 0.4 to 1, else 1. */
export function treeScale(scale: unknown): number {
  return typeof scale === 'number' && scale >= 0.4 && scale <= 1 ? scale : 1;
}

/** Bush art key by variant 1–5 (unknown → 1). */
export function bushArt(variant: unknown): string {
  return typeof variant === 'number' && Number.isInteger(variant) && variant >= 1 && variant <= 5 ? `bush_${variant}` : 'bush_1';
}

/** Every picture path the tables name, with whether it is marked painted. */
export function allArtRows(): Array<{ key: string; path: string; painted: boolean }> {
  const rows: Array<{ key: string; path: string; painted: boolean }> = [];
  for (const r of DECOR_ROWS) rows.push({ key: `decor:${r.key}`, path: r.path, painted: r.painted });
  for (const r of TREE_ROWS) {
    rows.push({ key: r.key, path: r.path, painted: r.painted });
    if (r.sway) rows.push({ key: r.sway.key, path: r.sway.path, painted: r.painted });
  }
  for (const r of [...ENTITY_ART_ROWS, ...SHEET_ROWS]) rows.push({ key: r.key, path: r.path, painted: r.painted });
  return rows;
}

/** Types never drawn. */
export const HIDDEN_TYPES = Object.freeze(['warp', 'house_exit', 'shop_talk', 'napa_talk', 'mayor_talk', 'ship_spot', 'krathong_float_spot', 'player_spawn']);

/** Whether an entity is never drawn: a hidden type or property `hidden`. */
export const isHidden = (e: { type: string; properties?: Record<string, unknown> }): boolean =>
  HIDDEN_TYPES.includes(e.type) || e.properties?.hidden === true;

const pathByKey = new Map<string, string>([
  ...DECOR_ROWS.map((r) => [r.art, r.path] as const),
  ...TREE_ROWS.map((r) => [r.key, r.path] as const),
  ...[...ENTITY_ART_ROWS, ...SHEET_ROWS].map((r) => [r.key, r.path] as const),
]);

/** The picture file of an art key; house themes have their own farmhouse. */
export function artPath(key: string): string | undefined {
  const known = pathByKey.get(key);
  if (known) return known;
  const theme = /^house_([a-z]+)$/.exec(key)?.[1];
  return theme ? `/assets/entities/farm/house_${theme}.png` : undefined;
}

export interface ArtState {
  season?: Season;
  felled?: boolean;
  cherries?: number;
  shipStage?: number;
  houseTheme?: string;
}

/**
 * The texture key an entity is drawn with: property `texture` first (when it names a picture), then by
 * type. Trees, cherry bushes, the ship and the farmhouse depend on the season, the forest, the story and
 * the house theme, so the caller passes them. The game and the map lint both draw through this one look-up.
 */
export function entityArtKey(e: { type: string; properties?: Record<string, unknown> }, state: ArtState = {}): string {
  const p = e.properties ?? {};
  if (typeof p.texture === 'string' && p.texture && artPath(p.texture)) return p.texture;
  switch (e.type) {
    case 'decor':
    case 'decor_flat':
      return decorArt(p.decor).art;
    case 'tree':
      return treeArt(p, state.season ?? 'spring', state.felled).key;
    case 'bush':
      return bushArt(p.variant);
    case 'cherry_bush':
      return `cherry_bush_${Math.max(0, Math.min(3, Math.floor(state.cherries ?? 3)))}`;
    case 'sign':
      return `sign_${typeof p.sign === 'string' ? p.sign : 'town'}`;
    case 'riven_ship':
      return `riven_ship_${Math.max(0, Math.min(3, Math.floor(state.shipStage ?? 0)))}`;
    case 'forest_weed':
      return `forest_weed_${p.variant === 2 ? 2 : 1}`;
    case 'forest_rock':
    case 'forest_pebbles':
      return typeof p.art === 'string' && artPath(p.art) ? p.art : `${e.type}_1`;
    case 'lantern_spot':
      return 'festival_lantern';
    case 'breeding_station':
      return `breeding_station_${p.station === 'board' ? 'board' : 'nest'}`;
    case 'house':
      return state.houseTheme && state.houseTheme !== 'default' ? `house_${state.houseTheme}` : 'house';
    default:
      return e.type;
  }
}

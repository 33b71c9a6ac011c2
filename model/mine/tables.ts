// The mine's tables: pickaxes, rock kinds, depth bands, checkpoints and the cycle. One row per kind of
// thing; the generator, the breaking rules and the keeper's menu all read these.

export const FLOOR_COUNT = 20;
export const FLOOR_WIDTH = 44;
export const FLOOR_HEIGHT = 26;
export const CYCLE_DAYS = 7;
export const CHECKPOINTS: readonly number[] = Object.freeze([5, 10, 15, 20]);
export const ORE_BOX_FLOORS: readonly number[] = Object.freeze([10, 20]);
/** A checkpoint floor holds this share of its band's rocks. */
export const CHECKPOINT_ROCK_SHARE = 0.45;
/** The state before the first load: cycle 1 on this seed from day 0. */
export const FIRST_SEED = 388_817;
/** Each swing's energy (under `BREAK_ROCK`) and wear. */
export const SWING_ENERGY = 2;
export const SWING_WEAR = 1;

export interface Pickaxe {
  power: number;
  durability: number;
}

export const PICKAXES: Readonly<Record<string, Pickaxe>> = Object.freeze({
  basic_pickaxe: { power: 1, durability: 250 },
  copper_pickaxe: { power: 2, durability: 450 },
  iron_pickaxe: { power: 3, durability: 700 },
  gold_pickaxe: { power: 4, durability: 1000 },
});

/** A pickaxe's power (the hits one swing lands on a rock or a boulder), or null when the item is no pickaxe. */
export const pickaxePower = (itemId: string | null | undefined): number | null => (itemId && Object.hasOwn(PICKAXES, itemId) ? PICKAXES[itemId]!.power : null);

export type RockKind = 'stone' | 'copper' | 'iron' | 'gold' | 'crystal' | 'rare';

export interface DropRow {
  itemId: string;
  min: number;
  max: number;
  /** Chance the row drops at all (1: always). */
  chance: number;
}

export interface RockRow {
  label: { th: string; en: string };
  hp: number;
  arts: readonly string[];
  drops: readonly DropRow[];
}

const drop = (itemId: string, min: number, max: number, chance = 1): DropRow => ({ itemId, min, max, chance });

export const ROCKS: Readonly<Record<RockKind, RockRow>> = Object.freeze({
  stone: { label: { th: 'หิน', en: 'Rock' }, hp: 1, arts: ['rock_1', 'rock_2', 'rock_3'], drops: [drop('stone', 1, 2)] },
  copper: { label: { th: 'สายแร่ทองแดง', en: 'Copper vein' }, hp: 2, arts: ['copper'], drops: [drop('copper_ore', 1, 2), drop('stone', 1, 1, 0.5)] },
  iron: { label: { th: 'สายแร่เหล็ก', en: 'Iron vein' }, hp: 3, arts: ['iron'], drops: [drop('iron_ore', 1, 2), drop('stone', 1, 1, 0.5)] },
  gold: { label: { th: 'สายแร่ทอง', en: 'Gold vein' }, hp: 4, arts: ['gold'], drops: [drop('gold_ore', 1, 2), drop('stone', 1, 1, 0.4)] },
  crystal: { label: { th: 'ก้อนคริสตัล', en: 'Crystal cluster' }, hp: 4, arts: ['crystal'], drops: [drop('crystal', 1, 2), drop('stone', 1, 1, 0.4)] },
  rare: { label: { th: 'สายแร่หายาก', en: 'Rare vein' }, hp: 5, arts: ['rare'], drops: [drop('rare_ore', 1, 2), drop('gold_ore', 1, 1, 0.6)] },
});

export const ROCK_KINDS = Object.freeze(Object.keys(ROCKS) as RockKind[]);
export const isRockKind = (value: unknown): value is RockKind => typeof value === 'string' && Object.hasOwn(ROCKS, value);

export const ORE_BOX_DROPS: readonly DropRow[] = Object.freeze([drop('gold_ore', 3, 5), drop('crystal', 2, 4), drop('rare_ore', 1, 2, 0.5)]);

export interface DepthBand {
  first: number;
  last: number;
  label: { th: string; en: string };
  rocks: number;
  weights: ReadonlyArray<{ weight: number; value: RockKind }>;
  coalChance: number;
}

const w = (value: RockKind, weight: number) => ({ value, weight });

export const DEPTH_BANDS: readonly DepthBand[] = Object.freeze([
  { first: 1, last: 4, label: { th: 'เหมืองชั้นบน', en: 'Upper mine' }, rocks: 26, weights: [w('stone', 78), w('copper', 22)], coalChance: 0 },
  { first: 5, last: 9, label: { th: 'เหมืองหิน', en: 'Stone mine' }, rocks: 30, weights: [w('stone', 62), w('copper', 30), w('iron', 8)], coalChance: 0 },
  { first: 10, last: 14, label: { th: 'เหมืองลึก', en: 'Deep mine' }, rocks: 34, weights: [w('stone', 44), w('iron', 34), w('crystal', 22)], coalChance: 0.35 },
  { first: 15, last: 19, label: { th: 'เหมืองคริสตัล', en: 'Crystal mine' }, rocks: 38, weights: [w('stone', 32), w('iron', 26), w('gold', 20), w('crystal', 22)], coalChance: 0.2 },
  { first: 20, last: 20, label: { th: 'ห้องลึกสุด', en: 'The deepest chamber' }, rocks: 30, weights: [w('stone', 20), w('gold', 45), w('rare', 35)], coalChance: 0 },
]);

/** A floor number inside 1–20 (anything else is clamped; not a number is floor 1). */
export const clampFloor = (floor: number): number => (Number.isFinite(floor) ? Math.min(FLOOR_COUNT, Math.max(1, Math.floor(floor))) : 1);

export const bandOf = (floor: number): DepthBand => {
  const f = clampFloor(floor);
  return DEPTH_BANDS.find((b) => f >= b.first && f <= b.last)!;
};

export const isCheckpoint = (floor: number): boolean => CHECKPOINTS.includes(floor);
export const hasOreBox = (floor: number): boolean => ORE_BOX_FLOORS.includes(floor);

/** What an early reset costs: 500 G and 100 G for each floor reached this cycle. */
export const resetCost = (deepestThisCycle: number): number => 500 + 100 * deepestThisCycle;

/**
 * The chance that the stairs appear after a rock breaks, from the share f of the layout's rocks destroyed:
 * a slow rise to 0.18 by 60 %, a steep one to 0.7 by 85 %, then certain (and certain on a floor without rocks).
 */
export function stairsChance(destroyed: number, rocksInLayout: number): number {
  if (rocksInLayout <= 0) return 1;
  const f = Math.min(1, destroyed / rocksInLayout);
  if (f >= 0.85) return 1;
  if (f >= 0.6) return 0.18 + ((f - 0.6) / 0.25) * (0.7 - 0.18);
  return 0.04 + (f / 0.6) * (0.18 - 0.04);
}

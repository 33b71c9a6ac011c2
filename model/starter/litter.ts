// The starter litter: the kinds of litter a new farm starts with, one piece's record and the saved form.

import { isRecord } from '../../common/container';
import { text, type Text } from '../../common/text';
import type { EnergyAction } from '../energy/energyCosts';

export type LitterKind = 'weed' | 'branch' | 'stone' | 'boulder' | 'stump' | 'sapling' | 'thicket';
export type LitterTool = 'hand' | 'axe' | 'pickaxe';

export interface LitterDrop {
  readonly itemId: string;
  readonly min: number;
  readonly max: number;
  readonly chance?: number;
}

export interface LitterKindRow {
  readonly label: Text;
  readonly tool: LitterTool;
  readonly hits: number;
  readonly energy: number;
  /** Wear per strike: a number, or the axe's own per-strike wear. */
  readonly wear: number | 'axe';
  readonly drops: readonly LitterDrop[];
  readonly solid: boolean;
  readonly variants: number;
}

/** Every piece is cleared under this energy category, whatever its kind. */
export const CLEAR_ENERGY_ACTION: EnergyAction = 'CLEAR_STONE';

export const LITTER_KINDS: Readonly<Record<LitterKind, LitterKindRow>> = {
  weed: { label: text('วัชพืช', 'Weeds'), tool: 'hand', hits: 1, energy: 1, wear: 0, drops: [{ itemId: 'fiber', min: 1, max: 1 }], solid: false, variants: 2 },
  branch: {
    label: text('กิ่งไม้หัก', 'Fallen branch'),
    tool: 'hand',
    hits: 1,
    energy: 2,
    wear: 0,
    drops: [{ itemId: 'wood', min: 1, max: 1 }, { itemId: 'wood', min: 1, max: 1, chance: 0.25 }],
    solid: true,
    variants: 2,
  },
  stone: {
    label: text('ก้อนหินเล็ก', 'Small stone'),
    tool: 'hand',
    hits: 1,
    energy: 3,
    wear: 0,
    drops: [{ itemId: 'stone', min: 1, max: 1 }, { itemId: 'stone', min: 1, max: 1, chance: 0.25 }],
    solid: true,
    variants: 2,
  },
  boulder: { label: text('หินก้อนใหญ่', 'Boulder'), tool: 'pickaxe', hits: 6, energy: 2, wear: 1, drops: [{ itemId: 'stone', min: 3, max: 5 }], solid: true, variants: 3 },
  stump: { label: text('ตอไม้เก่า', 'Old stump'), tool: 'axe', hits: 4, energy: 4, wear: 'axe', drops: [{ itemId: 'wood', min: 2, max: 3 }], solid: true, variants: 1 },
  sapling: { label: text('ต้นไม้เล็ก', 'Sapling'), tool: 'axe', hits: 3, energy: 4, wear: 'axe', drops: [{ itemId: 'wood', min: 2, max: 3 }], solid: true, variants: 3 },
  thicket: { label: text('พุ่มไม้รก', 'Thicket'), tool: 'axe', hits: 2, energy: 4, wear: 'axe', drops: [{ itemId: 'wood', min: 1, max: 1 }], solid: true, variants: 5 },
};

export const LITTER_KIND_IDS = Object.keys(LITTER_KINDS) as LitterKind[];
export const isLitterKind = (value: unknown): value is LitterKind => typeof value === 'string' && Object.hasOwn(LITTER_KINDS, value);
export const isHandKind = (kind: LitterKind): boolean => LITTER_KINDS[kind].tool === 'hand';

export interface LitterPiece {
  readonly id: string;
  readonly kind: LitterKind;
  readonly variant: number;
  readonly x: number;
  readonly y: number;
}

/** A piece's id; saved farms and the server know pieces by this form, so its word stays. */
export const litterId = (x: number, y: number): string => `debris_${x}_${y}`;

export function makePiece(kind: LitterKind, variant: number, x: number, y: number): LitterPiece {
  const v = Number.isInteger(variant) && variant >= 1 && variant <= LITTER_KINDS[kind].variants ? variant : 1;
  return { id: litterId(x, y), kind, variant: v, x, y };
}

/** The farm's litter: laid out once from its seed; none for farms adopted from before litter existed. */
export interface LitterState {
  seed: number;
  pending: boolean;
  items: Map<string, LitterPiece>;
}

export interface SavedLitter {
  v: 1;
  seed: number;
  pending?: true;
  items: Array<[LitterKind, number, number, number]>;
}

export const MAX_SAVED_LITTER = 400;
const MAX_LITTER_COORD = 999;

export function saveLitter(state: LitterState): SavedLitter {
  return {
    v: 1,
    seed: state.seed,
    ...(state.pending ? { pending: true as const } : {}),
    items: [...state.items.values()].map((p) => [p.kind, p.variant, p.x, p.y]),
  };
}

const validCoord = (value: unknown): value is number => Number.isInteger(value) && (value as number) >= 0 && (value as number) <= MAX_LITTER_COORD;

/** Reads a saved litter record; none when it is not version 1. */
export function readLitter(raw: unknown): LitterState | null {
  if (!isRecord(raw) || raw.v !== 1) return null;
  const seed = typeof raw.seed === 'number' && Number.isFinite(raw.seed) ? raw.seed >>> 0 : 0;
  const items = new Map<string, LitterPiece>();
  const list = Array.isArray(raw.items) ? raw.items.slice(0, MAX_SAVED_LITTER) : [];
  for (const entry of list) {
    if (!Array.isArray(entry)) continue;
    const [kind, variant, x, y] = entry as unknown[];
    if (!isLitterKind(kind) || !validCoord(x) || !validCoord(y)) continue;
    const piece = makePiece(kind, typeof variant === 'number' ? variant : 1, x, y);
    items.set(piece.id, piece);
  }
  return { seed, pending: raw.pending === true, items };
}

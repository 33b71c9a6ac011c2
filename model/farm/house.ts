// The placed decorations of the house (`decor`) and the farm (`yard`), their facings, the furniture layout
// and the visit count: the part of the saved house that is not storage. Decorations are read back up to
// the same cap that placing them obeys, so nothing placed can be lost by a reload.

import { isRecord } from '../../common/container';
import { FARM_CAPS } from './caps';

export type DecorArea = 'decor' | 'yard';
export type Facing = 0 | 90 | 180 | 270;

export interface PlacedDecor {
  /** Unique within its area: "<item>@<x>_<y>". */
  id: string;
  itemId: string;
  x: number;
  y: number;
}

export interface SavedHouseDecor {
  decor: PlacedDecor[];
  yard: PlacedDecor[];
  furniture: Record<string, unknown>;
  facing: Record<string, Facing>;
  visits: number;
}

const MAX_COORD = 9999;
const MAX_VISITS = 1_000_000_000;
const FACINGS: readonly number[] = [0, 90, 180, 270];

export const decorId = (itemId: string, x: number, y: number): string => `${itemId}@${x}_${y}`;

function readPlaced(raw: unknown, isDecoration: (itemId: string) => boolean): PlacedDecor[] {
  const list: PlacedDecor[] = [];
  const seen = new Set<string>();
  for (const entry of Array.isArray(raw) ? raw : []) {
    if (list.length >= FARM_CAPS.decorations) {
      console.warn('[house] more saved decorations than the cap; extra ones ignored');
      break;
    }
    if (!isRecord(entry)) continue;
    const { itemId, x, y } = entry;
    if (typeof itemId !== 'string' || !isDecoration(itemId)) continue;
    if (!Number.isInteger(x) || !Number.isInteger(y) || (x as number) < 0 || (y as number) < 0 || (x as number) > MAX_COORD || (y as number) > MAX_COORD) continue;
    const id = decorId(itemId, x as number, y as number);
    if (seen.has(id)) continue;
    seen.add(id);
    list.push({ id, itemId, x: x as number, y: y as number });
  }
  return list;
}

export class HouseDecor {
  decor: PlacedDecor[] = [];
  yard: PlacedDecor[] = [];
  /** The furniture layout, kept as saved until the decorating rules read it. */
  furniture: Record<string, unknown> = {};
  facing = new Map<string, Facing>();
  visits = 0;

  constructor(private readonly isDecoration: (itemId: string) => boolean) {}

  list(area: DecorArea): readonly PlacedDecor[] {
    return area === 'decor' ? this.decor : this.yard;
  }

  /** Placed counts per item id, inside and outside together (the house gauges). */
  placedCounts(): Record<string, number> {
    const counts: Record<string, number> = {};
    for (const piece of [...this.decor, ...this.yard]) counts[piece.itemId] = (counts[piece.itemId] ?? 0) + 1;
    return counts;
  }

  /** What placing would refuse with, or null when it may go ahead. */
  checkPlace(area: DecorArea, itemId: string, x: number, y: number): 'not_decoration' | 'invalid_tile' | 'occupied' | 'too_many' | null {
    if (!this.isDecoration(itemId)) return 'not_decoration';
    if (!Number.isInteger(x) || !Number.isInteger(y) || x < 0 || y < 0 || x > MAX_COORD || y > MAX_COORD) return 'invalid_tile';
    const list = this.list(area);
    if (list.some((piece) => piece.x === x && piece.y === y)) return 'occupied';
    if (list.length >= FARM_CAPS.decorations) return 'too_many';
    return null;
  }

  place(area: DecorArea, itemId: string, x: number, y: number): PlacedDecor {
    const piece = { id: decorId(itemId, x, y), itemId, x, y };
    if (area === 'decor') this.decor = [...this.decor, piece];
    else this.yard = [...this.yard, piece];
    return piece;
  }

  remove(area: DecorArea, id: string): PlacedDecor | null {
    const piece = this.list(area).find((p) => p.id === id) ?? null;
    if (!piece) return null;
    if (area === 'decor') this.decor = this.decor.filter((p) => p !== piece);
    else this.yard = this.yard.filter((p) => p !== piece);
    this.facing.delete(id);
    return piece;
  }

  setFacing(id: string, facing: Facing): boolean {
    if (!FACINGS.includes(facing) || ![...this.decor, ...this.yard].some((p) => p.id === id)) return false;
    if (facing === 0) this.facing.delete(id);
    else this.facing.set(id, facing);
    return true;
  }

  reset(): void {
    this.decor = [];
    this.yard = [];
    this.furniture = {};
    this.facing.clear();
    this.visits = 0;
  }

  load(raw: Record<string, unknown>): void {
    this.reset();
    this.decor = readPlaced(raw.decor, this.isDecoration);
    this.yard = readPlaced(raw.yard, this.isDecoration);
    if (isRecord(raw.furniture)) this.furniture = structuredClone(raw.furniture);
    const ids = new Set([...this.decor, ...this.yard].map((p) => p.id));
    if (isRecord(raw.facing)) {
      for (const [id, value] of Object.entries(raw.facing)) if (ids.has(id) && FACINGS.includes(value as number) && value !== 0) this.facing.set(id, value as Facing);
    }
    const visits = raw.visits;
    this.visits = Number.isInteger(visits) && (visits as number) >= 0 ? Math.min(MAX_VISITS, visits as number) : 0;
  }

  serialize(): SavedHouseDecor {
    return {
      decor: this.decor.map((p) => ({ ...p })),
      yard: this.yard.map((p) => ({ ...p })),
      furniture: structuredClone(this.furniture),
      facing: Object.fromEntries(this.facing),
      visits: this.visits,
    };
  }
}

// Reads the JSON description beside every character sheet picture: which frame shows which
// direction and which animation frame.
import type { Facing } from '../../model/character/facing.ts';

export type SheetDirection = 'south' | 'south-east' | 'east' | 'north-east' | 'north' | 'north-west' | 'west' | 'south-west';
export type SheetAction = 'idle' | 'walk';

export const FACING_DIRECTION: Readonly<Record<Facing, SheetDirection>> = { down: 'south', left: 'west', right: 'east', up: 'north' };

export interface SheetIndex {
  cellWidth: number;
  cellHeight: number;
  columns: number;
  /** Picture file named by the sheet. */
  path: string;
  rotations: Map<SheetDirection, number>;
  animations: Map<SheetAction, Map<SheetDirection, number[]>>;
}

const ANIMATION_NAMES: Readonly<Record<string, SheetAction>> = { idle: 'idle', breathing: 'idle', walk: 'walk', walking: 'walk' };
const DIRECTIONS = new Set<string>(['south', 'south-east', 'east', 'north-east', 'north', 'north-west', 'west', 'south-west']);

type Logger = (message: string) => void;

const record = (value: unknown): Record<string, unknown> | null =>
  typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : null;
const whole = (value: unknown, min = 0): number | null =>
  typeof value === 'number' && Number.isInteger(value) && value >= min ? value : null;

/** Parses a sheet description; answers null when the cell size or columns are missing. */
export function readSheet(raw: unknown, warn: Logger = console.warn): SheetIndex | null {
  const sheet = record(record(raw)?.spritesheet);
  if (!sheet) return null;
  const cell = record(sheet.cell_size);
  const cellWidth = whole(cell?.width, 1);
  const cellHeight = whole(cell?.height, 1);
  const columns = whole(sheet.columns, 1);
  if (cellWidth === null || cellHeight === null || columns === null) return null;
  const index: SheetIndex = {
    cellWidth,
    cellHeight,
    columns,
    path: typeof sheet.path === 'string' ? sheet.path : '',
    rotations: new Map(),
    animations: new Map(),
  };
  for (const rawRow of Array.isArray(sheet.rows) ? sheet.rows : []) {
    const row = record(rawRow);
    const at = whole(row?.row);
    const count = whole(row?.frame_count);
    if (!row || at === null || count === null) continue;
    const base = at * columns;
    if (row.type === 'rotations') {
      const directions = Array.isArray(row.directions) ? row.directions : [];
      const used = Math.min(count, directions.length);
      if (used > columns) warn(`[pixelLabSheet] row ${at} has more frames than columns; extra frames ignored`);
      for (let i = 0; i < Math.min(used, columns); i++) {
        const direction = directions[i];
        if (typeof direction === 'string' && DIRECTIONS.has(direction)) index.rotations.set(direction as SheetDirection, base + i);
      }
    } else if (row.type === 'animation') {
      const action = typeof row.animation === 'string' ? ANIMATION_NAMES[row.animation.toLowerCase()] : undefined;
      const direction = typeof row.direction === 'string' && DIRECTIONS.has(row.direction) ? (row.direction as SheetDirection) : null;
      if (!action || !direction) continue;
      if (count > columns) warn(`[pixelLabSheet] row ${at} has more frames than columns; extra frames ignored`);
      const frames = Array.from({ length: Math.min(count, columns) }, (_, i) => base + i);
      if (frames.length === 0) continue;
      let byDirection = index.animations.get(action);
      if (!byDirection) index.animations.set(action, (byDirection = new Map()));
      byDirection.set(direction, frames);
    }
  }
  return index;
}

/**
 * The frame for an action, facing and frame number: the action's frames for that direction,
 * else for `idle` the rotation frame; the number wraps around the frame count.
 */
export function frameFor(sheet: SheetIndex, action: SheetAction, facing: Facing, i: number): number | null {
  const direction = FACING_DIRECTION[facing];
  const frames = sheet.animations.get(action)?.get(direction);
  if (frames && frames.length > 0) {
    const n = frames.length;
    return frames[((Math.trunc(i) % n) + n) % n] ?? null;
  }
  if (action === 'idle') return sheet.rotations.get(direction) ?? null;
  return null;
}

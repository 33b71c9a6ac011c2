// The character preview of menus: one picture per layer, each showing its own sheet's frame.
import { frameFor, type SheetIndex } from './sheetReader.ts';
import type { Facing } from '../../model/character/facing.ts';

export const PREVIEW_FRAME_RATES = { idle: 1, walk: 10 } as const;
export const PREVIEW_BOB_PERIOD_MS = 1400;
export const PREVIEW_BOB_UP_MS = 700;

export interface PreviewLayer {
  key: string;
  sheet: SheetIndex;
}

/**
 * Frames of every layer for an animation, facing and frame number; a layer whose cell size differs
 * from the base body's (the first layer) is left out with a warning, once per key.
 */
export function previewFrames(
  layers: readonly PreviewLayer[],
  animation: 'idle' | 'walk',
  facing: Facing,
  frameNumber: number,
  warn: (line: string) => void = console.warn,
  warned: Set<string> = new Set(),
): { key: string; frame: number }[] {
  const base = layers[0];
  if (!base) return [];
  const out: { key: string; frame: number }[] = [];
  for (const l of layers) {
    if (l.sheet.cellWidth !== base.sheet.cellWidth || l.sheet.cellHeight !== base.sheet.cellHeight) {
      if (!warned.has(l.key)) warn(`[CharacterPreview] ${l.key} frames don't match the base body's size; not drawn`);
      warned.add(l.key);
      continue;
    }
    const frame = frameFor(l.sheet, animation, facing, frameNumber) ?? frameFor(l.sheet, 'idle', facing, 0);
    if (frame !== null) out.push({ key: l.key, frame });
  }
  return out;
}

/** The frame number at a time for an animation. */
export const previewFrameAt = (animation: 'idle' | 'walk', elapsedMs: number): number => Math.floor((elapsedMs / 1000) * PREVIEW_FRAME_RATES[animation]);

/** With a single idle frame the figure bobs 1 px up for 700 ms of every 1,400 ms. */
export const previewBob = (elapsedMs: number, idleFrames: number): number =>
  idleFrames <= 1 && ((elapsedMs % PREVIEW_BOB_PERIOD_MS) + PREVIEW_BOB_PERIOD_MS) % PREVIEW_BOB_PERIOD_MS < PREVIEW_BOB_UP_MS ? -1 : 0;

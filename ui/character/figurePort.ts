// How the menus draw a character: the world composes and draws figures; the shell hands that in here
// once at start, so the overlays never reach into the world's drawing code themselves.
import type { CharacterLook } from '../../model/character/look';
import type { Facing } from '../../model/character/facing';

export interface FigureDrawing<F = unknown> {
  /** The look composed as the world's sheet (null when it cannot be). */
  figureOf(look: CharacterLook): Promise<F | null>;
  /** Draws one frame: column 0 stands, 1–8 walk; `lift` raises it by whole art pixels. */
  draw(canvas: HTMLCanvasElement, figure: F, facing: Facing, column: number, lift: number): void;
  /** The walk column (1–8) and the idle lift at this many milliseconds into the preview. */
  walkColumn(elapsedMs: number): number;
  idleLift(elapsedMs: number): number;
}

let drawing: FigureDrawing | null = null;

export function provideFigureDrawing<F>(given: FigureDrawing<F>): void {
  drawing = given as unknown as FigureDrawing;
}

export function figureDrawing(): FigureDrawing | null {
  return drawing;
}

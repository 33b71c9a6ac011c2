// A live character figure for menus: the look composed like the world's sheet and drawn crisp at a
// whole-number scale. Idle bobs one pixel (700 ms of every 1,400 ms); walking plays the eight frames.
import { useEffect, useRef, useState } from 'preact/hooks';
import type { CharacterLook } from '../../model/character/look';
import { figureDrawing } from './figurePort';
import type { Facing } from '../../model/character/facing';

export interface CharacterFigureProps {
  look: CharacterLook;
  facing?: Facing;
  animation?: 'idle' | 'walk';
  /** Drawn size in CSS pixels. */
  width: number;
  height: number;
  class?: string;
  testId?: string;
}

export function CharacterFigure({ look, facing = 'down', animation = 'idle', width, height, class: className, testId }: CharacterFigureProps) {
  const canvas = useRef<HTMLCanvasElement>(null);
  const [figure, setFigure] = useState<unknown>(null);
  const key = JSON.stringify(look);

  useEffect(() => {
    let live = true;
    const drawing = figureDrawing();
    if (!drawing) return;
    drawing.figureOf(look).then(
      (f) => live && f && setFigure(f),
      (error) => console.warn('[CharacterPreview] figure could not be built', error),
    );
    return () => {
      live = false;
    };
  }, [key]);

  useEffect(() => {
    const el = canvas.current;
    const drawing = figureDrawing();
    if (!el || !figure || !drawing) return;
    const started = performance.now();
    const draw = () => {
      const elapsed = performance.now() - started;
      const column = animation === 'walk' ? drawing.walkColumn(elapsed) : 0;
      drawing.draw(el, figure, facing, column, animation === 'idle' ? drawing.idleLift(elapsed) : 0);
    };
    draw();
    // ten frames a second is the walk's own rate; idle only changes when it bobs
    const timer = setInterval(draw, 100);
    return () => clearInterval(timer);
  }, [figure, facing, animation]);

  const ratio = typeof window === 'undefined' ? 1 : Math.max(1, Math.min(3, Math.round(window.devicePixelRatio || 1)));
  return (
    <canvas
      ref={canvas}
      class={`character-figure ${className ?? ''}`}
      width={width * ratio}
      height={height * ratio}
      style={{ width: `${width}px`, height: `${height}px` }}
      data-testid={testId}
      data-ready={figure ? 'yes' : 'no'}
    />
  );
}

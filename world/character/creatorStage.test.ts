import { describe, expect, it } from 'vitest';
import { creatorStage } from './creatorStage.ts';

describe('creatorStage', () => {
  it('stands the figure on the backdrop rug at 1280 × 720, whole pixels per drawn pixel', () => {
    const stage = creatorStage(1280, 720, 32, 20);
    expect(stage.backdrop).toEqual({ scale: 1, x: 0, y: 0 });
    expect(stage.figure).toEqual({ x: 871, y: 612, scale: 5 });
    expect(stage.compact).toBe(false);
  });

  it.each([
    // a narrow window: the rug point falls under the panels, so the figure moves to the free stage
    [900, 700],
    [1024, 768],
  ])('keeps the figure clear of the panels at %i × %i', (width, height) => {
    const stage = creatorStage(width, height, 32, 20);
    expect(stage.figure.x - (20 * stage.figure.scale) / 2).toBeGreaterThanOrEqual(stage.free.left);
    expect(stage.figure.x + (20 * stage.figure.scale) / 2).toBeLessThanOrEqual(width);
    expect(Number.isInteger(stage.figure.scale)).toBe(true);
  });

  it('goes compact with three grid rows on a low screen', () => {
    const stage = creatorStage(1280, 540, 32);
    expect([stage.compact, stage.gridRows]).toEqual([true, 3]);
  });
});

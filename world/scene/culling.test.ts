import { describe, expect, it } from 'vitest';
import { cullDue, outsideView, type View } from './culling';

const view: View = { x: 1000, y: 500, width: 640, height: 360, zoom: 2 };

describe('off-screen culling', () => {
  it.each([
    ['the first pass', null, view, 0, true],
    ['a still camera within 250 ms', view, view, 249, false],
    ['250 ms later', view, view, 250, true],
    ['a scroll of 47 px', view, { ...view, x: 1047 }, 10, false],
    ['a scroll of 48 px', view, { ...view, y: 452 }, 10, true],
    ['a new zoom', view, { ...view, zoom: 1.5 }, 10, true],
  ])('%s: a pass is due = %s', (_name, last, now, since, due) => {
    expect(cullDue(last, now, since)).toBe(due);
  });

  it.each([
    ['inside', { x: 1100, y: 600, width: 64, height: 64 }, false],
    ['partly in the 160 px margin', { x: 800, y: 600, width: 50, height: 64 }, false],
    ['just beyond the margin on the left', { x: 770, y: 600, width: 64, height: 64 }, true],
    ['beyond the margin below', { x: 1100, y: 1021, width: 64, height: 64 }, true],
    ['a tall tree whose top reaches into view', { x: 1100, y: 200, width: 64, height: 200 }, false],
  ])('a box %s is culled = %s', (_name, box, out) => {
    expect(outsideView(box, view)).toBe(out);
  });
});

import { describe, expect, it } from 'vitest';
import { knobOffset, sectorInput, stickSector } from './joystick';

const at = (deg: number, r = 40) => [Math.cos((deg * Math.PI) / 180) * r, Math.sin((deg * Math.PI) / 180) * r] as const;

describe('the on-screen stick', () => {
  // width 200: reach 60 px, dead centre 16.8 px
  it.each([
    ['the dead centre', at(0, 16), null, null],
    ['right', at(10), null, 0],
    ['down-right', at(40), null, 1],
    ['down (screen y grows downward)', at(90), null, 2],
    ['up-left', at(-135), null, 5],
    ['left across the ±180° seam', at(179), null, 4],
    ['30° stays right inside the 7.5° hysteresis', at(29), 0, 0],
    ['31° leaves right for down-right', at(31), 0, 1],
    ['−29° stays right', at(-29), 0, 0],
    ['back from down-right at 16° keeps it', at(16), 1, 1],
  ])('%s', (_name, [dx, dy], current, sector) => {
    expect(stickSector(dx, dy, 200, current)).toBe(sector);
  });

  it.each([
    [null, { x: 0, y: 0 }],
    [0, { x: 1, y: 0 }],
    [1, { x: 1, y: 1 }],
    [2, { x: 0, y: 1 }],
    [3, { x: -1, y: 1 }],
    [4, { x: -1, y: 0 }],
    [6, { x: 0, y: -1 }],
    [7, { x: 1, y: -1 }],
  ])('sector %s gives %o', (sector, input) => {
    expect(sectorInput(sector)).toEqual(input);
  });

  it('holds the knob within the reach', () => {
    expect(knobOffset(30, 40, 200)).toEqual({ x: 30, y: 40 });
    const far = knobOffset(300, 400, 200);
    expect(Math.hypot(far.x, far.y)).toBeCloseTo(60);
  });
});

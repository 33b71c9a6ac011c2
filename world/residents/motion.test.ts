import { describe, expect, it } from 'vitest';
import type { ResidentState } from '../../model/residents/planner';
import { distanceToRect, facingTo, hold, step, stillMotion } from './motion';

const TILE = 64;
const standing: ResidentState = { npc: 'oliver', activity: 'idle', animation: 'idle', segment: 1, place: 'square_oliver', visible: true, x: 10, y: 10, facing: 'left', moving: false, phase: 'at_place', nextChange: 0 };
const walking: ResidentState = { ...standing, moving: true, facing: 'right', activity: 'walk', animation: 'walk', phase: 'wander' };
const target = { x: 672, y: 691 };

describe('resident motion', () => {
  it('holds where it stood facing the player while the talk lasts, then glides back to the schedule', () => {
    const m = stillMotion();
    hold(m, { x: 600, y: 691 }, { x: 600, y: 800 }, 'left');
    expect(step(m, walking, target, 0, 16, true, TILE)).toEqual({ x: 600, y: 691, facing: 'down', walking: false });
    // the talk ends at 1,000: still held until 1,000 + 1,200
    expect(step(m, walking, target, 1000, 16, false, TILE)).toMatchObject({ x: 600, facing: 'down' });
    expect(step(m, walking, target, 2199, 16, false, TILE)).toMatchObject({ x: 600 });
    const released = step(m, standing, target, 2200, 16, false, TILE);
    expect(released.x).toBeGreaterThan(600);
    expect(released.x).toBeLessThan(672);
    expect(released).toMatchObject({ facing: 'right', walking: true });
    let frame = released;
    for (let t = 2216; t < 5200; t += 16) frame = step(m, standing, target, t, 16, false, TILE);
    expect(frame).toEqual({ x: 672, y: 691, facing: 'left', walking: false });
  });

  it('drops an offset longer than 8 tiles (the resident jumps) and caps a long frame at 250 ms', () => {
    const far = stillMotion();
    far.offset = { x: 9 * TILE, y: 0 };
    expect(step(far, standing, target, 0, 16, false, TILE)).toMatchObject({ x: 672, walking: false });
    const slow = stillMotion();
    slow.offset = { x: 100, y: 0 };
    expect(step(slow, standing, target, 0, 10_000, false, TILE).x).toBeCloseTo(672 + 100 * 0.5 ** (250 / 220), 5);
  });

  it('faces with a one-pixel dead zone and measures reach to the nearest edge', () => {
    expect([facingTo(1, 1), facingTo(-5, 2), facingTo(2, -5), facingTo(3, 3)]).toEqual([null, 'left', 'up', 'right']);
    const box = { x: 0, y: 0, w: 10, h: 10 };
    expect([distanceToRect({ x: 5, y: 5 }, box), distanceToRect({ x: 13, y: 14 }, box), distanceToRect({ x: -4, y: 5 }, box)]).toEqual([0, 5, 4]);
  });
});

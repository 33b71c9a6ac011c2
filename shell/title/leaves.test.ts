import { describe, expect, it } from 'vitest';
import { LEAVES, leafStyle } from './leaves';

describe('falling leaves', () => {
  it.each([
    // t, left %, size, fall s, delay s, drift vw, sway s, petal, rotation
    [0, -4, 14, 9, -0, -6, 2.4, true, [-50, 200]],
    [1, (1 / 18) * 104 - 4, 19, 16, -13, 5, 3.9, false, [30, -190]],
    [5, (5 / 18) * 104 - 4, 19, 17, -14, -3, 2.4, false, [30, -190]],
    [6, (6 / 18) * 104 - 4, 24, 15, -10, 8, 3.9, true, [-50, 200]],
    [17, (17 / 18) * 104 - 4, 19, 11, -0, -1, 2.9, false, [30, -190]],
  ])('sprite %i is placed and timed by its index', (index, left, size, fall, delay, drift, sway, petal, rotation) => {
    const leaf = leafStyle(index);
    expect(leaf.left).toBeCloseTo(left);
    expect(leaf).toMatchObject({ size, fallSeconds: fall, driftVw: drift, petal, rotateFrom: rotation[0], rotateTo: rotation[1] });
    expect(leaf.delaySeconds).toBe(delay);
    expect(leaf.swaySeconds).toBeCloseTo(sway);
  });

  it('every third sprite is a petal 0.6 × 0.45 of its size; the rest are square leaves', () => {
    expect(LEAVES).toHaveLength(18);
    expect(LEAVES.filter((leaf) => leaf.petal)).toHaveLength(6);
    const petal = leafStyle(3);
    expect([petal.width, petal.height]).toEqual([0.6 * petal.size, 0.45 * petal.size]);
    const leaf = leafStyle(4);
    expect([leaf.width, leaf.height]).toEqual([leaf.size, leaf.size]);
  });
});

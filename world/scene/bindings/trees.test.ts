import { describe, expect, it } from 'vitest';
import { swayFrame } from './trees';

describe('a swaying tree', () => {
  it('goes back and forth through its nine frames without repeating an end', () => {
    expect(Array.from({ length: 18 }, (_, step) => swayFrame(step, 9))).toEqual([0, 1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1]);
  });
});

import { describe, expect, it } from 'vitest';
import { forestPresent } from './forestPresence';

describe('forest presence', () => {
  // Golden vectors worked out by hand from the hash, so every client agrees.
  it.each([
    ['forest_rock', 'forest_rock', 0, true],
    ['forest_rock', 'forest_rock_1', 0, true],
    ['forest_rock', 'forest_rock_1', 1, false],
    ['forest_rock', 'rock_7', 12, true],
    ['forest_rock', 'rock_12', 365, false],
    ['forest_pebbles', 'pebbles', 0, true],
    ['forest_pebbles', 'pebbles_3', 5, false],
    ['forest_pebbles', 'pebbles_3', 6, true],
    ['forest_pebbles', 'pebbles_42', 100, false],
  ] as const)('%s %s on day %i → %s', (kind, id, day, present) => {
    expect(forestPresent(kind, id, day)).toBe(present);
  });

  it('treats negative and fractional days as their floor clamped at 0', () => {
    expect(forestPresent('forest_rock', 'r5', -3)).toBe(forestPresent('forest_rock', 'r5', 0));
    expect(forestPresent('forest_pebbles', 'p3', 6.9)).toBe(forestPresent('forest_pebbles', 'p3', 6));
  });
});

import { describe, expect, it } from 'vitest';
import { START_FACING, facingToward, nextFacing, type FacingState } from './facing';

/** Runs a sequence of (dx, dy) frames and answers the facing after each. */
function play(frames: Array<[number, number]>, start: FacingState = START_FACING): string[] {
  const out: string[] = [];
  let state = start;
  for (const [dx, dy] of frames) {
    state = nextFacing(state, dx, dy);
    out.push(state.facing);
  }
  return out;
}

describe('four-way facing', () => {
  it.each([
    ['standing keeps the start facing', [[0, 0]], ['down']],
    ['one axis faces along it', [[1, 0], [-1, 0], [0, -1]], ['right', 'left', 'up']],
    ['holding right then pressing up faces up while moving diagonally', [[1, 0], [1, -1], [1, -1]], ['right', 'up', 'up']],
    ['holding up then pressing right faces right', [[0, -1], [1, -1]], ['up', 'right']],
    ['letting go of up while right is held faces right again', [[1, 0], [1, -1], [1, 0]], ['right', 'up', 'right']],
    ['both pressed in one frame keep the preferred axis (y at start)', [[1, 1]], ['down']],
    ['stopping keeps the last facing', [[-1, 0], [0, 0]], ['left', 'left']],
    ['a re-press of the held-through axis takes over', [[1, 0], [1, -1], [0, -1], [1, -1]], ['right', 'up', 'up', 'right']],
  ] as Array<[string, Array<[number, number]>, string[]]>)('%s', (_name, frames, expected) => {
    expect(play(frames)).toEqual(expected);
  });

  it('turns toward the larger offset', () => {
    expect([facingToward(3, 1), facingToward(-3, 2), facingToward(1, -2), facingToward(0, 0)]).toEqual(['right', 'left', 'up', 'down']);
  });
});

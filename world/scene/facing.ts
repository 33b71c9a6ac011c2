// Four-way facing from an eight-way direction. The axis pressed most recently wins while both are held;
// with one axis held the facing follows that axis, so letting go of one key never leaves the player
// walking sideways while facing up.

import type { Facing } from '../../model/character/facing';

export type Axis = 'x' | 'y';

export interface FacingState {
  facing: Facing;
  preferred: Axis;
  lastX: number;
  lastY: number;
}

export const START_FACING: FacingState = Object.freeze({ facing: 'down', preferred: 'y', lastX: 0, lastY: 0 });

const axisFacing = (axis: Axis, dx: number, dy: number): Facing =>
  axis === 'x' ? (dx < 0 ? 'left' : 'right') : dy < 0 ? 'up' : 'down';

/** The next facing state for this frame's direction (each component −1, 0 or 1). */
export function nextFacing(state: FacingState, dx: number, dy: number): FacingState {
  const x = Math.sign(dx);
  const y = Math.sign(dy);
  const newX = x !== 0 && state.lastX === 0;
  const newY = y !== 0 && state.lastY === 0;
  let preferred = state.preferred;
  if (newX && !newY) preferred = 'x';
  else if (newY && !newX) preferred = 'y';
  let facing = state.facing;
  if (x !== 0 && y !== 0) facing = axisFacing(preferred, x, y);
  else if (x !== 0) facing = axisFacing('x', x, y);
  else if (y !== 0) facing = axisFacing('y', x, y);
  return { facing, preferred, lastX: x, lastY: y };
}

export const FACING_VECTOR: Readonly<Record<Facing, { x: number; y: number }>> = Object.freeze({
  down: { x: 0, y: 1 },
  up: { x: 0, y: -1 },
  left: { x: -1, y: 0 },
  right: { x: 1, y: 0 },
});

/** The facing toward an offset: the larger of the horizontal and vertical parts decides. */
export function facingToward(dx: number, dy: number): Facing {
  if (Math.abs(dx) > Math.abs(dy)) return dx < 0 ? 'left' : 'right';
  return dy < 0 ? 'up' : 'down';
}

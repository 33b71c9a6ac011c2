// The drawn resident's motion between the planner's positions: a glide offset that decays, held while
// talking, and the facing and animation that follow. Pure, so the scene only draws what this answers.
import type { Facing } from '../../model/character/facing';
import type { ResidentState } from '../../model/residents/planner';

export const OFFSET_HALF_LIFE_MS = 220;
export const HOLD_RELEASE_MS = 1200;
export const MAX_DELTA_MS = 250;
export const FADE_MS = 300;

export interface Motion {
  /** Drawn feet minus the planned feet, world px. */
  offset: { x: number; y: number };
  /** Drawn feet while held. */
  heldAt: { x: number; y: number } | null;
  /** Facing while held (toward the player). */
  heldFacing: Facing | null;
  /** Scene time the hold lets go, once the talk has ended. */
  releaseAt: number | null;
}

export const stillMotion = (): Motion => ({ offset: { x: 0, y: 0 }, heldAt: null, heldFacing: null, releaseAt: null });

export interface Frame {
  x: number;
  y: number;
  facing: Facing;
  walking: boolean;
}

/** The facing toward an offset with a 1 px dead zone; null inside it. */
export function facingTo(dx: number, dy: number): Facing | null {
  if (Math.abs(dx) <= 1 && Math.abs(dy) <= 1) return null;
  if (Math.abs(dx) >= Math.abs(dy)) return dx < 0 ? 'left' : 'right';
  return dy < 0 ? 'up' : 'down';
}

/**
 * One frame: `target` is the planned feet (world px), `paused` whether the interface holds the world.
 * A held resident stands facing the player until 1,200 ms after the talk, then glides back.
 */
export function step(m: Motion, state: ResidentState, target: { x: number; y: number }, time: number, delta: number, paused: boolean, tile: number): Frame {
  if (m.heldAt) {
    if (paused) m.releaseAt = null;
    else m.releaseAt ??= time + HOLD_RELEASE_MS;
    if (m.releaseAt === null || time < m.releaseAt) return { x: m.heldAt.x, y: m.heldAt.y, facing: m.heldFacing ?? state.facing, walking: false };
    m.offset = { x: m.heldAt.x - target.x, y: m.heldAt.y - target.y };
    m.heldAt = null;
    m.heldFacing = null;
    m.releaseAt = null;
  }
  const d = Math.min(delta, MAX_DELTA_MS);
  const k = 0.5 ** (d / OFFSET_HALF_LIFE_MS);
  let ox = Math.abs(m.offset.x * k) < 0.5 ? 0 : m.offset.x * k;
  let oy = Math.abs(m.offset.y * k) < 0.5 ? 0 : m.offset.y * k;
  if (Math.hypot(ox, oy) > 8 * tile) ox = oy = 0;
  m.offset = { x: ox, y: oy };
  const gliding = ox !== 0 || oy !== 0;
  const facing = gliding && !state.moving ? (facingTo(-ox, -oy) ?? state.facing) : state.facing;
  return { x: target.x + ox, y: target.y + oy, facing, walking: state.moving || Math.hypot(ox, oy) > 0.25 * tile };
}

/** Holds the resident where it is drawn, facing the player's feet. */
export function hold(m: Motion, drawnAt: { x: number; y: number }, playerFeet: { x: number; y: number }, fallback: Facing): void {
  m.heldAt = { ...drawnAt };
  m.heldFacing = facingTo(playerFeet.x - drawnAt.x, playerFeet.y - drawnAt.y) ?? fallback;
  m.releaseAt = null;
}

/** Distance from a point to the nearest point of a rectangle. */
export function distanceToRect(p: { x: number; y: number }, r: { x: number; y: number; w: number; h: number }): number {
  const dx = Math.max(r.x - p.x, 0, p.x - (r.x + r.w));
  const dy = Math.max(r.y - p.y, 0, p.y - (r.y + r.h));
  return Math.hypot(dx, dy);
}

export const TALK_REACH_TILES = 2.5;

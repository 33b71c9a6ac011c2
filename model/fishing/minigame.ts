// The reeling game as a pure step: the catcher bar the player holds up against gravity, the fish that
// wanders the gauge by its nature and difficulty, and the tube that fills while the bar covers the fish.
// The scene calls `stepReel` once a frame with the frame's length and whether the player holds; all
// randomness comes from the source handed in, so a scripted run is exact.
import type { RandomSource } from '../rules/hooks';
import type { Archetype } from './fishTable';

export const REEL = {
  gravity: 1.35,
  lift: 3,
  maxSpeed: 1.6,
  friction: 0.12,
  bounce: 0.22,
  progressStart: 0.3,
  gain: 0.15,
  decay: 0.05,
  stepsPerSecond: 60,
  gauge: 568,
  difficultyBase: 5,
  difficultyScale: 8.5,
  retargetOdds: 4000,
  restlessOdds: 2000,
  dartOdds: 1000,
  hop: { min: 50, max: 100 },
  arrivedWithin: 3,
  easing: { min: 10, max: 30 },
  smoothing: 5,
  driftStep: 0.01,
  driftCap: 1.5,
  timeLimitMs: 45_000,
  quickCatchMs: 12_000,
  maxDeltaMs: 100,
} as const;

export interface ReelSetup {
  archetype: Archetype;
  difficulty: number;
  rodLevel: number;
}

export interface ReelState {
  readonly setup: ReelSetup;
  /** 0 top … 1 bottom. */
  catcher: number;
  catcherSpeed: number;
  /** Fish position in gauge units (0 … 568). */
  fish: number;
  fishSpeed: number;
  drift: number;
  target: number | null;
  progress: number;
  elapsedMs: number;
  hooked: boolean;
  perfect: boolean;
  outcome: 'playing' | 'caught' | 'escaped';
}

/** The catcher's height as a share of the gauge: longer with a better rod. */
export const catcherHeight = (rodLevel: number): number => Math.min(0.45, 0.28 + 0.02 * (Math.max(1, rodLevel) - 1));

/** Rod level for the reel: one more every three fishing levels. */
export const rodLevelOf = (fishingLevel: number): number => 1 + Math.floor(Math.max(0, fishingLevel) / 3);

export function startReel(setup: ReelSetup): ReelState {
  return {
    setup, catcher: 0.5, catcherSpeed: 0, fish: REEL.gauge / 2, fishSpeed: 0, drift: 0, target: null,
    progress: REEL.progressStart, elapsedMs: 0, hooked: false, perfect: true, outcome: 'playing',
  };
}

const uniform = (random: RandomSource, a: number, b: number) => a + random() * (b - a);
/** An event of rate p per step happens within t steps. */
const happens = (random: RandomSource, p: number, t: number) => random() < 1 - Math.pow(1 - Math.min(1, p), t);
const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

function moveCatcher(s: ReelState, dt: number, holding: boolean): void {
  const h = catcherHeight(s.setup.rodLevel);
  let v = s.catcherSpeed + (REEL.gravity - (holding ? REEL.lift : 0)) * dt;
  v *= Math.pow(REEL.friction, dt);
  v = clamp(v, -REEL.maxSpeed, REEL.maxSpeed);
  let pos = s.catcher + v * dt;
  const top = h / 2;
  const bottom = 1 - h / 2;
  if (pos < top) {
    pos = top;
    if (v < 0) v *= -REEL.bounce;
  } else if (pos > bottom) {
    pos = bottom;
    if (v > 0) v *= -REEL.bounce;
  }
  s.catcher = pos;
  s.catcherSpeed = v;
}

function moveFish(s: ReelState, dt: number, random: RandomSource): void {
  const t = dt * REEL.stepsPerSecond;
  const n = REEL.difficultyBase + REEL.difficultyScale * clamp(s.setup.difficulty, 1, 10);
  const a = s.fish;
  if (happens(random, n / REEL.retargetOdds, t)) {
    s.target = a + uniform(random, -a, REEL.gauge - a) * Math.min(99, n + uniform(random, 10, 45)) / 100;
  }
  if (s.setup.archetype === 'floater') s.drift = Math.max(s.drift - REEL.driftStep * t, -REEL.driftCap);
  else if (s.setup.archetype === 'sinker') s.drift = Math.min(s.drift + REEL.driftStep * t, REEL.driftCap);
  if (s.target !== null && Math.abs(s.target - a) > REEL.arrivedWithin) {
    const ease = uniform(random, REEL.easing.min, REEL.easing.max) + 100 - Math.min(100, n);
    s.fishSpeed += ((s.target - a) / ease - s.fishSpeed) * (1 - Math.pow(1 - 1 / REEL.smoothing, t));
  } else if (happens(random, n / REEL.restlessOdds, t)) {
    s.target = a + (random() < 0.5 ? -1 : 1) * uniform(random, REEL.hop.min, REEL.hop.max);
  } else s.target = null;
  if (s.setup.archetype === 'darter' && happens(random, n / REEL.dartOdds, t)) {
    s.target = a + (random() < 0.5 ? -1 : 1) * uniform(random, REEL.hop.min, REEL.hop.max + 2 * n);
  }
  if (s.target !== null) s.target = clamp(s.target, 0, REEL.gauge);
  let next = a + (s.fishSpeed + s.drift) * t;
  if (next <= 0 || next >= REEL.gauge) {
    next = clamp(next, 0, REEL.gauge);
    s.fishSpeed = 0;
  }
  s.fish = next;
}

/** One frame of the reel: a new state (the old one is left alone). */
export function stepReel(previous: ReelState, deltaMs: number, holding: boolean, random: RandomSource): ReelState {
  if (previous.outcome !== 'playing') return previous;
  const s: ReelState = { ...previous };
  const dt = clamp(deltaMs, 0, REEL.maxDeltaMs) / 1000;
  s.elapsedMs += dt * 1000;
  moveCatcher(s, dt, holding);
  moveFish(s, dt, random);
  s.hooked = Math.abs(s.fish / REEL.gauge - s.catcher) <= catcherHeight(s.setup.rodLevel) / 2;
  if (!s.hooked) s.perfect = false;
  s.progress = clamp(s.progress + (s.hooked ? REEL.gain : -REEL.decay) * dt, 0, 1);
  if (s.progress >= 1) s.outcome = 'caught';
  else if (s.progress <= 0 || s.elapsedMs >= REEL.timeLimitMs) s.outcome = 'escaped';
  return s;
}

/** Stars of a catch: three when the bar never left the fish, two when quick, else one. */
export const starsOf = (s: Pick<ReelState, 'perfect' | 'elapsedMs'>): number => (s.perfect ? 3 : s.elapsedMs <= REEL.quickCatchMs ? 2 : 1);

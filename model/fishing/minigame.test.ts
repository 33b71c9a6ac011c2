import { describe, expect, it } from 'vitest';
import { mulberry32 } from '../../common/hash';
import { catcherHeight, REEL, rodLevelOf, starsOf, startReel, stepReel, type ReelSetup, type ReelState } from './minigame';

const FRAME_MS = 1000 / 60;

/** Plays frames until the round ends (or the cap), holding as the controller says. */
function play(setup: ReelSetup, hold: (s: ReelState) => boolean, seed = 7, capMs = 60_000): { end: ReelState; minProgress: number } {
  const random = mulberry32(seed).next;
  let s = startReel(setup);
  let minProgress = s.progress;
  for (let t = 0; t < capMs && s.outcome === 'playing'; t += FRAME_MS) {
    s = stepReel(s, FRAME_MS, hold(s), random);
    minProgress = Math.min(minProgress, s.progress);
  }
  return { end: s, minProgress };
}

/** Keeps the bar under the fish: lift while the bar is below it, let it fall while above. */
const follow = (s: ReelState) => s.catcher > s.fish / REEL.gauge;

describe('the reel', () => {
  it.each<[string, ReelSetup]>([
    ['an easy floater', { archetype: 'floater', difficulty: 1, rodLevel: 1 }],
    ['a middling sinker', { archetype: 'sinker', difficulty: 5, rodLevel: 2 }],
  ])('a hold that follows %s fills the tube', (_name, setup) => {
    const { end } = play(setup, follow);
    expect(end.outcome).toBe('caught');
    expect(end.progress).toBe(1);
    expect(end.elapsedMs).toBeLessThan(REEL.timeLimitMs);
  });

  it('letting go drops the bar to the bottom and empties the tube', () => {
    const { end } = play({ archetype: 'floater', difficulty: 3, rodLevel: 1 }, () => false);
    expect(end.outcome).toBe('escaped');
    expect(end.progress).toBe(0);
    expect(end.catcher).toBeCloseTo(1 - catcherHeight(1) / 2);
    expect(end.perfect).toBe(false);
  });

  it('holding all the time pins the bar to the top without passing it', () => {
    let s = startReel({ archetype: 'darter', difficulty: 1, rodLevel: 1 });
    const random = mulberry32(3).next;
    for (let i = 0; i < 180; i++) s = stepReel(s, FRAME_MS, true, random);
    expect(s.catcher).toBeCloseTo(catcherHeight(1) / 2);
    expect(s.catcherSpeed).toBeGreaterThanOrEqual(-REEL.maxSpeed);
  });

  it('takes no frame longer than 100 ms and changes nothing once over', () => {
    const s = startReel({ archetype: 'floater', difficulty: 1, rodLevel: 1 });
    expect(stepReel(s, 5000, false, () => 0.5).elapsedMs).toBe(100);
    const over = { ...s, outcome: 'caught' as const };
    expect(stepReel(over, FRAME_MS, true, () => 0.5)).toBe(over);
  });

  it('runs out of time at 45 s even while the tube holds', () => {
    // the bar is away from the fish with the tube half full: time alone ends the round
    let s: ReelState = { ...startReel({ archetype: 'darter', difficulty: 1, rodLevel: 1 }), progress: 0.5, elapsedMs: REEL.timeLimitMs - 10 };
    s = stepReel({ ...s, catcher: 0.1 }, 20, false, () => 0.999);
    expect(s.outcome).toBe('escaped');
  });

  it.each([
    [{ perfect: true, elapsedMs: 40_000 }, 3],
    [{ perfect: false, elapsedMs: 12_000 }, 2],
    [{ perfect: false, elapsedMs: 12_001 }, 1],
  ])('gives %j %i stars', (round, stars) => expect(starsOf(round)).toBe(stars));

  it('grows the bar with the rod, up to its cap', () => {
    expect([0, 2, 3, 9, 30].map(rodLevelOf)).toEqual([1, 1, 2, 4, 11]);
    expect([1, 4, 20].map(catcherHeight)).toEqual([0.28, expect.closeTo(0.34), 0.45]);
  });
});

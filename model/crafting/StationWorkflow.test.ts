import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { COOK_TIMING, CRAFT_TIMING, StationWorkflow } from './StationWorkflow';

describe('the station working moment', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('works for 900 ms with its sounds, shows done for 1100 ms after a success, then idles', () => {
    const sounds: number[] = [];
    const workflow = new StationWorkflow(CRAFT_TIMING, undefined, () => sounds.push(Date.now()));
    const start = Date.now();
    const perform = vi.fn(() => true);
    expect(workflow.press(perform)).toBe(true);
    expect(workflow.press(perform)).toBe(false);
    vi.advanceTimersByTime(899);
    expect([workflow.getSnapshot(), perform.mock.calls.length]).toEqual(['working', 0]);
    vi.advanceTimersByTime(1);
    expect([workflow.getSnapshot(), perform.mock.calls.length]).toEqual(['done', 1]);
    expect(sounds.map((t) => t - start)).toEqual([0, 300, 600]);
    vi.advanceTimersByTime(1100);
    expect(workflow.getSnapshot()).toBe('idle');
  });

  it('goes straight back to idle after a failure, and closing cancels the pending action', () => {
    const failed = new StationWorkflow(COOK_TIMING);
    failed.press(() => false);
    vi.advanceTimersByTime(900);
    expect(failed.getSnapshot()).toBe('idle');
    const closed = new StationWorkflow(COOK_TIMING);
    const perform = vi.fn(() => true);
    closed.press(perform);
    vi.advanceTimersByTime(500);
    closed.cancel();
    vi.advanceTimersByTime(5000);
    expect([closed.getSnapshot(), perform.mock.calls.length]).toEqual(['idle', 0]);
  });
});

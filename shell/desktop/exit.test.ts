import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ExitSteps, LAST_SAVE_LIMIT_MS } from './exit';
import { systemScheduler } from '../../common/timers';

describe('ExitSteps', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('waits for every registered save, and only the ones still registered', async () => {
    const steps = new ExitSteps(systemScheduler, vi.fn());
    const saved: string[] = [];
    steps.beforeExit(async () => {
      await new Promise((r) => setTimeout(r, 1000));
      saved.push('farm');
    });
    const remove = steps.beforeExit(async () => void saved.push('gone'));
    remove();
    const done = steps.exit();
    await vi.advanceTimersByTimeAsync(1000);
    await done;
    expect(saved).toEqual(['farm']);
  });

  it('gives up on a hanging save after 3 s and logs a failing one', async () => {
    const warn = vi.fn();
    const steps = new ExitSteps(systemScheduler, warn);
    steps.beforeExit(() => new Promise(() => {}));
    let finished = false;
    const done = steps.exit().then(() => (finished = true));
    await vi.advanceTimersByTimeAsync(LAST_SAVE_LIMIT_MS - 1);
    expect(finished).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    await done;

    const failing = new ExitSteps(systemScheduler, warn);
    failing.beforeExit(() => Promise.reject(new Error('offline')));
    await failing.exit();
    expect(warn).toHaveBeenCalledWith('[desktop] last save failed', expect.any(Error));
  });

  it('tells the exit listeners once however often the window is closed', async () => {
    const steps = new ExitSteps(systemScheduler, vi.fn());
    const told = vi.fn();
    steps.onExit(told);
    await steps.exit();
    await steps.exit();
    expect(told).toHaveBeenCalledTimes(1);
  });
});

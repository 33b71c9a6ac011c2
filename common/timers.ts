// Every timer and clock reading in the model goes through a scheduler so that tests drive time themselves.

export type TimerHandle = unknown;

/** The time source and timers a store uses; `systemScheduler` in the program, a fake in tests. */
export interface Scheduler {
  /** Milliseconds since 1970 on this device. */
  now(): number;
  setInterval(callback: () => void, ms: number): TimerHandle;
  clearInterval(handle: TimerHandle): void;
  setTimeout(callback: () => void, ms: number): TimerHandle;
  clearTimeout(handle: TimerHandle): void;
}

/** The platform's clock and timers, looked up at call time (so test fake timers replace them). */
export const systemScheduler: Scheduler = {
  now: () => Date.now(),
  setInterval: (callback, ms) => globalThis.setInterval(callback, ms),
  clearInterval: (handle) => globalThis.clearInterval(handle as ReturnType<typeof globalThis.setInterval>),
  setTimeout: (callback, ms) => globalThis.setTimeout(callback, ms),
  clearTimeout: (handle) => globalThis.clearTimeout(handle as ReturnType<typeof globalThis.setTimeout>),
};

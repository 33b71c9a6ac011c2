// The program's clocks, made together so that they share one scheduler.

import { systemScheduler, type Scheduler } from '../../common/timers';
import { ClockSource } from './ClockSource';
import { FarmClock, startDeviceCounting } from './FarmClock';
import { GameCalendar } from './GameCalendar';
import { SharedCalendar } from './SharedCalendar';

export interface Clocks {
  farmClock: FarmClock;
  sharedCalendar: SharedCalendar;
  clockSource: ClockSource;
  gameCalendar: GameCalendar;
  /** Starts device counting of farm time (only while the server does not keep the clock); returns its stopper. */
  startDeviceCounting(): () => void;
  /** Stops every timer the clocks started. */
  dispose(): void;
}

/** Creates the clocks and starts the shared calendar's one-second tick. */
export function createClocks(scheduler: Scheduler = systemScheduler): Clocks {
  const farmClock = new FarmClock();
  const sharedCalendar = new SharedCalendar(scheduler);
  const clockSource = new ClockSource(farmClock, sharedCalendar, scheduler);
  const gameCalendar = new GameCalendar(farmClock, sharedCalendar, clockSource);
  sharedCalendar.start();
  const stoppers: Array<() => void> = [];
  return {
    farmClock,
    sharedCalendar,
    clockSource,
    gameCalendar,
    startDeviceCounting() {
      const stop = startDeviceCounting(farmClock, scheduler);
      stoppers.push(stop);
      return stop;
    },
    dispose() {
      for (const stop of stoppers.splice(0)) stop();
      sharedCalendar.stop();
      clockSource.dispose();
      gameCalendar.dispose();
    },
  };
}

// Which clock the screen shows: the farm clock, or the town clock while the world shows a shared map.

import { callEach, EventSet, type Listener, type ReadableStore, type Unsubscribe } from '../../common/store';
import { systemScheduler, type Scheduler, type TimerHandle } from '../../common/timers';
import { text } from '../../common/text';
import type { ClockSnapshot, FarmClock } from './FarmClock';
import type { SharedCalendar } from './SharedCalendar';
import { townClockSnapshot } from './townClock';

export type ClockSourceKind = 'farm' | 'town';

/** Marks town time on the clock display. */
export const TOWN_TIME_LABEL = text('เวลาเมือง', 'Town time');

export const TOWN_TICK_MS = 1000;

/**
 * Follows the store contract, but forwards the farm clock while the source is `farm`; while it is `town`
 * and someone listens, a one-second timer recomputes the town time and notifies when hour or minute moved.
 */
export class ClockSource implements ReadableStore<ClockSnapshot> {
  private source: ClockSourceKind = 'farm';
  private townSnapshot: ClockSnapshot | null = null;
  private townTimer: TimerHandle | null = null;
  private farmUnsubscribe: Unsubscribe | null = null;
  private readonly listeners = new Set<Listener>();
  private readonly sourceChanges = new EventSet<ClockSourceKind>();

  constructor(
    private readonly farm: FarmClock,
    private readonly calendar: SharedCalendar,
    private readonly scheduler: Scheduler = systemScheduler,
  ) {
    this.getSnapshot = this.getSnapshot.bind(this);
    this.subscribe = this.subscribe.bind(this);
  }

  getSource(): ClockSourceKind {
    return this.source;
  }

  setSource(source: ClockSourceKind): void {
    if (source === this.source) return;
    this.source = source;
    this.townSnapshot = null;
    this.updateTownTimer();
    callEach(this.listeners);
    this.sourceChanges.emit(source);
  }

  /** For the game calendar: told after every source change, without keeping the town timer alive. */
  onSourceChange(callback: (source: ClockSourceKind) => void): Unsubscribe {
    return this.sourceChanges.add(callback);
  }

  getSnapshot(): ClockSnapshot {
    if (this.source === 'farm') return this.farm.getSnapshot();
    this.townSnapshot ??= this.computeTown();
    return this.townSnapshot;
  }

  subscribe(listener: Listener): Unsubscribe {
    this.listeners.add(listener);
    this.farmUnsubscribe ??= this.farm.subscribe(() => {
      if (this.source === 'farm') callEach(this.listeners);
    });
    this.updateTownTimer();
    return () => {
      this.listeners.delete(listener);
      if (this.listeners.size === 0) {
        this.farmUnsubscribe?.();
        this.farmUnsubscribe = null;
      }
      this.updateTownTimer();
    };
  }

  /** Stops the town timer and lets go of the farm clock. */
  dispose(): void {
    this.listeners.clear();
    this.farmUnsubscribe?.();
    this.farmUnsubscribe = null;
    this.updateTownTimer();
  }

  private computeTown(): ClockSnapshot {
    return townClockSnapshot(this.calendar.now(), this.calendar.getSnapshot().dayIndex);
  }

  private updateTownTimer(): void {
    const wanted = this.source === 'town' && this.listeners.size > 0;
    if (wanted && this.townTimer === null) {
      this.townTimer = this.scheduler.setInterval(() => this.tickTown(), TOWN_TICK_MS);
    } else if (!wanted && this.townTimer !== null) {
      this.scheduler.clearInterval(this.townTimer);
      this.townTimer = null;
    }
  }

  private tickTown(): void {
    const next = this.computeTown();
    const previous = this.townSnapshot;
    if (previous && previous.hours === next.hours && previous.minutes === next.minutes) return;
    this.townSnapshot = next;
    callEach(this.listeners);
  }
}

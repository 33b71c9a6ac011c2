// The short working moment of the crafting and cooking dialogs: press → working (with sounds) → the action →
// done for a moment on success → idle. Closing the dialog cancels whatever is pending.

import { Store } from '../../common/store';
import { systemScheduler, type Scheduler, type TimerHandle } from '../../common/timers';

export type WorkflowState = 'idle' | 'working' | 'done';

export interface WorkflowTiming {
  readonly workMs: number;
  readonly soundsAt: readonly number[];
  readonly doneMs: number;
}

export const CRAFT_TIMING: WorkflowTiming = { workMs: 900, soundsAt: [0, 300, 600], doneMs: 1100 };
export const COOK_TIMING: WorkflowTiming = { workMs: 900, soundsAt: [0, 350, 700], doneMs: 1100 };

export class StationWorkflow extends Store<WorkflowState> {
  private state: WorkflowState = 'idle';
  private timers: TimerHandle[] = [];

  constructor(
    private readonly timing: WorkflowTiming,
    private readonly scheduler: Scheduler = systemScheduler,
    private readonly playSound: (index: number) => void = () => {},
  ) {
    super();
  }

  protected buildSnapshot(): WorkflowState {
    return this.state;
  }

  /** Starts the working moment; `perform` runs at its end and answers whether anything was made. */
  press(perform: () => boolean): boolean {
    if (this.state !== 'idle') return false;
    this.set('working');
    this.timing.soundsAt.forEach((at, index) => {
      if (at === 0) this.playSound(index);
      else this.later(at, () => this.playSound(index));
    });
    this.later(this.timing.workMs, () => {
      if (perform()) {
        this.set('done');
        this.later(this.timing.doneMs, () => this.set('idle'));
      } else {
        this.set('idle');
      }
    });
    return true;
  }

  /** The dialog closed: pending sounds and the pending action are dropped. */
  cancel(): void {
    for (const timer of this.timers) this.scheduler.clearTimeout(timer);
    this.timers = [];
    this.set('idle');
  }

  private later(ms: number, callback: () => void): void {
    const timer = this.scheduler.setTimeout(() => {
      this.timers = this.timers.filter((t) => t !== timer);
      callback();
    }, ms);
    this.timers.push(timer);
  }

  private set(state: WorkflowState): void {
    if (state === this.state) return;
    this.state = state;
    this.changed();
  }
}

// Leaving the program: the window's close (its button, the window manager, the launcher's ✕) and the
// installer's restart. Whatever is open registers its last save here; closing runs them all once and
// waits at most 3 s, so a save that hangs never keeps the window open.
import { systemScheduler, type Scheduler } from '../../common/timers';

export const LAST_SAVE_LIMIT_MS = 3000;

export type SaveStep = () => Promise<void>;

export class ExitSteps {
  private readonly steps = new Set<SaveStep>();
  private readonly exitListeners = new Set<() => void>();
  private exited = false;

  constructor(
    private readonly scheduler: Scheduler = systemScheduler,
    private readonly warn: (message: string, error: unknown) => void = console.warn,
  ) {}

  /** A save to run before the program ends (the running game's farm); the answer removes it. */
  beforeExit(step: SaveStep): () => void {
    this.steps.add(step);
    return () => this.steps.delete(step);
  }

  /** Told once, when the program is about to end. */
  onExit(listener: () => void): () => void {
    this.exitListeners.add(listener);
    return () => this.exitListeners.delete(listener);
  }

  /** Every registered save, together, waiting at most 3 s; a failure is logged and never stops the exit. */
  async runSaves(): Promise<void> {
    let timer: unknown;
    const limit = new Promise<void>((resolve) => {
      timer = this.scheduler.setTimeout(resolve, LAST_SAVE_LIMIT_MS);
    });
    const saves = Promise.all([...this.steps].map((step) => step())).then(
      () => undefined,
      (error: unknown) => this.warn('[desktop] last save failed', error),
    );
    try {
      await Promise.race([saves, limit]);
    } finally {
      this.scheduler.clearTimeout(timer);
    }
  }

  /** The close handling: the exit listeners once, then the saves. */
  async exit(): Promise<void> {
    if (!this.exited) {
      this.exited = true;
      for (const listener of [...this.exitListeners]) {
        try {
          listener();
        } catch (error) {
          this.warn('[desktop] exit listener failed', error);
        }
      }
    }
    await this.runSaves();
  }
}

/** The page's one set of exit steps. */
export const exitSteps = new ExitSteps();

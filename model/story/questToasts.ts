// Quest toasts wait their turn: one every 2.3 s, in the order they happened, so a burst of objectives and a
// completion are each read. A completion drops its own quest's objective toasts still waiting (it says more).
import type { Text } from '../../common/text';

export const QUEST_TOAST_MS = 2300;

export interface QuestToast {
  quest: string;
  kind: 'started' | 'objective' | 'completed';
  message: Text;
}

export interface ToastTimer {
  set(run: () => void, ms: number): unknown;
  clear(handle: unknown): void;
}

const realTimer: ToastTimer = { set: (run, ms) => setTimeout(run, ms), clear: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>) };

export class QuestToasts {
  private readonly waiting: QuestToast[] = [];
  /** The timer of the toast on show; while it runs the next one waits. */
  private showing: unknown = null;

  constructor(
    private readonly show: (message: Text) => void,
    private readonly timer: ToastTimer = realTimer,
  ) {}

  push(toast: QuestToast): void {
    if (toast.kind === 'completed') {
      const kept = this.waiting.filter((w) => w.quest !== toast.quest || w.kind !== 'objective');
      this.waiting.splice(0, this.waiting.length, ...kept);
    }
    this.waiting.push(toast);
    if (this.showing === null) this.next();
  }

  private next(): void {
    const toast = this.waiting.shift();
    if (!toast) {
      this.showing = null;
      return;
    }
    this.show(toast.message);
    this.showing = this.timer.set(() => this.next(), QUEST_TOAST_MS);
  }

  dispose(): void {
    if (this.showing !== null) this.timer.clear(this.showing);
    this.showing = null;
    this.waiting.length = 0;
  }
}

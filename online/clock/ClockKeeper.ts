// The farm clock's keeper. Offline the device counts farm time; while the server keeps the clock the device
// may only run it forward for a lease after the server's last answer, so a farm played on two devices, or
// reopened after a pause, never runs ahead of the server and never goes back. A night slept is reported to
// the server, which moves the farm to the next morning.
import { isNotOffered } from '../backend/errors';
import { systemScheduler, type Scheduler, type TimerHandle } from '../../common/timers';
import { FARM_DAY_END, MAX_COUNTED_GAP_MS, type FarmClock } from '../../model/clock/FarmClock';

export const TICK_MS = 1000;
export const BEAT_MS = 30_000;
export const DEFAULT_LEASE_MS = 90_000;
/** A request unanswered this long no longer holds back the next beat. */
export const BEAT_TIMEOUT_MS = 10_000;
/** A device at most this many minutes ahead of the server keeps its minute (no visible jump back). */
const AHEAD_KEPT_MINUTES = 2;

export interface ClockAnswer {
  day: number;
  minute: number;
  leaseMs: number;
}

/** The clock procedures as the keeper calls them (the backend client's rpc). */
export interface ClockBackend {
  rpc(procedure: string, args: Record<string, unknown>): PromiseLike<{ data: unknown; error: unknown }>;
}

interface Anchor extends ClockAnswer {
  at: number;
}

export interface ClockKeeperOptions {
  clock: FarmClock;
  scheduler?: Scheduler;
  logger?: Pick<Console, 'info' | 'warn'>;
  /** Where the page's return (visible again, online, shown) is heard; none in tests that do not need it. */
  page?: Pick<EventTarget, 'addEventListener' | 'removeEventListener'> & { visibilityState?: string };
}

/** Reads a clock answer: `day` and `minute` must be numbers; `leaseMs` defaults to 90 s. */
export function readClockAnswer(procedure: string, raw: unknown): ClockAnswer {
  const value = (Array.isArray(raw) ? raw[0] : raw) as Record<string, unknown> | null;
  const day = typeof value?.day === 'string' ? Number(value.day) : value?.day;
  const minute = typeof value?.minute === 'string' ? Number(value.minute) : value?.minute;
  if (typeof day !== 'number' || !Number.isFinite(day) || typeof minute !== 'number' || !Number.isFinite(minute)) {
    throw new Error(`${procedure}: no clock in the answer`);
  }
  const lease = Number(value?.leaseMs);
  return { day: Math.floor(day), minute, leaseMs: Number.isFinite(lease) && lease > 0 ? lease : DEFAULT_LEASE_MS };
}

export class ClockKeeper {
  private backend: ClockBackend | null = null;
  private onAhead: (day: number) => void = () => undefined;
  private anchor: Anchor | null = null;
  private lastLook: number;
  private pendingSleep: number | null = null;
  private beating = false;
  private timers: TimerHandle[] = [];
  private again: TimerHandle | null = null;
  private readonly scheduler: Scheduler;
  private readonly log: Pick<Console, 'info' | 'warn'>;
  private readonly onReturn = () => {
    if (this.options.page?.visibilityState === 'hidden') return;
    this.tick();
    void this.beat();
  };

  constructor(private readonly options: ClockKeeperOptions) {
    this.scheduler = options.scheduler ?? systemScheduler;
    this.log = options.logger ?? console;
    this.lastLook = this.scheduler.now();
  }

  get serverKept(): boolean {
    return this.backend !== null;
  }

  /** After each load: the server's clock procedures (or none), and what to do when the server is a day ahead. */
  configure(backend: ClockBackend | null, onAhead: (day: number) => void = () => undefined): void {
    this.backend = backend;
    this.onAhead = onAhead;
    this.anchor = null;
    this.lastLook = this.scheduler.now();
    if (backend) void this.beat();
  }

  start(): void {
    if (this.timers.length) return;
    this.timers = [this.scheduler.setInterval(() => this.tick(), TICK_MS), this.scheduler.setInterval(() => void this.beat(), BEAT_MS)];
    for (const event of ['visibilitychange', 'online', 'pageshow']) this.options.page?.addEventListener(event, this.onReturn);
  }

  stop(): void {
    for (const timer of this.timers.splice(0)) this.scheduler.clearInterval(timer);
    if (this.again !== null) this.scheduler.clearTimeout(this.again);
    this.again = null;
    for (const event of ['visibilitychange', 'online', 'pageshow']) this.options.page?.removeEventListener(event, this.onReturn);
  }

  /** The player slept from day `fromDay` into the next. */
  slept(fromDay: number): void {
    if (!this.backend) {
      this.lastLook = this.scheduler.now();
      return;
    }
    this.pendingSleep = this.pendingSleep === null ? fromDay : Math.min(this.pendingSleep, fromDay);
    void this.beat();
  }

  /** A new game: the server's clock starts over too. */
  reset(): void {
    this.pendingSleep = null;
    this.anchor = null;
    this.lastLook = this.scheduler.now();
    const backend = this.backend;
    if (!backend) return;
    void this.ask(backend, 'farm_clock_reset', {}).then(
      (answer) => this.adopt(backend, answer),
      () => this.log.warn('[clock] could not reset the server clock'),
    );
  }

  /** One second: the device counts, or the clock follows the server's answer within its lease. */
  tick(): void {
    const now = this.scheduler.now();
    const { clock } = this.options;
    if (!this.backend || !this.anchor) {
      const elapsed = Math.min(MAX_COUNTED_GAP_MS, Math.max(0, now - this.lastLook));
      this.lastLook = now;
      if (!this.backend && !clock.isPaused) clock.advance((elapsed / 1000) * clock.timeMultiplier);
      return;
    }
    this.lastLook = now;
    const anchor = this.anchor;
    if (anchor.day !== clock.dayIndex) return;
    const allowed = Math.min(FARM_DAY_END, anchor.minute + Math.min(Math.max(0, now - anchor.at), anchor.leaseMs) / 1000);
    if (allowed > clock.minuteOfFarmDay) clock.syncTo(anchor.day, allowed);
  }

  /** Asks the server where the clock stands (or reports the pending sleep); one request at a time. */
  async beat(): Promise<void> {
    const backend = this.backend;
    if (!backend || this.beating) return;
    this.beating = true;
    const sleeping = this.pendingSleep;
    try {
      const answer = sleeping !== null ? await this.ask(backend, 'farm_clock_sleep', { p_from_day: sleeping }) : await this.ask(backend, 'farm_clock_beat', {});
      this.beating = false;
      this.adopt(backend, answer);
    } catch (error) {
      this.beating = false;
      if (backend !== this.backend) return;
      if (isNotOffered(error)) {
        this.log.info('[clock] the server does not keep the farm clock; counting on this device');
        this.configure(null, this.onAhead);
      } else {
        this.log.warn('[clock] could not reach the server');
      }
    }
  }

  private async ask(backend: ClockBackend, procedure: string, args: Record<string, unknown>): Promise<ClockAnswer> {
    let timer: TimerHandle | null = null;
    const timeout = new Promise<never>((_resolve, reject) => {
      timer = this.scheduler.setTimeout(() => reject(new Error(`${procedure}: no answer`)), BEAT_TIMEOUT_MS);
    });
    try {
      const { data, error } = await Promise.race([backend.rpc(procedure, args), timeout]);
      if (error) throw error;
      return readClockAnswer(procedure, data);
    } finally {
      if (timer !== null) this.scheduler.clearTimeout(timer);
    }
  }

  private adopt(backend: ClockBackend, answer: ClockAnswer): void {
    if (backend !== this.backend) return;
    const { clock } = this.options;
    if (this.pendingSleep !== null) {
      if (answer.day <= this.pendingSleep) return this.beatSoon();
      this.pendingSleep = null;
    }
    if (answer.day < clock.dayIndex) {
      // the device slept without the server hearing of it
      this.pendingSleep = clock.dayIndex - 1;
      return this.beatSoon();
    }
    this.anchor = { ...answer, at: this.scheduler.now() };
    if (answer.day > clock.dayIndex) {
      clock.syncTo(answer.day, answer.minute);
      this.onAhead(answer.day);
      return;
    }
    const ahead = clock.minuteOfFarmDay - answer.minute;
    if (ahead <= 0 || ahead > AHEAD_KEPT_MINUTES) clock.syncTo(answer.day, answer.minute);
    else this.anchor.minute = clock.minuteOfFarmDay;
  }

  private beatSoon(): void {
    if (this.again !== null) this.scheduler.clearTimeout(this.again);
    this.again = this.scheduler.setTimeout(() => {
      this.again = null;
      void this.beat();
    }, TICK_MS);
  }
}

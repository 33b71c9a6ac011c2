// The farm manager as the online loop sees it. The farm manager keeps its own unsaved mark, which only its
// device loop clears, so the adapter keeps the online one: unsaved = the change counter moved since the
// last write was taken (or a failed write put the mark back). Loads go through `adoptLoadedFarm`, with the
// load plan applied to the answer first (the device's plots or bag kept, the starter bag, empty plots).

import type { Text } from '../../common/text';
import { systemScheduler, type Scheduler } from '../../common/timers';
import type { SaveLoop } from '../../model/farm/deviceSave';
import type { FarmDocument, LoadOptions } from '../../model/farm/FarmManager';
import type { FarmDocumentWire, FarmLoadAnswer } from '../backend/farmClient';
import type { FarmSync, SyncFarm } from './FarmSync';
import type { LoadPlan } from './loadPlan';

export const STARTER_GOLD = 500;

/** The parts of `FarmManager` the adapter uses. */
export interface FarmManagerSeam {
  readonly journal: SyncFarm['journal'];
  readonly isLoaded: boolean;
  readonly changeCount: number;
  resetOwed: boolean;
  document(): FarmDocument;
  setEconomy(authority: boolean, protocol: number): void;
  adoptLoadedFarm(answer: Partial<FarmDocument> & { displayName?: unknown }, options: LoadOptions): void;
}

/** The skill store's part: the experience captured with a write, and adopting the server's answer to it. */
export interface SkillSeam {
  expSnapshot(): Record<string, number>;
  adopt(server: { exp?: Record<string, number>; professions?: readonly string[] }, sent: Record<string, number>): void;
}

/**
 * The save loop the farm manager holds. It forwards to the online loop; a stop asked while the farm adopts
 * a load (it stops its previous loop first, which is this one on a reload), or by the connect that has just
 * received this loop, does not stop the online loop.
 */
class LoopHandle implements SaveLoop {
  readonly kind = 'server';
  shielded = false;
  private shieldUntilNextTask = false;

  constructor(
    private readonly loop: () => FarmSync | null,
    private readonly changed: () => void,
    private readonly scheduler: Scheduler,
  ) {}

  schedule(): void {
    this.changed();
    this.loop()?.schedule();
  }

  flush(): Promise<void> {
    return this.loop()?.flush() ?? Promise.resolve();
  }

  pageHide(): void {
    this.loop()?.pageHide();
  }

  stop(): void {
    if (this.shielded || this.shieldUntilNextTask) return;
    this.loop()?.stop();
  }

  /** The connect that receives this handle may drop it at once as an older attempt; that is not a stop. */
  shieldFromConnect(): void {
    this.shieldUntilNextTask = true;
    this.scheduler.setTimeout(() => {
      this.shieldUntilNextTask = false;
    }, 0);
  }
}

export class FarmManagerAdapter implements SyncFarm {
  readonly handle: LoopHandle;
  private loop: FarmSync | null = null;
  private savedSeq: number;
  private forced = false;
  private since: number | null = null;
  private ownerId = '';

  constructor(
    private readonly farm: FarmManagerSeam,
    private readonly skills: SkillSeam | null,
    private readonly say: (text: Text) => void,
    private readonly scheduler: Scheduler = systemScheduler,
  ) {
    this.savedSeq = farm.changeCount;
    this.handle = new LoopHandle(() => this.loop, () => this.noteChange(), scheduler);
  }

  attach(loop: FarmSync, ownerId: string): void {
    this.loop = loop;
    this.ownerId = ownerId;
  }

  get journal(): SyncFarm['journal'] {
    return this.farm.journal;
  }

  get isLoaded(): boolean {
    return this.farm.isLoaded;
  }

  get changeCount(): number {
    return this.farm.changeCount;
  }

  get isDirty(): boolean {
    return this.forced || this.farm.changeCount !== this.savedSeq;
  }

  get unsavedSince(): number | null {
    return this.isDirty ? (this.since ?? this.scheduler.now()) : null;
  }

  private noteChange(): void {
    this.since ??= this.scheduler.now();
  }

  document(): FarmDocumentWire {
    return this.farm.document();
  }

  setEconomy(authority: boolean, protocol: number): void {
    this.farm.setEconomy(authority, protocol);
  }

  setDirty(dirty: boolean): void {
    if (dirty) {
      this.forced = true;
      this.since ??= this.scheduler.now();
      return;
    }
    this.forced = false;
    this.savedSeq = this.farm.changeCount;
    this.since = null;
  }

  adoptLoad(answer: FarmLoadAnswer, plan: LoadPlan): void {
    const local = this.farm.isLoaded || plan.keepLocal || plan.bag === 'local' ? this.farm.document() : null;
    let document: Partial<FarmDocument> & { displayName?: unknown } = {
      plots: answer.plots,
      inventory: answer.inventory,
      gold: typeof answer.gold === 'number' ? answer.gold : Number.NaN,
      lastProcessedDay: answer.lastProcessedDay as number,
      timeState: answer.timeState as FarmDocument['timeState'],
      house: answer.house as FarmDocument['house'],
      forest: answer.forest as FarmDocument['forest'],
      mine: answer.mine,
      skills: answer.skills,
      stamina: answer.stamina,
      displayName: answer.displayName,
    };
    if (plan.keepLocal && local) document = { ...local, displayName: answer.displayName };
    if (plan.plots === 'empty') document = { ...document, plots: {} };
    if (plan.bag === 'local' && local) document = { ...document, inventory: local.inventory, gold: local.gold };
    if (plan.bag === 'starter') document = { ...document, inventory: [], gold: STARTER_GOLD };
    this.handle.shielded = true;
    try {
      this.farm.adoptLoadedFarm(document, {
        loop: this.handle,
        ownerId: this.ownerId,
        authority: answer.economy.authority,
        protocol: answer.economy.protocol,
        created: answer.created,
        receivedFarmKit: plan.bag === 'server' ? plan.kitReceived : plan.bag === 'local',
      });
    } finally {
      this.handle.shielded = false;
    }
    this.forced = false;
    this.savedSeq = this.farm.changeCount;
    this.since = null;
  }

  skillSnapshot(): unknown {
    return this.skills?.expSnapshot() ?? {};
  }

  adoptSkills(skills: unknown, captured: unknown): void {
    if (!this.skills || typeof skills !== 'object' || skills === null) return;
    this.skills.adopt(skills as { exp?: Record<string, number>; professions?: readonly string[] }, (captured ?? {}) as Record<string, number>);
  }

  message(text: Text): void {
    this.say(text);
  }

  takeResetOwed(): boolean {
    if (!this.farm.resetOwed) return false;
    this.farm.resetOwed = false;
    return true;
  }
}

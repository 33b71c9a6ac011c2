// Growth potions on the farm: while the interface aims one, Use on a farm tile picks that plot instead of
// acting on it; using it asks the server (which decides potions), and the bag and the plot adopt its answer.

import { EventSet, type Unsubscribe } from '../../common/store';
import { potionReasonOf, readPotionAnswer, usedMessage } from '../farming/growthPotion';
import { readSavedBag } from '../inventory/bag';
import { itemName } from '../rules/itemNames';
import type { FarmState } from './FarmState';
import type { FarmServices } from './services';

export type PotionUse = { ok: true; reduction: number; remainingDays: number; repeated: boolean } | { ok: false; reason: string };

export class FarmPotion {
  private aimed = false;
  private readonly picks = new EventSet<{ x: number; y: number }>();

  constructor(
    private readonly state: FarmState,
    private readonly services: Pick<FarmServices, 'game' | 'plots'>,
  ) {}

  /** Whether Use on a farm tile picks the plot for a potion. */
  get aiming(): boolean {
    return this.aimed;
  }

  aim(active: boolean): void {
    this.aimed = active;
  }

  onPicked(callback: (tile: { x: number; y: number }) => void): Unsubscribe {
    return this.picks.add(callback);
  }

  pick(x: number, y: number): void {
    this.picks.emit({ x, y });
  }

  /** A potion on a plot, decided by the server; without the server it answers offline. */
  async use(x: number, y: number, potion: string): Promise<PotionUse> {
    this.state.requireLoaded();
    const online = this.state.loaded ? this.state.online : null;
    if (!online?.useGrowthPotion) return { ok: false, reason: 'offline' };
    let raw: Record<string, unknown>;
    try {
      raw = await online.useGrowthPotion(potion, `${x}_${y}`);
    } catch (error) {
      const reason = potionReasonOf(error);
      if (reason === 'failed') this.state.log.warn('[farm] the growth potion failed', error);
      return { ok: false, reason };
    }
    const answer = readPotionAnswer(raw, readSavedBag);
    if (!answer) {
      this.state.log.warn('[farm] the growth potion answer could not be read', raw);
      return { ok: false, reason: 'failed' };
    }
    // The server's farm already holds this: adopting it is no change to save.
    this.state.adopting = true;
    try {
      this.services.game.applyBag(answer.bag);
      this.services.plots.adoptGrowth(x, y, answer.daysGrown);
    } finally {
      this.state.adopting = false;
    }
    this.state.say(usedMessage(itemName(potion), answer.reduction, answer.remainingDays));
    return { ok: true, reduction: answer.reduction, remainingDays: answer.remainingDays, repeated: answer.repeated };
  }
}

// Rewards and grants paid into the farm: town rewards and login gifts once per receipt (answered true only
// once the farm holding the receipt is saved), the server's coin and wreck grants once per grant id, and the
// starter kit handed over by the story. Each is journalled under its receipt or grant.

import type { GameStore } from '../GameStore';
import { addToBag, allFitInBag, fitsInBag } from '../inventory/bag';
import type { FarmState } from './FarmState';
import { MAX_RECEIPTS } from './progression';
import type { ProgressionHooks } from './services';

export const TOWN_REWARD_GOLD_CAP = 1_000_000;

export interface RewardServices {
  game: GameStore;
  hooks?: ProgressionHooks;
}

export class FarmRewards {
  private readonly coinGrantsTaken = new Set<string>();
  private readonly wreckGrantsTaken = new Set<string>();

  constructor(
    private readonly state: FarmState,
    private readonly services: RewardServices,
    /** Saves now (online, also waits for the write in flight). */
    private readonly flush: () => Promise<void>,
  ) {}

  /** A town reward paid once per receipt; true once the farm holding the receipt is saved. */
  async applyTownReward(receipt: string, gold: number): Promise<boolean> {
    this.state.requireLoaded();
    if (typeof receipt !== 'string' || receipt.length < 1 || receipt.length > 80) return false;
    if (!this.state.receipts.includes(receipt)) {
      const amount = Number.isFinite(gold) ? Math.max(0, Math.min(TOWN_REWARD_GOLD_CAP, Math.floor(gold))) : 0;
      this.state.journal.within({ kind: 'reward', source: `town:${receipt}` }, () => this.services.game.addGold(amount));
      this.state.receipts = [...this.state.receipts, receipt].slice(-MAX_RECEIPTS);
      this.state.markDirty();
    }
    await this.flush();
    return this.state.settled && this.state.receipts.includes(receipt);
  }

  /** A login gift: every item must fit and a gifted animal must have room; paid once per receipt. */
  async applyLoginGift(receipt: string, gift: { gold?: number; items?: ReadonlyArray<{ itemId: string; quantity: number }>; animal?: string }): Promise<true | 'bag_full' | 'no_coop' | 'no_barn' | false> {
    this.state.requireLoaded();
    if (typeof receipt !== 'string' || receipt.length < 1 || receipt.length > 80) return false;
    const { game, hooks } = this.services;
    if (!this.state.receipts.includes(receipt)) {
      const items = gift.items ?? [];
      if (!allFitInBag(game.getState().inventory, items)) return 'bag_full';
      if (gift.animal) {
        const room = hooks?.animalRoom?.(gift.animal) ?? 'no_barn';
        if (room !== true) return room;
      }
      this.state.journal.within({ kind: 'reward', source: receipt }, () => {
        let bag = game.getState().inventory;
        for (const item of items) bag = addToBag(bag, item.itemId, item.quantity).bag;
        game.applyBag(bag);
        if (gift.gold) game.addGold(Math.max(0, Math.min(TOWN_REWARD_GOLD_CAP, Math.floor(gift.gold))));
        if (gift.animal) hooks?.addAnimal?.(gift.animal);
      });
      this.state.receipts = [...this.state.receipts, receipt].slice(-MAX_RECEIPTS);
      this.state.markDirty();
    }
    await this.flush();
    return this.state.settled && this.state.receipts.includes(receipt) ? true : false;
  }

  /** A server coin grant: one item, if it fits, taken once. */
  takeCoinGrant(grantId: string, itemId: string): boolean {
    this.state.requireLoaded();
    const { game } = this.services;
    if (this.coinGrantsTaken.has(grantId) || !fitsInBag(game.getState().inventory, itemId, 1)) return false;
    this.state.journal.within({ kind: 'grant', source: grantId, extra: { always: true } }, () => game.addItem(itemId, 1));
    this.coinGrantsTaken.add(grantId);
    this.state.markDirty();
    return true;
  }

  /** A server wreck grant: every item or none, each recorded as `collect:<item>`, taken once. */
  takeWreckGrant(grantId: string, items: ReadonlyArray<{ itemId: string; quantity: number }>): boolean {
    this.state.requireLoaded();
    const { game, hooks } = this.services;
    if (this.wreckGrantsTaken.has(grantId) || !allFitInBag(game.getState().inventory, items)) return false;
    this.state.journal.within({ kind: 'grant', source: grantId, extra: { always: true } }, () => {
      let bag = game.getState().inventory;
      for (const item of items) bag = addToBag(bag, item.itemId, item.quantity).bag;
      game.applyBag(bag);
    });
    for (const item of items) hooks?.report?.(`collect:${item.itemId}`, item.quantity);
    this.wreckGrantsTaken.add(grantId);
    this.state.markDirty();
    return true;
  }

  /**
   * The starter kit handed over once (hoe, watering can, rice seeds), as a story reward the server can
   * check; false when it was received before or does not fit.
   */
  receiveStarterKit(): boolean {
    this.state.requireLoaded();
    return this.state.journal.within({ kind: 'reward', source: 'story:starter_kit' }, () => this.services.game.grantStarterKit());
  }
}

// Buying with gems: the server decides (it keeps the gems and sells only into a saved farm); the bag adopts its
// answer. A press keeps its request id until answered, so a timed-out press sent again is answered once.
import { readSavedBag } from '../inventory/bag';
import type { GameStore } from '../GameStore';
import type { FarmState } from '../farm/FarmState';
import { gemRefusalOf, readGemPurchase, type GemPurchase, type GemRefusal } from './gems';

export type GemBuyAnswer = ({ ok: true } & Omit<GemPurchase, 'bag'>) | { ok: false; reason: GemRefusal };

export class GemPurchases {
  /** The unanswered press of each product: its request id is sent again. */
  private readonly unanswered = new Map<string, string>();

  constructor(
    private readonly state: Pick<FarmState, 'loaded' | 'online' | 'adopting' | 'log'>,
    private readonly game: Pick<GameStore, 'applyBag'>,
    private readonly newId: () => string = () => crypto.randomUUID(),
  ) {}

  async buyWithGems(product: string): Promise<GemBuyAnswer> {
    const online = this.state.loaded ? this.state.online : null;
    if (!online?.buyWithGems) return { ok: false, reason: 'offline' };
    const requestId = this.unanswered.get(product) ?? this.newId();
    this.unanswered.set(product, requestId);
    let raw: Record<string, unknown>;
    try {
      raw = await online.buyWithGems(product, requestId);
    } catch (error) {
      const reason = gemRefusalOf(error);
      // only a lost answer (no refusal word) may still have been bought: the next press asks again under the same id
      if (reason !== 'failed') this.unanswered.delete(product);
      else this.state.log.warn('[gems] the purchase failed', error);
      return { ok: false, reason };
    }
    this.unanswered.delete(product);
    const answer = readGemPurchase(raw, readSavedBag);
    if (!answer) {
      this.state.log.warn('[gems] the purchase answer could not be read', raw);
      return { ok: false, reason: 'failed' };
    }
    // the server's farm already holds this bag: adopting it is no change to save
    this.state.adopting = true;
    try {
      this.game.applyBag(answer.bag);
    } finally {
      this.state.adopting = false;
    }
    const { bag: _bag, ...rest } = answer;
    return { ok: true, ...rest };
  }
}

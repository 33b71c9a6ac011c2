// Clearing a piece of starter litter with the hands, the axe or the pickaxe. Every check (tool, room in the
// bag for the drops, energy) runs before anything is charged, so a refused use costs neither energy nor wear.

import { text, type Text } from '../../common/text';
import { addToBag, allFitInBag } from '../inventory/bag';
import { BAG_MESSAGES } from '../inventory/messages';
import type { Slot } from '../items/types';
import { isDurabilityData } from '../items/types';
import { itemName } from '../rules/itemNames';
import { withinJournal, type ActionHooks, type RandomSource } from '../rules/hooks';
import { LITTER_KINDS, type LitterPiece } from './litter';
import { pickaxePower } from '../mine/tables';

/** Swings to fell or clear a tree and the wear per swing (felling and litter alike), by axe. */
export const AXE_TABLE: Readonly<Record<string, { swings: number; wear: number }>> = Object.freeze({
  axe: { swings: 5, wear: 4 },
  copper_axe: { swings: 4, wear: 2 },
  steel_axe: { swings: 3, wear: 1 },
});
export const AXES = ['axe', 'copper_axe', 'steel_axe'] as const;
/** Wear an axe takes per strike on litter: its wear per swing. */
export const AXE_WEAR: Readonly<Record<string, number>> = Object.fromEntries(Object.entries(AXE_TABLE).map(([id, row]) => [id, row.wear]));

export const CLEARING_MESSAGES = {
  needsAxe: (label: Text) => text(`${label.th}: ต้องใช้ขวาน ไว้มีขวานแล้วค่อยมาจัดการก็ได้`, `${label.en}: requires an axe. Come back when you have one.`),
  needsPickaxe: (label: Text) => text(`${label.th}: ต้องใช้พลั่วขุดแร่ไว้มีแล้วค่อยมาจัดการก็ได้`, `${label.en}: requires a pickaxe. Come back when you have one.`),
  bagFull: BAG_MESSAGES.bagFull,
  tooTired: text('คุณเหนื่อยเกินกว่าจะเคลียร์สิ่งนี้ไหว', 'You are too tired to clear this.'),
  axeBroke: text(' ขวานของคุณพังแล้ว', ' Your axe broke.'),
  pickaxeBroke: text(' พลั่วขุดแร่ของคุณพังแล้ว!', ' Your pickaxe broke!'),
  cleared: (drops: Text) => text(`เคลียร์แล้ว: ${drops.th}`, `Cleared: ${drops.en}`),
};

/** What clearing needs from the player store, the energy store and the skills. */
export interface ClearingPorts {
  bag(): readonly Slot[];
  applyBag(bag: readonly Slot[]): void;
  wearTool(slot: number, amount: number): number | null;
  canSpendEnergy(): boolean;
  spendEnergy(amount: number): boolean;
  addFarmingExp(amount: number): void;
  /** Removes the piece from the farm (the farm manager's `clearDebris`). */
  removePiece(id: string): boolean;
  hooks?: ActionHooks;
  random?: RandomSource;
}

export type ClearResult =
  | { result: 'refused'; reason: 'needs_axe' | 'needs_pickaxe' | 'bag_full' | 'too_tired' | 'gone'; message: Text }
  | { result: 'hit'; hits: number; message: Text | null }
  | { result: 'cleared'; drops: Array<{ itemId: string; quantity: number }>; message: Text };

const joinDrops = (drops: ReadonlyArray<{ itemId: string; quantity: number }>): Text =>
  text(drops.map((d) => `${itemName(d.itemId).th} ×${d.quantity}`).join(', '), drops.map((d) => `${itemName(d.itemId).en} ×${d.quantity}`).join(', '));

/** Hits are counted while the farm map is shown; a new map scene starts a new counter. */
export class LitterClearing {
  private readonly hits = new Map<string, number>();

  constructor(private readonly ports: ClearingPorts) {}

  hitsOn(id: string): number {
    return this.hits.get(id) ?? 0;
  }

  /** One use of the held item (bag slot, or null for bare hands) on a piece. */
  use(piece: LitterPiece | undefined, heldSlot: number | null): ClearResult {
    const { ports } = this;
    if (!piece) return { result: 'refused', reason: 'gone', message: text('เคลียร์สิ่งนี้ไม่ได้ในตอนนี้', 'You cannot clear this right now.') };
    const row = LITTER_KINDS[piece.kind];
    const bag = ports.bag();
    const held = heldSlot === null ? null : (bag[heldSlot] ?? null);
    let power = 1;
    let wear = 0;
    if (row.tool === 'axe') {
      if (!held || !(AXES as readonly string[]).includes(held.itemId)) return { result: 'refused', reason: 'needs_axe', message: CLEARING_MESSAGES.needsAxe(row.label) };
      wear = AXE_WEAR[held.itemId] ?? 1;
    } else if (row.tool === 'pickaxe') {
      // a pickaxe lands its power in hits per use on a boulder
      const strikes = pickaxePower(held?.itemId);
      if (strikes === null) return { result: 'refused', reason: 'needs_pickaxe', message: CLEARING_MESSAGES.needsPickaxe(row.label) };
      power = strikes;
      wear = typeof row.wear === 'number' ? row.wear : 1;
    }
    const hits = this.hitsOn(piece.id) + power;
    const clears = hits >= row.hits;
    const random = ports.random ?? Math.random;
    const drops: Array<{ itemId: string; quantity: number }> = [];
    if (clears) {
      for (const drop of row.drops) {
        if (drop.chance !== undefined && !(random() < drop.chance)) continue;
        drops.push({ itemId: drop.itemId, quantity: drop.min + Math.floor(random() * (drop.max - drop.min + 1)) });
      }
      if (!allFitInBag(bag, drops)) return { result: 'refused', reason: 'bag_full', message: CLEARING_MESSAGES.bagFull };
    }
    if (!ports.canSpendEnergy()) return { result: 'refused', reason: 'too_tired', message: CLEARING_MESSAGES.tooTired };

    // Everything checked: charge, wear, and clear.
    ports.spendEnergy(row.energy);
    let broke: Text | null = null;
    if (wear > 0 && heldSlot !== null && held && isDurabilityData(held.data)) {
      const left = ports.wearTool(heldSlot, wear);
      if (left === 0) broke = row.tool === 'axe' ? CLEARING_MESSAGES.axeBroke : CLEARING_MESSAGES.pickaxeBroke;
    }
    if (!clears) {
      this.hits.set(piece.id, hits);
      return { result: 'hit', hits, message: broke };
    }
    this.hits.delete(piece.id);
    withinJournal(ports.hooks, { kind: 'gain', source: 'debris' }, () => {
      ports.removePiece(piece.id);
      let next = ports.bag();
      for (const drop of drops) next = addToBag(next, drop.itemId, drop.quantity).bag;
      if (drops.length > 0) ports.applyBag(next);
    });
    ports.addFarmingExp(1);
    const cleared = CLEARING_MESSAGES.cleared(joinDrops(drops));
    return { result: 'cleared', drops, message: broke ? text(cleared.th + broke.th, cleared.en + broke.en) : cleared };
  }
}

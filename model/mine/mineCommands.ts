// The mine's farm commands: a pickaxe swing at a rock (energy, wear, the hit, the drops of a broken rock),
// opening the old ore box, and paying for an early reset. Each checks everything first and changes the
// bag, the energy and the mine record together.
import type { StaminaStore } from '../energy/StaminaStore';
import type { GameStore } from '../GameStore';
import { allFitInBag } from '../inventory/bag';
import { isDurabilityData, type Slot } from '../items/types';
import { withinJournal, type ActionHooks } from '../rules/hooks';
import { takeGrant, type Granted } from '../rules/takeGrant';
import type { Drop } from './drops';
import type { HitResult, MineStore } from './MineStore';
import { SWING_ENERGY, SWING_WEAR, pickaxePower, resetCost } from './tables';

export { pickaxePower };

export interface MineContext {
  game: Pick<GameStore, 'getState' | 'addItem' | 'wearTool' | 'spendGold'>;
  stamina: Pick<StaminaStore, 'canAfford' | 'spendAmount'>;
  hooks: ActionHooks;
  mine: MineStore | null;
}

export type SwingRefusal = 'no_mine' | 'no_pickaxe' | 'pickaxe_broken' | 'gone' | 'bag_full' | 'tired';

export interface SwingArgs {
  floor: number;
  rock: string;
  /** The bag slot held. */
  slot: number | null;
  /** What the rock gives if this swing breaks it (rolled by the caller; the most it can give while the server decides). */
  drops: readonly Drop[];
}

export interface SwingOutcome extends HitResult {
  gained: Drop[];
  broke: boolean;
}

const held = (context: MineContext, slot: number | null): Slot => (slot === null ? null : (context.game.getState().inventory[slot] ?? null));


function give(context: MineContext, drops: readonly Drop[]): Drop[] {
  const gained: Drop[] = [];
  withinJournal(context.hooks, { kind: 'gain', source: 'mine' }, () => {
    for (const d of drops) {
      const left = context.game.addItem(d.itemId, d.quantity);
      if (d.quantity - left > 0) gained.push({ itemId: d.itemId, quantity: d.quantity - left });
    }
  });
  return gained;
}

export function checkSwing(context: MineContext, { floor, rock, slot, drops }: SwingArgs): SwingRefusal | null {
  const mine = context.mine;
  if (!mine) return 'no_mine';
  const tool = held(context, slot);
  const power = pickaxePower(tool?.itemId);
  if (!tool || power === null) return 'no_pickaxe';
  if (isDurabilityData(tool.data) && tool.data.durability <= 0) return 'pickaxe_broken';
  const hp = mine.rockHp(floor, rock);
  if (hp <= 0) return 'gone';
  if (hp <= Math.max(1, power) && !allFitInBag(context.game.getState().inventory, drops)) return 'bag_full';
  if (!context.stamina.canAfford('BREAK_ROCK')) return 'tired';
  return null;
}

export function swing(context: MineContext, { floor, rock, slot, drops }: SwingArgs): SwingOutcome {
  const mine = context.mine!;
  const power = pickaxePower(held(context, slot)?.itemId) ?? 1;
  context.stamina.spendAmount(SWING_ENERGY, 'BREAK_ROCK');
  const tool = held(context, slot);
  const broke = slot !== null && isDurabilityData(tool?.data) && context.game.wearTool(slot, SWING_WEAR) === 0;
  const hit = mine.hitRock(floor, rock, power);
  let gained: Drop[] = [];
  // while the server keeps the mine the break is asked of it; its grant comes with `mineGranted`
  if (hit.destroyed && !mine.serverKept) {
    gained = give(context, drops);
    context.hooks.report?.('break:rock');
    if (hit.stairsRevealed) context.hooks.report?.('reveal:stairs');
  }
  return { ...hit, gained, broke };
}

export interface GrantedBreak {
  floor: number;
  rock: string;
  grant: Granted;
}

/** The server granted a rock the device broke: its items (under the grant) and the stairs it revealed. */
export function takeRockGrant(context: MineContext, { floor, rock, grant }: GrantedBreak): Drop[] {
  const stairs = grant.stairs === true;
  context.mine!.serverBroke(floor, rock, stairs);
  const gained = takeGrant(context, grant);
  context.hooks.report?.('break:rock');
  if (stairs) context.hooks.report?.('reveal:stairs');
  return gained;
}

export type OreBoxRefusal = 'no_mine' | 'opened' | 'bag_full';

export function checkOreBox(context: MineContext, { floor, drops }: OreBoxArgs): OreBoxRefusal | null {
  const mine = context.mine;
  if (!mine) return 'no_mine';
  if (!mine.layout(floor).treasure || mine.floorState(floor).treasureOpened) return 'opened';
  if (!allFitInBag(context.game.getState().inventory, drops)) return 'bag_full';
  return null;
}

export interface OreBoxArgs {
  floor: number;
  /** The device's roll, or the most the box gives while the server decides. */
  drops: readonly Drop[];
  /** The server's grant for the box. */
  grant?: Granted;
}

export function openOreBox(context: MineContext, { floor, drops, grant }: OreBoxArgs): Drop[] {
  context.mine!.openTreasure(floor);
  return grant ? takeGrant(context, grant) : give(context, drops);
}

export type ResetRefusal = 'no_mine' | 'gold';

export const checkReset = (context: MineContext): ResetRefusal | null => {
  const mine = context.mine;
  if (!mine) return 'no_mine';
  return context.game.getState().gold < resetCost(mine.getSnapshot().cycle.deepestThisCycle) ? 'gold' : null;
};

/** Pays the early reset and starts a new cycle today; answers what was paid. */
export function payReset(context: MineContext, { today }: { today: number }): number {
  const mine = context.mine!;
  const cost = resetCost(mine.getSnapshot().cycle.deepestThisCycle);
  context.game.spendGold(cost);
  mine.startCycle(today);
  return cost;
}

/**
 * The server reset the mine: its fee (the grant's negative gold) is paid under the grant's record and its new
 * cycle adopted; answers what was paid.
 */
export function takeResetGrant(context: MineContext, { grant }: { grant: Granted }): number {
  const fee = Math.max(0, -(grant.gold ?? 0));
  withinJournal(context.hooks, { kind: 'grant', source: grant.grant, extra: { always: true } }, () => {
    if (fee > 0) context.game.spendGold(fee);
  });
  context.mine!.adoptServer(grant.mine ?? null);
  return fee;
}

// Fishing's farm commands (run by `farm.run`): the cast takes the bait, the strike pays the reeling
// energy, and the landing puts the catch in the bag with its experience and quest records. A landing is
// either the device's own roll (a `gain` record) or the settling of the server's grant for the cast (the
// grant record carries the outcome and the stars; the bait is spent beside it).
import type { StaminaStore } from '../energy/StaminaStore';
import type { GameStore } from '../GameStore';
import { addToBag, countInBag } from '../inventory/bag';
import { withinJournal, type ActionHooks } from '../rules/hooks';
import type { SkillId } from '../skills/skillData';
import { FISHING_EXP, isBait, type Water } from './fishTable';

export interface FishingContext {
  game: Pick<GameStore, 'getState' | 'addItem' | 'removeItem' | 'consumeBait'>;
  stamina: Pick<StaminaStore, 'isFainted' | 'canAfford' | 'spend'>;
  hooks: ActionHooks;
  stores: { skills: { addExp(skill: SkillId, amount: number): void } };
}

export interface CastArgs {
  /** The server decides this cast: the bait is only named now and spent when the cast is settled. */
  serverDecides: boolean;
}

export function checkCast(context: FishingContext): 'fainted' | null {
  return context.stamina.isFainted ? 'fainted' : null;
}

/** Casts: the device spends one of the equipped bait now; answers the bait on the hook, or null. */
export function castLine(context: FishingContext, { serverDecides }: CastArgs): { bait: string | null } {
  const state = context.game.getState();
  let bait: string | null;
  if (serverDecides) bait = state.equippedBait && countInBag(state.inventory, state.equippedBait) > 0 ? state.equippedBait : null;
  else bait = state.equippedBait === null ? null : withinJournal(context.hooks, { kind: 'spend', source: 'bait' }, () => context.game.consumeBait());
  context.hooks.report?.('fish:cast');
  return { bait };
}

export function checkReel(context: FishingContext): 'tired' | null {
  return context.stamina.canAfford('FISH_REEL') ? null : 'tired';
}

export function reelIn(context: FishingContext): 'reeling' {
  context.stamina.spend('FISH_REEL');
  return 'reeling';
}

/** How a cast ended: landed, got away, or ended with nothing on the line. */
export type CastOutcome = 'caught' | 'lost' | 'none';

export interface LandArgs {
  outcome: CastOutcome;
  /** A fish or junk on the line (for the experience and the records). */
  kind: 'fish' | 'trash';
  water: Water;
  /** The device's catch (itemId × count), added one at a time while the bag has room. */
  itemId?: string;
  count?: number;
  stars?: number;
  /** The server's grant for this cast: its items are what a caught cast adds. */
  grant?: { grant: string; items: Record<string, number> };
  /** The bait the cast used, spent when the server's cast is settled. */
  bait?: string | null;
}

export interface Landed {
  /** How many of the catch reached the bag. */
  added: number;
  itemId: string | null;
}

/** The server's cast is settled only while the bait it was cast with is still in the bag. */
export function checkLand(context: FishingContext, args: LandArgs): 'no_bait' | null {
  if (!args.grant || !isBait(args.bait)) return null;
  return countInBag(context.game.getState().inventory, args.bait) > 0 ? null : 'no_bait';
}

/** Adds one at a time while the bag has room; answers how many went in. */
function addWhileRoom(context: FishingContext, itemId: string, count: number): number {
  let added = 0;
  for (let i = 0; i < count; i++) {
    if (addToBag(context.game.getState().inventory, itemId, 1).leftover > 0) break;
    context.game.addItem(itemId, 1);
    added++;
  }
  return added;
}

function spendBait(context: FishingContext, bait: string): void {
  withinJournal(context.hooks, { kind: 'spend', source: 'bait' }, () => {
    const state = context.game.getState();
    if (state.equippedBait === bait) {
      context.game.consumeBait();
      return;
    }
    const slot = state.inventory.findIndex((s) => s?.itemId === bait);
    if (slot >= 0) context.game.removeItem(slot, 1);
  });
}

export function landCatch(context: FishingContext, args: LandArgs): Landed {
  let added = 0;
  let itemId: string | null = args.itemId ?? null;
  const caught = args.outcome === 'caught';
  if (args.grant) {
    const { grant, items } = args.grant;
    const extra: Record<string, unknown> = { always: true, o: args.outcome, ...(caught && args.kind === 'fish' ? { q: args.stars ?? 1 } : {}) };
    withinJournal(context.hooks, { kind: 'grant', source: grant, extra }, () => {
      if (!caught) return;
      for (const [id, n] of Object.entries(items)) {
        if (!(n > 0)) continue;
        itemId ??= id;
        if (id === itemId) added += addWhileRoom(context, id, n);
        else addWhileRoom(context, id, n);
      }
    });
    if (isBait(args.bait)) spendBait(context, args.bait);
  } else if (caught && itemId) {
    const count = Math.max(1, Math.floor(args.count ?? 1));
    added = withinJournal(context.hooks, { kind: 'gain', source: 'fish' }, () => addWhileRoom(context, itemId!, count));
  }
  const exp = args.outcome === 'none' ? 0 : args.kind === 'trash' ? FISHING_EXP.trash : caught ? FISHING_EXP.perStar * Math.max(1, args.stars ?? 1) : FISHING_EXP.lost;
  if (exp > 0) context.stores.skills.addExp('fishing', exp);
  if (caught && args.kind === 'fish' && added > 0) context.hooks.report?.('catch:fish', added);
  return { added, itemId };
}

// The forest's commands, run by the farm (`farm.run('chop' | 'forage', …)`): each checks the tool, the room
// in the bag and the energy and answers a refusal word, or changes the bag, the energy and the forest
// record together. What a node gives is decided before: rolled on the device (`drops`) or granted by the
// server (`grant`, taken as given: the server has already decided it). The once-a-day nodes and the cherry
// bushes are one table.

import type { EnergyAction } from '../energy/energyCosts';
import type { StaminaStore } from '../energy/StaminaStore';
import type { ForestRecord } from '../farm/forestRecord';
import type { GameStore } from '../GameStore';
import { allFitInBag } from '../inventory/bag';
import { isDurabilityData, type Slot } from '../items/types';
import { withinJournal, type ActionHooks } from '../rules/hooks';
import { takeGrant, type Granted } from '../rules/takeGrant';
import { AXE_TABLE } from '../starter/clearing';
import { pickaxePower } from '../mine/tables';

export { AXE_TABLE };

export const isAxe = (itemId: string | null | undefined): boolean => !!itemId && itemId in AXE_TABLE;
export const isPickaxe = (itemId: string | null | undefined): boolean => pickaxePower(itemId) !== null;

export interface Drop {
  itemId: string;
  quantity: number;
}

/** Weights of one roll of 0–100 when a bush is searched; the rest finds nothing. */
export const BUSH_FINDS: ReadonlyArray<{ itemId: string; weight: number }> = [
  { itemId: 'fiber', weight: 45 },
  { itemId: 'insect_bait', weight: 20 },
];

export type { Granted };

/** What the forest commands read and change. */
export interface ForestContext {
  game: Pick<GameStore, 'getState' | 'addItem' | 'wearTool'>;
  stamina: Pick<StaminaStore, 'canAfford' | 'spend' | 'spendAmount'>;
  forest: Pick<ForestRecord, 'isFelled' | 'isCleared' | 'cherriesOn' | 'takenToday' | 'fell' | 'clear' | 'pickCherries' | 'markTaken'>;
  hooks: ActionHooks;
}

/** What a forest command changed: the items that reached the bag and whether the held tool broke. */
export interface ForestTake {
  gained: Drop[];
  broke: boolean;
}

/** The room, tool and energy refusals (`gone`: felled, cleared, taken today or picked bare). */
export type ForestRefusal = 'gone' | 'no_axe' | 'no_pickaxe' | 'pickaxe_broken' | 'bag_full' | 'tired';

const held = (context: ForestContext, slot: number | null): Slot => (slot === null ? null : (context.game.getState().inventory[slot] ?? null));

/** Wears the held tool if it has durability; answers whether it broke. */
function wear(context: ForestContext, slot: number | null, amount: number): boolean {
  const tool = held(context, slot);
  return slot !== null && tool !== null && amount > 0 && (isDurabilityData(tool.data) ? context.game.wearTool(slot, amount) : null) === 0;
}

/** Adds the device's drops under one gain record. */
function give(context: ForestContext, drops: readonly Drop[], source: string): Drop[] {
  const gained: Drop[] = [];
  withinJournal(context.hooks, { kind: 'gain', source }, () => {
    for (const d of drops) {
      const left = context.game.addItem(d.itemId, d.quantity);
      if (d.quantity - left > 0) gained.push({ itemId: d.itemId, quantity: d.quantity - left });
    }
  });
  return gained;
}

// ---- Chopping ----

export type TreeKind = 'pine' | 'farm_tree' | 'farm_bush';

export interface ChopArgs {
  id: string;
  kind: TreeKind;
  /** The bag slot of the axe. */
  slot: number | null;
  /** The swing fells the tree (the last one it needs). */
  fells: boolean;
  /** The wood or fiber the felling swing gives on the device. */
  amount: number;
  /** The server's grant for the felling swing. */
  grant?: Granted;
}

/** What a felled tree gives. */
export const treeYield = (kind: TreeKind): string => (kind === 'farm_bush' ? 'fiber' : 'wood');

export function checkChop(context: ForestContext, { id, kind, slot, fells, amount, grant }: ChopArgs): ForestRefusal | null {
  const axe = held(context, slot);
  if (grant) return null;
  if (!axe || !AXE_TABLE[axe.itemId] || slot === null) return 'no_axe';
  if (kind === 'pine' ? context.forest.isFelled(id) : context.forest.isCleared(id)) return 'gone';
  if (fells && !allFitInBag(context.game.getState().inventory, [{ itemId: treeYield(kind), quantity: amount }])) return 'bag_full';
  if (!context.stamina.canAfford('CHOP_WOOD')) return 'tired';
  return null;
}

/** One axe swing: its energy and wear; the felling swing also records the tree and gives its yield. */
export function chop(context: ForestContext, { id, kind, slot, fells, amount, grant }: ChopArgs): ForestTake {
  context.stamina.spend('CHOP_WOOD');
  const axe = held(context, slot);
  const broke = wear(context, slot, axe ? (AXE_TABLE[axe.itemId]?.wear ?? 0) : 0);
  if (!fells) return { gained: [], broke };
  const pine = kind === 'pine';
  if (pine) context.forest.fell(id);
  else context.forest.clear(id);
  let gained: Drop[];
  if (grant) gained = takeGrant(context, grant);
  else {
    gained = give(context, [{ itemId: treeYield(kind), quantity: amount }], kind === 'farm_bush' ? 'forage' : 'wood');
    if (pine) for (const d of gained) context.hooks.report?.(`collect:${d.itemId}`, d.quantity);
  }
  if (pine) context.hooks.report?.('fell:pine');
  return { gained, broke };
}

// ---- Foraging ----

export type ForageKind = 'bush' | 'weed' | 'rock' | 'pebbles' | 'cherry';

/** One forage node: when it is there, what the bag must hold room for, its tool, energy and quest record. */
export interface ForageNode {
  /** Taken for the day (bush, weed, rock, pebbles), or picked one fruit at a time (cherry). */
  taken: 'day' | 'fruit';
  /** What the bag must have room for: the most it may give, or (a bush) the device's roll when there is one. */
  most: readonly Drop[];
  roomForRoll?: true;
  /** The held tool it needs, and its wear per use (0: no tool). */
  tool: 'pickaxe' | null;
  wear: number;
  energy: EnergyAction;
  /** A fixed charge under the action's category, or null for the action's own cost. */
  energyAmount: number | null;
  /** The quest record of taking it. */
  report?: string;
}

export const FORAGE_NODES: Readonly<Record<ForageKind, ForageNode>> = {
  bush: { taken: 'day', most: BUSH_FINDS.map((f) => ({ itemId: f.itemId, quantity: 1 })), roomForRoll: true, tool: null, wear: 0, energy: 'SEARCH_BUSH', energyAmount: null },
  weed: { taken: 'day', most: [{ itemId: 'fiber', quantity: 2 }], tool: null, wear: 0, energy: 'CLEAR_WEED', energyAmount: null },
  rock: { taken: 'day', most: [{ itemId: 'stone', quantity: 2 }], tool: 'pickaxe', wear: 1, energy: 'BREAK_ROCK', energyAmount: 2, report: 'break:rock' },
  pebbles: { taken: 'day', most: [{ itemId: 'stone', quantity: 2 }], tool: null, wear: 0, energy: 'CLEAR_STONE', energyAmount: null },
  cherry: { taken: 'fruit', most: [{ itemId: 'wild_cherry', quantity: 1 }], tool: null, wear: 0, energy: 'PICK_CHERRY', energyAmount: null },
};

export interface ForageArgs {
  kind: ForageKind;
  id: string;
  /** The bag slot of the held tool (the rock's pickaxe). */
  slot: number | null;
  /** The device's roll; absent while the server is still to decide (room is then kept for its most). */
  drops?: readonly Drop[];
  grant?: Granted;
}

/** Whether the node can still be taken (not taken today; a cherry bush with fruit left). */
export function forageable(forest: ForestContext['forest'], kind: ForageKind, id: string): boolean {
  return FORAGE_NODES[kind].taken === 'day' ? !forest.takenToday(id) : forest.cherriesOn(id) > 0;
}

export function checkForage(context: ForestContext, { kind, id, slot, drops, grant }: ForageArgs): ForestRefusal | null {
  if (grant) return null;
  const row = FORAGE_NODES[kind];
  if (!forageable(context.forest, kind, id)) return 'gone';
  if (row.tool === 'pickaxe') {
    const tool = held(context, slot);
    if (!tool || !isPickaxe(tool.itemId) || slot === null) return 'no_pickaxe';
    if (isDurabilityData(tool.data) && tool.data.durability <= 0) return 'pickaxe_broken';
  }
  if (!allFitInBag(context.game.getState().inventory, row.roomForRoll && drops ? drops : row.most)) return 'bag_full';
  if (!context.stamina.canAfford(row.energy)) return 'tired';
  return null;
}

/** Takes a forage node: its energy and wear, the day's mark (or one fruit), and its drops or the grant. */
export function forage(context: ForestContext, { kind, id, slot, drops = [], grant }: ForageArgs): ForestTake {
  const row = FORAGE_NODES[kind];
  const gained = grant ? takeGrant(context, grant) : give(context, drops, 'forage');
  if (row.energyAmount === null) context.stamina.spend(row.energy);
  else context.stamina.spendAmount(row.energyAmount, row.energy);
  const broke = wear(context, slot, row.wear);
  if (row.taken === 'day') context.forest.markTaken(id);
  else context.forest.pickCherries(id, 1);
  if (row.report) context.hooks.report?.(row.report);
  return { gained, broke };
}

// The farm's commands: every action that changes gold, items or energy outside the farm's own rules,
// registered once and run by the farm manager (`farm.run`) from the key, the button and the touch alike.
// Each is two steps: `check` answers a refusal word (and changes nothing) or null, then `execute` changes
// the state and answers its result. The farm journals a command under its record when it has one (the
// forest commands journal their own gains and grants).

import { addToBag } from '../inventory/bag';
import { checkClothing, payClothing, type PurchaseJournal } from '../character/clothingPurchase';
import type { StaminaStore } from '../energy/StaminaStore';
import { CAN_FULL, checkRefill, refillWateringCan } from '../farming/farmTools';
import { checkChop, checkForage, chop, forage, type ChopArgs, type ForageArgs } from '../forest/forestCommands';
import type { GameStore } from '../GameStore';
import type { ItemData } from '../items/types';
import { checkCook, checkCrafting, checkEat, cookAtStove, craftAtStation, eatFromBag, type CookArgs, type CraftArgs, type StationRefusal } from '../crafting/stationActions';
import { BUY_REFUSAL_TEXTS, buyItem, checkBuy, checkSale, sellSlot, type BuyRequest, type DeviceSale } from '../economy/trade';
import type { ActionHooks } from '../rules/hooks';
import type { ForestRecord } from './forestRecord';
import type { JournalDescriptor } from './journal';
import type { FarmServices } from './services';
import type { SectionRegistry } from './progression';
import { RelationshipStore } from '../residents/RelationshipStore';
import { checkGift, giveGift } from '../residents/giveGift';
import { checkFind, takeFind, type OpenGrant } from '../grants/openGrants';
import { castLine, checkCast, checkLand, checkReel, landCatch, reelIn, type CastArgs, type LandArgs } from '../fishing/fishingCommands';
import { MineStore } from '../mine/MineStore';
import { checkOreBox, checkReset, checkSwing, openOreBox, payReset, swing, takeResetGrant, takeRockGrant, type GrantedBreak, type MineContext, type OreBoxArgs, type SwingArgs } from '../mine/mineCommands';
import type { Granted } from '../rules/takeGrant';
import { checkClaim, claimLetter } from '../mail/claim';
import { checkSubmit, refusalText, submitRequest, type SubmitArgs } from '../requests/submit';
import { RanchStore } from '../ranch/RanchStore';
import { build, buyAnimal, checkBuild, checkBuyAnimal, checkCollect, checkFeed, checkFeedAll, checkPet, collect, feed, feedAll, pet, type BuildArgs, type BuyArgs, type RanchContext } from '../ranch/ranchCommands';
import { checkQuestReward, checkStoryGift, giveStoryGift, payQuestReward, type QuestRewardArgs, type StoryGiftArgs } from '../story/storyCommands';

export interface CommandContext {
  game: GameStore;
  stamina: StaminaStore;
  forest: ForestRecord;
  hooks: ActionHooks;
  journal: PurchaseJournal;
  /** The farm's stores (energy, skills, food buff, house) for the commands that read or change them. */
  stores: Pick<FarmServices, 'stamina' | 'skills' | 'foodBuff' | 'house' | 'random'>;
  /** The saved sections, for commands that change a section (friendship) together with the bag. */
  sections: SectionRegistry;
  /** Whether the server keeps the economy (its journal replay decides what a save may hold). */
  serverEconomy?: () => boolean;
}

interface FarmCommand<A, W extends string, R> {
  /** The journal record the whole command is one of, or null when the command journals its own steps. */
  journal: JournalDescriptor | null;
  /** The refusal word, or null when it may go ahead; changes nothing. */
  check(context: CommandContext, args: A): W | null;
  /** Changes the state; run only after `check` let it through. */
  execute(context: CommandContext, args: A): R;
  /** What the player is told of a refusal, when the command tells it itself. */
  refused?(context: CommandContext, refusal: W, args: A): void;
}

const command = <A, W extends string, R>(definition: FarmCommand<A, W, R>): FarmCommand<A, W, R> => definition;

/** A station command: its check answers the rule's refusal and the player is told what the rule says of it. */
const stationCommand = <A, W extends string, R>(check: (context: CommandContext, args: A) => StationRefusal<W> | null, execute: (context: CommandContext, args: A) => R): FarmCommand<A, W, R> =>
  command({
    journal: null,
    check: (context, args) => check(context, args)?.refusal ?? null,
    execute,
    refused: (context, _refusal, args) => {
      const message = check(context, args)?.message;
      if (message) context.hooks.message?.(message);
    },
  });

/** The friendship store once the residents' section is plugged in. */
const friendsOf = (sections: SectionRegistry): RelationshipStore | null => {
  const friends = sections.get('relationships');
  return friends instanceof RelationshipStore ? friends : null;
};

/** The mine's part of a command's context, once the mine's section is plugged in. */
const mineOf = ({ game, stamina, hooks, sections }: CommandContext): MineContext => {
  const mine = sections.get('mine');
  return { game, stamina, hooks, mine: mine instanceof MineStore ? mine : null };
};

/** The ranch's part of a command's context, once the ranch's section is plugged in. */
const ranchOf = ({ game, hooks, sections, serverEconomy }: CommandContext): RanchContext => {
  const ranch = sections.get('ranch');
  return { game, hooks, ranch: ranch instanceof RanchStore ? ranch : null, serverEconomy };
};

export interface PickupArgs {
  itemId: string;
  quantity: number;
  data?: ItemData;
}

export const FARM_COMMANDS = {
  /** Drops from a bag slot onto the ground (never a key item, never indoors). */
  drop: command({
    journal: { kind: 'drop' },
    check: ({ game }, { slot, n }: { slot: number; n: number }) => game.checkDrop(slot, n),
    execute: ({ game }, { slot, n }) => game.dropItem(slot, n) as 'dropped',
  }),
  /** Picks an item on the ground back up; answers how many stayed on the ground. */
  pickup: command({
    journal: { kind: 'pickup' },
    check: ({ game }, { itemId, data }: PickupArgs) => (addToBag(game.getState().inventory, itemId, 1, data).leftover === 1 ? 'bag_full' : null),
    execute: ({ game }, { itemId, quantity, data }) => game.addItem(itemId, quantity, data),
  }),
  /** Fills the watering can in a bag slot at the water (refused when full). */
  refill: command({
    journal: null,
    check: ({ game }, { slot }: { slot: number }) => checkRefill(game, slot),
    execute: ({ game, hooks }, { slot }) => refillWateringCan(game, slot, hooks),
    refused: ({ hooks }, refusal) => {
      if (refusal === 'full') hooks.message?.(CAN_FULL);
    },
  }),
  /** Buys a piece of clothing with gold (its payment journalled as one purchase). */
  buyClothing: command({
    journal: null,
    check: ({ game }, { id }: { id: string }) => checkClothing(game, id),
    execute: ({ game, journal }, { id }) => payClothing(game, id, journal),
  }),
  /** One axe swing at a pine, a farm tree or a farm bush (the felling swing fells or clears it). */
  chop: command({ journal: null, check: (context, args: ChopArgs) => checkChop(context, args), execute: chop }),
  /** Takes a forest bush, weed, rock, pebbles or one wild cherry. */
  forage: command({ journal: null, check: (context, args: ForageArgs) => checkForage(context, args), execute: forage }),
  /** Eats one unit from a bag slot (energy, a dish's food buff). */
  eat: stationCommand((context, { slot }: { slot: number }) => checkEat(context, slot), (context, { slot }) => eatFromBag(context, slot)),
  /** Cooks one or more of a dish at the stove (fewer when the bag fills). */
  cook: stationCommand((context, args: CookArgs) => checkCook(context, args), cookAtStove),
  /** Crafts a recipe at the crafting table or the furnace. */
  craft: stationCommand((context, args: CraftArgs) => checkCrafting(context, args), craftAtStation),
  /** Gives a resident one item from a bag slot (the friendship's rules first, then the bag). */
  giveGift: command({
    journal: null,
    check: ({ game, sections }, { npc, slot }: { npc: string; slot: number }) => checkGift(game, friendsOf(sections), npc, slot),
    execute: ({ game, journal, sections }, { npc, slot }) => giveGift(game, friendsOf(sections), journal, npc, slot),
  }),
  /** Buys at a shop counter: fewer than asked when gold or room runs short (journalled as one purchase). */
  buyItem: command({
    journal: null,
    check: ({ game }, request: BuyRequest) => checkBuy(game, request),
    execute: ({ game, hooks }, request) => buyItem(game, hooks, request),
    refused: ({ hooks }, refusal) => hooks.message?.(BUY_REFUSAL_TEXTS[refusal]),
  }),
  /** Claims a letter's attachments kept on this device: all its items fit or nothing moves. */
  claimLetter: command({
    journal: null,
    check: ({ game, sections }, { id }: { id: string }) => checkClaim(game, sections, id),
    execute: ({ game, sections, hooks }, { id }) => claimLetter(game, sections, hooks, id),
  }),
  /** Delivers a resident's request from the bag for its gold (cheapest accepted items first). */
  submitRequest: command({
    journal: null,
    check: ({ game, sections }, args: SubmitArgs) => checkSubmit(game, sections, args),
    execute: ({ game, sections, hooks }, args) => submitRequest(game, sections, hooks, args),
    refused: ({ sections, hooks }, refusal, { id }) => {
      const message = refusalText(sections, refusal, id);
      if (message) hooks.message?.(message);
    },
  }),
  /** A resident's story gift (the forester's axe, May's table, Sam's rod): the whole gift fits or nothing. */
  storyGift: command({ journal: null, check: (context, args: StoryGiftArgs) => checkStoryGift(context, args), execute: giveStoryGift }),
  /** A finished quest's gold and items: on the device as its reward, online under the server's grant. */
  questReward: command({ journal: null, check: (context, args: QuestRewardArgs) => checkQuestReward(context, args), execute: payQuestReward }),
  /** Sells from a bag slot where the device keeps the market (a build without a backend); the number sold. */
  sellSlot: command({
    journal: { kind: 'sell' },
    check: ({ game }, { slot, count }: { slot: number; count: number; sale: DeviceSale }) => checkSale(game, slot, count),
    execute: ({ game, hooks }, { slot, count, sale }) => sellSlot(game, hooks, slot, count, sale),
  }),
  /** Casts the rod: the device spends the bait now, the server's cast names it (fishingCommands.ts). */
  castLine: command({ journal: null, check: (context, _args: CastArgs) => checkCast(context), execute: castLine }),
  /** Strikes a bite: the reeling energy. */
  reelIn: command({ journal: null, check: (context, _args: Record<string, never>) => checkReel(context), execute: reelIn }),
  /** Lands (or settles) a cast: the catch into the bag, the experience and the quest records. */
  /** An open grant of a world find taken after a load: all its items fit, or it waits for the next load. */
  takeFind: command({ journal: null, check: (context, grant: OpenGrant) => checkFind(context, grant), execute: takeFind }),
  landCatch: command({ journal: null, check: (context, args: LandArgs) => checkLand(context, args), execute: landCatch }),
  /** One pickaxe swing at a mine rock: energy, wear, the hit, and the drops when it breaks. */
  mineSwing: command({ journal: null, check: (context, args: SwingArgs) => checkSwing(mineOf(context), args), execute: (context, args) => swing(mineOf(context), args) }),
  /** Opens a floor's old ore box once a cycle. */
  mineOreBox: command({
    journal: null,
    check: (context, args: OreBoxArgs) => (args.grant ? null : checkOreBox(mineOf(context), args)),
    execute: (context, args) => openOreBox(mineOf(context), args),
  }),
  /** The server's grant for a rock broken while it keeps the mine. */
  mineGranted: command({ journal: null, check: (context, _args: GrantedBreak) => (mineOf(context).mine ? null : 'no_mine'), execute: (context, args) => takeRockGrant(mineOf(context), args) }),
  /** The server's early reset: its fee paid under its grant, its new cycle adopted. */
  mineResetGranted: command({
    journal: null,
    check: (context, _args: { grant: Granted }) => (mineOf(context).mine ? null : 'no_mine'),
    execute: (context, args) => takeResetGrant(mineOf(context), args),
  }),
  /** Pays for an early mine reset (500 G and 100 G per floor reached) and starts a new cycle. */
  mineReset: command({
    journal: { kind: 'spend', source: 'mine_reset' },
    check: (context, _args: { today: number }) => checkReset(mineOf(context)),
    execute: (context, args) => payReset(mineOf(context), args),
  }),
  /** Starts a farm building on a judged site (materials and gold paid when the site is confirmed). */
  ranchBuild: command({ journal: null, check: (context, args: BuildArgs) => checkBuild(ranchOf(context), args), execute: (context, args) => build(ranchOf(context), args) }),
  /** Buys a chick or a calf into the first housing with room. */
  ranchBuy: command({ journal: null, check: (context, args: BuyArgs) => checkBuyAnimal(ranchOf(context), args), execute: (context, args) => buyAnimal(ranchOf(context), args) }),
  /** Feeds one animal a bundle of hay. */
  ranchFeed: command({ journal: null, check: (context, args: { animal: string }) => checkFeed(ranchOf(context), args), execute: (context, args) => feed(ranchOf(context), args) }),
  /** The trough: every unfed animal of a building, while the hay lasts. */
  ranchFeedAll: command({ journal: null, check: (context, args: { building: string }) => checkFeedAll(ranchOf(context), args), execute: (context, args) => feedAll(ranchOf(context), args) }),
  /** Pets an animal once a day. */
  ranchPet: command({ journal: null, check: (context, args: { animal: string }) => checkPet(ranchOf(context), args), execute: (context, args) => pet(ranchOf(context), args) }),
  /** Takes an animal's egg or milk into the bag. */
  ranchCollect: command({ journal: null, check: (context, args: { animal: string }) => checkCollect(ranchOf(context), args), execute: (context, args) => collect(ranchOf(context), args) }),
};

type Commands = typeof FARM_COMMANDS;
export type CommandName = keyof Commands;
export type CommandArgs<N extends CommandName> = Parameters<Commands[N]['check']>[1];
export type CommandRefusal<N extends CommandName> = NonNullable<ReturnType<Commands[N]['check']>>;
export type CommandResult<N extends CommandName> = ReturnType<Commands[N]['execute']> | CommandRefusal<N>;

/** Checks a command, then runs it inside `scope` (its journal record) when it may go ahead. */
export function runCommand<N extends CommandName>(name: N, context: CommandContext, args: CommandArgs<N>, scope: <T>(descriptor: JournalDescriptor, action: () => T) => T): CommandResult<N> {
  const entry = FARM_COMMANDS[name] as unknown as FarmCommand<CommandArgs<N>, CommandRefusal<N>, CommandResult<N>>;
  const refusal = entry.check(context, args);
  if (refusal !== null) {
    entry.refused?.(context, refusal, args);
    return refusal;
  }
  return entry.journal ? scope(entry.journal, () => entry.execute(context, args)) : entry.execute(context, args);
}

/** The refusal word a command would answer now, or null. */
export function checkCommand<N extends CommandName>(name: N, context: CommandContext, args: CommandArgs<N>): CommandRefusal<N> | null {
  const entry = FARM_COMMANDS[name] as unknown as FarmCommand<CommandArgs<N>, CommandRefusal<N>, CommandResult<N>>;
  return entry.check(context, args);
}

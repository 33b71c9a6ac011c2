// The farm's commands: actions that change gold, items or energy outside the farm's own rules, registered
// once and run by the farm manager (`FarmManager.run`) from the key, the button and the touch alike. Each
// checks everything before it changes anything and answers its result word (a refusal names its reason);
// the farm journals it under its record when the server keeps the economy.

import { buyClothing, type ClothingPurchase, type PurchaseJournal } from '../character/clothingPurchase';
import { cookAtStove, craftAtStation, eatFromBag, type CookArgs, type CraftArgs } from '../crafting/stationActions';
import type { CraftRefusal } from '../crafting/craft';
import type { CookResult } from '../crafting/cook';
import type { EatResult } from '../energy/eat';
import { refillWateringCan } from '../farming/farmTools';
import type { DropResult, GameStore } from '../GameStore';
import type { ActionHooks } from '../rules/hooks';
import type { JournalDescriptor } from './journal';
import type { FarmServices } from './services';

export interface CommandContext {
  game: GameStore;
  hooks: ActionHooks;
  journal: PurchaseJournal;
  /** The farm's stores (energy, skills, food buff, house) for the commands that read or change them. */
  stores: Pick<FarmServices, 'stamina' | 'skills' | 'foodBuff' | 'house' | 'random'>;
}

interface FarmCommand<A, R> {
  /** The journal record the whole command is one of, or null when the command journals its own steps. */
  journal: JournalDescriptor | null;
  run(context: CommandContext, args: A): R;
}

const command = <A, R>(definition: FarmCommand<A, R>): FarmCommand<A, R> => definition;

export const FARM_COMMANDS = {
  /** Drops from a bag slot onto the ground (never a key item, never indoors). */
  drop: command<{ slot: number; n: number }, DropResult>({
    journal: { kind: 'drop' },
    run: ({ game }, { slot, n }) => game.dropItem(slot, n),
  }),
  /** Fills the watering can in a bag slot at the water (refused when full). */
  refill: command<{ slot: number }, 'refilled' | 'full' | 'no_can'>({
    journal: null,
    run: ({ game, hooks }, { slot }) => refillWateringCan(game, slot, hooks),
  }),
  /** Buys a piece of clothing with gold (its payment journalled as one purchase). */
  buyClothing: command<{ id: string }, ClothingPurchase>({
    journal: null,
    run: ({ game, journal }, { id }) => buyClothing(game, id, journal),
  }),
  /** Eats one unit from a bag slot (energy, a dish's food buff). */
  eat: command<{ slot: number }, EatResult>({
    journal: null,
    run: (context, { slot }) => eatFromBag(context, slot),
  }),
  /** Cooks one or more of a dish at the stove. */
  cook: command<CookArgs, { made: number; result: CookResult }>({
    journal: null,
    run: (context, args) => cookAtStove(context, args),
  }),
  /** Crafts a recipe at the crafting table or the furnace. */
  craft: command<CraftArgs, 'crafted' | CraftRefusal>({
    journal: null,
    run: (context, args) => craftAtStation(context, args),
  }),
};

export type CommandName = keyof typeof FARM_COMMANDS;
export type CommandArgs<N extends CommandName> = Parameters<(typeof FARM_COMMANDS)[N]['run']>[1];
export type CommandResult<N extends CommandName> = ReturnType<(typeof FARM_COMMANDS)[N]['run']>;

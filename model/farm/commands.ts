// The farm's commands: actions that change gold, items or energy outside the farm's own rules, registered
// once and run by the farm manager (`FarmManager.run`) from the key, the button and the touch alike. Each
// checks everything before it changes anything and answers its result word (a refusal names its reason);
// the farm journals it under its record when the server keeps the economy.

import { buyClothing, type ClothingPurchase, type PurchaseJournal } from '../character/clothingPurchase';
import { buyItem, sellSlot, type BuyRequest, type BuyResult, type DeviceSale } from '../economy/trade';
import { refillWateringCan } from '../farming/farmTools';
import type { DropResult, GameStore } from '../GameStore';
import type { ActionHooks } from '../rules/hooks';
import type { JournalDescriptor } from './journal';

export interface CommandContext {
  game: GameStore;
  hooks: ActionHooks;
  journal: PurchaseJournal;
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
  /** Buys at a shop counter: fewer than asked when gold or room runs short (journalled as one purchase). */
  buyItem: command<BuyRequest, BuyResult>({
    journal: null,
    run: ({ game, hooks }, request) => buyItem(game, hooks, request),
  }),
  /** Sells from a bag slot where the device keeps the market (a build without a backend); the number sold. */
  sellSlot: command<{ slot: number; count: number; sale: DeviceSale }, number>({
    journal: { kind: 'sell' },
    run: ({ game, hooks }, { slot, count, sale }) => sellSlot(game, hooks, slot, count, sale),
  }),
};

export type CommandName = keyof typeof FARM_COMMANDS;
export type CommandArgs<N extends CommandName> = Parameters<(typeof FARM_COMMANDS)[N]['run']>[1];
export type CommandResult<N extends CommandName> = ReturnType<(typeof FARM_COMMANDS)[N]['run']>;

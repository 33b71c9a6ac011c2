// The ranch's farm commands: building on a site, buying an animal, feeding (one, or all at the trough),
// petting and collecting a product. Each checks everything first, then pays, changes the ranch and tells
// the story what happened (the event, and the event with its type, species or item).
import type { GameStore } from '../GameStore';
import { countInBag, fitsInBag, removeFromBag } from '../inventory/bag';
import { withinJournal, type ActionHooks } from '../rules/hooks';
import type { Animal, Building, RanchStore } from './RanchStore';
import { judgeSite, type PlacementGrid, type SiteReason } from './sites';
import { BUILDINGS, FEED_ITEM, SPECIES, type BuildingType, type Cost, type Sex, type Species } from './tables';

export interface RanchContext {
  game: Pick<GameStore, 'getState' | 'spendGold' | 'addItem' | 'applyBag'>;
  hooks: ActionHooks;
  ranch: RanchStore | null;
  /** Whether the server keeps the economy: it grants no egg or milk yet, so collecting waits for it. */
  serverEconomy?: () => boolean;
}

const report = (hooks: ActionHooks, event: string, detail: string) => {
  hooks.report?.(event);
  hooks.report?.(`${event}:${detail}`);
};

const hayInBag = (context: RanchContext) => countInBag(context.game.getState().inventory, FEED_ITEM);

/** Whether the bag and purse hold the cost. */
export function affords(context: Pick<RanchContext, 'game'>, cost: Cost): { materials: boolean; gold: boolean } {
  const { inventory, gold } = context.game.getState();
  return { materials: countInBag(inventory, 'wood') >= cost.wood && countInBag(inventory, 'stone') >= cost.stone, gold: gold >= cost.gold };
}

function pay(context: RanchContext, cost: Cost): void {
  let bag = context.game.getState().inventory;
  bag = removeFromBag(bag, 'wood', cost.wood);
  bag = removeFromBag(bag, 'stone', cost.stone);
  context.game.applyBag(bag);
  context.game.spendGold(cost.gold);
}

export interface BuildArgs {
  type: BuildingType;
  x: number;
  y: number;
  grid: PlacementGrid;
}
export type BuildRefusal = 'no_ranch' | SiteReason | 'materials' | 'gold';

export function checkBuild(context: RanchContext, { type, x, y, grid }: BuildArgs): BuildRefusal | null {
  if (!context.ranch) return 'no_ranch';
  const site = judgeSite(type, x, y, grid).reason;
  if (site) return site;
  const can = affords(context, BUILDINGS[type].cost);
  if (!can.materials) return 'materials';
  if (!can.gold) return 'gold';
  return null;
}

export function build(context: RanchContext, { type, x, y }: BuildArgs): Building {
  const building = withinJournal(context.hooks, { kind: 'build', source: type }, () => {
    pay(context, BUILDINGS[type].cost);
    return context.ranch!.addBuilding(type, x, y);
  });
  report(context.hooks, 'construction_started', type);
  return building;
}

export interface BuyArgs {
  species: Species;
  sex: Sex;
}
export type BuyRefusal = 'no_ranch' | 'no_housing' | 'gold';

export function checkBuyAnimal(context: RanchContext, { species }: BuyArgs): BuyRefusal | null {
  if (!context.ranch) return 'no_ranch';
  if (!context.ranch.housingFor(species)) return 'no_housing';
  if (context.game.getState().gold < SPECIES[species].price) return 'gold';
  return null;
}

export function buyAnimal(context: RanchContext, { species, sex }: BuyArgs): Animal {
  const home = context.ranch!.housingFor(species)!;
  const animal = withinJournal(context.hooks, { kind: 'animal', source: species }, () => {
    context.game.spendGold(SPECIES[species].price);
    return context.ranch!.addAnimal(species, sex, home.id);
  });
  report(context.hooks, 'animal_purchased', species);
  return animal;
}

export type FeedRefusal = 'missing' | 'already' | 'no_feed';

export function checkFeed(context: RanchContext, { animal }: { animal: string }): FeedRefusal | null {
  const found = context.ranch?.animal(animal);
  if (!found) return 'missing';
  if (found.fedDay === context.ranch!.today()) return 'already';
  if (hayInBag(context) < 1) return 'no_feed';
  return null;
}

function feedOne(context: RanchContext, animal: Animal): void {
  withinJournal(context.hooks, { kind: 'feed', source: animal.species }, () => {
    context.game.applyBag(removeFromBag(context.game.getState().inventory, FEED_ITEM, 1));
    context.ranch!.markFed(animal.id);
  });
  report(context.hooks, 'animal_fed', animal.species);
}

export function feed(context: RanchContext, { animal }: { animal: string }): 'fed' {
  feedOne(context, context.ranch!.animal(animal)!);
  return 'fed';
}

/** Feeding every unfed animal of a building in order, while the hay lasts. */
export interface FeedAllOutcome {
  fed: number;
  needed: number;
  short: boolean;
}
export type FeedAllRefusal = 'missing' | 'already' | 'no_feed';

const hungry = (context: RanchContext, building: string) => context.ranch!.animalsIn(building).filter((a) => a.fedDay !== context.ranch!.today());

export function checkFeedAll(context: RanchContext, { building }: { building: string }): FeedAllRefusal | null {
  if (!context.ranch?.building(building)) return 'missing';
  if (hungry(context, building).length === 0) return 'already';
  if (hayInBag(context) < 1) return 'no_feed';
  return null;
}

export function feedAll(context: RanchContext, { building }: { building: string }): FeedAllOutcome {
  const waiting = hungry(context, building);
  const fed = Math.min(waiting.length, hayInBag(context));
  for (const animal of waiting.slice(0, fed)) feedOne(context, animal);
  return { fed, needed: waiting.length, short: fed < waiting.length };
}

export type PetRefusal = 'missing' | 'already';

export function checkPet(context: RanchContext, { animal }: { animal: string }): PetRefusal | null {
  const found = context.ranch?.animal(animal);
  if (!found) return 'missing';
  return found.pettedDay === context.ranch!.today() ? 'already' : null;
}

export function pet(context: RanchContext, { animal }: { animal: string }): 'petted' {
  const found = context.ranch!.markPetted(animal)!;
  report(context.hooks, 'animal_petted', found.species);
  return 'petted';
}

export type CollectRefusal = 'missing' | 'nothing' | 'bag_full' | 'online';

export function checkCollect(context: RanchContext, { animal }: { animal: string }): CollectRefusal | null {
  const found = context.ranch?.animal(animal);
  if (!found) return 'missing';
  if (!found.productReady) return 'nothing';
  // the server's replay refuses a gain it has no rule for: the product waits rather than the save being refused
  if (context.serverEconomy?.()) return 'online';
  if (!fitsInBag(context.game.getState().inventory, SPECIES[found.species].product)) return 'bag_full';
  return null;
}

export function collect(context: RanchContext, { animal }: { animal: string }): { itemId: string } {
  const found = context.ranch!.takeProduct(animal)!;
  const itemId = SPECIES[found.species].product;
  withinJournal(context.hooks, { kind: 'collect', source: found.species }, () => context.game.addItem(itemId, 1));
  report(context.hooks, 'animal_product_collected', itemId);
  return { itemId };
}

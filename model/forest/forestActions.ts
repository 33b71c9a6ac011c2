// The forest's actions: felling pines, clearing farm trees and bushes for good, searching bushes, pulling
// forest weeds, breaking forest rocks, picking up pebbles and picking wild cherries. Each checks the tool,
// the room in the bag and the energy before it changes anything, changes the farm through the farm
// manager and fills the bag inside one journal scope. Pure over its ports, so the tables test it.
import { text, type Text } from '../../common/text';
import type { EnergyAction } from '../energy/energyCosts';
import type { FarmManager } from '../farm/FarmManager';
import { allFitInBag } from '../inventory/bag';
import { BAG_MESSAGES } from '../inventory/messages';
import { isDurabilityData, type Slot } from '../items/types';
import { itemName } from '../rules/itemNames';
import { AXE_TABLE, PICKAXE_POWER } from '../starter/clearing';

export { AXE_TABLE };
import type { WorldKind, WorldReply } from './askWorld';

export const isAxe = (itemId: string | null | undefined): boolean => !!itemId && itemId in AXE_TABLE;
export const isPickaxe = (itemId: string | null | undefined): boolean => !!itemId && PICKAXE_POWER[itemId] !== undefined;

export interface Drop {
  itemId: string;
  quantity: number;
}

/** Weights of one roll of 0–100 when a bush is searched; the rest finds nothing. */
export const BUSH_FINDS: ReadonlyArray<{ itemId: string; weight: number }> = [
  { itemId: 'fiber', weight: 45 },
  { itemId: 'insect_bait', weight: 20 },
];

const BAG_FULL = BAG_MESSAGES.bagFull;

export const FOREST_TEXTS = {
  bagFull: BAG_FULL,
  tooTiredAxe: text('คุณเหนื่อยเกินกว่าจะใช้ขวานไหว', 'You are too tired to use the axe.'),
  axeBroke: text('ขวานของคุณพังแล้ว หัวขวานใช้ไม่ได้อีก', 'Your axe broke. The blade cannot be used again.'),
  needAxe: text('ต้องมีขวานในกระเป๋า', 'You need an axe in your bag.'),
  cannotCut: text('ตัดต้นนี้ไม่ได้ในตอนนี้', 'You cannot cut this tree right now.'),
  pineFelled: (n: number, broke: boolean) =>
    text(`ต้นสนล้มแล้ว — ได้ไม้ ${n}${broke ? ' ขวานของคุณพังไปด้วย' : ''}`, `Pine tree felled — got ${n} wood.${broke ? ' Your axe broke too.' : ''}`),
  plantCleared: (bush: boolean, n: number, broke: boolean) => {
    const thing = bush ? text('พุ่มไม้', 'bush') : text('ต้นไม้', 'tree');
    const got = bush ? text(`ได้เส้นใย ${n}`, `got ${n} fiber`) : text(`ได้ไม้ ${n}`, `got ${n} wood`);
    return broke
      ? text(`ตัด${thing.th}ออกแล้ว — ${got.th} ขวานของคุณพังไปด้วย`, `Cut down ${thing.en} — ${got.en}. Your axe broke too.`)
      : text(`ตัด${thing.th}ออกแล้ว — ${got.th}`, `Cut down ${thing.en} — ${got.en}.`);
  },
  bushSearched: text('พุ่มนี้ค้นไปแล้ววันนี้ ลองใหม่พรุ่งนี้', 'You already searched this bush today. Try again tomorrow.'),
  tooTiredSearch: text('คุณเหนื่อยเกินกว่าจะค้นหาไหว', 'You are too tired to search.'),
  bushFound: (itemId: string, n: number) => {
    const name = itemName(itemId);
    const count = n > 1 ? ` ×${n}` : '';
    return text(`เจอ ${name.th}${count} ในพุ่มไม้`, `Found ${name.en}${count} in the bush.`);
  },
  bushEmpty: text('ไม่เจออะไรในพุ่มนี้', 'There is nothing in this bush.'),
  cannotSearch: text('ค้นพุ่มนี้ไม่ได้ในตอนนี้', 'You cannot search this bush right now.'),
  tooTiredWeed: text('คุณเหนื่อยเกินกว่าจะถอนวัชพืชไหว', 'You are too tired to pull weeds.'),
  weedPulled: (n: number) => {
    const fiber = itemName('fiber');
    return text(`ถอนวัชพืช ได้ ${fiber.th} ×${n}`, `Pulled a weed: ${fiber.en} ×${n}`);
  },
  cannotWeed: text('ถอนวัชพืชนี้ไม่ได้ในตอนนี้', 'You cannot pull this weed right now.'),
  holdPickaxe: text('ต้องถือพลั่วขุดแร่ไว้ในมือถึงจะทุบได้', 'Hold a pickaxe to break this rock.'),
  pickaxeBroken: text('พลั่วขุดแร่อันนั้นพังแล้ว', 'That pickaxe is broken.'),
  tooTiredPickaxe: text('คุณเหนื่อยเกินกว่าจะใช้พลั่วขุดแร่ไหว', 'You are too tired to use the pickaxe.'),
  rockBroken: text('หินแตกแล้ว', 'Rock broken.'),
  pickaxeBroke: text(' พลั่วขุดแร่ของคุณพังแล้ว!', ' Your pickaxe broke!'),
  needPickaxe: text('ต้องมีพลั่วขุดแร่ในกระเป๋า', 'You need a pickaxe in your bag.'),
  cannotBreak: text('ทุบหินก้อนนี้ไม่ได้ในตอนนี้', 'You cannot break this rock right now.'),
  tooTiredStones: text('คุณเหนื่อยเกินกว่าจะเก็บหินไหว', 'You are too tired to pick up stones.'),
  stonesPicked: (drops: Text) => text(`เก็บเศษหิน ได้ ${drops.th}`, `Picked up stones: ${drops.en}`),
  stonesPickedNone: text('เก็บเศษหินแล้ว', 'Picked up the stones.'),
  cannotPickStones: text('เก็บเศษหินนี้ไม่ได้ในตอนนี้', 'You cannot pick up these stones right now.'),
  cherriesGone: (days: number) => text(`เก็บหมดพุ่มแล้ว อีก ${days} วันจะออกผลใหม่`, `Bush harvested. New fruit in ${days} days.`),
  tooTiredCherry: text('คุณเหนื่อยเกินกว่าจะเก็บเชอร์รีไหว', 'You are too tired to pick cherries.'),
  noCherriesLeft: text('พุ่มนี้ไม่มีเชอร์รีให้เก็บแล้ว', 'No cherries left on this bush.'),
  firstCherry: text('เจอเชอร์รีป่า! อาหารบางชนิดสามารถช่วยฟื้นฟูพลังงานได้', 'Wild cherries! Some foods can restore your energy.'),
  cherryPicked: (left: number) =>
    left > 0
      ? text(`เก็บเชอร์รีป่าได้ 1 ลูก · เหลือบนพุ่ม ${left} ลูก`, `Picked one wild cherry · ${left} left on the bush.`)
      : text('เก็บเชอร์รีป่าลูกสุดท้ายแล้ว', 'Picked the last wild cherry.'),
};

export const FOUND_CHERRY_FLAG = 'found_wild_cherry';

/** "2 Stone, 1 Coal": the quantity, a space and the name, joined with a comma. */
export function dropsText(drops: readonly Drop[]): Text {
  const part = (d: Drop, lang: 'th' | 'en') => `${d.quantity} ${itemName(d.itemId)[lang]}`;
  return text(drops.map((d) => part(d, 'th')).join(', '), drops.map((d) => part(d, 'en')).join(', '));
}

export type ForestSound = 'chop' | 'fall' | 'rock' | 'forage' | 'refuse';

/** What happened, for the scene to show: words, sound, the swing, a shake, and what changed. */
export interface ForestOutcome {
  message: Text | null;
  sound: ForestSound | null;
  /** The held tool's swing plays (also for a refused swing that was tried). */
  swing: boolean;
  shake: boolean;
  /** The thing is gone (a felled pine, a cleared plant, a pulled weed, a broken rock, picked pebbles). */
  removed: boolean;
  gained: Drop[];
  /** Game events for quests: `chop_tree`, `forage_item`, `break_rock`. */
  event?: { type: string; quantity: number; itemId?: string };
}

const outcome = (partial: Partial<ForestOutcome>): ForestOutcome => ({ message: null, sound: null, swing: false, shake: false, removed: false, gained: [], ...partial });
const refused = (message: Text, swing = false): ForestOutcome => outcome({ message, sound: 'refuse', swing });

/** What the actions need: the farm manager, the bag, energy, quest records, flags, chance, the world. */
export interface ForestPorts {
  farm: Pick<FarmManager, 'fellPine' | 'isFelled' | 'clearFarmPlant' | 'isCleared' | 'cherriesOn' | 'daysUntilCherries' | 'pickCherries' | 'hasSearchedBush' | 'searchBush' | 'within'>;
  bag(): readonly Slot[];
  /** Adds to the bag; answers what did not fit. */
  addItem(itemId: string, quantity: number): number;
  wearTool(slot: number, amount: number): number | null;
  energy: { canAfford(action: EnergyAction): boolean; spend(action: EnergyAction): boolean; spendAmount(amount: number, action: EnergyAction): boolean };
  /** Quest records such as `fell:pine` and `collect:wood`. */
  report?(event: string, quantity?: number): void;
  hasFlag(flag: string): boolean;
  setFlag(flag: string): void;
  random(): number;
  /** Whether the server decides world actions (then `ask` sends a request). */
  serverDecides(): boolean;
  /** Null: decide on the device; otherwise the server's reply (null inside when there is none). */
  ask(kind: WorldKind, node: string): Promise<WorldReply | null> | null;
}

export type Result = ForestOutcome | Promise<ForestOutcome>;

const int = (random: () => number, min: number, max: number) => min + Math.floor(random() * (max - min + 1));

type ForageKind = 'weed' | 'rock' | 'pebbles';

/** One once-a-day forage node: what it gives, what it costs, and its words. */
interface ForageNode {
  /** The one item it gives; the bag must have room for `most` of it. */
  item: string;
  most: number;
  /** The device's own roll of how many. */
  deviceDrop(random: () => number): number;
  energy: EnergyAction;
  /** A fixed charge under the action's category, or null for the action's own cost. */
  energyAmount: number | null;
  tired: Text;
  /** Wear on the held tool (0: no tool); the held tool's swing plays. */
  wear: number;
  swing: boolean;
  sound: ForestSound;
  /** The server's refusals that mean the node is already taken today. */
  gone: readonly string[];
  refusal(reason: string): Text;
  words(gained: readonly Drop[], n: number, broke: boolean): Text;
  event(n: number): NonNullable<ForestOutcome['event']>;
  /** The quest record of taking it. */
  report?: string;
}

const FORAGE_NODES: Readonly<Record<ForageKind, ForageNode>> = {
  weed: {
    item: 'fiber',
    most: 2,
    deviceDrop: (random) => int(random, 1, 2),
    energy: 'CLEAR_WEED',
    energyAmount: null,
    tired: FOREST_TEXTS.tooTiredWeed,
    wear: 0,
    swing: false,
    sound: 'forage',
    gone: ['searched'],
    refusal: () => FOREST_TEXTS.cannotWeed,
    words: (_gained, n) => FOREST_TEXTS.weedPulled(n),
    event: (n) => ({ type: 'forage_item', quantity: n, itemId: 'fiber' }),
  },
  rock: {
    item: 'stone',
    most: 2,
    deviceDrop: (random) => int(random, 1, 2),
    energy: 'BREAK_ROCK',
    energyAmount: 2,
    tired: FOREST_TEXTS.tooTiredPickaxe,
    wear: 1,
    swing: true,
    sound: 'rock',
    gone: ['searched', 'no_rock'],
    refusal: (reason) => (reason === 'no_pickaxe' ? FOREST_TEXTS.needPickaxe : FOREST_TEXTS.cannotBreak),
    words: (gained, _n, broke) => {
      const words = gained.length ? dropsText(gained) : FOREST_TEXTS.rockBroken;
      return broke ? text(words.th + FOREST_TEXTS.pickaxeBroke.th, words.en + FOREST_TEXTS.pickaxeBroke.en) : words;
    },
    event: () => ({ type: 'break_rock', quantity: 1 }),
    report: 'break:rock',
  },
  pebbles: {
    item: 'stone',
    most: 2,
    deviceDrop: (random) => 1 + (random() < 0.25 ? 1 : 0),
    energy: 'CLEAR_STONE',
    energyAmount: null,
    tired: FOREST_TEXTS.tooTiredStones,
    wear: 0,
    swing: false,
    sound: 'rock',
    gone: ['searched'],
    refusal: () => FOREST_TEXTS.cannotPickStones,
    words: (gained) => (gained.length ? FOREST_TEXTS.stonesPicked(dropsText(gained)) : FOREST_TEXTS.stonesPickedNone),
    event: (n) => ({ type: 'forage_item', quantity: n, itemId: 'stone' }),
  },
};

export class ForestActions {
  /** Swings landed on each tree while the map is open. */
  private readonly swings = new Map<string, number>();

  constructor(private readonly ports: ForestPorts) {}

  swingsOn(id: string): number {
    return this.swings.get(id) ?? 0;
  }

  private held(slot: number | null): Slot {
    return slot === null ? null : (this.ports.bag()[slot] ?? null);
  }

  private give(drops: readonly Drop[], source: string): Drop[] {
    const gained: Drop[] = [];
    this.ports.farm.within({ kind: 'gain', source }, () => {
      for (const d of drops) {
        const left = this.ports.addItem(d.itemId, d.quantity);
        if (d.quantity - left > 0) gained.push({ itemId: d.itemId, quantity: d.quantity - left });
      }
    });
    return gained;
  }

  /** Takes the server's grant once: the items it names are added under a grant record. */
  private takeGrant(reply: Extract<WorldReply, { result: 'granted' }>): Drop[] {
    const drops = Object.entries(reply.items)
      .filter(([, n]) => n > 0)
      .map(([itemId, quantity]) => ({ itemId, quantity }));
    const gained: Drop[] = [];
    this.ports.farm.within({ kind: 'grant', source: reply.grant, extra: { always: true } }, () => {
      for (const d of drops) {
        const left = this.ports.addItem(d.itemId, d.quantity);
        if (d.quantity - left > 0) gained.push({ itemId: d.itemId, quantity: d.quantity - left });
      }
    });
    for (const d of gained) this.ports.report?.(`collect:${d.itemId}`, d.quantity);
    return gained;
  }

  /**
   * One axe swing at a tree: a forest pine (felled, it regrows from its stump) or, on the farm, a
   * broadleaf tree or a bush (cleared for good).
   */
  swingAxe(target: { id: string; kind: 'pine' | 'farm_tree' | 'farm_bush' }, slot: number | null): Result {
    const { ports } = this;
    const held = this.held(slot);
    const axe = held ? AXE_TABLE[held.itemId] : undefined;
    if (!held || !axe || slot === null) return refused(FOREST_TEXTS.needAxe);
    const pine = target.kind === 'pine';
    if (pine ? ports.farm.isFelled(target.id) : ports.farm.isCleared(target.id)) return outcome({});
    const needed = target.kind === 'farm_bush' ? 1 : axe.swings;
    const swung = this.swingsOn(target.id) + 1;
    const fells = swung >= needed;
    const yieldItem = target.kind === 'farm_bush' ? 'fiber' : 'wood';
    const amount = target.kind === 'farm_bush' ? 1 : int(ports.random, 3, 5);
    if (fells && !allFitInBag(ports.bag(), [{ itemId: yieldItem, quantity: amount }])) return refused(BAG_FULL);
    if (!ports.energy.canAfford('CHOP_WOOD')) return refused(FOREST_TEXTS.tooTiredAxe, true);
    /** The swing's energy and the axe's wear; answers whether the axe broke. */
    const pay = (): boolean => {
      ports.energy.spend('CHOP_WOOD');
      return (isDurabilityData(held.data) ? ports.wearTool(slot, axe.wear) : null) === 0;
    };
    if (!fells) {
      this.swings.set(target.id, swung);
      const broke = pay();
      return outcome({ swing: true, shake: true, sound: 'chop', message: broke ? FOREST_TEXTS.axeBroke : null });
    }
    this.swings.delete(target.id);
    const node = pine ? `pine:${target.id}` : `clear:${target.id}`;
    const record = () => (pine ? ports.farm.fellPine(target.id) : ports.farm.clearFarmPlant(target.id));
    const done = (gained: Drop[], broke: boolean): ForestOutcome => {
      const n = gained.find((d) => d.itemId === yieldItem)?.quantity ?? 0;
      if (pine) {
        ports.report?.('fell:pine');
        return outcome({ swing: true, shake: true, removed: true, sound: 'fall', gained, message: FOREST_TEXTS.pineFelled(n, broke), event: { type: 'chop_tree', quantity: 1 } });
      }
      return outcome({ swing: true, shake: true, removed: true, sound: 'fall', gained, message: FOREST_TEXTS.plantCleared(target.kind === 'farm_bush', n, broke) });
    };
    const asked = ports.ask(pine ? 'chop' : 'clear', node);
    if (!asked) {
      const broke = pay();
      record();
      const gained = this.give([{ itemId: yieldItem, quantity: amount }], target.kind === 'farm_bush' ? 'forage' : 'wood');
      if (pine) for (const d of gained) ports.report?.(`collect:${d.itemId}`, d.quantity);
      return done(gained, broke);
    }
    // the server decides the last swing: it costs energy and wear only when granted
    return asked.then((reply) => {
      if (!reply) return outcome({ swing: true });
      if (reply.result === 'granted') {
        const broke = pay();
        record();
        return done(this.takeGrant(reply), broke);
      }
      const gone = pine ? ['felled', 'no_node'] : ['cleared'];
      if (gone.includes(reply.reason)) {
        record();
        return outcome({ swing: true, removed: true });
      }
      return refused(reply.reason === 'no_axe' ? FOREST_TEXTS.needAxe : FOREST_TEXTS.cannotCut, true);
    });
  }

  /** Searches a forest bush once per farm day. */
  searchBush(id: string): Result {
    const { ports } = this;
    if (ports.farm.hasSearchedBush(id)) return refused(FOREST_TEXTS.bushSearched);
    if (ports.serverDecides()) {
      // the server rolls the find: the bag must have room for anything it may give
      if (!allFitInBag(ports.bag(), BUSH_FINDS.map((f) => ({ itemId: f.itemId, quantity: 1 })))) return refused(BAG_FULL);
      if (!ports.energy.canAfford('SEARCH_BUSH')) return refused(FOREST_TEXTS.tooTiredSearch);
      const asked = ports.ask('bush', `bush:${id}`);
      if (!asked) return refused(FOREST_TEXTS.cannotSearch);
      return asked.then((reply) => {
        ports.farm.searchBush(id);
        if (!reply) return outcome({ shake: true });
        if (reply.result === 'refused') return refused(reply.reason === 'searched' ? FOREST_TEXTS.bushSearched : FOREST_TEXTS.cannotSearch);
        ports.energy.spend('SEARCH_BUSH');
        const gained = this.takeGrant(reply);
        const found = gained[0];
        return outcome({ shake: true, sound: 'forage', gained, message: found ? FOREST_TEXTS.bushFound(found.itemId, found.quantity) : FOREST_TEXTS.bushEmpty, event: { type: 'forage_item', quantity: found?.quantity ?? 0, ...(found ? { itemId: found.itemId } : {}) } });
      });
    }
    const roll = ports.random() * 100;
    let find: string | null = null;
    let below = 0;
    for (const f of BUSH_FINDS) {
      below += f.weight;
      if (roll < below) {
        find = f.itemId;
        break;
      }
    }
    if (find && !allFitInBag(ports.bag(), [{ itemId: find, quantity: 1 }])) return refused(BAG_FULL);
    if (!ports.energy.spend('SEARCH_BUSH')) return refused(FOREST_TEXTS.tooTiredSearch);
    ports.farm.searchBush(id);
    const gained = find ? this.give([{ itemId: find, quantity: 1 }], 'forage') : [];
    const found = gained[0];
    return outcome({
      shake: true,
      sound: 'forage',
      gained,
      message: found ? FOREST_TEXTS.bushFound(found.itemId, found.quantity) : FOREST_TEXTS.bushEmpty,
      event: { type: 'forage_item', quantity: found?.quantity ?? 0, ...(found ? { itemId: found.itemId } : {}) },
    });
  }

  /** Pulls a forest weed (gone for the rest of the farm day). */
  pullWeed(id: string): Result {
    return this.forage('weed', id, null);
  }

  /** Breaks a forest rock with the held pickaxe: one hit, the drops of a plain stone rock. */
  breakRock(id: string, slot: number | null): Result {
    if (this.ports.farm.hasSearchedBush(id)) return outcome({ removed: true });
    const held = this.held(slot);
    if (!held || !isPickaxe(held.itemId) || slot === null) return refused(FOREST_TEXTS.holdPickaxe);
    if (isDurabilityData(held.data) && held.data.durability <= 0) return refused(FOREST_TEXTS.pickaxeBroken);
    return this.forage('rock', id, slot);
  }

  /** Picks up a pile of forest pebbles: 1 stone, and 1 more with chance ¼. */
  pickPebbles(id: string): Result {
    return this.forage('pebbles', id, null);
  }

  /**
   * A once-a-day forage node (its row in FORAGE_NODES): gone for the day once taken; bag room for its most
   * and the energy are checked first; the server decides it when it keeps the world (energy, wear and the
   * day's mark only when granted), else the device rolls its drop.
   */
  private forage(kind: ForageKind, id: string, slot: number | null): Result {
    const { ports } = this;
    const row = FORAGE_NODES[kind];
    if (ports.farm.hasSearchedBush(id)) return outcome({ removed: true });
    if (!allFitInBag(ports.bag(), [{ itemId: row.item, quantity: row.most }])) return refused(BAG_FULL);
    if (!ports.energy.canAfford(row.energy)) return refused(row.tired, row.swing);
    const held = this.held(slot);
    const finish = (gained: Drop[]) => {
      if (row.energyAmount === null) ports.energy.spend(row.energy);
      else ports.energy.spendAmount(row.energyAmount, row.energy);
      const broke = row.wear > 0 && slot !== null && held !== null && (isDurabilityData(held.data) ? ports.wearTool(slot, row.wear) : null) === 0;
      ports.farm.searchBush(id);
      if (row.report) ports.report?.(row.report);
      const n = gained.find((d) => d.itemId === row.item)?.quantity ?? 0;
      return outcome({ swing: row.swing, removed: true, sound: row.sound, gained, message: row.words(gained, n, broke), event: row.event(n) });
    };
    const asked = ports.ask(kind, `${kind}:${id}`);
    if (!asked) return finish(this.give([{ itemId: row.item, quantity: row.deviceDrop(ports.random) }], 'forage'));
    return asked.then((reply) => {
      if (!reply) return outcome({ swing: row.swing });
      if (reply.result === 'granted') return finish(this.takeGrant(reply));
      if (row.gone.includes(reply.reason)) {
        ports.farm.searchBush(id);
        return outcome({ swing: row.swing, removed: true });
      }
      return refused(row.refusal(reply.reason), row.swing);
    });
  }

  /** Picks one wild cherry off a bush (3 on a full bush; empty bushes refill three days after). */
  pickCherry(id: string): Result {
    const { ports } = this;
    if (ports.farm.cherriesOn(id) <= 0) return refused(FOREST_TEXTS.cherriesGone(Math.max(1, ports.farm.daysUntilCherries(id))));
    if (!allFitInBag(ports.bag(), [{ itemId: 'wild_cherry', quantity: 1 }])) return refused(BAG_FULL);
    if (!ports.energy.canAfford('PICK_CHERRY')) return refused(FOREST_TEXTS.tooTiredCherry);
    const finish = (gained: Drop[]) => {
      ports.energy.spend('PICK_CHERRY');
      const first = !ports.hasFlag(FOUND_CHERRY_FLAG);
      if (first) ports.setFlag(FOUND_CHERRY_FLAG);
      const left = ports.farm.cherriesOn(id);
      return outcome({ shake: true, sound: 'forage', gained, message: first ? FOREST_TEXTS.firstCherry : FOREST_TEXTS.cherryPicked(left), event: { type: 'forage_item', quantity: 1, itemId: 'wild_cherry' } });
    };
    const asked = ports.ask('cherry', `cherry:${id}`);
    if (!asked) {
      ports.farm.pickCherries(id, 1);
      return finish(this.give([{ itemId: 'wild_cherry', quantity: 1 }], 'forage'));
    }
    return asked.then((reply) => {
      if (!reply) return outcome({});
      if (reply.result === 'granted') {
        ports.farm.pickCherries(id, 1);
        return finish(this.takeGrant(reply));
      }
      if (reply.reason === 'empty') ports.farm.pickCherries(id, ports.farm.cherriesOn(id));
      return refused(FOREST_TEXTS.noCherriesLeft);
    });
  }
}

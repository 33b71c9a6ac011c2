// The forest as the player meets it: felling pines, clearing farm trees and bushes for good, searching
// bushes, pulling forest weeds, breaking forest rocks, picking up pebbles and picking wild cherries. Every
// change of the bag, the energy and the forest is one of the farm's commands (forestCommands.ts, run by
// `farm.run`); this module counts the swings, rolls the device's drops, asks the server when it decides the
// world, and turns each answer into words, sound and motion for the scene.
import { text, type Text } from '../../common/text';
import type { FarmManager } from '../farm/FarmManager';
import { BAG_MESSAGES } from '../inventory/messages';
import type { Slot } from '../items/types';
import { itemName } from '../rules/itemNames';
import type { WorldKind, WorldReply } from './askWorld';
import { AXE_TABLE, BUSH_FINDS, treeYield, type Drop, type ForageKind, type ForestRefusal, type ForestTake, type TreeKind } from './forestCommands';

export type { Drop };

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

/** What the actions need: the farm (its commands and forest record), the bag, flags, chance, the world. */
export interface ForestPorts {
  farm: Pick<FarmManager, 'forest' | 'run' | 'check'>;
  bag(): readonly Slot[];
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

/** How one forage node looks to the player: its drops on the device, its words, sound and motion. */
interface ForageView {
  /** The device's own roll. */
  deviceDrops(random: () => number): Drop[];
  tired: Text;
  swing: boolean;
  shake: boolean;
  /** The node goes from the map once taken. */
  removed: boolean;
  sound: ForestSound;
  /** What an attempt on a node already taken shows. */
  gone(ports: ForestPorts, id: string): ForestOutcome;
  /** The server's refusals that mean the node is already taken. */
  serverGone: readonly string[];
  refusal(reason: string): Text;
  /** The words of a take (`first`: the first wild cherry ever). */
  words(take: ForestTake, n: number, left: number, first: boolean): Text;
  event(take: ForestTake, n: number): NonNullable<ForestOutcome['event']>;
  /** The item counted in the words and the event. */
  item: string;
}

const foundEvent = (take: ForestTake) => {
  const found = take.gained[0];
  return { type: 'forage_item', quantity: found?.quantity ?? 0, ...(found ? { itemId: found.itemId } : {}) };
};

const FORAGE_VIEWS: Readonly<Record<ForageKind, ForageView>> = {
  bush: {
    deviceDrops: (random) => {
      const roll = random() * 100;
      let below = 0;
      for (const f of BUSH_FINDS) {
        below += f.weight;
        if (roll < below) return [{ itemId: f.itemId, quantity: 1 }];
      }
      return [];
    },
    tired: FOREST_TEXTS.tooTiredSearch,
    swing: false,
    shake: true,
    removed: false,
    sound: 'forage',
    gone: () => refused(FOREST_TEXTS.bushSearched),
    serverGone: [],
    refusal: (reason) => (reason === 'searched' ? FOREST_TEXTS.bushSearched : FOREST_TEXTS.cannotSearch),
    words: (take) => (take.gained[0] ? FOREST_TEXTS.bushFound(take.gained[0].itemId, take.gained[0].quantity) : FOREST_TEXTS.bushEmpty),
    event: foundEvent,
    item: 'fiber',
  },
  weed: {
    deviceDrops: (random) => [{ itemId: 'fiber', quantity: int(random, 1, 2) }],
    tired: FOREST_TEXTS.tooTiredWeed,
    swing: false,
    shake: false,
    removed: true,
    sound: 'forage',
    gone: () => outcome({ removed: true }),
    serverGone: ['searched'],
    refusal: () => FOREST_TEXTS.cannotWeed,
    words: (_take, n) => FOREST_TEXTS.weedPulled(n),
    event: (_take, n) => ({ type: 'forage_item', quantity: n, itemId: 'fiber' }),
    item: 'fiber',
  },
  rock: {
    deviceDrops: (random) => [{ itemId: 'stone', quantity: int(random, 1, 2) }],
    tired: FOREST_TEXTS.tooTiredPickaxe,
    swing: true,
    shake: false,
    removed: true,
    sound: 'rock',
    gone: () => outcome({ removed: true }),
    serverGone: ['searched', 'no_rock'],
    refusal: (reason) => (reason === 'no_pickaxe' ? FOREST_TEXTS.needPickaxe : FOREST_TEXTS.cannotBreak),
    words: ({ gained, broke }) => {
      const words = gained.length ? dropsText(gained) : FOREST_TEXTS.rockBroken;
      return broke ? text(words.th + FOREST_TEXTS.pickaxeBroke.th, words.en + FOREST_TEXTS.pickaxeBroke.en) : words;
    },
    event: () => ({ type: 'break_rock', quantity: 1 }),
    item: 'stone',
  },
  pebbles: {
    deviceDrops: (random) => [{ itemId: 'stone', quantity: 1 + (random() < 0.25 ? 1 : 0) }],
    tired: FOREST_TEXTS.tooTiredStones,
    swing: false,
    shake: false,
    removed: true,
    sound: 'rock',
    gone: () => outcome({ removed: true }),
    serverGone: ['searched'],
    refusal: () => FOREST_TEXTS.cannotPickStones,
    words: ({ gained }) => (gained.length ? FOREST_TEXTS.stonesPicked(dropsText(gained)) : FOREST_TEXTS.stonesPickedNone),
    event: (_take, n) => ({ type: 'forage_item', quantity: n, itemId: 'stone' }),
    item: 'stone',
  },
  cherry: {
    deviceDrops: () => [{ itemId: 'wild_cherry', quantity: 1 }],
    tired: FOREST_TEXTS.tooTiredCherry,
    swing: false,
    shake: true,
    removed: false,
    sound: 'forage',
    gone: (ports, id) => refused(FOREST_TEXTS.cherriesGone(Math.max(1, ports.farm.forest.daysUntilCherries(id)))),
    serverGone: [],
    refusal: () => FOREST_TEXTS.noCherriesLeft,
    words: (_take, _n, left, first) => (first ? FOREST_TEXTS.firstCherry : FOREST_TEXTS.cherryPicked(left)),
    event: () => ({ type: 'forage_item', quantity: 1, itemId: 'wild_cherry' }),
    item: 'wild_cherry',
  },
};

export class ForestActions {
  /** Swings landed on each tree while the map is open. */
  private readonly swings = new Map<string, number>();

  constructor(private readonly ports: ForestPorts) {}

  swingsOn(id: string): number {
    return this.swings.get(id) ?? 0;
  }

  /**
   * One axe swing at a tree: a forest pine (felled, it regrows from its stump) or, on the farm, a
   * broadleaf tree or a bush (cleared for good). The server decides the felling swing when it keeps the
   * world: it costs energy and wear only when granted.
   */
  swingAxe(target: { id: string; kind: TreeKind }, slot: number | null): Result {
    const { ports } = this;
    const held = slot === null ? null : (ports.bag()[slot] ?? null);
    const axe = held ? AXE_TABLE[held.itemId] : undefined;
    const bush = target.kind === 'farm_bush';
    const swung = this.swingsOn(target.id) + 1;
    const fells = swung >= (bush ? 1 : (axe?.swings ?? 1));
    const amount = axe ? (bush ? 1 : int(ports.random, 3, 5)) : 0;
    const args = { id: target.id, kind: target.kind, slot, fells, amount };
    const refusal = ports.farm.check('chop', args);
    if (refusal) return chopRefused(refusal);
    if (!fells) {
      this.swings.set(target.id, swung);
      return this.chopped(target.kind, ports.farm.run('chop', args), false);
    }
    this.swings.delete(target.id);
    const pine = target.kind === 'pine';
    const asked = ports.ask(pine ? 'chop' : 'clear', pine ? `pine:${target.id}` : `clear:${target.id}`);
    if (!asked) return this.chopped(target.kind, ports.farm.run('chop', args), true);
    return asked.then((reply) => {
      if (!reply) return outcome({ swing: true });
      if (reply.result === 'granted') return this.chopped(target.kind, ports.farm.run('chop', { ...args, grant: reply }), true);
      if ((pine ? ['felled', 'no_node'] : ['cleared']).includes(reply.reason)) {
        if (pine) ports.farm.forest.fell(target.id);
        else ports.farm.forest.clear(target.id);
        return outcome({ swing: true, removed: true });
      }
      return refused(reply.reason === 'no_axe' ? FOREST_TEXTS.needAxe : FOREST_TEXTS.cannotCut, true);
    });
  }

  private chopped(kind: TreeKind, result: ForestTake | ForestRefusal, fells: boolean): ForestOutcome {
    if (typeof result === 'string') return chopRefused(result);
    const { gained, broke } = result;
    if (!fells) return outcome({ swing: true, shake: true, sound: 'chop', message: broke ? FOREST_TEXTS.axeBroke : null });
    const n = gained.find((d) => d.itemId === treeYield(kind))?.quantity ?? 0;
    const felled = { swing: true, shake: true, removed: true, sound: 'fall' as const, gained };
    if (kind === 'pine') return outcome({ ...felled, message: FOREST_TEXTS.pineFelled(n, broke), event: { type: 'chop_tree', quantity: 1 } });
    return outcome({ ...felled, message: FOREST_TEXTS.plantCleared(kind === 'farm_bush', n, broke) });
  }

  /** Searches a forest bush once per farm day. */
  searchBush(id: string): Result {
    return this.forage('bush', id, null);
  }

  /** Pulls a forest weed (gone for the rest of the farm day). */
  pullWeed(id: string): Result {
    return this.forage('weed', id, null);
  }

  /** Breaks a forest rock with the held pickaxe: one hit, the drops of a plain stone rock. */
  breakRock(id: string, slot: number | null): Result {
    return this.forage('rock', id, slot);
  }

  /** Picks up a pile of forest pebbles: 1 stone, and 1 more with chance ¼. */
  pickPebbles(id: string): Result {
    return this.forage('pebbles', id, null);
  }

  /** Picks one wild cherry off a bush (3 on a full bush; empty bushes refill three days after). */
  pickCherry(id: string): Result {
    return this.forage('cherry', id, null);
  }

  /**
   * A forage node (its rows in FORAGE_NODES and FORAGE_VIEWS): bag room, tool and energy are checked
   * first; the server decides it when it keeps the world (energy, wear and the take only when granted),
   * else the device rolls its drop. A bush asked of the server counts as searched whatever it answers.
   */
  private forage(kind: ForageKind, id: string, slot: number | null): Result {
    const { ports } = this;
    const view = FORAGE_VIEWS[kind];
    // the device rolls before the check: a bush needs room for what it found, not for all it might find
    const device = !ports.serverDecides();
    const drops = device ? view.deviceDrops(ports.random) : undefined;
    const refusal = ports.farm.check('forage', { kind, id, slot, drops });
    if (refusal) return this.forageRefused(kind, id, refusal);
    if (device) return this.foraged(kind, id, ports.farm.run('forage', { kind, id, slot, drops }));
    const asked = ports.ask(kind, `${kind}:${id}`);
    if (!asked) {
      if (kind === 'bush') return refused(FOREST_TEXTS.cannotSearch);
      return this.foraged(kind, id, ports.farm.run('forage', { kind, id, slot, drops: view.deviceDrops(ports.random) }));
    }
    return asked.then((reply) => {
      if (kind === 'bush' && reply?.result !== 'granted') ports.farm.forest.markTaken(id);
      if (!reply) return outcome({ swing: view.swing, shake: kind === 'bush' });
      if (reply.result === 'granted') return this.foraged(kind, id, ports.farm.run('forage', { kind, id, slot, grant: reply }));
      if (view.serverGone.includes(reply.reason)) {
        ports.farm.forest.markTaken(id);
        return outcome({ swing: view.swing, removed: true });
      }
      if (kind === 'cherry' && reply.reason === 'empty') ports.farm.forest.pickCherries(id, ports.farm.forest.cherriesOn(id));
      return refused(view.refusal(reply.reason), view.swing);
    });
  }

  private forageRefused(kind: ForageKind, id: string, refusal: ForestRefusal): ForestOutcome {
    const view = FORAGE_VIEWS[kind];
    if (refusal === 'gone') return view.gone(this.ports, id);
    if (refusal === 'no_pickaxe') return refused(FOREST_TEXTS.holdPickaxe);
    if (refusal === 'pickaxe_broken') return refused(FOREST_TEXTS.pickaxeBroken);
    if (refusal === 'tired') return refused(view.tired, view.swing);
    return refused(BAG_FULL);
  }

  private foraged(kind: ForageKind, id: string, result: ForestTake | ForestRefusal): ForestOutcome {
    if (typeof result === 'string') return this.forageRefused(kind, id, result);
    const view = FORAGE_VIEWS[kind];
    const n = result.gained.find((d) => d.itemId === view.item)?.quantity ?? 0;
    let first = false;
    if (kind === 'cherry') {
      first = !this.ports.hasFlag(FOUND_CHERRY_FLAG);
      if (first) this.ports.setFlag(FOUND_CHERRY_FLAG);
    }
    const left = kind === 'cherry' ? this.ports.farm.forest.cherriesOn(id) : 0;
    return outcome({
      swing: view.swing,
      shake: view.shake,
      removed: view.removed,
      sound: view.sound,
      gained: result.gained,
      message: view.words(result, n, left, first),
      event: view.event(result, n),
    });
  }
}

function chopRefused(refusal: ForestRefusal): ForestOutcome {
  if (refusal === 'gone') return outcome({});
  if (refusal === 'bag_full') return refused(BAG_FULL);
  if (refusal === 'tired') return refused(FOREST_TEXTS.tooTiredAxe, true);
  return refused(FOREST_TEXTS.needAxe);
}

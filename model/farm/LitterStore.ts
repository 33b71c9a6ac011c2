// The farm's starter litter: its seed, the pieces laid out from it, clearing them, and its server port while
// the server decides the world (the layout registered once per game, the clearing strike asked of it).
// The snapshot is the list of pieces; `onChange` tells which piece came or went.

import { EventSet, Store, type Unsubscribe } from '../../common/store';
import { text, type Text } from '../../common/text';
import type { GameStore } from '../GameStore';
import type { StaminaStore } from '../energy/StaminaStore';
import { addToBag, allFitInBag } from '../inventory/bag';
import { isKnownItem } from '../items/catalogue';
import { isDurabilityData, type Slot } from '../items/types';
import type { MapFile } from '../maps/types';
import type { ActionHooks } from '../rules/hooks';
import type { SkillStore } from '../skills/SkillStore';
import { AXE_WEAR, CLEARING_MESSAGES, LitterClearing, type ClearResult } from '../starter/clearing';
import { layOutLitter } from '../starter/layout';
import { CLEAR_ENERGY_ACTION, LITTER_KINDS, readLitter, saveLitter, type LitterPiece, type LitterState } from '../starter/litter';
import type { FarmClock } from '../clock/FarmClock';
import type { FarmState } from './FarmState';
import { worldKey, type WorldPort } from '../rules/worldPort';
import { clearRefusalText, clearedText, isClearingStrike, mostDrops, readServerLitter, SERVER_LITTER_TEXTS } from './serverLitter';

export interface LitterServices {
  game: GameStore;
  stamina: StaminaStore;
  skills: SkillStore;
  clock: FarmClock;
  hooks: ActionHooks;
}

const freshSeed = (random: () => number): number => Math.floor(random() * 0x1_0000_0000) >>> 0;

export class LitterStore extends Store<readonly LitterPiece[]> {
  private litter: LitterState | null = null;
  private world: WorldPort | null = null;
  /** Under the server's world: it keeps this game's layout; until then clearing waits for it. */
  private registered = false;
  private registering = false;
  private clearing: LitterClearing;
  private readonly changes = new EventSet<{ id: string; piece: LitterPiece | null }>();

  constructor(
    private readonly state: FarmState,
    private readonly services: LitterServices,
  ) {
    super();
    this.clearing = this.newClearing();
  }

  protected buildSnapshot(): readonly LitterPiece[] {
    return this.pieces();
  }

  pieces(): LitterPiece[] {
    return this.litter ? [...this.litter.items.values()] : [];
  }

  /** The seed while the litter waits to be laid out on a loaded farm. */
  seedPending(): number | null {
    return this.state.loaded && this.litter?.pending ? this.litter.seed : null;
  }

  seed(): number | null {
    return this.litter?.seed ?? null;
  }

  onChange(callback: (id: string, piece: LitterPiece | null) => void): Unsubscribe {
    return this.changes.add(({ id, piece }) => callback(id, piece));
  }

  /** Stores the laid-out litter and clears pending; false when nothing was pending. */
  lay(items: readonly LitterPiece[]): boolean {
    this.state.requireLoaded();
    if (!this.litter?.pending) return false;
    this.litter = { seed: this.litter.seed, pending: false, items: new Map(items.map((piece) => [piece.id, piece])) };
    for (const piece of items) this.changes.emit({ id: piece.id, piece });
    this.changed();
    this.state.markDirty();
    this.register();
    return true;
  }

  /**
   * Lays the pending litter out over the farm map once (the world calls this while the farm map is shown
   * and the farm is loaded). An error leaves the farm without litter for now and is logged.
   */
  layOutPending(map: MapFile): boolean {
    const seed = this.seedPending();
    if (seed === null) return false;
    try {
      return this.lay(layOutLitter(map, seed).items);
    } catch (error) {
      this.state.log.error('[litter] could not lay the farm out', error);
      return false;
    }
  }

  remove(id: string): boolean {
    this.state.requireLoaded();
    if (!this.litter?.items.has(id)) return false;
    this.litter.items.delete(id);
    this.changes.emit({ id, piece: null });
    this.changed();
    this.state.markDirty();
    return true;
  }

  // ---- The saved litter and the story's start ----

  /** The saved litter (`forest.debris`), or none. */
  load(raw: unknown): void {
    this.litter = readLitter(raw);
    this.changed();
  }

  /** What is saved under `forest.debris`; undefined when the farm has no litter. */
  save(): unknown {
    return this.litter ? saveLitter(this.litter) : undefined;
  }

  /** A new game: a fresh seed, laid out when the farm map is next shown. */
  begin(): void {
    this.litter = { seed: freshSeed(this.state.random), pending: true, items: new Map() };
    this.changed();
  }

  /** An old farm from before the litter: none. */
  drop(): void {
    this.litter = null;
    this.changed();
  }

  // ---- The server port ----

  /** The world authority of this connect (null on the device); what it decided before is forgotten. */
  useWorld(world: WorldPort | null): void {
    this.world = world;
    this.standDown();
  }

  standDown(): void {
    this.registered = false;
  }

  /**
   * The litter the server keeps replaces the farm's: its layout without the pieces already cleared. With
   * no layout on the server the farm's own is registered (`register`). Not a change of the farm.
   */
  adoptServer(raw: unknown): boolean {
    const pieces = readServerLitter(raw);
    if (!pieces) return false;
    const before = this.litter?.items ?? new Map<string, LitterPiece>();
    this.litter = { seed: this.litter?.seed ?? 0, pending: false, items: pieces };
    this.registered = true;
    for (const [id] of before) if (!pieces.has(id)) this.changes.emit({ id, piece: null });
    for (const [id, piece] of pieces) if (!before.has(id)) this.changes.emit({ id, piece });
    this.changed();
    return true;
  }

  /** Whether a layout still has to be sent once the load is taken. */
  get awaitsRegistration(): boolean {
    return !this.registered;
  }

  /**
   * Sends the litter's seed to the server once per game (it lays the litter of the seed out itself and keeps
   * exactly those pieces); only the pieces of its answer stay. A failure is tried again at the next
   * clearing strike.
   */
  register(): void {
    const world = this.world;
    const litter = this.litter;
    if (!world?.active || !this.state.loaded || !litter || litter.pending || this.registered || this.registering) return;
    this.registering = true;
    const attempt = this.state.attempt;
    world
      .debrisLayout({ seed: litter.seed })
      .then(
        (answer) => {
          if (attempt === this.state.attempt && this.litter === litter) this.adoptServer(answer);
        },
        (error) => this.state.log.warn('[litter] the server did not take the litter layout; it is sent again at the next clearing', error),
      )
      .finally(() => {
        this.registering = false;
      });
  }

  // ---- Clearing ----

  /**
   * One use of the held item (a bag slot, or null for hands) on a litter piece. While the server decides
   * the world, the strike that would clear the piece is asked of it instead: the answer comes later (the
   * piece goes, the drops come and the energy is paid only when granted; a refusal is said), and the strike
   * itself answers a hit without a message.
   */
  strike(id: string, heldSlot: number | null): ClearResult {
    this.state.requireLoaded();
    const piece = this.litter?.items.get(id);
    const held = heldSlot === null ? null : (this.services.game.getState().inventory[heldSlot] ?? null);
    if (piece && this.world?.active && this.state.journal.protocol === 2 && isClearingStrike(piece, held, this.clearing.hitsOn(id))) {
      return this.askToClear(piece, heldSlot, held);
    }
    return this.clearing.use(piece, heldSlot);
  }

  /** Hits are counted while the farm map is shown; the scene calls this when it starts. */
  resetStrikes(): void {
    this.clearing = this.newClearing();
  }

  private askToClear(piece: LitterPiece, heldSlot: number | null, held: Slot | null): ClearResult {
    const { game, stamina, clock } = this.services;
    const waiting: ClearResult = { result: 'hit', hits: this.clearing.hitsOn(piece.id), message: null };
    const node = `debris:${piece.id}`;
    if (this.world!.isBusy(worldKey('debris', node))) return waiting;
    if (!this.registered) {
      this.register();
      return { result: 'refused', reason: 'gone', message: SERVER_LITTER_TEXTS.cannotClear };
    }
    if (!allFitInBag(game.getState().inventory, mostDrops(piece))) return { result: 'refused', reason: 'bag_full', message: CLEARING_MESSAGES.bagFull };
    if (!stamina.canAfford(CLEAR_ENERGY_ACTION)) return { result: 'refused', reason: 'too_tired', message: CLEARING_MESSAGES.tooTired };
    const world = this.world!;
    const attempt = this.state.attempt;
    world
      .act('debris', { node, day: clock.dayIndex, minute: clock.hours * 60 + clock.minutes })
      .then(
        (answer) => {
          if (attempt !== this.state.attempt || !this.state.loaded) return;
          if (answer.result === 'granted') this.clearGranted(piece, heldSlot, held, answer.grant, answer.items);
          else {
            // A piece the server already counts as cleared is gone here too.
            if (answer.reason === 'cleared') this.remove(piece.id);
            this.state.say(clearRefusalText(answer.reason));
          }
        },
        (error) => {
          this.state.log.warn('[litter] clearing was not answered', error);
          this.state.say(SERVER_LITTER_TEXTS.unavailable);
        },
      );
    return waiting;
  }

  /** The server granted the clearing: energy, wear and experience now, the piece gone, its drops taken once. */
  private clearGranted(piece: LitterPiece, heldSlot: number | null, held: Slot | null, grant: string, items: Record<string, number>): void {
    const { game, stamina, skills } = this.services;
    const row = LITTER_KINDS[piece.kind];
    stamina.spendAmount(row.energy, CLEAR_ENERGY_ACTION);
    let broke: Text | null = null;
    const current = heldSlot === null ? null : (game.getState().inventory[heldSlot] ?? null);
    if (row.tool !== 'hand' && heldSlot !== null && current && held && current.itemId === held.itemId && isDurabilityData(current.data)) {
      const wear = row.tool === 'axe' ? (AXE_WEAR[current.itemId] ?? 1) : typeof row.wear === 'number' ? row.wear : 1;
      if (game.wearTool(heldSlot, wear) === 0) broke = row.tool === 'axe' ? CLEARING_MESSAGES.axeBroke : CLEARING_MESSAGES.pickaxeBroke;
    }
    const taken: Record<string, number> = {};
    this.state.journal.within({ kind: 'grant', source: grant, extra: { always: true } }, () => {
      this.remove(piece.id);
      let bag = game.getState().inventory;
      for (const [itemId, quantity] of Object.entries(items)) {
        if (!isKnownItem(itemId) || quantity <= 0) continue;
        const added = addToBag(bag, itemId, quantity);
        bag = added.bag;
        taken[itemId] = quantity - added.leftover;
      }
      game.applyBag(bag);
    });
    skills.addExp('farming', 1);
    const cleared = clearedText(taken);
    this.state.say(broke ? text(cleared.th + broke.th, cleared.en + broke.en) : cleared);
  }

  private newClearing(): LitterClearing {
    const { game, stamina, skills, hooks } = this.services;
    return new LitterClearing({
      bag: () => game.getState().inventory,
      applyBag: (bag) => game.applyBag(bag),
      wearTool: (slot, amount) => game.wearTool(slot, amount),
      canSpendEnergy: () => stamina.canAfford(CLEAR_ENERGY_ACTION),
      spendEnergy: (amount) => stamina.spendAmount(amount, CLEAR_ENERGY_ACTION),
      addFarmingExp: (amount) => skills.addExp('farming', amount),
      removePiece: (pieceId) => this.remove(pieceId),
      hooks,
      random: this.state.random,
    });
  }
}

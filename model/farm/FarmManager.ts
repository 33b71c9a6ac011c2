// The facade of the player's farm while the game runs: it binds the stores to the farm's lifecycle and
// performs the game actions (each checks everything, then changes everything, gold and item changes
// journalled). Its parts live beside it: the shared state (FarmState), the litter (LitterStore), nights
// (night.ts), rewards (rewards.ts), the document (document.ts), the story (story.ts); the online layer
// connects it, saves it and keeps the profile (online/sync).

import { displayNameShapeOk } from '../../common/displayName';
import { isRecord, type Logger } from '../../common/container';
import { EventSet, type Unsubscribe } from '../../common/store';
import type { Text } from '../../common/text';
import { type Plot } from '../farming/PlotStore';
import { useFarmTool, type FarmToolResult } from '../farming/farmTools';
import { randomUuid } from '../../common/uuid';
import { isHouseTheme, type GameState } from '../gameState';
import type { GameStore } from '../GameStore';
import type { StorageMoveResult, StorageSlotRef } from '../inventory/HouseStorage';
import { houseThemeUnlockedBy, isDecorationItem } from '../items/catalogue';
import { type Slot } from '../items/types';
import type { ActionHooks, RandomSource } from '../rules/hooks';
import type { SkillStore } from '../skills/SkillStore';
import { type ClearResult } from '../starter/clearing';
import { ForestState } from '../starter/forest';
import { FarmState, type OnlineLoop } from './FarmState';
import { LitterStore } from './LitterStore';
import { chestKey, deviceCopy, farmDocument, loadRecords, readDeviceCopy, readServerFarm, type FarmDocument, type FarmParts, type LoadChanges, type LoadedFarmParts, type WorldChanges } from './document';
import { FarmNight } from './night';
import { FARM_COMMANDS, type CommandArgs, type CommandContext, type CommandName, type CommandResult } from './commands';
import { adoptOldFarm, beginNewGame, decideStory, runMigrations, type StoryParts } from './story';
import { FarmRewards } from './rewards';
import type { FarmProfile, FarmServices, FarmToolWorld, FarmWeather, LoadOptions, OnlineSession, PlayerProfilePort, ProgressionHooks } from './services';
import { DeviceSaveLoop, readOfflineCopy, type OfflineFarmCopy } from './deviceSave';
import { HouseDecor, type DecorArea, type Facing, type PlacedDecor } from './house';
import { OperationJournal, type JournalDescriptor } from './journal';
import { FARM_MESSAGES } from './messages';
import { SectionRegistry } from './progression';

export type { FarmDocument, LoadedFarmParts };
export type { FarmWeather, ProgressionHooks };

export type { FarmProfile, FarmServices, FarmToolWorld, LoadOptions, OnlineLoop, OnlineSession, PlayerProfilePort };

export { CLINIC_FEE_SHARE } from './night';
export { TOWN_REWARD_GOLD_CAP } from './rewards';
export { BREEDING_INTRO_FLAG, BREEDING_INTRO_QUEST, COOKING_LESSON_FLAG } from './story';
const WOODEN_CHEST = 'wooden_chest';
const PROTOCOL_FIELDS: ReadonlyArray<keyof GameState> = [
  'gold', 'inventory', 'unlockedRecipes', 'lootedEntityIds', 'equippedBait', 'houseTheme', 'unlockedHouseThemes', 'ownedClothes',
];


export class FarmManager {
  readonly journal: OperationJournal;
  readonly forest = new ForestState();
  readonly decor: HouseDecor;
  readonly sections: SectionRegistry;

  readonly state: FarmState;
  readonly litter: LitterStore;
  private readonly night: FarmNight;
  private readonly rewards: FarmRewards;
  private profile: FarmProfile | null = null;
  private aimingPotion = false;
  private readonly detach: Unsubscribe[] = [];

  private readonly forestChanges = new EventSet<{ id: string; felled: boolean }>();
  private readonly clearedChanges = new EventSet<string>();
  private readonly cherryChanges = new EventSet<{ id: string; fruit: number }>();
  private readonly decorChanges = new EventSet<{ area: DecorArea; piece: PlacedDecor; placed: boolean }>();
  private readonly plotPicks = new EventSet<{ x: number; y: number }>();

  constructor(private readonly services: FarmServices) {
    this.journal = services.journal ?? new OperationJournal();
    this.state = new FarmState({ journal: this.journal, scheduler: services.scheduler, logger: services.logger, random: services.random, message: services.message });
    this.journal.onUnknownChange ??= (record) => this.log().warn('[farm] a gain no action accounted for was journalled as unknown', record);
    this.night = new FarmNight(this.state, services, {
      forest: this.forest,
      placedCounts: () => this.decor.placedCounts(),
      regrown: (pines, bushes) => {
        for (const id of pines) this.forestChanges.emit({ id, felled: false });
        for (const id of bushes) this.cherryChanges.emit({ id, fruit: this.forest.cherriesOn(id) });
      },
    });
    this.rewards = new FarmRewards(this.state, services, () => this.flush());
    this.litter = new LitterStore(this.state, { game: services.game, stamina: services.stamina, skills: services.skills, clock: services.clock, hooks: this.actionHooks });

    this.decor = new HouseDecor(isDecorationItem);
    this.sections = new SectionRegistry(() => this.markDirty());
    const { clock, game, skills, stamina, house } = services;
    // The player store's listeners read its snapshot; the farm keeps the state it last saw to compare.
    let previous = game.getState();
    this.detach.push(
      clock.on('newDay', () => this.night.rollover()),
      clock.on('hourChange', () => this.markDirty()),
      game.subscribe(() => {
        const state = game.getState();
        const before = previous;
        previous = state;
        this.onPlayerChange(state, before);
      }),
      skills.subscribe(() => {
        if (!skills.adopting) this.markDirty();
      }),
      stamina.subscribe(() => this.markDirty()),
      house.subscribe(() => this.markDirty()),
      services.plots.subscribe(() => this.markDirty()),
    );
    if (services.weather?.onRain) {
      this.detach.push(
        services.weather.onRain(() => {
          if (this.state.loaded) this.services.plots.waterAll();
        }),
      );
    }
  }

  /** The stores the farm document is read from and written to. */
  private get parts(): FarmParts {
    const { game, clock, calendar, plots, stamina, skills, house, foodBuff } = this.services;
    return { state: this.state, game, clock, calendar, plots, stamina, skills, house, foodBuff, decor: this.decor, forest: this.forest, sections: this.sections, litter: this.litter };
  }

  /** What the story decisions and the one-time migrations touch. */
  private get story(): StoryParts {
    const { game, skills, hooks } = this.services;
    return { state: this.state, sections: this.sections, litter: this.litter, game, skills, hooks };
  }

  private readonly worldChanges: WorldChanges = {
    felled: (id) => this.forestChanges.emit({ id, felled: true }),
    cleared: (id) => this.clearedChanges.emit(id),
    cherries: (id, fruit) => this.cherryChanges.emit({ id, fruit }),
  };

  // ---- Hooks handed to game rules ----

  /** What crafting, cooking, eating and the other rules need to journal and report. */
  get actionHooks(): ActionHooks {
    return {
      within: (descriptor, action) => this.journal.within(descriptor, action),
      event: (descriptor) => this.journal.event(descriptor),
      report: (event, quantity) => this.services.hooks?.report?.(event, quantity),
      message: (text) => this.say(text),
    };
  }

  /** Runs one of the farm's commands (registered in commands.ts), inside its journal record when it has one. */
  run<N extends CommandName>(name: N, args: CommandArgs<N>): CommandResult<N> {
    const entry = FARM_COMMANDS[name] as unknown as { journal: JournalDescriptor | null; run(context: CommandContext, args: CommandArgs<N>): CommandResult<N> };
    const context: CommandContext = { game: this.services.game, hooks: this.actionHooks, journal: this.journal, sections: this.sections };
    return entry.journal ? this.journal.within(entry.journal, () => entry.run(context, args)) : entry.run(context, args);
  }

  /** Runs a change of gold or items inside a journal scope. */
  within<T>(descriptor: JournalDescriptor, action: () => T): T {
    return this.journal.within(descriptor, action);
  }

  // ---- Status and lifecycle ----

  /** The player store (the online layer's profile sync reads and sets the look). */
  get player(): GameStore {
    return this.services.game;
  }

  get isLoaded(): boolean {
    return this.state.loaded;
  }

  get isDirty(): boolean {
    return this.state.isDirty;
  }

  get changeCount(): number {
    return this.state.changeCount;
  }

  get lastProcessedDay(): number {
    return this.state.lastProcessed;
  }

  get keepsEconomyOnServer(): boolean {
    return this.state.authority;
  }

  /** Stops saving and forgets unsaved state; the farm counts as not loaded. */
  retire(): void {
    this.state.attempt++;
    this.state.loop?.stop();
    this.state.loop = null;
    this.state.online = null;
    this.state.loaded = false;
    this.state.markSaved();
  }

  /**
   * Points the farm's message line (toasts) at `show` while the interface is up; answers the remover,
   * which puts the line given when the farm was made back.
   */
  speakThrough(show: (text: Text) => void): Unsubscribe {
    return this.state.speakThrough(show);
  }

  /** Stops listening to the stores (tests and teardown). */
  dispose(): void {
    this.retire();
    for (const stop of this.detach.splice(0)) stop();
  }

  /** Saves now if anything waits (online, also waits for the write in flight and sends a pending one). */
  async flush(): Promise<void> {
    this.state.runDeferred();
    if (!this.state.loop) return;
    if (this.state.isDirty || this.state.loop.kind === 'server') await this.state.loop.flush();
  }

  /** Nothing unsaved, nothing in flight or waiting to be sent again. */
  private get settled(): boolean {
    return this.state.settled;
  }

  /**
   * The page is going away for good: what waits is written at once. On the device the copy is written even
   * when nothing is marked dirty: farm minutes are only marked on the hour, and a reload must not turn the
   * clock back.
   */
  pageHide(): void {
    this.state.runDeferred();
    if (this.state.loaded && (this.state.isDirty || this.state.loop?.kind === 'device')) this.state.loop?.pageHide();
  }

  /**
   * A connect begins: the loop of the last one stops, the farm counts as not loaded and the economy stands
   * down until a load says otherwise. Answers the attempt number; an older attempt's answers change nothing.
   */
  beginConnect(): number {
    const attempt = ++this.state.attempt;
    this.state.loop?.stop();
    this.state.loop = null;
    this.state.online = null;
    this.state.loaded = false;
    this.standDown();
    return attempt;
  }

  /** The session of this connect: its loop saves the farm (once loaded), its world and profile ports serve it. */
  attachOnline(session: OnlineSession): void {
    this.state.loop = session.loop;
    this.state.online = session.loop;
    this.litter.useWorld(session.world ?? null);
    this.profile = session.profile ?? null;
    this.state.ownerId = session.ownerId;
  }

  /** The connect failed: its loop no longer saves the farm. */
  dropOnline(): void {
    this.state.loop?.stop();
    this.state.loop = null;
    this.state.online = null;
  }

  /** The online save loop of the signed-in owner, or null while offline or connecting. */
  get onlineLoop(): OnlineLoop | null {
    return this.state.loaded ? this.state.online : null;
  }

  /**
   * What the online loop sets from the load answer: whether the server keeps the economy, and its journal
   * protocol (2 only while it does).
   */
  setEconomy(authority: boolean, protocol: number): void {
    this.state.setEconomy(authority, protocol);
  }

  private standDown(): void {
    this.litter.standDown();
    this.state.standDown();
  }

  /** The farm lives on the device: read the offline copy when nothing is in memory, then play. */
  /**
   * The farm lives on the device: read the offline copy when nothing is in memory, then play, saved by the
   * device loop (`written` is told after every write).
   */
  playOnDevice(written: (result: { ok: true; at: number } | { ok: false; error: unknown }) => void = () => {}): void {
    this.litter.useWorld(null);
    this.profile = null;
    this.standDown();
    const today = this.services.clock.dayIndex;
    this.state.lastProcessed = Math.max(this.state.lastProcessed, today);
    if (this.services.plots.size === 0) {
      const copy = readOfflineCopy(this.services.storage, this.log());
      if (copy) readDeviceCopy(this.parts, copy);
    }
    decideStory(this.story);
    runMigrations(this.story);
    this.state.loaded = true;
    this.state.loop = new DeviceSaveLoop({
      storage: this.services.storage,
      scheduler: this.services.scheduler,
      capture: () => this.offlineCopy(),
      onWritten: (result) => {
        if (result.ok) this.state.markSaved();
        written(result);
      },
      logger: this.log(),
    });
    this.afterLoad();
  }

  /**
   * The model side of a load from the server: replaces plots, house, forest and progression, clock and
   * season offset, mine, skills, energy and the economy (bag and gold) as the options say, runs the one-time
   * migrations and the after-load steps, and marks the farm loaded under `loop`. An answer for another loop
   * than the farm's own (an older connect) changes nothing and answers false. While the server keeps the
   * economy, what the load itself changed in the bag (the kit repair, unreadable items) is journalled.
   */
  adoptLoadedFarm(answer: LoadedFarmParts, options: LoadOptions): boolean {
    if (options.loop !== this.state.loop) return false;
    this.state.loaded = false;
    this.state.markSaved();
    this.state.resetOwed = false;
    this.journal.clear();
    this.setEconomy(options.authority, options.protocol);
    this.state.ownerId = options.ownerId;
    const story = options.story ?? 'answer';
    // Kept from this device: what is in memory, or else the farm last played here offline.
    const deviceCopy = options.plots === 'local' && this.services.plots.size === 0 ? readOfflineCopy(this.services.storage, this.log()) : null;
    this.state.adopting = true;
    let changed: LoadChanges;
    try {
      changed = readServerFarm(this.parts, answer, options, deviceCopy, this.worldChanges);
    } finally {
      this.state.adopting = false;
    }
    // While the server keeps the economy, what the load itself changed in the bag is journalled.
    if (this.state.authority) for (const record of loadRecords(changed)) this.journal.add(record);
    if (story === 'new') beginNewGame(this.story);
    else if (story === 'old') adoptOldFarm(this.story);
    else if (story === 'keep') decideStory(this.story);
    else if (!this.state.storyKnown) adoptOldFarm(this.story);
    this.litter.standDown();
    if (this.journal.protocol === 2) this.litter.adoptServer(options.serverLitter);
    runMigrations(this.story);
    this.state.loaded = true;
    if ('appearance' in options) this.onlineProfile()?.settle(options.appearance, options.sameOwner ?? true);
    this.afterLoad();
    // The world authority is switched on once the load is taken; a layout the server lacks is sent then.
    if (this.journal.protocol === 2 && this.litter.awaitsRegistration) queueMicrotask(() => this.litter.register());
    return true;
  }

  // ---- The online loop's side ----

  /** The save loop has taken the document for a write: nothing is unsaved until the next change. */
  markSaved(): void {
    this.state.markSaved();
  }

  /** A write failed or newer changes wait: unsaved again, without counting a new change. */
  markUnsaved(): void {
    this.state.markUnsaved();
  }

  /** A new game waits to be announced; answers true once per new game (the next write carries it). */
  takeResetOwed(): boolean {
    if (!this.state.resetOwed) return false;
    this.state.resetOwed = false;
    return true;
  }

  /** The skill experience captured with a write. */
  skillSnapshot(): Record<string, number> {
    return this.services.skills.expSnapshot();
  }

  /** The server's skills answered to a write, against what that write carried (not a change of the farm). */
  adoptSkills(server: unknown, captured: unknown): void {
    if (!isRecord(server)) return;
    this.services.skills.adopt(server as Parameters<SkillStore['adopt']>[0], (isRecord(captured) ? captured : {}) as Record<string, number>);
  }

  /** Shows a toast to the player. */
  message(text: Text): void {
    this.say(text);
  }

  /** After every load, in order: catch up days, quest day, mail, collection, bag tidy, gauges, rain. */
  private afterLoad(): void {
    const hooks = this.services.hooks;
    this.night.catchUp();
    hooks?.questDay?.(this.services.clock.day);
    this.night.deliverMail();
    hooks?.collectBag?.(this.services.game.getState().inventory);
    this.state.defer('tidy', () => this.tidyBag());
    this.night.queueQuestGauges();
    hooks?.houseGauges?.(this.decor.placedCounts());
    if (this.services.weather?.isRainingToday()) this.services.plots.waterAll();
  }

  // ---- Dirty marking ----

  /** Every change of saved state. */
  markDirty(): void {
    this.state.markDirty();
  }

  get unsavedSince(): number | null {
    return this.state.unsavedSince;
  }

  private onPlayerChange(state: GameState, previous: GameState): void {
    if (this.state.adopting) return;
    const economy = state.gold !== previous.gold || state.inventory !== previous.inventory;
    if (economy) {
      if (this.state.authority) this.journal.note(previous, state);
      if (this.state.loaded) {
        this.services.hooks?.ranchGauges?.();
        this.services.hooks?.collectBag?.(state.inventory);
      }
      if (state.inventory.some((slot) => slot !== null && (isDecorationItem(slot.itemId) || houseThemeUnlockedBy(slot.itemId) !== undefined))) {
        this.state.defer('tidy', () => this.tidyBag());
      }
    }
    if (PROTOCOL_FIELDS.some((field) => state[field] !== previous[field])) this.markDirty();
  }

  // ---- Guards ----

  private requireLoaded(): void {
    this.state.requireLoaded();
  }

  private get today(): number {
    return this.services.clock.dayIndex;
  }

  private random(): RandomSource {
    return this.state.random;
  }

  private say(text: Text): void {
    this.state.say(text);
  }

  private log(): Logger {
    return this.state.log;
  }

  // ---- Plots ----

  get(x: number, y: number): Plot | undefined {
    this.requireLoaded();
    return this.services.plots.get(x, y);
  }

  all(): Plot[] {
    this.requireLoaded();
    return this.services.plots.all();
  }

  onPlotChange(callback: (key: string, plot: Plot | null) => void): Unsubscribe {
    return this.services.plots.onPlotChange(callback);
  }

  onPlotPicked(callback: (tile: { x: number; y: number }) => void): Unsubscribe {
    return this.plotPicks.add(callback);
  }

  pickPlot(x: number, y: number): void {
    this.plotPicks.emit({ x, y });
  }

  /** The server decides growth potions; on the device it answers offline. */
  useGrowthPotion(): Promise<{ ok: false; reason: 'offline' }> {
    this.requireLoaded();
    return Promise.resolve({ ok: false, reason: 'offline' });
  }

  // ---- Tool use on a farm tile ----

  /** While the player aims a growth potion, tiles are reported as picked instead of acted on. */
  aimGrowthPotion(active: boolean): void {
    this.aimingPotion = active;
  }

  /**
   * The held item used on a farm tile (harvest first, then hoe, can or seed). The farming rules check
   * everything before they charge energy, water or seed; `world` answers what only the map knows.
   */
  useFarmTool(x: number, y: number, heldItemId: string | null, slot: number, world: FarmToolWorld): FarmToolResult {
    this.requireLoaded();
    const { plots, game, stamina, skills, calendar } = this.services;
    const result = useFarmTool(
      {
        plots,
        player: game,
        stamina,
        skills,
        farmSeason: () => calendar.getSnapshot().farmSeason,
        isRaining: () => this.services.weather?.isRainingToday() ?? false,
        canTill: world.canTill,
        playerTile: world.playerTile,
        newEventId: () => randomUuid(),
        random: this.random(),
        hooks: { ...this.actionHooks, ...(world.gameEvent ? { gameEvent: world.gameEvent } : {}) },
        potionAim: { active: () => this.aimingPotion, pick: (px, py) => this.pickPlot(px, py) },
      },
      x,
      y,
      heldItemId,
      slot,
    );
    if (result === 'watered' || result === 'harvested') this.night.queueQuestGauges();
    return result;
  }

  // ---- Litter ----

  /** One use of the held item on a litter piece (see `LitterStore.strike`). */
  strikeLitter(id: string, heldSlot: number | null): ClearResult {
    return this.litter.strike(id, heldSlot);
  }

  // ---- Forest ----

  isFelled(id: string): boolean {
    return this.forest.isFelled(id);
  }

  felledPines(): string[] {
    return [...this.forest.stumps.keys()];
  }

  fellPine(id: string): boolean {
    this.requireLoaded();
    if (!this.forest.fell(id, this.today)) return false;
    this.forestChanges.emit({ id, felled: true });
    this.markDirty();
    return true;
  }

  onForestChange(callback: (id: string, felled: boolean) => void): Unsubscribe {
    return this.forestChanges.add(({ id, felled }) => callback(id, felled));
  }

  isCleared(id: string): boolean {
    return this.forest.cleared.has(id);
  }

  clearFarmPlant(id: string): boolean {
    this.requireLoaded();
    if (!this.forest.clear(id)) return false;
    this.clearedChanges.emit(id);
    this.markDirty();
    return true;
  }

  onFarmCleared(callback: (id: string) => void): Unsubscribe {
    return this.clearedChanges.add(callback);
  }

  cherriesOn(id: string): number {
    return this.forest.cherriesOn(id);
  }

  daysUntilCherries(id: string): number {
    return this.forest.daysUntilCherries(id, this.today);
  }

  pickCherries(id: string, n: number): number {
    this.requireLoaded();
    const picked = this.forest.pickCherries(id, n, this.today);
    if (picked > 0) {
      this.cherryChanges.emit({ id, fruit: this.forest.cherriesOn(id) });
      this.markDirty();
    }
    return picked;
  }

  onCherryChange(callback: (id: string, fruit: number) => void): Unsubscribe {
    return this.cherryChanges.add(({ id, fruit }) => callback(id, fruit));
  }

  hasSearchedBush(id: string): boolean {
    return this.forest.hasSearched(id, this.services.clock.day);
  }

  searchBush(id: string): boolean {
    this.requireLoaded();
    const marked = this.forest.search(id, this.services.clock.day);
    if (marked) this.markDirty();
    return marked;
  }

  // ---- House, storage and decoration (placing and removing decorations are kept for the decoration screens to come) ----

  houseDecor(area: DecorArea): readonly PlacedDecor[] {
    return this.decor.list(area);
  }

  decorFacing(id: string): Facing {
    return this.decor.facing.get(id) ?? 0;
  }

  setDecorFacing(id: string, facing: Facing): boolean {
    this.requireLoaded();
    if (!this.decor.setFacing(id, facing)) return false;
    this.markDirty();
    return true;
  }

  houseVisits(): number {
    return this.decor.visits;
  }

  recordHouseVisit(): number {
    this.requireLoaded();
    this.decor.visits++;
    this.markDirty();
    return this.decor.visits;
  }

  onDecorChange(callback: (change: { area: DecorArea; piece: PlacedDecor; placed: boolean }) => void): Unsubscribe {
    return this.decorChanges.add(callback);
  }

  /** Places a decoration from the furniture box; refuses with a word and changes nothing. */
  placeDecor(area: DecorArea, itemId: string, x: number, y: number): PlacedDecor | 'not_decoration' | 'invalid_tile' | 'occupied' | 'too_many' | 'not_in_box' {
    this.requireLoaded();
    const refusal = this.decor.checkPlace(area, itemId, x, y);
    if (refusal) return refusal;
    const { house } = this.services;
    if ((house.furnitureBox().get(itemId) ?? 0) < 1) return 'not_in_box';
    house.takeFromBox(itemId, 1);
    const piece = this.decor.place(area, itemId, x, y);
    if (itemId === WOODEN_CHEST) house.chestPlaced(chestKey(area, piece));
    this.decorChanges.emit({ area, piece, placed: true });
    this.services.hooks?.houseGauges?.(this.decor.placedCounts());
    this.markDirty();
    return piece;
  }

  /** Takes a placed decoration back into the box; refused when the box holds the most of that kind. */
  removeDecor(area: DecorArea, id: string): boolean {
    this.requireLoaded();
    const piece = this.decor.list(area).find((p) => p.id === id);
    if (!piece) return false;
    const { house } = this.services;
    if (house.receiveIntoBox(piece.itemId, 1) !== 1) return false;
    this.decor.remove(area, id);
    if (piece.itemId === WOODEN_CHEST) house.chestPickedUp(chestKey(area, piece));
    this.decorChanges.emit({ area, piece, placed: false });
    this.services.hooks?.houseGauges?.(this.decor.placedCounts());
    this.markDirty();
    return true;
  }

  fridgeSlots(): readonly Slot[] {
    return this.services.house.fridgeSlots();
  }

  chestSlots(key: string): readonly Slot[] {
    return this.services.house.chestSlots(key);
  }

  storageSlots(chestKey: string | null): readonly Slot[] {
    return this.services.house.storageSlots(chestKey);
  }

  furnitureBox(): ReadonlyMap<string, number> {
    return this.services.house.furnitureBox();
  }

  receiveIntoBox(itemId: string, n: number): number {
    this.requireLoaded();
    return this.services.house.receiveIntoBox(itemId, n);
  }

  moveWithFridge(from: StorageSlotRef, to: StorageSlotRef, amount: number | undefined, chest: string | null): StorageMoveResult {
    this.requireLoaded();
    const { game, house } = this.services;
    const outcome = house.moveWithFridge(game.getState().inventory, from, to, amount, chest, (key) => this.isPlacedChest(key));
    if (outcome.result === 'moved') this.journal.within({ kind: 'move', source: chest === null ? 'fridge' : 'chest' }, () => game.applyBag(outcome.bag));
    return outcome.result;
  }

  transferWithFridge(from: StorageSlotRef, amount: number | undefined, chest: string | null): StorageMoveResult {
    this.requireLoaded();
    const { game, house } = this.services;
    const outcome = house.transferWithFridge(game.getState().inventory, from, amount, chest, (key) => this.isPlacedChest(key));
    if (outcome.result === 'moved') this.journal.within({ kind: 'move', source: chest === null ? 'fridge' : 'chest' }, () => game.applyBag(outcome.bag));
    return outcome.result;
  }

  private isPlacedChest(key: string): boolean {
    return [...this.decor.decor.map((p) => chestKey('decor', p)), ...this.decor.yard.map((p) => chestKey('yard', p))].includes(key) &&
      key.length > 0;
  }

  /** Decorations go to the furniture box and theme items unlock their theme. */
  tidyBag(): void {
    const { game, house } = this.services;
    const tidy = house.tidyBag(game.getState().inventory);
    if (!tidy.changed) return;
    this.journal.within({ kind: 'move', source: 'box' }, () => {
      game.applyBag(tidy.bag);
      for (const theme of tidy.themes) if (isHouseTheme(theme)) game.unlockHouseTheme(theme);
    });
  }

  // ---- Nights ----

  sleep(): { minutes: number } | null {
    return this.night.sleep();
  }

  faint(): ReturnType<FarmNight['faint']> {
    return this.night.faint();
  }

  // ---- New game ----

  /**
   * Starts over: everything empty, the clock at day 1 06:00, fresh starter litter. While the server keeps
   * the economy the farm must be saved first (`farm_not_saved`), the next write announces the new game, and
   * a new game the server refuses (once a week) fails with `reset_refused` after its farm is loaded again.
   */
  async startNewGame(): Promise<void> {
    this.requireLoaded();
    if (this.state.authority) {
      await this.flush();
      if (!this.settled) throw new Error('farm_not_saved');
    }
    const { game, plots, house, clock, calendar, skills, stamina, foodBuff, hooks } = this.services;
    this.state.adopting = true;
    try {
      game.resetProgress();
      plots.clear();
      house.load({}, []);
      this.decor.reset();
      this.forest.reset();
      this.state.receipts = [];
      clock.loadState({ day: 1, hour: 6, minute: 0 });
      calendar.resetSeason();
      calendar.setFarmSeasonOffset(0);
      // The one place the processed-day marker may move backwards: the farm itself starts over.
      this.state.lastProcessed = clock.dayIndex;
      this.sections.get('mine').reset();
      skills.reset();
      stamina.reset();
      foodBuff.reset();
      this.state.storyKnown = false;
      beginNewGame(this.story);
      if (this.state.authority) {
        this.journal.clear();
        this.state.resetOwed = true;
      }
    } finally {
      this.state.adopting = false;
    }
    const announced = this.state.authority;
    this.markDirty();
    await this.flush();
    if (announced) {
      if (this.state.online?.resetRefused) throw new Error('reset_refused');
      if (!this.settled) throw new Error('farm_not_saved');
    }
    hooks?.serverClockReset?.();
  }

  // ---- Rewards and grants: kept for the town boards, login gifts and server grants still to come (the story already hands the kit over) ----

  applyTownReward(receipt: string, gold: number): Promise<boolean> {
    return this.rewards.applyTownReward(receipt, gold);
  }

  applyLoginGift(...args: Parameters<FarmRewards['applyLoginGift']>): ReturnType<FarmRewards['applyLoginGift']> {
    return this.rewards.applyLoginGift(...args);
  }

  takeCoinGrant(grantId: string, itemId: string): boolean {
    return this.rewards.takeCoinGrant(grantId, itemId);
  }

  takeWreckGrant(grantId: string, items: ReadonlyArray<{ itemId: string; quantity: number }>): boolean {
    return this.rewards.takeWreckGrant(grantId, items);
  }

  receiveStarterKit(): boolean {
    return this.rewards.receiveStarterKit();
  }

  // ---- Player ----

  playerName(): string {
    if (this.state.displayName) return this.state.displayName;
    const tag = this.state.ownerId.replace(/[^a-z0-9]/gi, '').slice(0, 4);
    return tag ? `ชาวสวน ${tag}` : 'ชาวสวน';
  }

  /** On the device the name is kept locally (the server's answer is the name online: `savePlayerName`). */
  setPlayerName(name: string): true | Text {
    const trimmed = name.trim();
    if (!displayNameShapeOk(trimmed)) return FARM_MESSAGES.nameLength;
    this.state.displayName = trimmed;
    return true;
  }

  /**
   * Stores the display name: online the server's answer becomes the name (`taken` when another player has
   * it, `failed` when it could not be asked); on the device it is kept here.
   */
  async savePlayerName(name: string): Promise<true | 'taken' | 'failed' | Text> {
    const trimmed = name.trim();
    if (!displayNameShapeOk(trimmed)) return FARM_MESSAGES.nameLength;
    const profile = this.onlineProfile();
    return profile ? profile.saveName(trimmed) : this.setPlayerName(trimmed);
  }

  /** The server's answer (true: free), or null on the device, on an error or when the server cannot say. */
  async nameAvailable(name?: string): Promise<boolean | null> {
    const profile = this.onlineProfile();
    return profile && typeof name === 'string' ? profile.nameAvailable(name.trim()) : null;
  }

  /** Sends the character look to the server while it keeps the profile (on the device the look is the player store's). */
  saveAppearance(look?: Readonly<Record<string, unknown>>): void {
    this.onlineProfile()?.saveLook(look);
  }

  private onlineProfile(): FarmProfile | null {
    return this.state.loaded && this.state.online ? this.profile : null;
  }

  // ---- The document ----

  /** The farm document of the save protocol. */
  document(): FarmDocument {
    return farmDocument(this.parts);
  }

  /** The device copy (bag and gold live in the player store's own record). */
  offlineCopy(): OfflineFarmCopy {
    return deviceCopy(this.parts);
  }
}


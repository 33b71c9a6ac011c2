// The facade of the player's farm while the game runs: it binds the stores to the farm's lifecycle and
// runs the game actions (each checks everything, then changes everything, gold and item changes
// journalled). Its parts live beside it and are reached through it: the shared state (FarmState), the
// litter (`farm.litter`), the house and its storage (`farm.house`), the forest record (`farm.forest`), the
// name and look (`farm.profile`), nights (night.ts), rewards (rewards.ts), the document (document.ts) and
// the story (story.ts); the online layer connects it, saves it and keeps the profile (online/sync).

import { isRecord } from '../../common/container';
import type { Unsubscribe } from '../../common/store';
import type { Text } from '../../common/text';
import { type Plot } from '../farming/PlotStore';
import { useFarmTool, type FarmToolResult } from '../farming/farmTools';
import { randomUuid } from '../../common/uuid';
import { type GameState } from '../gameState';
import type { GameStore } from '../GameStore';
import { houseThemeUnlockedBy, isDecorationItem } from '../items/catalogue';
import type { ActionHooks } from '../rules/hooks';
import type { SkillStore } from '../skills/SkillStore';
import { FarmState, type OnlineLoop } from './FarmState';
import { LitterStore } from './LitterStore';
import { farmDocument, type FarmDocument, type FarmParts, type LoadedFarmParts } from './document';
import { FarmNight } from './night';
import { checkCommand, runCommand, type CommandArgs, type CommandContext, type CommandName, type CommandRefusal, type CommandResult } from './commands';
import { adoptLoadedFarm, playOnDevice, startNewGame, type DeviceWritten, type LoadingFarm } from './loading';
import type { StoryParts } from './story';
import { FarmRewards } from './rewards';
import type { FarmProfile, FarmServices, FarmToolWorld, FarmWeather, LoadOptions, OnlineSession, PlayerProfilePort, ProgressionHooks } from './services';
import { ForestRecord } from './forestRecord';
import { HouseDecor } from './house';
import { HouseRoom } from './houseRoom';
import { OperationJournal } from './journal';
import { PlayerProfile } from './playerProfile';
import { FarmPotion } from './growthPotionUse';
import { SectionRegistry } from './progression';

export type { FarmDocument, LoadedFarmParts };
export type { FarmWeather, ProgressionHooks };

export type { FarmProfile, FarmServices, FarmToolWorld, LoadOptions, OnlineLoop, OnlineSession, PlayerProfilePort };

export { CLINIC_FEE_SHARE } from './night';
export { TOWN_REWARD_GOLD_CAP } from './rewards';
export { BREEDING_INTRO_FLAG, BREEDING_INTRO_QUEST, COOKING_LESSON_FLAG } from './story';
const PROTOCOL_FIELDS: ReadonlyArray<keyof GameState> = [
  'gold', 'inventory', 'unlockedRecipes', 'lootedEntityIds', 'equippedBait', 'houseTheme', 'unlockedHouseThemes', 'ownedClothes',
];


export class FarmManager {
  readonly journal: OperationJournal;
  readonly sections: SectionRegistry;
  readonly state: FarmState;
  readonly litter: LitterStore;
  /** Decorations, visits and the storage around the bag. */
  readonly house: HouseRoom;
  /** What the map reads of the forest and the changes made to it. */
  readonly forest: ForestRecord;
  /** The display name and the look. */
  readonly profile: PlayerProfile;
  /** Growth potions: aiming one at a plot and using it. */
  readonly potion: FarmPotion;
  private readonly night: FarmNight;
  private readonly rewards: FarmRewards;
  private readonly detach: Unsubscribe[] = [];

  constructor(private readonly services: FarmServices) {
    this.journal = services.journal ?? new OperationJournal();
    this.state = new FarmState({ journal: this.journal, scheduler: services.scheduler, logger: services.logger, random: services.random, message: services.message });
    this.journal.onUnknownChange ??= (record) => this.state.log.warn('[farm] a gain no action accounted for was journalled as unknown', record);
    this.forest = new ForestRecord(this.state, services.clock);
    this.house = new HouseRoom(this.state, services, new HouseDecor(isDecorationItem));
    this.profile = new PlayerProfile(this.state);
    this.potion = new FarmPotion(this.state, services);
    this.night = new FarmNight(this.state, services, {
      forest: this.forest.nodes,
      placedCounts: () => this.house.decor.placedCounts(),
      regrown: (pines, bushes) => this.forest.regrown(pines, bushes),
    });
    this.rewards = new FarmRewards(this.state, services, () => this.flush());
    this.litter = new LitterStore(this.state, { game: services.game, stamina: services.stamina, skills: services.skills, clock: services.clock, hooks: this.actionHooks });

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
    return { state: this.state, game, clock, calendar, plots, stamina, skills, house, foodBuff, decor: this.house.decor, forest: this.forest.nodes, sections: this.sections, litter: this.litter };
  }

  /** What a load reads into and runs after. */
  private get loading(): LoadingFarm {
    return {
      state: this.state, services: this.services, litter: this.litter, house: this.house, forest: this.forest, profile: this.profile,
      night: this.night, sections: this.sections, parts: () => this.parts, story: () => this.story, flush: () => this.flush(),
    };
  }

  /** What the story decisions and the one-time migrations touch. */
  private get story(): StoryParts {
    const { game, skills, hooks } = this.services;
    return { state: this.state, sections: this.sections, litter: this.litter, game, skills, hooks };
  }

  // ---- Hooks handed to game rules ----

  /** What crafting, cooking, eating and the other rules need to journal and report. */
  get actionHooks(): ActionHooks {
    return {
      within: (descriptor, action) => this.journal.within(descriptor, action),
      event: (descriptor) => this.journal.event(descriptor),
      report: (event, quantity) => this.services.hooks?.report?.(event, quantity),
      message: (text) => this.state.say(text),
    };
  }

  private get commandContext(): CommandContext {
    const { game, stamina } = this.services;
    return { game, stamina, forest: this.forest, hooks: this.actionHooks, journal: this.journal, stores: this.services, sections: this.sections, serverEconomy: () => this.state.authority };
  }

  /**
   * Runs one of the farm's commands (registered in commands.ts): its refusal word, or its result after it
   * changed the state inside its journal record.
   */
  run<N extends CommandName>(name: N, args: CommandArgs<N>): CommandResult<N> {
    return runCommand(name, this.commandContext, args, (descriptor, action) => this.journal.within(descriptor, action));
  }

  /** The refusal word a command would answer now, or null (changes nothing; a server is asked only after it). */
  check<N extends CommandName>(name: N, args: CommandArgs<N>): CommandRefusal<N> | null {
    return checkCommand(name, this.commandContext, args);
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
    this.profile.usePort(session.profile ?? null);
    this.state.ownerId = session.ownerId;
  }

  /** The connect failed: its loop no longer saves the farm. */
  dropOnline(): void {
    this.state.loop?.stop();
    this.state.loop = null;
    this.state.online = null;
  }

  private standDown(): void {
    this.litter.standDown();
    this.state.standDown();
  }

  /** The farm lives on the device (see loading.ts); `written` is told after every write. */
  playOnDevice(written: DeviceWritten = () => {}): void {
    playOnDevice(this.loading, written);
  }

  /** The model side of a load from the server (see loading.ts); false for another loop's answer. */
  adoptLoadedFarm(answer: LoadedFarmParts, options: LoadOptions): boolean {
    return adoptLoadedFarm(this.loading, answer, options);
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
    this.state.say(text);
  }

  // ---- Dirty marking ----

  /** Every change of saved state. */
  private markDirty(): void {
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
        this.state.defer('tidy', () => this.house.tidyBag());
      }
    }
    if (PROTOCOL_FIELDS.some((field) => state[field] !== previous[field])) this.markDirty();
  }

  // ---- Plots ----

  get(x: number, y: number): Plot | undefined {
    this.state.requireLoaded();
    return this.services.plots.get(x, y);
  }

  all(): Plot[] {
    this.state.requireLoaded();
    return this.services.plots.all();
  }

  onPlotChange(callback: (key: string, plot: Plot | null) => void): Unsubscribe {
    return this.services.plots.onPlotChange(callback);
  }

  // ---- Tool use on a farm tile ----

  /**
   * The held item used on a farm tile (harvest first, then hoe, can or seed). The farming rules check
   * everything before they charge energy, water or seed; `world` answers what only the map knows.
   */
  useFarmTool(x: number, y: number, heldItemId: string | null, slot: number, world: FarmToolWorld): FarmToolResult {
    this.state.requireLoaded();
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
        random: this.state.random,
        hooks: { ...this.actionHooks, ...(world.gameEvent ? { gameEvent: world.gameEvent } : {}) },
        potionAim: { active: () => this.potion.aiming, pick: (px, py) => this.potion.pick(px, py) },
      },
      x,
      y,
      heldItemId,
      slot,
    );
    if (result === 'watered' || result === 'harvested') this.night.queueQuestGauges();
    return result;
  }

  // ---- Nights ----

  sleep(): { minutes: number } | null {
    return this.night.sleep();
  }

  faint(): ReturnType<FarmNight['faint']> {
    return this.night.faint();
  }

  // ---- New game ----

  /** Starts over as a new game (see loading.ts: saved first and announced while the server keeps the economy). */
  startNewGame(): Promise<void> {
    return startNewGame(this.loading);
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

  // ---- The document ----

  /** The farm document of the save protocol. */
  document(): FarmDocument {
    return farmDocument(this.parts);
  }
}

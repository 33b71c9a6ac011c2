// The game view: the 2D game's canvas with the interface laid over it. The farm starts first (never
// waiting more than 4 s): the signed-in player's farm through the online save loop, or the farm on this
// device for an offline guest. Then the game is made with the map scene; the view is ready when the first
// map has been built.
import '../../ui/overlays.css';
import Phaser from 'phaser';
import { render } from 'preact';
import { text, t } from '../../common/text';
import type { FarmManager } from '../../model/farm/FarmManager';
import { farmProgram } from '../../model/farm/program';
import { worldAuthority } from '../../online/backend/worldAuthority';
import { programConnector, startFarm, type OnlineFarmStart } from '../../online/sync/program';
import { syncStatus, type SyncStatusStore } from '../../online/sync/SyncStatusStore';
import { ServicesContext, type OverlayServices } from '../../ui/context';
import { GameOverlays } from '../../ui/GameOverlays';
import { installShortcuts } from '../../ui/shortcuts';
import { TownMapFeed } from '../../model/townMap/townMap';
import { UiStore } from '../../model/interface/UiStore';
import { SoundEffects } from '../../world/audio/SoundEffects';
import { needsCharacterCreation } from '../../model/character/creation';
import { CREATOR_BACKEND_KEY, CREATOR_OVERLAY_KEY, CREATOR_READY_EVENT, type CreatorBackend } from '../../world/scene/CharacterCreateScene';
import { createGameConfig, followContainer } from '../../world/scene/createGameConfig';
import { SERVICES_KEY, type WorldServices } from '../../world/scene/services';
import { getAuthService } from '../auth/session';
import { exitSteps } from '../desktop/exit';
import { isDesktop } from '../desktop/bridge';
import { getBackendClient } from '../../online/backend/client';
import { backendConfig } from '../../online/backend/config';
import { AccountService } from '../auth/AccountService';
import { reportPort } from './reportPort';
import { startStory } from './story';
import { grantFarm, takeOpenGrants } from '../../model/grants/openGrants';
import { flagPort } from '../../model/story/hooks';
import { creatorOverlay } from './creatorOverlay';
import { hookAssetUrls } from '../content/loaderHook';
import { releaseContentFromGame, takeContentForGame } from '../content/program';
import { farmStartFor } from './farmStart';
import { startEconomy } from './economy';
import { provideFigureDrawing } from '../../ui/character/figurePort';
import { drawFigure, figureOf, type Figure } from '../../world/character/figures';
import { previewBob, previewFrameAt } from '../../world/character/preview';
import { RelationshipStore } from '../../model/residents/RelationshipStore';
import { sessionFlags } from '../../world/scene/storyFlags';
import { MineStore } from '../../model/mine/MineStore';
import { FARM_MESSAGES } from '../../model/farm/messages';
import { startMail } from './mail';
import { startRanch } from './ranch';

// The menus (creator, wardrobe, clothing shop) draw characters with the world's compositor.
provideFigureDrawing<Figure>({
  figureOf: (look) => figureOf(look),
  draw: drawFigure,
  walkColumn: (ms) => 1 + (previewFrameAt('walk', ms) % 8),
  idleLift: (ms) => -previewBob(ms, 1),
});

export const GAME_VIEW_TEXTS = {
  starting: text('กำลังเริ่มเกม…', 'Starting game…'),
  failed: text('เริ่มเกมไม่สำเร็จ ดูรายละเอียดได้ที่ console', 'Could not start the game. Check the console for details.'),
};
const FARM_WAIT_MS = 4000;

/** What the game view hands the world and the overlays: the world's services and the farm's save status. */
export type GameServices = WorldServices &
  OverlayServices & {
    /** The farm's save status (connection, save state, the blocking overlays). */
    sync: SyncStatusStore;
  };

export interface GameView {
  services: GameServices;
  game: Phaser.Game;
  close(): void;
}

function cover(root: HTMLElement, message: string, kind: 'starting' | 'failed'): HTMLElement {
  const el = document.createElement('div');
  el.className = `game-cover ${kind}`;
  el.dataset.testid = `game-${kind}`;
  const span = document.createElement('span');
  span.textContent = message;
  el.append(span);
  root.append(el);
  return el;
}

export async function startGameView(root: HTMLElement): Promise<GameView> {
  root.innerHTML = '';
  const view = document.createElement('div');
  view.className = 'game-view';
  const canvasHost = document.createElement('div');
  canvasHost.className = 'game-canvas';
  const overlayHost = document.createElement('div');
  overlayHost.className = 'game-overlays';
  view.append(canvasHost);
  root.append(view);
  const starting = cover(view, t(GAME_VIEW_TEXTS.starting), 'starting');

  const ui = new UiStore();
  const sound = new SoundEffects();
  const program = farmProgram();
  const online = await onlineFarmStart((ms) => program.clocks.sharedCalendar.syncServerTime(ms));
  let runningGame: Phaser.Game | null = null;
  const account = accountService(program.farm);
  // friendship is saved with the farm; the story's flags say who has been met
  const friends = new RelationshipStore(() => program.clocks.farmClock.day, { hasFlag: (flag) => (services.flags ?? sessionFlags).has(flag) });
  // the mine's cycle is saved with the farm; a new cycle may start with the night
  const mine = new MineStore(() => program.clocks.farmClock.dayIndex);
  const economy = startEconomy(program);
  // the coop, the barn and their animals are saved with the farm; the night moves them on
  const ranch = startRanch(program, (message) => ui.showToast(message));
  const story = startStory(program, (message) => ui.showToast(message), online ? worldAuthority : null, friends, () => mail.service.getSnapshot().unread > 0, ranch);
  const storyFlags = flagPort(program.quests);
  const mail = startMail(program, (message) => ui.showToast(message), storyFlags, online ? worldAuthority : null);
  // story letters start their quests when first read; letters due on a finished quest arrive at once
  const unlinkMail = mail.service.connectStory({
    questDone: (id) => program.quests.isDone(id),
    hasFlag: (flag) => program.quests.has(flag),
    pastTutorial: () => story.story.pastTutorial(),
    onLetterRead: (letterId, quest) => story.story.readLetter(letterId, quest),
  });
  const unwatchQuests = program.quests.onEvent((event) => {
    if (event.type === 'completed') mail.service.deliverAfterQuest();
  });
  const services: GameServices = {
    game: program.game,
    ui,
    clocks: program.clocks,
    weather: program.weather,
    sound,
    farm: program.farm,
    plots: program.plots,
    stamina: program.stamina,
    skills: program.skills,
    foodBuff: program.foodBuff,
    house: program.house,
    flags: storyFlags,
    quests: program.quests,
    questFocus: story.focus,
    story: story.world,
    questTarget: story.questTarget,
    world: online ? worldAuthority : null,
    friends,
    mine,
    ranch: ranch.store,
    mail: mail.service,
    sync: syncStatus,
    account,
    economy: economy.port,
    townMap: new TownMapFeed(),
    report: reportPort(getBackendClient(), () => runningGame, program.game, isDesktop() ? 'windows' : 'web'),
  };
  const stops: Array<() => void> = [
    program.farm.speakThrough((m) => ui.showToast(m)),
    program.farm.sections.register('relationships', friends),
    program.clocks.farmClock.on('newDay', () => friends.dayChanged()),
    program.farm.sections.register('mine', mine),
    // online the server keeps the mine: its record comes with every farm load
    ...(online ? [worldAuthority.onWorld((world) => mine.adoptServer(world.mine))] : []),
    program.clocks.farmClock.on('newDay', () => mine.ensureCycle(program.clocks.farmClock.dayIndex) && ui.showToast(FARM_MESSAGES.mineChanged)),
    // Closing the window saves what the farm has not saved yet.
    exitSteps.beforeExit(() => program.farm.flush()),
    () => account?.dispose(),
    economy.stop,
    unwatchQuests,
    unlinkMail,
    mail.stop,
    ranch.stop,
    story.stop,
  ];
  // grants the saved farm never took (a lost answer, a reload before the save) are taken after each load
  if (online) stops.push(worldAuthority.onEconomy((economy) => takeOpenGrants(grantFarm(program.farm), economy.openGrants)));
  // Signing out saves the running farm first.
  if (online) stops.push(getAuthService().saveBeforeSignOut(() => program.farm.flush()));
  try {
    await Promise.race([startFarm(program, online).then((stop) => stops.push(stop)), new Promise((resolve) => setTimeout(resolve, FARM_WAIT_MS))]);
    const creating = needsCharacterCreation(program.game.getState());
    const config = createGameConfig(canvasHost, { characterCreation: creating });
    config.callbacks = {
      preBoot: (g) => {
        g.registry.set(SERVICES_KEY, services);
        g.registry.set(CREATOR_BACKEND_KEY, creatorBackend(program.farm));
        g.registry.set(CREATOR_OVERLAY_KEY, creatorOverlay(canvasHost));
      },
    };
    // Every file the game loads goes through the asset URL resolution (verified downloads first).
    hookAssetUrls(Phaser.Loader.LoaderPlugin.prototype);
    takeContentForGame();
    stops.push(releaseContentFromGame);
    const game = new Phaser.Game(config);
    runningGame = game;
    // the first built map, also when the creator came first (benchmarks read this mark)
    game.events.once('map-ready', () => performance.mark('quillowmeade:first-map'));
    stops.push(followContainer(game, canvasHost), holdInputWhileBlocked(syncStatus, game));
    await new Promise<void>((resolve) => game.events.once(creating ? CREATOR_READY_EVENT : 'map-ready', () => resolve()));
    starting.remove();
    view.append(overlayHost);
    render(
      <ServicesContext.Provider value={services}>
        <GameOverlays />
      </ServicesContext.Provider>,
      overlayHost,
    );
    stops.push(installShortcuts({ ui, game: program.game, farm: program.farm, inTown: () => services.townMap?.getSnapshot() != null }), sound.attach(window));
    (window as unknown as { __quillowmeade?: unknown }).__quillowmeade = { services, game, story: story.story };
    return {
      services,
      game,
      close() {
        render(null, overlayHost);
        ui.setVirtualInput(0, 0);
        for (const stop of stops.splice(0)) stop();
        game.destroy(true);
      },
    };
  } catch (error) {
    console.error('[game view] failed to start', error);
    starting.remove();
    cover(view, t(GAME_VIEW_TEXTS.failed), 'failed');
    throw error;
  }
}

/** The account panel on the page's backend client; null in a build without one. */
function accountService(farm: FarmManager): AccountService | null {
  const client = getBackendClient();
  const config = backendConfig();
  if (!client || !config) return null;
  return new AccountService({ auth: getAuthService(), client, redirectTo: `${config.webOrigin}/`, flush: () => farm.flush(), reload: () => location.reload() });
}

/**
 * The signed-in player's farm goes through the online loop; an offline guest's stays on the device. The
 * server's time of every load sets the shared calendar (town time and weather agree between players).
 */
async function onlineFarmStart(serverNow: (ms: number) => void): Promise<OnlineFarmStart | null> {
  const auth = getAuthService();
  let account = auth.getSnapshot();
  try {
    account = await auth.refresh();
  } catch (error) {
    console.warn('[game view] could not read the session; the farm starts on the device', error);
  }
  if (farmStartFor(account, auth.hasBackend) === 'device') return null;
  return { connect: programConnector({ ownerId: () => auth.ensureOwnerId(), serverNow }) };
}

/**
 * While the save status blocks the game (the server out of reach under the server economy, or a farm stuck
 * after refused saves) the world takes no key or pointer input; the notice over the game says why.
 */
function holdInputWhileBlocked(status: SyncStatusStore, game: Phaser.Game): () => void {
  const apply = () => {
    const blocked = status.serverLost;
    game.input.enabled = !blocked;
    if (game.input.keyboard) game.input.keyboard.enabled = !blocked;
  };
  apply();
  return status.subscribe(apply);
}

/** The character creator's name check and save go through the farm: the server's online, the device's offline. */
function creatorBackend(farm: FarmManager): CreatorBackend {
  return {
    available: async (name) => (await farm.profile.nameAvailable(name)) !== false,
    save: async (name, appearance) => {
      const named = await farm.profile.saveName(name);
      if (named === 'taken') return 'taken';
      farm.profile.saveAppearance(appearance as unknown as Record<string, unknown>);
      return named === true ? 'saved' : 'failed';
    },
  };
}

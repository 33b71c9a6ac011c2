// The game view: the 2D game's canvas with the interface laid over it. The farm starts first (never
// waiting more than 4 s), then the game is made with the map scene; the view is ready when the first
// map has been built.
import '../../ui/overlays.css';
import Phaser from 'phaser';
import { render } from 'preact';
import { text, t } from '../../common/text';
import { farmProgram, startFarm } from '../../model/farm/program';
import { ServicesContext } from '../../ui/context';
import { GameOverlays } from '../../ui/GameOverlays';
import { installShortcuts } from '../../ui/shortcuts';
import { UiStore } from '../../ui/state/UiStore';
import { SoundEffects } from '../../world/audio/SoundEffects';
import { createGameConfig, followContainer } from '../../world/scene/createGameConfig';
import { SERVICES_KEY, type WorldServices } from '../../world/scene/services';
import { connectFarmMessages } from './farmMessages';

export const GAME_VIEW_TEXTS = {
  starting: text('กำลังเริ่มเกม…', 'Starting game…'),
  failed: text('เริ่มเกมไม่สำเร็จ ดูรายละเอียดได้ที่ console', 'Could not start the game. Check the console for details.'),
};
const FARM_WAIT_MS = 4000;

export interface GameView {
  services: WorldServices;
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
  const program = farmProgram;
  const services: WorldServices = {
    game: program.game,
    ui,
    clocks: program.clocks,
    sound,
    farm: program.farm,
    plots: program.plots,
    stamina: program.stamina,
  };
  const stops: Array<() => void> = [connectFarmMessages(program.farm, (m) => ui.showToast(m))];
  try {
    await Promise.race([startFarm(program).then((stop) => stops.push(stop)), new Promise((resolve) => setTimeout(resolve, FARM_WAIT_MS))]);
    const config = createGameConfig(canvasHost, { characterCreation: false });
    config.callbacks = { preBoot: (g) => g.registry.set(SERVICES_KEY, services) };
    const game = new Phaser.Game(config);
    stops.push(followContainer(game, canvasHost));
    await new Promise<void>((resolve) => game.events.once('map-ready', () => resolve()));
    performance.mark('quillowmeade:first-map');
    starting.remove();
    view.append(overlayHost);
    render(
      <ServicesContext.Provider value={services}>
        <GameOverlays />
      </ServicesContext.Provider>,
      overlayHost,
    );
    stops.push(installShortcuts({ ui, game: program.game, farm: program.farm }), sound.attach(window));
    (window as unknown as { __quillowmeade?: unknown }).__quillowmeade = { services, game };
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

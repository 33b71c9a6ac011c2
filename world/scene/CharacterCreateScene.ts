// The character creator: the dressing-room backdrop drawn by the scene, the panels and the figure laid
// over it as interface (mounted by the game view through the overlay port it puts in the registry), and
// on a good start the look published and saved before the map scene takes over. The name check comes
// from the registry (the online build puts the backend's check there); without one the name is free on
// this device.
import Phaser from 'phaser';
import type { WardrobeSlot } from '../../model/character/catalogue';
import type { CreationServices } from '../../model/character/creation';
import type { Appearance, CharacterLook } from '../../model/character/look';
import { CreationSession } from '../../model/character/sessions';
import { BACKDROP_URL, FADE_MS, RESIZE_REBUILD_MS, creatorStage, type CreatorStage } from '../character/creatorStage';
import { figureOf } from '../character/figures';
import type { Facing } from '../../model/character/facing';
import { SERVICES_KEY, type WorldServices } from './services';

export const CHARACTER_CREATE_SCENE_KEY = 'CharacterCreateScene';
/** Registry key of the creator's backend: the name check and the save of the name (both optional). */
export const CREATOR_BACKEND_KEY = 'quillowmeade:creator-backend';
/** Game events: the creator's panels are up, and a character was made (with the look). */
export const CREATOR_READY_EVENT = 'creator-ready';
export const CHARACTER_CREATED_EVENT = 'character-created';

export interface CreatorBackend {
  available?: (name: string) => Promise<boolean>;
  save?: (name: string, appearance: Appearance) => Promise<'saved' | 'taken' | 'failed'>;
}

/** What the creator's panels show and call; the overlay draws them from it. */
export interface CreatorPanels {
  session: CreationSession;
  stage: CreatorStage;
  /** The drawn figure's size (pixels of the art) for the stage. */
  figureSize: { width: number; height: number };
  onStart(): void;
  /** Name box focus (the scene waits with a resize rebuild while the name is being typed). */
  onEditing(editing: boolean): void;
  leaving: boolean;
}

/** Registry key of the overlay that mounts the creator's panels over the canvas. */
export const CREATOR_OVERLAY_KEY = 'quillowmeade:creator-overlay';

export interface CreatorOverlay {
  /** Draws the panels (again) with the latest stage. */
  show(panels: CreatorPanels): void;
  /** Takes the panels away. */
  close(): void;
}

export interface CreatorStart {
  character?: CharacterLook | null;
  direction?: Facing;
  slot?: WardrobeSlot;
}

const BACKDROP_KEY = 'character-create-room';
/** The drawn figure's size before its art has loaded (pixels of the art). */
const FIGURE_GUESS = { width: 18, height: 32 };

export class CharacterCreateScene extends Phaser.Scene {
  private startData: CreatorStart = {};

  constructor() {
    super({ key: CHARACTER_CREATE_SCENE_KEY });
  }

  init(data: CreatorStart): void {
    this.startData = data ?? {};
  }

  preload(): void {
    if (!this.textures.exists(BACKDROP_KEY)) this.load.image(BACKDROP_KEY, BACKDROP_URL);
  }

  create(): void {
    const services = this.registry.get(SERVICES_KEY) as WorldServices;
    const overlay = this.registry.get(CREATOR_OVERLAY_KEY) as CreatorOverlay;
    const host = this.game.canvas.parentElement ?? document.body;
    services.ui.setCreatingCharacter(true);

    const session = new CreationSession({ ...this.startData });
    const backdrop = this.add.image(0, 0, BACKDROP_KEY).setOrigin(0, 0);
    let figureSize = { ...FIGURE_GUESS };
    let stage: CreatorStage = creatorStage(1, 1, figureSize.height);
    let editing = false;
    let leaving = false;
    let resizeLater = false;
    let timer: ReturnType<typeof setTimeout> | null = null;

    const draw = () => overlay.show({ session, stage, figureSize, leaving, onStart: () => void start(), onEditing: setEditing });

    // the backdrop is a still picture: the game loop rests while the panels are used and wakes to redraw
    const loop = this.game.loop;
    const rest = () => {
      if (!leaving) loop.sleep();
    };
    const redraw = () => {
      loop.wake();
      this.game.events.once(Phaser.Core.Events.POST_RENDER, rest);
    };

    const lay = () => {
      const width = Math.max(1, host.clientWidth);
      const height = Math.max(1, host.clientHeight);
      stage = creatorStage(width, height, figureSize.height, figureSize.width);
      session.setGridRows(stage.gridRows);
      const r = this.scale.width / width; // canvas pixels per CSS pixel
      backdrop.setPosition(stage.backdrop.x * r, stage.backdrop.y * r).setScale(stage.backdrop.scale * r);
      draw();
      redraw();
    };

    const setEditing = (now: boolean) => {
      editing = now;
      if (!now && resizeLater) {
        resizeLater = false;
        lay();
      }
    };

    const onResize = () => {
      redraw(); // a resized canvas starts blank
      if (timer) clearTimeout(timer);
      timer = setTimeout(() => {
        timer = null;
        if (editing) resizeLater = true;
        else lay();
      }, RESIZE_REBUILD_MS);
    };

    // the figure's drawn size decides the stage's scale; it is measured once the art is composed
    let measured = '';
    const measure = () => {
      const key = JSON.stringify(session.getSnapshot().look);
      if (key === measured) return;
      measured = key;
      figureOf(session.getSnapshot().look).then(
        (f) => {
          if (!f || !this.sys.isActive()) return;
          const next = { width: f.box.width, height: f.box.height };
          if (next.width !== figureSize.width || next.height !== figureSize.height) {
            figureSize = next;
            lay();
          }
        },
        () => undefined,
      );
    };
    const unsubscribe = session.subscribe(measure);
    measure();

    const backend = (this.registry.get(CREATOR_BACKEND_KEY) as CreatorBackend | undefined) ?? {};
    const creationServices: CreationServices = {
      available: backend.available ?? (() => Promise.resolve(true)),
      publish: (look) => {
        this.registry.set('character', look);
        this.game.events.emit(CHARACTER_CREATED_EVENT, look);
        services.game.setCharacter(look);
      },
      save:
        backend.save ??
        ((name, appearance) => {
          const farm = services.farm;
          if (!farm) return Promise.resolve('failed');
          const named = farm.profile.setName(name);
          farm.profile.saveAppearance(appearance);
          return Promise.resolve(named === true ? 'saved' : 'failed');
        }),
    };

    const start = async () => {
      const look = await session.start(creationServices, (message) => services.ui.showToast(message));
      if (!look || leaving) return;
      leaving = true;
      loop.wake();
      draw();
      this.cameras.main.fadeOut(FADE_MS, 0, 0, 0);
      this.cameras.main.once(Phaser.Cameras.Scene2D.Events.FADE_OUT_COMPLETE, () => this.scene.start('MapScene'));
    };

    this.scale.on(Phaser.Scale.Events.RESIZE, onResize);
    const cleanUp = () => {
      this.game.events.off(Phaser.Core.Events.POST_RENDER, rest);
      if (!loop.running) loop.wake();
      this.scale.off(Phaser.Scale.Events.RESIZE, onResize);
      if (timer) clearTimeout(timer);
      unsubscribe();
      overlay.close();
      services.ui.setCreatingCharacter(false);
    };
    this.events.once(Phaser.Scenes.Events.SHUTDOWN, cleanUp);
    this.events.once(Phaser.Scenes.Events.DESTROY, cleanUp);

    lay();
    if (session.getSnapshot().isNew) {
      this.cameras.main.fadeIn(FADE_MS, 0, 0, 0);
      this.game.events.off(Phaser.Core.Events.POST_RENDER, rest);
      this.cameras.main.once(Phaser.Cameras.Scene2D.Events.FADE_IN_COMPLETE, redraw);
    }
    this.game.events.emit(CREATOR_READY_EVENT);
  }
}

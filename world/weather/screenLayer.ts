// The screen layer: a second camera that draws only what is adopted by it, in layout pixels over the whole
// window, so weather, particles and the darkness overlay cost the same on a small room and a large map.
import Phaser from 'phaser';
import { renderScaleOf } from '../scene/bindings/camera';

export const SCREEN_CAMERA = 'screen-space';

export class ScreenLayer {
  readonly camera: Phaser.Cameras.Scene2D.Camera;
  private readonly adopted = new Set<Phaser.GameObjects.GameObject>();
  private readonly resizeListeners = new Set<() => void>();
  private readonly onAdded = (object: Phaser.GameObjects.GameObject) => {
    if (!this.adopted.has(object)) this.camera.ignore(object);
  };
  private readonly onResize = () => {
    this.fit();
    for (const listener of this.resizeListeners) listener();
  };

  constructor(private readonly scene: Phaser.Scene) {
    this.camera = scene.cameras.add(0, 0, scene.scale.width, scene.scale.height, false, SCREEN_CAMERA);
    this.camera.setOrigin(0, 0);
    this.camera.transparent = true;
    // taps and clicks belong to the world: its camera turns the pointer into world points
    this.camera.inputEnabled = false;
    this.fit();
    for (const object of scene.children.list) this.camera.ignore(object);
    scene.events.on(Phaser.Scenes.Events.ADDED_TO_SCENE, this.onAdded);
    scene.scale.on('resize', this.onResize);
  }

  /** Canvas pixels per layout pixel. */
  get renderScale(): number {
    return renderScaleOf(this.scene.game);
  }
  get width(): number {
    return this.scene.scale.width / this.renderScale;
  }
  get height(): number {
    return this.scene.scale.height / this.renderScale;
  }

  /** The object is drawn by the screen camera only. */
  adopt<T extends Phaser.GameObjects.GameObject>(object: T): T {
    this.adopted.add(object);
    this.scene.cameras.main.ignore(object);
    object.cameraFilter &= ~this.camera.id;
    object.once(Phaser.GameObjects.Events.DESTROY, () => this.adopted.delete(object));
    return object;
  }

  onResizeDo(listener: () => void): () => void {
    this.resizeListeners.add(listener);
    return () => this.resizeListeners.delete(listener);
  }

  destroy(): void {
    this.scene.events.off(Phaser.Scenes.Events.ADDED_TO_SCENE, this.onAdded);
    this.scene.scale.off('resize', this.onResize);
    this.resizeListeners.clear();
    this.scene.cameras.remove(this.camera, true);
  }

  private fit(): void {
    this.camera.setSize(this.scene.scale.width, this.scene.scale.height);
    this.camera.setZoom(this.renderScale);
  }
}

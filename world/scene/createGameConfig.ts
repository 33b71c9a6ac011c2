// The 2D game's configuration: automatic renderer, smooth scaled art with rounded pixels, arcade physics
// without gravity, and a canvas drawn at the render scale and shown at CSS size.
import Phaser from 'phaser';
import { CharacterCreateScene } from './CharacterCreateScene';
import { MapScene } from './MapScene';

/** Canvas pixels per CSS pixel: the device pixel ratio, capped. */
export const renderScale = (cap = 2): number => Math.max(1, Math.min(cap, window.devicePixelRatio || 1));

export function createGameConfig(parent: HTMLElement, options: { characterCreation?: boolean } = {}): Phaser.Types.Core.GameConfig {
  const r = renderScale();
  const width = Math.max(1, parent.clientWidth);
  const height = Math.max(1, parent.clientHeight);
  return {
    type: Phaser.AUTO,
    parent,
    backgroundColor: '#1a1c2c',
    banner: false,
    pixelArt: false,
    antialias: true,
    roundPixels: true,
    width: width * r,
    height: height * r,
    zoom: 1 / r,
    scale: { mode: Phaser.Scale.NONE, zoom: 1 / r },
    physics: { default: 'arcade', arcade: { gravity: { x: 0, y: 0 } } },
    maxLights: 24,
    // Slow machines run at their own frame rate: no start-up clamp of the frame time to 60 fps.
    fps: { panicMax: 0, smoothStep: false },
    // the first scene starts; the creator comes first for a player without a character
    scene: options.characterCreation ? [CharacterCreateScene, MapScene] : [MapScene, CharacterCreateScene],
  };
}

/**
 * Follows the container's size and the device pixel ratio: the canvas keeps CSS size × render scale.
 * Answers the stopper.
 */
export function followContainer(game: Phaser.Game, parent: HTMLElement): () => void {
  let pending = 0;
  const resize = () => {
    pending = 0;
    const r = renderScale();
    const w = Math.max(1, parent.clientWidth);
    const h = Math.max(1, parent.clientHeight);
    game.scale.setZoom(1 / r);
    game.scale.resize(w * r, h * r);
  };
  const schedule = () => {
    if (!pending) pending = requestAnimationFrame(resize);
  };
  const observer = new ResizeObserver(schedule);
  observer.observe(parent);
  let media: MediaQueryList | null = null;
  const watchRatio = () => {
    media?.removeEventListener('change', onRatio);
    media = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    media.addEventListener('change', onRatio);
  };
  const onRatio = () => {
    schedule();
    watchRatio();
  };
  watchRatio();
  return () => {
    observer.disconnect();
    media?.removeEventListener('change', onRatio);
    if (pending) cancelAnimationFrame(pending);
  };
}

// The camera: zoom and bounds from the screen (recomputed on every resize), following the player.
import type Phaser from 'phaser';
import { isInterior } from '../../maps/catalogue';
import type { Binding } from '../binding';
import type { SceneContext } from '../context';
import { cameraView } from '../zoom';

/** Canvas pixels per CSS pixel: the game config keeps it as the inverse of the canvas zoom. */
export const renderScaleOf = (game: Phaser.Game): number => 1 / (game.scale.zoom || 1);

export function bindCamera(ctx: SceneContext): Binding {
  const { scene } = ctx;
  const camera = scene.cameras.main;
  const apply = () => {
    const r = renderScaleOf(scene.game);
    const { width, height } = scene.scale;
    const view = cameraView({
      cssWidth: width / r,
      cssHeight: height / r,
      renderScale: r,
      devicePixelRatio: window.devicePixelRatio || 1,
      worldWidth: ctx.worldWidth,
      worldHeight: ctx.worldHeight,
      interior: isInterior(ctx.mapId),
      house: ctx.mapId === 'house',
    });
    camera.setSize(width, height);
    camera.setZoom(view.zoom);
    camera.setBounds(view.bounds.x, view.bounds.y, view.bounds.width, view.bounds.height);
  };
  apply();
  camera.startFollow(ctx.player, true, 0.1, 0.1);
  camera.centerOn(ctx.player.x, ctx.player.y);
  scene.physics.world.setBounds(0, 0, ctx.worldWidth, ctx.worldHeight);
  scene.scale.on('resize', apply);
  return {
    destroy() {
      scene.scale.off('resize', apply);
      camera.stopFollow();
    },
  };
}

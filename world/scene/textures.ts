// Pictures fetched on demand: a texture already in the cache is used at once; otherwise its file is loaded
// and `then` runs once that file has arrived (never, when there is no file to load). `then` checks again
// that what it draws for still stands, since the scene may have moved on meanwhile.
import type Phaser from 'phaser';

export function withTexture(scene: Phaser.Scene, key: string, path: string | null | undefined, then: () => void): void {
  if (scene.textures.exists(key)) {
    then();
    return;
  }
  if (!path) return;
  scene.load.image(key, path);
  scene.load.once(`filecomplete-image-${key}`, then);
  scene.load.start();
}

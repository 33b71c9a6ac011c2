// The player's sprite: feet at the origin, a feet box for the body, colliding with the world bounds,
// the blocking layers and the blockers.
import type Phaser from 'phaser';
import type { Binding } from '../binding';
import { sortDepth } from '../constants';
import { PLAYER_TEXTURE, standingFrameOf } from '../playerSheet';

export interface PlayerResult extends Binding {
  sprite: Phaser.Types.Physics.Arcade.SpriteWithDynamicBody;
}

export function createPlayer(
  scene: Phaser.Scene,
  feet: { x: number; y: number },
  size: { width: number; height: number },
  colliders: Array<Phaser.Tilemaps.TilemapLayer | Phaser.Physics.Arcade.StaticGroup>,
): PlayerResult {
  const sprite = scene.physics.add.sprite(feet.x, feet.y, PLAYER_TEXTURE, standingFrameOf('down'));
  sprite.setOrigin(0.5, 1);
  const bw = Math.max(4, Math.round(0.45 * size.width));
  const bh = Math.max(4, Math.round(0.16 * size.height));
  sprite.body.setSize(bw, bh, false);
  sprite.body.setOffset((size.width - bw) / 2, size.height - bh);
  sprite.setCollideWorldBounds(true);
  sprite.setDepth(sortDepth(sprite.body.bottom));
  const made = colliders.map((c) => scene.physics.add.collider(sprite, c));
  return {
    sprite,
    destroy() {
      for (const c of made) c.destroy();
      sprite.destroy();
    },
  };
}

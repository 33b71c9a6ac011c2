// What an action gave, shown in the world: the items' icons hop out of the thing and fly to the player.
// Only a picture; the items are already in the bag.
import { itemById } from '../../model/items/catalogue';
import { MARK_DEPTH, TILE } from './constants';
import { feetOf, type SceneContext } from './context';
import { withTexture } from './textures';

/** At most this many icons per item, so a big yield stays a small burst. */
const MAX_ICONS = 5;

export function popDrops(ctx: SceneContext, from: { x: number; y: number }, drops: ReadonlyArray<{ itemId: string; quantity: number }>): void {
  const { scene } = ctx;
  let n = 0;
  for (const drop of drops) {
    const key = `item:${drop.itemId}`;
    const count = Math.min(MAX_ICONS, drop.quantity);
    const launch = () => {
      if (!scene.sys.isActive() || !scene.textures.exists(key)) return;
      for (let i = 0; i < count; i++, n++) {
        const icon = scene.add.image(from.x, from.y, key).setDisplaySize(TILE * 0.42, TILE * 0.42).setDepth(MARK_DEPTH - 1);
        const dx = (Math.random() * 2 - 1) * TILE * 0.7;
        const land = { x: from.x + dx, y: from.y + TILE * (0.5 + Math.random() * 0.35) };
        scene.tweens.add({
          targets: icon,
          x: { value: land.x, ease: 'Linear' },
          y: { value: land.y, ease: 'Bounce.easeOut' },
          duration: 420,
          delay: n * 60,
          onComplete: () => {
            const feet = feetOf(ctx);
            scene.tweens.add({ targets: icon, x: feet.x, y: feet.y - TILE * 0.5, scale: icon.scale * 0.6, alpha: 0.3, duration: 220, delay: 260, ease: 'Quad.easeIn', onComplete: () => icon.destroy() });
          },
        });
      }
    };
    withTexture(scene, key, itemById(drop.itemId)?.sprite, launch);
  }
}

// The farmhouse mailbox beside the farm's path: Use (key, click or a tap that walks there) opens the mail
// window; its little red flag stands up while a letter is unread and waves gently.
import type Phaser from 'phaser';
import { artPath } from '../../maps/artTables';
import type { Binding } from '../binding';
import { TILE_SIZE, WORLD_SCALE } from '../../maps/catalogue';
import { sortDepth } from '../constants';
import type { SceneContext } from '../context';

export const MAILBOX_ID = 'mailbox';
/** The mailbox stands on farm tile (12, 5): 16 × 24 map pixels, its foot on the tile's lower edge (scene pixels here). */
export const MAILBOX_BOUNDS = { x: (12 * TILE_SIZE + 8) * WORLD_SCALE, y: (6 * TILE_SIZE - 24) * WORLD_SCALE, w: 16 * WORLD_SCALE, h: 24 * WORLD_SCALE };
const TEXTURE = 'mailbox';

export function bindMailbox(ctx: SceneContext): Binding {
  const { scene, services, mapId } = ctx;
  if (mapId !== 'world') return { destroy() {} };
  const { x, y, w, h } = MAILBOX_BOUNDS;
  const image = scene.add.image(x + w / 2, y + h, '__DEFAULT').setOrigin(0.5, 1).setDepth(sortDepth(y + h - 1)).setVisible(false);
  const draw = () => {
    if (image.active && scene.textures.exists(TEXTURE)) image.setTexture(TEXTURE).setDisplaySize(w, h).setVisible(true);
  };
  if (scene.textures.exists(TEXTURE)) draw();
  else {
    scene.load.image(TEXTURE, artPath(TEXTURE)!);
    scene.load.once(`filecomplete-image-${TEXTURE}`, draw);
    scene.load.start();
  }
  // the flag: a pole and a red pennant on the box's right side, drawn in pixels
  const flag: Phaser.GameObjects.Graphics = scene.add.graphics().setName('mailbox-flag').setDepth(sortDepth(y + h));
  flag.fillStyle(0x4a2c17).fillRect(0, -12, 2, 12);
  flag.fillStyle(0xd9453b).fillRect(2, -12, 6, 5);
  flag.fillStyle(0xff8a73).fillRect(2, -12, 6, 1);
  flag.setScale(WORLD_SCALE).setPosition(x + w - WORLD_SCALE, y + 10 * WORLD_SCALE).setVisible(false);

  ctx.interactables.set(MAILBOX_ID, { id: MAILBOX_ID, bounds: MAILBOX_BOUNDS, kind: 'entity', use: () => services.ui.openStation({ kind: 'mailbox' }) });
  const showFlag = () => flag.setVisible((services.mail?.getSnapshot().unread ?? 0) > 0);
  showFlag();
  const stop = services.mail?.subscribe(showFlag);
  return {
    update(time) {
      if (flag.visible) flag.setScale(WORLD_SCALE * (1 + Math.sin(time / 260) * 0.12), WORLD_SCALE);
    },
    destroy() {
      stop?.();
      ctx.interactables.delete(MAILBOX_ID);
      image.destroy();
      flag.destroy();
    },
  };
}

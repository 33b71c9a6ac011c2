// Tool timings and the swing drawn while a tool is used: the held item's picture sweeps in front of the
// player while movement is frozen for the tool's timed frames.
import type Phaser from 'phaser';
import { itemById } from '../../model/items/catalogue';
import { TILE } from './constants';
import type { Facing } from './facing';

/** Frame timings of each tool's action, in milliseconds. */
export type ToolKind = 'hoe' | 'axe' | 'pickaxe' | 'watering_can' | 'fishing_rod' | 'sword';

export const TOOL_TIMINGS: Readonly<Record<ToolKind, readonly number[]>> = Object.freeze({
  hoe: [140, 70, 230],
  axe: [150, 55, 240],
  pickaxe: [150, 55, 240],
  watering_can: [100, 120, 170, 110, 190],
  fishing_rod: [200, 90, 60],
  sword: [100, 40, 50, 170],
});

/** The kind of swing an item makes; none for items that are not tools. */
export function toolKind(itemId: string | null | undefined): ToolKind | null {
  if (!itemId) return null;
  if (itemId === 'hoe' || itemId === 'watering_can' || itemId === 'fishing_rod') return itemId;
  if (itemId.endsWith('axe') && !itemId.endsWith('pickaxe')) return 'axe';
  if (itemId.endsWith('pickaxe')) return 'pickaxe';
  if (itemId.includes('sword')) return 'sword';
  return null;
}

export const swingLength = (kind: ToolKind): number => TOOL_TIMINGS[kind].reduce((a, b) => a + b, 0);

/** Plays the swing of an item in front of the player; answers its length in ms (0 when it is not a tool). */
export function playSwing(scene: Phaser.Scene, player: Phaser.GameObjects.Sprite, itemId: string, facing: Facing): number {
  const kind = toolKind(itemId);
  if (!kind) return 0;
  const timings = TOOL_TIMINGS[kind];
  const total = swingLength(kind);
  const key = `item:${itemId}`;
  const sprite = itemById(itemId)?.sprite;
  const side = facing === 'left' ? -1 : 1;
  const hand = { x: player.x + (facing === 'left' ? -0.3 : facing === 'right' ? 0.3 : 0.22) * TILE, y: player.y - 0.45 * TILE };
  const show = () => {
    if (!scene.textures.exists(key) || !player.active) return;
    const depth = facing === 'up' ? player.depth - 0.05 : player.depth + 0.05;
    const icon = scene.add.image(hand.x, hand.y, key).setDisplaySize(TILE * 0.55, TILE * 0.55).setDepth(depth).setOrigin(0.2, 0.85);
    icon.setFlipX(side < 0);
    const raise = kind === 'watering_can' ? -20 : -75;
    const strike = kind === 'watering_can' ? 35 : 40;
    icon.setAngle(raise * side);
    scene.tweens.chain({
      targets: icon,
      tweens: [
        { angle: raise * side, duration: timings[0]! },
        { angle: strike * side, duration: timings[1]!, ease: 'Quad.easeIn' },
        { angle: strike * side, duration: total - timings[0]! - timings[1]! },
      ],
      onComplete: () => icon.destroy(),
    });
  };
  if (scene.textures.exists(key)) show();
  else if (sprite) {
    scene.load.image(key, sprite);
    scene.load.once(`filecomplete-image-${key}`, show);
    scene.load.start();
  }
  scene.tweens.add({ targets: player, y: player.y + 2, duration: timings[0]! + timings[1]!, yoyo: true, ease: 'Sine.easeInOut' });
  return total;
}

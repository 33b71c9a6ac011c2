// Tool timings and the swing drawn while a tool is used: the character's action cells for that tool play
// in place of the walking sprite while movement is frozen for the tool's timed frames. Without the cells
// (the art could not be built) the held item's picture sweeps in front of the player instead.
import type Phaser from 'phaser';
import { itemById } from '../../model/items/catalogue';
import { ACTION_TOOLS, type ActionTool } from '../character/build';
import { TILE } from './constants';
import type { Facing } from '../../model/character/facing';
import { actionOverlay, actionTexture, PLAYER_TEXTURE } from './playerSheet';
import { withTexture } from './textures';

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

/** The character's action cells a tool plays: axes and pickaxes swing the axe, each sword its own. */
export function actionToolOf(itemId: string): ActionTool | null {
  if ((ACTION_TOOLS as readonly string[]).includes(itemId)) return itemId as ActionTool;
  const kind = toolKind(itemId);
  if (kind === 'axe' || kind === 'pickaxe') return 'axe';
  if (kind === 'sword') return 'wooden_sword';
  return kind === 'hoe' || kind === 'watering_can' || kind === 'fishing_rod' ? kind : null;
}

let overlaySeq = 0;

/** Plays the tool's action cells over the player (hidden meanwhile); false when the cells are missing. */
function playOverlay(scene: Phaser.Scene, player: Phaser.GameObjects.Sprite, tool: ActionTool, facing: Facing): boolean {
  const origin = actionOverlay(tool);
  const key = `${PLAYER_TEXTURE}-${tool}-${facing}`;
  if (!origin || !scene.textures.exists(actionTexture(tool)) || !scene.anims.exists(key)) return false;
  const mine = ++overlaySeq;
  const centre = { x: player.x + (0.5 - player.originX) * player.displayWidth, y: player.y + (0.5 - player.originY) * player.displayHeight };
  const overlay = scene.add.sprite(centre.x, centre.y, actionTexture(tool)).setOrigin(origin.x, origin.y).setDepth(player.depth + 0.01);
  player.setVisible(false);
  const end = () => {
    overlay.destroy();
    // a newer swing owns the player's visibility
    if (mine === overlaySeq && player.active) player.setVisible(true);
  };
  overlay.once('animationcomplete', end);
  overlay.once('destroy', () => mine === overlaySeq && player.active && player.setVisible(true));
  overlay.play(key);
  return true;
}

/** Plays the swing of an item at the player; answers its length in ms (0 when it is not a tool). */
export function playSwing(scene: Phaser.Scene, player: Phaser.GameObjects.Sprite, itemId: string, facing: Facing): number {
  const kind = toolKind(itemId);
  if (!kind) return 0;
  const timings = TOOL_TIMINGS[kind];
  const total = swingLength(kind);
  const tool = actionToolOf(itemId);
  if (tool && playOverlay(scene, player, tool, facing)) return total;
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
  withTexture(scene, key, sprite, show);
  scene.tweens.add({ targets: player, y: player.y + 2, duration: timings[0]! + timings[1]!, yoyo: true, ease: 'Sine.easeInOut' });
  return total;
}

// Items dropped from the bag lie on the ground in front of the player: they bounce in and bob, are picked
// up when the player comes back within reach, blink in their last 5 s and are gone after 30 s.
import type Phaser from 'phaser';
import { itemById } from '../../../model/items/catalogue';
import { BAG_MESSAGES } from '../../../model/inventory/messages';
import type { DropEntry } from '../../../model/gameState';
import type { Binding } from '../binding';
import { TILE, sortDepth } from '../constants';
import { feetOf, type SceneContext } from '../context';
import { FACING_VECTOR } from '../facing';
import { withTexture } from '../textures';

export const GROUND_ITEM = {
  lifeMs: 30_000,
  blinkFromMs: 25_000,
  fastBlinkFromMs: 28_000,
  pickupDelayMs: 800,
  reach: 0.6 * TILE,
} as const;

interface GroundItem {
  entry: DropEntry;
  quantity: number;
  droppedAt: number;
  armed: boolean;
  warned: boolean;
  icon: Phaser.GameObjects.Image | null;
  label: Phaser.GameObjects.Text | null;
  shadow: Phaser.GameObjects.Ellipse;
  x: number;
  y: number;
}

/** Whether a ground item shows at an age (it blinks every 180 ms, then every 90 ms). */
export function groundItemVisible(ageMs: number): boolean {
  if (ageMs < GROUND_ITEM.blinkFromMs) return true;
  const period = ageMs >= GROUND_ITEM.fastBlinkFromMs ? 90 : 180;
  return Math.floor(ageMs / period) % 2 === 0;
}

export function bindGroundItems(ctx: SceneContext): Binding {
  const { scene, services } = ctx;
  const items: GroundItem[] = [];

  const destroyItem = (g: GroundItem) => {
    g.icon?.destroy();
    g.label?.destroy();
    g.shadow.destroy();
  };

  const place = (entry: DropEntry, now: number) => {
    const feet = feetOf(ctx);
    const v = FACING_VECTOR[ctx.facing.facing];
    const x = Math.min(ctx.worldWidth - 16, Math.max(16, feet.x + v.x * 0.9 * TILE + (Math.random() * 2 - 1) * (TILE / 5)));
    const y = Math.min(ctx.worldHeight - 8, Math.max(24, feet.y + v.y * 0.9 * TILE + (Math.random() * 2 - 1) * (TILE / 8)));
    const shadow = scene.add.ellipse(x, y, TILE * 0.4, TILE * 0.12, 0x000000, 0.25).setDepth(sortDepth(y) - 1);
    const g: GroundItem = { entry, quantity: entry.quantity, droppedAt: now, armed: false, warned: false, icon: null, label: null, shadow, x, y };
    items.push(g);
    const key = `item:${entry.itemId}`;
    const sprite = itemById(entry.itemId)?.sprite;
    const show = () => {
      if (!items.includes(g) || !scene.textures.exists(key)) return;
      g.icon = scene.add.image(x, y - TILE * 0.3, key).setDisplaySize(TILE / 2, TILE / 2).setDepth(sortDepth(y));
      scene.tweens.add({ targets: g.icon, y: { from: y - TILE * 0.9, to: y - TILE * 0.3 }, duration: 380, ease: 'Bounce.easeOut' });
      if (g.quantity > 1) g.label = scene.add.text(x + TILE * 0.18, y - TILE * 0.2, String(g.quantity), { fontFamily: 'Sarabun', fontSize: '16px', color: '#4a2c17', stroke: '#f6e7c8', strokeThickness: 4 }).setDepth(sortDepth(y) + 0.1);
    };
    withTexture(scene, key, sprite, show);
  };

  return {
    update(time) {
      for (const entry of services.game.takeDrops()) place(entry, time);
      const feet = feetOf(ctx);
      for (let i = items.length - 1; i >= 0; i--) {
        const g = items[i]!;
        const age = time - g.droppedAt;
        if (age >= GROUND_ITEM.lifeMs) {
          items.splice(i, 1);
          if (g.icon) scene.tweens.add({ targets: [g.icon, g.label, g.shadow].filter(Boolean), alpha: 0, duration: 250, onComplete: () => destroyItem(g) });
          else destroyItem(g);
          continue;
        }
        const visible = groundItemVisible(age);
        g.icon?.setVisible(visible);
        g.label?.setVisible(visible);
        if (g.icon && age > 380) g.icon.y = g.y - TILE * 0.3 + Math.sin(time / 300) * 3;
        const near = Math.hypot(feet.x - g.x, feet.y - g.y) <= GROUND_ITEM.reach;
        if (!near) {
          g.armed = true;
          continue;
        }
        if (!g.armed || age < GROUND_ITEM.pickupDelayMs || ctx.paused) continue;
        const piece = { itemId: g.entry.itemId, quantity: g.quantity, ...(g.entry.data ? { data: g.entry.data } : {}) };
        // picking an item back up is one of the farm's commands, a gain its journal records
        const taken = services.farm ? services.farm.run('pickup', piece) : services.game.addItem(piece.itemId, piece.quantity, piece.data);
        const left = taken === 'bag_full' ? g.quantity : taken;
        if (left === g.quantity) {
          if (!g.warned) ctx.say(BAG_MESSAGES.bagFull);
          g.warned = true;
          g.armed = false;
          continue;
        }
        services.sound.play('pickup');
        if (left > 0) {
          g.quantity = left;
          g.label?.setText(String(left));
          ctx.say(BAG_MESSAGES.bagFull);
          g.armed = false;
          continue;
        }
        items.splice(i, 1);
        const targets = [g.icon, g.label].filter(Boolean) as Phaser.GameObjects.GameObject[];
        g.shadow.destroy();
        if (targets.length) scene.tweens.add({ targets, x: feet.x, y: feet.y - TILE * 0.5, alpha: 0.2, duration: 180, onComplete: () => targets.forEach((t) => t.destroy()) });
      }
    },
    destroy() {
      for (const g of items.splice(0)) destroyItem(g);
    },
  };
}

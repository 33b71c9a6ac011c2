// The house's stations in the world: the fridge opens the fridge window, the stove the cooking window once
// cooking has been taught; pieces placed from the furniture box stand in the house, and a crafting table,
// furnace or wooden chest opens its window on Use. A food buff runs down while play goes on, and a tired
// player shows a sweat drop.
import Phaser from 'phaser';
import { text } from '../../../common/text';
import { stoveRefusal } from '../../../model/crafting/stove';
import { chestKey } from '../../../model/farm/document';
import type { PlacedDecor } from '../../../model/farm/house';
import { itemById } from '../../../model/items/catalogue';
import { itemName } from '../../../model/rules/itemNames';
import type { StationWindow } from '../../../model/interface/UiStore';
import type { Binding } from '../binding';
import { sortDepth, TILE } from '../constants';
import { feetOf, type SceneContext } from '../context';
import { FACING_VECTOR } from '../facing';
import { sessionFlags } from '../storyFlags';

export const STATION_TEXTS = {
  placed: (name: { th: string; en: string }) => text(`วาง${name.th}แล้ว`, `Placed the ${name.en}.`),
  cannotPlace: text('วางตรงนี้ไม่ได้ ลองหันไปทางที่ว่างดู', 'It cannot go here. Face an empty spot and try again.'),
  tooMany: text('วางของในบ้านได้เต็มแล้ว', 'The house cannot hold any more pieces.'),
};

/** What Use on a placed piece opens. */
export function windowOfPiece(area: 'decor' | 'yard', piece: PlacedDecor): StationWindow | null {
  if (piece.itemId === 'crafting_table') return { kind: 'crafting', station: 'table' };
  if (piece.itemId === 'furnace') return { kind: 'crafting', station: 'furnace' };
  if (piece.itemId === 'wooden_chest') return { kind: 'chest', key: chestKey(area, piece) };
  return null;
}

const textureOf = (itemId: string) => `placed:${itemId}`;

export function bindStations(ctx: SceneContext): Binding {
  const { scene, services, mapId } = ctx;
  const { ui } = services;
  const flags = services.flags ?? sessionFlags;
  const cleanUps: Array<() => void> = [];

  for (const placed of ctx.entities.values()) {
    const type = placed.entity.type;
    if (type !== 'fridge' && type !== 'stove') continue;
    const id = placed.entity.id;
    ctx.interactables.set(id, {
      id,
      bounds: placed.bounds,
      kind: 'entity',
      use: () => {
        if (type === 'fridge') return ui.openStation({ kind: 'fridge' });
        const refusal = stoveRefusal((flag) => flags.has(flag));
        if (refusal) ctx.say(refusal);
        else ui.openStation({ kind: 'cooking' });
      },
    });
    cleanUps.push(() => ctx.interactables.delete(id));
  }

  // pieces placed in the house
  const shown = new Map<string, Phaser.GameObjects.Image>();
  const show = (piece: PlacedDecor) => {
    if (shown.has(piece.id)) return;
    const x = piece.x * TILE;
    const y = piece.y * TILE;
    const image = scene.add.image(x + TILE / 2, y + TILE, '__DEFAULT').setOrigin(0.5, 1).setDepth(sortDepth(y + TILE - 2)).setVisible(false);
    shown.set(piece.id, image);
    const key = textureOf(piece.itemId);
    const draw = () => {
      if (!image.active || !scene.textures.exists(key)) return;
      const frame = scene.textures.getFrame(key);
      image.setTexture(key).setScale(TILE / Math.max(frame.width, frame.height)).setVisible(true);
    };
    if (scene.textures.exists(key)) draw();
    else {
      const sprite = itemById(piece.itemId)?.sprite;
      if (sprite) {
        scene.load.image(key, sprite);
        scene.load.once(`filecomplete-image-${key}`, draw);
        scene.load.start();
      }
    }
    const target = windowOfPiece('decor', piece);
    if (target) ctx.interactables.set(piece.id, { id: piece.id, bounds: { x, y, w: TILE, h: TILE }, kind: 'entity', use: () => ui.openStation(target) });
  };
  const hide = (id: string) => {
    shown.get(id)?.destroy();
    shown.delete(id);
    ctx.interactables.delete(id);
  };

  const farm = services.farm;
  if (mapId === 'house' && farm) {
    for (const piece of farm.house.placed('decor')) show(piece);
    cleanUps.push(
      farm.house.onChange(({ area, piece, placed }) => {
        if (area !== 'decor') return;
        if (placed) show(piece);
        else hide(piece.id);
      }),
    );
    // a piece from the furniture box goes on the tile the player faces
    let request = ui.getSnapshot().placeRequest;
    cleanUps.push(
      ui.subscribe(() => {
        const next = ui.getSnapshot().placeRequest;
        if (!next || next === request) return;
        request = next;
        const feet = feetOf(ctx);
        const v = FACING_VECTOR[ctx.facing.facing];
        const tx = Math.floor(feet.x / TILE) + v.x;
        const ty = Math.floor((feet.y - 1) / TILE) + v.y;
        const free = ctx.ground.walkable(tx, ty) && ![...ctx.interactables.values()].some((i) => i.bounds.x < (tx + 1) * TILE && tx * TILE < i.bounds.x + i.bounds.w && i.bounds.y < (ty + 1) * TILE && ty * TILE < i.bounds.y + i.bounds.h);
        const result = free ? farm.house.place('decor', next.itemId, tx, ty) : 'invalid_tile';
        if (typeof result === 'object') {
          services.sound.play('sit');
          ctx.say(STATION_TEXTS.placed(itemName(next.itemId)));
        } else ctx.say(result === 'too_many' ? STATION_TEXTS.tooMany : STATION_TEXTS.cannotPlace);
      }),
    );
  }
  cleanUps.push(() => {
    for (const id of [...shown.keys()]) hide(id);
  });

  // the sweat drop of a tired player
  const sweat = scene.add.graphics().setVisible(false);
  // a small pixel drop: a point on top, a round belly and a highlight
  sweat.fillStyle(0x2b5f8a).fillRect(-2, -14, 4, 4).fillRect(-4, -10, 8, 4).fillRect(-6, -6, 12, 6).fillRect(-4, 0, 8, 2);
  sweat.fillStyle(0x8fd3ff).fillRect(-2, -12, 2, 2).fillRect(-2, -8, 4, 4).fillRect(-4, -4, 8, 4).fillRect(-2, 0, 4, 0);
  sweat.fillStyle(0xffffff).fillRect(-2, -4, 2, 2);
  cleanUps.push(() => sweat.destroy());

  return {
    update(_time, delta) {
      if (!ctx.paused && !services.ui.isModal()) services.foodBuff?.tick(delta);
      const tired = services.stamina?.getSnapshot().condition === 'exhausted';
      sweat.setVisible(tired);
      if (tired) {
        const body = ctx.player.body;
        const bob = Math.sin(scene.time.now / 180) * 2;
        sweat.setPosition(body.center.x + body.width * 0.9, ctx.player.y - ctx.player.displayHeight * (ctx.player.originY - 0.15) + bob).setDepth(ctx.player.depth + 1);
      }
    },
    destroy() {
      for (const c of cleanUps.splice(0).reverse()) c();
    },
  };
}

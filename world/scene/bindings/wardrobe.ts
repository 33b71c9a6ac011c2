// Clothes in the world: the wardrobe standing in the farmhouse opens the wardrobe window; in the atelier
// the clothing displays open the shop on their category and Rosé at her counter offers it (the shop
// counters' greeting and request); a changed
// look redraws the player where they stand.
import Phaser from 'phaser';
import type { CharacterLook } from '../../../model/gameState';
import { appearanceOf, DEFAULT_LOOK, remoteSheetName } from '../../../model/character/look';
import { DISPLAY_CATEGORIES } from '../../../model/character/wardrobe';
import { ROSE_KEEPER } from '../../../model/economy/counters';
import type { Binding } from '../binding';
import type { SceneContext } from '../context';
import { sortDepth } from '../constants';
import { buildPlayerTexture, PLAYER_TEXTURE, queuePlayerLayers, standingFrameOf } from '../playerSheet';
import { greetAtCounter } from './shopCounters';

const WARDROBE_TEXTURE = 'house-wardrobe';
/** The wardrobe against the back wall between the television and the window (map pixels). */
const HOUSE_WARDROBE = { x: 222, y: 30, width: 32, height: 66 };
/** A small wooden wardrobe in the house's pixel style, with a straw hat on top (drawn once). */
function wardrobePicture(scene: Phaser.Scene): void {
  if (scene.textures.exists(WARDROBE_TEXTURE)) return;
  const { width: w, height: h } = HOUSE_WARDROBE;
  const canvas = document.createElement('canvas');
  canvas.width = w;
  canvas.height = h;
  const g = canvas.getContext('2d');
  if (!g) return;
  const box = (colour: string, x: number, y: number, bw: number, bh: number) => {
    g.fillStyle = colour;
    g.fillRect(x, y, bw, bh);
  };
  const top = 6; // the hat sits above the cornice
  // straw hat
  box('#4a2c17', 8, 1, 16, 5);
  box('#e8c070', 11, 1, 10, 3);
  box('#f3d68f', 12, 1, 6, 1);
  box('#b03a3a', 11, 3, 10, 1);
  box('#e8c070', 9, 4, 14, 1);
  // body with outline
  box('#4a2c17', 0, top, w, h - top - 2);
  box('#6b4426', 1, top + 1, w - 2, 4); // cornice
  box('#8a5a34', 1, top + 1, w - 2, 1);
  box('#a0683f', 1, top + 5, w - 2, h - top - 9);
  for (const dx of [3, 17]) {
    box('#7a4c2c', dx, top + 7, 12, 41);
    box('#b57a4c', dx + 1, top + 8, 10, 39);
    box('#c68c5a', dx + 1, top + 8, 10, 1);
    box('#9a6a3f', dx + 2, top + 10, 8, 16);
    box('#9a6a3f', dx + 2, top + 29, 8, 16);
    box('#b57a4c', dx + 3, top + 11, 6, 14);
    box('#b57a4c', dx + 3, top + 30, 6, 14);
  }
  box('#f7c948', 13, top + 25, 2, 5);
  box('#f7c948', 17, top + 25, 2, 5);
  box('#6b4426', 1, h - 8, w - 2, 4); // plinth
  box('#4a2c17', 2, h - 4, 4, 2); // feet
  box('#4a2c17', w - 6, h - 4, 4, 2);
  const texture = scene.textures.addCanvas(WARDROBE_TEXTURE, canvas);
  texture?.setFilter(Phaser.Textures.FilterMode.NEAREST);
}

export function bindWardrobe(ctx: SceneContext): Binding {
  const { scene, services, mapId } = ctx;
  const { ui, game } = services;
  const cleanUps: Array<() => void> = [];

  if (mapId === 'house') {
    wardrobePicture(scene);
    const r = { x: HOUSE_WARDROBE.x * 2, y: HOUSE_WARDROBE.y * 2, w: HOUSE_WARDROBE.width * 2, h: HOUSE_WARDROBE.height * 2 };
    const image = scene.add.image(r.x, r.y, WARDROBE_TEXTURE).setOrigin(0, 0).setScale(2).setDepth(sortDepth(r.y + r.h - 4));
    const zone = scene.add.zone(r.x + r.w / 2, r.y + r.h - 16, r.w, 24);
    scene.physics.add.existing(zone, true);
    ctx.blockers.add(zone);
    ctx.interactables.set('house_wardrobe', { id: 'house_wardrobe', bounds: r, kind: 'entity', use: () => ui.setWardrobeOpen(true) });
    cleanUps.push(() => {
      ctx.interactables.delete('house_wardrobe');
      image.destroy();
    });
  }

  for (const placed of ctx.entities.values()) {
    const e = placed.entity;
    const decor = typeof e.properties?.decor === 'string' ? e.properties.decor : '';
    const category = DISPLAY_CATEGORIES[decor];
    const atCounter = e.type === 'rose_npc' || (e.type === 'shop_talk' && e.properties?.npc === 'rose');
    if (!category && !atCounter) continue;
    if (category) {
      ctx.interactables.set(e.id, { id: e.id, bounds: placed.bounds, kind: 'entity', use: () => ui.setClothingShop(category) });
      cleanUps.push(() => ctx.interactables.delete(e.id));
    } else cleanUps.push(greetAtCounter(ctx, placed, () => ROSE_KEEPER));
  }

  // a changed outfit redraws the player (a look copied over with the same clothes does not); an older
  // rebuild finishing late is ignored
  const outfit = (look: CharacterLook | null) => remoteSheetName(appearanceOf(look ?? DEFAULT_LOOK));
  let worn = outfit(game.getState().character);
  let rebuilds = 0;
  const rebuild = (next: CharacterLook | null) => {
    const mine = ++rebuilds;
    const apply = () => {
      if (mine !== rebuilds || !ctx.player.active) return;
      const size = buildPlayerTexture(scene, next);
      ctx.player.setTexture(PLAYER_TEXTURE, standingFrameOf(ctx.facing.facing));
      const bw = Math.max(4, Math.round(0.45 * size.width));
      const bh = Math.max(4, Math.round(0.16 * size.height));
      ctx.player.body.setSize(bw, bh, false);
      ctx.player.body.setOffset((size.width - bw) / 2, size.height - bh);
    };
    queuePlayerLayers(scene, next);
    if (scene.load.list.size === 0 && !scene.load.isLoading()) apply();
    else {
      scene.load.once(Phaser.Loader.Events.COMPLETE, apply);
      scene.load.start();
    }
  };
  cleanUps.push(
    game.subscribe(() => {
      const next = game.getState().character;
      const nextOutfit = outfit(next);
      if (nextOutfit === worn) return;
      worn = nextOutfit;
      rebuild(next);
    }),
  );

  return {
    destroy() {
      for (const c of cleanUps.splice(0).reverse()) c();
    },
  };
}

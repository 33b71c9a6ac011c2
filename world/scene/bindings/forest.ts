// Trees and forest things: pines felled with the axe (they shake, tip over and leave a stump that regrows),
// the farm's own trees and bushes cleared for good, and in the forest the bushes searched, weeds pulled,
// rocks broken, pebbles picked and wild cherries picked, each once per farm day. Every change goes through
// the farm manager by way of the forest actions; this binding draws what they answer.
import type Phaser from 'phaser';
import { SHEET_ROWS, ENTITY_ART_ROWS, treeArt, type TreeRow } from '../../maps/artTables';
import type { Binding } from '../binding';
import { askWorld } from '../../../model/forest/askWorld';
import { TILE } from '../constants';
import { feetOf, type PlacedEntity, type SceneContext } from '../context';
import { popDrops } from '../dropBurst';
import { ForestActions, type ForestOutcome, type Result } from '../../../model/forest/forestActions';
import { sessionFlags } from '../storyFlags';
import { playSwing } from '../toolSwing';
import { withTexture } from '../textures';

const artPath = new Map([...ENTITY_ART_ROWS, ...SHEET_ROWS].map((r) => [r.key, r.path]));

/** The kinds of forest thing a map entity is, on the map it stands on. */
export type ForestThing = 'pine' | 'farm_tree' | 'farm_bush' | 'bush' | 'weed' | 'rock' | 'pebbles' | 'cherry';

export function forestThing(type: string, species: unknown, mapId: string): ForestThing | null {
  if (mapId === 'forest') {
    if (type === 'tree') return species === 'pine' ? 'pine' : null;
    if (type === 'bush') return 'bush';
    if (type === 'forest_weed') return 'weed';
    if (type === 'forest_rock') return 'rock';
    if (type === 'forest_pebbles') return 'pebbles';
    if (type === 'cherry_bush') return 'cherry';
    return null;
  }
  if (mapId === 'world') {
    if (type === 'tree') return species === 'pine' ? 'pine' : 'farm_tree';
    if (type === 'bush') return 'farm_bush';
  }
  return null;
}

export function bindForest(ctx: SceneContext): Binding {
  const { scene, services } = ctx;
  const farm = services.farm;
  const stamina = services.stamina;
  if ((ctx.mapId !== 'forest' && ctx.mapId !== 'world') || !farm || !stamina) return { destroy() {} };
  const season = services.clocks.gameCalendar.getSnapshot().farmSeason;
  const flags = services.flags ?? sessionFlags;
  const clock = services.clocks.farmClock;
  let alive = true;

  const actions = new ForestActions({
    farm,
    bag: () => services.game.getState().inventory,
    hasFlag: (f) => flags.has(f),
    setFlag: (f) => flags.set(f),
    random: Math.random,
    serverDecides: () => services.world?.active === true,
    ask: (kind, node) => {
      const now = clock.getSnapshot();
      return askWorld({ decider: services.world, day: clock.dayIndex, minute: now.hours * 60 + now.minutes, say: (m) => ctx.say(m) }, kind, node);
    },
  });

  const withArt = (key: string, path: string | undefined, then: () => void) => withTexture(scene, key, path, () => alive && then());

  const heldSlot = () => services.game.getState().selectedHotbar;
  const heldItem = () => {
    const slot = heldSlot();
    return slot === null ? null : (services.game.getState().inventory[slot]?.itemId ?? null);
  };

  const swing = () => {
    const itemId = heldItem();
    if (!itemId) return;
    const ms = playSwing(scene, ctx.player, itemId, ctx.facing.facing);
    if (ms > 0) {
      ctx.frozenUntil = scene.time.now + ms;
      ctx.player.setVelocity(0, 0);
    }
  };

  const shake = (sprite: Phaser.GameObjects.Image | null) => {
    if (!sprite) return;
    const x = sprite.getData('homeX') ?? sprite.x;
    sprite.setData('homeX', x);
    scene.tweens.killTweensOf(sprite);
    sprite.x = x;
    scene.tweens.add({ targets: sprite, x: { from: x - 3, to: x + 3 }, duration: 55, yoyo: true, repeat: 2, onComplete: () => sprite.active && (sprite.x = x) });
  };

  const removeBlocker = (placed: PlacedEntity) => {
    if (!placed.blocker) return;
    ctx.blockers.remove(placed.blocker, true, true);
    placed.blocker = null;
  };

  /** The stump's row drawn in place of a pine, trunk on trunk. */
  const showStump = (placed: PlacedEntity) => {
    const sprite = placed.sprite;
    if (!sprite) return;
    const row = treeArt(placed.entity.properties ?? {}, season, true);
    withArt(row.key, row.path, () => {
      if (!sprite.active) return;
      const frame = scene.textures.getFrame(row.key);
      const scale = 2 * (row.scale ?? 0.56);
      sprite.setTexture(row.key).setDisplaySize(frame.width * scale, frame.height * scale);
      sprite.setOrigin(row.trunkX / frame.width, 0.92);
      sprite.setPosition(placed.bounds.x + placed.bounds.w / 2, placed.bounds.y + placed.bounds.h);
      sprite.setData('homeX', sprite.x);
    });
  };

  /** The standing tree again (a stump that regrew, or the first drawing). */
  const showTree = (placed: PlacedEntity, standing: { key: string; x: number; y: number; w: number; h: number; ox: number; oy: number }) => {
    const sprite = placed.sprite;
    if (!sprite?.active) return;
    sprite.setTexture(standing.key).setOrigin(standing.ox, standing.oy).setPosition(standing.x, standing.y).setDisplaySize(standing.w, standing.h);
    sprite.setData('homeX', standing.x);
    sprite.setAlpha(0);
    scene.tweens.add({ targets: sprite, alpha: 1, duration: 400 });
  };

  /** The tree tips over away from the player, bounces and fades while the stump appears beneath it. */
  const fall = (placed: PlacedEntity, row: TreeRow | null) => {
    const sprite = placed.sprite;
    const tree = standing.get(placed.entity.id);
    if (!sprite || !tree) return;
    const trunkX = placed.bounds.x + placed.bounds.w / 2;
    const base = placed.bounds.y + placed.bounds.h;
    const copy = scene.add.image(trunkX, base, tree.key);
    const frame = copy.frame;
    copy.setOrigin(row ? row.trunkX / frame.width : 0.5, 0.97).setDisplaySize(tree.w, tree.h).setDepth(sprite.depth + 0.5);
    const away = feetOf(ctx).x <= trunkX ? 1 : -1;
    scene.tweens.chain({
      targets: copy,
      tweens: [
        { angle: 8 * away, duration: 160, ease: 'Sine.easeOut' },
        { angle: 88 * away, duration: 520, ease: 'Quad.easeIn' },
        { angle: 80 * away, duration: 90, ease: 'Sine.easeOut', yoyo: true },
        { alpha: 0, duration: 320 },
      ],
      onComplete: () => copy.destroy(),
    });
    scene.time.delayedCall(680, () => {
      if (!alive) return;
      scene.cameras.main.shake(120, 0.003);
      dust(trunkX + away * tree.h * 0.55, base);
    });
  };

  /** A few puffs of dust where something landed or was pulled up. */
  const dust = (x: number, y: number) => {
    for (let i = 0; i < 6; i++) {
      const puff = scene.add.circle(x + (Math.random() - 0.5) * TILE * 0.9, y - Math.random() * 10, 5 + Math.random() * 6, 0xe8dcc0, 0.8).setDepth(y + 1000 + 2);
      scene.tweens.add({ targets: puff, y: puff.y - 14 - Math.random() * 10, scale: 1.8, alpha: 0, duration: 500 + Math.random() * 250, onComplete: () => puff.destroy() });
    }
  };

  /** A plant cleared for good: it shrinks to 60 % and fades. */
  const vanish = (placed: PlacedEntity) => {
    removeBlocker(placed);
    ctx.interactables.delete(placed.entity.id);
    const sprite = placed.sprite;
    placed.sprite = null;
    if (!sprite) return;
    scene.tweens.add({ targets: sprite, scaleX: sprite.scaleX * 0.6, scaleY: sprite.scaleY * 0.6, alpha: 0, duration: 140, onComplete: () => sprite.destroy() });
  };

  /** Gone for the rest of the farm day (a pulled weed, a broken rock, picked pebbles). */
  const hideForToday = (placed: PlacedEntity, animate: boolean) => {
    removeBlocker(placed);
    ctx.interactables.delete(placed.entity.id);
    const sprite = placed.sprite;
    placed.sprite = null;
    if (!sprite) return;
    if (!animate) return void sprite.destroy();
    dust(sprite.x, placed.bounds.y + placed.bounds.h);
    scene.tweens.add({ targets: sprite, y: sprite.y - 6, alpha: 0, duration: 220, onComplete: () => sprite.destroy() });
  };

  const cherryArt = (placed: PlacedEntity, fruit: number) => {
    const key = `cherry_bush_${Math.max(0, Math.min(3, fruit))}`;
    withArt(key, artPath.get(key), () => placed.sprite?.active && placed.sprite.setTexture(key));
  };

  const show = (placed: PlacedEntity, result: Result, after: (o: ForestOutcome) => void) => {
    const apply = (o: ForestOutcome) => {
      if (!alive) return;
      if (o.swing) swing();
      if (o.shake) shake(placed.sprite);
      if (o.sound === 'forage') services.sound.play('rustle');
      else if (o.sound) services.sound.play(o.sound);
      if (o.message) ctx.say(o.message);
      after(o);
      if (o.gained.length) {
        const from = { x: placed.bounds.x + placed.bounds.w / 2, y: placed.bounds.y };
        scene.time.delayedCall(o.sound === 'fall' ? 750 : 120, () => {
          if (!alive) return;
          popDrops(ctx, from, o.gained);
          services.sound.play(o.sound === 'fall' ? 'pickup' : 'item');
        });
      }
      if (o.event) scene.events.emit('game-event', o.event);
    };
    if (result instanceof Promise) void result.then(apply);
    else apply(result);
  };

  const standing = new Map<string, { key: string; x: number; y: number; w: number; h: number; ox: number; oy: number }>();
  for (const placed of ctx.entities.values()) {
    const e = placed.entity;
    const thing = forestThing(e.type, e.properties?.species, ctx.mapId);
    if (!thing) continue;
    const bounds = placed.bounds;
    const id = e.id;
    const s = placed.sprite;
    if (s) standing.set(id, { key: s.texture.key, x: s.x, y: s.y, w: s.displayWidth, h: s.displayHeight, ox: s.originX, oy: s.originY });
    switch (thing) {
      case 'pine':
      case 'farm_tree':
      case 'farm_bush': {
        if (thing === 'pine' && farm.forest.isFelled(id)) showStump(placed);
        const kind = thing;
        ctx.interactables.set(id, {
          id,
          bounds,
          kind: 'choppable',
          use: () =>
            show(placed, actions.swingAxe({ id, kind }, heldSlot()), (o) => {
              if (!o.removed) return;
              if (kind === 'pine') {
                fall(placed, treeArt(e.properties ?? {}, season));
                showStump(placed);
              } else vanish(placed);
            }),
        });
        break;
      }
      case 'cherry':
        cherryArt(placed, farm.forest.cherriesOn(id));
        ctx.interactables.set(id, { id, bounds, kind: 'cherry', use: () => show(placed, actions.pickCherry(id), () => undefined) });
        break;
      case 'bush':
        ctx.interactables.set(id, { id, bounds, kind: 'entity', use: () => show(placed, actions.searchBush(id), () => undefined) });
        break;
      case 'weed':
      case 'rock':
      case 'pebbles': {
        if (farm.forest.takenToday(id)) {
          hideForToday(placed, false);
          break;
        }
        const act = () => (thing === 'weed' ? actions.pullWeed(id) : thing === 'rock' ? actions.breakRock(id, heldSlot()) : actions.pickPebbles(id));
        ctx.interactables.set(id, { id, bounds, kind: 'entity', use: () => show(placed, act(), (o) => o.removed && hideForToday(placed, true)) });
        break;
      }
    }
  }

  const offForest = farm.forest.onFelledChange((id, felled) => {
    const placed = ctx.entities.get(id);
    if (!placed) return;
    if (felled) showStump(placed);
    else {
      const s = standing.get(id);
      if (s) showTree(placed, s);
    }
  });
  const offCherry = farm.forest.onCherryChange((id, fruit) => {
    const placed = ctx.entities.get(id);
    if (placed) cherryArt(placed, fruit);
  });
  const offCleared = farm.forest.onCleared((id) => {
    const placed = ctx.entities.get(id);
    if (placed?.sprite) vanish(placed);
  });

  return {
    destroy() {
      alive = false;
      offForest();
      offCherry();
      offCleared();
    },
  };
}

// The guide arrow: every 400 ms the current quest target is resolved (on another map, the portal one step
// toward it); the arrow circles the feet pointing there, hidden near the target and while paused.
import type Phaser from 'phaser';
import { MAP_CATALOGUE, isMapId, type MapId } from '../../maps/catalogue';
import type { MapFile } from '../../../model/maps/types';
import type { Binding } from '../binding';
import { ARROW_DEPTH, STORY_TICK_MS, TILE } from '../constants';
import { feetOf, type SceneContext } from '../context';
import { arrowPose, nextMapToward } from '../guide';

/** The maps a map's doors lead to, read from the map files the scene has loaded. */
export function mapDoors(scene: Phaser.Scene): (map: string) => string[] {
  const cache = new Map<string, string[]>();
  return (map) => {
    if (cache.has(map)) return cache.get(map)!;
    const leads: string[] = [];
    const file = isMapId(map) ? (scene.cache.json.get(MAP_CATALOGUE[map].cacheKey) as MapFile | undefined) : undefined;
    for (const e of file?.entities ?? []) {
      const to = e.properties?.to;
      if (e.type === 'warp' && typeof to === 'string') leads.push(to);
      else if (e.type === 'house_exit') leads.push('world');
      else if (e.type === 'house' && e.properties?.door && map === 'world') leads.push('house');
    }
    cache.set(map, leads);
    return leads;
  };
}

function drawArrow(scene: Phaser.Scene): Phaser.GameObjects.Graphics {
  const g = scene.add.graphics().setDepth(ARROW_DEPTH);
  const s = TILE * 0.28;
  g.fillStyle(0x4a2c17, 1);
  g.fillTriangle(s, 0, -s * 0.7, -s * 0.75, -s * 0.7, s * 0.75);
  g.fillStyle(0xf7c948, 1);
  g.fillTriangle(s * 0.62, 0, -s * 0.42, -s * 0.47, -s * 0.42, s * 0.47);
  return g.setVisible(false);
}

export function bindGuideArrow(ctx: SceneContext): Binding {
  const { scene, services } = ctx;
  const resolve = services.questTarget;
  if (!resolve) return { destroy() {} };
  const doors = mapDoors(scene);
  const arrow = drawArrow(scene);
  let target: { x: number; y: number } | null = null;
  let since = STORY_TICK_MS;

  const locate = (): { x: number; y: number } | null => {
    if (!services.game.getState().settings.showQuestArrow) return null;
    const quest = resolve();
    if (!quest) return null;
    if (quest.mapId === ctx.mapId) {
      if (quest.point) return quest.point;
      if (quest.tile) return { x: (quest.tile.x + 0.5) * TILE, y: (quest.tile.y + 0.5) * TILE };
      // a map entity, or one placed at run time that the player can use (the mailbox)
      const placed = quest.entityId ? (ctx.entities.get(quest.entityId) ?? ctx.interactables.get(quest.entityId)) : undefined;
      if (placed) return { x: placed.bounds.x + placed.bounds.w / 2, y: placed.bounds.y + placed.bounds.h / 2 };
      // an entity the map holds but does not draw (a spawn point): its box, in map pixels
      const raw = quest.entityId ? ctx.map.entities.find((e) => e.id === quest.entityId) : undefined;
      return raw ? { x: (raw.x + raw.width / 2) * (TILE / 32), y: (raw.y + raw.height / 2) * (TILE / 32) } : null;
    }
    const next = nextMapToward(ctx.mapId, quest.mapId, doors);
    const portal = next && isMapId(next) ? ctx.portals.find((p) => p.to === (next as MapId)) : undefined;
    return portal ? { x: portal.rect.x + portal.rect.w / 2, y: portal.rect.y + portal.rect.h / 2 } : null;
  };

  return {
    update(time, delta) {
      since += delta;
      if (since >= STORY_TICK_MS) {
        since = 0;
        target = locate();
      }
      // sleeping and collapsing freeze the player without end until they wake
      if (!target || ctx.paused || ctx.travelling || ctx.frozenUntil === Infinity) {
        arrow.setVisible(false);
        return;
      }
      const pose = arrowPose(feetOf(ctx), target, time);
      arrow.setVisible(pose.visible).setPosition(pose.x, pose.y - TILE * 0.35).setRotation(pose.angle);
    },
    destroy() {
      arrow.destroy();
    },
  };
}

// People the story places at run time: the forester stands in the forest at tile (23, 23).
import type { MapEntity } from '../../model/maps/types';

export const FORESTER: MapEntity = Object.freeze({
  id: 'forester',
  type: 'forester',
  name: 'forester',
  x: 23 * 32 + 6,
  y: 23 * 32 - 4,
  width: 20,
  height: 36,
  hitbox: { x: 2, y: 28, w: 16, h: 8 },
  properties: { npc: 'forester' },
});

/** The map's entities with the story's people added where they live. */
export const withStoryPeople = (mapId: string, entities: MapEntity[]): MapEntity[] =>
  mapId === 'forest' && !entities.some((e) => e.id === FORESTER.id) ? [...entities, FORESTER] : entities;

// Shopkeepers: each room holds exactly one of the people who stand behind its counter, and the
// town drops static pictures of residents whose schedules place them (they walk instead).
import type { MapEntity } from '../../model/maps/types';

export interface ShopkeeperRow {
  map: string;
  person: string;
  entityId: string;
  counterId?: string;
  fallback: { x: number; y: number; width: number; height: number; hitbox: { x: number; y: number; w: number; h: number } };
}

export const SHOPKEEPERS: readonly ShopkeeperRow[] = Object.freeze([
  { map: 'seed_shop', person: 'lily', entityId: 'lily', counterId: 'lily_counter', fallback: { x: 247, y: 111, width: 19, height: 38, hitbox: { x: 3, y: 30, w: 13, h: 8 } } },
  { map: 'general_shop', person: 'may', entityId: 'may', counterId: 'may_counter', fallback: { x: 246, y: 112, width: 20, height: 37, hitbox: { x: 3, y: 29, w: 14, h: 8 } } },
  { map: 'ranch_shop', person: 'oliver', entityId: 'oliver', counterId: 'oliver_counter', fallback: { x: 245, y: 111, width: 22, height: 38, hitbox: { x: 3, y: 30, w: 16, h: 8 } } },
  { map: 'breeding_room', person: 'prim', entityId: 'prim', counterId: 'prim_counter', fallback: { x: 247, y: 113, width: 18, height: 36, hitbox: { x: 2, y: 28, w: 14, h: 8 } } },
  { map: 'mine', person: 'mine_keeper', entityId: 'keeper_01', fallback: { x: 615, y: 189, width: 18, height: 37, hitbox: { x: 3, y: 29, w: 12, h: 8 } } },
]);

/** Idle-art types of the scheduled residents; their static entities leave the town map. */
export const SCHEDULED_RESIDENT_TYPES: readonly string[] = Object.freeze(['lily', 'may', 'fisherman', 'mine_keeper', 'oliver', 'prim']);

/**
 * The map's entities after the shopkeeper adjustment: the person's entities reduced to one
 * (the id match, else the first, else one made from the fallback box) with `npc` and `mirror`
 * set, and the counter told who stands behind it. In town, scheduled residents' pictures go.
 * The input is not changed.
 */
export function adjustShopkeepers(mapId: string, entities: readonly MapEntity[]): MapEntity[] {
  if (mapId === 'town') return entities.filter((e) => !SCHEDULED_RESIDENT_TYPES.includes(e.type));
  const row = SHOPKEEPERS.find((r) => r.map === mapId);
  if (!row) return [...entities];
  const people = entities.filter((e) => e.type === row.person);
  const kept = people.find((e) => e.id === row.entityId) ?? people[0];
  const keeper: MapEntity = kept
    ? { ...kept, properties: { ...kept.properties, npc: row.person, mirror: true } }
    : {
        id: row.entityId,
        type: row.person,
        name: row.person,
        x: row.fallback.x,
        y: row.fallback.y,
        width: row.fallback.width,
        height: row.fallback.height,
        hitbox: { ...row.fallback.hitbox },
        properties: { npc: row.person, mirror: true },
      };
  const out: MapEntity[] = [];
  for (const e of entities) {
    if (e.type === row.person) {
      if (e === kept) out.push(keeper);
      continue;
    }
    out.push(row.counterId && e.id === row.counterId ? { ...e, properties: { ...e.properties, npc: row.person } } : e);
  }
  if (!kept) out.push(keeper);
  return out;
}

import { describe, expect, it } from 'vitest';
import { MAP_IDS, interiorFile, isInterior, isMapId, mapDescriptor, presencePlace } from './catalogue';

describe('map catalogue', () => {
  it('knows the eighteen map ids and nothing else', () => {
    expect(MAP_IDS).toHaveLength(18);
    expect(isMapId('town')).toBe(true);
    expect(isMapId('toString')).toBe(false);
    expect(mapDescriptor('nowhere')).toBeUndefined();
    expect(mapDescriptor('friend_farm')?.file).toBe(mapDescriptor('world')?.file);
  });

  it.each([
    ['town', 'town', false],
    ['rose_atelier', 'town', true],
    ['mayor_room', 'town', true],
    ['island_shell', 'island', false],
    ['friend_farm', 'visit', false],
    ['world', 'farm', false],
    ['house', 'farm', true],
    ['barn_interior', 'farm', true],
    ['forest', 'other', false],
    ['mine_floor', 'other', false],
  ] as const)('%s reports presence %s (interior %s)', (id, place, interior) => {
    expect(presencePlace(id)).toBe(place);
    expect(isInterior(id)).toBe(interior);
  });

  it('picks a building interior file by level', () => {
    expect(interiorFile('plant_house_interior', 'plant_house_interior_2')).toEqual({ cacheKey: 'room_plant_house_interior_2', file: '/assets/plant_house_interior_2.json' });
    expect(interiorFile('coop_interior')).toEqual({ cacheKey: 'coopInteriorData', file: '/assets/coop_interior.json' });
    expect(interiorFile('coop_interior', '../etc')).toEqual({ cacheKey: 'coopInteriorData', file: '/assets/coop_interior.json' });
  });
});

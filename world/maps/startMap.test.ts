import { describe, expect, it } from 'vitest';
import { WALKED_HOME, chooseStartMap, type StartContext, type StartData } from './startMap';

const buildings: Record<string, { type: string; complete: boolean }> = {
  coop: { type: 'chicken_coop', complete: true },
  site: { type: 'barn', complete: false },
};

function ctx(over: Partial<StartContext> = {}): StartContext {
  return { lastLocation: null, receivedFarmKit: true, visiting: false, building: (id) => buildings[id], ...over };
}

describe('choosing the map at start', () => {
  const cases: Array<[string, StartData, Partial<StartContext>, Record<string, unknown>]> = [
    ['a new player starts in the house', {}, { receivedFarmKit: false }, { mapId: 'house', floor: 1 }],
    ['no data and no memory: the farm', {}, {}, { mapId: 'world' }],
    ['last location restores map and doubled spawn', {}, { lastLocation: { mapId: 'forest', x: 100, y: 50 } }, { mapId: 'forest', spawn: { x: 200, y: 100 } }],
    ['a friend farm in memory restarts on the farm', {}, { lastLocation: { mapId: 'friend_farm', x: 1, y: 1 } }, { mapId: 'world', spawn: undefined }],
    ['town in memory walks home to the house', {}, { lastLocation: { mapId: 'town', x: 1, y: 1 } }, { mapId: 'house', message: WALKED_HOME }],
    ['a building interior in memory restarts on the farm', {}, { lastLocation: { mapId: 'coop_interior', x: 1, y: 1 } }, { mapId: 'world' }],
    ['mine floor 0 in memory is ignored', {}, { lastLocation: { mapId: 'mine_floor', x: 1, y: 1, floor: 0 } }, { mapId: 'world' }],
    ['mine floor 21 in memory is ignored', {}, { lastLocation: { mapId: 'mine_floor', x: 1, y: 1, floor: 21 } }, { mapId: 'world' }],
    ['mine floor 7 in memory is kept', {}, { lastLocation: { mapId: 'mine_floor', x: 1, y: 1, floor: 7 } }, { mapId: 'mine_floor', floor: 7 }],
    ['an unknown map in memory is ignored', {}, { lastLocation: { mapId: 'moon', x: 1, y: 1 } }, { mapId: 'world' }],
    ['data map wins over memory', { mapId: 'town' }, { lastLocation: { mapId: 'forest', x: 1, y: 1 } }, { mapId: 'town', spawn: undefined }],
    ['friend farm without a visit goes home', { mapId: 'friend_farm' }, {}, { mapId: 'world', endVisit: false }],
    ['friend farm during a visit stays', { mapId: 'friend_farm' }, { visiting: true }, { mapId: 'friend_farm', endVisit: false }],
    ['any other map ends a visit', { mapId: 'town' }, { visiting: true }, { mapId: 'town', endVisit: true }],
    ['a complete coop opens its interior', { mapId: 'coop_interior', buildingId: 'coop' }, {}, { mapId: 'coop_interior' }],
    ['an unfinished building does not', { mapId: 'barn_interior', buildingId: 'site' }, {}, { mapId: 'world' }],
    ['a building of another type does not', { mapId: 'barn_interior', buildingId: 'coop' }, {}, { mapId: 'world' }],
    ['no building id does not', { mapId: 'coop_interior' }, {}, { mapId: 'world' }],
    ['floors are clamped', { mapId: 'mine_floor', floor: 99 }, {}, { mapId: 'mine_floor', floor: 20 }],
    ['floor below 1 is clamped', { mapId: 'mine_floor', floor: -2 }, {}, { floor: 1 }],
  ];
  it.each(cases)('%s', (_name, data, over, expected) => {
    const choice = chooseStartMap(data, ctx(over));
    for (const [k, v] of Object.entries(expected)) expect(choice[k as keyof typeof choice]).toEqual(v);
  });
});

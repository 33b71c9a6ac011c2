import { describe, expect, it } from 'vitest';
import { useStep, type UseFacts } from './useChain';

const base: UseFacts = {
  visiting: false,
  door: false,
  cherryBush: false,
  held: null,
  aimingWater: false,
  outdoors: true,
  target: null,
  indoors: false,
  farmable: true,
  usableItem: false,
};

describe('the Use chain', () => {
  it.each([
    ['a visit looks only, even at a door', { visiting: true, door: true }, 'visit_look_only'],
    ['a cast out strikes, even beside a door', { fishing: true, door: true, held: 'rod', aimingWater: true }, 'strike'],
    ['a door comes before anything held', { door: true, held: 'can', aimingWater: true }, 'door'],
    ['a cherry bush is picked whatever is held', { cherryBush: true, held: 'axe', target: 'choppable' }, 'cherry'],
    ['the rod casts at nothing', { held: 'rod' }, 'cast'],
    ['the rod casts at water next to a sign', { held: 'rod', target: 'entity', aimingWater: true }, 'cast'],
    ['the rod at a sign on land reads the sign', { held: 'rod', target: 'entity' }, 'handler'],
    ['the can at water refills', { held: 'can', aimingWater: true }, 'refill'],
    ['the axe at a tree chops', { held: 'axe', target: 'choppable' }, 'axe'],
    ['bare hands at a tree use its handler', { target: 'choppable' }, 'handler'],
    ['a chair seats the player', { target: 'seat', held: 'can' }, 'sit'],
    ['water without a rod outdoors says so', { aimingWater: true }, 'water_needs_rod'],
    ['indoors with nothing aimed: the house action', { indoors: true, outdoors: false, farmable: false }, 'house_action'],
    ['on the farm the held item goes to the farm rules', { held: 'other' }, 'farm'],
    ['off the farm food is eaten', { farmable: false, usableItem: true, held: 'other' }, 'use_item'],
    ['off the farm with nothing to do', { farmable: false }, 'nothing'],
  ] as Array<[string, Partial<UseFacts>, string]>)('%s', (_name, facts, step) => {
    expect(useStep({ ...base, ...facts })).toBe(step);
  });
});

import { describe, expect, it } from 'vitest';
import { createFarmProgram } from '../../model/farm/program';
import { startRanch } from './ranch';

describe("Oliver's animal gift", () => {
  it('gives a hen where there is room, asks one who keeps hens, and refuses without room', () => {
    const program = createFarmProgram({ message: () => undefined });
    const ranch = startRanch(program, () => undefined);
    const { store } = ranch;
    const hens = () => store.getSnapshot().animals.filter((a) => a.species === 'chicken');

    expect(ranch.receive('chicken', false)).toBe('no_room'); // no coop yet
    const coop = store.addBuilding('chicken_coop', 10, 10);
    store.advance(store.today(), coop.completeDay);
    expect(ranch.receive('chicken', false)).toBe('given');
    expect(hens()).toMatchObject([{ sex: 'female', buildingId: coop.id }]);
    expect(ranch.receive('chicken', false)).toBe('choose'); // one is kept already: the player chooses
    expect(hens()).toHaveLength(1);
    expect(ranch.receive('chicken', true)).toBe('given');
    while (store.housingFor('chicken')) store.addAnimal('chicken', 'male', coop.id);
    expect(ranch.receive('chicken', true)).toBe('no_room');
    expect(ranch.receive('cow', false)).toBe('no_room'); // no barn
    ranch.stop();
  });
});

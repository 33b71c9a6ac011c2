// The game view's ranch: the store saved with the farm as its `ranch` section, and the farm's ranch hooks
// (the daily advance in the night's catch-up, the quest gauges, room for and adding a gifted animal).
import type { Text } from '../../common/text';
import type { FarmProgram } from '../../model/farm/program';
import { affords } from '../../model/ranch/ranchCommands';
import { RanchStore } from '../../model/ranch/RanchStore';
import { BUILDINGS, isSpecies, SPECIES, type BuildingType } from '../../model/ranch/tables';
import { advanceToast } from '../../model/ranch/texts';
import type { AnimalGiftPort } from '../../model/story/Story';

export interface RanchWiring extends AnimalGiftPort {
  store: RanchStore;
  stop(): void;
}

export function startRanch(program: FarmProgram, say: (message: Text) => void): RanchWiring {
  const { farm, hooks, clocks, game } = program;
  const today = () => clocks.farmClock.dayIndex;
  const store = new RanchStore(today);
  const report = (event: string, detail: string) => {
    hooks.report?.(event);
    hooks.report?.(`${event}:${detail}`);
  };
  const gauges = () => {
    const values = store.gauges();
    for (const type of Object.keys(BUILDINGS) as BuildingType[]) {
      const can = affords({ game }, BUILDINGS[type].cost);
      values[`ranch:ready:${type}`] = can.materials && can.gold ? 1 : 0;
    }
    for (const [name, value] of Object.entries(values)) hooks.questGauges?.({ [name]: value });
  };
  const previous = { ranchAdvance: hooks.ranchAdvance, ranchGauges: hooks.ranchGauges, animalRoom: hooks.animalRoom, addAnimal: hooks.addAnimal };
  hooks.ranchAdvance = (days) => {
    const to = today();
    const news = store.advance(to - days, to);
    for (const b of news.completed) report('construction_completed', b.type);
    for (const b of news.upgraded) report('building_upgrade_completed', b.type);
    for (const a of news.born) report('animal_born', a.species);
    const toast = advanceToast(news);
    if (toast) say(toast);
  };
  hooks.ranchGauges = gauges;
  hooks.animalRoom = (animal) => {
    if (!isSpecies(animal) || store.housingFor(animal)) return isSpecies(animal) ? true : 'no_barn';
    return SPECIES[animal].housing === 'chicken_coop' ? 'no_coop' : 'no_barn';
  };
  hooks.addAnimal = (animal) => {
    if (!isSpecies(animal)) return;
    const home = store.housingFor(animal);
    if (!home) return;
    store.addAnimal(animal, 'female', home.id);
    report('animal_gifted', animal);
  };
  const unregister = farm.sections.register('ranch', store);
  const unwatch = store.subscribe(gauges);
  return {
    store,
    // Oliver's gift: a hen or a cow for a player with room; one who already keeps the kind is asked first
    receive(species, accept) {
      const home = store.housingFor(species);
      if (!home) return 'no_room';
      if (!accept && (store.gauges()[`ranch:owned:${species}`] ?? 0) > 0) return 'choose';
      store.addAnimal(species, 'female', home.id);
      report('animal_gifted', species);
      return 'given';
    },
    stop() {
      unwatch();
      unregister();
      Object.assign(hooks, previous);
    },
  };
}

// The program's farm: its stores made once, wired to one farm manager (the online layer connects and
// saves it). Tests make their own program with createFarmProgram and a memory storage.

import { openLocalStorage } from '../../common/container';
import { systemScheduler } from '../../common/timers';
import { createClocks, type Clocks } from '../clock/clocks';
import { FoodBuffStore } from '../crafting/FoodBuffStore';
import { staminaCostModifier } from '../energy/costModifier';
import { StaminaStore } from '../energy/StaminaStore';
import { PlotStore } from '../farming/PlotStore';
import { GameStore } from '../GameStore';
import { HouseStorage } from '../inventory/HouseStorage';
import { SkillStore } from '../skills/SkillStore';
import { farmWeatherPort, WeatherModel } from '../weather/WeatherModel';
import { FarmManager, type FarmServices, type ProgressionHooks } from './FarmManager';
import { OperationJournal } from './journal';
import { QuestStore } from '../story/QuestStore';
import { storyHooks } from '../story/hooks';

export interface FarmProgram {
  farm: FarmManager;
  game: GameStore;
  clocks: Clocks;
  plots: PlotStore;
  stamina: StaminaStore;
  skills: SkillStore;
  house: HouseStorage;
  foodBuff: FoodBuffStore;
  /** The weather of the moment; the farm rules read the farm's weather through it unless a test gives its own. */
  weather: WeatherModel;
  /** The milestones' hooks the farm calls (the story's own, then what the game view and the online layer wire: mail, the server clock…). */
  hooks: ProgressionHooks;
  /** The story's quests and flags, saved as the farm's `story` section. */
  quests: QuestStore;
}

/** The services a program may replace: the device's storage and timers in tests, weather, hooks, the toast line. */
export type FarmProgramOptions = Partial<
  Pick<FarmServices, 'storage' | 'scheduler' | 'random' | 'regrowth' | 'weather' | 'hooks' | 'message' | 'logger'>
>;

/** Makes the stores and the manager, wired as the program runs them. */
export function createFarmProgram(options: FarmProgramOptions = {}): FarmProgram {
  const { storage = openLocalStorage(), scheduler = systemScheduler, hooks: given = {}, ...extra } = options;
  const quests = new QuestStore();
  // one object the farm keeps: hooks added to it later (the mail's delivery, the server clock) are heard
  const hooks: ProgressionHooks = { ...storyHooks(quests), ...given };
  const clocks = createClocks(scheduler);
  const weather = new WeatherModel(clocks.sharedCalendar, clocks.gameCalendar);
  const journal = new OperationJournal();
  const game = new GameStore({ storage });
  const plots = new PlotStore();
  const stamina = new StaminaStore();
  const skills = new SkillStore((descriptor) => journal.event(descriptor));
  const house = new HouseStorage();
  const foodBuff = new FoodBuffStore();
  // a food buff (and the trapper's lighter reel) make energy costs cheaper from the start
  stamina.setCostModifier(staminaCostModifier(foodBuff, skills));
  const farm = new FarmManager({
    game,
    clock: clocks.farmClock,
    calendar: clocks.gameCalendar,
    plots,
    stamina,
    skills,
    house,
    foodBuff,
    journal,
    scheduler,
    storage,
    weather: farmWeatherPort(weather),
    ...extra,
    hooks,
  });
  farm.sections.register('story', quests);
  return { farm, game, clocks, plots, stamina, skills, house, foodBuff, weather, hooks, quests };
}

let program: FarmProgram | null = null;

/** The program's farm stores with its one farm manager, made on first use (not on import: tests and tools import this file). */
export function farmProgram(): FarmProgram {
  program ??= createFarmProgram();
  return program;
}

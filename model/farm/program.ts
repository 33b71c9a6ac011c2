// The program's farm: its stores made once, wired to one farm manager, and the start that loads the farm
// and keeps it saved. Tests make their own program with createFarmProgram and a memory storage.

import { openLocalStorage } from '../../common/container';
import { systemScheduler } from '../../common/timers';
import { createClocks, type Clocks } from '../clock/clocks';
import { FoodBuffStore } from '../crafting/FoodBuffStore';
import { StaminaStore } from '../energy/StaminaStore';
import { PlotStore } from '../farming/PlotStore';
import { GameStore } from '../GameStore';
import { HouseStorage } from '../inventory/HouseStorage';
import { SkillStore } from '../skills/SkillStore';
import { installPageLifecycle } from './deviceSave';
import { FarmManager, type FarmServices, type OnlineConnector } from './FarmManager';
import { OperationJournal } from './journal';

export interface FarmProgram {
  farm: FarmManager;
  game: GameStore;
  clocks: Clocks;
  plots: PlotStore;
  stamina: StaminaStore;
  skills: SkillStore;
  house: HouseStorage;
  foodBuff: FoodBuffStore;
}

/** The services a program may replace: the device's storage and timers in tests, weather, hooks, the toast line, the backend. */
export type FarmProgramOptions = Partial<
  Pick<FarmServices, 'storage' | 'scheduler' | 'random' | 'regrowth' | 'weather' | 'hooks' | 'message' | 'connectOnline' | 'logger'>
>;

/** Makes the stores and the manager, wired as the program runs them. */
export function createFarmProgram(options: FarmProgramOptions = {}): FarmProgram {
  const { storage = openLocalStorage(), scheduler = systemScheduler, ...extra } = options;
  const clocks = createClocks(scheduler);
  const journal = new OperationJournal();
  const game = new GameStore({ storage });
  const plots = new PlotStore();
  const stamina = new StaminaStore();
  const skills = new SkillStore((descriptor) => journal.event(descriptor));
  const house = new HouseStorage();
  const foodBuff = new FoodBuffStore();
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
    ...extra,
  });
  return { farm, game, clocks, plots, stamina, skills, house, foodBuff };
}

let program: FarmProgram | null = null;

/** The program's farm stores with its one farm manager, made on first use (not on import: tests and tools import this file). */
export function farmProgram(): FarmProgram {
  program ??= createFarmProgram();
  return program;
}

/** The online side of a farm start: the connector of the signed-in player, and what runs beside its loop. */
export interface OnlineFarmStart {
  connect: OnlineConnector;
  /** Wires what only the online loop needs (account watch, statuses); answers its remover. */
  attach?(farm: FarmManager): () => void;
}

let started: Promise<() => void> | null = null;

/**
 * Loads the farm once (online with the given connector, else on the device), wires page hide and unload to
 * its saving and counts farm time here (the device keeps the farm clock while the server offers none).
 * Answers the stopper of what it started.
 */
export function startFarm(program: FarmProgram = farmProgram(), online: OnlineFarmStart | null = null): Promise<() => void> {
  if (started) return started;
  program.farm.useConnector(online?.connect ?? null);
  const stops = [installPageLifecycle(program.farm)];
  if (online?.attach) stops.push(online.attach(program.farm));
  started = program.farm.start().then(() => {
    stops.push(program.clocks.startDeviceCounting());
    return () => {
      for (const stop of stops.splice(0)) stop();
    };
  });
  return started;
}

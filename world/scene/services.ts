// What the map scene is handed by the game view: the stores it reads and the operations it calls.
import type { Clocks } from '../../model/clock/clocks';
import type { StaminaStore } from '../../model/energy/StaminaStore';
import type { FarmManager } from '../../model/farm/FarmManager';
import type { GameStore } from '../../model/GameStore';
import type { PlotStore } from '../../model/farming/PlotStore';
import type { UiStore } from '../../ui/state/UiStore';
import type { SoundEffects } from '../audio/SoundEffects';

export interface WorldServices {
  game: GameStore;
  ui: UiStore;
  clocks: Clocks;
  sound: SoundEffects;
  /** The farm, once it has loaded; every farm action goes through it. */
  farm: FarmManager | null;
  plots: PlotStore | null;
  stamina: StaminaStore | null;
}

export const SERVICES_KEY = 'quillowmeade:services';

// The services the overlays read, declared here and handed down by the shell's game view (which wires the
// world's, the farm's and the save loop's into them).
import { createContext } from 'preact';
import { useContext } from 'preact/hooks';
import type { ReadableStore } from '../common/store';
import type { Clocks } from '../model/clock/clocks';
import type { FoodBuffStore } from '../model/crafting/FoodBuffStore';
import type { PlotStore } from '../model/farming/PlotStore';
import type { StaminaStore } from '../model/energy/StaminaStore';
import type { FarmManager } from '../model/farm/FarmManager';
import type { MarketStore } from '../model/economy/MarketStore';
import type { ShopUnlocks } from '../model/economy/shops';
import type { CoinMachinePort } from '../model/economy/coinMachines';
import type { GemShopPort } from '../model/economy/gems';
import type { GameStore } from '../model/GameStore';
import type { HouseStorage } from '../model/inventory/HouseStorage';
import type { UiStore } from '../model/interface/UiStore';
import type { SkillStore } from '../model/skills/SkillStore';
import type { RelationshipStore } from '../model/residents/RelationshipStore';
import type { MailService } from '../model/mail/MailService';
import type { QuestStore } from '../model/story/QuestStore';
import type { QuestFocus } from '../model/story/QuestFocus';
import type { RanchStore } from '../model/ranch/RanchStore';
import type { AccountPort } from './account/port';
import type { ReportPort } from './report/report';
import type { TownMapSnapshot } from '../model/townMap/townMap';

/** The sounds the overlays play and the volume they show (the world's sound effects answer it). */
export interface SoundPort {
  play(name: string): void;
  getVolume(): number;
  setVolume(volume: number): void;
  subscribe(listener: () => void): () => void;
}

/** The farm's save status as the HUD shows it: the connection, the save state and the blocking notice. */
export interface SaveStatus {
  mode: 'connecting' | 'online' | 'offline';
  save: 'saved' | 'unsaved' | 'saving' | 'retrying' | 'local';
  /** A line for the status's tooltip (the last error), if any. */
  detail: string | null;
  overlay: 'disconnected' | 'stuck' | null;
}

/** The shops' hold on the economy: the day's market and what the shops' stock depends on. */
export interface EconomyPort {
  market: MarketStore;
  unlocks(): ShopUnlocks;
  /** The coin machines; null without a server. */
  coins: CoinMachinePort | null;
  /** The gem shop; null without a server. */
  gems: GemShopPort | null;
}

export interface OverlayServices {
  game: GameStore;
  ui: UiStore;
  clocks: Clocks;
  sound: Pick<SoundPort, 'play' | 'getVolume' | 'setVolume' | 'subscribe'>;
  /** The farm, once it has loaded; every farm action goes through it. */
  farm: FarmManager | null;
  stamina: StaminaStore | null;
  /** Experience, levels and professions. */
  skills?: SkillStore | null;
  /** The one active food buff. */
  foodBuff?: FoodBuffStore | null;
  /** The farm's plots (the growth potion's preview reads them). */
  plots?: PlotStore | null;
  /** The fridge, the chests and the furniture box. */
  house?: HouseStorage | null;
  /** The story's flags (the stove's lesson, recipes taught by residents). */
  flags?: { has(flag: string): boolean; set(flag: string): void };
  /** The farm's save status, when the game view has one. */
  sync?: ReadableStore<SaveStatus>;
  /** The account panel's operations; null in a build without a backend. */
  account?: AccountPort | null;
  /** Friendship with the residents. */
  friends?: RelationshipStore | null;
  /** The farm buildings and their animals. */
  ranch?: RanchStore | null;
  /** The market and the shops; absent before the game view wires them. */
  economy?: EconomyPort;
  /** Where the town's landmarks, the player and the residents are while the player is in town. */
  townMap?: ReadableStore<TownMapSnapshot | null>;
  /** The story's quests (the tracker and the quest log). */
  quests?: QuestStore | null;
  /** The quest the player chose to follow. */
  questFocus?: QuestFocus;
  /** Problem reports; absent where the game view offers none. */
  report?: ReportPort;
  /** The farmhouse mailbox. */
  mail?: MailService | null;
}

export const ServicesContext = createContext<OverlayServices | null>(null);

export function useServices(): OverlayServices {
  const services = useContext(ServicesContext);
  if (!services) throw new Error('[ui] overlays need the game services');
  return services;
}

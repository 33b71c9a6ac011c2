// What the map scene is handed by the game view: the stores it reads and the operations it calls.
import type { Text } from '../../common/text';
import type { Clocks } from '../../model/clock/clocks';
import type { FoodBuffStore } from '../../model/crafting/FoodBuffStore';
import type { StaminaStore } from '../../model/energy/StaminaStore';
import type { FarmManager } from '../../model/farm/FarmManager';
import type { GameStore } from '../../model/GameStore';
import type { PlotStore } from '../../model/farming/PlotStore';
import type { UiStore } from '../../model/interface/UiStore';
import type { SoundEffects } from '../audio/SoundEffects';
import type { WorldPort } from '../../model/rules/worldPort';
import type { StoryFlags } from './storyFlags';
import type { RelationshipStore } from '../../model/residents/RelationshipStore';
import type { TownMapFeed } from '../../model/townMap/townMap';
import type { SkillStore } from '../../model/skills/SkillStore';
import type { MineStore } from '../../model/mine/MineStore';
import type { RanchStore } from '../../model/ranch/RanchStore';
import type { ReadableStore } from '../../common/store';
import type { MailSnapshot } from '../../model/mail/MailStore';
import type { WeatherModel } from '../../model/weather/WeatherModel';

export interface WorldServices {
  game: GameStore;
  ui: UiStore;
  clocks: Clocks;
  /** The weather of the moment (sunny everywhere when absent). */
  weather?: WeatherModel;
  sound: SoundEffects;
  /** The farm, once it has loaded; every farm action goes through it. */
  farm: FarmManager | null;
  plots: PlotStore | null;
  stamina: StaminaStore | null;
  /** The active food buff; the world runs it down while play goes on. */
  foodBuff?: FoodBuffStore | null;
  /** Decides world actions when the backend is the authority; absent on the device. */
  world?: WorldPort | null;
  /** The story's flags; the session's own when the story is not plugged in. */
  flags?: StoryFlags;
  /** The skills (fishing reads its level and the professions' modifiers). */
  skills?: SkillStore | null;
  /** Friendship with the residents, once the farm has it. */
  friends?: RelationshipStore | null;
  /** The mine's cycle and floors, saved with the farm. */
  mine?: MineStore | null;
  /** The farm buildings and their animals, saved with the farm. */
  ranch?: RanchStore | null;
  /** The wall clock the town's residents follow (ms since 1970); the device's clock when absent. */
  now?: () => number;
  /** The town map window's feed (the town scene writes it). */
  townMap?: TownMapFeed;
  /** The farmhouse mailbox's letters (its flag is up while one is unread). */
  mail?: ReadableStore<MailSnapshot> | null;
  /** The current quest target for the guide arrow, when a quest has one. */
  questTarget?: () => QuestTarget | null;
  /** The story: what the world tells it and the talks and welcome it hands over. */
  story?: WorldStory;
}

/** A story talk's lines, a refusal, and the choices it asks the player (each a story request `op`). */
export type StoryTalkOutcome = { lines: Text[]; refused?: string; choices?: Array<{ label: Text; op: string }> } | null;

/** The story as the world meets it. */
export interface WorldStory {
  record(event: string, amount?: number): void;
  report(gauge: string, value: number): void;
  wantsGauge(gauge: string): boolean;
  welcomePending(): boolean;
  acceptWelcome(): 'given' | 'full' | 'already' | 'connecting';
  talk(npc: string): StoryTalkOutcome;
  /** The answer to a story talk's question (Oliver's "one more animal?"). */
  answerAnimal(accept: boolean): StoryTalkOutcome;
  /** A story talk waits with this resident (a "!" over them). */
  talkDue(npc: string): boolean;
  /** The quest board's requests on offer, and taking one. */
  boardOffers(): Array<{ id: string; title: Text; requester: Text; description: Text; gold: number; state: 'available' | 'in_progress' }>;
  acceptBoard(quest: string): boolean;
  /** The fishing lesson is on: its hints show and the first bite is the water's easiest fish. */
  learningToFish(): boolean;
}

/** Where a quest wants the player: a map and an entity on it, or a point (world pixels). */
export interface QuestTarget {
  mapId: string;
  entityId?: string;
  point?: { x: number; y: number };
  /** A tile whose centre is the target. */
  tile?: { x: number; y: number };
}

export const SERVICES_KEY = 'quillowmeade:services';

// What lives in which water: the fish and junk tables, the bait table and the fixed numbers of a cast.
// Data only; the rolls that read it are in bite.ts. The server's copy of these tables is generated from
// this file (backend/local/world-reference.sh), so a change here is one change for both.
import type { Season } from '../clock/calendar';
import type { TimeBand } from '../clock/timeBands';
import type { WeatherType } from '../weather/weatherRoll';

export type Water = 'pond' | 'sea' | 'island';
export const WATERS: readonly Water[] = ['pond', 'sea', 'island'];

/** The town's shore is sea, the island's waters are the island's; every other map's water is a pond. */
export function waterOfMap(mapId: string): Water {
  if (mapId === 'town') return 'sea';
  if (mapId === 'island_shell') return 'island';
  return 'pond';
}

export type Rarity = 'common' | 'uncommon' | 'rare' | 'epic';
/** What a bait weighs: a fish's rarity, or junk. */
export type BiteClass = Rarity | 'trash';
export type Archetype = 'floater' | 'sinker' | 'darter';
/** The weather a fish may be limited to: the weather model's own kinds. */
export type Weather = WeatherType;

export type BaitId = 'worm_bait' | 'insect_bait' | 'shrimp_bait' | 'premium_bait';

export interface Bait {
  id: BaitId;
  biteSpeed: number;
  weights: Partial<Record<BiteClass, number>>;
  /** The waters where the bait counts; none listed: all. */
  waters?: readonly Water[];
}

export const BAITS: Readonly<Record<BaitId, Bait>> = {
  worm_bait: { id: 'worm_bait', biteSpeed: 1.2, weights: {} },
  insect_bait: { id: 'insect_bait', biteSpeed: 1.0, weights: { common: 0.92, uncommon: 1.3, rare: 1.05, trash: 0.9 } },
  shrimp_bait: { id: 'shrimp_bait', biteSpeed: 1.0, weights: { rare: 1.5 }, waters: ['sea'] },
  premium_bait: { id: 'premium_bait', biteSpeed: 1.1, weights: { common: 0.83, uncommon: 1.22, rare: 1.4, epic: 2, trash: 0.8 } },
};

export const isBait = (id: unknown): id is BaitId => typeof id === 'string' && Object.hasOwn(BAITS, id);

export interface Fish {
  id: string;
  water: Water;
  rarity: Rarity;
  weight: number;
  archetype: Archetype;
  /** 1 (easy) to 10. */
  difficulty: number;
  seasons?: readonly Season[];
  bands?: readonly TimeBand[];
  weather?: readonly Weather[];
  preferred?: readonly BaitId[];
  requiredBait?: BaitId;
}

const S = (...s: Season[]) => s;
const B = (...b: TimeBand[]) => b;
const W = (...w: Weather[]) => w;
const P = (...p: BaitId[]) => p;

export const FISH: readonly Fish[] = [
  { id: 'rasbora', water: 'pond', rarity: 'common', weight: 22, archetype: 'floater', difficulty: 1, bands: B('morning', 'day') },
  { id: 'silver_barb', water: 'pond', rarity: 'common', weight: 18, archetype: 'floater', difficulty: 2, seasons: S('spring', 'summer', 'autumn'), bands: B('morning', 'day'), preferred: P('worm_bait') },
  { id: 'tilapia', water: 'pond', rarity: 'common', weight: 15, archetype: 'floater', difficulty: 3, bands: B('day', 'evening', 'night'), preferred: P('worm_bait') },
  { id: 'climbing_perch', water: 'pond', rarity: 'common', weight: 10, archetype: 'sinker', difficulty: 3, seasons: S('spring', 'summer', 'autumn'), bands: B('morning', 'evening'), preferred: P('insect_bait') },
  { id: 'catfish', water: 'pond', rarity: 'uncommon', weight: 8, archetype: 'sinker', difficulty: 5, seasons: S('spring', 'summer', 'autumn'), bands: B('evening', 'night'), preferred: P('worm_bait') },
  { id: 'gourami', water: 'pond', rarity: 'uncommon', weight: 6, archetype: 'floater', difficulty: 5, seasons: S('spring', 'summer'), bands: B('morning', 'day'), preferred: P('insect_bait') },
  { id: 'carp', water: 'pond', rarity: 'uncommon', weight: 5, archetype: 'sinker', difficulty: 6, seasons: S('spring', 'autumn', 'winter'), bands: B('morning', 'day'), preferred: P('worm_bait') },
  { id: 'snakehead', water: 'pond', rarity: 'rare', weight: 3, archetype: 'darter', difficulty: 7, seasons: S('spring', 'summer'), bands: B('evening', 'night'), weather: W('RAIN', 'STORM'), preferred: P('insect_bait') },
  { id: 'swamp_eel', water: 'pond', rarity: 'rare', weight: 2, archetype: 'darter', difficulty: 8, seasons: S('summer', 'autumn'), bands: B('night'), weather: W('RAIN', 'STORM'), preferred: P('insect_bait') },
  { id: 'featherback', water: 'pond', rarity: 'epic', weight: 1, archetype: 'darter', difficulty: 9, seasons: S('summer', 'autumn'), bands: B('evening', 'night'), preferred: P('premium_bait') },
  { id: 'anchovy', water: 'sea', rarity: 'common', weight: 20, archetype: 'floater', difficulty: 1, bands: B('morning', 'day') },
  { id: 'sardine', water: 'sea', rarity: 'common', weight: 17, archetype: 'floater', difficulty: 2, seasons: S('spring', 'summer', 'autumn'), bands: B('morning', 'day'), preferred: P('worm_bait') },
  { id: 'mackerel', water: 'sea', rarity: 'common', weight: 15, archetype: 'floater', difficulty: 3, seasons: S('spring', 'summer', 'autumn'), bands: B('day', 'evening'), preferred: P('shrimp_bait') },
  { id: 'mullet', water: 'sea', rarity: 'common', weight: 10, archetype: 'darter', difficulty: 3, bands: B('morning', 'evening', 'night'), preferred: P('worm_bait') },
  { id: 'croaker', water: 'sea', rarity: 'uncommon', weight: 8, archetype: 'sinker', difficulty: 5, seasons: S('spring', 'summer'), bands: B('evening', 'night'), preferred: P('shrimp_bait') },
  { id: 'sea_bass', water: 'sea', rarity: 'uncommon', weight: 6, archetype: 'sinker', difficulty: 6, seasons: S('spring', 'autumn', 'winter'), bands: B('morning', 'evening'), preferred: P('shrimp_bait') },
  { id: 'red_snapper', water: 'sea', rarity: 'rare', weight: 4, archetype: 'sinker', difficulty: 7, seasons: S('summer', 'autumn'), bands: B('day', 'evening'), weather: W('SUNNY'), preferred: P('shrimp_bait') },
  { id: 'grouper', water: 'sea', rarity: 'rare', weight: 3, archetype: 'sinker', difficulty: 8, seasons: S('summer', 'autumn'), bands: B('morning', 'day'), preferred: P('shrimp_bait') },
  { id: 'barracuda', water: 'sea', rarity: 'rare', weight: 2, archetype: 'darter', difficulty: 8, seasons: S('summer'), bands: B('day', 'evening'), weather: W('SUNNY'), preferred: P('shrimp_bait') },
  { id: 'tuna', water: 'sea', rarity: 'epic', weight: 1, archetype: 'darter', difficulty: 10, seasons: S('summer'), bands: B('day'), weather: W('SUNNY'), preferred: P('shrimp_bait', 'premium_bait') },
  { id: 'shellstripe_fish', water: 'island', rarity: 'uncommon', weight: 25, archetype: 'sinker', difficulty: 5 },
  { id: 'coralfin_fish', water: 'island', rarity: 'rare', weight: 10, archetype: 'darter', difficulty: 7 },
  { id: 'moonpearl_fish', water: 'island', rarity: 'epic', weight: 3, archetype: 'darter', difficulty: 9 },
];

const FISH_BY_ID = new Map(FISH.map((f) => [f.id, f]));
export const fishById = (id: string): Fish | undefined => FISH_BY_ID.get(id);

export interface Trash {
  id: string;
  weights: Partial<Record<Water, number>>;
}

export const TRASH: readonly Trash[] = [
  { id: 'wet_branch', weights: { pond: 4 } },
  { id: 'old_boot', weights: { pond: 3 } },
  { id: 'old_can', weights: { pond: 3, sea: 3 } },
  { id: 'glass_bottle', weights: { pond: 2, sea: 2 } },
  { id: 'seaweed', weights: { sea: 3 } },
];

/** The sea also gives back shrimp bait now and then: a junk-kind bite the trash rate and the bait leave alone. */
export const SEA_EXTRA = { id: 'shrimp_bait', water: 'sea' as Water, weight: 4 };

/** On the island a bite may come from the open sea around it: an entry of this weight rolls again as sea. */
export const ISLAND_SEA_WEIGHT = 62;

export const PREFERRED_BAIT_FACTOR = 1.5;
export const BITE_WAIT_MS = { min: 1200, max: 4500 } as const;
export const STRIKE_WINDOW_MS = 900;
/** The server's default wait when its reply names none. */
export const SERVER_WAIT_MS = 1200;

/** Fishing experience: a landed fish per star, a fish that got away, a piece of junk. */
export const FISHING_EXP = { perStar: 12, lost: 3, trash: 2 } as const;

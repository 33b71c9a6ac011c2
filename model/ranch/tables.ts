// The ranch's tables: building types with their levels, and the species the coop and the barn house.
// One row per kind of thing; the rules read them and never special-case a type or a species.
import { text, type Text } from '../../common/text';

export type BuildingType = 'chicken_coop' | 'barn' | 'plant_breeding_house';
export type Species = 'chicken' | 'cow';
export type Sex = 'male' | 'female';

/** Gold plus the two building materials. */
export interface Cost {
  gold: number;
  wood: number;
  stone: number;
}

export interface LevelRow {
  /** Animals held (housing) or breeding tables (the plant house). */
  capacity: number;
  /** The art key of the complete building at this level (under /assets/entities/ranch/). */
  art: string;
  /** What reaching this level costs, and its days (none for level 1). */
  upgrade: { cost: Cost; days: number } | null;
}

export interface BuildingRow {
  type: BuildingType;
  name: Text;
  houses: Species | null;
  builder: 'oliver' | 'prim';
  cost: Cost;
  days: number;
  /** Footprint in tiles. */
  w: number;
  h: number;
  /** The door's column inside the footprint; the door tile is the one below it. */
  door: number;
  /** Roof rows above the footprint, per level. */
  roofRows: readonly [number, number, number];
  levels: readonly [LevelRow, LevelRow, LevelRow];
  siteArt: string;
  /** Map pixels the art hangs below the footprint. */
  footDrop: number;
}

const cost = (gold: number, wood: number, stone: number): Cost => ({ gold, wood, stone });

export const BUILDINGS: Readonly<Record<BuildingType, BuildingRow>> = {
  chicken_coop: {
    type: 'chicken_coop',
    name: text('เล้าไก่', 'Chicken Coop'),
    houses: 'chicken',
    builder: 'oliver',
    cost: cost(2000, 100, 50),
    days: 1,
    w: 3,
    h: 2,
    door: 1,
    roofRows: [2, 2, 2],
    levels: [
      { capacity: 4, art: 'chicken_coop', upgrade: null },
      { capacity: 8, art: 'chicken_coop_2', upgrade: { cost: cost(3000, 150, 75), days: 2 } },
      { capacity: 12, art: 'chicken_coop_3', upgrade: { cost: cost(6000, 250, 125), days: 3 } },
    ],
    siteArt: 'chicken_coop_site',
    footDrop: 4,
  },
  barn: {
    type: 'barn',
    name: text('คอกวัว', 'Barn'),
    houses: 'cow',
    builder: 'oliver',
    cost: cost(5000, 200, 100),
    days: 2,
    w: 4,
    h: 2,
    door: 1,
    roofRows: [2, 2, 2],
    levels: [
      { capacity: 4, art: 'barn', upgrade: null },
      { capacity: 8, art: 'barn_2', upgrade: { cost: cost(7000, 250, 125), days: 2 } },
      { capacity: 12, art: 'barn_3', upgrade: { cost: cost(12000, 400, 200), days: 3 } },
    ],
    siteArt: 'barn_site',
    footDrop: 0,
  },
  plant_breeding_house: {
    type: 'plant_breeding_house',
    name: text('อาคารผสมพันธุ์ไม้', 'Plant Breeding House'),
    houses: null,
    builder: 'prim',
    cost: cost(5000, 200, 100),
    days: 2,
    w: 5,
    h: 2,
    door: 2,
    roofRows: [2, 2, 3],
    levels: [
      { capacity: 1, art: 'plant_house_1', upgrade: null },
      { capacity: 2, art: 'plant_house_2', upgrade: { cost: cost(10000, 350, 200), days: 3 } },
      { capacity: 3, art: 'plant_house_3', upgrade: { cost: cost(20000, 500, 300), days: 4 } },
    ],
    siteArt: 'plant_house_site',
    footDrop: 0,
  },
};

export const isBuildingType = (value: unknown): value is BuildingType => typeof value === 'string' && Object.hasOwn(BUILDINGS, value);

export interface SpeciesRow {
  species: Species;
  baby: Text;
  adult: Text;
  male: Text;
  female: Text;
  price: number;
  housing: BuildingType;
  growthDays: number;
  product: 'egg' | 'milk';
  /** Tiles per second in the pen. */
  speed: number;
  /** Walking sheets (under /assets/entities/animals/) and their frame size in pixels. */
  sheets: { baby: SheetRow; female: SheetRow; male: SheetRow };
}

export interface SheetRow {
  key: string;
  w: number;
  h: number;
}

export const SPECIES: Readonly<Record<Species, SpeciesRow>> = {
  chicken: {
    species: 'chicken',
    baby: text('ลูกเจี๊ยบ', 'chick'),
    adult: text('ไก่', 'chicken'),
    male: text('ไก่ตัวผู้', 'rooster'),
    female: text('แม่ไก่', 'hen'),
    price: 800,
    housing: 'chicken_coop',
    growthDays: 3,
    product: 'egg',
    speed: 1.1,
    sheets: { baby: { key: 'chick_walk', w: 14, h: 15 }, female: { key: 'chicken_walk', w: 20, h: 22 }, male: { key: 'rooster_walk', w: 20, h: 22 } },
  },
  cow: {
    species: 'cow',
    baby: text('ลูกวัว', 'calf'),
    adult: text('วัว', 'cow'),
    male: text('วัวตัวผู้', 'bull'),
    female: text('วัว', 'cow'),
    price: 2500,
    housing: 'barn',
    growthDays: 5,
    product: 'milk',
    speed: 0.8,
    sheets: { baby: { key: 'calf_walk', w: 28, h: 30 }, female: { key: 'cow_walk', w: 40, h: 42 }, male: { key: 'bull_walk', w: 40, h: 42 } },
  },
};

export const isSpecies = (value: unknown): value is Species => typeof value === 'string' && Object.hasOwn(SPECIES, value);

/** The species a housing building keeps, or null for the plant house. */
export const speciesOfHousing = (type: BuildingType): Species | null => BUILDINGS[type].houses;

export const HAPPINESS = { start: 50, fed: 5, petted: 8, unfed: -10, min: 0, max: 100 } as const;
export const FEED_ITEM = 'hay';
export const SEX_SYMBOL: Readonly<Record<Sex, string>> = { male: '♂', female: '♀' };
export const SEX_WORD: Readonly<Record<Sex, Text>> = { male: text('ตัวผู้', 'male'), female: text('ตัวเมีย', 'female') };

/** Saved caps: what a farm holds at most (loading keeps the first ones). */
export const RANCH_CAPS = { buildings: 32, animals: 128, breeding: 168, doneBreeding: 40, name: 24 } as const;

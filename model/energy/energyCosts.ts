// What each kind of work costs in energy, and the category a food buff may discount it under.

import { text, type Text } from '../../common/text';

export type EnergyCategory = 'farming' | 'mining' | 'other';

export type EnergyAction =
  | 'TILL_DIRT'
  | 'WATER_CROP'
  | 'CLEAR_WEED'
  | 'CLEAR_BRANCH'
  | 'CLEAR_STONE'
  | 'HARVEST_CROP'
  | 'CHOP_WOOD'
  | 'BREAK_ROCK'
  | 'FORAGE_PICKUP'
  | 'SEARCH_BUSH'
  | 'PICK_CHERRY'
  | 'FISH_CAST'
  | 'FISH_REEL'
  | 'COOK_DISH';

export interface EnergyCost {
  readonly cost: number;
  readonly category: EnergyCategory;
}

export const ENERGY_COSTS: Readonly<Record<EnergyAction, EnergyCost>> = {
  TILL_DIRT: { cost: 2, category: 'farming' },
  WATER_CROP: { cost: 2, category: 'farming' },
  CLEAR_WEED: { cost: 1, category: 'farming' },
  CLEAR_BRANCH: { cost: 2, category: 'farming' },
  CLEAR_STONE: { cost: 3, category: 'farming' },
  HARVEST_CROP: { cost: 0, category: 'farming' },
  CHOP_WOOD: { cost: 4, category: 'other' },
  BREAK_ROCK: { cost: 4, category: 'mining' },
  FORAGE_PICKUP: { cost: 0, category: 'other' },
  SEARCH_BUSH: { cost: 1, category: 'other' },
  PICK_CHERRY: { cost: 2, category: 'other' },
  FISH_CAST: { cost: 0, category: 'other' },
  FISH_REEL: { cost: 12, category: 'other' },
  COOK_DISH: { cost: 0, category: 'other' },
};

export const isEnergyAction = (value: unknown): value is EnergyAction =>
  typeof value === 'string' && Object.hasOwn(ENERGY_COSTS, value);

/** The energy model's own limits and defaults. */
export const DEFAULT_MAX_ENERGY = 200;
export const MAX_ENERGY_LIMIT = 10_000;
export const EXHAUSTION_SHARE = 0.2;
/** Share of the maximum the morning after fainting. */
export const FAINT_MORNING_SHARE = 0.5;

/** Shown by the world when an action's charge is refused; watering is never refused. */
export const TOO_TIRED: Readonly<Record<string, Text>> = {
  hoe: text('คุณเหนื่อยเกินกว่าจะใช้จอบไหว', 'You are too tired to use the hoe.'),
  search: text('คุณเหนื่อยเกินกว่าจะค้นหาไหว', 'You are too tired to search.'),
  weed: text('คุณเหนื่อยเกินกว่าจะถอนวัชพืชไหว', 'You are too tired to pull weeds.'),
  pickaxe: text('คุณเหนื่อยเกินกว่าจะใช้พลั่วขุดแร่ไหว', 'You are too tired to use the pickaxe.'),
  stone: text('คุณเหนื่อยเกินกว่าจะเก็บหินไหว', 'You are too tired to pick up stones.'),
  cherry: text('คุณเหนื่อยเกินกว่าจะเก็บเชอร์รีไหว', 'You are too tired to pick cherries.'),
  clear: text('คุณเหนื่อยเกินกว่าจะเคลียร์สิ่งนี้ไหว', 'You are too tired to clear this.'),
  reel: text('คุณเหนื่อยเกินกว่าจะดึงเบ็ดไหว', "You're too tired to reel in."),
  axe: text('คุณเหนื่อยเกินกว่าจะใช้ขวานไหว', 'You are too tired to swing the axe.'),
};

export const LOW_ENERGY_WARNING = text(
  'พลังงานใกล้หมดแล้ว กินอะไรสักหน่อย หรือไปนอน',
  'Your energy is low. Eat something or go to bed.',
);

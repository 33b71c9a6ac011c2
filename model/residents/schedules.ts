// Where the town's residents spend their day: the places (spots in town tiles; an offstage place means
// "indoors") and each resident's schedule. The place table is shared with the map lint.
import type { Facing } from '../character/facing';
import places from './townPlaces.json';

export interface Place {
  label: string;
  spots: ReadonlyArray<readonly [number, number]>;
  offstage?: boolean;
}

export type Activity = 'work' | 'idle' | 'rest' | 'sit';

export interface Segment {
  start: string;
  end: string;
  place: string;
  activity: Activity;
  facing: Facing;
}

export interface Schedule {
  npc: string;
  /** The id the resident's entity has in town. */
  entityId: string;
  /** Tiles per second. */
  speed: number;
  /** Standing time at each spot of a round, ms. */
  pause: number;
  segments: readonly Segment[];
}

export const TOWN_PLACES: Readonly<Record<string, Place>> = places as unknown as Record<string, Place>;

const seg = (start: string, end: string, place: string, activity: Activity, facing: Facing): Segment => ({ start, end, place, activity, facing });

export const SCHEDULES: readonly Schedule[] = Object.freeze([
  {
    npc: 'lily', entityId: 'lily_town', speed: 1.5, pause: 5000,
    segments: [seg('06:00', '10:00', 'town_hall_garden', 'work', 'up'), seg('10:00', '15:00', 'square_lily', 'idle', 'right'), seg('15:00', '20:00', 'seed_shop_beds', 'work', 'down'), seg('20:00', '06:00', 'seed_shop_door', 'rest', 'up')],
  },
  {
    npc: 'may', entityId: 'may_town', speed: 1.6, pause: 6000,
    segments: [seg('06:00', '10:00', 'general_shop_door', 'work', 'up'), seg('10:00', '15:00', 'square_may', 'idle', 'left'), seg('15:00', '19:00', 'general_shop_door', 'work', 'up'), seg('19:00', '22:00', 'cafe_terrace', 'sit', 'up'), seg('22:00', '06:00', 'general_shop_door', 'rest', 'up')],
  },
  {
    npc: 'fisherman', entityId: 'fisherman', speed: 1.2, pause: 8000,
    segments: [seg('06:00', '12:00', 'dock', 'work', 'down'), seg('12:00', '17:00', 'square_sam', 'idle', 'down'), seg('17:00', '22:00', 'beach', 'idle', 'down'), seg('22:00', '06:00', 'beach_hut', 'rest', 'down')],
  },
  {
    npc: 'mine_keeper', entityId: 'mine_keeper_town', speed: 1.3, pause: 7000,
    segments: [seg('06:00', '12:00', 'west_road', 'work', 'left'), seg('12:00', '16:00', 'square_keeper', 'idle', 'right'), seg('16:00', '22:00', 'west_road', 'work', 'left'), seg('22:00', '06:00', 'west_road', 'rest', 'left')],
  },
  {
    npc: 'oliver', entityId: 'oliver_town', speed: 1.5, pause: 6000,
    segments: [seg('06:00', '10:00', 'ranch_entrance', 'work', 'down'), seg('10:00', '14:00', 'square_oliver', 'idle', 'left'), seg('14:00', '18:00', 'breeding_room_oliver', 'idle', 'up'), seg('18:00', '22:00', 'ranch_exterior', 'work', 'down'), seg('22:00', '06:00', 'ranch_door', 'rest', 'up')],
  },
  {
    npc: 'prim', entityId: 'prim_town', speed: 1.4, pause: 7000,
    segments: [seg('06:00', '09:00', 'breeding_room_garden', 'work', 'down'), seg('09:00', '12:00', 'breeding_room_door', 'work', 'up'), seg('12:00', '14:00', 'town_hall_garden', 'idle', 'up'), seg('14:00', '18:00', 'breeding_room_door', 'work', 'up'), seg('18:00', '20:00', 'breeding_room_garden', 'idle', 'down'), seg('20:00', '06:00', 'breeding_room_door', 'rest', 'up')],
  },
  {
    npc: 'santa', entityId: 'santa_town', speed: 1.3, pause: 6000,
    segments: [seg('06:00', '09:00', 'town_hall_garden', 'idle', 'down'), seg('09:00', '12:00', 'santa_plaza', 'idle', 'down'), seg('12:00', '14:00', 'cafe_terrace', 'sit', 'down'), seg('14:00', '17:00', 'santa_plaza', 'idle', 'down'), seg('17:00', '19:00', 'beach', 'idle', 'down'), seg('19:00', '06:00', 'santa_plaza', 'idle', 'down')],
  },
] satisfies Schedule[]);

/** The winter visitor's last moment in town: 2027-01-01 00:00 at UTC+7. */
export const SANTA_UNTIL_MS = Date.UTC(2026, 11, 31, 17, 0, 0);

/** Who walks the town: the six residents always, the winter visitor while the town is dressed for Christmas and the winter lasts. */
export function residentsPresent(theme: string | null, nowMs: number): string[] {
  const ids = SCHEDULES.map((s) => s.npc).filter((id) => id !== 'santa');
  if (theme === 'christmas' && nowMs < SANTA_UNTIL_MS) ids.push('santa');
  return ids;
}

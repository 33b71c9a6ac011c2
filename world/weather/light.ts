// The colour of the light through the day: the sky's colour by hour, the weather's mood over it, how strong
// the lamps burn, and the floor below which a map never darkens. Pure, so the rules are tested alone.

import type { Season } from '../../model/clock/calendar';
import type { WeatherType } from '../../model/weather/weatherRoll';
import { BUILDING_INTERIORS, TOWN_ROOMS, type MapId } from '../maps/catalogue';

export type Rgb = readonly [number, number, number];

const rgb = (hex: number): Rgb => [(hex >> 16) & 255, (hex >> 8) & 255, hex & 255];
export const rgbToNumber = ([r, g, b]: Rgb): number => (r << 16) | (g << 8) | b;

const SEASON_DAYLIGHT: Readonly<Record<Season, Rgb>> = {
  spring: rgb(0xfff5eb),
  summer: rgb(0xffffff),
  autumn: rgb(0xffe4cc),
  winter: rgb(0xe6f2ff),
};

/** Hour of day → colour; `null` is the season's daylight. */
const DAY_COLOURS: ReadonlyArray<readonly [number, Rgb | null]> = [
  [0, rgb(0x0b0e24)],
  [3, rgb(0x0b0e24)],
  [4.5, rgb(0x242d54)],
  [6, rgb(0xc88a9c)],
  [7.5, rgb(0xffe2c4)],
  [9, null],
  [16.5, null],
  [18, rgb(0xffb27f)],
  [19, rgb(0x8a6a9a)],
  [20.5, rgb(0x242d54)],
  [23, rgb(0x0b0e24)],
  [24, rgb(0x0b0e24)],
];

/** The sky's colour at a fraction of the day (taken to the whole minute), linear between the table's hours. */
export function dayColour(normalizedTime: number, season: Season): Rgb {
  const t = Math.floor(Math.min(1, Math.max(0, normalizedTime)) * 1440) / 1440;
  const hour = 24 * t;
  let i = 0;
  while (i < DAY_COLOURS.length - 2 && DAY_COLOURS[i + 1]![0] <= hour) i++;
  const [h0, c0] = DAY_COLOURS[i]!;
  const [h1, c1] = DAY_COLOURS[i + 1]!;
  const a = c0 ?? SEASON_DAYLIGHT[season];
  const b = c1 ?? SEASON_DAYLIGHT[season];
  const f = h1 > h0 ? (hour - h0) / (h1 - h0) : 0;
  return [0, 1, 2].map((k) => Math.round(a[k]! + (b[k]! - a[k]!) * f)) as unknown as Rgb;
}

export interface Mood {
  darken: number;
  desaturate: number;
}

export const WEATHER_MOODS: Readonly<Record<WeatherType, Mood>> = {
  SUNNY: { darken: 0, desaturate: 0 },
  RAIN: { darken: 0.28, desaturate: 0.45 },
  STORM: { darken: 0.48, desaturate: 0.65 },
  SNOW: { darken: 0.1, desaturate: 0.25 },
  FOG: { darken: 0.15, desaturate: 0.4 },
};
/** Seconds the mood takes to reach a new weather's values. */
export const MOOD_SECONDS = 4;

/** One frame's step of the mood toward the weather's; `null` elapsed (the first frame) jumps there. */
export function moodToward(current: Mood, target: Mood, elapsedMs: number | null): Mood {
  const f = elapsedMs === null ? 1 : Math.min(1, elapsedMs / 1000 / MOOD_SECONDS);
  return { darken: current.darken + (target.darken - current.darken) * f, desaturate: current.desaturate + (target.desaturate - current.desaturate) * f };
}

const luminance = ([r, g, b]: Rgb): number => 0.2126 * r + 0.7152 * g + 0.0722 * b;

/** Greys the colour toward its own luminance and darkens it, both more where it is bright. */
export function applyMood(colour: Rgb, mood: Mood): Rgb {
  if (mood.darken < 0.001 && mood.desaturate < 0.001) return colour;
  const L = luminance(colour);
  const l = L / 255;
  return colour.map((c) => Math.round((c + (L - c) * mood.desaturate * l) * (1 - mood.darken * l))) as unknown as Rgb;
}

/** How strongly lamps burn under a colour: off in daylight, full at dusk and night. */
export function lampStrength(colour: Rgb): number {
  return Math.min(1, Math.max(0, (1 - luminance(colour) / 255 - 0.15) / 0.45));
}

/** The colour each map never darkens below, channel by channel; none where the night may be full. */
export function nightFloor(mapId: MapId): Rgb | null {
  if (mapId === 'island_shell') return rgb(0xd2d4ea);
  if (mapId === 'town') return rgb(0x5a5f8c);
  if (mapId === 'rose_atelier') return rgb(0xffffff);
  if (TOWN_ROOMS.includes(mapId) || mapId === 'mayor_room' || BUILDING_INTERIORS.includes(mapId)) return rgb(0xb89878);
  return null;
}

export const raiseTo = (colour: Rgb, floor: Rgb | null): Rgb => (floor ? (colour.map((c, i) => Math.max(c, floor[i]!)) as unknown as Rgb) : colour);

/** The ambient colour of a frame and the lamps' strength under it. */
export function ambientLight(normalizedTime: number, season: Season, mood: Mood, floor: Rgb | null): { colour: Rgb; lamps: number } {
  const moody = applyMood(dayColour(normalizedTime, season), mood);
  return { colour: raiseTo(moody, floor), lamps: lampStrength(moody) };
}

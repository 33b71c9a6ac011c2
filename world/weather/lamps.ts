// Where lamps sit and how they glow: map entities and decor of the lamp kinds, and the player's own soft lamp.

export interface Lamp {
  /** Fractions of the owner's box, from its left and top. */
  offsetX: number;
  offsetY: number;
  /** World pixels. */
  radius: number;
  color: number;
  intensity: number;
  /** 0 = steady. */
  flicker: number;
}

const lamp = (offsetX: number, offsetY: number, radius: number, color: number, intensity: number, flicker: number): Lamp =>
  Object.freeze({ offsetX, offsetY, radius, color, intensity, flicker });

/** Lamps of map entities by entity type. */
export const ENTITY_LAMPS: Readonly<Record<string, Lamp>> = {
  light_pole: lamp(0.7, 0.32, 200, 0xff9d3b, 1.8, 0.06),
  street_lamp: lamp(0.5, 0.24, 260, 0xffb04a, 2.2, 0.04),
  krathong_lamp: lamp(0.5, 0.19, 260, 0xffbf55, 2.2, 0.05),
  fountain: lamp(0.5, 0.68, 230, 0x9fe4ff, 1.9, 0.08),
  loy_krathong: lamp(0.5, 0.2, 250, 0xffc45a, 2, 0.07),
  christmas_tree: lamp(0.5, 0.4, 250, 0xffcf70, 1.9, 0.08),
  christmas_lamp: lamp(0.5, 0.12, 260, 0xffbf55, 2.2, 0.04),
};

/** Lamps of `decor` entities by their decor key. */
export const DECOR_LAMPS: Readonly<Record<string, Lamp>> = {
  lantern: lamp(0.5, 0.62, 170, 0xffb04a, 1.6, 0.05),
  krathong_planter: lamp(0.74, 0.32, 165, 0xffd98a, 1.3, 0.06),
  krathong_planter_flip: lamp(0.26, 0.32, 165, 0xffd98a, 1.3, 0.06),
  counter: lamp(0.08, 0.25, 150, 0xffc860, 1.4, 0.05),
  window_light: lamp(0.5, 0, 210, 0xffc070, 1.7, 0),
  gshop_window_light: lamp(0.5, 0, 210, 0xffd9a0, 1.5, 0),
};

export const PLAYER_LAMP = lamp(0.5, 0.6, 112, 0xffe6b0, 0.7, 0);

/** A lit window: a warm, steady glow the size of a room's light spilling out. */
const WINDOW_LAMP = lamp(0.5, 0.5, 120, 0xffc070, 1.3, 0);

/** Where each building's windows are in its picture (fractions of its box): the farmhouse and the town's houses. */
export const BUILDING_WINDOWS: Readonly<Record<string, ReadonlyArray<readonly [number, number]>>> = {
  house: [[0.225, 0.66], [0.775, 0.66]],
  seed_shop: [[0.2, 0.66], [0.8, 0.66]],
  shop: [[0.2, 0.66], [0.8, 0.66]],
  cafe: [[0.216, 0.643], [0.784, 0.643]],
  breeding: [[0.22, 0.62], [0.78, 0.62]],
  rose_atelier: [[0.19, 0.65], [0.79, 0.65]],
  ranch: [[0.19, 0.64], [0.81, 0.64]],
  town_hall: [[0.125, 0.64], [0.266, 0.64], [0.734, 0.64], [0.875, 0.64]],
  beach_hut: [[0.28, 0.48], [0.72, 0.48]],
};

/** The lamps a map entity carries: its own lamp, or one behind each window of a building. */
export function lampsOfEntity(entity: { type: string; properties?: Record<string, unknown> }): Lamp[] {
  const own = lampOfEntity(entity);
  if (own) return [own];
  const windows = Object.hasOwn(BUILDING_WINDOWS, entity.type) ? BUILDING_WINDOWS[entity.type]! : [];
  return windows.map(([offsetX, offsetY]) => ({ ...WINDOW_LAMP, offsetX, offsetY }));
}

/** The lamp a map entity carries, if any. */
export function lampOfEntity(entity: { type: string; properties?: Record<string, unknown> }): Lamp | null {
  if (entity.type === 'decor') {
    const key = entity.properties?.decor;
    return typeof key === 'string' && Object.hasOwn(DECOR_LAMPS, key) ? DECOR_LAMPS[key]! : null;
  }
  return Object.hasOwn(ENTITY_LAMPS, entity.type) ? ENTITY_LAMPS[entity.type]! : null;
}

/** A lamp's strength this frame: its intensity under the light's lamp strength, less its flicker. */
export const lampIntensity = (l: Lamp, strength: number, time: number, phase: number): number =>
  l.intensity * strength * (1 - l.flicker * (0.5 + 0.5 * Math.sin(time / 90 + phase)));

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

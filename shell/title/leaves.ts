// The falling leaves over the title screen: eighteen sprites, each placed and timed by its index so the
// pattern never looks random and never repeats in step.

export const LEAF_COUNT = 18;
export const PETAL = '#ffb7cf';
export const PETAL_SHADE = '#f08fb0';

export interface LeafStyle {
  /** Left edge in % of the screen width. */
  left: number;
  /** Size in pixels. */
  size: number;
  fallSeconds: number;
  /** Negative: the sprite starts part-way through its fall. */
  delaySeconds: number;
  /** Sideways drift in viewport-width units. */
  driftVw: number;
  swaySeconds: number;
  petal: boolean;
  /** Petals are 0.6 × size wide and 0.45 × size high; leaves are square. */
  width: number;
  height: number;
  rotateFrom: number;
  rotateTo: number;
}

export function leafStyle(t: number): LeafStyle {
  const size = 14 + ((t * 5) % 4) * 5;
  const petal = t % 3 === 0;
  const even = t % 2 === 0;
  return {
    left: (((t * 37) % 18) / 18) * 104 - 4,
    size,
    fallSeconds: 9 + ((t * 7) % 9),
    delaySeconds: -((t * 13) % 17),
    driftVw: ((t * 11) % 26) - 6,
    swaySeconds: 2.4 + ((t * 3) % 5) * 0.5,
    petal,
    width: petal ? 0.6 * size : size,
    height: petal ? 0.45 * size : size,
    rotateFrom: even ? -50 : 30,
    rotateTo: even ? 200 : -190,
  };
}

export const LEAVES: readonly LeafStyle[] = Array.from({ length: LEAF_COUNT }, (_, t) => leafStyle(t));

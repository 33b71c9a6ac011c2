// The order in which the Use action tries its possible actions; the first that applies ends it.
// Pure: the scene gathers the facts, this decides the step, the scene performs it.

export type UseStep =
  | 'visit_look_only'
  | 'strike'
  | 'door'
  | 'cherry'
  | 'cast'
  | 'refill'
  | 'axe'
  | 'sit'
  | 'handler'
  | 'water_needs_rod'
  | 'house_action'
  | 'farm'
  | 'use_item'
  | 'nothing';

export interface UseFacts {
  visiting: boolean;
  /** A cast is out: Use strikes. */
  fishing?: boolean;
  /** A door tile is aimed at, or a portal's rectangle meets the probe. */
  door: boolean;
  /** A wild cherry bush is under the probe. */
  cherryBush: boolean;
  held: 'rod' | 'can' | 'axe' | 'other' | null;
  aimingWater: boolean;
  outdoors: boolean;
  /** What the probe meets: a seat, another interactable with a handler, or nothing. */
  target: 'seat' | 'choppable' | 'entity' | null;
  indoors: boolean;
  farmable: boolean;
  /** The held item can be used on its own (eaten). */
  usableItem: boolean;
}

export function useStep(f: UseFacts): UseStep {
  if (f.visiting) return 'visit_look_only';
  if (f.fishing) return 'strike';
  if (f.door) return 'door';
  if (f.cherryBush) return 'cherry';
  if (f.held === 'rod' && (f.target === null || f.aimingWater)) return 'cast';
  if (f.held === 'can' && f.aimingWater) return 'refill';
  if (f.held === 'axe' && f.target === 'choppable') return 'axe';
  if (f.target === 'seat') return 'sit';
  if (f.target === 'entity' || f.target === 'choppable') return 'handler';
  if (f.aimingWater && f.outdoors) return 'water_needs_rod';
  if (f.indoors) return 'house_action';
  if (f.farmable) return 'farm';
  if (f.usableItem) return 'use_item';
  return 'nothing';
}

// Where a resident is at a moment: a pure function of the town clock, the town's walk grid and the
// schedule tables, so every player sees each resident in the same place without any network traffic.
// Routes and spots are cached; closed spots and missing routes are collected as problems.
import { DAY_MS } from '../clock/SharedCalendar';
import type { Facing } from '../character/facing';
import type { Tile } from '../maps/types';
import { SCHEDULES, TOWN_PLACES, type Activity, type Place, type Schedule } from './schedules';
import { townTime, townTimeOfDay } from './townTime';

export const TRAVEL_CAP_MS = 240_000;
export const WANDER_LEG_CAP_MS = 45_000;

/** What the planner needs of the town's walk grid. */
export interface WalkPort {
  isOpen(tile: Tile): boolean;
  nearestOpen(tile: Tile): Tile | undefined;
  /** Start included; undefined when there is no way. */
  route(from: Tile, to: Tile): Tile[] | undefined;
}

export type Phase = 'offstage' | 'travel' | 'at_place' | 'wander';

export interface ResidentState {
  npc: string;
  activity: Activity | 'walk';
  animation: 'idle' | 'walk';
  segment: number;
  place: string;
  visible: boolean;
  /** Tile units, fractional while moving. */
  x: number;
  y: number;
  facing: Facing;
  moving: boolean;
  phase: Phase;
  /** Wall-clock ms when this state next changes. */
  nextChange: number;
}

interface Leg {
  route: Tile[];
  ms: number;
}

interface Round {
  legs: Leg[];
  length: number;
}

/** The facing of a step: horizontal when |dx| ≥ |dy|; no change for a step that does not move. */
function stepFacing(dx: number, dy: number, previous: Facing): Facing {
  if (dx === 0 && dy === 0) return previous;
  if (Math.abs(dx) >= Math.abs(dy)) return dx < 0 ? 'left' : 'right';
  return dy < 0 ? 'up' : 'down';
}

/** The point a fraction f of the way along a route (each step takes the same time) and its facing. */
export function alongRoute(route: readonly Tile[], f: number): { x: number; y: number; facing: Facing } {
  const n = route.length;
  if (n === 0) return { x: 0, y: 0, facing: 'down' };
  if (n === 1) return { x: route[0]!.x, y: route[0]!.y, facing: 'down' };
  const r = Math.min(1, Math.max(0, f)) * (n - 1);
  const i = Math.min(Math.floor(r), n - 2);
  const a = route[i]!;
  const b = route[i + 1]!;
  return { x: a.x + (b.x - a.x) * (r - i), y: a.y + (b.y - a.y) * (r - i), facing: stepFacing(b.x - a.x, b.y - a.y, 'down') };
}

export const routeTime = (route: readonly Tile[], speed: number, cap: number): number => Math.min((Math.max(0, route.length - 1) / speed) * 1000, cap);

/** Segment length in ms; 0 means the whole day. */
const lengthOf = (start: number, end: number): number => ((end - start + DAY_MS) % DAY_MS) || DAY_MS;

export class TownPlanner {
  private readonly spots = new Map<string, Tile>();
  private readonly routes = new Map<string, Tile[]>();
  private readonly rounds = new Map<string, Round>();
  private readonly problemSet = new Set<string>();

  constructor(
    private readonly walk: WalkPort,
    private readonly schedules: readonly Schedule[] = SCHEDULES,
    private readonly places: Readonly<Record<string, Place>> = TOWN_PLACES,
  ) {
    for (const s of schedules) for (const g of s.segments) {
      townTime(g.start);
      townTime(g.end);
    }
  }

  /** Problems found so far (closed spots, missing routes), each once. */
  problems(): string[] {
    return [...this.problemSet];
  }

  get cachedRoutes(): number {
    return this.routes.size;
  }

  schedule(npc: string): Schedule | undefined {
    return this.schedules.find((s) => s.npc === npc);
  }

  /** The i-th spot of a place (else its first, else 0,0), moved to the nearest open tile when closed. */
  spot(place: string, i: number): Tile {
    const key = `${place}#${i}`;
    const known = this.spots.get(key);
    if (known) return known;
    const spots = this.places[place]?.spots ?? [];
    const [x, y] = spots[i] ?? spots[0] ?? [0, 0];
    let tile: Tile = { x, y };
    if (!this.walk.isOpen(tile)) {
      const open = this.walk.nearestOpen(tile);
      if (open) {
        this.problemSet.add(`${key} (${x},${y}) is not open ground; using (${open.x},${open.y})`);
        tile = open;
      }
    }
    this.spots.set(key, tile);
    return tile;
  }

  route(from: Tile, to: Tile): Tile[] {
    if (from.x === to.x && from.y === to.y) return [{ ...to }];
    const key = `${from.x},${from.y}>${to.x},${to.y}`;
    const known = this.routes.get(key);
    if (known) return known;
    let path = this.walk.route(from, to);
    if (!path || path.length === 0) {
      this.problemSet.add(`no route ${key}`);
      path = [{ ...to }];
    }
    this.routes.set(key, path);
    return path;
  }

  /** The wander round at a place: legs from spot j to spot j + 1 (wrapping), each with its time. */
  round(schedule: Schedule, place: string): Round {
    const key = `${schedule.npc}@${place}`;
    const known = this.rounds.get(key);
    if (known) return known;
    const k = this.places[place]?.spots.length ?? 0;
    const legs: Leg[] = [];
    for (let j = 0; j < k; j++) {
      const route = this.route(this.spot(place, j), this.spot(place, (j + 1) % k));
      legs.push({ route, ms: routeTime(route, schedule.speed, WANDER_LEG_CAP_MS) });
    }
    const round = { legs, length: legs.reduce((sum, l) => sum + l.ms + schedule.pause, 0) };
    this.rounds.set(key, round);
    return round;
  }

  /** The resident's state at wall-clock time t; undefined for a resident without a schedule. */
  stateAt(npc: string, t: number): ResidentState | undefined {
    const schedule = this.schedule(npc);
    if (!schedule || schedule.segments.length === 0) return undefined;
    const segments = schedule.segments;
    const T = townTimeOfDay(t);
    let i = segments.findIndex((g) => (T - townTime(g.start) + DAY_MS) % DAY_MS < lengthOf(townTime(g.start), townTime(g.end)));
    if (i < 0) i = segments.length - 1;
    const seg = segments[i]!;
    const previous = segments[(i - 1 + segments.length) % segments.length]!;
    const start = townTime(seg.start);
    const a = (T - start + DAY_MS) % DAY_MS;
    const S = t - a;
    const L = lengthOf(start, townTime(seg.end));
    const from = this.spot(previous.place, 0);
    const to = this.spot(seg.place, 0);
    const here = this.places[seg.place];
    const base = { npc, activity: seg.activity, animation: 'idle' as const, segment: i, place: seg.place };
    const standing = (visible: boolean, phase: Phase, nextChange: number, at: Tile = to, facing: Facing = seg.facing): ResidentState => ({
      ...base, visible, x: at.x, y: at.y, facing, moving: false, phase, nextChange,
    });

    if (this.places[previous.place]?.offstage && here?.offstage && from.x === to.x && from.y === to.y) return standing(false, 'offstage', S + L);
    const travel = this.route(from, to);
    const v = routeTime(travel, schedule.speed, TRAVEL_CAP_MS);
    if (a < v) {
      const p = alongRoute(travel, a / v);
      return { ...base, activity: 'walk', animation: 'walk', visible: true, x: p.x, y: p.y, facing: p.facing, moving: true, phase: 'travel', nextChange: S + v };
    }
    if (here?.offstage) return standing(false, 'offstage', S + L);

    const spots = here?.spots.length ?? 0;
    const round = this.round(schedule, seg.place);
    const x = a - v;
    const R = round.length > 0 ? Math.floor(x / round.length) : 0;
    const roundStart = v + R * round.length;
    if (spots < 2 || round.length <= 0 || roundStart + round.length + schedule.pause > L) return standing(true, 'at_place', S + L);

    let c = x - R * round.length;
    let w = S + roundStart;
    let facing = seg.facing;
    for (let j = 0; j < round.legs.length; j++) {
      const leg = round.legs[j]!;
      if (c < schedule.pause) return standing(true, 'wander', w + schedule.pause, this.spot(seg.place, j), facing);
      c -= schedule.pause;
      w += schedule.pause;
      if (c < leg.ms) {
        const p = alongRoute(leg.route, c / leg.ms);
        return { ...base, activity: 'walk', animation: 'walk', visible: true, x: p.x, y: p.y, facing: p.facing, moving: true, phase: 'wander', nextChange: w + leg.ms };
      }
      c -= leg.ms;
      w += leg.ms;
      if (leg.route.length >= 2) facing = alongRoute(leg.route, 1).facing;
    }
    return standing(true, 'wander', S + L);
  }
}

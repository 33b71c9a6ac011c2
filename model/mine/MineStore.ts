// The mine's saved state: the seven-day cycle (its seed, the checkpoints reached, each floor's damage and
// stairs) and the deepest floor ever reached. Saved with the farm as the `mine` section (version 2). The
// layouts are never saved: they are generated again from the cycle's seed and cached per cycle.
import { isRecord } from '../../common/container';
import { hashParts, mulberry32 } from '../../common/hash';
import { Store } from '../../common/store';
import type { FarmSection } from '../farm/progression';
import { cellOfId, generateFloor, type Cell, type FloorLayout } from './floorLayout';
import { CYCLE_DAYS, FIRST_SEED, FLOOR_COUNT, ROCKS, isCheckpoint, isRockKind, stairsChance, type RockKind } from './tables';

export const MINE_VERSION = 2;
const MAX_HP = 99;
const MAX_STAIRS_COORD = 999;

export interface FloorState {
  rockHp: Record<string, number>;
  destroyed: string[];
  stairsRevealed: boolean;
  stairsAt: Cell | null;
  treasureOpened: boolean;
  visited: boolean;
}

export interface MineCycle {
  id: number;
  seed: number;
  startDay: number;
  deepestThisCycle: number;
  checkpoints: number[];
  floors: Record<number, FloorState>;
}

export interface MineSnapshot {
  deepestEver: number;
  cycle: MineCycle;
}

export interface MineInfo {
  cycleId: number;
  deepestThisCycle: number;
  deepestEver: number;
  entryFloors: number[];
  daysUntilReset: number;
}

export interface HitResult {
  hp: number;
  destroyed: boolean;
  stairsRevealed: boolean;
}

const firstCycle = (): MineCycle => ({ id: 1, seed: FIRST_SEED, startDay: 0, deepestThisCycle: 0, checkpoints: [], floors: {} });
const emptyFloor = (floor: number): FloorState => ({ rockHp: {}, destroyed: [], stairsRevealed: isCheckpoint(floor), stairsAt: null, treasureOpened: false, visited: false });
const isUint32 = (v: unknown): v is number => typeof v === 'number' && Number.isInteger(v) && v >= 0 && v <= 0xffffffff;
const floorIn = (v: unknown, low: number): number | null => (typeof v === 'number' && Number.isFinite(v) ? Math.min(FLOOR_COUNT, Math.max(low, Math.floor(v))) : null);

export class MineStore extends Store<MineSnapshot> implements FarmSection {
  private deepestEver = 0;
  private cycle: MineCycle = firstCycle();
  private layouts = new Map<number, FloorLayout>();
  private layoutSeed = -1;
  /**
   * While the server keeps the mine: the rocks it listed for each floor of its cycle, with their kinds
   * (null on the device, where the generator's rocks are the floor's).
   */
  private serverNodes: Map<number, Record<string, RockKind>> | null = null;

  /** `today` is the farm day index; `random` draws the seed of a cycle that replaces an unreadable one. */
  constructor(
    private readonly today: () => number,
    private readonly random: () => number = Math.random,
  ) {
    super();
  }

  protected buildSnapshot(): MineSnapshot {
    return structuredClone({ deepestEver: this.deepestEver, cycle: this.cycle });
  }

  // ---- the farm section ----

  serialize(): unknown {
    const floors: Record<string, unknown> = {};
    for (const [n, f] of Object.entries(this.cycle.floors)) {
      if (!f.visited && f.destroyed.length === 0 && Object.keys(f.rockHp).length === 0 && !f.treasureOpened) continue;
      floors[n] = structuredClone(f);
    }
    return { version: MINE_VERSION, deepestEver: this.deepestEver, cycle: { ...structuredClone(this.cycle), floors } };
  }

  load(raw: unknown): void {
    // a farm loaded is the device's until the server's record comes with it (online it follows at once)
    this.serverNodes = null;
    this.read(raw);
    this.ensureCycle(this.today());
    this.changed();
  }

  reset(): void {
    this.serverNodes = null;
    this.deepestEver = 0;
    this.cycle = firstCycle();
    this.changed();
  }

  private read(raw: unknown): void {
    const deepestEver = isRecord(raw) ? (floorIn(raw.deepestEver, 0) ?? 0) : 0;
    this.deepestEver = deepestEver;
    const today = this.today();
    if (!isRecord(raw) || raw.version !== MINE_VERSION || !isRecord(raw.cycle) || !isUint32(raw.cycle.seed)) {
      // an unreadable record is a fresh cycle that starts today; the deepest floor ever is kept
      this.cycle = { ...firstCycle(), seed: Math.floor(this.random() * 0x100000000) >>> 0, startDay: today };
      return;
    }
    const c = raw.cycle;
    const checkpoints = [...new Set((Array.isArray(c.checkpoints) ? c.checkpoints : []).map((v) => floorIn(v, 0)).filter((v): v is number => v !== null && v > 0))].sort((a, b) => a - b);
    const floors: Record<number, FloorState> = {};
    if (isRecord(c.floors))
      for (const [key, value] of Object.entries(c.floors)) {
        const n = Number(key);
        if (!Number.isInteger(n) || n < 1 || n > FLOOR_COUNT || !isRecord(value)) continue;
        floors[n] = readFloor(n, value);
      }
    const startDay = typeof c.startDay === 'number' && Number.isInteger(c.startDay) ? Math.min(c.startDay, today) : today;
    this.cycle = {
      id: typeof c.id === 'number' && Number.isInteger(c.id) && c.id >= 1 ? c.id : 1,
      seed: c.seed as number,
      startDay,
      deepestThisCycle: floorIn(c.deepestThisCycle, 0) ?? 0,
      checkpoints,
      floors,
    };
  }

  // ---- the cycle ----

  get cycleId(): number {
    return this.cycle.id;
  }

  get seed(): number {
    return this.cycle.seed;
  }

  /** Starts a new cycle when this one is seven or more days old; answers whether it did. */
  ensureCycle(today: number): boolean {
    // the server starts its own cycles; the device follows the record it adopts
    if (this.serverNodes || today - this.cycle.startDay < CYCLE_DAYS) return false;
    this.startCycle(today);
    return true;
  }

  /** A new cycle from today: a new seed from the old, every floor and checkpoint forgotten. */
  startCycle(today: number): void {
    const id = this.cycle.id + 1;
    this.cycle = { id, seed: hashParts(this.cycle.seed, 'cycle', id, today), startDay: today, deepestThisCycle: 0, checkpoints: [], floors: {} };
    this.changed();
  }

  info(today: number): MineInfo {
    return {
      cycleId: this.cycle.id,
      deepestThisCycle: this.cycle.deepestThisCycle,
      deepestEver: this.deepestEver,
      entryFloors: [1, ...this.cycle.checkpoints.filter((f) => f !== 1)],
      daysUntilReset: Math.max(0, this.cycle.startDay + CYCLE_DAYS - today),
    };
  }

  canEnterAt(floor: number): boolean {
    return this.info(this.today()).entryFloors.includes(floor);
  }

  // ---- floors ----

  layout(floor: number): FloorLayout {
    const generated = this.generated(floor);
    const nodes = this.serverNodes?.get(floor);
    if (!nodes) return generated;
    // the server's rocks, with its kinds, on the cells the client generated
    const rocks = generated.rocks
      .filter((r) => Object.hasOwn(nodes, r.id))
      .map((r) => {
        const kind = nodes[r.id]!;
        return { ...r, kind, art: serverArt(r.id, kind), hp: ROCKS[kind].hp };
      });
    return { ...generated, rocks };
  }

  /** The floor as the cycle's seed generates it, cached per cycle. */
  private generated(floor: number): FloorLayout {
    if (this.layoutSeed !== this.cycle.seed) {
      this.layouts.clear();
      this.layoutSeed = this.cycle.seed;
    }
    let layout = this.layouts.get(floor);
    if (!layout) {
      layout = generateFloor(this.cycle.seed, floor);
      this.layouts.set(floor, layout);
    }
    return layout;
  }

  /** The ids of the floor's generated rocks: what the server is told when it asks for a floor's cells. */
  layoutCells(floor: number): string[] {
    return this.generated(floor).rocks.map((r) => r.id);
  }

  // ---- the server's mine ----

  /** Whether the server keeps this mine (a record of it was adopted). */
  get serverKept(): boolean {
    return this.serverNodes !== null;
  }

  /** The server listed this floor's rocks for this cycle (always true on the device). */
  floorReady(floor: number): boolean {
    return !this.serverNodes || this.serverNodes.has(floor);
  }

  /**
   * Adopts the server's mine record: its cycle replaces this one (damage of the same cycle is kept for rocks
   * not broken), each floor's broken rocks, stairs and ore box and its rocks' kinds are the server's, and the
   * deepest floor ever is the larger. Null (no record yet, or the device deciding again) leaves the server's
   * rocks; answers whether the record was read.
   */
  adoptServer(raw: unknown): boolean {
    if (raw === null || raw === undefined) {
      this.serverNodes = null;
      this.changed();
      return true;
    }
    const record = readServerRecord(raw);
    if (!record) return false;
    const same = record.cycle === this.cycle.id && record.seed === this.cycle.seed;
    const old = same ? this.cycle.floors : {};
    const floors: Record<number, FloorState> = {};
    const nodes = new Map<number, Record<string, RockKind>>();
    for (const [n, f] of record.floors) {
      const state = { ...emptyFloor(n), ...(old[n] ? structuredClone(old[n]) : {}) };
      state.destroyed = [...new Set([...state.destroyed, ...f.destroyed])];
      for (const id of f.destroyed) delete state.rockHp[id];
      state.stairsRevealed = f.stairs || isCheckpoint(n);
      state.stairsAt = f.stairsAt;
      state.treasureOpened = f.treasureOpened;
      floors[n] = state;
      nodes.set(n, f.nodes);
    }
    // floors the player was on in this cycle but the server has not listed stay as they were
    for (const [n, f] of Object.entries(old)) floors[Number(n)] ??= f;
    this.cycle = { id: record.cycle, seed: record.seed, startDay: record.startDay, deepestThisCycle: record.deepestThisCycle, checkpoints: record.checkpoints, floors };
    this.deepestEver = Math.max(this.deepestEver, record.deepestEver);
    this.serverNodes = nodes;
    this.changed();
    return true;
  }

  /** The server broke a rock (granted, or it was gone already); `stairs`: the stairs appeared on its cell. */
  serverBroke(floor: number, rock: string, stairs: boolean): void {
    const f = this.ownFloor(floor);
    delete f.rockHp[rock];
    if (!f.destroyed.includes(rock)) f.destroyed.push(rock);
    if (stairs && !f.stairsRevealed) {
      f.stairsRevealed = true;
      f.stairsAt = cellOfId(rock);
    }
    this.changed();
  }

  /** The server kept a rock the device broke: it stands again with 1 HP. */
  serverKeptRock(floor: number, rock: string): void {
    this.ownFloor(floor).rockHp[rock] = 1;
    this.changed();
  }

  /** The floor's saved record (a fresh one until the floor is touched). */
  floorState(floor: number): FloorState {
    return structuredClone(this.cycle.floors[floor] ?? emptyFloor(floor));
  }

  private ownFloor(floor: number): FloorState {
    return (this.cycle.floors[floor] ??= emptyFloor(floor));
  }

  /** The player arrives on a floor: it is visited, the deepest floors rise, a checkpoint becomes an entrance. */
  arriveAt(floor: number): void {
    const f = this.ownFloor(floor);
    f.visited = true;
    this.cycle.deepestThisCycle = Math.max(this.cycle.deepestThisCycle, floor);
    this.deepestEver = Math.max(this.deepestEver, floor);
    if (isCheckpoint(floor) && !this.cycle.checkpoints.includes(floor)) this.cycle.checkpoints = [...this.cycle.checkpoints, floor].sort((a, b) => a - b);
    this.changed();
  }

  /** HP left: 0 when destroyed (or no such rock), else the saved HP or the kind's. */
  rockHp(floor: number, rock: string): number {
    const saved = this.cycle.floors[floor];
    if (saved?.destroyed.includes(rock)) return 0;
    const row = this.layout(floor).rocks.find((r) => r.id === rock);
    if (!row) return 0;
    return saved?.rockHp[rock] ?? ROCKS[row.kind].hp;
  }

  /** One swing of power `power`; a destroyed rock may reveal the stairs on its cell. */
  hitRock(floor: number, rock: string, power: number): HitResult {
    const hp = this.rockHp(floor, rock);
    const f = this.ownFloor(floor);
    if (hp <= 0) return { hp: 0, destroyed: false, stairsRevealed: false };
    const left = Math.max(0, hp - Math.max(1, power));
    if (left > 0) {
      f.rockHp[rock] = left;
      this.changed();
      return { hp: left, destroyed: false, stairsRevealed: false };
    }
    delete f.rockHp[rock];
    // the server decides what a broken rock gives and whether the stairs show: only report it
    if (this.serverNodes) {
      f.rockHp[rock] = 0;
      this.changed();
      return { hp: 0, destroyed: true, stairsRevealed: false };
    }
    f.destroyed.push(rock);
    let revealed = false;
    if (!f.stairsRevealed) {
      const draw = mulberry32(hashParts(this.cycle.seed, 'stairs', floor, f.destroyed.length)).next();
      if (draw < stairsChance(f.destroyed.length, this.layout(floor).rocks.length)) {
        f.stairsRevealed = revealed = true;
        f.stairsAt = cellOfId(rock);
      }
    }
    this.changed();
    return { hp: 0, destroyed: true, stairsRevealed: revealed };
  }

  /** Opens the floor's ore box; true only the first time in a cycle. */
  openTreasure(floor: number): boolean {
    const f = this.ownFloor(floor);
    if (f.treasureOpened || !this.layout(floor).treasure) return false;
    f.treasureOpened = true;
    this.changed();
    return true;
  }

  stairsCell(floor: number): Cell {
    return this.cycle.floors[floor]?.stairsAt ?? this.layout(floor).stairs;
  }
}

function readFloor(floor: number, raw: Record<string, unknown>): FloorState {
  const f = emptyFloor(floor);
  if (isRecord(raw.rockHp))
    for (const [id, hp] of Object.entries(raw.rockHp)) {
      if (typeof hp !== 'number' || !Number.isFinite(hp) || !cellOfId(id)) continue;
      const whole = Math.floor(hp);
      if (whole >= 1 && whole <= MAX_HP) f.rockHp[id] = whole;
    }
  if (Array.isArray(raw.destroyed)) f.destroyed = [...new Set(raw.destroyed.filter((id): id is string => typeof id === 'string' && cellOfId(id) !== null))];
  f.stairsRevealed = raw.stairsRevealed === true || isCheckpoint(floor);
  const at = raw.stairsAt;
  if (isRecord(at) && [at.x, at.y].every((v) => typeof v === 'number' && Number.isInteger(v) && v >= 0 && v <= MAX_STAIRS_COORD)) f.stairsAt = { x: at.x as number, y: at.y as number };
  f.treasureOpened = raw.treasureOpened === true;
  f.visited = raw.visited === true;
  return f;
}

/** A server rock's art: a hash of its id (h × 31 + each character code) picks among its kind's arts. */
export function serverArt(id: string, kind: RockKind): string {
  let h = 0;
  for (let i = 0; i < id.length; i++) h = (Math.imul(h, 31) + id.charCodeAt(i)) >>> 0;
  const arts = ROCKS[kind].arts;
  return arts[h % arts.length]!;
}

interface ServerFloor {
  destroyed: string[];
  stairs: boolean;
  stairsAt: Cell | null;
  treasureOpened: boolean;
  nodes: Record<string, RockKind>;
}

interface ServerRecord {
  cycle: number;
  seed: number;
  startDay: number;
  deepestEver: number;
  deepestThisCycle: number;
  checkpoints: number[];
  floors: Map<number, ServerFloor>;
}

const wholeAtLeast = (v: unknown, low: number): v is number => typeof v === 'number' && Number.isInteger(v) && v >= low;

/** The server's mine record, or null when its cycle or seed is unreadable; unreadable parts are dropped. */
function readServerRecord(raw: unknown): ServerRecord | null {
  if (!isRecord(raw) || !wholeAtLeast(raw.cycle, 1) || !isUint32(raw.seed)) return null;
  const floors = new Map<number, ServerFloor>();
  if (isRecord(raw.floors))
    for (const [key, f] of Object.entries(raw.floors)) {
      const n = Number(key);
      if (!Number.isInteger(n) || n < 1 || n > FLOOR_COUNT || !isRecord(f)) continue;
      const nodes: Record<string, RockKind> = {};
      if (isRecord(f.nodes)) for (const [id, kind] of Object.entries(f.nodes)) if (cellOfId(id) && isRockKind(kind)) nodes[id] = kind;
      const destroyed = Array.isArray(f.destroyed) ? f.destroyed.filter((id): id is string => typeof id === 'string' && cellOfId(id) !== null) : [];
      floors.set(n, {
        destroyed,
        stairs: f.stairs === true,
        stairsAt: typeof f.stairsAt === 'string' ? cellOfId(f.stairsAt) : null,
        treasureOpened: f.treasureOpened === true,
        nodes,
      });
    }
  const checkpoints = Array.isArray(raw.checkpoints) ? raw.checkpoints.filter((v): v is number => wholeAtLeast(v, 1) && v <= FLOOR_COUNT) : [];
  return {
    cycle: raw.cycle,
    seed: raw.seed,
    startDay: wholeAtLeast(raw.startDay, 0) ? raw.startDay : 0,
    deepestEver: floorIn(raw.deepestEver, 0) ?? 0,
    deepestThisCycle: floorIn(raw.deepestThisCycle, 0) ?? 0,
    checkpoints: [...new Set(checkpoints)].sort((a, b) => a - b),
    floors,
  };
}

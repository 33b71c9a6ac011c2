// World authority: the procedures that decide world actions while the server keeps the economy. One wrapper
// serves them all: a 10 s race, the backend message as the error, "<procedure> returned nothing" for an
// empty answer, a busy set so that nobody asks twice for the same thing, and the world seed of the load.

import type { SupabaseClient } from '@supabase/supabase-js';
import { isRecord } from '../../common/container';
import { EventSet, type Unsubscribe } from '../../common/store';
import { systemScheduler, type Scheduler } from '../../common/timers';
import { randomUuid } from '../../common/uuid';
import { worldKey, type WorldActArgs, type WorldActKind, type WorldAnswer, type WorldPort } from '../../model/rules/worldPort';
import { NothingReturnedError, errorMessage } from './errors';

export const ACTION_TIMEOUT_MS = 10_000;
export const ACTION_TIMEOUT = 'action_timeout';
export const NO_AUTHORITY = 'no_authority';

export type { WorldActArgs, WorldActKind };
export type WorldActAnswer = WorldAnswer;

export interface ServerWorld {
  seed: number;
  nodes: Record<string, unknown>;
  /** The litter layout the server keeps (sent as `debris`). */
  litter: unknown;
  mine: unknown;
}

/** What a load answer tells of rewards the server paid or still owes the farm. */
export interface LoadedEconomy {
  questsPaid: readonly string[];
  openGrants: readonly unknown[];
  /** The resident requests the server keeps, with their status (`open` ones may be delivered). */
  requests?: ReadonlyArray<{ id: string; status: string }>;
}

type Rpc = (procedure: string, args: Record<string, unknown>) => PromiseLike<{ data: unknown; error: unknown }>;

function readItems(raw: unknown): Record<string, number> {
  const items: Record<string, number> = {};
  if (!isRecord(raw)) return items;
  for (const [id, quantity] of Object.entries(raw)) if (typeof quantity === 'number' && Number.isInteger(quantity) && quantity !== 0) items[id] = quantity;
  return items;
}

/** The world port of the model, answered by the server's world procedures. */
export class WorldAuthority implements WorldPort {
  private rpc: Rpc | null = null;
  private readonly busy = new Set<string>();
  private world: ServerWorld = { seed: 0, nodes: {}, litter: null, mine: null };
  private readonly worldListeners = new EventSet<ServerWorld>();
  private readonly economyListeners = new EventSet<LoadedEconomy>();

  constructor(private readonly scheduler: Scheduler = systemScheduler) {}

  /** Switches the authority on with a backend client, or off with null (every call then refuses). */
  configure(client: SupabaseClient | Rpc | null): void {
    if (client === null) this.rpc = null;
    else if (typeof client === 'function') this.rpc = client;
    else this.rpc = (procedure, args) => client.rpc(procedure, args);
  }

  get active(): boolean {
    return this.rpc !== null;
  }

  isBusy(key: string): boolean {
    return this.busy.has(key);
  }

  get seed(): number {
    return this.world.seed;
  }

  get current(): ServerWorld {
    return this.world;
  }

  /** The world of a load answer (`economy.world`); listeners hear of it. */
  adopt(world: ServerWorld | null): void {
    this.world = world ?? { seed: 0, nodes: {}, litter: null, mine: null };
    this.worldListeners.emit(this.world);
  }

  onWorld(listener: (world: ServerWorld) => void): Unsubscribe {
    return this.worldListeners.add(listener);
  }

  /** The paid quests and open grants of a load answer (protocol 2); listeners hear of them after the farm is adopted. */
  adoptEconomy(economy: LoadedEconomy): void {
    this.economyListeners.emit(economy);
  }

  onEconomy(listener: (economy: LoadedEconomy) => void): Unsubscribe {
    return this.economyListeners.add(listener);
  }

  /** Runs one call under its busy key, raced against the time-out. */
  async call(procedure: string, busyKey: string, args: Record<string, unknown>): Promise<Record<string, unknown>> {
    const rpc = this.rpc;
    if (!rpc) throw new Error(NO_AUTHORITY);
    this.busy.add(busyKey);
    let timer: unknown = null;
    try {
      const timeout = new Promise<never>((_, reject) => {
        timer = this.scheduler.setTimeout(() => reject(new Error(ACTION_TIMEOUT)), ACTION_TIMEOUT_MS);
      });
      const { data, error } = await Promise.race([Promise.resolve(rpc(procedure, args)), timeout]);
      if (error) throw new Error(errorMessage(error) || `${procedure} failed`);
      if (!isRecord(data)) throw new NothingReturnedError(procedure);
      return data;
    } finally {
      if (timer !== null) this.scheduler.clearTimeout(timer);
      this.busy.delete(busyKey);
    }
  }

  /** Asks the server to decide one world action; the grant id is made per call unless given. */
  async act(kind: WorldActKind, args: WorldActArgs, grant: string = randomUuid()): Promise<WorldActAnswer> {
    const key = worldKey(kind, args.node ?? grant);
    const answer = await this.call('world_act', key, { p_grant: grant, p_kind: kind, p_args: args });
    if (answer.result === 'granted') {
      return {
        result: 'granted',
        grant: typeof answer.grant === 'string' ? answer.grant : grant,
        items: readItems(answer.items),
        // a cast's answer also names what bites and when
        ...(typeof answer.bite === 'string' ? { bite: answer.bite } : {}),
        ...(typeof answer.waitMs === 'number' && Number.isFinite(answer.waitMs) && answer.waitMs >= 0 ? { waitMs: answer.waitMs } : {}),
        // a mine reset's fee, a rock's stairs and the mine record after a reset
        ...(typeof answer.gold === 'number' && Number.isInteger(answer.gold) ? { gold: answer.gold } : {}),
        ...(typeof answer.stairs === 'boolean' ? { stairs: answer.stairs } : {}),
        ...(isRecord(answer.mine) ? { mine: answer.mine } : {}),
      };
    }
    return { result: 'refused', reason: typeof answer.reason === 'string' && answer.reason ? answer.reason : 'refused' };
  }

  mineFloor(day: number, floor: number, nodes: readonly string[] | null): Promise<Record<string, unknown>> {
    return this.call('world_mine_floor', `floor:${floor}`, { p_day: day, p_floor: floor, p_nodes: nodes ?? null });
  }

  /** The server reads the seed from `p_items` and lays the litter out itself. */
  debrisLayout(layout: { seed: number }): Promise<Record<string, unknown>> {
    return this.call('world_debris_layout', 'litter_layout', { p_items: { seed: layout.seed } });
  }

  questClaim(quest: string, grant: string = randomUuid()): Promise<Record<string, unknown>> {
    return this.call('quest_claim', `quest:${quest}`, { p_grant: grant, p_quest: quest });
  }

  mailRequestIssue(key: string, day: number, template: string, items: readonly string[], days: number): Promise<Record<string, unknown>> {
    return this.call('mail_request_issue', `request:${key}`, { p_key: key, p_day: day, p_template: template, p_items: items, p_days: days });
  }

  ranchCross(args: { grant?: string; day: number; building: string; job: string; a: string; b: string }): Promise<Record<string, unknown>> {
    return this.call('ranch_cross', `cross:${args.building}`, {
      p_grant: args.grant ?? randomUuid(),
      p_day: args.day,
      p_building: args.building,
      p_job: args.job,
      p_a: args.a,
      p_b: args.b,
    });
  }

  ranchClaimPlants(day: number, job: string, grant: string = randomUuid()): Promise<Record<string, unknown>> {
    return this.call('ranch_claim_plants', `plants:${job}`, { p_grant: grant, p_day: day, p_job: job });
  }
}

/** The energy side of a world action: whether it can be paid, and paying it. */
export interface EnergyPurse {
  canAfford(): boolean;
  charge(): void;
}

export type ChargedActAnswer = WorldActAnswer | { result: 'no_energy' } | { result: 'failed'; error: string };

/**
 * A world action whose energy is paid only once the server has granted it: a refusal, a time-out or a lost
 * connection costs nothing. Affordability is checked before asking, so a tired player never asks at all.
 */
export async function actWithEnergy(
  world: WorldAuthority,
  kind: WorldActKind,
  args: WorldActArgs,
  energy: EnergyPurse,
  grant?: string,
): Promise<ChargedActAnswer> {
  if (!energy.canAfford()) return { result: 'no_energy' };
  let answer: WorldActAnswer;
  try {
    answer = await world.act(kind, args, grant);
  } catch (error) {
    return { result: 'failed', error: errorMessage(error) };
  }
  if (answer.result === 'granted') energy.charge();
  return answer;
}

/** The program's one world authority. */
export const worldAuthority = new WorldAuthority();

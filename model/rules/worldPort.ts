// The world port: how the model asks the server to decide a world action while the server keeps the
// economy. One answer type for every action, and one in-flight guard: a request for the same key
// ("<kind>:<node>") is never sent twice while one is out. `online/backend/worldAuthority.ts` implements it;
// on the device there is none (or an inactive one) and the model decides itself.

export type WorldActKind =
  | 'loot' | 'monster' | 'fish' | 'clear' | 'chop' | 'weed' | 'rock' | 'pebbles' | 'bush' | 'cherry' | 'mine' | 'treasure' | 'debris' | 'mine_reset';

export interface WorldActArgs {
  /** "<kind>:<id>" of the thing acted on, when there is one. */
  node?: string;
  day: number;
  minute: number;
  [extra: string]: unknown;
}

/** The server's answer to a world action. */
export type WorldAnswer =
  | {
      result: 'granted';
      grant: string;
      items: Record<string, number>;
      bite?: string;
      waitMs?: number;
      /** Gold the grant adds (negative: a fee the farm pays by taking it). */
      gold?: number;
      /** A mine rock's break revealed the stairs on its cell. */
      stairs?: boolean;
      /** The server's mine record after the action (a reset). */
      mine?: unknown;
    }
  | { result: 'refused'; reason: string };

export interface WorldPort {
  /** The server decides world actions (a farm under the server's world is loaded). */
  readonly active: boolean;
  /** A request under this key is out (the one in-flight guard). */
  isBusy(key: string): boolean;
  /** Asks the server to decide one action, under the key `worldKey(kind, args.node)`. */
  act(kind: WorldActKind, args: WorldActArgs, grant?: string): Promise<WorldAnswer>;
  /** Registers this game's litter seed (once per game); the server lays out and keeps the litter of it. */
  debrisLayout(layout: { seed: number }): Promise<Record<string, unknown>>;
  /** Asks to go to a mine floor on a farm day; `nodes`: the floor's rock cells when the server asks for them. */
  mineFloor?(day: number, floor: number, nodes: readonly string[] | null): Promise<Record<string, unknown>>;
}

/** The in-flight key of an action on a node. */
export const worldKey = (kind: WorldActKind, node: string): string => `${kind}:${node}`;

// Grants the server issued that the saved farm never took (an answer lost on the way, a reload before the
// save): after each load under the server's economy the open grants of the world's finds are taken here,
// once each. Finds (a felled pine, a forage, a loot box, litter) add their items when all of them fit, else
// they stay open and come back with the next load. A fishing cast never settled is settled as not landed:
// the reel was never played out, so nothing is added, and the cast is closed. Quest grants are the story's
// (model/story), coin grants the coin machines'; other kinds are left to the features that issue them.
import { isRecord } from '../../common/container';
import { allFitInBag } from '../inventory/bag';
import { takeGrant } from '../rules/takeGrant';
import type { GameStore } from '../GameStore';
import type { ActionHooks } from '../rules/hooks';
import type { Water } from '../fishing/fishTable';
import type { FarmManager } from '../farm/FarmManager';

/** World-action kinds whose grants are items found in the world. */
export const FIND_KINDS: ReadonlySet<string> = new Set(['chop', 'clear', 'weed', 'rock', 'pebbles', 'bush', 'cherry', 'loot', 'debris']);

export interface OpenGrant {
  grant: string;
  kind: string;
  node: string;
  items: Record<string, number>;
}

/** The load answer's open grants, read entry by entry (an entry without a text id and kind is dropped). */
export function readOpenGrants(raw: readonly unknown[]): OpenGrant[] {
  const grants: OpenGrant[] = [];
  for (const entry of raw) {
    if (!isRecord(entry) || typeof entry.grant !== 'string' || entry.grant === '' || typeof entry.kind !== 'string') continue;
    const items: Record<string, number> = {};
    if (isRecord(entry.items)) for (const [id, n] of Object.entries(entry.items)) if (typeof n === 'number' && Number.isInteger(n) && n > 0) items[id] = n;
    grants.push({ grant: entry.grant, kind: entry.kind, node: typeof entry.node === 'string' ? entry.node : '', items });
  }
  return grants;
}

/** The water of a cast's node ("fish:<water>"). */
export function castWater(node: string): Water | null {
  const water = node.startsWith('fish:') ? node.slice('fish:'.length) : '';
  return water === 'pond' || water === 'sea' || water === 'island' ? water : null;
}

interface Context {
  game: GameStore;
  hooks: ActionHooks;
}

export const checkFind = ({ game }: Context, { items }: OpenGrant): 'full' | null =>
  allFitInBag(game.getState().inventory, Object.entries(items).map(([itemId, quantity]) => ({ itemId, quantity }))) ? null : 'full';

export function takeFind(context: Context, grant: OpenGrant): 'taken' {
  takeGrant(context, grant);
  return 'taken';
}

/** What a farm offers the taker: its commands and the grants its journal already holds (not yet saved). */
export interface GrantFarm {
  readonly isLoaded: boolean;
  journalSources(): ReadonlySet<string>;
  takeFind(grant: OpenGrant): 'taken' | 'full';
  /** Settles a cast as not landed. */
  closeCast(grant: OpenGrant, water: Water): void;
}

/** Takes the open grants this module owns, each once; answers the ids taken and those left waiting. */
export function takeOpenGrants(farm: GrantFarm, raw: readonly unknown[]): { taken: string[]; waiting: string[] } {
  const taken: string[] = [];
  const waiting: string[] = [];
  if (!farm.isLoaded) return { taken, waiting };
  const journalled = farm.journalSources();
  for (const grant of readOpenGrants(raw)) {
    if (journalled.has(grant.grant)) continue; // taken since the load; the next save closes it
    if (FIND_KINDS.has(grant.kind)) {
      if (farm.takeFind(grant) === 'taken') taken.push(grant.grant);
      else waiting.push(grant.grant);
    } else if (grant.kind === 'fish') {
      const water = castWater(grant.node);
      if (!water) continue;
      farm.closeCast(grant, water);
      taken.push(grant.grant);
    }
  }
  return { taken, waiting };
}

/** The farm as the taker meets it: finds through the `takeFind` command, casts closed through `landCatch`. */
export function grantFarm(farm: FarmManager): GrantFarm {
  return {
    get isLoaded() {
      return farm.isLoaded;
    },
    journalSources: () => new Set(farm.journal.peek().filter((r) => r.k === 'grant').map((r) => r.s)),
    takeFind: (grant) => farm.run('takeFind', grant),
    closeCast: (grant, water) => void farm.run('landCatch', { outcome: 'none', kind: 'fish', water, grant: { grant: grant.grant, items: grant.items }, bait: null }),
  };
}

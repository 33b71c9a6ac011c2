// What a broken rock or an opened ore box gives: rolled on the device, or the most it could give (the
// room kept in the bag while the server decides).
import type { Random } from '../../common/hash';
import { ORE_BOX_DROPS, ROCKS, bandOf, type DropRow, type RockKind } from './tables';

export interface Drop {
  itemId: string;
  quantity: number;
}

type Draw = Pick<Random, 'next' | 'int' | 'chance'>;

/** Adds a drop into a list, joining the same item. */
function put(list: Drop[], itemId: string, quantity: number): void {
  if (quantity <= 0) return;
  const same = list.find((d) => d.itemId === itemId);
  if (same) same.quantity += quantity;
  else list.push({ itemId, quantity });
}

function roll(rows: readonly DropRow[], random: Draw): Drop[] {
  const out: Drop[] = [];
  for (const row of rows) if (row.chance >= 1 || random.chance(row.chance)) put(out, row.itemId, random.int(row.min, row.max));
  return out;
}

const most = (rows: readonly DropRow[]): Drop[] => {
  const out: Drop[] = [];
  for (const row of rows) put(out, row.itemId, row.max);
  return out;
};

/** A broken rock's drops, with the depth band's chance of one coal. */
export function rollRockDrops(kind: RockKind, floor: number, random: Draw): Drop[] {
  const out = roll(ROCKS[kind].drops, random);
  const coal = bandOf(floor).coalChance;
  if (coal > 0 && random.chance(coal)) put(out, 'coal', 1);
  return out;
}

/** The most a rock of this kind on this floor can give. */
export function mostRockDrops(kind: RockKind, floor: number): Drop[] {
  const out = most(ROCKS[kind].drops);
  if (bandOf(floor).coalChance > 0) put(out, 'coal', 1);
  return out;
}

export const rollOreBox = (random: Draw): Drop[] => roll(ORE_BOX_DROPS, random);
export const mostOreBox = (): Drop[] => most(ORE_BOX_DROPS);

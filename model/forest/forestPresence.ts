// Which forest rocks and pebble piles show on a day: a hash of the entity's number and the day,
// the same on every client.

const MOD = 1_000_003n;

/** The number at the end of an entity id (0 when none). */
function trailingNumber(id: string): bigint {
  const m = /(\d+)$/.exec(id);
  return m ? BigInt(m[1] as string) : 0n;
}

/** Whether a `forest_rock` or `forest_pebbles` entity is present on a day index. */
export function forestPresent(kind: 'forest_rock' | 'forest_pebbles', entityId: string, dayIndex: number): boolean {
  const n = trailingNumber(entityId);
  const rock = kind === 'forest_rock';
  const k = rock ? n : 100n + n;
  const threshold = rock ? 45n : 50n;
  const day = Number.isFinite(dayIndex) ? BigInt(Math.max(0, Math.floor(dayIndex))) : 0n;
  const r = (k * 73_856_093n + day * 19_349_663n) % MOD;
  return ((r * r) % MOD) % 100n < threshold;
}

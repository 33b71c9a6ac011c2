import { describe, expect, it } from 'vitest';
import { cellOfId, generateFloor, type FloorLayout } from './floorLayout';
import { CHECKPOINTS, FLOOR_COUNT, bandOf } from './tables';

/** A short fingerprint of a floor: entrance, stairs, ore box, the rocks in order and the open-cell count. */
function digest(l: FloorLayout): string {
  const open = l.blocked.filter((b) => !b).length;
  const rocks = l.rocks.map((r) => `${r.id}:${r.kind[0]}${r.art.slice(-1)}`).join(' ');
  const box = l.treasure ? `${l.treasure.x}_${l.treasure.y}` : '-';
  return `e${l.entrance.x}_${l.entrance.y} s${l.stairs.x}_${l.stairs.y} t${box} o${open} | ${rocks}`;
}

describe('floor generator', () => {
  // Golden floors: a cycle seed and a floor give these caves on every client. Never update them to match
  // a change in the generator: a different floor here means players sharing a seed no longer agree.
  it.each([
    [388_817, 1],
    [388_817, 5],
    [388_817, 10],
    [4_000_000_000, 14],
    [12_345, 20],
  ])('seed %i floor %i matches its golden floor', (seed, floor) => {
    expect(digest(generateFloor(seed, floor))).toMatchSnapshot();
  });

  it('keeps every rule of a floor on all 20 floors of several seeds', () => {
    for (const seed of [1, 388_817, 0xffffffff])
      for (let floor = 1; floor <= FLOOR_COUNT; floor++) {
        const l = generateFloor(seed, floor);
        const open = (c: { x: number; y: number }) => !l.blocked[c.y * l.width + c.x];
        const where = `seed ${seed} floor ${floor}`;
        expect(open(l.entrance), where).toBe(true);
        expect(open(l.stairs), where).toBe(true);
        const rockCells = new Set(l.rocks.map((r) => r.id));
        expect(rockCells.size, where).toBe(l.rocks.length);
        expect(rockCells.has(`${l.stairs.x}_${l.stairs.y}`), where).toBe(false);
        for (const r of l.rocks) expect(open(cellOfId(r.id)!), where).toBe(true);
        const target = Math.round(bandOf(floor).rocks * (CHECKPOINTS.includes(floor) ? 0.45 : 1));
        expect(l.rocks.length, where).toBeLessThanOrEqual(target);
        expect(l.rocks.length, where).toBeGreaterThan(target * 0.8);
        expect(l.treasure !== null, where).toBe(floor === 10 || floor === 20);
        if (l.treasure) expect(rockCells.has(`${l.treasure.x}_${l.treasure.y}`) || !open(l.treasure), where).toBe(false);
        // the outer ring is always rock
        for (let x = 0; x < l.width; x++) expect(l.blocked[x] && l.blocked[(l.height - 1) * l.width + x], where).toBe(true);
      }
  });

  it('gives the first floors stone and copper only, the deepest floor gold and rare veins', () => {
    const kinds = (floor: number) => new Set(generateFloor(388_817, floor).rocks.map((r) => r.kind));
    expect([...kinds(2)].every((k) => k === 'stone' || k === 'copper')).toBe(true);
    expect(kinds(2).has('copper')).toBe(true);
    expect([...kinds(20)].every((k) => k === 'stone' || k === 'gold' || k === 'rare')).toBe(true);
  });

  it('reads rock ids back as cells and refuses anything else', () => {
    expect(cellOfId('12_7')).toEqual({ x: 12, y: 7 });
    for (const bad of ['44_1', '1_26', '-1_2', '1_2_3', '1e1_2', '', '__proto__']) expect(cellOfId(bad)).toBeNull();
  });
});

import { describe, expect, it } from 'vitest';
import { chairAtTable, seatSpot } from './seats';

const chair = (id: string, x: number, y = 216) => ({ id, hitbox: { x, y, w: 16, h: 10 } });

describe('sitting', () => {
  it('puts the feet at the chair centre, 13 map px above the bottom of its hitbox, in world pixels', () => {
    expect(seatSpot({ x: 44, y: 216, w: 16, h: 10 })).toEqual({ x: 104, y: 426 });
  });

  it.each([
    ['a chair within the width wins over one at the end', [chair('end', 44), chair('under', 90)], { x: 100, y: 450 }, 'under'],
    ['of two within the width, the nearer to the feet', [chair('a', 70), chair('b', 110)], { x: 250, y: 440 }, 'b'],
    ["the house's chairs at both ends: the nearer end", [chair('left', 44), chair('right', 132)], { x: 290, y: 440 }, 'right'],
    ['a chair far from the table is not its seat', [chair('far', 300)], { x: 100, y: 440 }, null],
  ])('%s', (_name, chairs, feet, id) => {
    expect(chairAtTable({ x: 64, width: 64 }, chairs, feet)?.id ?? null).toBe(id);
  });
});

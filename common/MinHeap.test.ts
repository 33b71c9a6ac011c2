import { describe, expect, it } from 'vitest';
import { mulberry32 } from './hash';
import { MinHeap } from './MinHeap';

describe('MinHeap', () => {
  it('pops in order for any push order, with a tie-break the caller chooses', () => {
    const rng = mulberry32(7);
    const pairs: Array<[number, number]> = Array.from({ length: 200 }, (_, i) => [Math.floor(rng.next() * 20), i]);
    const heap = new MinHeap<[number, number]>((a, b) => a[0] < b[0] || (a[0] === b[0] && a[1] < b[1]));
    for (const p of pairs) heap.push(p);
    const out: Array<[number, number]> = [];
    while (heap.size > 0) out.push(heap.pop()!);
    expect(out).toEqual([...pairs].sort((a, b) => a[0] - b[0] || a[1] - b[1]));
  });

  it('answers undefined when empty', () => {
    const heap = new MinHeap<number>((a, b) => a < b);
    expect(heap.pop()).toBeUndefined();
    heap.push(3);
    expect(heap.pop()).toBe(3);
    expect(heap.size).toBe(0);
  });
});

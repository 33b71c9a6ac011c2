import { describe, expect, it, vi } from 'vitest';
import { previewBob, previewFrames } from './preview.ts';
import { readSheet } from './sheetReader.ts';
import { RebuildOrder, SharedSheets } from './sharedSheets.ts';

describe('shared sheets', () => {
  it('builds a look once, keeps up to 8 unused sheets and destroys the oldest beyond that', () => {
    const destroy = vi.fn();
    const sheets = new SharedSheets<string>(destroy);
    const create = vi.fn((name: string) => `texture ${name}`);
    expect(sheets.acquire('a', () => create('a'))).toBe('texture a');
    sheets.acquire('a', () => create('a'));
    expect(create).toHaveBeenCalledTimes(1);
    sheets.release('a');
    expect(sheets.refs('a')).toBe(1);
    sheets.release('a'); // now unused, kept
    for (const n of ['b', 'c', 'd', 'e', 'f', 'g', 'h', 'i']) {
      sheets.acquire(n, () => n);
      sheets.release(n);
    }
    expect(destroy.mock.calls).toEqual([['a', 'texture a']]); // the ninth unused sheet pushes out the oldest
    sheets.acquire('b', () => 'again'); // taken back from the unused list, not rebuilt
    expect(sheets.acquire('b', () => 'again')).toBe('b');
    sheets.destroyUnused();
    expect(destroy.mock.calls.map(([name]) => name)).toEqual(['a', 'c', 'd', 'e', 'f', 'g', 'h', 'i']);
    expect(sheets.has('b')).toBe(true);
  });

  it('ignores a rebuild that finishes after a newer one started', () => {
    const order = new RebuildOrder();
    const older = order.begin();
    const newer = order.begin();
    expect([order.isCurrent(older), order.isCurrent(newer)]).toEqual([false, true]);
  });
});

describe('menu preview', () => {
  const sheet = (w: number) =>
    readSheet({
      spritesheet: {
        cell_size: { width: w, height: 64 },
        columns: 8,
        rows: [
          { row: 0, type: 'rotations', frame_count: 4, directions: ['south', 'east', 'north', 'west'] },
          { row: 1, type: 'animation', frame_count: 8, animation: 'walk', direction: 'west' },
        ],
      },
    })!;

  it('leaves out layers of another cell size with one warning, and falls back to the rotation frame', () => {
    const warn = vi.fn();
    const warned = new Set<string>();
    const layers = [
      { key: 'body', sheet: sheet(64) },
      { key: 'odd', sheet: sheet(48) },
    ];
    expect(previewFrames(layers, 'walk', 'left', 9, warn, warned)).toEqual([{ key: 'body', frame: 9 }]);
    expect(previewFrames(layers, 'walk', 'down', 3, warn, warned)).toEqual([{ key: 'body', frame: 0 }]);
    expect(warn).toHaveBeenCalledTimes(1);
    expect(warn).toHaveBeenCalledWith("[CharacterPreview] odd frames don't match the base body's size; not drawn");
  });

  it('bobs a single idle frame 1 px up for 700 ms of every 1,400 ms', () => {
    expect([0, 699, 700, 1399, 1400].map((t) => previewBob(t, 1))).toEqual([-1, -1, 0, 0, -1]);
    expect(previewBob(0, 4)).toBe(0);
  });
});

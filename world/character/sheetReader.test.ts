import { describe, expect, it, vi } from 'vitest';
import { frameFor, readSheet, type SheetAction } from './sheetReader.ts';
import type { Facing } from '../../model/character/facing.ts';

const SHEET = {
  spritesheet: {
    path: 'x.png',
    cell_size: { width: 64, height: 64 },
    columns: 8,
    rows: [
      { row: 0, type: 'rotations', frame_count: 4, directions: ['south', 'east', 'north', 'west'] },
      { row: 1, type: 'animation', frame_count: 8, animation: 'Walking', direction: 'south' },
      { row: 2, type: 'animation', frame_count: 3, animation: 'breathing', direction: 'east' },
      { row: 3, type: 'animation', frame_count: 6, animation: 'wave', direction: 'north' },
    ],
  },
};

describe('sheet reader', () => {
  const sheet = readSheet(SHEET, () => {});
  it.each<[SheetAction, Facing, number, number | null]>([
    ['idle', 'down', 0, 0], // no idle row: the rotation frame
    ['idle', 'up', 5, 2],
    ['idle', 'left', 0, 3],
    ['idle', 'right', 0, 16], // "breathing" is idle
    ['idle', 'right', 4, 17], // frame number wraps around the count
    ['walk', 'down', 0, 8], // "Walking" in any case is walk
    ['walk', 'down', 9, 9],
    ['walk', 'down', -1, 15],
    ['walk', 'right', 0, null], // no walk for that direction and no fallback for walking
    ['walk', 'up', 0, null], // unknown animation names are ignored
  ])('%s facing %s frame %i → %s', (action, facing, i, frame) => {
    expect(frameFor(sheet!, action, facing, i)).toBe(frame);
  });

  it('keeps at most `columns` frames of a row and warns once per long row', () => {
    const warn = vi.fn();
    const long = readSheet(
      {
        spritesheet: {
          cell_size: { width: 8, height: 8 },
          columns: 2,
          rows: [
            { row: 0, type: 'rotations', frame_count: 3, directions: ['south', 'east', 'north'] },
            { row: 1, type: 'animation', frame_count: 3, animation: 'walk', direction: 'south' },
          ],
        },
      },
      warn,
    );
    expect(long!.rotations.get('north')).toBeUndefined();
    expect(frameFor(long!, 'walk', 'down', 2)).toBe(2);
    expect(warn.mock.calls).toEqual([
      ['[pixelLabSheet] row 0 has more frames than columns; extra frames ignored'],
      ['[pixelLabSheet] row 1 has more frames than columns; extra frames ignored'],
    ]);
  });

  it('refuses a description without a cell size or columns', () => {
    expect(readSheet({ spritesheet: { columns: 4 } })).toBeNull();
    expect(readSheet({ spritesheet: { cell_size: { width: 64, height: 64 } } })).toBeNull();
    expect(readSheet('nonsense')).toBeNull();
  });
});

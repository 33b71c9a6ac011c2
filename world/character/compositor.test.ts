import { describe, expect, it } from 'vitest';
import { buildWalkSheet, clipBodyAboveHat, clipHairUnderHat, composeWorking, portrait, trimBox, type LoadedLayer } from './compositor.ts';
import { blank, type Pixels } from './pixels.ts';
import { readSheet } from './sheetReader.ts';
import type { Layer } from './layers.ts';

/** A picture from rows of characters: '.' clear, any other letter an opaque pixel of that "colour". */
function pic(rows: string[]): Pixels {
  const p = blank(rows[0]!.length, rows.length);
  rows.forEach((row, y) =>
    [...row].forEach((ch, x) => {
      if (ch !== '.') p.data.set([ch.charCodeAt(0), 0, 0, 255], (y * p.width + x) * 4);
    }),
  );
  return p;
}
/** Back to rows of characters. */
function rows(p: Pixels, x0 = 0, y0 = 0, w = p.width, h = p.height): string[] {
  const out: string[] = [];
  for (let y = y0; y < y0 + h; y++) {
    let line = '';
    for (let x = x0; x < x0 + w; x++) {
      const i = (y * p.width + x) * 4;
      line += p.data[i + 3] ? String.fromCharCode(p.data[i]!) : '.';
    }
    out.push(line);
  }
  return out;
}

describe('hat clipping', () => {
  it('clears hair down to the hat in its columns and to the edge depth in the side bands', () => {
    // the hat spans columns 5–16: its left edge reaches row 2, its middle row 1, its right edge row 3
    const hat = pic([
      '.....HHHHHHHHHHHH...',
      '.....HHHHHHHHHHHH...',
      '.....H..............',
      '................H...',
      '....................',
    ]);
    const hair = pic(Array.from({ length: 5 }, () => 'hhhhhhhhhhhhhhhhhhhh'));
    clipHairUnderHat(hair, hat);
    expect(rows(hair)).toEqual([
      '....................',
      '....................',
      '......hhhhhhhhhh....', // the left band takes the left edge's depth (2), the right band the right edge's (3)
      'hhhhhhhhhhhhhhhh....',
      'hhhhhhhhhhhhhhhhhhhh',
    ]);
  });

  it('leaves the body whole below the hat and clears it above', () => {
    const hat = pic(['....', '.HH.', '....']);
    const body = pic(['bbbb', 'bbbb', 'bbbb']);
    clipBodyAboveHat(body, hat);
    expect(rows(body)).toEqual(['b..b', 'bbbb', 'bbbb']);
  });
});

// --- a whole figure from tiny sheets: 4 × 4 cells, one rotation row (south, east, north, west)
const ROTATIONS = { row: 0, type: 'rotations', frame_count: 4, directions: ['south', 'east', 'north', 'west'] };
const sheetOf = (w: number, h: number) => readSheet({ spritesheet: { cell_size: { width: w, height: h }, columns: 4, rows: [ROTATIONS] } })!;
function layer(slot: Layer['slot'], cell: string[], o: Partial<Layer> = {}): LoadedLayer {
  const one = pic(cell);
  const strip = blank(one.width * 4, one.height);
  for (let k = 0; k < 4; k++)
    for (let y = 0; y < one.height; y++) strip.data.set(one.data.subarray(y * one.width * 4, (y + 1) * one.width * 4), (y * strip.width + k * one.width) * 4);
  return {
    layer: { key: slot, url: '', slot, itemId: slot, depth: 0, over: false, onHair: false, ...o },
    sheet: sheetOf(one.width, one.height),
    pixels: strip,
  };
}

const BODY = ['....', '.bb.', '.bb.', '.bb.'];
const HAIR = ['hhhh', 'hhhh', '....', '....'];
const CAP = ['.cc.', '....', '....', '....'];

describe('composing a figure', () => {
  it('needs the base body first', () => {
    expect(composeWorking([layer('hair', HAIR)])).toBeNull();
  });

  it('clips the hair under a hat but not under a head band', () => {
    const withCap = composeWorking([layer('base_body', BODY), layer('hair', HAIR), layer('hat', CAP)])!;
    expect(rows(withCap, 0, 0, 4, 4)).toEqual(['.cc.', 'hhhh', '.bb.', '.bb.']);
    const withBand = composeWorking([layer('base_body', BODY), layer('hair', HAIR), layer('hat', CAP, { onHair: true })])!;
    expect(rows(withBand, 0, 0, 4, 4)).toEqual(['hcch', 'hhhh', '.bb.', '.bb.']);
  });

  it('trims to the union of all cells and scales the box to the target height', () => {
    // standing frame only (no walk rows): the union box is columns 1–2, rows 1–3
    const walk = buildWalkSheet([layer('base_body', BODY)], 6)!;
    expect(walk.box).toEqual({ x: 1, y: 1, width: 2, height: 3 });
    expect(walk.scale).toBe(2);
    expect([walk.cellWidth, walk.cellHeight]).toEqual([4, 6]);
    expect(walk.image.width).toBe(4 * 9);
    expect(rows(walk.image, 0, 0, 4, 6)).toEqual(['bbbb', 'bbbb', 'bbbb', 'bbbb', 'bbbb', 'bbbb']);
    expect(trimBox(blank(8, 8), 4, 4)).toBeNull();
  });

  it('takes the portrait from the top of the box, square and centred', () => {
    // box 2 wide × 10 high: the square is round(0.74 × 10) = 7 px, centred on the box
    const tall = composeWorking([layer('base_body', ['..........', '....pq....', ...Array.from({ length: 9 }, () => '....bb....')])])!;
    const box = trimBox(tall, 10, 11)!;
    expect(box).toEqual({ x: 4, y: 1, width: 2, height: 10 });
    const face = portrait(tall, box);
    expect([face.width, face.height]).toEqual([7, 7]);
    expect(rows(face)[0]).toBe('..pq...');
    expect(rows(face)[6]).toBe('..bb...');
  });
});

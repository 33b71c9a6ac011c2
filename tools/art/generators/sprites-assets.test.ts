// The shipped sprite pictures have the sizes and frame layouts the game slices them by: a sheet
// with a wrong size plays the wrong frames, and a missing icon shows an emoji in the bag.
import { existsSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import table from '../../../world/maps/artTable.json';
import { catalogue } from '../../../model/items/catalogue';
import { CROPS } from '../../../model/farming/crops';

const root = resolve(import.meta.dirname, '../../..');
const file = (path: string) => resolve(root, path.replace(/^\//, ''));

/** Width and height from a PNG's header. */
function pngSize(path: string): { width: number; height: number } {
  const bytes = readFileSync(file(path));
  expect(bytes.subarray(1, 4).toString('latin1'), path).toBe('PNG');
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

describe('sprite sheets', () => {
  it('walk sheets are 7 columns by 4 rows of their frame size', () => {
    for (const sheet of table.sheets) expect(pngSize(sheet.path), sheet.key).toEqual({ width: sheet.frameWidth * 7, height: sheet.frameHeight * 4 });
  });

  it('tree sway sheets are one row of nine frames, the still picture one frame', () => {
    for (const tree of table.trees) {
      if (!tree.sway) continue;
      expect(pngSize(tree.sway.path), tree.sway.key).toEqual({ width: tree.sway.frameWidth * 9, height: tree.sway.frameHeight });
      expect(pngSize(tree.path), tree.key).toEqual({ width: tree.sway.frameWidth, height: tree.sway.frameHeight });
    }
  });

  it.each([
    ['chick_walk', 14, 15], ['chicken_walk', 20, 22], ['rooster_walk', 20, 22],
    ['calf_walk', 28, 30], ['cow_walk', 40, 42], ['bull_walk', 40, 42],
  ])('animal sheet %s is 7 × 4 frames of %i × %i', (key, w, h) => {
    expect(pngSize(`/assets/entities/animals/${key}.png`)).toEqual({ width: w * 7, height: h * 4 });
  });

  it('monster sheets are rows of 64 × 64 frames with at least four idle and walk frames', () => {
    for (const kind of ['crab', 'slime', 'starfish', 'urchin', 'seagull'])
      for (const state of ['idle', 'walk', 'attack', 'hit', 'die']) {
        const { width, height } = pngSize(`/assets/entities/island/monsters/${kind}_${state}.png`);
        expect(height, `${kind}_${state}`).toBe(64);
        expect(width % 64, `${kind}_${state}`).toBe(0);
        if (state === 'idle' || state === 'walk') expect(width / 64).toBeGreaterThanOrEqual(4);
      }
  });

  it('the bicycle side picture and the carriage driving sheets are five frames of their size', () => {
    expect(pngSize('/assets/bicycle/bicycle_side.png')).toEqual({ width: 46 * 5, height: 34 });
    for (const f of ['south', 'north'])
      expect(pngSize(`/assets/event/halloween-2026/reward/pumpkin-carriage-${f}-driving.png`), f).toEqual({ width: 128 * 5, height: 96 });
  });

  it('mine rocks fill the 32 × 32 rock box', () => {
    for (const art of ['rock_1', 'rock_2', 'rock_3', 'copper', 'iron', 'gold', 'crystal', 'rare'])
      expect(pngSize(`/assets/entities/mine/rocks/${art}.png`), art).toEqual({ width: 32, height: 32 });
  });
});

describe('item and crop pictures', () => {
  it('every catalogue item picture is shipped (icons, furniture sheet, coin decorations)', () => {
    const missing = [...catalogue().items.values()]
      .filter((item) => item.sprite !== undefined && !existsSync(file(item.sprite)))
      .map((item) => item.id);
    expect(missing).toEqual([]);
  });

  it('every crop has its growth stages and its ready picture', () => {
    const missing = CROPS.flatMap((crop) => [...crop.art.stages, crop.art.ready]).filter((path) => !existsSync(file(path)));
    expect(missing).toEqual([]);
  });
});

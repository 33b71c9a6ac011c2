import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import { describe, expect, it } from 'vitest';
import { lookLayers, pictureUrl } from './layers.ts';
import { DEFAULT_LOOK, appearanceOf } from '../../model/character/look.ts';
import { blank } from './pixels.ts';
import { armShade, BICYCLE_COLOURS, brightestCommon, buildRiderSheet } from './rider.ts';
import { readSheet } from './sheetReader.ts';

const root = join(import.meta.dirname, '../..');
const picture = (url: string) => {
  const png = PNG.sync.read(readFileSync(join(root, url.replace(/^\//, ''))));
  return { width: png.width, height: png.height, data: new Uint8ClampedArray(png.data) };
};

describe('rider sheet', () => {
  it('builds 9 frames per facing of 72 × 64 scaled like the walking sheet', () => {
    const layers = lookLayers(appearanceOf({ ...DEFAULT_LOOK, top: 'jacket_blue' })).map((layer) => ({
      layer,
      sheet: readSheet(JSON.parse(readFileSync(join(root, layer.url.replace(/^\//, '')), 'utf8')))!,
      pixels: picture(pictureUrl(layer.url)),
    }));
    const armless = picture('/assets/character/male/actions/body_armless.png');
    const side = picture('/assets/bicycle/bicycle_side.png');
    const rider = buildRiderSheet(layers, armless, side, 'player')!;
    expect([rider.scale, rider.frameWidth, rider.frameHeight, rider.labelLift]).toEqual([2, 144, 128, 18]);
    expect([rider.image.width, rider.image.height]).toEqual([144 * 9, 128 * 4]);
    expect(rider.animations[2]).toEqual({ key: 'player-ride-left', frames: [19, 20, 21, 22, 23, 24, 25, 26], frameRate: 11, repeat: -1 });
    expect(buildRiderSheet(layers, null, side, 'player')).toBeNull();
  }, 60_000);

  it('colours the arm by the sleeve: the most frequent bright colour seen at least twice', () => {
    const p = blank(4, 1);
    p.data.set([200, 100, 50, 255, 200, 100, 50, 255, 250, 250, 250, 255, 10, 10, 10, 255]);
    expect(brightestCommon(p, [[0, 0], [1, 0], [2, 0], [3, 0]])).toEqual([200, 100, 50]);
    expect(brightestCommon(p, [[1, 0], [2, 0], [3, 0]])).toBeNull(); // one of each only
    expect(armShade([100, 200, 50])).toEqual([78, 156, 40]);
    expect(armShade(BICYCLE_COLOURS.skin)).toBe(BICYCLE_COLOURS.skinShade);
  });
});

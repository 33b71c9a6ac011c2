import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import { describe, expect, it, vi } from 'vitest';
import { actionAnimations, buildCharacter, type CharacterFiles } from './build.ts';
import { WARDROBE, sheetGender } from '../../model/character/catalogue.ts';
import { lookLayers } from './layers.ts';
import { DEFAULT_LOOK, appearanceOf, remoteSheetName } from '../../model/character/look.ts';

const root = join(import.meta.dirname, '../..');
const file = (url: string) => join(root, url.replace(/^\//, ''));

/** The shipped character files, read like the game's loader does (each file once). */
const memo = new Map<string, Promise<unknown>>();
const once = <T>(url: string, read: () => T): Promise<T> => {
  if (!memo.has(url)) memo.set(url, Promise.resolve().then(read));
  return memo.get(url) as Promise<T>;
};
const shipped: CharacterFiles = {
  json: (url) => once(url, () => JSON.parse(readFileSync(file(url), 'utf8'))),
  picture: (url) =>
    once(url, () => {
      const png = PNG.sync.read(readFileSync(file(url)));
      return { width: png.width, height: png.height, data: new Uint8ClampedArray(png.data) };
    }),
};

// these decode and compose the real pictures: correctness, not speed (see bench/ for that)
const SLOW = 60_000;

describe('building a look from the shipped sheets', () => {
  it('has a readable sheet for every item and gender it may be drawn for', () => {
    for (const item of WARDROBE)
      for (const gender of ['male', 'female'] as const) {
        if (item.genders !== 'both' && item.genders !== gender) continue;
        const look = appearanceOf({ ...DEFAULT_LOOK, gender, [item.slot]: item.id });
        const layer = lookLayers(look).find((l) => l.itemId === item.id && !l.over);
        expect(layer?.key, item.id).toContain(`character:${sheetGender(item, gender)}:${item.slot}:${item.id}`);
        expect(() => readFileSync(file(layer!.url.replace(/\.json$/, '.png'))), item.id).not.toThrow();
      }
  }, SLOW);

  it('keeps every figure one tile tall at exactly two world pixels per drawn pixel, whatever the hat', async () => {
    for (const hat of WARDROBE.filter((i) => i.slot === 'hat')) {
      const built = await buildCharacter({ ...DEFAULT_LOOK, gender: 'female', hair: 'hair_f03', hat: hat.id }, 'x', shipped);
      if (!built || built === 'unchanged') throw new Error(hat.id);
      expect([hat.id, built.walk.scale, built.walk.box.height]).toEqual([hat.id, 2, 32]);
    }
  }, SLOW);

  it('builds the world player with tool actions, and skips an unchanged rebuild', async () => {
    const warn = vi.fn();
    const built = await buildCharacter({ ...DEFAULT_LOOK, back: 'backpack_tan' }, 'player', shipped, { withActions: true, warn });
    if (!built || built === 'unchanged') throw new Error('not built');
    expect(warn).not.toHaveBeenCalled();
    expect(built.walk.image.height).toBe(64 * 4);
    expect(built.animations[0]).toEqual({ key: 'player-walk-down', frames: [1, 2, 3, 4, 5, 6, 7, 8], frameRate: 12, repeat: -1 });
    expect(built.actions.map((a) => [a.tool, a.cellSize, a.frames.length])).toContainEqual(['fishing_rod', 128, 16]);
    expect(built.portrait.width).toBe(built.portrait.height);
    const again = await buildCharacter({ ...DEFAULT_LOOK, back: 'backpack_tan' }, 'player', shipped, { withActions: true, previous: built.signature });
    expect(again).toBe('unchanged');
  }, SLOW);

  it('skips a layer that fails to load and builds nothing without the base body', async () => {
    const warn = vi.fn();
    const broken: CharacterFiles = { ...shipped, picture: async (url) => (url.includes('/hair/') ? Promise.reject(new Error('404')) : shipped.picture(url)) };
    const built = await buildCharacter(DEFAULT_LOOK, remoteSheetName(appearanceOf(DEFAULT_LOOK)), broken, { warn });
    expect(built && built !== 'unchanged' && built.layers.map((l) => l.slot)).toEqual(['base_body', 'bottom', 'top', 'shoes']);
    expect(warn).toHaveBeenCalledWith('[pixelLabSheet] failed to load "character:male:hair:hair_01" from /assets/character/male/hair/hair_01/hair_01.json');
    const noBody: CharacterFiles = { ...shipped, json: async (url) => (url.includes('base_body') ? Promise.reject(new Error('404')) : shipped.json(url)) };
    expect(await buildCharacter(DEFAULT_LOOK, 'x', noBody, { warn })).toBeNull();
  });

  it('names the tool animations and the fishing loops after the sheet', () => {
    const rod = actionAnimations('player', 'fishing_rod');
    expect(rod.map((a) => a.key).slice(0, 3)).toEqual(['player-fishing_rod-down', 'player-fishing_rod-down-hold', 'player-fishing_rod-down-bite']);
    expect(rod[2]).toMatchObject({ texture: 'player-fishing_rod', repeat: -1, frames: [{ frame: 'down:3', duration: 110 }, { frame: 'down:2', duration: 90 }] });
    expect(actionAnimations('player', 'hoe').map((a) => a.frames.reduce((t, f) => t + f.duration, 0))).toEqual([440, 440, 440, 440]);
  });
});

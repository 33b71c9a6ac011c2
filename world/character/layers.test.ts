import { describe, expect, it } from 'vitest';
import { lookLayers } from './layers.ts';
import { DEFAULT_LOOK, appearanceOf, type CharacterLook } from '../../model/character/look.ts';

const keys = (parts: Partial<CharacterLook>) => lookLayers(appearanceOf({ ...DEFAULT_LOOK, ...parts })).map((l) => l.key);

describe('layer order', () => {
  it.each<[string, Partial<CharacterLook>, string[]]>([
    [
      'the default look',
      {},
      ['character:male:base_body', 'character:male:bottom:pants_01', 'character:male:top:shirt_01', 'character:male:shoes:shoes_01', 'character:male:hair:hair_01'],
    ],
    [
      'overalls over the shirt, under the shoes',
      { bottom: 'pants_overalls_brown' },
      ['character:male:base_body', 'character:male:top:shirt_01', 'character:male:bottom:pants_overalls_brown', 'character:male:shoes:shoes_01', 'character:male:hair:hair_01'],
    ],
    [
      'a backpack above the clothes (the layer order), its straps again between hair and hat',
      { back: 'backpack_tan', hat: 'hat_cap_blue', glasses: 'sunglasses', mouth: 'leaf', cheek: 'plaster' },
      [
        'character:male:base_body',
        'character:male:bottom:pants_01',
        'character:male:top:shirt_01',
        'character:male:shoes:shoes_01',
        'character:male:back:backpack_tan',
        'character:male:hair:hair_01',
        'character:male:back:backpack_tan:over',
        'character:male:hat:hat_cap_blue',
        'character:male:cheek:plaster',
        'character:male:mouth:leaf',
        'character:male:glasses:sunglasses',
      ],
    ],
    [
      'a female sheet where the item has one, the male sheet otherwise; male-only items are skipped',
      { gender: 'female', hair: 'hair_f01', top: 'hoodie_white', bottom: 'bottom_f02', hat: 'hat_straw' },
      ['character:male:base_body', 'character:female:bottom:bottom_f02', 'character:male:shoes:shoes_01', 'character:female:hair:hair_f01', 'character:male:hat:hat_straw'],
    ],
    [
      'unknown ids and items in the wrong slot are skipped',
      { top: 'no_such_shirt', hat: 'shoes_02' },
      ['character:male:base_body', 'character:male:bottom:pants_01', 'character:male:shoes:shoes_01', 'character:male:hair:hair_01'],
    ],
  ])('%s', (_name, parts, expected) => {
    expect(keys(parts)).toEqual(expected);
  });

  it('points each layer at its sheet file', () => {
    const layers = lookLayers(appearanceOf({ ...DEFAULT_LOOK, gender: 'female', hair: 'hair_f02', back: 'backpack_cat' }));
    expect(layers.map((l) => l.url)).toContain('/assets/character/female/hair/hair_f02/hair_f02.json');
    expect(layers.map((l) => l.url)).toContain('/assets/character/male/back/backpack_cat/backpack_cat_over.json');
    expect(layers[0]!.url).toBe('/assets/character/male/base_body/male.json');
  });
});

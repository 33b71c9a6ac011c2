import { describe, expect, it } from 'vitest';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { entityArt } from '../scene/entityArt';
import { ENTITY_ART_ROWS, bushArt, decorArt, entityArtKey, isHidden, swayFrame, treeArt, treeScale } from './artTables';
import { adjustShopkeepers } from './shopkeepers';
import { activeTownTheme, TOWN_THEMES } from './townThemes';
import type { MapEntity } from '../../model/maps/types';

describe('art tables', () => {
  it.each([
    ['rock', 'decor_rock', '/assets/entities/decor/rock.png'],
    ['stump', 'pine_stump', '/assets/entities/trees/pine_stump.png'],
    ['cherry_bare', 'cherry_bush_0', '/assets/entities/cherry/cherry_bush_0.png'],
    ['shelf_a', 'decor_shop_shelf_a', '/assets/entities/decor/shop/shelf_a.png'],
    ['rose_mannequin', 'decor_shop_rose_mannequin', '/assets/entities/decor/shop/rose_mannequin.png'],
    ['gshop_shelf_b', 'decor_gshop_shelf_b', '/assets/entities/decor/general-shop/shelf_b.png'],
    ['ranch_shelf', 'decor_ranch_shelf', '/assets/entities/decor/ranch/shelf.png'],
    ['nest_boxes', 'decor_nest_boxes', '/assets/entities/decor/ranch/nest_boxes.png'],
    ['island_wreck', 'decor_island_wreck', '/assets/entities/island/wreck.png'],
    ['boulder_2', 'decor_boulder_2', '/assets/entities/mine/rocks/rock_2.png'],
    ['coop_room', 'decor_coop_room', '/assets/entities/ranch/coop_room.webp'],
    ['plant_room_3', 'decor_plant_room_3', '/assets/entities/ranch/plant_room_3.png'],
    ['rose_atelier_room', 'decor_rose_atelier_room', '/assets/entities/town/rose_atelier_room.webp'],
    ['christmas_planter_flip', 'decor_christmas_planter_flip', '/assets/entities/decor/town/christmas_planter_flip.png'],
    ['weed_2', 'decor_weed_2', '/assets/entities/decor/litter/weed_2.png'],
    ['no_such_key', 'decor_rock', '/assets/entities/decor/rock.png'],
  ])('decor %s → %s at %s', (key, art, path) => {
    expect(decorArt(key)).toMatchObject({ art, path });
  });

  it('chooses tree art by species, variant, season and felling', () => {
    expect(treeArt({ species: 'pine', variant: 2 }, 'summer').key).toBe('pine_2');
    expect(treeArt({ species: 'pine', variant: 2 }, 'autumn', true).key).toBe('pine_stump');
    expect(treeArt({ species: 'oak', variant: 3 }, 'autumn').key).toBe('tree_autumn');
    expect(treeArt({ variant: 3 }, 'spring').key).toBe('tree_3');
    expect(treeArt({ variant: 9 }, 'winter')).toMatchObject({ key: 'tree_1', trunkX: 49, sway: { frameWidth: 99, frameHeight: 109, frames: 9 } });
    expect([treeScale(0.4), treeScale(0.39), treeScale('1'), treeScale(0.75)]).toEqual([0.4, 1, 1, 0.75]);
    expect([bushArt(5), bushArt(6), bushArt(undefined)]).toEqual(['bush_5', 'bush_1', 'bush_1']);
  });

  it('sways a tree back and forth through its nine frames without dwelling on an end', () => {
    expect(Array.from({ length: 18 }, (_, step) => swayFrame(step, 9))).toEqual([0, 1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1]);
  });
});

const person = (type: string, id: string, x = 0): MapEntity => ({ id, type, name: type, x, y: 0, width: 10, height: 10, hitbox: { x: 0, y: 0, w: 10, h: 10 }, properties: {} });

describe('entity art keys', () => {
  const e = (type: string, properties: Record<string, unknown> = {}) => ({ type, properties });
  it.each([
    [e('shop', { texture: 'fountain' }), {}, 'fountain'],
    [e('decor', { decor: 'shelf_b' }), {}, 'decor_shop_shelf_b'],
    [e('decor_flat', { decor: 'nope' }), {}, 'decor_rock'],
    [e('tree', { species: 'pine', variant: 3 }), { felled: true }, 'pine_stump'],
    [e('tree', { variant: 2 }), { season: 'autumn' }, 'tree_autumn'],
    [e('bush', { variant: 4 }), {}, 'bush_4'],
    [e('cherry_bush'), { cherries: 1 }, 'cherry_bush_1'],
    [e('cherry_bush'), {}, 'cherry_bush_3'],
    [e('sign', { sign: 'mine' }), {}, 'sign_mine'],
    [e('riven_ship'), { shipStage: 2 }, 'riven_ship_2'],
    [e('forest_rock', { art: 'forest_rock_2' }), {}, 'forest_rock_2'],
    [e('lantern_spot', { spot: 'west' }), {}, 'festival_lantern'],
    [e('breeding_station', { station: 'board' }), {}, 'breeding_station_board'],
    [e('christmas_lamp'), {}, 'christmas_lamp'],
    [e('sign'), {}, 'sign_town'],
    [e('house'), { houseTheme: 'thai' }, 'house_thai'],
    [e('house'), { houseTheme: 'default' }, 'house'],
    [e('shop', { texture: 'no_such_picture' }), {}, 'shop'],
  ] as const)('%o with %o → %s', (entity, state, key) => {
    expect(entityArtKey(entity, state)).toBe(key);
  });

  it('resolve to rows of the art table for the drawn types of the shipped maps', () => {
    const keys = new Set(ENTITY_ART_ROWS.map((r) => r.key));
    for (const key of ['festival_lantern', 'riven_ship_0', 'breeding_station_nest', 'cherry_bush_0', 'house', 'mine_entrance']) expect(keys.has(key), key).toBe(true);
    expect(isHidden(e('warp'))).toBe(true);
    expect(isHidden(e('decor', { hidden: true }))).toBe(true);
    expect(isHidden(e('decor'))).toBe(false);
  });

  it('gives the game a picture for every drawn entity of the shipped town, the ship included', () => {
    const town = JSON.parse(readFileSync(resolve(import.meta.dirname, '../../assets/town.json'), 'utf8')) as { entities: MapEntity[] };
    const undrawn = town.entities.filter((t) => !isHidden(t) && !entityArt(t, { season: 'spring' })).map((t) => t.id);
    expect(undrawn).toEqual([]);
    expect(entityArt(town.entities.find((t) => t.type === 'riven_ship')!, { season: 'spring' })).toEqual({ key: 'riven_ship_0', path: '/assets/entities/town/riven_ship_0.png' });
  });
});

describe('shopkeepers', () => {
  it('keeps the person with the matching id, drops the rest and tells the counter', () => {
    const out = adjustShopkeepers('seed_shop', [person('lily', 'lily_2', 5), person('lily', 'lily', 9), person('decor', 'lily_counter')]);
    expect(out.filter((e) => e.type === 'lily')).toEqual([expect.objectContaining({ id: 'lily', x: 9, properties: { npc: 'lily', mirror: true } })]);
    expect(out.find((e) => e.id === 'lily_counter')?.properties).toEqual({ npc: 'lily' });
  });

  it('keeps the first when no id matches and adds the fallback when none stands there', () => {
    expect(adjustShopkeepers('general_shop', [person('may', 'a', 1), person('may', 'b', 2)]).map((e) => e.id)).toEqual(['a']);
    expect(adjustShopkeepers('mine', [])).toEqual([
      expect.objectContaining({ id: 'keeper_01', type: 'mine_keeper', x: 615, y: 189, width: 18, height: 37, hitbox: { x: 3, y: 29, w: 12, h: 8 } }),
    ]);
  });

  it('drops scheduled residents from the town but keeps other people', () => {
    const out = adjustShopkeepers('town', [person('lily', 'l'), person('fisherman', 'f'), person('riven', 'r'), person('mae_sai', 'm')]);
    expect(out.map((e) => e.id)).toEqual(['r', 'm']);
  });
});

describe('town themes', () => {
  it('follow the type of the entity with id fountain', () => {
    expect(activeTownTheme([{ id: 'fountain', type: 'christmas_tree' }])).toBe(TOWN_THEMES.christmas);
    expect(activeTownTheme([{ id: 'fountain', type: 'loy_krathong' }])?.lamp.type).toBe('krathong_lamp');
    expect(activeTownTheme([{ id: 'fountain', type: 'fountain' }])).toBeUndefined();
    expect(activeTownTheme([{ id: 'tree', type: 'christmas_tree' }])).toBeUndefined();
    expect(TOWN_THEMES.christmas.groundTileset).toBe('town_tiles_snow');
  });
});

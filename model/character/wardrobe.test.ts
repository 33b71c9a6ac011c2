import { describe, expect, it, vi } from 'vitest';
import { SLOT_FOLDERS, WARDROBE, WARDROBE_SLOTS, wardrobeItem } from './catalogue.ts';
import { DEFAULT_LOOK, readLook, remoteSheetName, appearanceOf, type CharacterLook } from './look.ts';
import { changeGender, checkNameAvailable, creationItems, equipFree, finishCreation, nameProblem, CREATION_TEXTS, type Timers } from './creation.ts';
import { chooseNone, closeWardrobe, pressShopButton, shopButton, tapWardrobeItem, wardrobeItems } from './wardrobe.ts';

const look = (parts: Partial<CharacterLook> = {}): CharacterLook => ({ ...DEFAULT_LOOK, name: 'Mali', ...parts });

describe('catalogue and look', () => {
  it('holds the fixed ids with the telling rows', () => {
    expect(WARDROBE).toHaveLength(128);
    expect(new Set(WARDROBE.map((i) => i.id)).size).toBe(128);
    expect(WARDROBE.filter((i) => i.sheets.female)).toHaveLength(25);
    expect(wardrobeItem('pants_overalls_brown')).toMatchObject({ genders: 'male', price: 900, overTop: true });
    expect(wardrobeItem('coin_hair_bow')).toMatchObject({ coinPrice: 8, coinMachine: 'fashion', onHair: true });
    expect(wardrobeItem('bottom_f02')).toMatchObject({ genders: 'female', overTop: true, labelEn: 'Gardener Dress' });
    // the art tool writes sheets into these folders, the game reads them from there
    expect(Object.keys(SLOT_FOLDERS).sort()).toEqual([...WARDROBE_SLOTS].sort());
    expect(SLOT_FOLDERS).toMatchObject({ top: 'tops', bottom: 'bottoms', hat: 'hats', back: 'back' });
  });

  it('keeps shoes on every stored look', () => {
    expect(readLook({ gender: 'female', name: 'A', shoes: 5 })?.shoes).toBe('shoes_01');
    expect(readLook({ gender: 'female', name: 'A', shoes: 'xmas_santa_boots_m' })?.shoes).toBe('shoes_01');
    expect(readLook({ gender: 'male', name: 'A', shoes: 'boots_hiker', top: 7 })).toMatchObject({ shoes: 'boots_hiker', top: null });
    expect(readLook({ gender: 'other', name: 'A' })).toBeNull();
  });

  it('names shared sheets after the look', () => {
    expect(remoteSheetName(appearanceOf(look({ back: 'backpack_tan' })))).toBe('character-male.hair_01.shirt_01.pants_01.shoes_01.backpack_tan.-.-.-.-');
  });
});

describe('character creation', () => {
  it('offers only free items for the gender and equips only those', () => {
    expect(creationItems('hair', 'female').map((i) => i.id)).toEqual(['hair_f01', 'hair_f02', 'hair_f03']);
    expect(creationItems('top', 'male').every((i) => i.price === undefined)).toBe(true);
    expect(equipFree(look(), 'hoodie_white')).toEqual(look()); // priced
    expect(equipFree(look(), 'hair_f01')).toEqual(look()); // female only
    expect(equipFree(look(), 'shoes_02').shoes).toBe('shoes_02');
  });

  it('resets the outfit on a gender change and keeps the typed name', () => {
    expect(changeGender(look({ hat: 'hat_straw' }), 'female')).toMatchObject({
      gender: 'female', name: 'Mali', hair: 'hair_f01', top: 'top_f01', bottom: 'bottom_f01', shoes: 'shoes_01', hat: null,
    });
  });

  it.each([
    ['M', CREATION_TEXTS.nameLength],
    ['  M  ', CREATION_TEXTS.nameLength],
    ['ABCDEFGHIJKLMNOPQ', CREATION_TEXTS.nameLength],
    ['Ma\u200bli', CREATION_TEXTS.nameLength],
    ['Ma\u202eil', CREATION_TEXTS.nameLength],
    ['มะลิ', null],
    [' Mali ', null],
    ['visit www.x.com', CREATION_TEXTS.link],
    ['me 10.0.0.1', CREATION_TEXTS.ip],
  ])('name %j → %j', (name, problem) => {
    expect(nameProblem(name)).toEqual(problem);
  });

  it('counts an unanswered name check as free after 4 s and a failed one at once', async () => {
    let fire: () => void = () => {};
    const timers: Timers = { setTimeout: (cb, ms) => ((fire = cb), ms), clearTimeout: () => {} };
    const never = checkNameAvailable('Mali', () => new Promise(() => {}), 4000, timers);
    fire();
    await expect(never).resolves.toBe('free');
    await expect(checkNameAvailable('Mali', () => Promise.reject(new Error('down')), 4000, timers)).resolves.toBe('free');
    await expect(checkNameAvailable('Mali', async () => false, 4000, timers)).resolves.toBe('taken');
  });

  it('refuses a taken name and publishes a free one, trimmed', async () => {
    const publish = vi.fn();
    const services = { publish, save: async () => 'taken' as const, log: () => {}, available: async () => false };
    expect(await finishCreation(look(), services)).toEqual({ ok: false, problem: CREATION_TEXTS.nameTaken });
    const done = await finishCreation(look({ name: ' Mali ' }), { ...services, available: async () => true });
    expect(done.ok && done.look.name).toBe('Mali');
    expect(publish).toHaveBeenCalledTimes(1);
    expect(done.ok && (await done.saved)).toEqual(CREATION_TEXTS.nameTakenAtSave);
  });
});

describe('wardrobe and clothing shop', () => {
  it('shows free and owned items for the gender', () => {
    const ids = wardrobeItems('top', 'female', ['hoodie_white', 'jacket_blue']).map((i) => i.id);
    expect(ids).toContain('jacket_blue');
    expect(ids).not.toContain('hoodie_white'); // male only
    expect(ids).not.toContain('jacket_brown'); // not owned
  });

  it('takes off the worn item in the face category and offers None only for optional ones', () => {
    const worn = look({ glasses: 'sunglasses' });
    expect(tapWardrobeItem(worn, 'face', 'sunglasses', ['sunglasses']).glasses).toBeNull();
    expect(tapWardrobeItem(worn, 'shoes', 'shoes_01', []).shoes).toBe('shoes_01');
    expect(chooseNone(look(), 'shoes')).toEqual(look());
    expect(chooseNone(look({ hat: 'hat_straw' }), 'hat').hat).toBeNull();
  });

  it('stores, saves and announces a changed outfit on close only', () => {
    const services = { setCharacterLook: vi.fn(), saveAppearance: vi.fn(), setPresenceLook: vi.fn(), toast: vi.fn() };
    expect(closeWardrobe(look(), look(), services)).toBe(false);
    expect(closeWardrobe(look(), look({ hat: 'hat_straw' }), services)).toBe(true);
    expect(services.toast).toHaveBeenCalledWith({ th: 'เปลี่ยนชุดแล้ว', en: 'Outfit changed.' });
  });

  it('never takes off shoes, tops or bottoms in the shop', () => {
    const item = wardrobeItem('boots_hiker')!;
    const wearing = look({ shoes: 'boots_hiker' });
    expect(shopButton(item, wearing, ['boots_hiker'], 0).kind).toBe('wearing');
    expect(shopButton(wardrobeItem('hat_straw')!, look({ hat: 'hat_straw' }), ['hat_straw'], 0).kind).toBe('take_off');
    expect(shopButton(item, look(), [], 100)).toMatchObject({ kind: 'buy', enabled: false, label: { en: 'Not enough gold' } });
    const services = { buyClothing: vi.fn(() => true), setCharacterLook: vi.fn(), saveAppearance: vi.fn(), setPresenceLook: vi.fn() };
    expect(pressShopButton('boots_hiker', { look: wearing, owned: ['boots_hiker'], gold: 0, riding: false }, services)).toBeNull();
    expect(services.setCharacterLook).not.toHaveBeenCalled();
    expect(pressShopButton('boots_hiker', { look: look(), owned: [], gold: 600, riding: false }, services)?.en).toBe(
      'Bought the Hiking Boots! Wear it now, or later from the wardrobe.',
    );
    expect(pressShopButton('hat_straw', { look: look(), owned: ['hat_straw'], gold: 0, riding: true }, services)?.en).toBe(
      'Get off your ride before changing clothes.',
    );
  });
});

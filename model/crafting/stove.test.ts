import { describe, expect, it } from 'vitest';
import { buildCatalogue } from '../items/catalogue';
import { cookingCatalogue } from './cookingCatalogue';
import { dishGroupTabs, dishList, stoveRefusal } from './stove';

const kitchen = cookingCatalogue(buildCatalogue('en'));
const bag = [{ itemId: 'rice', quantity: 4 }, { itemId: 'potato', quantity: 1 }, null];

describe('the stove', () => {
  it('refuses until the cooking lesson and shows tabs only for groups with dishes', () => {
    expect(stoveRefusal(() => false)?.th).toBe('ยังไม่รู้วิธีใช้เตานี้ ลองคุยกับเมย์ดูก่อน');
    expect(stoveRefusal((flag) => flag === 'cooking_taught')).toBeNull();
    expect(dishGroupTabs()).toEqual(['main', 'soup', 'snack', 'all']);
  });

  it.each([
    [{ filter: 'can_cook', group: 'all', search: '' }, ['steamed_rice:2', 'bread:1']],
    [{ filter: 'all', group: 'snack', search: '' }, ['wild_cherry_jam:0', 'bread:1']],
    [{ filter: 'all', group: 'all', search: 'RICE' }, ['steamed_rice:2', 'rice_ball:0', 'vegetable_rice_bowl:0!', 'fishermans_rice_bowl:0!']],
    [{ filter: 'locked', group: 'soup', search: '' }, ['vegetable_soup:0!', 'fish_soup:0!', 'hearty_farm_stew:0!', 'miners_stew:0!', 'coral_fish_soup:0!', 'moonpearl_soup:0!']],
  ] as const)('lists %j', (options, expected) => {
    const list = dishList({ ...options, language: 'en' }, 0, bag, kitchen);
    expect(list.map((e) => `${e.dish.id}:${e.most}${e.locked ? '!' : ''}`)).toEqual(expected);
  });
});

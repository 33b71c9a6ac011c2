import { describe, expect, it } from 'vitest';
import {
  buildCatalogue,
  cropLabel,
  defaultItemData,
  giftRefusal,
  GIFT_REFUSAL_STORY,
  GIFT_REFUSAL_TOOL,
  isDecorationItem,
  isEdibleNow,
  itemKind,
  sellBase,
  useCatalogueLanguage,
} from './catalogue';
import { CROP_TABLE, totalGrowth } from './cropTable';

const thai = buildCatalogue('th');
const english = buildCatalogue('en');

// Every written id outside the crop table, family by family.
const WRITTEN_IDS = `hoe watering_can axe copper_axe steel_axe basic_pickaxe copper_pickaxe iron_pickaxe gold_pickaxe fishing_rod
wooden_sword stone_sword iron_sword bicycle admin_car halloween_pumpkin_carriage crafting_table furnace wooden_chest house_bed house_tv
house_fridge quillowmeade_resident_card halloween_candy lotus_token snowflake_token recipe_copper_axe recipe_iron_axe recipe_copper_pickaxe
recipe_iron_pickaxe recipe_gold_pickaxe potion growth_potion_1 growth_potion_2 growth_potion_3 sea_recovery_potion worm_bait insect_bait
shrimp_bait premium_bait rasbora silver_barb tilapia climbing_perch catfish gourami carp snakehead swamp_eel featherback anchovy sardine
mackerel mullet croaker sea_bass red_snapper grouper barracuda tuna shellstripe_fish coralfin_fish moonpearl_fish bluegill rainbow_trout
wet_branch old_boot old_can glass_bottle seaweed fiber wood stone coal copper_ore iron_ore gold_ore crystal rare_ore wild_cherry
crab_shell_fragment crab_meat pearl_shell tiny_pearl sea_gel pure_water_drop water_crystal slime_core starfish_fragment coral_dust
glowing_starfish star_crystal urchin_spine urchin_shell venomous_spine black_pearl seabird_feather pirate_cloth pirate_coin torn_treasure_map
shell_armor shell_lantern starfish_lamp rope fabric iron_bar iron_nail krathong christmas_ornament steamed_rice wild_cherry_jam grilled_fish
rice_ball garden_salad vegetable_soup fish_soup vegetable_rice_bowl fishermans_rice_bowl hearty_farm_stew miners_stew deluxe_grilled_fish
harvest_curry quillowmeade_bento valley_feast bread grilled_shellstripe coral_fish_soup moonpearl_soup egg milk hay pebble salt
halloween_smiling_pumpkin_lantern halloween_pumpkin_haystack halloween_little_ghost_lantern halloween_arch halloween_pumpkin_lamp_post
halloween_pumpkin_fence halloween_pumpkin_scarecrow halloween_little_ghost_sofa halloween_pumpkin_bed halloween_magic_bookshelf
halloween_dining_table halloween_pumpkin_bedside_lamp halloween_spirit_tree halloween_pumpkin_fountain halloween_magic_gazebo
halloween_ghost_house xmas_gift_pile xmas_snowman xmas_little_tree`.split(/\s+/);

const FURNITURE_IDS = `chair_wood chair_wicker chair_blue table_coffee table_work table_dining sofa_brown sofa_cream bed_plain bed_dark
bed_floral bed_pink sofa_green fence_rail fence_picket fence_plank_vine fence_vine_lattice fence_white_picket fence_rustic_flower fence_hedge
fence_stone_wall fence_iron_stone`.split(/\s+/);

const COIN_IDS = `coin_fence_flower coin_garden_lamp coin_bench coin_flower_box coin_vine_arch coin_wood_sign coin_flower_pot
coin_flower_fountain coin_pinwheel coin_stone_path coin_round_bush coin_potted_tree coin_hanging_lantern coin_fence_hedge coin_rose_arch
coin_scarecrow coin_bookshelf coin_storage_cabinet coin_cute_rug coin_round_rug coin_kitchen_cabinet coin_fireplace`.split(/\s+/);

describe('catalogue contents', () => {
  it('holds the 296 written entries and both generated families, nothing else', () => {
    const cropIds = CROP_TABLE.flatMap((crop) => [crop.id, `${crop.id}_seed`]);
    const expected = [...WRITTEN_IDS, ...cropIds, ...FURNITURE_IDS, ...FURNITURE_IDS.map((id) => `recipe_${id}`), ...COIN_IDS];
    expect(WRITTEN_IDS.length + cropIds.length).toBe(296);
    expect([...thai.items.keys()].sort()).toEqual([...expected].sort());
  });

  it.each([
    ['rice', { category: 'crop', price: 36, maxStack: 99, food: true, energy: 20 }],
    ['carrot', { category: 'crop', price: 56, maxStack: 99, food: true, energy: 40 }],
    ['rasbora', { category: 'fish', price: 70, maxStack: 99, food: true, energy: 10 }],
    ['moonpearl_fish', { category: 'fish', price: 2400, maxStack: 99, food: true, energy: 60 }],
    ['valley_feast', { category: 'cooked', price: 400, maxStack: 99, food: true, energy: 200 }],
    ['moonpearl_soup', { category: 'cooked', price: 2650, maxStack: 99, food: true, energy: 100 }],
    ['black_pearl', { category: 'forage', price: 2500, maxStack: 99 }],
    ['potion', { price: 40, maxStack: 10, food: true, energy: 60 }],
    ['iron_sword', { price: 4000, sellBase: 2000, maxStack: 1 }],
    ['halloween_candy', { maxStack: 999, sellable: false, keyItem: true, itemType: 'event_currency' }],
    ['chair_wood', { price: 300, sellBase: 120, maxStack: 1, icon: '🪑', sprite: '/assets/items/chair_wood.png' }],
    ['fence_rail', { price: 150, sellBase: 60, maxStack: 99 }],
    ['recipe_bed_pink', { price: 1400, maxStack: 1, sellable: false, sprite: '/assets/items/recipe_furniture.png' }],
    ['coin_fireplace', { price: 0, maxStack: 99, sellable: false, icon: '🪴', sprite: '/assets/furniture/coin/coin_fireplace.png' }],
    ['tulip', { category: 'crop', price: 110 }],
    ['tulip_seed', { price: 30, maxStack: 99 }],
  ])('%s has its fixed fields', (id, fields) => {
    expect(thai.items.get(id)).toMatchObject(fields);
  });

  it('flowers are not food, and the five items without art have no sprite', () => {
    expect(thai.items.get('tulip')!.food).toBeUndefined();
    for (const id of ['pebble', 'potion', 'coal', 'bluegill', 'rainbow_trout']) expect(thai.items.get(id)!.sprite).toBeUndefined();
    expect(thai.items.get('wood')!.sprite).toBe('/assets/items/wood.png');
  });

  it('every record is well formed in both languages', () => {
    const stacks = new Set([1, 9, 10, 20, 99, 999]);
    const thaiScript = /[\u0E00-\u0E7F]/;
    for (const catalogue of [thai, english]) {
      for (const item of catalogue.items.values()) {
        expect(stacks.has(item.maxStack), item.id).toBe(true);
        expect(Number.isInteger(item.price) && item.price >= 0, item.id).toBe(true);
        expect(item.name.length > 0 && item.description.length > 0 && item.icon.length > 0, item.id).toBe(true);
        expect(thaiScript.test(item.name + item.description), item.id).toBe(catalogue.language === 'th');
        if (item.food) expect(item.energy === undefined || item.energy > 0, item.id).toBe(true);
        expect(Object.isFrozen(item)).toBe(true);
      }
    }
  });

  it('crop rows follow their family rules', () => {
    expect(CROP_TABLE).toHaveLength(72);
    expect(CROP_TABLE.filter((crop) => crop.energy !== undefined)).toHaveLength(20);
    const stagesByTier = { 1: '2,2,2', 2: '2,3,3', 3: '3,4,3' };
    for (const crop of CROP_TABLE) {
      if (crop.hybrid) expect(crop.stageDays.join(','), crop.id).toBe(stagesByTier[crop.hybrid]);
      expect(crop.yield, crop.id).toBe(crop.id === 'rice' || crop.id === 'lavender' ? 2 : 1);
    }
  });

  it('every dish is worth at least its cheapest ingredients, so cooking never destroys value', () => {
    // Cheapest stand-ins: any vegetable = potato 40, common or any fish = rasbora 70, forage food = wild cherry 16.
    const cheapest: Record<string, number> = { steamed_rice: 72, bread: 112, rice_ball: 142, garden_salad: 96, vegetable_soup: 120, valley_feast: 400, moonpearl_soup: 2650 };
    for (const [dish, value] of Object.entries(cheapest)) expect(thai.items.get(dish)!.price, dish).toBeGreaterThanOrEqual(value);
  });
});

describe('English names and descriptions', () => {
  it.each([
    ['rice_seed', 'Rice Seeds', 'Plant in tilled soil in Spring. Grows in 4 days and yields 2.'],
    ['moon_camellia_seed', 'Moon Camellia Seeds', 'Plant in tilled soil in Winter. Grows in 6 days and yields 1. Obtain through plant breeding.'],
    ['snow_carrot', 'Snow Carrot', 'Fresh snow carrot grown on your farm.'],
    ['recipe_chair_wood', 'Wooden Chair Recipe', 'Learn to craft Wooden Chair when purchased.'],
    ['recipe_copper_pickaxe', 'Copper Pickaxe Recipe', 'Learn to craft Copper Pickaxe when purchased.'],
    ['climbing_perch', 'Climbing Perch', 'A fish caught in the waters around Quillowmeade. Cook it before eating.'],
    ['potion', 'Energy Potion', 'Food that restores 60 energy.'],
    ['fishermans_rice_bowl', "Fisherman's Rice Bowl", 'Food that restores 100 energy.'],
    ['worm_bait', 'Worm Bait', 'Attach this bait to a fishing rod before casting.'],
    ['bed_plain', 'Plain Bed', 'Place this furniture inside your home.'],
    ['fence_rail', 'Rail Fence', 'A rail fence from Quillowmeade.'],
    ['house_tv', 'House TV', "The farmhouse's old television."],
    ['coin_bench', 'Wooden Bench', 'A bench for a rest in the garden.'],
  ])('%s reads "%s"', (id, name, description) => {
    expect(english.items.get(id)).toMatchObject({ name, description });
  });

  it('crop labels', () => {
    expect([cropLabel('green_onion', 'en'), cropLabel('green_onion', 'th')]).toEqual(['Green Onion', 'ต้นหอม']);
  });
});

describe('look-ups', () => {
  useCatalogueLanguage('th');

  it('sell base, edibility and default data', () => {
    expect([sellBase('iron_sword'), sellBase('rice'), sellBase('nope')]).toEqual([2000, 36, 0]);
    expect([isEdibleNow('rasbora'), isEdibleNow('grilled_fish'), isEdibleNow('tulip')]).toEqual([false, true, false]);
    expect(defaultItemData('watering_can')).toEqual({ currentWater: 20, maxWater: 20 });
    expect(defaultItemData('gold_pickaxe')).toEqual({ durability: 1000, maxDurability: 1000 });
    expect(defaultItemData('copper_axe')).toEqual({ durability: 200, maxDurability: 200 });
    expect(defaultItemData('wood')).toBeUndefined();
  });

  it.each([
    ['rose', null],
    ['hoe', GIFT_REFUSAL_TOOL],
    ['recipe_chair_wood', GIFT_REFUSAL_STORY],
    ['no_such_item', GIFT_REFUSAL_STORY],
  ])('giving %s to a resident', (id, refusal) => {
    expect(giftRefusal(id)).toBe(refusal);
  });

  it.each([
    ['hoe', 'tools'],
    ['iron_sword', 'tools'],
    ['worm_bait', 'tools'],
    ['steamed_rice', 'food'],
    ['potion', 'food'],
    ['crab_meat', 'food'],
    ['sea_recovery_potion', 'food'],
    ['rice', 'produce'],
    ['tuna', 'produce'],
    ['rice_seed', 'produce'],
    ['wild_cherry', 'produce'],
    ['quillowmeade_resident_card', 'others'],
    ['chair_wood', 'others'],
    ['wood', 'materials'],
    ['old_boot', 'materials'],
  ])('%s is in the %s tab', (id, kind) => {
    expect(itemKind(id)).toBe(kind);
  });

  it('decorations go to the furniture box, theme unlocks do not', () => {
    expect([isDecorationItem('fence_rail'), isDecorationItem('coin_bench'), isDecorationItem('xmas_snowman')]).toEqual([true, true, true]);
    expect([isDecorationItem('halloween_ghost_house'), isDecorationItem('wood')]).toEqual([false, false]);
  });

  it('total growth', () => {
    expect(totalGrowth(CROP_TABLE.find((crop) => crop.id === 'watermelon')!)).toBe(9);
  });
});

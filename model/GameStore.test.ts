import { describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../common/MemoryStorage';
import type { Text } from '../common/text';
import { GameStore, SAVE_KEY, SAVE_VERSION } from './GameStore';
import { emptyBag } from './inventory/bag';
import type { Slot } from './items/types';

const quiet = { warn: vi.fn(), error: vi.fn() };
const stack = (itemId: string, quantity: number): Slot => ({ itemId, quantity });

function makeStore(storage: MemoryStorage | null = null) {
  const messages: string[] = [];
  const store = new GameStore({ storage, logger: quiet, showMessage: (message: Text) => messages.push(message.en) });
  return { store, messages };
}

describe('GameStore persistence', () => {
  it('round-trips a full player store through device storage', () => {
    const storage = new MemoryStorage();
    const { store } = makeStore(storage);
    store.addGold(1234);
    store.addItem('wood', 150);
    store.addItem('watering_can', 1, { currentWater: 7, maxWater: 20 });
    store.addItem('copper_pickaxe');
    store.wearTool(3, 50);
    store.lootEntity('chest_forest_1', 'crystal', 2);
    store.learnRecipe('chair_wood');
    store.selectHotbar(4);
    store.addItem('worm_bait', 5);
    store.equipBait('worm_bait');
    store.unlockHouseTheme('halloween');
    store.setHouseTheme('halloween');
    store.addOwnedClothing('hat_03');
    store.setCharacter({ gender: 'female', name: 'Mali', hair: 'hair_02', hairColor: null, skinColor: null, top: 'shirt_01', bottom: 'pants_01', shoes: 'shoes_01', hat: 'hat_03', glasses: null, cheek: null, mouth: null, back: null });
    store.setLastLocation({ mapId: 'town', x: 120.4, y: 88.6 });
    store.updateSettings({ quality: 'low', effects: { lightning: false } });
    store.grantStarterKit();
    store.setIndoors(true);

    const raw = JSON.parse(storage.getItem(SAVE_KEY)!);
    expect(raw.version).toBe(SAVE_VERSION);
    expect(Object.keys(raw.state)).not.toContain('indoors');
    expect(Object.keys(raw.state)).not.toContain('dropQueue');

    const { store: reloaded } = makeStore(storage);
    const { indoors: _a, dropQueue: _b, ...saved } = store.getState();
    const { indoors, dropQueue, ...restored } = reloaded.getState();
    expect(restored).toEqual(saved);
    expect([indoors, dropQueue]).toEqual([false, []]);
    expect(reloaded.getState().inventory[3]).toEqual({ itemId: 'copper_pickaxe', quantity: 1, data: { durability: 400, maxDurability: 450 } });
  });

  it('validates every stored field and keeps defaults for junk', () => {
    const storage = new MemoryStorage();
    storage.setItem(
      SAVE_KEY,
      JSON.stringify({
        version: 1,
        state: {
          gold: -50,
          inventory: [{ itemId: 'wood', quantity: 3 }, { itemId: 'dragon_egg', quantity: 1 }],
          receivedFarmKit: 'yes',
          lootedEntityIds: ['a', 7, 'a', 'b'],
          unlockedRecipes: [null, 'rope'],
          settings: { quality: 'ultra', touchMove: 'tap', showHitboxes: 1, effects: { weather: false, rain: true } },
          selectedHotbar: 12,
          character: { gender: 'robot', name: 'X' },
          lastLocation: { mapId: 'farm', x: 100_000, y: 4 },
          equippedBait: 'caviar_bait',
          houseTheme: 'castle',
          unlockedHouseThemes: ['default', 'thai', 'thai', 'moon'],
          ownedClothes: ['hat_01', '', 5],
        },
      }),
    );
    const state = makeStore(storage).store.getState();
    expect(state).toMatchObject({
      gold: 0,
      receivedFarmKit: false,
      lootedEntityIds: ['a', 'b'],
      unlockedRecipes: ['rope'],
      selectedHotbar: 0,
      character: null,
      lastLocation: null,
      equippedBait: null,
      houseTheme: 'default',
      unlockedHouseThemes: ['thai'],
      ownedClothes: ['hat_01'],
    });
    expect(state.inventory.slice(0, 2)).toEqual([stack('wood', 3), null]);
    expect(state.settings).toEqual({
      showHitboxes: false,
      touchControls: 'auto',
      touchMove: 'tap',
      showDebugMenu: false,
      showQuestArrow: true,
      quality: 'auto',
      effects: { weather: false, seasonal: true, lightning: true, ambient: true },
    });
  });

  it.each([
    ['truncated', '{"version":1,"state":{"gold":90', `${SAVE_KEY}-backup-unreadable`],
    ['an old format', JSON.stringify({ version: 0, state: { coins: 90 } }), `${SAVE_KEY}-backup-v0`],
  ])('starts from defaults on a %s record and keeps it aside', (_label, raw, backup) => {
    const storage = new MemoryStorage();
    storage.setItem(SAVE_KEY, raw);
    const { store } = makeStore(storage);
    expect(store.getState().gold).toBe(500);
    store.addGold(1);
    expect(storage.getItem(backup)).toBe(raw);
  });

  it('hands out frozen snapshots and tells its plain listeners of each change', () => {
    const { store } = makeStore();
    const listener = vi.fn();
    store.subscribe(listener);
    const before = store.getSnapshot();
    store.addGold(5);
    expect(listener).toHaveBeenCalledWith();
    expect(store.getSnapshot()).not.toBe(before);
    expect(store.getSnapshot().gold).toBe(before.gold + 5);
    expect(Object.isFrozen(store.getSnapshot().inventory)).toBe(true);
    store.addGold(0);
    store.spendGold(10_000);
    expect(listener).toHaveBeenCalledOnce();
  });
});

describe('GameStore operations', () => {
  it('gold never goes below zero and spending checks first', () => {
    const { store } = makeStore();
    store.addGold(-800);
    expect(store.getState().gold).toBe(0);
    store.addGold(30);
    expect([store.spendGold(31), store.spendGold(30), store.getState().gold]).toEqual([false, true, 0]);
  });

  it('water, wear and breakage', () => {
    const { store } = makeStore();
    store.addItem('watering_can', 1, { currentWater: 2, maxWater: 20 });
    store.addItem('stone_sword');
    expect([store.spendWater(0, 2), store.spendWater(0, 1)]).toEqual([true, false]);
    expect(store.refillAllCans()).toBe(1);
    expect(store.getState().inventory[0]!.data).toEqual({ currentWater: 20, maxWater: 20 });
    expect(store.wearTool(1, 100)).toBe(150);
    expect(store.wearTool(1, 500)).toBe(0);
    expect(store.getState().inventory[1]).toBeNull();
    expect(store.wearTool(0, 5)).toBeNull();
  });

  it('restores tools to today\'s full value and clears only sellable items', () => {
    const { store } = makeStore();
    store.addItem('basic_pickaxe', 1, { durability: 3, maxDurability: 200 });
    store.addItem('wood', 10);
    store.addItem('hoe');
    expect(store.restoreAllTools()).toBe(1);
    expect(store.getState().inventory[0]!.data).toEqual({ durability: 250, maxDurability: 250 });
    expect(store.clearInventory()).toBe(1);
    expect(store.getState().inventory.filter(Boolean).map((slot) => slot!.itemId)).toEqual(['basic_pickaxe', 'hoe']);
  });

  it('drops: key items and indoors refuse with their message, others queue with running ids', () => {
    const { store, messages } = makeStore();
    store.addItem('quillowmeade_resident_card');
    store.addItem('wood', 10);
    expect(store.dropItem(0)).toBe('key_item');
    store.setIndoors(true);
    expect(store.dropItem(1, 3)).toBe('indoors');
    store.setIndoors(false);
    expect([store.dropItem(1, 3), store.dropItem(1, 50), store.dropItem(1)]).toEqual(['dropped', 'dropped', 'empty']);
    expect(messages).toEqual(['This is an important item. You cannot discard it.', 'You cannot discard items inside the house.']);
    expect(store.takeDrops()).toEqual([
      { id: 1, itemId: 'wood', quantity: 3 },
      { id: 2, itemId: 'wood', quantity: 7 },
    ]);
    expect(store.takeDrops()).toEqual([]);
  });

  it('loots a one-time pickup once, and only when all of it fits', () => {
    const { store, messages } = makeStore();
    expect(store.lootEntity('bush_1', 'wild_cherry', 3)).toBe('looted');
    expect(store.lootEntity('bush_1', 'wild_cherry', 3)).toBe('already-looted');
    for (let i = 0; i < 39; i++) store.addItem('axe');
    expect(store.lootEntity('rock_2', 'stone', 200)).toBe('inventory-full');
    expect(messages).toEqual(['Your bag is full.']);
    expect(store.getState().lootedEntityIds).toEqual(['bush_1']);
  });

  it('hotbar selection and cycling', () => {
    const { store } = makeStore();
    store.selectHotbar(0);
    expect(store.getState().selectedHotbar).toBeNull();
    store.cycleHotbar(-1);
    expect(store.getState().selectedHotbar).toBe(9);
    store.selectHotbar(9);
    store.cycleHotbar(1);
    expect(store.getState().selectedHotbar).toBe(0);
    store.cycleHotbar(-3);
    expect(store.getState().selectedHotbar).toBe(7);
    store.selectHotbar(10);
    expect(store.getState().selectedHotbar).toBe(7);
  });

  it('bait is equipped only when held and unequips with a message when the last unit is used', () => {
    const { store, messages } = makeStore();
    expect(store.equipBait('worm_bait')).toBe(false);
    store.addItem('worm_bait', 2);
    store.addItem('wood');
    expect([store.equipBait('wood'), store.equipBait('worm_bait')]).toEqual([false, true]);
    expect([store.consumeBait(), store.consumeBait(), store.consumeBait()]).toEqual(['worm_bait', 'worm_bait', null]);
    expect(store.getState().equippedBait).toBeNull();
    expect(messages).toEqual(['You ran out of bait.']);
  });

  it('moves and rearranges', () => {
    const { store } = makeStore();
    store.addItem('stone', 60);
    store.moveItem(0, 5);
    expect(store.getState().inventory[5]).toEqual(stack('stone', 60));
    const sorted = emptyBag();
    sorted[12] = stack('stone', 60);
    expect(store.rearrangeBag(sorted)).toBe(true);
    sorted[13] = stack('stone', 1);
    expect(store.rearrangeBag(sorted)).toBe(false);
  });

  it('grants the starter kit once and only when it all fits', () => {
    const { store } = makeStore();
    for (let i = 0; i < 38; i++) store.addItem('axe');
    expect(store.grantStarterKit()).toBe(false);
    store.removeItem(0);
    expect(store.grantStarterKit()).toBe(true);
    expect(store.getState().inventory.filter((slot) => slot && slot.itemId !== 'axe')).toEqual([
      stack('hoe', 1),
      { itemId: 'watering_can', quantity: 1, data: { currentWater: 0, maxWater: 20 } },
      stack('rice_seed', 10),
    ]);
    expect(store.grantStarterKit()).toBe(false);
  });

  it('loading a farm economy repairs the kit, gives old saves the old kit, and checks gold', () => {
    const { store } = makeStore();
    const bag = emptyBag();
    bag[2] = stack('rice', 4);
    expect(store.loadEconomy(bag, 77.9)).toEqual([
      { itemId: 'hoe', quantity: 1 },
      { itemId: 'watering_can', quantity: 1 },
    ]);
    expect(store.getState()).toMatchObject({ gold: 77, receivedFarmKit: true });
    expect(store.loadEconomy(bag, Number.NaN, true, new Set(['hoe', 'watering_can']))).toEqual([]);
    expect(store.getState().gold).toBe(500);
    const added = store.loadEconomy(bag, 10, false);
    expect(added.map((entry) => entry.itemId)).toEqual(['hoe', 'watering_can', 'carrot_seed', 'fishing_rod', 'axe']);
    expect(store.getState().inventory.find((slot) => slot?.itemId === 'watering_can')!.data).toEqual({ currentWater: 20, maxWater: 20 });
  });

  it('resetting progress keeps settings and the character', () => {
    const { store } = makeStore();
    store.updateSettings({ quality: 'low' });
    store.addGold(100);
    store.addItem('wood');
    store.unlockHouseTheme('thai');
    store.resetProgress();
    expect(store.getState()).toMatchObject({ gold: 500, receivedFarmKit: false, unlockedHouseThemes: [], selectedHotbar: 0 });
    expect(store.getState().inventory.every((slot) => slot === null)).toBe(true);
    expect(store.getState().settings.quality).toBe('low');
  });
});

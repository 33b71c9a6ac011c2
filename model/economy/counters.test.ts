import { describe, expect, it } from 'vitest';
import { text } from '../../common/text';
import { UiStore } from '../interface/UiStore';
import { counterChoice, followShopRequests, keeperSpeech, shopKeeper } from './counters';

describe('shop requests', () => {
  // every choice a keeper offers must open something: a request naming nothing leaves the player at a dead button
  it.each([
    ['Lily', { type: 'openShop' as const, shop: 'general' }, { shop: 'general', clothingShop: null }],
    ['a request naming no shop opens Lily’s', { type: 'openShop' as const }, { shop: 'general', clothingShop: null }],
    ['Oliver’s ranch shop', { type: 'openShop' as const, shop: 'ranch' }, { shop: 'ranch', clothingShop: null }],
    ['a coin machine', { type: 'openShop' as const, shop: 'coins:fashion' }, { shop: 'coins:fashion', clothingShop: null }],
    ['Rosé’s clothes', { type: 'openShop' as const, shop: 'clothing' }, { shop: null, clothingShop: 'top' }],
    ['an unknown shop', { type: 'openShop' as const, shop: 'prim' }, { shop: null, clothingShop: null }],
  ])('%s', (_name, action, opened) => {
    const ui = new UiStore();
    const stop = followShopRequests(ui);
    ui.runDialogAction(action);
    expect({ shop: ui.getSnapshot().shop, clothingShop: ui.getSnapshot().clothingShop }).toEqual(opened);
    stop();
  });

  it('every keeper’s browse choice, from the counter or the talk, opens a shop', () => {
    for (const person of ['lily', 'may', 'fisherman', 'oliver']) {
      const ui = new UiStore();
      const stop = followShopRequests(ui);
      const keeper = shopKeeper(person, text('ฤดูร้อน', 'Summer'))!;
      ui.runDialogAction(keeperSpeech(keeper).choices![0]!.action);
      expect(ui.getSnapshot().shop, person).toBe(keeper.shop);
      ui.setShop(null);
      ui.runDialogAction(counterChoice(person)!.action);
      expect(ui.getSnapshot().shop, person).toBe(keeper.shop);
      stop();
    }
  });

  it('Prim offers her advice, not a shop; anyone else offers nothing', () => {
    expect(counterChoice('prim')?.action).toEqual({ type: 'npc', npc: 'prim', op: 'advice' });
    expect(counterChoice('napa')).toBeNull();
    expect(shopKeeper('prim', text('', ''))).toBeNull();
  });
});

// What the wardrobe and the clothing shop change outside themselves: the player store's look and
// clothes, the farm's appearance save, and the toast. Other players see the look once town presence
// carries it.
import { buyClothing } from '../../model/character/clothingPurchase';
import type { OutfitServices, ShopServices } from '../../model/character/wardrobe';
import type { OverlayServices } from '../context';

export function outfitServices({ game, ui, farm }: Pick<OverlayServices, 'game' | 'ui' | 'farm'>): OutfitServices & ShopServices {
  return {
    setCharacterLook: (look) => game.setCharacter(look),
    saveAppearance: (appearance) => farm?.profile.saveAppearance(appearance),
    setPresenceLook: () => undefined,
    toast: (message) => ui.showToast(message),
    buyClothing: (id) => (farm ? farm.run('buyClothing', { id }) : buyClothing(game, id)) === 'bought',
  };
}

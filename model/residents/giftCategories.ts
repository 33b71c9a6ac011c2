// Which gift categories an item belongs to (an item may belong to several). Residents' tastes are
// written in these words.
import { CROPS_BY_ID, cropForSeed } from '../items/cropTable';
import { DISHES } from '../crafting/dishes';
import { itemById } from '../items/catalogue';

export type GiftCategory = 'flower' | 'vegetable' | 'grain' | 'fish' | 'dish' | 'ore' | 'forage' | 'seed' | 'bait' | 'gem' | 'dish_fish' | 'dish_hearty' | 'trash';

const MINE_DROPS = new Set(['stone', 'coal', 'copper_ore', 'iron_ore', 'gold_ore', 'crystal', 'rare_ore']);
const GEMS = new Set(['crystal', 'rare_ore', 'gold_ore']);
const FISHING_JUNK = new Set(['wet_branch', 'old_boot', 'old_can', 'glass_bottle']);
const FISH_INGREDIENTS = new Set(['fish_any', 'fish_common', 'fish_uncommon_plus']);

export function giftCategories(id: string): Set<GiftCategory> {
  const out = new Set<GiftCategory>();
  const crop = CROPS_BY_ID.get(id);
  if (crop) {
    if (crop.energy === undefined) out.add('flower');
    else if (id === 'rice') out.add('grain');
    else out.add('vegetable');
  }
  if (cropForSeed(id)) out.add('seed');
  const item = itemById(id);
  if (item?.category === 'fish') out.add('fish');
  const dish = DISHES.find((d) => d.id === id);
  if (dish) {
    out.add('dish');
    if (dish.ingredients.some((i) => 'category' in i && FISH_INGREDIENTS.has(i.category))) out.add('dish_fish');
    if (dish.tier >= 3) out.add('dish_hearty');
  }
  if (MINE_DROPS.has(id)) out.add('ore');
  else if (item?.category === 'forage') out.add('forage');
  if (id.endsWith('_bait')) out.add('bait');
  if (GEMS.has(id)) out.add('gem');
  if (FISHING_JUNK.has(id)) out.add('trash');
  return out;
}

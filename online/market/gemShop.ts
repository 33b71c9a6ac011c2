// The gem shop's server side: the offers (`gems_shop_catalog`, any error an empty list), the balance
// (`wallet_balance`, any error none) and a purchase through the farm's one gem path.
import { readGemCatalog, type GemShopPort } from '../../model/economy/gems';
import type { GemPurchases } from '../../model/economy/gemPurchases';

type Rpc = (procedure: string, args?: Record<string, unknown>) => PromiseLike<{ data: unknown; error: unknown }>;

export function gemShopPort(rpc: Rpc, purchases: Pick<GemPurchases, 'buyWithGems'>): GemShopPort {
  return {
    async catalog() {
      try {
        const { data, error } = await rpc('gems_shop_catalog');
        return error ? [] : readGemCatalog(data);
      } catch {
        return [];
      }
    },
    async balance() {
      try {
        const { data, error } = await rpc('wallet_balance');
        return error || typeof data !== 'number' || !Number.isFinite(data) ? null : Math.max(0, Math.floor(data));
      } catch {
        return null;
      }
    },
    buy: (productId) => purchases.buyWithGems(productId),
  };
}

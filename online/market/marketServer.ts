// The market's server side: `market_state`, and `market_sell` run on the saved farm (the online loop's
// saved-first gate, which takes the answer's revision before the farm may save again). Failures become the
// market's own: the procedures missing, a refusal word, a database error, or the network.
import { MarketCallError, type MarketServer } from '../../model/economy/MarketStore';
import { marketFailure } from '../backend/errors';
import type { FarmSync } from '../sync/FarmSync';

type Rpc = (procedure: string, args?: Record<string, unknown>) => PromiseLike<{ data: unknown; error: unknown }>;

const asMarketError = (error: unknown): MarketCallError => {
  if (error instanceof MarketCallError) return error;
  const failure = marketFailure(error);
  return new MarketCallError(failure.kind === 'refused' || failure.kind === 'server' ? { kind: failure.kind, code: failure.code } : { kind: failure.kind });
};

export function marketServer(rpc: Rpc, loop: () => Pick<FarmSync, 'withSavedFarm'> | null): MarketServer {
  return {
    async state() {
      const { data, error } = await rpc('market_state');
      if (error) throw asMarketError(error);
      return data;
    },
    async sell(request, adopt) {
      const sync = loop();
      if (!sync) throw new MarketCallError({ kind: 'network' });
      try {
        return await sync.withSavedFarm(
          async (revision) => {
            const { data, error } = await rpc('market_sell', {
              p_request_id: request.requestId,
              p_slot: request.slot,
              p_item_id: request.itemId,
              p_quantity: request.quantity,
              p_expected_revision: revision,
              p_expected_payout: request.expectedPayout,
            });
            if (error) throw asMarketError(error);
            return data;
          },
          adopt,
        );
      } catch (error) {
        throw asMarketError(error);
      }
    },
  };
}

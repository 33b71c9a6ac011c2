// The game view's economy: the day's market on the farm, kept by the server while the farm is online, on the
// device in a build without a backend, and closed otherwise; and what the shops' stock depends on.
import { openLocalStorage } from '../../common/container';
import { systemScheduler } from '../../common/timers';
import { randomUuid } from '../../common/uuid';
import { marketFarm } from '../../model/economy/farmMarket';
import { MarketStore } from '../../model/economy/MarketStore';
import type { FarmProgram } from '../../model/farm/program';
import { getBackendClient } from '../../online/backend/client';
import { backendConfig } from '../../online/backend/config';
import { coinMachinePort } from '../../online/market/coinMachine';
import { gemShopPort } from '../../online/market/gemShop';
import { GemPurchases } from '../../model/economy/gemPurchases';
import { marketServer } from '../../online/market/marketServer';
import { currentFarmSync } from '../../online/sync/program';
import { syncStatus } from '../../online/sync/SyncStatusStore';
import type { EconomyPort } from '../../ui/context';

export function startEconomy(program: FarmProgram): { port: EconomyPort; stop(): void } {
  const client = getBackendClient();
  const market = new MarketStore({
    farm: marketFarm({
      farm: program.farm,
      game: program.game,
      skills: program.skills,
      reload: async () => {
        await currentFarmSync()?.reload();
      },
    }),
    scheduler: systemScheduler,
    storage: openLocalStorage(),
    server: client ? marketServer((procedure, args) => client.rpc(procedure, args), currentFarmSync) : null,
    newRequestId: () => randomUuid(),
    logger: console,
  });
  const coins = client ? coinMachinePort((procedure, args) => client.rpc(procedure, args)) : null;
  const gems = client ? gemShopPort((procedure, args) => client.rpc(procedure, args), new GemPurchases(program.farm.state, program.game)) : null;
  // On every connect the clothes bought with coins are owned again and decorations not yet taken are taken.
  const restoreCoins = async () => {
    if (!coins) return;
    for (const id of await coins.owned()) program.game.addOwnedClothing(id);
    for (const { grant, item } of await coins.openGrants()) program.farm.takeCoinGrant(grant, item);
  };
  const follow = () => {
    const before = market.currentMode;
    if (!backendConfig()) market.configure('device');
    else market.configure(syncStatus.getSnapshot().mode === 'online' && currentFarmSync() ? 'server' : 'offline');
    if (before !== 'server' && market.currentMode === 'server') restoreCoins().catch((error) => console.warn('[coins] could not restore', error));
  };
  follow();
  const stop = syncStatus.subscribe(follow);
  // The bait counter opens with the fishing lesson, which the story tells; none is told in this build.
  return { port: { market, unlocks: () => ({ bait: false, mayTable: false }), coins, gems }, stop };
}

// The shop counters: talking at Lily's, May's or Uncle Sam's counter greets the player and offers the shop;
// the choice arrives as a shop request and opens the shop's dialog. The town's coin machines open their own.
import { SEASON_NAMES } from '../../../model/clock/calendar';
import { coinMachineShop, COIN_MACHINES, type CoinMachine } from '../../../model/economy/coinMachines';
import { isShopKind, SHOP_OF_KEEPER } from '../../../model/economy/shops';
import { KEEPERS } from '../../../model/economy/texts';
import type { Binding } from '../binding';
import type { SceneContext } from '../context';

export function bindShopCounters(ctx: SceneContext): Binding {
  const { services } = ctx;
  const { ui } = services;
  const cleanUps: Array<() => void> = [];
  for (const placed of ctx.entities.values()) {
    const e = placed.entity;
    const machine = e.type.startsWith('coin_machine_') ? (e.type.slice('coin_machine_'.length) as CoinMachine) : null;
    if (machine && COIN_MACHINES.includes(machine)) {
      ctx.interactables.set(e.id, { id: e.id, bounds: placed.bounds, kind: 'entity', use: () => ui.setShop(coinMachineShop(machine)) });
      cleanUps.push(() => ctx.interactables.delete(e.id));
      continue;
    }
    const kind = e.type === 'shop_talk' && typeof e.properties?.npc === 'string' ? SHOP_OF_KEEPER[e.properties.npc] : undefined;
    if (!kind) continue;
    const keeper = KEEPERS[kind];
    ctx.interactables.set(e.id, {
      id: e.id,
      bounds: placed.bounds,
      kind: 'entity',
      use: () =>
        ui.openDialog({
          speaker: keeper.speaker,
          portrait: keeper.portrait,
          lines: [keeper.greeting(SEASON_NAMES[services.clocks.gameCalendar.getSnapshot().farmSeason])],
          choices: [
            { label: keeper.browse, action: { type: 'openShop', shop: kind } },
            { label: KEEPERS.later, action: { type: 'close' } },
          ],
        }),
    });
    cleanUps.push(() => ctx.interactables.delete(e.id));
  }
  // a keeper's "browse" choice (from the counter, or from a resident who keeps a shop) opens that shop
  let request = ui.getSnapshot().lastRequest;
  cleanUps.push(
    ui.subscribe(() => {
      const next = ui.getSnapshot().lastRequest;
      if (next === request) return;
      request = next;
      if (next?.type === 'openShop' && isShopKind(next.shop)) ui.setShop(next.shop);
    }),
  );
  return {
    destroy() {
      for (const c of cleanUps.splice(0).reverse()) c();
    },
  };
}

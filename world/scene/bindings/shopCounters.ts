// The shop counters: talking at Lily's, May's, Uncle Sam's or Oliver's counter greets the player and offers
// the shop; the choice arrives as a shop request, which this binding opens for every counter (Rosé's too).
// The town's coin machines open their own.
import { SEASON_NAMES } from '../../../model/clock/calendar';
import { coinMachineShop, COIN_MACHINES, type CoinMachine } from '../../../model/economy/coinMachines';
import { followShopRequests, keeperSpeech, shopKeeper, type CounterKeeper } from '../../../model/economy/counters';
import type { Binding } from '../binding';
import type { PlacedEntity, SceneContext } from '../context';
import { storyTalk } from '../storyTalk';

/** Makes a counter answer Use with its keeper's greeting (a story step with the keeper first); answers the remover. */
export function greetAtCounter(ctx: SceneContext, placed: PlacedEntity, keeper: () => CounterKeeper, npc?: string): () => void {
  const id = placed.entity.id;
  const use = () => {
    if (!(npc && storyTalk(ctx, npc))) ctx.services.ui.openDialog(keeperSpeech(keeper()));
  };
  ctx.interactables.set(id, { id, bounds: placed.bounds, kind: 'entity', use });
  return () => ctx.interactables.delete(id);
}

export function bindShopCounters(ctx: SceneContext): Binding {
  const { services } = ctx;
  const { ui } = services;
  const cleanUps: Array<() => void> = [];
  const season = () => SEASON_NAMES[services.clocks.gameCalendar.getSnapshot().farmSeason];
  for (const placed of ctx.entities.values()) {
    const e = placed.entity;
    const machine = e.type.startsWith('coin_machine_') ? (e.type.slice('coin_machine_'.length) as CoinMachine) : null;
    if (machine && COIN_MACHINES.includes(machine)) {
      ctx.interactables.set(e.id, { id: e.id, bounds: placed.bounds, kind: 'entity', use: () => ui.setShop(coinMachineShop(machine)) });
      cleanUps.push(() => ctx.interactables.delete(e.id));
      continue;
    }
    const person = e.type === 'shop_talk' && typeof e.properties?.npc === 'string' ? e.properties.npc : null;
    if (!person || !shopKeeper(person, season())) continue;
    cleanUps.push(greetAtCounter(ctx, placed, () => shopKeeper(person, season())!, person));
  }
  // a keeper's "browse" choice (from a counter, a keeper's talk or a resident who keeps a shop) opens that shop
  cleanUps.push(followShopRequests(ui));
  return {
    destroy() {
      for (const c of cleanUps.splice(0).reverse()) c();
    },
  };
}

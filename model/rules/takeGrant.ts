// Taking a grant the server issued for a world action: its items go into the bag under the grant's journal
// record (the server holds the write to what it granted), and each item reached is reported for quests.
import type { GameStore } from '../GameStore';
import { withinJournal, type ActionHooks } from './hooks';
import type { WorldAnswer } from './worldPort';

export type Granted = Extract<WorldAnswer, { result: 'granted' }>;

export interface GrantedItem {
  itemId: string;
  quantity: number;
}

/** Adds the grant's items once under its record; answers what reached the bag. */
export function takeGrant(context: { game: Pick<GameStore, 'addItem'>; hooks: ActionHooks }, reply: Pick<Granted, 'grant' | 'items'>): GrantedItem[] {
  const items = Object.entries(reply.items)
    .filter(([, n]) => n > 0)
    .map(([itemId, quantity]) => ({ itemId, quantity }));
  const gained: GrantedItem[] = [];
  withinJournal(context.hooks, { kind: 'grant', source: reply.grant, extra: { always: true } }, () => {
    for (const d of items) {
      const left = context.game.addItem(d.itemId, d.quantity);
      if (d.quantity - left > 0) gained.push({ itemId: d.itemId, quantity: d.quantity - left });
    }
  });
  for (const d of gained) context.hooks.report?.(`collect:${d.itemId}`, d.quantity);
  return gained;
}

// Test fixtures shared by the rule tests: a real player store in memory, seeded with a bag and gold.

import { MemoryStorage } from '../../common/MemoryStorage';
import { GameStore } from '../GameStore';
import { emptyBag } from '../inventory/bag';
import type { Slot } from '../items/types';

export function playerWith(options: { items?: Record<string, number>; gold?: number; bag?: Slot[] } = {}): GameStore {
  const player = new GameStore({ storage: new MemoryStorage() });
  player.applyBag(options.bag ?? emptyBag());
  for (const [id, n] of Object.entries(options.items ?? {})) player.addItem(id, n);
  player.addGold((options.gold ?? 0) - player.getState().gold);
  return player;
}

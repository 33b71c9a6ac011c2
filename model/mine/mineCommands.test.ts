import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { StaminaStore } from '../energy/StaminaStore';
import { GameStore } from '../GameStore';
import { checkReset, checkSwing, payReset, swing, type MineContext } from './mineCommands';
import { MineStore } from './MineStore';

function rig(pickaxe: { itemId: string; durability: number } | null = { itemId: 'basic_pickaxe', durability: 250 }) {
  const game = new GameStore({ storage: new MemoryStorage() });
  if (pickaxe) game.addItem(pickaxe.itemId, 1, { durability: pickaxe.durability, maxDurability: 250 });
  const stamina = new StaminaStore();
  const mine = new MineStore(() => 0);
  const reports: string[] = [];
  const context: MineContext = { game, stamina, hooks: { report: (e) => void reports.push(e) }, mine };
  const copper = mine.layout(2).rocks.find((r) => r.kind === 'copper')!;
  return { game, stamina, mine, context, reports, copper, slot: pickaxe ? 0 : null };
}

const count = (game: GameStore, id: string) => game.getState().inventory.reduce((n, s) => (s?.itemId === id ? n + s.quantity : n), 0);

describe('mine swing', () => {
  it('costs 2 energy and 1 wear a swing, and gives the rolled drops when the rock breaks', () => {
    const { game, stamina, mine, context, reports, copper, slot } = rig();
    const args = { floor: 2, rock: copper.id, slot, drops: [{ itemId: 'copper_ore', quantity: 2 }] };
    const energy = stamina.current;
    expect(checkSwing(context, args)).toBeNull();
    expect(swing(context, args)).toMatchObject({ hp: 1, destroyed: false, gained: [], broke: false });
    expect(count(game, 'copper_ore')).toBe(0);
    expect(swing(context, args)).toMatchObject({ hp: 0, destroyed: true, gained: [{ itemId: 'copper_ore', quantity: 2 }] });
    expect(count(game, 'copper_ore')).toBe(2);
    expect(stamina.current).toBeLessThan(energy);
    expect(game.getState().inventory[0]?.data).toMatchObject({ durability: 248 });
    expect(reports).toContain('break:rock');
    expect(mine.rockHp(2, copper.id)).toBe(0);
    expect(checkSwing(context, args)).toBe('gone');
  });

  it.each([
    ['no pickaxe held', null, 'no_pickaxe'],
    ['a pickaxe worn to nothing', { itemId: 'basic_pickaxe', durability: 0 }, 'pickaxe_broken'],
    ['an axe is no pickaxe', { itemId: 'axe', durability: 200 }, 'no_pickaxe'],
  ] as const)('refuses with %s', (_name, pickaxe, refusal) => {
    const { context, copper } = rig(pickaxe);
    expect(checkSwing(context, { floor: 2, rock: copper.id, slot: 0, drops: [] })).toBe(refusal);
  });

  it('asks for bag room only on the swing that breaks the rock', () => {
    const { game, context, copper, slot } = rig();
    // one-to-a-slot tools fill every slot
    game.addItem('iron_pickaxe', game.getState().inventory.length);
    expect(game.getState().inventory.every((s) => s !== null)).toBe(true);
    const args = { floor: 2, rock: copper.id, slot, drops: [{ itemId: 'copper_ore', quantity: 1 }] };
    expect(checkSwing(context, args)).toBeNull();
    swing(context, args);
    expect(checkSwing(context, args)).toBe('bag_full');
  });

  it('refuses a tired player', () => {
    const { stamina, context, copper, slot } = rig();
    while (stamina.current > 0) stamina.spendAmount(50);
    expect(checkSwing(context, { floor: 2, rock: copper.id, slot, drops: [] })).toBe('tired');
  });
});

describe('early reset', () => {
  it('needs 500 G and 100 G a floor reached, then starts a new cycle today', () => {
    const { game, mine, context } = rig();
    mine.arriveAt(3);
    game.addGold(799 - game.getState().gold);
    expect(checkReset(context)).toBe('gold');
    game.addGold(1);
    expect(checkReset(context)).toBeNull();
    expect(payReset(context, { today: 4 })).toBe(800);
    expect(game.getState().gold).toBe(0);
    expect(mine.getSnapshot().cycle).toMatchObject({ id: 2, startDay: 4, deepestThisCycle: 0 });
  });
});

describe('a newcomer with a pickaxe', () => {
  it('breaks rocks down to floor 5, finds copper on the way and unlocks the floor 5 entrance', () => {
    const { game, mine, context, slot } = rig({ itemId: 'gold_pickaxe', durability: 1000 });
    let copper = 0;
    for (let floor = 1; floor < 5; floor++) {
      mine.arriveAt(floor);
      for (const rock of mine.layout(floor).rocks) {
        if (mine.floorState(floor).stairsRevealed) break;
        const drops = rock.kind === 'copper' ? [{ itemId: 'copper_ore', quantity: 1 }] : [{ itemId: 'stone', quantity: 1 }];
        while (mine.rockHp(floor, rock.id) > 0) {
          expect(checkSwing(context, { floor, rock: rock.id, slot, drops })).toBeNull();
          copper += swing(context, { floor, rock: rock.id, slot, drops }).gained.filter((d) => d.itemId === 'copper_ore').length;
        }
      }
      expect(mine.floorState(floor).stairsRevealed, `the stairs of floor ${floor}`).toBe(true);
      (context.stamina as StaminaStore).restore(200);
    }
    mine.arriveAt(5);
    expect(copper).toBeGreaterThan(0);
    expect(count(game, 'copper_ore')).toBe(copper);
    expect(mine.info(0).entryFloors).toEqual([1, 5]);
  });
});

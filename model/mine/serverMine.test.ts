import { describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { StaminaStore } from '../energy/StaminaStore';
import { GameStore } from '../GameStore';
import { generateFloor } from './floorLayout';
import { swing, takeResetGrant, takeRockGrant, type MineContext } from './mineCommands';
import { MineStore, serverArt } from './MineStore';
import { askForFloor } from './serverFloor';

const SEED = 4242;
const [A, B, C] = generateFloor(SEED, 1).rocks.map((r) => r.id) as [string, string, string];

/** The server's cycle 3 on SEED: floor 1 lists three of the generated rocks (one already broken), as it sends it. */
const record = (extra: Record<string, unknown> = {}) => ({
  cycle: 3,
  seed: SEED,
  startDay: 2,
  deepestEver: 4,
  deepestThisCycle: 1,
  checkpoints: [],
  floors: { 1: { nodes: { [A]: 'rare', [B]: 'stone', [C]: 'iron', '99_1': 'gold' }, destroyed: [B], stairs: false, stairsAt: null, treasureOpened: false } },
  ...extra,
});

function rig() {
  const game = new GameStore({ storage: new MemoryStorage() });
  game.addItem('gold_pickaxe', 1, { durability: 1000, maxDurability: 1000 });
  const mine = new MineStore(() => 3);
  const journal: string[] = [];
  const hooks = { report: vi.fn(), within: <T>(d: { kind: string; source?: string }, act: () => T) => (journal.push(`${d.kind}:${d.source}`), act()) };
  const context: MineContext = { game, stamina: new StaminaStore(), hooks, mine };
  return { game, mine, context, journal, hooks };
}

const count = (game: GameStore, id: string) => game.getState().inventory.reduce((n, s) => (s?.itemId === id ? n + s.quantity : n), 0);

describe('the server-kept mine record', () => {
  it('adopts the server cycle: only its rocks, with its kinds, the broken ones gone, the deepest floor ever the larger', () => {
    const { mine } = rig();
    expect(mine.floorReady(1)).toBe(true);
    mine.adoptServer(record());
    expect(mine.serverKept).toBe(true);
    expect([mine.cycleId, mine.seed]).toEqual([3, SEED]);
    const rocks = mine.layout(1).rocks;
    // a cell the client never generated ('99_1') is not a rock
    expect(rocks.map((r) => [r.id, r.kind, r.art, r.hp])).toEqual(
      [A, B, C].map((id) => [id, { [A]: 'rare', [B]: 'stone', [C]: 'iron' }[id], serverArt(id, { [A]: 'rare', [B]: 'stone', [C]: 'iron' }[id] as 'rare'), { [A]: 5, [B]: 1, [C]: 3 }[id]]),
    );
    expect(mine.rockHp(1, B)).toBe(0);
    expect(mine.floorReady(1)).toBe(true);
    expect(mine.floorReady(2)).toBe(false);
    expect(mine.info(3).deepestEver).toBe(4);
    // the server starts cycles; the device does not, however old this one is
    expect(mine.ensureCycle(30)).toBe(false);
  });

  it('keeps damage of the same cycle, forgets it with a new one, and refuses a record without a seed', () => {
    const { mine } = rig();
    mine.adoptServer(record());
    mine.hitRock(1, A, 2);
    mine.adoptServer(record());
    expect(mine.rockHp(1, A)).toBe(3);
    mine.adoptServer(record({ cycle: 4, seed: SEED + 1, floors: {} }));
    expect(mine.floorState(1).rockHp).toEqual({});
    expect(mine.floorReady(1)).toBe(false);
    expect(mine.adoptServer({ cycle: 5, seed: -1 })).toBe(false);
    expect(mine.cycleId).toBe(4);
    // a farm loaded without the server's record (played on the device) is the device's mine again
    mine.load(mine.serialize());
    expect([mine.serverKept, mine.floorReady(2)]).toEqual([false, true]);
  });

  it('leaves a broken rock to the server: reported, then broken (with the stairs) or standing again', () => {
    const { mine } = rig();
    mine.adoptServer(record());
    expect(mine.hitRock(1, C, 4)).toEqual({ hp: 0, destroyed: true, stairsRevealed: false });
    // while the server decides, the rock takes no more swings
    expect(mine.rockHp(1, C)).toBe(0);
    expect(mine.floorState(1).destroyed).toEqual([B]);
    mine.serverKeptRock(1, C);
    expect(mine.rockHp(1, C)).toBe(1);
    mine.serverBroke(1, C, true);
    expect(mine.floorState(1)).toMatchObject({ destroyed: [B, C], stairsRevealed: true });
    expect(mine.stairsCell(1)).toEqual(generateFloor(SEED, 1).rocks.find((r) => r.id === C)!.cell);
  });
});

describe('mine commands while the server decides', () => {
  it('a breaking swing gives nothing; the grant gives its items under its record and the stairs', () => {
    const { game, mine, context, journal, hooks } = rig();
    mine.adoptServer(record());
    const out = swing(context, { floor: 1, rock: C, slot: 0, drops: [{ itemId: 'iron_ore', quantity: 2 }] });
    expect(out).toMatchObject({ destroyed: true, gained: [] });
    expect(count(game, 'iron_ore')).toBe(0);
    const gained = takeRockGrant(context, { floor: 1, rock: C, grant: { result: 'granted', grant: 'g-1', items: { iron_ore: 1, coal: 1 }, stairs: true } });
    expect(gained).toEqual([{ itemId: 'iron_ore', quantity: 1 }, { itemId: 'coal', quantity: 1 }]);
    expect(journal).toEqual(['grant:g-1']);
    expect(hooks.report).toHaveBeenCalledWith('reveal:stairs');
    expect(mine.floorState(1).stairsRevealed).toBe(true);
  });

  it('a reset grant pays its fee under the grant and adopts the new cycle', () => {
    const { game, mine, context, journal } = rig();
    game.addGold(1000 - game.getState().gold);
    mine.adoptServer(record());
    const paid = takeResetGrant(context, { grant: { result: 'granted', grant: 'r-1', items: {}, gold: -600, mine: record({ cycle: 4, seed: 7, floors: {}, deepestThisCycle: 0 }) } });
    expect(paid).toBe(600);
    expect(game.getState().gold).toBe(400);
    expect(journal).toEqual(['grant:r-1']);
    expect([mine.cycleId, mine.seed, mine.info(3).deepestThisCycle]).toEqual([4, 7, 0]);
  });
});

describe('asking for a floor', () => {
  it.each([
    ['known rocks', [{ result: 'ok', mine: record() }], 'ok', 1],
    ['cells sent when asked', [{ result: 'refused', reason: 'need_nodes', mine: record({ floors: {} }) }, { result: 'ok', mine: record() }], 'ok', 2],
    ['not reached', [{ result: 'refused', reason: 'not_reached', mine: record() }], 'not_reached', 1],
    ['reset unpaid', [{ result: 'refused', reason: 'reset_unpaid', mine: record() }], 'reset_unpaid', 1],
    ['no answer', [new Error('action_timeout')], 'refused', 1],
    ['ok without the floor listed', [{ result: 'ok', mine: record({ floors: {} }) }], 'refused', 1],
  ] as const)('%s', async (_name, answers, expected, calls) => {
    const { mine } = rig();
    const queue = [...answers];
    const mineFloor = vi.fn(async () => {
      const next = queue.shift()!;
      if (next instanceof Error) throw next;
      return next as Record<string, unknown>;
    });
    expect(await askForFloor({ mineFloor }, mine, 3, 1)).toBe(expected);
    expect(mineFloor).toHaveBeenCalledTimes(calls);
    if (calls === 2) expect(mineFloor).toHaveBeenLastCalledWith(3, 1, generateFloor(SEED, 1).rocks.map((r) => r.id));
  });
});

// The program's own farm (the real farm manager and stores, the sign-in service, the online loop) against
// the real gateway and PostgreSQL: a write whose answer was lost is sent again under its request id and
// answered as a repeat; forged gold is refused three times and the farm then blocks; offline → online →
// offline loses no change; a fresh profile signing in with a password finds the same farm; the starter
// litter is cleared through the server's world actions; the first farming loop (kit, till, sow, water,
// four nights, harvest) is saved write by write under the server's journal rules; the mine's floors, breaks and
// reset are decided by the server and saved.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import WebSocket from 'ws';

const { createBackendClient, AuthService, AccountService, MemoryStorage, SyncStatusStore, WorldAuthority, createFarmProgram, onlineConnector, FarmConnection, SYNC_REJECTED_TEXT, SYNC_STUCK_TEXT, MineStore, askForFloor, mostRockDrops } =
  await import(process.env.QM_ONLINE_BUNDLE);

const config = { origin: process.env.QM_GATEWAY_URL, publicKey: process.env.QM_PUBLIC_KEY, webOrigin: process.env.QM_GATEWAY_URL };
const quiet = { warn: () => {}, error: () => {} };
const economyScript = fileURLToPath(new URL('./economy.sh', import.meta.url));
const stockScript = fileURLToPath(new URL('./stock.sh', import.meta.url));
let accounts = 0;

/** The network in front of the real gateway: switched off, or losing the answers of the next sync writes. */
function network() {
  const net = {
    down: false,
    loseSyncAnswers: 0,
    syncRequests: [],
    /** The procedures asked, in order. */
    procedures: [],
    async fetch(input, init) {
      if (net.down) throw new TypeError('fetch failed');
      const url = String(input instanceof Request ? input.url : input);
      const procedure = /\/rest\/v1\/rpc\/([a-z_]+)/.exec(url)?.[1];
      if (procedure) net.procedures.push(procedure);
      const sync = url.endsWith('/rest/v1/rpc/player_farm_sync');
      if (sync) net.syncRequests.push(JSON.parse(init.body));
      const response = await fetch(input, init);
      if (sync && net.loseSyncAnswers > 0) {
        net.loseSyncAnswers--;
        await response.text();
        throw new TypeError('network connection lost');
      }
      return response;
    },
  };
  return net;
}

/** One program on one device profile: its storage, backend client, sign-in service and farm. */
function device(storage = new MemoryStorage(), net = network()) {
  const client = createBackendClient(config, { storage, fetch: net.fetch, onGameClosed: () => {}, realtimeTransport: WebSocket });
  const auth = new AuthService({ client, config, local: storage, session: new MemoryStorage() });
  const status = new SyncStatusStore();
  const messages = [];
  const program = createFarmProgram({ storage, message: (text) => messages.push(text.en), logger: quiet });
  const world = new WorldAuthority();
  const connector = onlineConnector({ client, config, ownerId: () => auth.ensureOwnerId(), status, storage, world, fetch: net.fetch, logger: quiet });
  const connection = new FarmConnection({ farm: program.farm, status, connector, logger: quiet });
  let closed = false;
  const close = () => {
    if (closed) return;
    closed = true;
    program.farm.dispose();
    program.clocks.dispose();
    auth.dispose();
  };
  return { ...program, connection, storage, net, client, auth, status, messages, world, close };
}

/** A new member account made through the sign-in service on a new device, signed in. */
async function newMember() {
  const email = `farmer${process.pid}x${++accounts}@example.com`;
  const game = device();
  try {
    const created = await game.auth.createAccount(email, 'secret12', 'secret12');
    assert.deepEqual(created, { ok: true }, 'the gateway confirms e-mail addresses at once');
    const { data } = await game.client.auth.getSession();
    return { game, email, ownerId: data.session.user.id };
  } catch (error) {
    game.close();
    throw error;
  }
}

/** What another device signed in to the account finds on the server. */
async function serverFarm(email) {
  const other = device();
  try {
    assert.equal((await other.auth.signInWithPassword(email, 'secret12')).ok, true);
    await other.connection.start();
    assert.equal(other.status.getSnapshot().mode, 'online', other.status.getSnapshot().detail);
    return { plots: plotKeys(other), gold: other.game.getState().gold };
  } finally {
    other.close();
  }
}

const plotKeys = (game) => game.farm.all().map((plot) => `${plot.gridX}_${plot.gridY}`).sort();

test('a write whose answer was lost is sent again under its request id and answered once', async () => {
  const { game, email, ownerId } = await newMember();
  try {
    execFileSync(economyScript, [ownerId], { stdio: 'pipe' });
    await game.connection.start();
    assert.equal(game.farm.state.authority, true);
    await game.farm.flush();
    assert.equal(game.status.getSnapshot().save, 'saved', game.status.getSnapshot().detail);

    game.plots.till(3, 3, false);
    game.net.loseSyncAnswers = 1;
    const before = game.net.syncRequests.length;
    await game.farm.flush();
    assert.equal(game.status.getSnapshot().save, 'retrying');
    await game.farm.flush();
    const [lost, again] = game.net.syncRequests.slice(before);
    assert.equal(again.p_request_id, lost.p_request_id);
    assert.deepEqual(again, lost);
    assert.equal(game.status.getSnapshot().save, 'saved', game.status.getSnapshot().detail);
    assert.deepEqual(game.messages, []);

    game.plots.till(4, 4, false);
    await game.farm.flush();
    assert.equal(game.status.getSnapshot().save, 'saved', game.status.getSnapshot().detail);
    assert.deepEqual(game.messages, [], 'no conflict after the repeat');
    assert.deepEqual((await serverFarm(email)).plots, ['3_3', '4_4']);
  } finally {
    game.close();
  }
});

test('forged gold is refused and the server farm loaded again; the third refusal in a row blocks the game', async () => {
  const { game, email, ownerId } = await newMember();
  try {
    execFileSync(economyScript, [ownerId], { stdio: 'pipe' });
    await game.connection.start();
    await game.farm.flush();
    const gold = game.game.getState().gold;
    for (let round = 1; round <= 3; round++) {
      game.game.addGold(10_000);
      await game.farm.flush();
      assert.equal(game.game.getState().gold, gold, `round ${round}: the server's gold is loaded again`);
      assert.match(game.status.getSnapshot().detail ?? '', /^rejected: /);
      assert.equal(game.status.getSnapshot().overlay, round < 3 ? null : 'stuck', `round ${round}`);
    }
    assert.deepEqual(game.messages, [SYNC_REJECTED_TEXT.en, SYNC_REJECTED_TEXT.en, SYNC_STUCK_TEXT.en]);
    assert.equal((await serverFarm(email)).gold, gold);
  } finally {
    game.close();
  }
});

test('offline, online, offline: a player who starts without the server keeps every change', async () => {
  // New farms are made under the server economy, which cannot take progress made before the farm
  // existed; an operator can still make a farm whose client saves its own economy, as here.
  const { game, email, ownerId } = await newMember();
  execFileSync(economyScript, [ownerId, '1'], { stdio: 'pipe' });
  try {
    game.net.down = true;
    await game.connection.start();
    assert.equal(game.status.getSnapshot().mode, 'offline');
    game.plots.till(1, 0, false);
    game.farm.pageHide();

    game.net.down = false;
    await game.connection.reconnect();
    assert.equal(game.status.getSnapshot().mode, 'online', game.status.getSnapshot().detail);
    assert.deepEqual(plotKeys(game), ['1_0'], 'the farm played offline is kept by the new server farm');
    game.plots.till(2, 0, false);
    await game.farm.flush();
    assert.equal(game.status.getSnapshot().save, 'saved', game.status.getSnapshot().detail);

    game.net.down = true;
    game.plots.till(3, 0, false);
    await game.farm.flush();
    assert.equal(game.status.getSnapshot().save, 'retrying');
    game.net.down = false;
    await game.farm.flush();
    assert.equal(game.status.getSnapshot().save, 'saved', game.status.getSnapshot().detail);
    assert.deepEqual((await serverFarm(email)).plots, ['1_0', '2_0', '3_0']);
  } finally {
    game.close();
  }
});

test('a player signs in with a password on a fresh profile and finds the same farm', async () => {
  for (const economy of [false, true]) {
    const { game, email, ownerId } = await newMember();
    try {
      execFileSync(economyScript, [ownerId, economy ? '2' : '1'], { stdio: 'pipe' });
      await game.connection.start();
      game.plots.till(5, 5, false);
      game.plots.water(5, 5);
      await game.farm.flush();
      assert.equal(game.status.getSnapshot().save, 'saved', game.status.getSnapshot().detail);
      const gold = game.game.getState().gold;
      game.close();

      const fresh = device();
      try {
        assert.equal((await fresh.auth.signInWithPassword(email, 'secret12')).ok, true);
        await fresh.connection.start();
        assert.equal(fresh.status.getSnapshot().mode, 'online', `economy ${economy}`);
        assert.equal(fresh.status.getSnapshot().ownerId, ownerId);
        assert.equal(fresh.farm.get(5, 5)?.isWatered, true, `economy ${economy}`);
        assert.equal(fresh.game.getState().gold, gold);
        assert.equal(fresh.farm.state.authority, economy);
      } finally {
        fresh.close();
      }
    } finally {
      game.close();
    }
  }
});

test('the starter litter under the server world: the layout is registered, and clearing is granted by the server and saved', async () => {
  const { readFileSync } = await import('node:fs');
  const farmMap = JSON.parse(readFileSync(fileURLToPath(new URL('../../assets/tilemap.json', import.meta.url)), 'utf8'));
  const { game, email, ownerId } = await newMember();
  try {
    execFileSync(economyScript, [ownerId], { stdio: 'pipe' });
    await game.connection.start();
    assert.notEqual(game.farm.litter.seedPending(), null, 'a farm the server just made is a new game');
    assert.equal(game.farm.litter.layOutPending(farmMap), true);
    const laid = game.farm.litter.pieces().length;
    assert.ok(laid > 0);
    // The server lays the litter of the seed itself and keeps exactly those pieces.
    for (let i = 0; i < 50 && !game.net.procedures.includes('world_debris_layout'); i++) await new Promise((resolve) => setTimeout(resolve, 100));
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.ok(game.net.procedures.includes('world_debris_layout'));
    assert.equal(game.farm.litter.pieces().length, laid);
    await game.farm.flush();
    assert.equal(game.status.getSnapshot().save, 'saved', game.status.getSnapshot().detail);

    const weed = game.farm.litter.pieces().find((piece) => piece.kind === 'weed');
    assert.ok(weed, 'the starter litter holds weeds');
    const energy = game.stamina.getSnapshot().current;
    assert.deepEqual(game.farm.litter.strike(weed.id, null), { result: 'hit', hits: 0, message: null });
    assert.equal(game.stamina.getSnapshot().current, energy, 'nothing is paid before the server answers');
    for (let i = 0; i < 50 && game.farm.litter.pieces().some((piece) => piece.id === weed.id); i++) await new Promise((resolve) => setTimeout(resolve, 100));
    assert.equal(game.farm.litter.pieces().length, laid - 1);
    assert.equal(game.net.procedures.filter((name) => name === 'world_act').length, 1);
    assert.ok(game.stamina.getSnapshot().current < energy);
    assert.match(game.messages.at(-1), /^Cleared: Fiber ×/);
    await game.farm.flush();
    assert.equal(game.status.getSnapshot().save, 'saved', game.status.getSnapshot().detail);

    // Another device finds the litter as the server kept it, and the fiber the write carried.
    const fiber = game.game.getState().inventory.filter((slot) => slot?.itemId === 'fiber').reduce((n, slot) => n + slot.quantity, 0);
    const again = device();
    try {
      assert.equal((await again.auth.signInWithPassword(email, 'secret12')).ok, true);
      await again.connection.start();
      assert.equal(again.farm.litter.pieces().length, laid - 1, 'the server kept the clearing');
      assert.equal(again.game.getState().inventory.filter((slot) => slot?.itemId === 'fiber').reduce((n, slot) => n + slot.quantity, 0), fiber);
    } finally {
      again.close();
    }
  } finally {
    game.close();
  }
});

test('the first farming loop under the server economy: every write is saved and the processed day follows the nights', async () => {
  const { game, email } = await newMember();
  try {
    await game.connection.start();
    assert.equal(game.farm.state.authority, true, 'a new farm is made under the server economy');
    const saved = async (step) => {
      await game.farm.flush();
      assert.equal(game.status.getSnapshot().save, 'saved', `${step}: ${game.status.getSnapshot().detail}`);
    };
    assert.equal(game.farm.receiveStarterKit(), true);
    await saved('the starter kit');
    const world = { canTill: () => true, playerTile: () => ({ x: 5, y: 5 }) };
    const slotOf = (id) => game.game.getState().inventory.findIndex((slot) => slot?.itemId === id);
    const use = (id) => game.farm.useFarmTool(5, 5, id, slotOf(id), world);
    assert.equal(use('hoe'), 'tilled');
    assert.equal(use('rice_seed'), 'planted');
    await saved('sown');
    for (let night = 1; night <= 4; night++) {
      game.game.refillCan(slotOf('watering_can'));
      const rained = game.farm.get(5, 5)?.isWatered === true; // a rainy day has watered the plot already
      assert.equal(use('watering_can'), rained ? 'nothing_to_water' : 'watered');
      game.farm.sleep();
      await saved(`night ${night}`);
    }
    assert.equal(use(null), 'harvested');
    await saved('the harvest');
    assert.deepEqual(game.messages.filter((text) => text === SYNC_REJECTED_TEXT.en), []);

    const again = device();
    try {
      assert.equal((await again.auth.signInWithPassword(email, 'secret12')).ok, true);
      await again.connection.start();
      assert.equal(again.farm.state.lastProcessed, 4, 'four nights moved the processed day by four');
      assert.equal(again.farm.get(5, 5)?.cropId, null, 'the harvested plot is empty');
      assert.ok(again.game.getState().inventory.some((slot) => slot?.itemId === 'rice'), 'the harvest is kept');
    } finally {
      again.close();
    }
  } finally {
    game.close();
  }
});

test('the mine under the server world: floors asked with their rock cells, each rock granted once, forged ore refused, the reset paid by the next write', async () => {
  const { game: first, email, ownerId } = await newMember();
  try {
    execFileSync(economyScript, [ownerId], { stdio: 'pipe' });
    await first.connection.start();
    await first.farm.flush();
  } finally {
    first.close();
  }
  // the farm holds a pickaxe and 1000 G; the program signs in on a device that keeps a mine
  execFileSync(stockScript, [ownerId, '1000', 'basic_pickaxe'], { stdio: 'pipe' });
  const miner = () => {
    const d = device();
    const mine = new MineStore(() => d.clocks.farmClock.dayIndex);
    d.farm.sections.register('mine', mine);
    d.world.onWorld((world) => mine.adoptServer(world.mine));
    return { ...d, mine };
  };
  const game = miner();
  const mine = game.mine;
  try {
    assert.equal((await game.auth.signInWithPassword(email, 'secret12')).ok, true);
    await game.connection.start();
    const saved = async (step) => {
      await game.farm.flush();
      assert.equal(game.status.getSnapshot().save, 'saved', `${step}: ${game.status.getSnapshot().detail}`);
    };
    const slot = game.game.getState().inventory.findIndex((s) => s?.itemId === 'basic_pickaxe');
    assert.ok(slot >= 0, 'the pickaxe the server farm holds');
    const day = () => game.clocks.farmClock.dayIndex;
    const act = (kind, args) => game.world.act(kind, { day: day(), minute: 480, ...args });

    // floor 1: the server asks for the rock cells once and lists them with its own kinds
    assert.equal(await askForFloor(game.world, mine, day(), 1), 'ok');
    assert.deepEqual(game.net.procedures.filter((p) => p === 'world_mine_floor').length, 2);
    assert.equal(mine.serverKept, true);
    assert.equal(await askForFloor(game.world, mine, day(), 3), 'not_reached');

    // break rocks as the scene does until the stairs show: swings on the device, each break granted by the server
    let broken = 0;
    for (const rock of mine.layout(1).rocks) {
      if (mine.floorState(1).stairsRevealed) break;
      let hit;
      do hit = game.farm.run('mineSwing', { floor: 1, rock: rock.id, slot, drops: mostRockDrops(rock.kind, 1) });
      while (typeof hit === 'object' && !hit.destroyed);
      assert.equal(typeof hit, 'object', `swing refused: ${hit}`);
      const reply = await act('mine', { node: rock.id, cycle: mine.cycleId, floor: 1 });
      assert.equal(reply.result, 'granted', JSON.stringify(reply));
      game.farm.run('mineGranted', { floor: 1, rock: rock.id, grant: reply });
      broken++;
      if (broken === 1) {
        assert.equal((await act('mine', { node: rock.id, cycle: mine.cycleId, floor: 1 })).reason, 'no_rock', 'a rock is granted once');
        assert.equal((await act('mine', { node: '43_25', cycle: mine.cycleId, floor: 1 })).reason, 'no_rock', 'a rock the server never listed');
      }
    }
    assert.equal(mine.floorState(1).stairsRevealed, true, `the stairs showed after ${broken} rocks`);
    const ore = game.game.getState().inventory.filter((s) => s?.itemId === 'stone' || s?.itemId === 'copper_ore').reduce((n, s) => n + s.quantity, 0);
    assert.ok(ore >= broken, 'each rock gave stone or ore');
    await saved('the broken rocks');
    assert.equal(await askForFloor(game.world, mine, day(), 2), 'ok', 'the stairs lead to floor 2');

    // the early reset: 500 G and 100 G for each of the two floors, paid by taking the grant in the next write
    const reply = await act('mine_reset', {});
    assert.deepEqual([reply.result, reply.gold], ['granted', -700]);
    assert.equal(await askForFloor(game.world, mine, day(), 1), 'reset_unpaid');
    game.farm.run('mineResetGranted', { grant: reply });
    assert.equal(game.game.getState().gold, 300);
    assert.equal(mine.cycleId, 2);
    await saved('the reset');
    assert.equal(await askForFloor(game.world, mine, day(), 1), 'ok', 'the new cycle opens once the fee is paid');

    // another device finds the server's mine and the gold the reset left
    const again = miner();
    const other = again.mine;
    try {
      assert.equal((await again.auth.signInWithPassword(email, 'secret12')).ok, true);
      await again.connection.start();
      assert.deepEqual([other.cycleId, other.seed, other.floorReady(1)], [2, mine.seed, true]);
      assert.equal(again.game.getState().gold, 300);
    } finally {
      again.close();
    }
  } finally {
    game.close();
  }
});

/** The link of the last e-mail change mail the gateway wrote to its log for an address. */
async function changeLink(email) {
  for (let i = 0; i < 100; i++) {
    const line = readFileSync(process.env.QM_GATEWAY_LOG, 'utf8').split('\n').findLast((l) => l.includes(`[auth] e-mail change mail for ${email}:`));
    if (line) return line.match(/link (\S+)/)[1];
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error(`no e-mail change mail for ${email}`);
}

test('a guest links an e-mail from the account panel, confirms it, sets a password and finds the same farm on a fresh profile', async () => {
  const email = `linked${process.pid}x${++accounts}@example.com`;
  const game = device();
  let ownerId;
  try {
    assert.equal((await game.auth.playAsGuest()).ok, true);
    ownerId = (await game.client.auth.getSession()).data.session.user.id;
    execFileSync(economyScript, [ownerId, '1'], { stdio: 'pipe' });
    await game.connection.start();
    game.plots.till(6, 6, false);
    await game.farm.flush();
    const account = new AccountService({ auth: game.auth, client: game.client, redirectTo: `${config.webOrigin}/`, flush: () => game.farm.flush(), reload: () => {} });
    try {
      assert.deepEqual(await account.linkEmail(email), { ok: true });
      assert.deepEqual(account.getSnapshot(), { kind: 'guest', userId: ownerId, pendingEmail: email });
      assert.deepEqual(await account.recheck(), { ok: true });
      assert.equal(account.getSnapshot().kind, 'guest', '"I confirmed" before the link is opened changes nothing');

      assert.equal((await fetch(await changeLink(email))).status, 200, 'the player opens the mailed link');
      assert.deepEqual(await account.recheck(), { ok: true });
      assert.deepEqual(account.getSnapshot(), { kind: 'member', userId: ownerId, email });
      assert.deepEqual(await account.setPassword('meadow-42'), { ok: true });
    } finally {
      account.dispose();
    }
  } finally {
    game.close();
  }

  const fresh = device();
  try {
    assert.equal((await fresh.auth.signInWithPassword(email, 'meadow-42')).ok, true);
    await fresh.connection.start();
    assert.equal(fresh.status.getSnapshot().ownerId, ownerId, 'the guest farm is now the member farm');
    assert.ok(plotKeys(fresh).includes('6_6'), 'with what the guest did');
  } finally {
    fresh.close();
  }
});

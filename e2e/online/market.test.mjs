// A sale through the server's market whose answer never comes back in time: the sale stays unresolved (the
// bag and gold untouched, the panel says so), and the next press sends the same request again; the server,
// which made the sale the first time, answers it as a repeat and pays once.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { randomUUID } from 'node:crypto';
import { fileURLToPath } from 'node:url';
import WebSocket from 'ws';

const { createBackendClient, AuthService, MemoryStorage, SyncStatusStore, WorldAuthority, createFarmProgram, onlineConnector, FarmConnection, MarketStore, marketFarm, marketServer, systemScheduler } =
  await import(process.env.QM_ONLINE_BUNDLE);

const config = { origin: process.env.QM_GATEWAY_URL, publicKey: process.env.QM_PUBLIC_KEY, webOrigin: process.env.QM_GATEWAY_URL };
const quiet = { warn: () => {}, error: () => {} };
const economyScript = fileURLToPath(new URL('./economy.sh', import.meta.url));
/** How long the market waits for a sale here; the lost answer arrives well after it, then the line drops. */
const SALE_TIMEOUT_MS = 400;

/** The network in front of the gateway: the next `market_sell` reaches the server, its answer is held past the time-out and lost. */
function network() {
  const net = {
    loseSellAnswers: 0,
    sells: [],
    lost: Promise.resolve(),
    async fetch(input, init) {
      const url = String(input instanceof Request ? input.url : input);
      const sell = url.endsWith('/rest/v1/rpc/market_sell');
      if (sell) net.sells.push(JSON.parse(init.body));
      const response = await fetch(input, init);
      if (sell && net.loseSellAnswers > 0) {
        net.loseSellAnswers--;
        await response.text();
        let dropped;
        net.lost = new Promise((resolve) => (dropped = resolve));
        await new Promise((resolve) => setTimeout(resolve, SALE_TIMEOUT_MS * 3));
        dropped();
        throw new TypeError('network connection lost');
      }
      return response;
    },
  };
  return net;
}

test('a sale that timed out after it was sent is recovered by the next press and paid once', async () => {
  const net = network();
  const storage = new MemoryStorage();
  const client = createBackendClient(config, { storage, fetch: net.fetch, onGameClosed: () => {}, realtimeTransport: WebSocket });
  const auth = new AuthService({ client, config, local: storage, session: new MemoryStorage() });
  const status = new SyncStatusStore();
  const program = createFarmProgram({ storage, message: () => {}, logger: quiet });
  const connector = onlineConnector({ client, config, ownerId: () => auth.ensureOwnerId(), status, storage, world: new WorldAuthority(), fetch: net.fetch, logger: quiet });
  const connection = new FarmConnection({ farm: program.farm, status, connector, logger: quiet });
  try {
    assert.deepEqual(await auth.createAccount(`seller${process.pid}@example.com`, 'secret12', 'secret12'), { ok: true });
    const { data } = await client.auth.getSession();
    // this farm saves its own bag, so the rice can be put in it and saved
    execFileSync(economyScript, [data.session.user.id, '1'], { stdio: 'pipe' });
    await connection.start();
    assert.equal(status.getSnapshot().mode, 'online', status.getSnapshot().detail);
    program.game.addItem('rice', 10);
    await program.farm.flush();
    assert.equal(status.getSnapshot().save, 'saved', status.getSnapshot().detail);

    const sync = () => program.farm.state.online;
    const market = new MarketStore({
      farm: marketFarm({ farm: program.farm, game: program.game, skills: program.skills, reload: () => sync().reload() }),
      scheduler: systemScheduler,
      storage: null,
      server: marketServer((procedure, args) => client.rpc(procedure, args), sync),
      newRequestId: () => randomUUID(),
      logger: quiet,
      timeoutMs: SALE_TIMEOUT_MS,
    });
    market.configure('server');
    await market.refresh();
    const riceSlot = () => program.game.getState().inventory.findIndex((s) => s?.itemId === 'rice');
    const rice = () => program.game.getState().inventory.reduce((n, s) => n + (s?.itemId === 'rice' ? s.quantity : 0), 0);
    const gold = program.game.getState().gold;
    const quote = market.quote('rice', 4);

    // the press: the server sells, the answer is late and then lost
    net.loseSellAnswers = 1;
    assert.deepEqual(await market.sell(riceSlot(), 4, quote.payout), { result: 'unavailable', reason: 'network' });
    assert.equal(market.getSnapshot().availability, 'unresolved');
    assert.deepEqual([rice(), program.game.getState().gold], [10, gold], 'nothing assumed sold before the server answers');
    await net.lost;

    // the next press asks about that sale under its request id, not a new one
    const recovered = await market.sell(riceSlot(), 1);
    assert.equal(recovered.result, 'sold', JSON.stringify(recovered));
    assert.equal(recovered.recovered, true);
    assert.deepEqual([recovered.quantity, recovered.payout], [4, quote.payout]);
    assert.equal(net.sells.length, 2);
    assert.equal(net.sells[1].p_request_id, net.sells[0].p_request_id);
    assert.equal(market.getSnapshot().availability, 'ready');
    // the repeat reloads the farm the server holds: four rice sold, paid once
    await sync().reload();
    assert.deepEqual([rice(), program.game.getState().gold], [6, gold + quote.payout]);
    assert.equal(market.getSnapshot().usage, quote.value);

    // and the market sells on as usual
    const next = await market.sell(riceSlot(), 1);
    assert.equal(next.result, 'sold');
    assert.equal(next.recovered, undefined);
    assert.equal(rice(), 5);
  } finally {
    program.farm.dispose();
    program.clocks.dispose();
    auth.dispose();
  }
});

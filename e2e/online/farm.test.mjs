// The farm's online save loop against the real gateway and PostgreSQL: a guest signs in, saves, another
// device holding the same account saves first, the page-unload keep-alive and its size limit, and a lost
// connection in between writes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import WebSocket from 'ws';

const { createBackendClient, FarmClient, FarmSync, SyncStatusStore, OperationJournal, MemoryStorage, AuthService } = await import(process.env.QM_ONLINE_BUNDLE);

const config = { origin: process.env.QM_GATEWAY_URL, publicKey: process.env.QM_PUBLIC_KEY, webOrigin: process.env.QM_GATEWAY_URL };
const quiet = { warn: () => {}, error: () => {} };
/** The tilled plots: what the assertions compare (the server holds planted plots to their plant records). */
const tilled = (plots) => Object.keys(plots).sort();
const settle = (ms = 50) => new Promise((resolve) => setTimeout(resolve, ms));

/** A network that can be switched off in front of the real gateway. */
function network() {
  const net = { down: false, fetch: (input, init) => (net.down ? Promise.reject(new TypeError('fetch failed')) : fetch(input, init)) };
  return net;
}

/** The farm as the loop sees it: plots, the journal, unsaved marks. */
class TestFarm {
  journal = new OperationJournal();
  isLoaded = false;
  isDirty = false;
  changeCount = 0;
  unsavedSince = null;
  plots = {};
  padding = '';
  messages = [];
  loop = null;
  document() {
    return { plots: { ...this.plots }, inventory: Array(40).fill(null), gold: 500, lastProcessedDay: 0, timeState: {}, house: {}, forest: { note: this.padding }, mine: {}, skills: {}, stamina: {} };
  }
  markSaved() {
    this.setDirty(false);
  }
  markUnsaved() {
    this.setDirty(true);
  }
  setDirty(dirty) {
    if (dirty && !this.isDirty) this.unsavedSince = Date.now();
    if (!dirty) this.unsavedSince = null;
    this.isDirty = dirty;
  }
  adoptLoadedFarm(answer, options) {
    this.journal.enabled = options.authority;
    this.journal.protocol = options.authority && options.protocol >= 2 ? 2 : 1;
    if (options.plots === 'answer') this.plots = { ...(answer.plots ?? {}) };
    if (options.plots === 'empty') this.plots = {};
    this.isLoaded = true;
    this.isDirty = false;
    return true;
  }
  skillSnapshot() {
    return {};
  }
  adoptSkills() {}
  message(text) {
    this.messages.push(text.en);
  }
  play(key) {
    this.plots[key] = { tilled: true, cropId: null };
    this.changeCount++;
    this.setDirty(true);
  }
}

async function device(storage, net = network()) {
  const client = createBackendClient(config, { storage, fetch: net.fetch, onGameClosed: () => {}, realtimeTransport: WebSocket });
  const auth = new AuthService({ client, config, local: storage, session: new MemoryStorage() });
  const ownerId = await auth.ensureOwnerId();
  const farm = new TestFarm();
  const status = new SyncStatusStore();
  const cloud = new FarmClient({ client, config, ownerId, fetch: net.fetch });
  const loop = new FarmSync({ farm, cloud, status, storage, logger: quiet });
  farm.loop = loop;
  await loop.load();
  await loop.flush();
  return { farm, loop, status, cloud, net, storage, auth, ownerId };
}

/** Another device signed in to the same account (its stored session copied). */
function sameAccount(storage) {
  const copy = new MemoryStorage();
  copy.setItem('quillowmeade-auth', storage.getItem('quillowmeade-auth'));
  return copy;
}

test('a guest farm is saved, and a farm written first by another device is loaded instead of overwritten', async () => {
  const first = await device(new MemoryStorage());
  first.farm.play('1_1');
  await first.loop.flush();
  assert.equal(first.status.getSnapshot().save, 'saved', first.status.getSnapshot().detail);
  const second = await device(sameAccount(first.storage));
  assert.deepEqual(tilled(second.farm.plots), ['1_1']);
  second.farm.play('2_2');
  await second.loop.flush();
  first.farm.play('3_3');
  await first.loop.flush();
  await settle();
  assert.deepEqual(first.farm.messages, ['Your farm was updated on another device. The latest save has been loaded.']);
  assert.deepEqual(tilled(first.farm.plots), ['1_1', '2_2']);
  assert.equal(first.loop.revision, second.loop.revision);
  first.farm.play('4_4');
  await first.loop.flush();
  assert.equal(first.status.getSnapshot().save, 'saved');
});

test('the page-unload keep-alive reaches the server below 60,000 characters and is not sent above', async () => {
  const game = await device(new MemoryStorage());
  const revision = game.loop.revision;
  game.farm.padding = 'x'.repeat(60_000);
  game.farm.play('5_5');
  game.loop.pageHide();
  assert.equal(game.loop.revision, revision);
  assert.equal(game.farm.isDirty, true);
  game.farm.padding = '';
  game.loop.pageHide();
  assert.equal(game.loop.revision, revision + 1);
  await settle(300);
  const reloaded = await device(sameAccount(game.storage));
  assert.equal(reloaded.loop.revision, revision + 1);
  assert.deepEqual(tilled(reloaded.farm.plots), ['5_5']);
});

test('a keep-alive that may not have arrived does not make the next save conflict', async () => {
  for (const arrives of [true, false]) {
    const game = await device(new MemoryStorage());
    game.farm.play('6_6');
    game.net.down = !arrives;
    game.loop.pageHide();
    await settle(300);
    game.net.down = false;
    await game.loop.pageShow();
    game.farm.play('7_7');
    await game.loop.flush();
    assert.deepEqual(game.farm.messages, [], `keep-alive arrived: ${arrives}`);
    const again = await device(sameAccount(game.storage));
    assert.deepEqual(tilled(again.farm.plots), ['6_6', '7_7']);
  }
});

test('offline, online, offline: no change is lost', async () => {
  const game = await device(new MemoryStorage());
  game.net.down = true;
  game.farm.play('1_0');
  await game.loop.flush();
  assert.equal(game.status.getSnapshot().save, 'retrying');
  game.farm.play('2_0');
  game.net.down = false;
  await game.loop.flush();
  game.net.down = true;
  game.farm.play('3_0');
  await game.loop.flush();
  game.net.down = false;
  await game.loop.flush();
  assert.equal(game.status.getSnapshot().save, 'saved');
  const again = await device(sameAccount(game.storage));
  assert.deepEqual(tilled(again.farm.plots), ['1_0', '2_0', '3_0']);
  game.loop.stop();
});

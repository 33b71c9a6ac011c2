// The server-kept economy through the real client: a world action's grant taken by a journal write,
// the same request id answered again, a stale revision and a forged document refused.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { signedInClient } from './client.mjs';

const farmDocument = (load, gold, inventory) => ({
  protocol: 2,
  plots: load.plots,
  inventory,
  gold,
  lastProcessedDay: load.lastProcessedDay,
  timeState: load.timeState,
  house: load.house,
  forest: load.forest,
  mine: load.mine,
  skills: load.skills,
  stamina: load.stamina,
});

test('a world grant is taken by a journal write; a repeat answers again; stale and forged writes are refused', async () => {
  const { client: c } = await signedInClient();
  await c.rpc('player_farm_load');
  assert.equal((await c.rpc('test_farm_protocol', { p_protocol: 2 })).error, null);
  const load = (await c.rpc('player_farm_load')).data;
  assert.equal(load.economy.authority, true);

  const act = await c.rpc('world_act', { p_grant: randomUUID(), p_kind: 'weed', p_args: { node: 'weed:weed_1', day: 1, minute: 420 } });
  assert.equal(act.error, null);
  assert.equal(act.data.result, 'granted');
  const fiber = act.data.items.fiber;
  assert.ok(fiber === 1 || fiber === 2);

  const bag = Array(40).fill(null);
  bag[0] = { itemId: 'fiber', quantity: fiber };
  const requestId = randomUUID();
  const ops = [{ k: 'grant', s: act.data.grant, n: 1, g: 0, i: { fiber } }];
  const args = { p_request_id: requestId, p_expected_revision: 0, p_farm: farmDocument(load, 500, bag), p_ops: ops };
  const saved = await c.rpc('player_farm_sync', args);
  assert.equal(saved.error, null);
  assert.deepEqual([saved.data.result, saved.data.revision, saved.data.gold], ['saved', 1, 500]);

  const repeated = await c.rpc('player_farm_sync', args);
  assert.deepEqual([repeated.data.result, repeated.data.revision, repeated.data.repeated], ['saved', 1, true]);

  const stale = await c.rpc('player_farm_sync', { ...args, p_request_id: randomUUID() });
  assert.equal(stale.error.code, 'P0001');
  assert.match(stale.error.message, /revision_conflict/);

  const forged = await c.rpc('player_farm_sync', {
    p_request_id: randomUUID(),
    p_expected_revision: 1,
    p_farm: farmDocument(load, 99999, bag),
    p_ops: [],
  });
  assert.equal(forged.error, null);
  assert.deepEqual([forged.data.result, forged.data.reason, forged.data.revision], ['rejected', 'gold_mismatch', 1]);
  assert.equal((await c.rpc('player_farm_load')).data.revision, 1);
});

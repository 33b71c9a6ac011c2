// The local service starts the gateway again when it dies: auth, REST and realtime come back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { signedInClient, subscribe, waitFor, url, gatewayPid } from './client.mjs';

async function answers() {
  try {
    return (await fetch(`${url}/auth/v1/health`)).status === 200;
  } catch {
    return false;
  }
}

test('a gateway killed by a crash signal is started again and serves auth, REST and realtime', async (t) => {
  for (const signal of ['SIGSEGV', 'SIGKILL']) {
    const before = gatewayPid();
    process.kill(before, signal);
    await waitFor(() => { try { process.kill(before, 0); return false; } catch { return true; } }, 5000, 'the gateway to die');
    let up = false;
    const started = Date.now();
    while (!up && Date.now() - started < 15000) {
      up = (await answers()) && gatewayPid() !== before;
      if (!up) await new Promise((r) => setTimeout(r, 100));
    }
    assert.ok(up, `a new gateway answers after ${signal}`);
  }
  const { client, user } = await signedInClient();
  t.after(() => client.removeAllChannels());
  assert.equal((await client.rpc('player_name_available', { p_name: `Back${Date.now() % 1e6}` })).data, true);
  await subscribe(client.channel(`dm:${user.id}`, { config: { private: true } }));
});

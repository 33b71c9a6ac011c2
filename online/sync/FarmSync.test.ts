import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import WebSocket from 'ws';
import { MemoryStorage } from '../../common/MemoryStorage';
import type { Text } from '../../common/text';
import { OperationJournal } from '../../model/farm/journal';
import { createBackendClient } from '../backend/client';
import type { BackendConfig } from '../backend/config';
import type { LoadOptions } from '../../model/farm/FarmManager';
import { FarmClient, type FarmDocumentWire } from '../backend/farmClient';
import { FakeGateway } from '../testing/fakeGateway';
import { FarmSync, type LoadedFarm, type SyncFarm } from './FarmSync';
import { SYNC_REJECTED_TEXT, SYNC_STUCK_TEXT, SYNC_TEXTS } from './messages';
import { SyncStatusStore } from './SyncStatusStore';

const config: BackendConfig = { origin: 'http://gateway.test', publicKey: 'sb_publishable_test', webOrigin: 'http://web.test' };
const quiet = { warn: () => undefined, error: () => undefined };

/** The farm as the loop sees it: plots and gold, the real journal, dirty marks and change counts. */
class TestFarm implements SyncFarm {
  readonly journal = new OperationJournal();
  isLoaded = false;
  isDirty = false;
  changeCount = 0;
  unsavedSince: number | null = null;
  plots: Record<string, string> = {};
  gold = 500;
  padding = '';
  readonly messages: Text[] = [];
  loads = 0;
  loop: FarmSync | null = null;

  document(): FarmDocumentWire {
    return { plots: { ...this.plots }, inventory: [], gold: this.gold, lastProcessedDay: 0, timeState: {}, house: {}, forest: { note: this.padding }, mine: {}, skills: {}, stamina: {} };
  }
  markSaved(): void {
    this.setDirty(false);
  }
  markUnsaved(): void {
    this.setDirty(true);
  }
  private setDirty(dirty: boolean): void {
    if (dirty && !this.isDirty) this.unsavedSince = Date.now();
    if (!dirty) this.unsavedSince = null;
    this.isDirty = dirty;
  }
  adoptLoadedFarm(answer: LoadedFarm, options: LoadOptions): boolean {
    if (this.loop && options.loop !== this.loop) return false;
    this.loads++;
    this.journal.enabled = options.authority;
    this.journal.protocol = options.authority && options.protocol >= 2 ? 2 : 1;
    if (options.plots === 'answer') this.plots = { ...((answer.plots as Record<string, string>) ?? {}) };
    if (options.plots === 'empty') this.plots = {};
    if (options.bag === 'answer' && typeof answer.gold === 'number') this.gold = answer.gold;
    this.isLoaded = true;
    this.isDirty = false;
    this.unsavedSince = null;
    return true;
  }
  skillSnapshot(): unknown {
    return {};
  }
  adoptSkills(): void {}
  message(text: Text): void {
    this.messages.push(text);
  }
  /** One play step: a plot changes, and gold when given (journaled while the server keeps the economy). */
  play(key: string, crop: string, gold = 0): void {
    this.plots[key] = crop;
    if (gold) this.journal.within({ kind: 'sell', source: 'test' }, () => this.journal.note({ gold: this.gold, inventory: [] }, { gold: this.gold + gold, inventory: [] }));
    this.gold += gold;
    this.changeCount++;
    this.setDirty(true);
    this.loop?.schedule();
  }
}

interface Device {
  farm: TestFarm;
  loop: FarmSync;
  status: SyncStatusStore;
  cloud: FarmClient;
}

async function signIn(gateway: FakeGateway, email: string): Promise<ReturnType<typeof createBackendClient>> {
  const client = createBackendClient(config, { fetch: gateway.fetch, storage: new MemoryStorage(), onGameClosed: () => undefined, realtimeTransport: WebSocket });
  const { error } = await client.auth.signInWithPassword({ email, password: 'secret1' });
  if (error) throw error;
  return client;
}

async function device(gateway: FakeGateway, email = 'ann@example.com'): Promise<Device> {
  const client = await signIn(gateway, email);
  const { data } = await client.auth.getSession();
  const cloud = new FarmClient({ client, config, ownerId: data.session!.user.id, fetch: gateway.fetch });
  const farm = new TestFarm();
  const status = new SyncStatusStore();
  const loop = new FarmSync({ farm, cloud, status, storage: new MemoryStorage(), logger: quiet });
  farm.loop = loop;
  await loop.load();
  await vi.advanceTimersByTimeAsync(0);
  return { farm, loop, status, cloud };
}

function gatewayWithFarm(options: { authority: boolean; revision?: number }): { gateway: FakeGateway; userId: string } {
  const gateway = new FakeGateway();
  const user = gateway.addUser('ann@example.com', 'secret1');
  const farm = gateway.farmOf(user.id);
  farm.authority = options.authority;
  farm.protocol = 2;
  farm.revision = options.revision ?? 3;
  farm.document = { plots: { '1_1': 'rice' }, gold: 800 };
  return { gateway, userId: user.id };
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date('2026-12-01T00:00:00Z'));
});
afterEach(() => {
  vi.useRealTimers();
});

describe('the save schedule', () => {
  it.each([
    { economy: 'plain', authority: false, procedure: 'player_farm_save', interval: 20 },
    { economy: 'journal', authority: true, procedure: 'player_farm_sync', interval: 8 },
  ])('writes a change every second for a minute at $interval s intervals ($economy)', async ({ authority, procedure, interval }) => {
    const { gateway, userId } = gatewayWithFarm({ authority });
    const { farm } = await device(gateway);
    for (let second = 0; second < 60; second++) {
      farm.play(`${second}_0`, 'rice', authority ? 1 : 0);
      await vi.advanceTimersByTimeAsync(1_000);
    }
    expect(gateway.calls(procedure)).toHaveLength(Math.floor(60 / interval));
    await vi.advanceTimersByTimeAsync(5_000);
    expect(Object.keys(gateway.farmOf(userId).document!.plots as object)).toHaveLength(61);
  });

  it('writes a burst once, four seconds after it stops', async () => {
    const { gateway } = gatewayWithFarm({ authority: false });
    const { farm, status } = await device(gateway);
    farm.play('1_2', 'corn');
    await vi.advanceTimersByTimeAsync(2_000);
    farm.play('1_3', 'corn');
    await vi.advanceTimersByTimeAsync(3_999);
    expect(gateway.calls('player_farm_save')).toHaveLength(0);
    expect(status.getSnapshot().save).toBe('unsaved');
    await vi.advanceTimersByTimeAsync(1);
    expect(gateway.calls('player_farm_save')).toHaveLength(1);
    expect(status.getSnapshot()).toMatchObject({ save: 'saved', mode: 'online' });
  });
});

describe('a second device', () => {
  it.each([{ authority: false }, { authority: true }])('a conflict loads the farm the other device saved (server economy: $authority)', async ({ authority }) => {
    const { gateway } = gatewayWithFarm({ authority });
    const first = await device(gateway);
    const second = await device(gateway);
    second.farm.play('5_5', 'pumpkin', authority ? 10 : 0);
    await second.loop.flush();
    first.farm.play('9_9', 'turnip', authority ? 10 : 0);
    await first.loop.flush();
    await vi.advanceTimersByTimeAsync(0);
    expect(first.farm.messages).toContainEqual(SYNC_TEXTS.conflict);
    expect(first.farm.plots).toEqual({ '1_1': 'rice', '5_5': 'pumpkin' });
    expect(first.loop.revision).toBe(second.loop.revision);
    first.farm.play('2_2', 'corn');
    await first.loop.flush();
    expect(first.farm.messages).toHaveLength(1);
    expect(first.status.getSnapshot().save).toBe('saved');
  });
});

describe('the pending write', () => {
  it('is sent again unchanged with the same request id when its answer was lost; the server applies it once', async () => {
    const { gateway, userId } = gatewayWithFarm({ authority: true });
    const { farm, loop, status } = await device(gateway);
    farm.play('3_3', 'rice', 40);
    gateway.loseAnswer.add('player_farm_sync');
    await loop.flush();
    expect(status.getSnapshot().save).toBe('retrying');
    farm.play('4_4', 'corn', 5);
    await vi.advanceTimersByTimeAsync(2_500);
    const [first, again] = gateway.calls('player_farm_sync');
    expect(again!.body).toEqual(first!.body);
    expect(gateway.farmOf(userId).ops).toEqual([{ k: 'sell', s: 'test', n: 1, g: 40, i: {} }]);
    expect(loop.revision).toBe(4);
    await vi.advanceTimersByTimeAsync(2_000);
    const third = gateway.calls('player_farm_sync')[2]!.body as { p_request_id: string; p_ops: unknown[] };
    expect(third.p_request_id).not.toBe((first!.body as { p_request_id: string }).p_request_id);
    expect(third.p_ops).toEqual([{ k: 'sell', s: 'test', n: 1, g: 5, i: {} }]);
    expect(gateway.farmOf(userId)).toMatchObject({ revision: 5 });
    expect(status.getSnapshot().save).toBe('saved');
  });

  it('an unanswered write is aborted after 20 s, retried at 2.5, 5, 10 and 15 s, and shows the overlay after 8 s', async () => {
    const { gateway } = gatewayWithFarm({ authority: true });
    const { farm, loop, status } = await device(gateway);
    farm.play('3_3', 'rice', 40);
    gateway.offline = true;
    void loop.flush();
    await vi.advanceTimersByTimeAsync(0);
    const times: number[] = [];
    const started = Date.now();
    let seen = gateway.calls('player_farm_sync').length;
    for (let step = 0; step < 40; step++) {
      await vi.advanceTimersByTimeAsync(500);
      const now = gateway.calls('player_farm_sync').length;
      if (now > seen) times.push(Date.now() - started);
      seen = now;
      if (Date.now() - started === 8_000) expect(status.getSnapshot().overlay).toBe('disconnected');
    }
    expect(times).toEqual([2_500, 7_500, 17_500]);
    gateway.offline = false;
    await vi.advanceTimersByTimeAsync(15_000);
    expect(status.getSnapshot()).toMatchObject({ save: 'saved', overlay: null });
  });
});

describe('refused writes', () => {
  it('reload the server farm; the third in a row blocks the game', async () => {
    const { gateway } = gatewayWithFarm({ authority: true });
    const { farm, loop, status } = await device(gateway);
    gateway.judge = () => 'gold_mismatch';
    for (let round = 1; round <= 3; round++) {
      farm.play(`${round}_0`, 'rice', 999);
      await loop.flush();
      await vi.advanceTimersByTimeAsync(0);
      expect(farm.plots).toEqual({ '1_1': 'rice' });
      expect(loop.rejections).toBe(round);
    }
    expect(farm.messages).toEqual([SYNC_REJECTED_TEXT, SYNC_REJECTED_TEXT, SYNC_STUCK_TEXT]);
    expect(status.getSnapshot()).toMatchObject({ overlay: 'stuck', detail: 'rejected: gold_mismatch' });
  });

  it('a refusal the server meant (a SQLSTATE) counts as a rejection; a saved write resets the count', async () => {
    const { gateway } = gatewayWithFarm({ authority: true });
    const { farm, loop } = await device(gateway);
    gateway.failNext.set('player_farm_sync', { status: 400, body: { code: '23514', message: 'check violation' } });
    farm.play('1_0', 'rice', 1);
    await loop.flush();
    expect(loop.rejections).toBe(1);
    farm.play('2_0', 'rice', 1);
    await loop.flush();
    expect(loop.rejections).toBe(0);
  });
});

describe('offline, online, offline', () => {
  it('keeps every change made while the server is out of reach', async () => {
    const { gateway, userId } = gatewayWithFarm({ authority: true });
    const { farm, status } = await device(gateway);
    gateway.offline = true;
    farm.play('1_0', 'rice', 10);
    await vi.advanceTimersByTimeAsync(30_000);
    farm.play('2_0', 'corn', 20);
    expect(status.getSnapshot().overlay).toBe('disconnected');
    gateway.offline = false;
    await vi.advanceTimersByTimeAsync(30_000);
    expect(status.getSnapshot()).toMatchObject({ overlay: null, save: 'saved' });
    gateway.offline = true;
    farm.play('3_0', 'turnip', 30);
    await vi.advanceTimersByTimeAsync(30_000);
    gateway.offline = false;
    await vi.advanceTimersByTimeAsync(30_000);
    const server = gateway.farmOf(userId);
    expect(server.document!.plots).toEqual({ '1_1': 'rice', '1_0': 'rice', '2_0': 'corn', '3_0': 'turnip' });
    expect((server.ops as Array<{ g: number }>).reduce((sum, op) => sum + op.g, 0)).toBe(60);
    expect(server.document!.gold).toBe(860);
  });
});

describe('the page-unload keep-alive', () => {
  it.each([{ authority: false }, { authority: true }])('is not sent above 60,000 characters, and the changes stay (server economy: $authority)', async ({ authority }) => {
    const { gateway } = gatewayWithFarm({ authority });
    const { farm, loop } = await device(gateway);
    farm.padding = 'x'.repeat(60_000);
    farm.play('1_0', 'rice', 7);
    loop.pageHide();
    expect(gateway.requests.filter((r) => r.keepalive)).toHaveLength(0);
    expect(farm.isDirty).toBe(true);
    expect(loop.revision).toBe(3);
    if (authority) expect(farm.journal.peek()).toEqual([{ k: 'sell', s: 'test', n: 1, g: 7, i: {} }]);
  });

  it('sends a small farm with the remembered token and counts one revision', async () => {
    const { gateway, userId } = gatewayWithFarm({ authority: true });
    const { farm, loop } = await device(gateway);
    farm.play('1_0', 'rice', 7);
    loop.pageHide();
    await vi.advanceTimersByTimeAsync(0);
    const [sent] = gateway.requests.filter((r) => r.keepalive);
    expect(sent).toMatchObject({ method: 'POST', path: '/rest/v1/rpc/player_farm_sync' });
    expect(sent!.headers).toMatchObject({ apikey: config.publicKey, 'content-type': 'application/json' });
    expect(sent!.headers.authorization).toMatch(/^Bearer ey/);
    expect(loop.revision).toBe(4);
    expect(gateway.farmOf(userId).revision).toBe(4);
    expect(farm.isDirty).toBe(false);
  });

  describe('on return from the back-forward cache', () => {
    it.each([
      { authority: true, arrived: true },
      { authority: true, arrived: false },
      { authority: false, arrived: true },
      { authority: false, arrived: false },
    ])('the next save does not conflict (server economy: $authority, keep-alive arrived: $arrived)', async ({ authority, arrived }) => {
      const { gateway, userId } = gatewayWithFarm({ authority });
      const { farm, loop, status } = await device(gateway);
      farm.play('1_0', 'rice', authority ? 7 : 0);
      gateway.offline = !arrived;
      loop.pageHide();
      await vi.advanceTimersByTimeAsync(0);
      gateway.offline = false;
      await loop.pageShow();
      farm.play('2_0', 'corn');
      await loop.flush();
      await vi.advanceTimersByTimeAsync(0);
      expect(farm.messages).toEqual([]);
      expect(status.getSnapshot().save).toBe('saved');
      const server = gateway.farmOf(userId);
      expect(server.document!.plots).toEqual({ '1_1': 'rice', '1_0': 'rice', '2_0': 'corn' });
      expect(server.revision).toBe(5);
      if (authority) expect(server.ops).toEqual([{ k: 'sell', s: 'test', n: 1, g: 7, i: {} }]);
    });
  });
});

describe('the saved-first gate', () => {
  it('refuses with farm_not_saved while a change cannot be written, and calls with the revision once saved', async () => {
    const { gateway } = gatewayWithFarm({ authority: true });
    const { farm, loop } = await device(gateway);
    farm.play('1_0', 'rice', 1);
    gateway.offline = true;
    const call = vi.fn(async (revision: number) => ({ revision: revision + 1 }));
    await expect(loop.withSavedFarm(call, () => undefined)).rejects.toThrow('farm_not_saved');
    expect(call).not.toHaveBeenCalled();
    gateway.offline = false;
    await vi.advanceTimersByTimeAsync(20_000);
    const adopted = vi.fn();
    await loop.withSavedFarm(call, adopted);
    expect(call).toHaveBeenCalledWith(4);
    expect(adopted).toHaveBeenCalledWith({ revision: 5 });
    expect(loop.revision).toBe(5);
  });

  it('a growth potion goes through the gate: saved first, a fresh request id, the saved revision, the answer\'s revision kept', async () => {
    const { gateway } = gatewayWithFarm({ authority: true });
    const { farm, loop, cloud } = await device(gateway);
    farm.play('1_0', 'rice', 1);
    const potion = vi.spyOn(cloud, 'useGrowthPotion').mockResolvedValue({ revision: 9, reduction: 1 });
    expect(await loop.useGrowthPotion('growth_potion_1', '1_0')).toEqual({ revision: 9, reduction: 1 });
    expect(potion).toHaveBeenCalledWith('growth_potion_1', '1_0', expect.stringMatching(/^[0-9a-f-]{36}$/), 4);
    expect(loop.revision).toBe(9);
    await loop.useGrowthPotion('growth_potion_1', '1_0');
    expect(potion.mock.calls[1]![2]).not.toBe(potion.mock.calls[0]![2]);
  });

  it('a gem purchase goes through the gate under the press\'s own request id', async () => {
    const { gateway } = gatewayWithFarm({ authority: true });
    const { farm, loop, cloud } = await device(gateway);
    farm.play('1_0', 'rice', 1);
    const buy = vi.spyOn(cloud, 'gemsBuyItem').mockResolvedValue({ revision: 7, balance: 20 });
    expect(await loop.buyWithGems('potion_pack', 'req-1')).toEqual({ revision: 7, balance: 20 });
    expect(buy).toHaveBeenCalledWith('potion_pack', 'req-1', 4);
    expect(loop.revision).toBe(7);
  });
});

describe('a new game', () => {
  it('sends only the reset record; a refused reset is remembered and shown', async () => {
    const { gateway, userId } = gatewayWithFarm({ authority: true });
    const { farm, loop } = await device(gateway);
    gateway.judge = (ops) => ((ops as Array<{ k: string }>).some((op) => op.k === 'reset') ? 'reset_too_soon' : null);
    farm.play('1_0', 'rice', 5);
    loop.oweReset();
    await loop.flush();
    expect((gateway.calls('player_farm_sync')[0]!.body as { p_ops: unknown }).p_ops).toEqual([{ k: 'reset', s: '', n: 1, g: 0, i: {} }]);
    expect(loop.resetRefused).toBe(true);
    expect(farm.messages.at(-1)!.en).toBe('You can start a new game once a week. Please try again later.');
    expect(gateway.farmOf(userId).revision).toBe(3);
  });
});

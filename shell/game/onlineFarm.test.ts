import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import WebSocket from 'ws';
import { MemoryStorage } from '../../common/MemoryStorage';
import { systemScheduler } from '../../common/timers';
import { createClocks, type Clocks } from '../../model/clock/clocks';
import { FoodBuffStore } from '../../model/crafting/FoodBuffStore';
import { StaminaStore } from '../../model/energy/StaminaStore';
import { PlotStore } from '../../model/farming/PlotStore';
import { FarmManager } from '../../model/farm/FarmManager';
import { OperationJournal } from '../../model/farm/journal';
import { GameStore } from '../../model/GameStore';
import { HouseStorage } from '../../model/inventory/HouseStorage';
import { SkillStore } from '../../model/skills/SkillStore';
import { AuthService } from '../auth/AuthService';
import { createBackendClient } from '../../online/backend/client';
import type { BackendConfig } from '../../online/backend/config';
import { FakeGateway } from '../../online/testing/fakeGateway';
import { NO_BACKEND_DETAIL, onlineConnector, watchAccount } from '../../online/sync/connect';
import { FarmConnection } from '../../online/sync/FarmConnection';
import { SyncStatusStore } from '../../online/sync/SyncStatusStore';

const config: BackendConfig = { origin: 'http://gateway.test', publicKey: 'sb_publishable_test', webOrigin: 'http://web.test' };
const quiet = { warn: () => undefined, error: () => undefined };

interface Program {
  farm: FarmManager;
  connection: FarmConnection;
  plots: PlotStore;
  game: GameStore;
  status: SyncStatusStore;
  auth: AuthService;
  clocks: Clocks;
  client: ReturnType<typeof createBackendClient>;
}

const programs: Program[] = [];

/** The game on one device profile: the real farm stores and manager, the sign-in service, the online loop. */
function program(gateway: FakeGateway, storage = new MemoryStorage()): Program {
  const client = createBackendClient(config, { fetch: gateway.fetch, storage, onGameClosed: () => undefined, realtimeTransport: WebSocket });
  const auth = new AuthService({ client, config, local: storage, session: new MemoryStorage() });
  const status = new SyncStatusStore();
  const clocks = createClocks(systemScheduler);
  const journal = new OperationJournal();
  const skills = new SkillStore((descriptor) => journal.event(descriptor));
  const game = new GameStore({ storage });
  const plots = new PlotStore();
  const farm = new FarmManager({
    game,
    clock: clocks.farmClock,
    calendar: clocks.gameCalendar,
    plots,
    stamina: new StaminaStore(),
    skills,
    house: new HouseStorage(),
    foodBuff: new FoodBuffStore(),
    journal,
    scheduler: systemScheduler,
    storage,
    logger: quiet,
  });
  const connection = new FarmConnection({ farm, status, connector: onlineConnector({ client, config, ownerId: () => auth.ensureOwnerId(), status, storage, logger: quiet }), logger: quiet });
  const built = { farm, connection, plots, game, status, auth, clocks, client };
  programs.push(built);
  return built;
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date('2026-12-01T03:00:00Z'));
});
afterEach(() => {
  for (const built of programs.splice(0)) {
    built.farm.dispose();
    built.clocks.dispose();
    built.auth.dispose();
  }
  vi.useRealTimers();
});

describe('the farm manager online', () => {
  it.each([{ authority: false }, { authority: true }])(
    'a member plays, closes the program, signs in on a fresh profile and finds the same farm (server economy: $authority)',
    async ({ authority }) => {
      const gateway = new FakeGateway();
      const ann = gateway.addUser('ann@example.com', 'secret1');
      gateway.farmOf(ann.id).authority = authority;
      gateway.farmOf(ann.id).protocol = 2;

      const first = program(gateway);
      await first.auth.signInWithPassword('ann@example.com', 'secret1');
      await first.connection.start();
            expect(first.status.getSnapshot()).toMatchObject({ mode: 'online', ownerId: ann.id });
      first.plots.till(4, 5, false);
      first.plots.water(4, 5);
      const gold = first.game.getState().gold;
      await vi.advanceTimersByTimeAsync(25_000);
      expect(first.status.getSnapshot().save).toBe('saved');
      expect(gateway.farmOf(ann.id).revision).toBeGreaterThanOrEqual(2);

      const second = program(gateway);
      await second.auth.signInWithPassword('ann@example.com', 'secret1');
      await second.connection.start();
      expect(second.farm.get(4, 5)).toMatchObject({ isWatered: true });
      expect(second.game.getState().gold).toBe(gold);
      second.plots.till(6, 6, false);
      await vi.advanceTimersByTimeAsync(25_000);
      expect(second.status.getSnapshot()).toMatchObject({ save: 'saved', detail: null });
    },
  );

  it('without a backend the farm lives on the device with the reason as detail', async () => {
    const storage = new MemoryStorage();
    const status = new SyncStatusStore();
    const clocks = createClocks(systemScheduler);
    const journal = new OperationJournal();
    const farm = new FarmManager({
      game: new GameStore({ storage }),
      clock: clocks.farmClock,
      calendar: clocks.gameCalendar,
      plots: new PlotStore(),
      stamina: new StaminaStore(),
      skills: new SkillStore(),
      house: new HouseStorage(),
      foodBuff: new FoodBuffStore(),
      journal,
      scheduler: systemScheduler,
      storage,
      logger: quiet,
    });
    const connection = new FarmConnection({ farm, status, connector: onlineConnector({ client: null, config: null, ownerId: async () => 'x', status, storage }), logger: quiet });
    await connection.start();
    expect(farm.isLoaded).toBe(true);
    expect(status.getSnapshot()).toMatchObject({ mode: 'offline', save: 'local', detail: NO_BACKEND_DETAIL });
    farm.dispose();
    clocks.dispose();
  });

  it('reconnects for the new account when another player signs in', async () => {
    const gateway = new FakeGateway();
    gateway.addUser('ann@example.com', 'secret1');
    const bob = gateway.addUser('bob@example.com', 'secret1');
    const game = program(gateway);
    await game.auth.signInWithPassword('ann@example.com', 'secret1');
    await game.connection.start();
    const stop = watchAccount(game.client, game.connection, game.status);
    await game.auth.signInWithPassword('bob@example.com', 'secret1');
    await vi.advanceTimersByTimeAsync(10);
    expect(game.status.getSnapshot()).toMatchObject({ mode: 'online', ownerId: bob.id });
    expect(game.farm.isLoaded).toBe(true);
    stop();
  });

  it('signing out saves the farm first, then stops it without making a guest account', async () => {
    const gateway = new FakeGateway();
    const ann = gateway.addUser('ann@example.com', 'secret1');
    const game = program(gateway);
    await game.auth.signInWithPassword('ann@example.com', 'secret1');
    await game.connection.start();
    const stops = [watchAccount(game.client, game.connection, game.status), game.auth.saveBeforeSignOut(() => game.farm.flush())];
    await vi.advanceTimersByTimeAsync(25_000);
    const revision = gateway.farmOf(ann.id).revision;
    game.plots.till(2, 3, false);
    expect(await game.auth.signOut()).toEqual({ ok: true });
    await vi.advanceTimersByTimeAsync(10);
    expect(gateway.farmOf(ann.id).revision).toBe(revision + 1);
    expect(game.farm.isLoaded).toBe(false);
    expect(game.status.getSnapshot().mode).toBe('connecting');
    expect(gateway.requests.filter((r) => r.path.startsWith('/auth/v1/signup'))).toEqual([]);
    for (const stop of stops) stop();
  });
});

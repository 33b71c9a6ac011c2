import { afterEach, describe, expect, it } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import type { Scheduler } from '../../common/timers';
import { OFFLINE_FARM_KEY, OFFLINE_SAVE_DELAY_MS } from '../../model/farm/deviceSave';
import { createFarmProgram, type FarmProgram } from '../../model/farm/program';
import { FarmConnection, type OnlineConnector } from './FarmConnection';
import { SyncStatusStore } from './SyncStatusStore';

/** Timers that run only when the test moves time. */
function manualScheduler(): Scheduler & { advance(ms: number): void } {
  let now = Date.UTC(2026, 5, 1);
  let nextId = 1;
  const timers = new Map<number, { at: number; callback: () => void }>();
  return {
    now: () => now,
    setTimeout(callback, ms) {
      timers.set(nextId, { at: now + ms, callback });
      return nextId++;
    },
    clearTimeout: (handle) => void timers.delete(handle as number),
    setInterval: () => 0,
    clearInterval: () => {},
    advance(ms) {
      now += ms;
      for (const [id, timer] of [...timers].sort((a, b) => a[1].at - b[1].at)) {
        if (timer.at > now) continue;
        timers.delete(id);
        timer.callback();
      }
    },
  };
}

const programs: FarmProgram[] = [];
afterEach(() => {
  for (const program of programs.splice(0)) {
    program.farm.dispose();
    program.clocks.dispose();
  }
});

function rig(storage = new MemoryStorage(), connector: OnlineConnector | null = null) {
  const scheduler = manualScheduler();
  const program = createFarmProgram({ storage, scheduler, regrowth: () => [], logger: { warn: () => {}, error: () => {} } });
  programs.push(program);
  const status = new SyncStatusStore();
  const connection = new FarmConnection({ farm: program.farm, status, connector, logger: { warn: () => {}, error: () => {} } });
  return { ...program, storage, scheduler, status, connection };
}

describe('the farm connection', () => {
  it('goes on the device with the reason when the backend cannot be reached, and plays the device copy', async () => {
    const storage = new MemoryStorage();
    storage.setItem(OFFLINE_FARM_KEY, JSON.stringify({ '3_4': { tilled: true, watered: true, cropId: 'rice', daysGrown: 1 } }));
    const r = rig(storage, () => Promise.reject(new Error('network down')));
    const modes: string[] = [];
    r.status.subscribe(() => modes.push(r.status.getSnapshot().mode));
    const starting = r.connection.start();
    expect(r.connection.start()).toBe(starting);
    await starting;
    expect(modes.at(-1)).toBe('offline');
    expect(r.status.getSnapshot()).toMatchObject({ mode: 'offline', save: 'local', detail: 'network down' });
    expect(r.farm.get(3, 4)).toMatchObject({ cropId: 'rice', daysGrown: 1 });
  });

  it('the device loop\'s writes are the save status; a retired farm is connecting again', async () => {
    const r = rig();
    await r.connection.start();
    expect(r.status.getSnapshot()).toMatchObject({ mode: 'offline', save: 'local', detail: null, lastSavedAt: null });
    r.farm.forest.fell('pine_8');
    r.scheduler.advance(OFFLINE_SAVE_DELAY_MS);
    expect(r.storage.getItem(OFFLINE_FARM_KEY)).not.toBeNull();
    expect(r.status.getSnapshot()).toMatchObject({ mode: 'offline', save: 'local', lastSavedAt: r.scheduler.now() });

    r.connection.retire();
    expect(r.farm.isLoaded).toBe(false);
    expect(r.status.getSnapshot().mode).toBe('connecting');
  });
});

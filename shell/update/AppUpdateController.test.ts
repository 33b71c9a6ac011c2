import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { ManualScheduler } from '../title/testScheduler';
import { AppUpdateController, REQUIRED_VERSION_KEY, failureKind, type UpdateHost } from './AppUpdateController';
import { compareAppVersions } from './appVersion';
import { failureMessage } from './texts';

const HOUR = 60 * 60 * 1000;

/** The host's three commands and its progress event, answered by the test. */
class FakeHost implements UpdateHost {
  answers: Record<string, () => unknown> = {};
  calls: string[] = [];
  progress: ((payload: unknown) => void) | null = null;
  invoke<T>(command: string): Promise<T> {
    this.calls.push(command);
    try {
      return Promise.resolve(this.answers[command]?.() as T);
    } catch (error) {
      return Promise.reject(error as Error);
    }
  }
  listen(_event: string, handler: (payload: unknown) => void) {
    this.progress = handler;
    return Promise.resolve(() => {
      this.progress = null;
      return Promise.resolve();
    });
  }
}

const available = (extra: Record<string, unknown> = {}) => ({
  state: 'available',
  current: '1.0.9',
  version: '1.1.0',
  notes: 'Winter',
  date: '2026-12-16',
  minClientVersion: '1.1.0',
  policy: 'verified',
  ...extra,
});

function setup(storage = new MemoryStorage(), scheduler = new ManualScheduler()) {
  const host = new FakeHost();
  let online = true;
  const controller = new AppUpdateController({ currentVersion: '1.0.9', host, storage, scheduler, online: () => online });
  return { host, storage, scheduler, controller, setOnline: (value: boolean) => (online = value) };
}

describe('AppUpdateController', () => {
  it('a verified minimum version blocks play, survives a restart offline, and expires after 72 hours', async () => {
    const { host, storage, scheduler, controller } = setup();
    host.answers.app_update_check = () => available();
    await controller.check();
    expect(controller.getSnapshot().status).toMatchObject({ state: 'available', release: { mandatory: true, minClientVersion: '1.1.0' } });
    expect(controller.primaryAction()).toMatchObject({ kind: 'update', release: { version: '1.1.0' } });
    expect(JSON.parse(storage.getItem(REQUIRED_VERSION_KEY)!)).toEqual({ version: '1.1.0', confirmedAt: scheduler.now() });

    const restarted = setup(storage, scheduler);
    restarted.setOnline(false);
    await restarted.controller.check();
    expect(restarted.controller.primaryAction()).toEqual({ kind: 'recheck', reason: 'offline' });
    scheduler.advance(72 * HOUR - 1);
    expect(restarted.controller.blocksPlay()).toBe(true);
    scheduler.advance(1);
    expect(restarted.controller.primaryAction()).toEqual({ kind: 'play' });
  });

  it('an invalid policy or a stored requirement already met is optional', async () => {
    const { host, controller, storage } = setup();
    host.answers.app_update_check = () => available({ policy: 'invalid' });
    await controller.check();
    expect(controller.getSnapshot().status).toMatchObject({ state: 'available', release: { mandatory: false, minClientVersion: null } });
    expect(controller.primaryAction()).toEqual({ kind: 'play' });
    expect(storage.getItem(REQUIRED_VERSION_KEY)).toBeNull();

    storage.setItem(REQUIRED_VERSION_KEY, JSON.stringify({ version: '1.0.9', confirmedAt: 0 }));
    setup(storage);
    expect(storage.getItem(REQUIRED_VERSION_KEY)).toBeNull();
    storage.setItem(REQUIRED_VERSION_KEY, '{"version":"soon"}');
    setup(storage);
    expect(storage.getItem(REQUIRED_VERSION_KEY)).toBeNull();
  });

  it('a version not above the running one is bad update information', async () => {
    const { host, controller } = setup();
    host.answers.app_update_check = () => available({ version: '1.0.9' });
    await controller.check();
    expect(controller.getSnapshot().status).toEqual({ state: 'failed', kind: 'manifest', during: 'check', release: null });
    expect(failureMessage('manifest').en).toBe('The update information is not valid');
  });

  it('follows the download, and a cancel returns to available without a failure', async () => {
    const { host, controller } = setup();
    host.answers.app_update_check = () => available();
    await controller.check();
    const seen: unknown[] = [];
    host.answers.app_update_install = () => {
      host.progress!({ phase: 'downloading', downloaded: 250, total: 1000 });
      seen.push(controller.primaryAction());
      host.progress!({ phase: 'verifying' });
      seen.push(controller.getSnapshot().status.state);
      throw 'cancelled: the download was stopped';
    };
    await controller.install();
    expect(seen).toEqual([{ kind: 'updating', phase: 'downloading', percent: 25 }, 'verifying']);
    expect(controller.getSnapshot().status).toMatchObject({ state: 'available' });
    expect(host.progress).toBeNull();
  });

  it('a signature failure cannot be retried; with a requirement the big button checks again', async () => {
    const { host, controller } = setup();
    host.answers.app_update_check = () => available();
    await controller.check();
    host.answers.app_update_install = () => {
      throw 'signature: the signature does not match';
    };
    await controller.install();
    expect(controller.getSnapshot().status).toMatchObject({ state: 'failed', kind: 'signature', during: 'install' });
    expect(controller.primaryAction()).toEqual({ kind: 'recheck', reason: 'refused' });
    host.answers.app_update_install = () => {
      throw 'network: connection reset';
    };
    host.answers.app_update_check = () => available();
    await controller.check();
    await controller.install();
    expect(controller.primaryAction()).toMatchObject({ kind: 'update' });
    await controller.retry();
    expect(host.calls.filter((c) => c === 'app_update_install')).toHaveLength(3);
  });

  it('tells a new program that did not start and was put back from any other install failure', async () => {
    const { host, controller } = setup();
    host.answers.app_update_check = () => available({ minClientVersion: null });
    await controller.check();
    const failures: [string, boolean][] = [
      ['install: version 1.1.0 did not start; the previous version was restored', true],
      ['install: could not rename the program', false],
      ['download: the previous version was restored', false],
    ];
    for (const [error, rolledBack] of failures) {
      host.answers.app_update_install = () => {
        throw error;
      };
      await controller.install();
      const status = controller.getSnapshot().status;
      expect(status.state === 'failed' && status.rolledBack === true, error).toBe(rolledBack);
      expect(controller.primaryAction(), error).toEqual({ kind: 'play' });
    }
  });

  it('reads failure kinds from host error texts', () => {
    expect(failureKind('busy: an update is being installed')).toBe('busy');
    expect(failureKind(' timeout : slow')).toBe('timeout');
    expect(failureKind('unsupported-platform: none')).toBe('unsupported-platform');
    expect(failureKind('no colon at all')).toBe('unknown');
    expect(compareAppVersions('v1.2.0', '1.2.0-rc.1')).toBe(1);
    expect(() => compareAppVersions('1.2', '1.2.0')).toThrow('not a version: 1.2');
  });
});

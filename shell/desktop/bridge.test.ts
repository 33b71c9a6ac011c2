import { afterEach, describe, expect, it, vi } from 'vitest';
import { NO_HOST, errorKind, invoke, listen } from './bridge';

describe('errorKind', () => {
  it.each([
    ['refused: not a URL', 'refused'],
    ['busy: an update is being installed', 'busy'],
    ['http 404', 'http 404'],
    ['timeout', 'timeout'],
    ['', ''],
  ])('classifies %j as %j', (error, kind) => {
    expect(errorKind(error)).toBe(kind);
  });

  it('reads the message of an Error', () => {
    expect(errorKind(new Error('cancelled: the download was stopped'))).toBe('cancelled');
  });
});

describe('bridge outside the desktop host', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('rejects calls with the no-host error when nothing was injected', async () => {
    vi.stubGlobal('window', {});
    await expect(invoke('desktop_info')).rejects.toBe(NO_HOST);
    await expect(listen('window-minimized', () => {})).rejects.toBe(NO_HOST);
  });

  it('passes the command, arguments and host errors through unchanged', async () => {
    const host = { invoke: vi.fn().mockRejectedValue('refused: not a URL'), listen: vi.fn() };
    vi.stubGlobal('window', { __QUILLOWMEADE_BRIDGE__: host });
    await expect(invoke('open_external', { url: 'nope' })).rejects.toBe('refused: not a URL');
    expect(host.invoke).toHaveBeenCalledWith('open_external', { url: 'nope' });
  });
});

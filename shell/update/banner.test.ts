import { describe, expect, it } from 'vitest';
import type { AppUpdateSnapshot, PrimaryAction, Release, Requirement, UpdateStatus } from './AppUpdateController';
import { latestVersion, panelStatus, primaryButton, updateBanner } from './banner';

const release: Release = { version: '1.1.0', notes: 'Snow on the farm\nWarmer coats', date: '2026-12-16T09:00:00Z', minClientVersion: null, mandatory: false };
const required: Requirement = { version: '1.1.0', confirmedAt: 0 };
const snap = (status: UpdateStatus): AppUpdateSnapshot => ({ currentVersion: '1.0.9', status, requirement: null, lastCheckedAt: null });

describe('update banner', () => {
  it('shows what the update needs, in both languages, with the button a player may press', () => {
    const cases: [string, UpdateStatus, Requirement | null, null | { tone: string; en: string; th: string; button: string | null }][] = [
      ['up to date', { state: 'up-to-date', checkedAt: 1 }, null, null],
      ['a failed check without a requirement', { state: 'failed', kind: 'network', during: 'check', release: null }, null, null],
      ['optional', { state: 'available', release }, null, {
        tone: 'amber', button: 'update',
        en: 'Version 1.1.0 is available (you have 1.0.9). Play on, or update now',
        th: 'มีเวอร์ชันใหม่ 1.1.0 (ตอนนี้ 1.0.9) เล่นต่อได้ หรืออัปเดตเลย',
      }],
      ['required', { state: 'available', release }, required, {
        tone: 'red', button: null, en: 'Please update the game before playing', th: 'กรุณาอัปเดตเกมก่อนเข้าเล่น',
      }],
      ['verifying', { state: 'verifying', release }, null, {
        tone: 'amber', button: null, en: 'Verifying the update’s signature…', th: 'กำลังตรวจสอบลายเซ็นของอัปเดต…',
      }],
      ['a bad signature cannot be retried', { state: 'failed', kind: 'signature', during: 'install', release }, null, {
        tone: 'red', button: null, en: 'The update’s signature is not valid, so it was not installed', th: 'ลายเซ็นของอัปเดตไม่ถูกต้อง จึงไม่ติดตั้ง',
      }],
      ['a lost connection can', { state: 'failed', kind: 'network', during: 'install', release }, null, {
        tone: 'red', button: 'retry', en: 'The update server could not be reached', th: 'เชื่อมต่อเซิร์ฟเวอร์อัปเดตไม่ได้',
      }],
      ['required and failed: the big button retries', { state: 'failed', kind: 'download', during: 'install', release }, required, {
        tone: 'red', button: null,
        en: 'Please update the game before playing · The update file could not be downloaded',
        th: 'กรุณาอัปเดตเกมก่อนเข้าเล่น · ดาวน์โหลดไฟล์อัปเดตไม่ได้',
      }],
      ['required while offline', { state: 'offline' }, required, {
        tone: 'red', button: null,
        en: 'Please update the game before playing · You are offline: connect, then check again',
        th: 'กรุณาอัปเดตเกมก่อนเข้าเล่น · ออฟไลน์อยู่ เชื่อมต่ออินเทอร์เน็ตแล้วกดตรวจสอบอีกครั้ง',
      }],
    ];
    for (const [name, status, inForce, want] of cases) {
      const banner = updateBanner(snap(status), inForce);
      expect(banner && { tone: banner.tone, en: banner.main.en, th: banner.main.th, button: banner.button }, name).toEqual(want);
    }
    const putBack = updateBanner(snap({ state: 'failed', kind: 'install', during: 'install', release, rolledBack: true }), null)!;
    expect([putBack.main.th, putBack.button]).toEqual(['เวอร์ชัน 1.1.0 เปิดไม่ขึ้น จึงกลับไปใช้เวอร์ชันเดิมแล้ว', 'retry']);
    const withRequirement = updateBanner(snap({ state: 'available', release }), required)!;
    expect(withRequirement.requirement?.en).toBe('Installed 1.0.9 · required 1.1.0 or newer');
    expect(withRequirement.notes).toEqual({ title: { th: 'มีอะไรใหม่ในเวอร์ชัน 1.1.0 · 2026-12-16', en: 'What’s new in 1.1.0 · 2026-12-16' }, body: release.notes });
  });

  it('follows the download with its bytes, and pulses when the total is unknown', () => {
    const known = updateBanner(snap({ state: 'downloading', release, downloaded: 1_048_576, total: 4_194_304 }), null)!;
    expect([known.main.en, known.progress, known.button]).toEqual(['Downloading version 1.1.0', { amounts: '1.0 MB / 4.0 MB (25%)', percent: 25 }, 'cancel']);
    const unknown = updateBanner(snap({ state: 'downloading', release, downloaded: 2048, total: null }), null)!;
    expect(unknown.progress).toEqual({ amounts: '2.0 KB', percent: null });
  });
});

describe('big button and App updates panel', () => {
  it('labels the big button for each primary action', () => {
    const cases: [PrimaryAction, boolean, { en: string; disabled: boolean; does: string | null }][] = [
      [{ kind: 'play' }, true, { en: 'PLAY', disabled: false, does: 'play' }],
      [{ kind: 'play' }, false, { en: 'PLAY', disabled: true, does: 'play' }],
      [{ kind: 'update', release }, false, { en: 'Update now', disabled: false, does: 'install' }],
      [{ kind: 'updating', phase: 'downloading', percent: 42 }, true, { en: 'Updating 42%', disabled: true, does: null }],
      [{ kind: 'updating', phase: 'downloading', percent: null }, true, { en: 'Updating…', disabled: true, does: null }],
      [{ kind: 'updating', phase: 'installing', percent: null }, true, { en: 'Installing…', disabled: true, does: null }],
      [{ kind: 'recheck', reason: 'offline' }, true, { en: 'Check again', disabled: false, does: 'check' }],
      [{ kind: 'recheck', reason: 'checking' }, true, { en: 'Checking…', disabled: true, does: null }],
    ];
    for (const [action, playable, want] of cases) {
      const button = primaryButton(action, playable);
      expect({ en: button.label.en, disabled: button.disabled, does: button.does }, JSON.stringify(action)).toEqual(want);
    }
  });

  it('names the latest version and the status, a program put back included', () => {
    expect(latestVersion(snap({ state: 'up-to-date', checkedAt: 1 }))).toBe('1.0.9');
    expect(latestVersion(snap({ state: 'available', release }))).toBe('1.1.0');
    expect(latestVersion(snap({ state: 'offline' }))).toBe('—');
    expect(panelStatus(snap({ state: 'failed', kind: 'install', during: 'install', release, rolledBack: true })).en).toBe(
      'Version 1.1.0 did not start, so the previous version was put back',
    );
    expect(panelStatus(snap({ state: 'failed', kind: 'install', during: 'install', release })).en).toBe('The update could not be started');
    expect(panelStatus(snap({ state: 'available', release })).th).toBe('มีเวอร์ชัน 1.1.0');
  });
});

import { describe, expect, it } from 'vitest';
import type { ContentSnapshot, ContentStatus, Playable } from '../content/ContentController';
import { contentLine, filesState } from './contentLine';

const NOW = 1_000_000;
const snap = (status: ContentStatus, playable: Playable = { source: 'builtin' }, downloadedBytes = 0): ContentSnapshot => ({
  status,
  playable,
  resolver: null,
  downloadedBytes,
  lastCheckedAt: null,
});
const verified: Playable = { source: 'verified', version: '2026.12.3' };

describe('content status bar', () => {
  it('words each state with its tone, link and bar, in both languages', () => {
    const cases: [string, ContentSnapshot | null, { tone: string; en: string; th: string; action: string | null; bar: string; ready?: boolean }][] = [
      ['no delivery in this build', null, { tone: 'warn', en: 'Offline: using the files installed with the game', th: 'ออฟไลน์: ใช้ไฟล์ที่ติดตั้งมากับเกม', action: null, bar: '100' }],
      ['idle', snap({ state: 'idle' }), { tone: 'warn', en: 'Ready to check for updates', th: 'พร้อมตรวจสอบอัปเดต', action: 'recheck', bar: '0' }],
      ['checking', snap({ state: 'checking', retry: false }), { tone: 'busy', en: 'Checking for updates…', th: 'กำลังตรวจสอบอัปเดต…', action: null, bar: 'pulse' }],
      ['checking again', snap({ state: 'checking', retry: true }), { tone: 'busy', en: 'Retrying: checking for updates…', th: 'กำลังลองใหม่: ตรวจสอบอัปเดต…', action: null, bar: 'pulse' }],
      ['verifying', snap({ state: 'verifying' }), { tone: 'busy', en: 'Verifying files…', th: 'กำลังตรวจสอบความถูกต้องของไฟล์…', action: null, bar: 'pulse' }],
      ['applying', snap({ state: 'applying' }), { tone: 'busy', en: 'Applying update…', th: 'กำลังติดตั้งอัปเดต…', action: null, bar: 'pulse' }],
      ['ready after an update', snap({ state: 'ready', version: 'v2', source: 'update' }, verified), { tone: 'good', en: 'Update installed. Ready to play', th: 'อัปเดตเสร็จแล้ว พร้อมเล่น', action: 'recheck', bar: '100', ready: true }],
      ['ready from the cache', snap({ state: 'ready', version: 'v2', source: 'cache' }, verified), { tone: 'good', en: 'Up to date. Ready to play', th: 'เกมเวอร์ชันล่าสุดแล้ว พร้อมเล่น', action: 'recheck', bar: '100', ready: true }],
      ['offline on built-in files', snap({ state: 'offline', version: null }), { tone: 'warn', en: 'Offline: using the files installed with the game', th: 'ออฟไลน์: ใช้ไฟล์ที่ติดตั้งมากับเกม', action: 'retry', bar: '0' }],
      ['offline on verified files', snap({ state: 'offline', version: 'v1' }, verified), { tone: 'warn', en: 'Offline: using the verified files on this PC', th: 'ออฟไลน์: ใช้ไฟล์ที่ตรวจสอบแล้วในเครื่อง', action: 'retry', bar: '0' }],
      ['failed, retry in 4.2 s', snap({ state: 'error', kind: 'network', message: 'x', version: null, nextRetryAt: NOW + 4_200 }), { tone: 'bad', en: 'Update failed (using the installed files) · retrying in 5s', th: 'อัปเดตไม่สำเร็จ (ใช้ไฟล์ที่ติดตั้งมากับเกม) · ลองใหม่ใน 5 วิ', action: 'retry', bar: '0' }],
      ['failed for good, keeping a version', snap({ state: 'error', kind: 'integrity', message: 'x', version: '2026.12.3', nextRetryAt: null }, verified), { tone: 'bad', en: 'Update failed (keeping version 2026.12.3)', th: 'อัปเดตไม่สำเร็จ (ใช้เวอร์ชันเดิม 2026.12.3)', action: 'retry', bar: '0' }],
    ];
    for (const [name, snapshot, want] of cases) {
      const line = contentLine(snapshot, NOW);
      const bar = line.bar.kind === 'pulse' ? 'pulse' : String(line.bar.percent);
      expect({ tone: line.tone, en: line.status.en, th: line.status.th, action: line.action, bar, ready: line.ready }, name).toEqual({ ready: false, ...want });
    }
  });

  it('shows bytes, speed and files while downloading, then what the session downloaded; counts down only while a retry waits', () => {
    const downloading = snap({ state: 'downloading', progress: { doneBytes: 1536, totalBytes: 6144, doneFiles: 3, totalFiles: 12 }, bytesPerSecond: 2048 }, null, 1536);
    const line = contentLine(downloading, NOW);
    expect(line.progress).toEqual({ en: '1.5 KB / 6.0 KB (25%) · 2.0 KB/s · 3/12 files', th: '1.5 KB / 6.0 KB (25%) · 2.0 KB/s · 3/12 ไฟล์' });
    expect(line.bar).toEqual({ kind: 'fill', percent: 25 });
    const settling = snap({ state: 'downloading', progress: { doneBytes: 0, totalBytes: 0, doneFiles: 0, totalFiles: 0 }, bytesPerSecond: null });
    expect(contentLine(settling, NOW).progress?.en).toBe('0 B / 0 B (0%) · —/s · 0/0 files');

    const done = snap({ state: 'ready', version: 'v2', source: 'update' }, verified, 5_000_000);
    expect(contentLine(done, NOW).progress).toEqual({ en: 'Downloaded this session: 4.8 MB', th: 'ดาวน์โหลดรอบนี้ 4.8 MB' });
    expect(contentLine(snap({ state: 'idle' }), NOW).progress).toBeNull();

    const waiting = snap({ state: 'error', kind: 'network', message: 'x', version: null, nextRetryAt: NOW + 1 });
    expect(contentLine(waiting, NOW).counting).toBe(true);
    expect(contentLine(waiting, NOW + 5_000).status.en).toMatch(/retrying in 0s$/);
    expect(contentLine(done, NOW).counting).toBe(false);
  });

  it('feeds the Game files row of the server status', () => {
    expect(filesState(null)).toEqual({ kind: 'builtin' });
    expect(filesState(snap({ state: 'ready', version: 'v', source: 'cache' }))).toEqual({ kind: 'ready' });
    expect(filesState(snap({ state: 'error', kind: 'integrity', message: 'bad signature', version: null, nextRetryAt: null }))).toEqual({ kind: 'error', message: 'bad signature' });
    expect(filesState(snap({ state: 'applying' }))).toEqual({ kind: 'checking' });
  });
});

// The app-update flow's words: a failure message per kind and the short status of the App updates panel.
import { text, type Text } from '../../common/text';
import type { AppUpdateSnapshot, FailureKind } from './AppUpdateController';

const reach = text('เชื่อมต่อเซิร์ฟเวอร์อัปเดตไม่ได้', 'The update server could not be reached');

const FAILURES: Partial<Record<FailureKind, Text>> = {
  offline: text('ออฟไลน์ ตรวจสอบอัปเดตแอปไม่ได้', 'Offline: app updates could not be checked'),
  network: reach,
  timeout: reach,
  unavailable: reach,
  download: text('ดาวน์โหลดไฟล์อัปเดตไม่ได้', 'The update file could not be downloaded'),
  signature: text('ลายเซ็นของอัปเดตไม่ถูกต้อง จึงไม่ติดตั้ง', 'The update’s signature is not valid, so it was not installed'),
  manifest: text('ข้อมูลอัปเดตไม่ถูกต้อง', 'The update information is not valid'),
  'unsupported-platform': text('ยังไม่มีอัปเดตสำหรับเครื่องนี้', 'There is no update for this PC yet'),
  'not-configured': text('เวอร์ชันนี้ไม่ได้ตั้งค่าการอัปเดตแอป', 'This build does not check for app updates'),
  install: text('เริ่มติดตั้งอัปเดตไม่ได้', 'The update could not be started'),
};

export const failureMessage = (kind: FailureKind): Text => FAILURES[kind] ?? text('อัปเดตแอปไม่สำเร็จ', 'The app update failed');

export function shortStatus(snapshot: AppUpdateSnapshot): Text {
  const s = snapshot.status;
  switch (s.state) {
    case 'idle':
    case 'checking':
      return text('กำลังตรวจสอบ…', 'Checking…');
    case 'up-to-date':
      return text('ล่าสุดแล้ว', 'Up to date');
    case 'available':
      return text(`มีเวอร์ชัน ${s.release.version}`, `${s.release.version} available`);
    case 'downloading':
    case 'verifying':
    case 'installing':
      return text(`กำลังอัปเดตเป็น ${s.release.version}`, `Updating to ${s.release.version}`);
    case 'offline':
      return text('ออฟไลน์', 'Offline');
    case 'failed':
      return s.during === 'check' ? text('ตรวจสอบไม่สำเร็จ', 'Check failed') : text('อัปเดตไม่สำเร็จ', 'Update failed');
  }
}

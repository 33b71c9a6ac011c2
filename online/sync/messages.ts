// What the save loop shows the player.

import { text } from '../../common/text';

export const SYNC_TEXTS = {
  conflict: text('ฟาร์มของคุณถูกอัปเดตจากอุปกรณ์อื่น โหลดเซฟล่าสุดให้แล้ว', 'Your farm was updated on another device. The latest save has been loaded.'),
  saveSystemUpdated: text('เซิร์ฟเวอร์อัปเดตระบบบันทึกข้อมูล โหลดข้อมูลล่าสุดให้แล้ว', 'The server updated its save system. Your latest data has been loaded.'),
};

export const PROTOCOL_UPDATED_TEXT = text('เซิร์ฟเวอร์อัปเดตระบบตรวจสอบรางวัล โหลดข้อมูลล่าสุดให้แล้ว', 'The server updated its reward checks. Your latest data has been loaded.');
export const SYNC_STUCK_TEXT = text(
  'ข้อมูลในเครื่องไม่ตรงกับเซิร์ฟเวอร์ กรุณารีเฟรชหน้าเกม หากยังเป็นอยู่โปรดแจ้งผู้ดูแล',
  'Your local data differs from the server. Reload the game. Contact support if this continues.',
);
export const RESET_REFUSED_TEXT = text('เริ่มเกมใหม่ได้สัปดาห์ละ 1 ครั้ง กรุณาลองใหม่ภายหลัง', 'You can start a new game once a week. Please try again later.');
export const REWARD_SYSTEM_NOT_READY_TEXT = text(
  'ระบบรางวัลบนเซิร์ฟเวอร์ยังไม่พร้อม เงินรางวัลยังไม่ถูกบันทึก กรุณาแจ้งผู้ดูแล',
  'The server reward system is not ready. The gold was not saved. Please contact the team.',
);
export const SYNC_REJECTED_TEXT = text(
  'เซิร์ฟเวอร์ไม่ยอมรับการเปลี่ยนแปลงล่าสุด โหลดข้อมูลล่าสุดจากเซิร์ฟเวอร์ให้แล้ว',
  'The server rejected the latest changes. Your latest server save has been loaded.',
);

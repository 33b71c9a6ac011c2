import { text } from '../../common/text';

export const QUEST_TEXTS = {
  button: text('ภารกิจ (J)', 'Quests (J)'),
  log: text('สมุดภารกิจ', 'Quest Log'),
  none: text('ยังไม่มีภารกิจ ลองออกไปสำรวจดูสิ', 'No quests yet. Go and look around!'),
  done: text('สำเร็จแล้ว', 'Completed'),
  reward: text('รางวัล', 'Reward'),
  from: text('จาก', 'From'),
  hide: text('ซ่อนภารกิจ', 'Hide quests'),
  show: text('แสดงภารกิจ', 'Show quests'),
  track: text('ติดตาม', 'Track'),
  tracking: text('📍 กำลังติดตาม', '📍 Tracking'),
  optional: text('ไม่บังคับ', 'optional'),
  arrowOff: text('เปิดลูกศรนำทางภารกิจในการตั้งค่า แล้วลูกศรจะนำทางให้', 'Turn on the quest arrow in Settings and it will lead the way.'),
};

export const HIDDEN_KEY = 'quillowmeade-quests-hidden';

// Player-facing words of the farm manager: the morning after, mail, the mine, fainting, new game.

import { text, type Text } from '../../common/text';

export const FARM_MESSAGES = {
  mailArrived: text('มีจดหมายมาส่งที่ตู้จดหมายหน้าบ้าน', 'A letter arrived in your farmhouse mailbox.'),
  mineChanged: text('เมื่อคืนเหมืองเปลี่ยนไปแล้ว ทุกชั้นเป็นชั้นใหม่ทั้งหมด', 'The mine changed overnight. Every floor is new.'),
  sleptPoorly: text(
    'คุณนอนไม่ค่อยหลับหลังจากหมดแรงล้มไป วันนี้มีพลังงานแค่ครึ่งเดียว',
    'You slept poorly after collapsing. You have only half your energy today.',
  ),
  collapsed: text('คุณหมดแรงจนล้มลง...', 'You collapsed from exhaustion…'),
  carriedHomeWithFee: (fee: number): Text =>
    text(
      `คุณหมดแรงสลบไป มีคนพามาส่งที่บ้าน เสียค่ารักษา ${fee} G และวันนี้มีพลังงานแค่ครึ่งเดียว`,
      `You passed out and were carried home. The clinic charged ${fee} G, and you have only half your energy today.`,
    ),
  carriedHome: text(
    'คุณหมดแรงสลบไป มีคนพามาส่งที่บ้าน วันนี้มีพลังงานแค่ครึ่งเดียว',
    'You passed out and were carried home. You have only half your energy today.',
  ),
  resetRefused: text('เริ่มเกมใหม่ได้สัปดาห์ละ 1 ครั้ง กรุณาลองใหม่ภายหลัง', 'You can start a new game once a week. Please try again later.'),
  nameLength: text('ใช้ชื่อยาว 2 ถึง 16 ตัวอักษร', 'Use a name with 2 to 16 characters.'),
};

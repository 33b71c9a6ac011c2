// What fishing says to the player, in Thai and English.
import { text, type Text } from '../../common/text';

/** Set by the first catch ever: the tip about fishing experience is shown once. */
export const FISHING_EXP_HINT_FLAG = 'fish_xp_hint';

export const FISHING_TEXTS = {
  notWater: text('ยืนบนท่าน้ำแล้วหันหน้าเข้าหาน้ำเพื่อเหวี่ยงเบ็ด', 'Stand on the dock and face the water to cast.'),
  biting: text('ปลากินเบ็ดแล้ว! กดใช้ทันที', 'A fish is biting! Press Use now!'),
  tooLate: text('ช้าไป สายเบ็ดหย่อนแล้ว', 'Too late. The line has gone slack.'),
  noBite: text('ปลายังไม่กินเบ็ด', 'No fish has bitten yet.'),
  tooTired: text('คุณเหนื่อยเกินกว่าจะดึงเบ็ดไหว', "You're too tired to reel in."),
  holdHint: text('กดค้างเพื่อยกแถบ ปล่อยเพื่อให้ลง — ประคองไว้ตรงตัวปลา', 'Hold to raise the bar, release to lower it. Keep it on the fish.'),
  bagFullTrash: text('กระเป๋าเต็ม ของเลยตกกลับลงน้ำไป', 'Your bag is full. The catch fell back into the water.'),
  bagFullFish: text('กระเป๋าเต็ม ปลาเลยหลุดไป', 'Your bag is full. The fish got away.'),
  xpHint: text('การตกปลาจะเพิ่มค่าประสบการณ์ ตกปลา — ยิ่งจับได้หลายดาว ยิ่งได้มาก', 'Fishing grants Fishing EXP. Higher-star catches earn more.'),
  tooFast: text('ใจเย็น ๆ รอให้สายเบ็ดนิ่งก่อนแล้วค่อยเหวี่ยงใหม่', 'Wait for the line to settle before casting again.'),
  noRod: text('ต้องมีคันเบ็ดก่อนถึงจะตกปลาได้', 'You need a fishing rod first.'),
  cannotFish: text('ตกปลาตรงนี้ไม่ได้ในตอนนี้', 'You cannot fish here right now.'),
  caught: (name: Text) => text(`ตกได้${name.th}`, `Caught ${name.en}`),
  gotAway: (label: Text) => text(`${label.th}หลุดไปแล้ว`, `${label.en} got away.`),
};

/** The reel's own words, shown in Thai in both languages. */
export const REEL_WORDS = {
  perfect: 'สมบูรณ์แบบ!',
  caught: 'จับปลาได้แล้ว!',
  escaped: 'ปลาหลุดไปแล้ว…',
  hold: 'กดค้างเพื่อดึง',
} as const;

/** The toast of a landed catch of n fish with q stars. */
export function catchAnnouncement(n: number, stars: number, label: Text, perfect: boolean): Text {
  if (n <= 0) return FISHING_TEXTS.bagFullFish;
  const marks = '*'.repeat(Math.max(0, stars));
  if (n === 2) return text(`${marks} ได้${label.th}สองตัวพร้อมกัน!`, `${marks} Caught two ${label.en} at once!`);
  return text(`${marks} ${perfect ? 'จับได้สมบูรณ์แบบ! ' : ''}${label.th}`, `${marks} ${perfect ? 'Perfect catch! ' : ''}${label.en}`);
}

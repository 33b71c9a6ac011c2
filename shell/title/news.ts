// The built-in news: shown on the title screen, and in the game until the server's list arrives.

import { text, type Text } from '../../common/text';

export interface NewsEntry {
  readonly id: string;
  /** The day it was posted, YYYY-MM-DD. */
  readonly day: string;
  readonly title: Text;
  readonly summary: Text;
  readonly body: Text;
  readonly tag?: Text;
}

const UPDATE = text('อัปเดต', 'Update');
const EVENT = text('กิจกรรม', 'Event');
const NEWS = text('ข่าว', 'News');

export const SAMPLE_NEWS: readonly NewsEntry[] = [
  {
    id: 'news-welcome',
    day: '2026-01-01',
    tag: NEWS,
    title: text('ยินดีต้อนรับสู่หมู่บ้าน', 'Welcome to the village'),
    summary: text('ฟาร์มเล็ก ๆ ของคุณรออยู่ที่ชายเนินเขา', 'Your little farm is waiting at the foot of the hills.'),
    body: text(
      'ถางหญ้า ไถดิน หว่านเมล็ด แล้วรดน้ำทุกเช้า ชาวบ้านทุกคนยินดีช่วยเหลือเพื่อนบ้านคนใหม่',
      'Clear the weeds, till the soil, sow your seeds and water them every morning. Everyone in town is glad to help a new neighbour.',
    ),
  },
  {
    id: 'news-town-board',
    day: '2026-01-08',
    tag: NEWS,
    title: text('กระดานประกาศหน้าศาลากลาง', 'The notice board by the town hall'),
    summary: text('ดูงานประจำวันและงานประจำสัปดาห์ได้ที่กระดานใหม่', 'Find daily and weekly requests on the new board.'),
    body: text(
      'ชาวบ้านจะติดคำขอไว้ที่กระดานทุกวัน ทำสำเร็จแล้วรับเหรียญและของขวัญเล็ก ๆ',
      'Townsfolk pin their requests to the board every day. Finish one for coins and a small gift.',
    ),
  },
  {
    id: 'event-flower-festival',
    day: '2026-01-15',
    tag: EVENT,
    title: text('เทศกาลดอกไม้บาน', 'The flower festival'),
    summary: text('ลานกลางเมืองประดับดอกไม้ตลอดสัปดาห์นี้', 'The town square is in bloom all week.'),
    body: text(
      'นำดอกไม้จากฟาร์มมาร่วมประกวด และแวะชิมขนมที่ร้านริมลาน ผู้ชนะได้รับเมล็ดพันธุ์หายาก',
      'Bring flowers from your farm to the contest and try the treats by the square. The winner takes home rare seeds.',
    ),
  },
  {
    id: 'event-login-7',
    day: '2026-01-22',
    tag: EVENT,
    title: text('เข้าเกม 7 วัน รับของขวัญ', 'Log in for 7 days, collect gifts'),
    summary: text('เข้าเล่นทุกวันเพื่อรับของขวัญ 7 ชิ้น', 'Play each day to collect seven gifts.'),
    body: text(
      'ของขวัญวันละหนึ่งชิ้นจะส่งถึงตู้จดหมายหน้าบ้าน วันที่เจ็ดมีของพิเศษรออยู่',
      'One gift a day arrives in the mailbox by your house. Something special waits on the seventh day.',
    ),
  },
  {
    id: 'update-animal-housing',
    day: '2026-02-01',
    tag: UPDATE,
    title: text('เล้าไก่และโรงนาแบบใหม่', 'New coops and barns'),
    summary: text('ขยายคอกสัตว์ได้ใหญ่ขึ้น และสัตว์จะมีความสุขกว่าเดิม', 'Bigger animal homes, and happier animals.'),
    body: text(
      'ช่างไม้รับสร้างเล้าไก่และโรงนาขนาดใหญ่ เลี้ยงสัตว์ได้มากขึ้น และให้อาหารได้จากรางเดียว',
      'The carpenter now builds larger coops and barns: room for more animals, all fed from one trough.',
    ),
  },
  {
    id: 'update-plant-house',
    day: '2026-02-10',
    tag: UPDATE,
    title: text('โรงเรือนปลูกพืช', 'The plant house'),
    summary: text('ปลูกพืชได้ทุกฤดูในโรงเรือนกระจก', 'Grow crops in every season under glass.'),
    body: text(
      'สร้างโรงเรือนข้างฟาร์มแล้วปลูกพืชนอกฤดูได้ ฝนไม่ตก หิมะไม่ลง แต่อย่าลืมรดน้ำ',
      'Build a plant house beside your farm and grow out-of-season crops. No rain, no snow, but do not forget to water.',
    ),
  },
  {
    id: 'update-plant-breeding-v2',
    day: '2026-02-20',
    tag: UPDATE,
    title: text('การผสมพันธุ์พืช รุ่นที่ 2', 'Plant breeding, second edition'),
    summary: text('ผสมพันธุ์ดอกไม้และพืชผลได้สายพันธุ์ใหม่มากขึ้น', 'Cross flowers and crops into many more new varieties.'),
    body: text(
      'ห้องผสมพันธุ์มีช่องเพิ่มขึ้น และสมุดสะสมบันทึกสายพันธุ์ใหม่ที่คุณค้นพบทุกชนิด',
      'The breeding room has more slots, and the collection book records every new variety you discover.',
    ),
  },
];

export const NEWS_LIMIT = 8;

/** Newest first, at most eight. */
export function newsNewestFirst(entries: readonly NewsEntry[] = SAMPLE_NEWS): NewsEntry[] {
  return [...entries].sort((a, b) => (a.day < b.day ? 1 : a.day > b.day ? -1 : 0)).slice(0, NEWS_LIMIT);
}

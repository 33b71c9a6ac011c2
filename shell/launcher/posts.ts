// The launcher's posts: the patch notes built into this version, and the server's `news_posts` rows
// turned into the same shape (tab, localized texts, the day in the game's time, UTC+7, and a tag).
import { text, type Language, type Text } from '../../common/text';

export type PostTab = 'news' | 'events' | 'updates';

export interface Post {
  id: string;
  tab: PostTab;
  title: string;
  summary: string;
  body: string[];
  /** YYYY-MM-DD in the game's time. */
  day: string;
  tag: string | null;
  image: string | null;
  builtIn: boolean;
}

interface BuiltInPost {
  id: string;
  tab: PostTab;
  day: string;
  title: Text;
  summary: Text;
  body: Text[];
  tag?: Text;
}

export const POST_TAGS = {
  announcement: text('ประกาศ', 'Announcement'),
  ended: text('จบแล้ว', 'Ended'),
  soon: text('เร็ว ๆ นี้', 'Coming soon'),
  live: text('กำลังจัด', 'Live now'),
};

const BUILT_IN: readonly BuiltInPost[] = [
  {
    id: 'desktop-0.1.7',
    tab: 'updates',
    day: '2026-10-22',
    title: text('ตัวเปิดเกมอัปเดตตัวเองได้แล้ว', 'The launcher updates itself'),
    summary: text('เวอร์ชันใหม่ของโปรแกรมจะดาวน์โหลดและติดตั้งให้เองจากตัวเปิดเกม', 'New versions of the program now download and install from the launcher.'),
    body: [
      text('เมื่อมีเวอร์ชันใหม่ ตัวเปิดเกมจะแสดงแถบแจ้งเตือนพร้อมปุ่มอัปเดต', 'When a new version is out, the launcher shows a banner with an update button.'),
      text('ฟาร์มของคุณบันทึกไว้ก่อนติดตั้งเสมอ', 'Your farm is always saved before the update installs.'),
    ],
  },
  {
    id: 'desktop-0.1.6',
    tab: 'updates',
    day: '2026-10-21',
    title: text('หน้าต่างเกมจับย้ายและปิดได้ด้วยเมาส์', 'Move and close the game window with the mouse'),
    summary: text('ในเกมใช้กรอบหน้าต่างของระบบ กด F11 เพื่อสลับเต็มจอ', 'The game uses the system window frame; F11 switches full screen.'),
    body: [
      text('ปิดหน้าต่างเมื่อไรก็ได้ เกมจะบันทึกฟาร์มก่อนปิดเสมอ', 'Close the window at any time: the game saves your farm first.'),
      text('โหมดเต็มจอจะจำไว้สำหรับครั้งถัดไป', 'Full screen is remembered for next time.'),
    ],
  },
  {
    id: 'update-dig-and-talk',
    tab: 'updates',
    day: '2026-10-19',
    title: text('ขุดดินและคุยกับชาวเมือง', 'Dig and talk'),
    summary: text('จอบขุดหาของใต้ดินได้ และชาวเมืองมีเรื่องเล่าใหม่', 'Your hoe turns up buried finds, and the townsfolk have new stories.'),
    body: [
      text('ลองขุดดินตรงจุดที่มีรอยแปลก ๆ อาจเจอของมีค่า', 'Dig where the ground looks odd: treasure may be waiting.'),
      text('คุยกับชาวเมืองทุกวันเพื่อฟังเรื่องใหม่', 'Talk to the townsfolk every day to hear something new.'),
    ],
  },
  {
    id: 'update-rose-atelier',
    tab: 'updates',
    day: '2026-10-18',
    title: text('โรเซ่ อาเทลิเยร์ เปิดแล้ว', 'Rosé Atelier opens'),
    summary: text('ร้านเสื้อผ้าใหม่กลางเมือง แต่งตัวได้หลายแบบ', 'A new clothes shop in town with many outfits.'),
    body: [text('แวะร้านโรเซ่เพื่อเลือกชุดใหม่ และลองแต่งตัวที่ตู้เสื้อผ้าในบ้าน', 'Visit Rosé for a new outfit, then try it on at the wardrobe at home.')],
  },
  {
    id: 'event-halloween-2026',
    tab: 'events',
    day: '2026-10-16',
    title: text('ฮาโลวีนในหมู่บ้าน', 'Halloween in the village'),
    summary: text('ฟักทองยักษ์ ขนม และของตกแต่งบ้านแบบพิเศษ', 'Giant pumpkins, treats and special house decorations.'),
    body: [
      text('ปลูกฟักทองให้ใหญ่ที่สุดแล้วนำมาประกวดที่ลานกลางเมือง', 'Grow the biggest pumpkin and bring it to the contest in the square.'),
      text('ของตกแต่งบ้านธีมฮาโลวีนมีจำหน่ายช่วงกิจกรรมเท่านั้น', 'Halloween house decorations are sold during the event only.'),
    ],
    tag: POST_TAGS.live,
  },
];

/** The built-in patch notes, localized, newest first. */
export function builtInPosts(language: Language): Post[] {
  return BUILT_IN.map((p) => ({
    id: p.id,
    tab: p.tab,
    day: p.day,
    title: p.title[language],
    summary: p.summary[language],
    body: p.body.map((line) => line[language]),
    tag: p.tag ? p.tag[language] : null,
    image: null,
    builtIn: true,
  })).sort((a, b) => (a.day < b.day ? 1 : a.day > b.day ? -1 : 0));
}

const TABS: Record<string, PostTab> = { update: 'updates', event: 'events', news: 'news', announcement: 'news' };
const GAME_OFFSET_MS = 7 * 3600_000;

const str = (value: unknown): string | null => (typeof value === 'string' ? value : null);
const nonBlank = (value: unknown): string | null => {
  const s = str(value);
  return s !== null && s.trim() !== '' ? s : null;
};
const time = (value: unknown): number | null => {
  const s = str(value);
  if (!s) return null;
  const ms = Date.parse(s);
  return Number.isFinite(ms) ? ms : null;
};

function gameDay(ms: number): string {
  const d = new Date(ms + GAME_OFFSET_MS);
  return `${d.getUTCFullYear()}-${String(d.getUTCMonth() + 1).padStart(2, '0')}-${String(d.getUTCDate()).padStart(2, '0')}`;
}

/** One server row as a post, or null when it lacks an id, a title or a valid publication time. */
export function postFromRow(row: Record<string, unknown>, language: Language, now: number): Post | null {
  const tab = TABS[str(row.category) ?? ''];
  const id = row.id === undefined || row.id === null ? null : String(row.id);
  const published = time(row.published_at);
  const thaiTitle = nonBlank(row.title);
  if (!tab || !id || published === null || !thaiTitle) return null;
  const pick = (th: unknown, en: unknown) => (language === 'en' ? (nonBlank(en) ?? str(th)) : str(th));
  let tag: Text | null = null;
  if (row.category === 'announcement') tag = POST_TAGS.announcement;
  else if (row.category === 'event') {
    const starts = time(row.starts_at);
    const ends = time(row.ends_at);
    if (ends !== null && now > ends) tag = POST_TAGS.ended;
    else if (starts !== null && now < starts) tag = POST_TAGS.soon;
    else if (starts !== null || ends !== null) tag = POST_TAGS.live;
  }
  const image = str(row.image_url);
  return {
    id,
    tab,
    title: pick(row.title, row.title_en) ?? thaiTitle,
    summary: pick(row.excerpt, row.excerpt_en) ?? '',
    body: (pick(row.body, row.body_en) ?? '')
      .split('\n')
      .map((line) => line.trim())
      .filter(Boolean),
    day: gameDay(published),
    tag: tag ? tag[language] : null,
    image: image && /^https:\/\/[^\s"'<>]+$/.test(image) ? image : null,
    builtIn: false,
  };
}

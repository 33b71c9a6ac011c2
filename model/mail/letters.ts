// The story's letters: who writes each, what it says, which quest reading it starts and when it is due.
// Letter bodies are the town's own words; the subjects and senders fix each letter's identity.
import { text, type Text } from '../../common/text';

/** When a story letter is due. Every condition given must hold. */
export interface DeliveryCondition {
  /** Farm day number at least this. */
  fromDay?: number;
  questDone?: string;
  flag?: string;
  pastTutorial?: true;
  /** May arrive as soon as it is due (a quest just finished), not only at the morning delivery. */
  immediate?: true;
}

export interface StoryLetter {
  id: string;
  senderId: string;
  senderName: Text;
  subject: Text;
  body: Text;
  questOnRead: string;
  when: DeliveryCondition;
}

const LILY = text('ลิลี่', 'Lily');
const MAY = text('เมย์', 'May');
const MINE_KEEPER = text('ผู้ดูแลเหมือง', 'Mine Keeper');
const OLIVER = text('โอลิเวอร์', 'Oliver');

export const STORY_LETTERS: readonly StoryLetter[] = [
  {
    id: 'tutorial_day3_lily_town_invite',
    senderId: 'lily',
    senderName: LILY,
    subject: text('แวะมาเที่ยวในเมืองบ้างนะ', 'Come visit town sometime'),
    body: text(
      'สวัสดีจ้ะ เพื่อนบ้านคนใหม่! ได้ยินว่าเธอเก็บกิ่งไม้กับก้อนหินจากป่าได้เยอะเลย เก่งมาก ถ้าว่างเมื่อไรแวะมาที่ร้านเมล็ดพันธุ์ในเมืองนะ มีของดี ๆ ให้ดู และชาวเมืองอยากรู้จักเธอกันทุกคน เดินตามทางด้านล่างของฟาร์มไปได้เลย — ลิลี่',
      "Hello, new neighbour! I heard you gathered plenty of wood and stone from the forest. Well done! Whenever you have a moment, come by my seed shop in town. There is lots to see, and everyone is eager to meet you. Just follow the path below your farm. — Lily",
    ),
    questOnRead: 'welcome_valley',
    when: { fromDay: 3, questDone: 'forest_materials' },
  },
  {
    id: 'tutorial_first_harvest_lily',
    senderId: 'lily',
    senderName: LILY,
    subject: text('เก็บเกี่ยวครั้งแรกแล้ว!', 'Your first harvest!'),
    body: text(
      'ยินดีด้วยนะ ข้าวรวงแรกของเธอสวยมาก! ของที่ปลูกได้ขายที่ร้านของฉันได้เสมอ ลองเก็บเกี่ยวเพิ่มอีกหน่อย แล้วเอามาขายดูนะ ฉันจะรอ — ลิลี่',
      'Congratulations, your first rice looks lovely! You can always sell what you grow at my shop. Harvest a little more and bring it by to sell. I will be waiting. — Lily',
    ),
    questOnRead: 'first_harvest',
    when: { questDone: 'first_rice', immediate: true },
  },
  {
    id: 'tutorial_crafting_may_invite',
    senderId: 'may',
    senderName: MAY,
    subject: text('เรื่องโต๊ะช่าง', 'About a workbench'),
    body: text(
      'สวัสดีจ้ะ ฉันเมย์จากร้านของใช้ทั่วไป ชาวไร่ทุกคนควรมีโต๊ะช่างไว้สักตัว ทำของใช้เองได้ตั้งหลายอย่าง แวะมาที่ร้าน แล้วฉันจะสอนวิธีทำให้ — เมย์',
      'Hello, this is May from the general shop. Every farmer should have a workbench; you can make so many useful things yourself. Drop by the shop and I will show you how. — May',
    ),
    questOnRead: 'first_craft',
    when: { questDone: 'first_harvest', immediate: true },
  },
  {
    id: 'tutorial_mine_keeper_invite',
    senderId: 'mine_keeper',
    senderName: MINE_KEEPER,
    subject: text('เหมืองเก่า', 'The old mine'),
    body: text(
      'ได้ข่าวว่าเธอทำของใช้เองเป็นแล้ว ถ้าอยากได้แร่กับหินดี ๆ ลองมาที่เหมืองเก่าทางเหนือของฟาร์ม ฉันจะบอกวิธีทำพลั่วขุดแร่ให้ — ผู้ดูแลเหมือง',
      'Word is you can make your own tools now. If you want good ore and stone, come to the old mine north of your farm. I will tell you how to make a pickaxe. — The Mine Keeper',
    ),
    questOnRead: 'mine_call',
    when: { questDone: 'first_craft', immediate: true },
  },
  {
    id: 'tutorial_day8_may_cooking_invite',
    senderId: 'may',
    senderName: MAY,
    subject: text('มื้อแรกในครัว', 'Your first meal in the kitchen'),
    body: text(
      'ทำงานหนักมาหลายวันแล้ว ได้เวลากินของอร่อย ๆ บ้าง! แวะมาหาฉันที่ร้าน แล้วฉันจะสอนทำอาหารจานแรกด้วยเตาในบ้านของเธอเอง — เมย์',
      'You have worked hard for days; it is time for something tasty! Come see me at the shop and I will teach you your first dish on your own kitchen stove. — May',
    ),
    questOnRead: 'tutorial_day8_cooking',
    when: { questDone: 'mine_call', immediate: true },
  },
  {
    id: 'oliver_ranch_invite',
    senderId: 'oliver',
    senderName: OLIVER,
    subject: text('อยากเลี้ยงสัตว์ไหม?', 'Would you like to raise animals?'),
    body: text(
      'สวัสดีครับ ผมโอลิเวอร์จากฟาร์มปศุสัตว์ในเมือง ฟาร์มของคุณดูดีขึ้นทุกวัน ถ้าสนใจเลี้ยงไก่หรือวัวสักตัว แวะมาคุยกันที่ร้านของผมนะครับ — โอลิเวอร์',
      'Hello, Oliver here, from the ranch shop in town. Your farm looks better every day. If you would like to keep a chicken or a cow, come and talk to me at my shop. — Oliver',
    ),
    questOnRead: 'ranch_new_friends',
    when: { pastTutorial: true },
  },
];

export const STORY_LETTERS_BY_ID: ReadonlyMap<string, StoryLetter> = new Map(STORY_LETTERS.map((letter) => [letter.id, letter]));

/** Titles a letter may carry (the town's titles). */
export const KNOWN_TITLES: Readonly<Record<string, Text>> = {
  quillowmeade_resident: text('ชาวเมือง Quillowmeade', 'Quillowmeade Citizen'),
  valley_pioneer: text('ผู้บุกเบิกหุบเขา', 'Valley Pioneer'),
  full_moon_festival_2026: text('ผู้ร่วมงานเทศกาลจันทร์เต็มดวง', 'Full Moon Festivalgoer'),
  santa_helper_2026: text('ผู้ช่วยซานต้าตัวน้อย', 'Santa’s Little Helper'),
};

// Residents' story talks: a talk fires when its quest's current objective is the one it serves. Finishing it
// records its event and hands over what it gives (a story gift, the cooking lesson's rice, a recipe).
import { text, type Text } from '../../common/text';

export interface StoryTalk {
  id: string;
  npc: string;
  quest: string;
  objective: string;
  lines: readonly Text[];
  /** The event recorded when the talk is finished. */
  record: string;
  /** A story item handed over under the flag (not again when the flag is set or the item is owned). */
  gift?: { flag: string; itemId: string; quantity: number };
  /** The bag is topped up to this many of the item (the cooking lesson's rice). */
  topUp?: { flag: string; itemId: string; quantity: number };
  /** A flag set on finishing (a recipe taught). */
  flag?: string;
}

export const STORY_TALKS: readonly StoryTalk[] = [
  {
    id: 'forester_meet', npc: 'forester', quest: 'forest_materials', objective: 'explore', record: 'meet:forester',
    lines: [text('อ้อ เจ้าคือคนที่ย้ายมาอยู่ฟาร์มข้าง ๆ สินะ ข้าชื่อลุงโอ๊ค ดูแลป่านี้มานานแล้ว', "Ah, you're the one who moved onto the farm next door. I'm Uncle Oak; I've looked after these woods a long time.")],
  },
  {
    id: 'forester_axe', npc: 'forester', quest: 'forest_materials', objective: 'axe', record: 'receive:axe',
    gift: { flag: 'forester_axe', itemId: 'axe', quantity: 1 },
    lines: [
      text('ฟาร์มต้องใช้ไม้อีกเยอะ เอาขวานเล่มนี้ไป ฟันต้นสนได้ตามสบาย เดี๋ยวมันก็งอกใหม่', 'A farm needs plenty of wood. Take this axe and fell a pine or two; they grow back.'),
      text('ถ้าหิวก็ลองเก็บเชอร์รีป่าตามพุ่มไม้กินดูนะ', 'If you get hungry, pick the wild cherries off the bushes.'),
    ],
  },
  {
    id: 'lily', npc: 'lily', quest: 'welcome_valley', objective: 'lily', record: 'intro:lily',
    lines: [text('มาถึงเมืองแล้ว! ร้านฉันขายเมล็ดพันธุ์ทุกฤดู และรับซื้อผลผลิตจากฟาร์มด้วยนะ', 'You made it to town! My shop sells seeds for every season, and I buy what your farm grows.')],
  },
  {
    id: 'may', npc: 'may', quest: 'welcome_valley', objective: 'may', record: 'intro:may',
    lines: [text('ยินดีต้อนรับสู่ร้านของเมย์! ข้าวของเครื่องใช้มีครบ ไปดูกระดานภารกิจหน้าร้านด้วยนะ มีคนรอความช่วยเหลืออยู่', "Welcome to May's! Everything a farm needs. Do look at the quest board outside — someone is waiting for a hand.")],
  },
  {
    id: 'may_table', npc: 'may', quest: 'first_craft', objective: 'may', record: 'receive:crafting_table',
    gift: { flag: 'may_table', itemId: 'crafting_table', quantity: 1 },
    lines: [text('นี่โต๊ะประดิษฐ์ของเมย์เอง เอาไปวางที่ฟาร์ม แล้วลองทำหีบไม้ดูนะ', 'Here is a crafting table of my own. Set it on your farm and try making a wooden chest.')],
  },
  {
    id: 'may_cooking', npc: 'may', quest: 'tutorial_day8_cooking', objective: 'may', record: 'intro:may_cooking',
    topUp: { flag: 'cooking_taught', itemId: 'rice', quantity: 2 },
    flag: 'cooking_taught',
    lines: [text('ทำอาหารง่ายนิดเดียว เอาข้าวนี่ไปหุงที่เตาในบ้าน ข้าวสวยร้อน ๆ ช่วยให้มีแรงทั้งวันเลย', 'Cooking is easy. Take this rice to the stove at home; a warm bowl of rice keeps you going all day.')],
  },
  {
    id: 'sam', npc: 'fisherman', quest: 'tutorial_day3_meet_sam', objective: 'meet', record: 'intro:sam',
    lines: [text('โอ้ เพื่อนบ้านใหม่! ลุงแซมเอง ตกปลาอยู่ท่าเรือนี่ทุกวัน แวะมาคุยได้เสมอนะ', "Oh, the new neighbour! I'm Uncle Sam; I fish off this pier every day. Drop by any time.")],
  },
  {
    id: 'sam_rod', npc: 'fisherman', quest: 'fishing_day', objective: 'sam', record: 'receive:fishing_rod',
    gift: { flag: 'sam_rod', itemId: 'fishing_rod', quantity: 1 },
    lines: [text('วันนี้อากาศดี เอาเบ็ดคันนี้ไปลองตกปลาดูสิ', 'Fine day for it. Take this rod and try your luck.')],
  },
  {
    id: 'sam_catch', npc: 'fisherman', quest: 'fishing_day', objective: 'report', record: 'intro:sam_catch',
    lines: [text('ตัวเบ้อเริ่มเลย! ปลาขายได้ที่แผงปลาในตลาดนะ', 'What a catch! The fishmonger in the market will buy it.')],
  },
  {
    id: 'keeper', npc: 'mine_keeper', quest: 'mine_call', objective: 'keeper', record: 'learn:basic_pickaxe',
    flag: 'pickaxe_recipe',
    lines: [text('จะลงเหมืองต้องมีจอบขุดแร่ ข้าจะสอนวิธีทำให้ ใช้ไม้ 10 กับหิน 5 ที่โต๊ะประดิษฐ์', "You'll need a pickaxe down there. Here's how to make one: 10 wood and 5 stone at a crafting table.")],
  },
  {
    id: 'keeper_ready', npc: 'mine_keeper', quest: 'mine_call', objective: 'return', record: 'intro:keeper_ready',
    flag: 'mine_open',
    lines: [text('จอบดีนี่! ทุบหินหาบันไดลงไปชั้นถัดไป ระวังตัวด้วยล่ะ', 'A fine pickaxe! Break rocks to find the way down. Mind yourself.')],
  },
];

export const BAG_FULL_LINE = text('กระเป๋าเต็มแล้ว เว้นที่ว่างสักช่องแล้วกลับมาคุยใหม่นะ', 'Your bag is full. Free a slot and come back to talk.');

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
  /** Flags set on finishing (a recipe taught, a resident met). */
  flag?: string | readonly string[];
  /** A young animal handed over (Oliver's chick and calf), under this flag. */
  animal?: { species: 'chicken' | 'cow'; flag: string };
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
    id: 'keeper_ready', npc: 'mine_keeper', quest: 'mine_call', objective: 'return', record: 'intro:keeper_ready', flag: 'mine_open',
    lines: [text('จอบดีนี่! ทุบหินหาบันไดลงไปชั้นถัดไป ระวังตัวด้วยล่ะ', 'A fine pickaxe! Break rocks to find the way down. Mind yourself.')],
  },
];

/** Oliver's talk for one ranch step (the ranch quests follow each other, so one step is current at a time). */
const oliver = (id: string, quest: string, objective: string, th: string, en: string, extra: Partial<StoryTalk> = {}): StoryTalk => ({
  id, npc: 'oliver', quest, objective, record: `oliver:${id}`, lines: [text(th, en)], ...extra,
});

/** Oliver's and Prim's story talks: the ranch quests and the plant breeding house. */
export const RANCH_TALKS: readonly StoryTalk[] = [
  oliver('q1_meet', 'ranch_new_friends', 'meet', 'มาแล้วเหรอ! ฉันโอลิเวอร์ เลี้ยงสัตว์มาทั้งชีวิต อยากลองเลี้ยงดูบ้างไหม', "You came! I'm Oliver; I've kept animals all my life. Fancy raising a few yourself?", { flag: 'oliver_met' }),
  oliver('q1_coop', 'ranch_new_friends', 'learn', 'เริ่มจากเล้าไก่ก่อนนะ เตรียมไม้กับหิน แล้วสร้างไว้ที่ฟาร์ม ลูกเจี๊ยบตัวแรกฉันให้เอง', "Start with a chicken coop: gather wood and stone and build it on your farm. Your first chick is on me."),
  oliver('q1_chick', 'ranch_new_friends', 'chick', 'เล้าเสร็จแล้ว! นี่ลูกเจี๊ยบของเธอ ให้อาหารและลูบหัวทุกวันนะ', 'The coop is ready! Here is your chick. Feed it and pet it every day.', { animal: { species: 'chicken', flag: 'oliver_chick_given' } }),
  oliver('q1_done', 'ranch_new_friends', 'report', 'ไข่ฟองแรกเลย! เธอเลี้ยงเก่งนะ', 'Your first egg! You have a knack for this.'),
  oliver('q2_meet', 'ranch_growing_farm', 'meet', 'ไก่โตดีเลย คราวนี้ลองเลี้ยงวัวดูไหม', 'Your hens are thriving. How about a cow next?'),
  oliver('q2_barn', 'ranch_growing_farm', 'learn', 'วัวต้องอยู่โรงนา สร้างโรงนาที่ฟาร์มก่อน แล้วฉันจะพาลูกวัวไปให้', "Cows need a barn. Build one on your farm and I'll bring you a calf."),
  oliver('q2_calf', 'ranch_growing_farm', 'calf', 'นี่ลูกวัวของเธอ ดูแลให้ดีนะ อีกไม่นานก็มีนมให้รีด', 'Here is your calf. Look after it well; before long there will be milk.', { animal: { species: 'cow', flag: 'oliver_calf_given' } }),
  oliver('q2_done', 'ranch_growing_farm', 'report', 'นมสดจากฟาร์มเธอเอง! ฟาร์มเธอคึกคักขึ้นเยอะเลย', 'Fresh milk from your own farm! The place is getting lively.'),
  oliver('q3_meet', 'ranch_little_family', 'meet', 'สัตว์ของเธอเป็นครอบครัวเล็ก ๆ แล้วนะ ดูแลทุกตัวให้ทั่วถึงล่ะ', 'Your animals are a little family now. Make sure every one gets looked after.'),
  oliver('q3_breeding', 'ranch_little_family', 'breeding', 'สัตว์ที่มีความสุขจะมีลูกได้ ถ้าเลี้ยงคู่กันไว้ในคอกเดียวกัน ลองดูสิ', 'Happy animals kept in pairs under one roof can have young. Give it a try.', { flag: ['breeding_intro', 'breeding_news'] }),
  oliver('q3_done', 'ranch_little_family', 'done', 'ฟาร์มเธอเป็นฟาร์มปศุสัตว์เต็มตัวแล้ว ฉันภูมิใจนะ', "Yours is a proper ranch now. I'm proud of you."),
  {
    id: 'prim_intro', npc: 'prim', quest: 'plant_breeding_house_intro', objective: 'talk', record: 'prim:intro', flag: 'prim_met',
    lines: [text('สวัสดีค่ะ พริมเอง ถ้าอยากผสมพันธุ์ดอกไม้ ต้องมีบ้านผสมพันธุ์พืชที่ฟาร์มก่อนนะคะ', "Hello, I'm Prim. If you'd like to breed flowers, you'll need a plant breeding house on your farm first.")],
  },
  {
    id: 'prim_done', npc: 'prim', quest: 'plant_breeding_house_intro', objective: 'report', record: 'prim:intro_done',
    lines: [text('บ้านผสมพันธุ์พืชสวยมากค่ะ! ลองผสมดอกไม้คู่แรกดูนะคะ', 'What a lovely breeding house! Try crossing your first pair of flowers.')],
  },
];

/** Talking to Prim, once the tutorial is behind the player, starts the plant breeding house quest. */
export const TALK_STARTS: Readonly<Record<string, string>> = { prim: 'plant_breeding_house_intro' };

export const ANIMAL_TEXTS = {
  choose: (species: 'chicken' | 'cow') =>
    species === 'chicken'
      ? text('เธอมีไก่อยู่แล้วนี่ จะรับลูกเจี๊ยบเพิ่มอีกตัวไหม', 'You already keep chickens. Would you like one more chick?')
      : text('เธอมีวัวอยู่แล้วนี่ จะรับลูกวัวเพิ่มอีกตัวไหม', 'You already keep cows. Would you like one more calf?'),
  accept: text('รับไว้เลย', 'Yes, please'),
  decline: text('ไม่เป็นไร', 'No, thank you'),
  declined: text('ได้เลย งั้นดูแลตัวที่มีอยู่ให้ดีนะ', 'Fair enough. Look after the ones you have.'),
  noRoom: text('คอกเต็มแล้วนะ ทำที่ว่างให้สักตัวแล้วค่อยมารับ', 'Your pen is full. Make room for one more and come back.'),
  notReady: text('ฟาร์มยังไม่พร้อมรับสัตว์ ไว้สร้างคอกเสร็จแล้วมาหาฉันนะ', "Your farm isn't ready for animals yet. Come back once the pen is built."),
};

export const BAG_FULL_LINE = text('กระเป๋าเต็มแล้ว เว้นที่ว่างสักช่องแล้วกลับมาคุยใหม่นะ', 'Your bag is full. Free a slot and come back to talk.');

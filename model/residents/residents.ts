// The eleven residents who can be befriended: who they are, when the player counts as having met them,
// what they like to be given and what they say at each step of a friendship.
import { text, type Text } from '../../common/text';
import type { GiftCategory } from './giftCategories';

export type Preference = 'loved' | 'liked' | 'neutral' | 'disliked' | 'hated';
export type Tier = 'acquaintance' | 'friendly' | 'good_friend' | 'close_friend' | 'best_friend';

export type MeetCondition = { flag: string } | { questDone: string } | { reached: { quest: string; objective: string } };

export interface ResidentDefinition {
  id: string;
  name: Text;
  occupation: Text;
  home: Text;
  blurb: Text;
  portrait: string;
  meetsWhen: readonly MeetCondition[];
  gifts: {
    items: Readonly<Record<string, Preference>>;
    specific: ReadonlyArray<{ category: GiftCategory; preference: Preference }>;
    general: ReadonlyArray<{ category: GiftCategory; preference: Preference }>;
  };
  /** Two lines per tier; the day picks one. */
  smallTalk: Readonly<Record<Tier, readonly Text[]>>;
  /** Stories told once each, at 2, 4, 6 and 8 hearts. */
  heartEvents: readonly HeartEvent[];
}

export interface HeartEvent {
  id: string;
  hearts: number;
  lines: readonly Text[];
}

export const PREFERENCE_POINTS: Readonly<Record<Preference, number>> = { loved: 80, liked: 45, neutral: 20, disliked: -20, hated: -40 };

export const PREFERENCE_LABELS: Readonly<Record<Preference, Text>> = {
  loved: text('ของที่ชอบมาก', 'Loves it'),
  liked: text('ของที่ชอบ', 'Likes it'),
  neutral: text('เฉย ๆ', 'Neutral'),
  disliked: text('ไม่ค่อยชอบ', 'Dislikes it'),
  hated: text('ไม่ชอบเลย', 'Hates it'),
};

export const TIERS: ReadonlyArray<{ tier: Tier; hearts: number; label: Text }> = [
  { tier: 'acquaintance', hearts: 0, label: text('คนรู้จัก', 'Acquaintance') },
  { tier: 'friendly', hearts: 2, label: text('คนคุ้นเคย', 'Friendly') },
  { tier: 'good_friend', hearts: 4, label: text('เพื่อนที่ดี', 'Good Friend') },
  { tier: 'close_friend', hearts: 6, label: text('เพื่อนสนิท', 'Close Friend') },
  { tier: 'best_friend', hearts: 8, label: text('เพื่อนที่ดีที่สุด', 'Best Friend') },
];

/** What a resident says on receiving a gift, by how they feel about it. */
export const GIFT_REACTIONS: Readonly<Record<Preference, Text>> = {
  loved: text('ว้าว! ของนี้แหละที่อยากได้มานาน ขอบคุณมาก ๆ เลยนะ!', "Oh! This is exactly what I've been wishing for. Thank you so much!"),
  liked: text('น่ารักจัง ขอบคุณนะ จะเก็บไว้อย่างดีเลย', "How lovely, thank you. I'll take good care of it."),
  neutral: text('ขอบใจนะ มีน้ำใจจริง ๆ', "Thanks, that's kind of you."),
  disliked: text('อืม… ขอบใจนะ แต่ไม่ค่อยใช่ของที่ชอบเท่าไหร่', "Hmm… thanks, though it's not really my thing."),
  hated: text('เอ่อ… ทำไมให้ของแบบนี้ล่ะ', 'Er… why would you give me this?'),
};

const p = (items: Record<string, Preference>, specific: Array<[GiftCategory, Preference]>, general: Array<[GiftCategory, Preference]>) => ({
  items,
  specific: specific.map(([category, preference]) => ({ category, preference })),
  general: general.map(([category, preference]) => ({ category, preference })),
});

const talk = (rows: Array<[string, string, string, string]>): Record<Tier, Text[]> => {
  const tiers: Tier[] = ['acquaintance', 'friendly', 'good_friend', 'close_friend', 'best_friend'];
  return Object.fromEntries(tiers.map((tier, i) => [tier, [text(rows[i]![0], rows[i]![1]), text(rows[i]![2], rows[i]![3])]])) as Record<Tier, Text[]>;
};

const portrait = (id: string) => `/assets/ui/portraits/${id}.png`;

export const RESIDENTS: readonly ResidentDefinition[] = [
  {
    id: 'lily', name: text('ลิลี่', 'Lily'), occupation: text('เจ้าของร้านเมล็ดพันธุ์', 'Seed Shop Owner'), home: text('ร้านเมล็ดพันธุ์', 'The seed shop'),
    blurb: text('ปลูกดอกไม้ได้สวยที่สุดในเมือง รู้จักเมล็ดทุกชนิดเหมือนรู้จักเพื่อน', 'Grows the prettiest flowers in town and knows every seed like an old friend.'),
    portrait: portrait('lily'), meetsWhen: [{ flag: 'lily_intro' }],
    gifts: p({ tulip: 'loved', lily: 'loved', wild_cherry_jam: 'loved' }, [['trash', 'hated']], [['flower', 'loved'], ['vegetable', 'liked'], ['grain', 'liked'], ['seed', 'liked'], ['fish', 'disliked']]),
    smallTalk: talk([
      ['สวัสดีจ้ะ มาใหม่ใช่ไหม ถ้าอยากได้เมล็ดพันธุ์ แวะมาที่ร้านได้เลยนะ', "Hello! You're new here, aren't you? Drop by the shop whenever you need seeds.", 'ดินเมืองนี้ดีมากเลยนะ ปลูกอะไรก็ขึ้น', 'The soil round here is wonderful. Almost anything grows.'],
      ['แปลงผักของเธอเป็นยังไงบ้าง รดน้ำทุกเช้าหรือเปล่า', 'How is your field doing? Watering every morning?', 'ฉันชอบเดินดูสวนหน้าศาลากลางตอนเช้า ๆ', 'I love a morning walk round the town hall garden.'],
      ['เธอเก่งขึ้นเยอะเลยนะ ชาวเมืองพูดถึงผักของเธอกันทั้งนั้น', "You've come so far. Everyone in town is talking about your vegetables.", 'ถ้าเจอดอกไม้แปลก ๆ เอามาให้ดูบ้างนะ', 'If you ever find an unusual flower, please show me!'],
      ['เวลาอยู่กับเธอแล้วสบายใจจัง เหมือนได้นั่งในสวนดอกไม้', 'Being with you feels like sitting in a flower garden.', 'บอกความลับให้นะ ทิวลิปคือดอกไม้ที่ฉันชอบที่สุด', "A secret: tulips are my very favourite flower."],
      ['เธอคือเพื่อนที่ดีที่สุดของฉันในเมืองนี้เลยนะ', "You're my dearest friend in this whole town.", 'สักวันเราไปปลูกดอกไม้ด้วยกันทั้งทุ่งเลยนะ', "Someday let's plant a whole meadow of flowers together."],
    ]),
    heartEvents: [{ id: 'heart:lily:2', hearts: 2, lines: [text("เมื่อก่อนร้านนี้เป็นของคุณยาย ฉันโตมากับกลิ่นดินและเมล็ดพันธุ์", "This shop was my grandmother's. I grew up with the smell of soil and seed packets.")] }, { id: 'heart:lily:4', hearts: 4, lines: [text("ฉันเก็บเมล็ดดอกไม้ทุกสีไว้ในโหลแก้ว อยากให้เธอได้เห็นจัง", "I keep seeds of every colour in glass jars. I've wanted to show you them.")] }, { id: 'heart:lily:6', hearts: 6, lines: [text("บางทีฉันก็กลัวว่าร้านจะเงียบเหงา แต่พอเธอแวะมา ทุกอย่างก็สดใสขึ้น", "Sometimes I worry the shop is too quiet, but when you drop in, everything brightens.")] }, { id: 'heart:lily:8', hearts: 8, lines: [text("นี่ทิวลิปพันธุ์ที่ฉันผสมเองครั้งแรก ขอให้เธอเป็นคนแรกที่ได้เห็นนะ", "This is the first tulip I ever bred myself. I wanted you to be the first to see it.")] }],
  },
  {
    id: 'may', name: text('เมย์', 'May'), occupation: text('เจ้าของร้านของชำ', 'General Store Owner'), home: text('ร้านของชำ', 'The general store'),
    blurb: text('ร้านของเธอมีทุกอย่างที่ชาวไร่ต้องใช้ และยังทำอาหารอร่อยอีกด้วย', 'Her store has everything a farmer needs, and she cooks a mean soup.'),
    portrait: portrait('may'), meetsWhen: [{ reached: { quest: 'welcome_valley', objective: 'board' } }, { flag: 'may_table' }],
    gifts: p({ wild_cherry: 'loved', fish_soup: 'disliked' }, [['trash', 'hated']], [['dish', 'loved'], ['vegetable', 'liked'], ['grain', 'liked'], ['forage', 'liked'], ['ore', 'disliked']]),
    smallTalk: talk([
      ['ยินดีต้อนรับจ้ะ ขาดเหลืออะไรบอกเมย์ได้เลย', 'Welcome! If you need anything, just ask May.', 'วันนี้ของเข้าร้านใหม่หลายอย่างเลยนะ', 'A fresh delivery came in today.'],
      ['กินข้าวหรือยัง ทำงานหนักต้องกินให้อิ่มนะ', "Have you eaten? Hard work needs a full stomach.", 'เย็นนี้เมย์จะไปนั่งที่คาเฟ่ มาด้วยกันไหม', "I'm off to the café terrace this evening. Care to join?"],
      ['เธอมาช่วยให้ร้านคึกคักขึ้นเยอะเลย', "You've brought the shop so much life.", 'สูตรอาหารดี ๆ ต้องใช้ผักสด ๆ จากไร่เธอนี่แหละ', 'The best recipes need fresh vegetables from your farm.'],
      ['อยู่กับเธอแล้วเหมือนได้อยู่กับครอบครัว', 'With you around it feels like family.', 'เมย์แอบชอบเชอร์รีป่ามากเลยนะ อย่าบอกใคร', "I'm secretly mad about wild cherries. Don't tell anyone."],
      ['ขอบคุณที่เป็นเพื่อนเมย์มาตลอดนะ', 'Thank you for always being my friend.', 'ร้านนี้มีที่ว่างให้เธอเสมอนะ', "There's always a place for you at this shop."],
    ]),
    heartEvents: [{ id: 'heart:may:2', hearts: 2, lines: [text("เมย์เปิดร้านนี้ตั้งแต่อายุสิบแปด ตอนนั้นมีแค่ชั้นวางเดียวเอง", "I opened this shop at eighteen. Back then it was a single shelf.")] }, { id: 'heart:may:4', hearts: 4, lines: [text("ซุปสูตรแม่ของเมย์ ไว้วันหนึ่งจะทำให้กินนะ", "My mother's soup recipe — one day I'll cook it for you.")] }, { id: 'heart:may:6', hearts: 6, lines: [text("ขอบคุณที่ช่วยเมย์ตอนของขาดร้านนะ เมย์ไม่ลืมเลย", "Thank you for helping when the shelves ran empty. I won't forget it.")] }, { id: 'heart:may:8', hearts: 8, lines: [text("เมย์เก็บที่นั่งริมหน้าต่างไว้ให้เธอเสมอ มาเมื่อไหร่ก็ได้", "The window seat is always yours. Come whenever you like.")] }],
  },
  {
    id: 'fisherman', name: text('ลุงแซม', 'Uncle Sam'), occupation: text('ชาวประมง', 'Fisherman'), home: text('กระท่อมริมหาด', 'The beach hut'),
    blurb: text('ตกปลามาทั้งชีวิต รู้ว่าปลาตัวไหนชอบเหยื่อแบบไหน', "Has fished all his life and knows which bait every fish can't resist."),
    portrait: portrait('fisherman'), meetsWhen: [{ questDone: 'tutorial_day3_meet_sam' }, { flag: 'sam_rod' }],
    gifts: p({ premium_bait: 'loved' }, [['trash', 'hated'], ['dish_fish', 'liked']], [['fish', 'loved'], ['bait', 'liked'], ['dish', 'neutral'], ['flower', 'disliked']]),
    smallTalk: talk([
      ['ฮึ่ม คนใหม่เหรอ ทะเลวันนี้สงบดี', "Hm, a new face. The sea's calm today.", 'อยากตกปลาให้เก่ง ต้องรู้จักรอ', 'To fish well, you have to learn to wait.'],
      ['ไปตกปลามาบ้างหรือยังล่ะ', 'Been fishing lately?', 'ตอนบ่ายลุงชอบมานั่งริมน้ำพุ ลมเย็นดี', 'Afternoons I sit by the fountain. Nice breeze.'],
      ['เธอมีแววเป็นนักตกปลาตัวยงนะ', "You've got the makings of a real angler.", 'เหยื่อดี ๆ ช่วยได้เยอะกว่าที่คิด', 'Good bait helps more than folk think.'],
      ['ลุงเล่าเรื่องปลายักษ์ให้ฟังไหม… เอาไว้วันหลังละกัน', "Shall I tell you about the giant fish… ah, another day.", 'มีเธอมาคุยด้วย วันยาว ๆ ก็ผ่านไปเร็ว', 'Long days go quick with you to talk to.'],
      ['เธอเหมือนลูกเหมือนหลานของลุงแล้ว', "You're like family to this old man now.", 'ทะเลให้อะไรเรามากมาย ลุงก็ได้เพื่อนอย่างเธอมาด้วย', 'The sea gave me a lot. It gave me a friend like you, too.'],
    ]),
    heartEvents: [{ id: 'heart:fisherman:2', hearts: 2, lines: [text("ลุงเคยออกเรือไปไกลจนมองไม่เห็นฝั่ง แต่สุดท้ายก็กลับมาที่นี่", "I once sailed so far the shore vanished. In the end I came back here.")] }, { id: 'heart:fisherman:4', hearts: 4, lines: [text("คันเบ็ดคันนี้พ่อของลุงทำให้ เก่าแต่ยังดีอยู่", "My father made this rod. It's old but it still holds.")] }, { id: 'heart:fisherman:6', hearts: 6, lines: [text("ตอนพระอาทิตย์ตก ทะเลจะเป็นสีทอง มานั่งดูด้วยกันไหม", "At sunset the sea turns gold. Sit and watch it with me?")] }, { id: 'heart:fisherman:8', hearts: 8, lines: [text("ลุงอยากให้เธอเก็บเหยื่อตกปลาพิเศษนี่ไว้ มันนำโชคนะ", "I want you to keep this special lure. It brings luck.")] }],
  },
  {
    id: 'mine_keeper', name: text('ผู้ดูแลเหมือง', 'Mine Keeper'), occupation: text('ผู้ดูแลเหมือง', 'Mine Keeper'), home: text('ปากทางเหมือง', 'The mine entrance'),
    blurb: text('เฝ้าทางเข้าเหมืองมาหลายสิบปี ไม่มีหินก้อนไหนที่เขาไม่รู้จัก', "Has kept the mine for decades; there isn't a rock he doesn't know."),
    portrait: portrait('mine_keeper'), meetsWhen: [{ flag: 'pickaxe_recipe' }],
    gifts: p({ coal: 'loved', stone: 'neutral' }, [['trash', 'hated'], ['gem', 'loved'], ['dish_hearty', 'liked']], [['ore', 'liked'], ['dish', 'neutral'], ['fish', 'disliked'], ['flower', 'neutral']]),
    smallTalk: talk([
      ['เข้าเหมืองต้องระวังตัวนะ หินร่วงได้ทุกเมื่อ', 'Mind yourself in the mine. Rocks fall when they please.', 'ถนนฝั่งตะวันตกพาไปเหมืองกับไร่ของเธอ', 'The west road leads to the mine and your farm.'],
      ['ได้แร่ทองแดงมาบ้างหรือยัง', 'Found any copper yet?', 'ตอนเที่ยงข้าลงมาเดินเล่นที่ตลาด', 'At noon I come down to stroll the market.'],
      ['เจ้าขุดเก่งขึ้นนะ เสียงพลั่วฟังหนักแน่นดี', 'Your pick sounds steadier these days.', 'ถ่านหินดี ๆ สักกองทำให้ข้ายิ้มได้ทั้งวัน', 'A good heap of coal keeps me smiling all day.'],
      ['เจ้าเป็นคนแรกในรอบหลายปีที่ข้าไว้ใจให้ลงไปลึก ๆ', "You're the first in years I'd trust down the deep floors.", 'ชั้นล่าง ๆ มีแร่แวววาวซ่อนอยู่ ลองหาดูสิ', 'Shiny things hide on the lower floors. Have a look.'],
      ['ข้าภูมิใจในตัวเจ้านะ', "I'm proud of you, you know.", 'เหมืองนี้เป็นของเจ้าเท่า ๆ กับของข้าแล้ว', "This mine's as much yours as mine now."],
    ]),
    heartEvents: [{ id: 'heart:mine_keeper:2', hearts: 2, lines: [text("ข้าเคยเป็นคนงานเหมืองธรรมดา จนวันหนึ่งเหมืองถล่ม", "I was an ordinary miner, until the day the tunnel fell.")] }, { id: 'heart:mine_keeper:4', hearts: 4, lines: [text("ข้าจำทุกทางในเหมืองได้ เพราะเดินมาทั้งชีวิต", "I know every passage down there. I've walked them all my life.")] }, { id: 'heart:mine_keeper:6', hearts: 6, lines: [text("ข้าไม่เคยบอกใคร แต่ข้าชอบเสียงเงียบ ๆ ในเหมืองตอนกลางคืน", "I've told no one, but I love the mine's silence at night.")] }, { id: 'heart:mine_keeper:8', hearts: 8, lines: [text("ถ้าวันหนึ่งข้าไม่อยู่แล้ว ข้าอยากให้เจ้าดูแลเหมืองนี้", "If I'm ever gone, I'd want you to look after this mine.")] }],
  },
  {
    id: 'oliver', name: text('โอลิเวอร์', 'Oliver'), occupation: text('เจ้าของฟาร์มปศุสัตว์', 'Ranch Owner'), home: text('ฟาร์มปศุสัตว์ของโอลิเวอร์', "Oliver's Ranch"),
    blurb: text('รักสัตว์ทุกตัวเหมือนเพื่อน เลี้ยงไก่กับวัวไว้เต็มฟาร์ม', 'Loves every animal like a friend; his ranch is full of hens and cows.'),
    portrait: portrait('oliver'), meetsWhen: [{ flag: 'oliver_met' }],
    gifts: p({ corn: 'loved', pumpkin: 'loved', wild_cherry_jam: 'loved' }, [['trash', 'hated']], [['grain', 'loved'], ['vegetable', 'liked'], ['dish', 'liked'], ['forage', 'liked'], ['flower', 'neutral'], ['ore', 'disliked']]),
    smallTalk: talk([
      ['หวัดดีครับ! สนใจเลี้ยงสัตว์ไหม แวะมาที่ฟาร์มได้นะ', 'Hi there! Thinking of keeping animals? Come by the ranch.', 'วัวของผมชอบฟางแห้งหอม ๆ', 'My cows love sweet, dry hay.'],
      ['ไก่ออกไข่ทุกเช้าเลยนะ ถ้าดูแลดี ๆ', 'Hens lay every morning if you treat them well.', 'ตอนบ่ายผมไปดูห้องผสมพันธุ์พืชกับพริม', 'Afternoons I check the plant breeding room with Prim.'],
      ['สัตว์ต่าง ๆ ชอบเธอนะ ดูออกเลย', 'Animals like you. I can tell.', 'ข้าวโพดสด ๆ คือของโปรดผมเลย', 'Fresh corn is my absolute favourite.'],
      ['ขอบคุณที่มาช่วยดูแลฟาร์มบ่อย ๆ นะ', 'Thanks for helping round the ranch so often.', 'ผมเก็บที่ว่างในคอกไว้ให้สัตว์ของเธอเสมอ', "I always keep a spare pen for your animals."],
      ['เธอคือเพื่อนที่ผมไว้ใจที่สุด', "You're the friend I trust most.", 'วันไหนว่าง ๆ มาขี่ม้าเล่นกันนะ', "Let's go riding one of these free days."],
    ]),
    heartEvents: [{ id: 'heart:oliver:2', hearts: 2, lines: [text("ผมตั้งชื่อวัวทุกตัวเลยนะ ตัวนั้นชื่อมะลิ", "I name every cow. That one's called Jasmine.")] }, { id: 'heart:oliver:4', hearts: 4, lines: [text("ตอนเด็กผมกลัวไก่มาก เชื่อไหม", "As a kid I was terrified of hens. Believe it?")] }, { id: 'heart:oliver:6', hearts: 6, lines: [text("ฟาร์มนี้พ่อยกให้ผม ผมอยากดูแลให้ดีที่สุด", "Dad left me this ranch. I want to do right by it.")] }, { id: 'heart:oliver:8', hearts: 8, lines: [text("ลูกวัวตัวใหม่เกิดเมื่อเช้า ผมอยากให้เธอช่วยตั้งชื่อ", "A calf was born this morning. Would you name her?")] }],
  },
  {
    id: 'prim', name: text('พริม', 'Prim'), occupation: text('นักพฤกษศาสตร์', 'Botanist'), home: text('ห้องผสมพันธุ์พืช', 'The Plant Breeding Room'),
    blurb: text('ทดลองผสมพันธุ์ดอกไม้สีใหม่ ๆ ไม่เคยเหนื่อย', 'Never tires of crossing flowers into colours nobody has seen.'),
    portrait: portrait('prim'), meetsWhen: [{ flag: 'prim_met' }],
    gifts: p({ lavender: 'loved', hydrangea: 'loved', wild_cherry_jam: 'liked' }, [['trash', 'hated']], [['flower', 'loved'], ['seed', 'liked'], ['forage', 'liked'], ['vegetable', 'neutral'], ['fish', 'disliked'], ['ore', 'disliked']]),
    smallTalk: talk([
      ['อ๊ะ สวัสดีค่ะ ขอโทษที่มัวแต่ก้มดูใบไม้', "Oh, hello! Sorry, I was busy looking at leaves.", 'ดอกไม้สองต้นผสมกันได้ดอกใหม่ที่ไม่เหมือนใครเลยนะ', 'Cross two flowers and you get one like no other.'],
      ['เคยลองผสมพันธุ์พืชหรือยังคะ สนุกมากเลย', 'Have you tried breeding plants yet? It is such fun.', 'ลาเวนเดอร์หอมจนอยากนอนในแปลงเลย', 'Lavender smells so sweet I could nap in the bed.'],
      ['ผลงานของคุณทำให้พริมตื่นเต้นทุกครั้ง', 'Your work excites me every time.', 'พริมจดบันทึกดอกไม้ทุกสีที่เคยเห็นเลยนะคะ', 'I keep notes on every colour I have ever seen.'],
      ['มีคุณมาช่วย ห้องทดลองก็อบอุ่นขึ้นเยอะ', 'The lab feels warmer when you are here.', 'ไฮเดรนเยียสีฟ้าทำให้พริมยิ้มได้ทุกครั้ง', 'Blue hydrangeas always make me smile.'],
      ['คุณคือเพื่อนร่วมทางที่ดีที่สุดของพริม', 'You are my very best companion.', 'ดอกไม้ดอกต่อไปที่ผสมได้ พริมจะตั้งชื่อตามคุณนะ', "The next flower I breed will carry your name."],
    ]),
    heartEvents: [{ id: 'heart:prim:2', hearts: 2, lines: [text("พริมมาที่เมืองนี้เพราะได้ยินว่าดินที่นี่พิเศษ", "I came to this town because I heard the soil here is special.")] }, { id: 'heart:prim:4', hearts: 4, lines: [text("สมุดบันทึกเล่มนี้มีดอกไม้สามร้อยชนิดแล้วนะคะ", "This notebook holds three hundred flowers now.")] }, { id: 'heart:prim:6', hearts: 6, lines: [text("บางครั้งการทดลองก็ล้มเหลว แต่คุณทำให้พริมอยากลองต่อ", "Sometimes experiments fail, but you make me want to keep trying.")] }, { id: 'heart:prim:8', hearts: 8, lines: [text("พริมตั้งชื่อดอกไม้ใหม่ตามคุณแล้วค่ะ หวังว่าจะชอบนะ", "I've named a new flower after you. I hope you like it.")] }],
  },
  {
    id: 'rose', name: text('โรเซ่', 'Rosé'), occupation: text('เจ้าของร้านเสื้อผ้า', 'Boutique Owner'), home: text('ห้องเสื้อของโรเซ่', "Rosé's atelier"),
    blurb: text('ตัดเย็บเสื้อผ้าน่ารักที่สุดในเมือง ตาถึงเรื่องสีสัน', 'Sews the sweetest clothes in town and has an eye for colour.'),
    portrait: portrait('rose'), meetsWhen: [{ flag: 'rose_met' }],
    gifts: p({ rose: 'loved', tulip: 'loved', fiber: 'liked', wild_cherry_jam: 'liked' }, [['trash', 'hated'], ['gem', 'loved']], [['flower', 'liked'], ['dish', 'liked'], ['forage', 'neutral'], ['vegetable', 'neutral'], ['fish', 'disliked'], ['ore', 'disliked']]),
    smallTalk: talk([
      ['ยินดีต้อนรับค่ะ ลองชุดใหม่ไหมคะ', 'Welcome! Fancy trying something new?', 'สีชมพูกุหลาบกำลังมาแรงเลยนะคะ', 'Rose pink is all the rage.'],
      ['วันนี้แต่งตัวน่ารักนะคะ', 'You look lovely today.', 'เส้นใยดี ๆ ทอผ้าได้นุ่มมาก', 'Good fibre weaves the softest cloth.'],
      ['ลูกค้าประจำคนโปรดของโรเซ่มาแล้ว', 'My favourite regular is here!', 'โรเซ่ชอบอัญมณีที่แวววาวนะคะ', 'I adore anything that sparkles.'],
      ['ชุดต่อไปโรเซ่อยากออกแบบให้คุณคนแรก', "I'd like to design my next piece for you first.", 'กุหลาบสด ๆ ทำให้ร้านดูมีชีวิตชีวา', 'Fresh roses make the shop come alive.'],
      ['คุณคือแรงบันดาลใจของโรเซ่เลยค่ะ', 'You are my inspiration.', 'ไปเดินดูผ้าในเมืองกันสักวันนะคะ', "Let's go fabric hunting together one day."],
    ]),
    heartEvents: [{ id: 'heart:rose:2', hearts: 2, lines: [text("โรเซ่เย็บชุดแรกจากผ้าม่านเก่าของบ้าน", "I sewed my first dress from an old curtain.")] }, { id: 'heart:rose:4', hearts: 4, lines: [text("ทุกชุดในร้านมีเรื่องราวของมันนะคะ", "Every garment in the shop has a story.")] }, { id: 'heart:rose:6', hearts: 6, lines: [text("บางคืนโรเซ่นั่งเย็บผ้าจนเช้า เพราะมีความสุขมาก", "Some nights I sew till dawn because it makes me so happy.")] }, { id: 'heart:rose:8', hearts: 8, lines: [text("ชุดนี้โรเซ่ทำให้คุณโดยเฉพาะ ลองใส่ดูนะคะ", "I made this piece just for you. Try it on!")] }],
  },
  {
    id: 'riven', name: text('กัปตันริเวน', 'Captain Riven'), occupation: text('กะลาสีเกษียณ', 'Retired Sailor'), home: text('เรือที่ท่าเรือ', 'His ship at the pier'),
    blurb: text('ล่องเรือมาทั่วทุกน่านน้ำ ตอนนี้พาคนไปเที่ยวเกาะ', 'Sailed every sea there is; now he ferries folk to the island.'),
    portrait: portrait('riven'), meetsWhen: [{ flag: 'riven_met' }],
    gifts: p({ gold_ore: 'loved', deluxe_grilled_fish: 'loved', fishermans_rice_bowl: 'liked' }, [['trash', 'hated'], ['gem', 'loved'], ['dish_fish', 'liked'], ['dish_hearty', 'liked']], [['fish', 'liked'], ['ore', 'liked'], ['dish', 'neutral'], ['forage', 'neutral'], ['vegetable', 'disliked'], ['flower', 'disliked']]),
    smallTalk: talk([
      ['อะฮอย! ลมดีวันนี้ เหมาะออกเรือ', 'Ahoy! Fine wind for sailing today.', 'เกาะกลางทะเลมีของดีซ่อนอยู่เยอะ', 'The island hides many treasures.'],
      ['เคยไปเกาะหรือยัง ข้าพาไปได้นะ', "Been to the island? I can take you.", 'เรือลำนี้อยู่กับข้ามาสามสิบปีแล้ว', "This ship's been with me thirty years."],
      ['เจ้ามีหัวใจของนักผจญภัยนะ', "You've an adventurer's heart.", 'ทองคำแวววาวทำให้ข้านึกถึงสมัยหนุ่ม ๆ', 'Gold makes me think of my younger days.'],
      ['ข้าไว้ใจให้เจ้าถือหางเสือได้เลย', "I'd trust you at the helm.", 'ปลาย่างดี ๆ กับลมทะเล เข้ากันที่สุด', 'Good grilled fish and a sea breeze: nothing better.'],
      ['เจ้าคือลูกเรือที่ดีที่สุดที่ข้าเคยมี', "Best crewmate I ever had.", 'สักวันเราล่องเรือไปให้สุดขอบฟ้ากัน', "One day we'll sail to the edge of the horizon."],
    ]),
    heartEvents: [{ id: 'heart:riven:2', hearts: 2, lines: [text("เรือลำนี้เคยพาข้าไปถึงเกาะที่ไม่มีบนแผนที่", "This ship once took me to an island on no map.")] }, { id: 'heart:riven:4', hearts: 4, lines: [text("ข้าเคยหลงทางกลางพายุสามวันสามคืน", "I was once lost in a storm three days and nights.")] }, { id: 'heart:riven:6', hearts: 6, lines: [text("ทุกคนคิดว่าข้าเกษียณแล้ว แต่ใจข้ายังอยู่กลางทะเล", "Folk think I retired, but my heart is still at sea.")] }, { id: 'heart:riven:8', hearts: 8, lines: [text("เข็มทิศอันนี้อยู่กับข้ามาตลอด เก็บไว้นะ ลูกเรือ", "This compass has been with me always. Keep it, crewmate.")] }],
  },
  {
    id: 'forester', name: text('ลุงโอ๊ค', 'Uncle Oak'), occupation: text('คนดูแลป่า', 'Forester'), home: text('ป่า', 'The forest'),
    blurb: text('ดูแลป่ามาทั้งชีวิต ปลูกต้นไม้แทนทุกต้นที่ถูกตัด', 'Has tended the forest all his life and replants every tree that falls.'),
    portrait: portrait('forester'), meetsWhen: [{ flag: 'forester_axe' }],
    gifts: p({ wild_cherry_jam: 'liked', wood: 'disliked' }, [['trash', 'hated'], ['dish_hearty', 'loved']], [['dish', 'liked'], ['forage', 'liked'], ['vegetable', 'liked'], ['flower', 'neutral'], ['seed', 'disliked']]),
    smallTalk: talk([
      ['ป่านี้ต้องดูแลด้วยใจนะ', 'This forest needs caring for.', 'ตัดต้นไม้ได้ แต่อย่าลืมว่ามันจะงอกใหม่ช้า ๆ', "Fell what you need; they grow back slowly."],
      ['เชอร์รีป่าสุกแล้วนะ ไปเก็บมาสิ', 'The wild cherries are ripe. Go and pick some.', 'เสียงนกตอนเช้าไพเราะที่สุด', 'Morning birdsong is the finest music.'],
      ['เจ้าดูแลป่าได้ดีขึ้นเรื่อย ๆ', "You're getting good at looking after the woods.", 'สตูว์ร้อน ๆ หลังทำงานในป่าสุดยอดที่สุด', 'A hot stew after a day in the woods — perfect.'],
      ['ข้าบอกทางลัดในป่าให้เจ้ารู้คนเดียวเลยนะ', "I'll show you a shortcut nobody else knows.", 'ต้นสนต้นใหญ่นั่นข้าปลูกเองกับมือ', 'I planted that big pine with my own hands.'],
      ['ป่านี้ยินดีต้อนรับเจ้าเสมอ', 'The forest will always welcome you.', 'เจ้าเป็นเหมือนต้นไม้ใหญ่ที่ข้าไว้ใจ', "You're like a great tree I can lean on."],
    ]),
    heartEvents: [{ id: 'heart:forester:2', hearts: 2, lines: [text("ป่านี้ข้าดูแลมาตั้งแต่ยังหนุ่ม", "I've tended these woods since I was a lad.")] }, { id: 'heart:forester:4', hearts: 4, lines: [text("ทุกต้นที่ล้ม ข้าปลูกใหม่สองต้น", "For every tree that falls, I plant two.")] }, { id: 'heart:forester:6', hearts: 6, lines: [text("มีทุ่งดอกไม้ลับอยู่ลึกในป่า ข้าจะพาไปสักวัน", "There's a secret meadow deep in the woods. I'll take you one day.")] }, { id: 'heart:forester:8', hearts: 8, lines: [text("เจ้าคือคนที่ข้าไว้ใจให้ดูแลป่านี้ต่อ", "You're the one I'd trust to keep this forest after me.")] }],
  },
  {
    id: 'napa', name: text('นภา', 'Napa'), occupation: text('เลขาศาลากลาง', 'Town Hall Secretary'), home: text('ศาลากลาง', 'The town hall'),
    blurb: text('รู้เรื่องทุกเรื่องในเมือง จัดการเอกสารเร็วกว่าใคร', 'Knows everything going on in town and files paperwork faster than anyone.'),
    portrait: portrait('napa'), meetsWhen: [{ reached: { quest: 'town_citizen_registration', objective: 'register' } }, { questDone: 'town_citizen_registration' }],
    gifts: p({ tulip: 'loved', wild_cherry_jam: 'loved' }, [['trash', 'hated']], [['flower', 'loved'], ['dish', 'liked'], ['grain', 'liked'], ['forage', 'neutral'], ['fish', 'disliked'], ['ore', 'disliked'], ['bait', 'disliked']]),
    smallTalk: talk([
      ['สวัสดีค่ะ มีอะไรให้ศาลากลางช่วยไหมคะ', 'Hello! How can the town hall help?', 'อย่าลืมลงทะเบียนเป็นพลเมืองนะคะ', "Don't forget to register as a citizen."],
      ['วันนี้งานเอกสารเยอะมากเลยค่ะ', 'So much paperwork today.', 'ดอกทิวลิปบนโต๊ะทำให้ทำงานสดชื่น', 'Tulips on my desk keep me cheerful.'],
      ['ชาวเมืองชมคุณกันเยอะเลยนะคะ', 'Lots of townsfolk have been praising you.', 'นภาชอบแยมเชอร์รีทาขนมปังมาก', 'I love cherry jam on my toast.'],
      ['คุณช่วยให้เมืองนี้น่าอยู่ขึ้นจริง ๆ ค่ะ', "You've made this town a better place.", 'บอกความลับนะคะ นายกฯ แอบกลัวแมว', "A secret: the mayor is scared of cats."],
      ['นภาดีใจที่ได้รู้จักคุณค่ะ', "I'm so glad I met you.", 'ถ้ามีงานเทศกาล เราไปด้วยกันนะคะ', "Let's go to the next festival together."],
    ]),
    heartEvents: [{ id: 'heart:napa:2', hearts: 2, lines: [text("นภาเกิดและโตที่เมืองนี้ รู้จักทุกบ้าน", "I was born here. I know every house in town.")] }, { id: 'heart:napa:4', hearts: 4, lines: [text("งานเอกสารเยอะ แต่นภาชอบช่วยคนนะคะ", "It's a lot of paperwork, but I love helping people.")] }, { id: 'heart:napa:6', hearts: 6, lines: [text("นภาแอบเขียนกลอนด้วยนะ อย่าบอกนายกฯ ล่ะ", "I secretly write poems. Don't tell the mayor!")] }, { id: 'heart:napa:8', hearts: 8, lines: [text("กลอนบทนี้นภาเขียนให้คุณค่ะ", "I wrote this poem for you.")] }],
  },
  {
    id: 'mayor', name: text('นายกฯ อัลเดน', 'Mayor Alden'), occupation: text('นายกเทศมนตรี', 'Mayor'), home: text('ห้องนายกเทศมนตรี', "The mayor's office"),
    blurb: text('ดูแลเมืองด้วยรอยยิ้ม ชอบตกปลาในวันหยุด', 'Runs the town with a smile and fishes every day off.'),
    portrait: portrait('mayor'), meetsWhen: [{ flag: 'mayor_met' }],
    gifts: p({ premium_bait: 'liked' }, [['trash', 'hated'], ['dish_fish', 'loved']], [['fish', 'loved'], ['dish', 'liked'], ['flower', 'liked'], ['grain', 'liked'], ['ore', 'neutral'], ['seed', 'disliked']]),
    smallTalk: talk([
      ['ยินดีต้อนรับสู่เมืองของเรา!', 'Welcome to our town!', 'ทุกเย็นมีการแข่งตกปลา ลองมาร่วมสิ', "There's a fishing contest every evening. Join in!"],
      ['ไร่ของคุณไปได้สวยนะ', 'Your farm is coming along nicely.', 'ผมภูมิใจในเมืองนี้มาก', "I'm very proud of this town."],
      ['คุณเป็นพลเมืองตัวอย่างเลยนะ', "You're a model citizen.", 'ปลาตัวใหญ่ที่สุดที่ผมเคยจับ… ยาวเท่าแขนเลย', 'The biggest fish I ever caught… long as my arm!'],
      ['ผมขอคำแนะนำจากคุณเรื่องเมืองบ่อย ๆ นะ', 'I often find myself wanting your advice on the town.', 'ข้าวปั้นปลากับชาร้อน ๆ ผมชอบที่สุด', 'A fish rice ball and hot tea — my favourite.'],
      ['เมืองนี้โชคดีที่มีคุณ', 'This town is lucky to have you.', 'ไปตกปลาด้วยกันวันหยุดนี้ไหม', 'Fishing together this weekend?'],
    ]),
    heartEvents: [{ id: 'heart:mayor:2', hearts: 2, lines: [text("ผมเป็นนายกฯ มาสิบปีแล้ว เวลาผ่านไปเร็วจริง ๆ", "Ten years as mayor. Time flies.")] }, { id: 'heart:mayor:4', hearts: 4, lines: [text("ความฝันของผมคือให้ทุกคนในเมืองมีความสุข", "My dream is for everyone in town to be happy.")] }, { id: 'heart:mayor:6', hearts: 6, lines: [text("บางครั้งเป็นผู้นำก็เหงานะ ขอบคุณที่มาคุยด้วย", "Leading can be lonely. Thank you for talking with me.")] }, { id: 'heart:mayor:8', hearts: 8, lines: [text("ผมขอมอบตำแหน่งพลเมืองกิตติมศักดิ์ให้คุณ", "I name you an honorary citizen of our town.")] }],
  },
];

export const RESIDENTS_BY_ID: ReadonlyMap<string, ResidentDefinition> = new Map(RESIDENTS.map((r) => [r.id, r]));

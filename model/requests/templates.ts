// The residents' request letters: twelve templates, each a sender, the letter's words, what is wanted, what
// must be unlocked first, how many days it stays open, how often it is picked, and a fixed gold reward when
// it has one (the others are priced from what is wanted). The server keeps its own copy of the same table.
import { text, type Text } from '../../common/text';
import type { Rarity } from '../fishing/fishTable';

export type Unlock = 'fishing' | 'mine' | 'iron';

export type Want =
  | { kind: 'item'; item: string; quantity: number }
  | { kind: 'seasonal_crop'; quantity: number }
  | { kind: 'owned_crop'; quantity: number }
  | { kind: 'any_fish'; rarity: Rarity; quantity: number }
  | { kind: 'fish'; rarity: Rarity; quantity: number };

export interface RequestTemplate {
  id: string;
  source: 'personal_mail';
  sender: string;
  senderName: Text;
  subject: Text;
  body: Text;
  want: Want;
  needs: readonly Unlock[];
  durationDays: number;
  weight: number;
  /** Fixed gold; null when priced from what is wanted. */
  reward: number | null;
}

const LILY = text('ลิลี่', 'Lily');
const SAM = text('ลุงแซม', 'Uncle Sam');
const MAY = text('เมย์', 'May');
const KEEPER = text('ผู้ดูแลเหมือง', 'Mine Keeper');

const template = (t: Omit<RequestTemplate, 'source'>): RequestTemplate => Object.freeze({ source: 'personal_mail', ...t });

export const REQUEST_TEMPLATES: readonly RequestTemplate[] = [
  template({
    id: 'lily_rice', sender: 'lily', senderName: LILY,
    subject: text('แบ่งข้าวให้หน่อยได้ไหม', 'Could you spare some rice?'),
    body: text(
      'สวัสดีจ้ะ! ข้าวสารที่ร้านหมดพอดี แต่ลูกค้ายังถามหากันทุกวันเลย ถ้ามีข้าวจากนาเหลือสักห้าถุง ช่วยเอามาส่งให้หน่อยนะ เดี๋ยวฉันจ่ายให้อย่างงามเลย',
      "Hello! The shop has run out of rice and customers keep asking for it. If you have five bags from your fields to spare, please bring them by — I'll pay you well.",
    ),
    want: { kind: 'item', item: 'rice', quantity: 5 }, needs: [], durationDays: 3, weight: 3, reward: 200,
  }),
  template({
    id: 'lily_seasonal', sender: 'lily', senderName: LILY,
    subject: text('ผลผลิตตามฤดูสักหน่อย', 'A little seasonal produce'),
    body: text(
      'ช่วงนี้คนในเมืองอยากได้ของสดตามฤดูกันมาก ฉันอยากจัดตะกร้าไว้หน้าร้าน ถ้าปลูกได้แล้วช่วยส่งมาให้ทีนะ',
      "Everyone in town wants fresh produce of the season lately. I'd love to set out a basket by the door — send some over once it's grown, would you?",
    ),
    want: { kind: 'seasonal_crop', quantity: 5 }, needs: [], durationDays: 3, weight: 3, reward: null,
  }),
  template({
    id: 'lily_spare', sender: 'lily', senderName: LILY,
    subject: text('มีผลผลิตเหลือบ้างไหม', 'Any produce to spare?'),
    body: text(
      'เห็นโกดังของเธอแน่นเลยนะ! ถ้ามีผลผลิตเหลือ ฉันรับซื้อไว้ขายต่อที่ร้านได้นะ ไม่ต้องเยอะหรอก',
      "I hear your shelves are full! If you have produce to spare, I'd buy some for the shop. Just a little will do.",
    ),
    want: { kind: 'owned_crop', quantity: 3 }, needs: [], durationDays: 3, weight: 2, reward: null,
  }),
  template({
    id: 'sam_common', sender: 'fisherman', senderName: SAM,
    subject: text('ปลาอะไรก็ได้สามตัว', 'Any three fish will do'),
    body: text(
      'เฮ้ เจ้าหนู! ลุงจะทำเหยื่อหมักล็อตใหม่ แต่วันนี้ทะเลไม่ใจดีเลย ปลาธรรมดาตัวไหนก็ได้ สามตัวพอ',
      "Ahoy, youngster! I'm brewing a new batch of bait, but the sea's been stingy today. Any common fish will do — three is plenty.",
    ),
    want: { kind: 'any_fish', rarity: 'common', quantity: 3 }, needs: ['fishing'], durationDays: 3, weight: 3, reward: 200,
  }),
  template({
    id: 'sam_specific', sender: 'fisherman', senderName: SAM,
    subject: text('กำลังหาปลาตัวนี้อยู่', 'Looking for this fish'),
    body: text(
      'มีลูกค้าสั่งปลาชนิดนี้มา แต่ลุงจับไม่ได้สักตัว ถ้าเจ้าตกได้สองตัว เอามาให้ลุงหน่อยนะ',
      "A customer ordered this very fish and I haven't landed a single one. If you catch two, bring them to me, would you?",
    ),
    want: { kind: 'fish', rarity: 'common', quantity: 2 }, needs: ['fishing'], durationDays: 3, weight: 2, reward: null,
  }),
  template({
    id: 'sam_uncommon', sender: 'fisherman', senderName: SAM,
    subject: text('ปลาดี ๆ สักตัว', 'One fine fish'),
    body: text(
      'ลุงอยากได้ปลาดี ๆ สักตัวไว้อวดเพื่อนเก่า ตัวเดียวพอ แต่ต้องเป็นตัวนี้นะ',
      'I want one fine fish to show off to an old friend. Just the one — but it has to be this kind.',
    ),
    want: { kind: 'fish', rarity: 'uncommon', quantity: 1 }, needs: ['fishing'], durationDays: 3, weight: 1, reward: null,
  }),
  template({
    id: 'may_wood', sender: 'may', senderName: MAY,
    subject: text('ไม้สำหรับทำชั้นวางของ', 'Wood for my shelves'),
    body: text(
      'ของในร้านเยอะจนชั้นวางไม่พอแล้ว! ฉันอยากต่อชั้นใหม่อีกสักชั้น ขอไม้สิบท่อนได้ไหม',
      "The store has so much stock that I've run out of shelves! I want to build another one — could you bring me ten pieces of wood?",
    ),
    want: { kind: 'item', item: 'wood', quantity: 10 }, needs: [], durationDays: 3, weight: 3, reward: null,
  }),
  template({
    id: 'may_stone', sender: 'may', senderName: MAY,
    subject: text('ขอหินห้าก้อนนะ', 'Five stones, please'),
    body: text(
      'ทางเดินหน้าร้านเป็นหลุมเป็นบ่อไปหมด ฉันอยากปูใหม่ ขอหินห้าก้อนก็พอ',
      "The path in front of the store is full of holes. I'd like to pave it again — five stones will be enough.",
    ),
    want: { kind: 'item', item: 'stone', quantity: 5 }, needs: [], durationDays: 3, weight: 2, reward: null,
  }),
  template({
    id: 'may_fiber', sender: 'may', senderName: MAY,
    subject: text('เส้นใยไว้มัดห่อของ', 'Fiber for tying parcels'),
    body: text(
      'เชือกมัดห่อของหมดเกลี้ยงเลย ถ้าเธอเก็บเส้นใยได้สิบเส้น ฉันจะฟั่นเป็นเชือกใช้เอง',
      "I've used up every bit of string for parcels. If you can gather ten fiber, I'll twist my own cord.",
    ),
    want: { kind: 'item', item: 'fiber', quantity: 10 }, needs: [], durationDays: 4, weight: 2, reward: null,
  }),
  template({
    id: 'keeper_stone', sender: 'mine_keeper', senderName: KEEPER,
    subject: text('ต้องการหิน', 'Stone needed'),
    body: text(
      'ค้ำยันในอุโมงค์ชั้นบนเริ่มโยกแล้ว ข้าต้องการหินสิบก้อนมาอุดผนัง รีบหน่อยก็ดี',
      'The props in the upper tunnel have started to wobble. I need ten stones to shore up the wall — sooner is better.',
    ),
    want: { kind: 'item', item: 'stone', quantity: 10 }, needs: ['mine'], durationDays: 3, weight: 3, reward: null,
  }),
  template({
    id: 'keeper_copper', sender: 'mine_keeper', senderName: KEEPER,
    subject: text('แร่ทองแดง', 'Copper ore'),
    body: text(
      'ตะเกียงเหมืองต้องเปลี่ยนขอเกี่ยวใหม่ ข้าขอแร่ทองแดงห้าก้อน เจ้าขุดได้จากชั้นบน ๆ นั่นแหละ',
      'The mine lamps need new hooks. Bring me five copper ore — you will find it on the upper floors.',
    ),
    want: { kind: 'item', item: 'copper_ore', quantity: 5 }, needs: ['mine'], durationDays: 3, weight: 2, reward: null,
  }),
  template({
    id: 'keeper_iron', sender: 'mine_keeper', senderName: KEEPER,
    subject: text('แร่เหล็ก', 'Iron ore'),
    body: text(
      'รางรถเข็นแร่หักอีกแล้ว ข้าต้องการแร่เหล็กสามก้อนมาตีใหม่ ลึกลงไปหน่อยถึงจะเจอนะ',
      'The ore cart rail broke again. I need three iron ore to forge a new one — you will have to dig a little deeper for it.',
    ),
    want: { kind: 'item', item: 'iron_ore', quantity: 3 }, needs: ['mine', 'iron'], durationDays: 3, weight: 2, reward: null,
  }),
];

export const TEMPLATES_BY_ID: ReadonlyMap<string, RequestTemplate> = new Map(REQUEST_TEMPLATES.map((t) => [t.id, t]));
export const templateById = (id: string): RequestTemplate | undefined => TEMPLATES_BY_ID.get(id);

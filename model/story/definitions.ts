// The story's quests as data: each a list of objectives that fill from game events ("e:") or from measured
// gauges ("g:"), how it starts, its giver and its reward. The engine (QuestStore) reads only this table.
import { text, type Text } from '../../common/text';

export type ObjectiveSource = { event: string } | { gauge: string };

/** Where an objective sends the player: a map and, when known, an entity on it. */
export interface Destination {
  map: string;
  entity?: string;
  /** A tile (its centre is the target), where no entity stands. */
  tile?: { x: number; y: number };
}

export interface ObjectiveDef {
  id: string;
  label: Text;
  hint?: Text;
  target: number;
  source: ObjectiveSource;
  optional?: boolean;
  /** Progress returns to 0 each new day. */
  daily?: boolean;
  /** Hidden until this story flag is set. */
  revealFlag?: string;
  to?: Destination;
}

export interface StartsWhen {
  after?: string;
  day?: number;
  /** Not on the day `after` was done. */
  nextDay?: boolean;
  gauge?: { name: string; atLeast: number };
}

export interface QuestReward {
  gold?: number;
  items?: ReadonlyArray<{ itemId: string; quantity: number }>;
  friendship?: { npc: string; points: number };
  title?: string;
}

export interface BoardEntry {
  requesterNpcId: string;
  requesterName: Text;
  description: Text;
  requires: { quest: string; objective: string };
  availableFromDay?: number;
  expiresOnDay?: number;
  repeatable?: boolean;
}

export interface QuestDef {
  id: string;
  title: Text;
  objectives: readonly ObjectiveDef[];
  next?: string;
  sequential?: boolean;
  background?: boolean;
  startsWhen?: StartsWhen;
  giver?: { npc: string; name: Text };
  reward?: QuestReward;
  board?: BoardEntry;
}

type Extra = Partial<Pick<ObjectiveDef, 'hint' | 'optional' | 'daily' | 'revealFlag' | 'to'>>;

/** One objective: "e:<event>" or "g:<gauge>" names its source. */
const o = (id: string, target: number, source: string, th: string, en: string, extra: Extra = {}): ObjectiveDef => ({
  id,
  target,
  source: source.startsWith('g:') ? { gauge: source.slice(2) } : { event: source.slice(2) },
  label: text(th, en),
  ...extra,
});

/** The starter field beside the farmhouse (its litter is laid there), at its centre. */
export const STARTER_FIELD = { x: 19, y: 10, w: 6, h: 4 } as const;
const FIELD: Destination = { map: 'world', tile: { x: STARTER_FIELD.x + STARTER_FIELD.w / 2, y: STARTER_FIELD.y + STARTER_FIELD.h / 2 } };
const POND: Destination = { map: 'world', entity: 'pier_01' };
const FOREST: Destination = { map: 'forest' };
const FORESTER: Destination = { map: 'forest', entity: 'forester' };
const TOWN: Destination = { map: 'town' };
const LILY: Destination = { map: 'seed_shop', entity: 'lily' };
const MAY: Destination = { map: 'general_shop', entity: 'may' };
const BOARD: Destination = { map: 'town', entity: 'quest_board' };
const DOCK: Destination = { map: 'town', entity: 'dock' };
const MINE: Destination = { map: 'mine' };
const OLIVER: Destination = { map: 'ranch_shop', entity: 'oliver' };
const COOP: Destination = { map: 'coop_interior' };
const BARN: Destination = { map: 'barn_interior' };
const PRIM: Destination = { map: 'breeding_room', entity: 'prim' };
const NAPA: Destination = { map: 'town_hall_room', entity: 'napa' };

const giver = (npc: string, th: string, en: string) => ({ npc, name: text(th, en) });
const OLIVER_GIVER = giver('oliver', 'โอลิเวอร์', 'Oliver');
const RIVEN = giver('riven', 'กัปตันริเวน', 'Captain Riven');
const MAE_SAI = giver('mae_sai', 'แม่สาย', 'Mae Sai');
const SANTA = giver('santa', 'ลุงซานต้า', 'Uncle Santa');

/** Ranch steps shared by the coop and the barn quests. */
function ranchSteps(step: 'q1' | 'q2', building: string, animal: string, product: string, room: Destination, names: { th: string; en: string; youngTh: string; youngEn: string; productTh: string; productEn: string }): ObjectiveDef[] {
  return [
    o('meet', 1, `e:oliver:${step}_meet`, 'คุยกับโอลิเวอร์ที่ฟาร์มปศุสัตว์', 'Talk to Oliver at the ranch', { to: OLIVER }),
    o('learn', 1, `e:oliver:${step}_${step === 'q1' ? 'coop' : 'barn'}`, `ฟังโอลิเวอร์เล่าเรื่อง${names.th}`, `Hear Oliver out about the ${names.en}`, { to: OLIVER }),
    o('gather', 1, `g:ranch:ready:${building}`, `เตรียมวัสดุสร้าง${names.th}`, `Gather the materials for the ${names.en}`),
    o('build', 1, `g:ranch:built:${building}`, `สร้าง${names.th}`, `Build the ${names.en}`),
    o('wait', 1, `g:ranch:complete:${building}`, `รอ${names.th}สร้างเสร็จ`, `Wait for the ${names.en} to be finished`),
    o(step === 'q1' ? 'chick' : 'calf', 1, `e:oliver:${step}_${step === 'q1' ? 'chick' : 'calf'}`, `รับ${names.youngTh}จากโอลิเวอร์`, `Receive a ${names.youngEn} from Oliver`, { to: OLIVER }),
    o('enter', 1, `e:visit:${room.map}`, `เข้าไปใน${names.th}`, `Step into the ${names.en}`, { to: room }),
    o('feed', 1, `e:animal_fed:${animal}`, `ให้อาหาร${names.youngTh}`, `Feed the ${names.youngEn}`, { to: room }),
    o('pet', 1, `e:animal_petted:${animal}`, `ลูบหัว${names.youngTh}`, `Pet the ${names.youngEn}`, { to: room }),
    o('grow', 1, `g:ranch:adult:${animal}`, `เลี้ยง${names.youngTh}จนโต`, `Raise the ${names.youngEn} to adulthood`),
    o(step === 'q1' ? 'egg' : 'milk', 1, `e:animal_product_collected:${product}`, `เก็บ${names.productTh}`, `Collect ${names.productEn}`, { to: room }),
    o('report', 1, `e:oliver:${step}_done`, 'กลับไปเล่าให้โอลิเวอร์ฟัง', 'Report back to Oliver', { to: OLIVER }),
  ];
}

/** "Given" objectives of the ship and festival quests. */
const give = (prefix: string, what: string, target: number, th: string, en: string): ObjectiveDef => o(what, target, `e:${prefix}:give:${what}`, th, en);

const festival = (prefix: 'loykrathong' | 'christmas', id: string, th: string, en: string, gold: number, tokens: number, objectives: ObjectiveDef[], next: string | undefined, extra: Partial<QuestDef> = {}): QuestDef => ({
  id,
  title: text(th, en),
  objectives,
  ...(next ? { next } : {}),
  giver: prefix === 'loykrathong' ? MAE_SAI : SANTA,
  reward: { gold, items: [{ itemId: prefix === 'loykrathong' ? 'lotus_token' : 'snowflake_token', quantity: tokens }], ...(extra.reward ?? {}) },
  ...(extra.sequential ? { sequential: true } : {}),
});

const LIST: QuestDef[] = [
  {
    id: 'new_farm',
    title: text('ฟาร์มใหม่', 'A New Farm'),
    next: 'first_rice',
    giver: giver('lily', 'ลิลี่', 'Lily'),
    objectives: [
      o('clear', 10, 'g:farm_space', 'เก็บกวาดแปลงข้างบ้าน', 'Clear the field by the house', { hint: text('ตัดหญ้าและเก็บหินในแปลงให้โล่ง', 'Pull weeds and pick up stones in the field'), to: FIELD }),
      o('till', 10, 'e:till', 'พรวนดิน 10 ช่อง', 'Till 10 tiles of soil', { hint: text('ถือจอบแล้วกดใช้ที่พื้นดิน', 'Hold the hoe and use it on the ground'), to: FIELD }),
      o('plant', 10, 'e:plant:rice', 'ปลูกข้าว 10 ต้น', 'Plant 10 rice seeds', { hint: text('ถือเมล็ดข้าวแล้วกดใช้ที่ดินที่พรวนแล้ว', 'Hold the rice seeds and use them on tilled soil'), to: FIELD }),
      o('fill', 1, 'e:refill', 'ตักน้ำใส่บัวรดน้ำที่บ่อ', 'Fill the watering can at the pond', { hint: text('ถือบัวรดน้ำแล้วกดใช้ที่ริมน้ำ', 'Hold the watering can and use it at the water'), to: POND }),
      o('water', 10, 'g:watered:rice', 'รดน้ำต้นข้าว 10 ต้น', 'Water 10 rice plants', { to: FIELD }),
    ],
  },
  {
    id: 'first_rice',
    title: text('ข้าวรวงแรก', 'Your First Rice'),
    background: true,
    startsWhen: { after: 'new_farm' },
    objectives: [
      o('harvest', 10, 'e:harvest:rice', 'เก็บเกี่ยวข้าว 10 ต้น', 'Harvest 10 rice'),
      o('water_today', 10, 'g:tended:rice', 'ดูแลต้นข้าววันนี้ 10 ต้น', 'Tend 10 rice plants today', { optional: true, daily: true, to: FIELD }),
    ],
  },
  {
    id: 'forest_materials',
    title: text('วัสดุจากป่า', 'Materials from the Forest'),
    sequential: true,
    startsWhen: { after: 'new_farm', day: 2, gauge: { name: 'tended:rice', atLeast: 10 } },
    reward: { gold: 500 },
    objectives: [
      o('visit', 1, 'e:visit:forest', 'เดินไปที่ป่า', 'Walk to the forest', { hint: text('ทางไปป่าอยู่ทางเหนือของฟาร์ม', 'The path to the forest leaves the farm to the north'), to: FOREST }),
      o('explore', 1, 'e:meet:forester', 'ทักทายคนดูแลป่า', 'Greet the forester', { to: FORESTER }),
      o('axe', 1, 'e:receive:axe', 'รับขวานจากคนดูแลป่า', 'Receive an axe from the forester', { to: FORESTER }),
      o('chop', 1, 'e:fell:pine', 'โค่นต้นสน 1 ต้น', 'Fell a pine', { hint: text('ถือขวานแล้วฟันต้นสนหลายครั้ง', 'Hold the axe and swing at a pine a few times'), to: FOREST }),
      o('wood', 20, 'e:collect:wood', 'เก็บไม้ 20 ชิ้น', 'Collect 20 wood', { to: FOREST }),
      o('eat', 1, 'e:eat:wild_cherry', 'กินเชอร์รีป่า', 'Eat a wild cherry', { optional: true, revealFlag: 'found_wild_cherry' }),
    ],
  },
  {
    id: 'welcome_valley',
    title: text('ยินดีต้อนรับสู่ควิลโลว์มี้ด', 'Welcome to Quillowmeade'),
    sequential: true,
    objectives: [
      o('town', 1, 'e:visit:town', 'เดินเข้าเมือง', 'Walk into town', { to: TOWN }),
      o('lily', 1, 'e:intro:lily', 'แวะทักลิลี่ที่ร้านเมล็ดพันธุ์', 'Say hello to Lily at the seed shop', { to: LILY }),
      o('may', 1, 'e:intro:may', 'แวะทักเมย์ที่ร้านของเมย์', "Say hello to May at May's shop", { to: MAY }),
      o('board', 1, 'e:board:accept:tutorial_day3_meet_sam', 'รับคำขอจากกระดานภารกิจ', 'Accept a request at the quest board', { to: BOARD }),
      o('request', 1, 'e:quest_done:tutorial_day3_meet_sam', 'ทำคำขอให้สำเร็จ', 'Finish the request'),
    ],
  },
  {
    id: 'tutorial_day3_meet_sam',
    title: text('จากชายหาด', 'From the Beach'),
    reward: { gold: 100 },
    giver: giver('sam', 'ลุงแซม', 'Uncle Sam'),
    board: {
      requesterNpcId: 'sam',
      requesterName: text('ลุงแซม', 'Uncle Sam'),
      description: text('ลุงอยากรู้จักเพื่อนบ้านคนใหม่ แวะมาหาลุงที่ท่าเรือหน่อยนะ', 'I would like to meet our new neighbour. Come and find me at the pier.'),
      requires: { quest: 'welcome_valley', objective: 'board' },
    },
    objectives: [o('meet', 1, 'e:intro:sam', 'ไปพบลุงแซมที่ท่าเรือ', 'Meet Uncle Sam at the pier', { to: DOCK })],
  },
  {
    id: 'fishing_day',
    title: text('วันตกปลา', 'A Day of Fishing'),
    sequential: true,
    startsWhen: { after: 'welcome_valley', day: 4, nextDay: true },
    objectives: [
      o('sam', 1, 'e:receive:fishing_rod', 'รับเบ็ดตกปลาจากลุงแซม', 'Receive a fishing rod from Uncle Sam', { to: DOCK }),
      o('equip', 1, 'e:hold:fishing_rod', 'ถือเบ็ดตกปลา', 'Hold the fishing rod'),
      o('cast', 1, 'e:fish:cast', 'เหวี่ยงเบ็ด', 'Cast the line', { to: DOCK }),
      o('catch', 1, 'e:catch:fish', 'ตกปลาให้ได้ 1 ตัว', 'Catch a fish', { to: DOCK }),
      o('report', 1, 'e:intro:sam_catch', 'เอาปลาไปให้ลุงแซมดู', 'Show your catch to Uncle Sam', { to: DOCK }),
      o('sell', 1, 'e:sell:fish', 'ขายปลา', 'Sell a fish'),
    ],
  },
  {
    id: 'first_harvest',
    title: text('ผลผลิตแรก', 'Your First Harvest'),
    sequential: true,
    objectives: [
      o('sell', 5, 'g:tally:sold:rice', 'ขายข้าว 5 รวง', 'Sell 5 rice', { to: LILY }),
      o('buy', 1, 'e:buy:seed', 'ซื้อเมล็ดพันธุ์', 'Buy seeds', { to: LILY }),
      o('plant', 5, 'g:growing', 'ให้มีพืชกำลังโต 5 ต้น', 'Have 5 crops growing', { to: FIELD }),
    ],
  },
  {
    id: 'first_craft',
    title: text('งานประดิษฐ์ชิ้นแรก', 'Your First Craft'),
    sequential: true,
    objectives: [
      o('may', 1, 'e:receive:crafting_table', 'รับโต๊ะประดิษฐ์จากเมย์', 'Receive a crafting table from May', { to: MAY }),
      o('place', 1, 'g:placed:crafting_table', 'วางโต๊ะประดิษฐ์ในฟาร์ม', 'Place the crafting table on your farm', { to: { map: 'world' } }),
      o('use', 1, 'e:open:crafting', 'เปิดโต๊ะประดิษฐ์', 'Open the crafting table'),
      o('craft', 1, 'e:craft:wooden_chest', 'ประดิษฐ์หีบไม้', 'Craft a wooden chest'),
    ],
  },
  {
    id: 'mine_call',
    title: text('เสียงเรียกจากเหมือง', 'The Mine Calls'),
    sequential: true,
    objectives: [
      o('go', 1, 'e:visit:mine', 'ไปที่เหมือง', 'Go to the mine', { to: MINE }),
      o('keeper', 1, 'e:learn:basic_pickaxe', 'เรียนสูตรจอบขุดแร่จากผู้ดูแลเหมือง', 'Learn the pickaxe recipe from the mine keeper', { to: { map: 'mine', entity: 'mine_keeper' } }),
      o('craft', 1, 'e:craft:basic_pickaxe', 'ประดิษฐ์จอบขุดแร่', 'Craft a pickaxe'),
      o('return', 1, 'e:intro:keeper_ready', 'กลับไปหาผู้ดูแลเหมือง', 'Return to the mine keeper', { to: { map: 'mine', entity: 'mine_keeper' } }),
      o('rocks', 3, 'e:break:rock', 'ทุบหิน 3 ก้อน', 'Break 3 rocks'),
      o('ladder', 1, 'e:reveal:stairs', 'หาทางลงชั้นถัดไป', 'Find the way down'),
      o('descend', 1, 'e:reach:floor2', 'ลงไปชั้น 2', 'Reach floor 2'),
    ],
  },
  {
    id: 'tutorial_day8_cooking',
    title: text('มื้อแรกของฉัน', 'Your First Meal'),
    sequential: true,
    objectives: [
      o('may', 1, 'e:intro:may_cooking', 'เรียนทำอาหารกับเมย์', 'Take the cooking lesson with May', { to: MAY }),
      o('cook', 1, 'e:cook:steamed_rice', 'หุงข้าวสวย', 'Cook steamed rice'),
      o('eat', 1, 'e:eat:steamed_rice', 'กินข้าวสวย', 'Eat the steamed rice'),
    ],
  },
  {
    id: 'ranch_new_friends',
    title: text('เพื่อนใหม่ในฟาร์ม', 'New Friends on the Farm'),
    sequential: true,
    next: 'ranch_growing_farm',
    giver: OLIVER_GIVER,
    reward: { gold: 500, friendship: { npc: 'oliver', points: 50 } },
    objectives: [
      o('letter', 1, 'e:read:oliver_ranch_invite', 'อ่านจดหมายจากโอลิเวอร์', "Read Oliver's letter"),
      ...ranchSteps('q1', 'chicken_coop', 'chicken', 'egg', COOP, { th: 'เล้าไก่', en: 'chicken coop', youngTh: 'ลูกเจี๊ยบ', youngEn: 'chick', productTh: 'ไข่', productEn: 'an egg' }),
    ],
  },
  {
    id: 'ranch_growing_farm',
    title: text('ฟาร์มที่เติบโต', 'A Growing Farm'),
    sequential: true,
    next: 'ranch_little_family',
    giver: OLIVER_GIVER,
    reward: { gold: 1000, friendship: { npc: 'oliver', points: 75 } },
    objectives: ranchSteps('q2', 'barn', 'cow', 'milk', BARN, { th: 'โรงนา', en: 'barn', youngTh: 'ลูกวัว', youngEn: 'calf', productTh: 'นมวัว', productEn: 'milk' }),
  },
  {
    id: 'ranch_little_family',
    title: text('ครอบครัวเล็ก ๆ', 'A Little Family'),
    sequential: true,
    giver: OLIVER_GIVER,
    reward: { gold: 1500, friendship: { npc: 'oliver', points: 100 } },
    objectives: [
      o('meet', 1, 'e:oliver:q3_meet', 'คุยกับโอลิเวอร์', 'Talk to Oliver', { to: OLIVER }),
      o('inspect', 1, 'e:ranch:inspect', 'ดูแลสัตว์ในฟาร์ม', 'Check on your animals'),
      o('feed', 2, 'g:ranch:fed_today', 'ให้อาหารสัตว์วันนี้ 2 ตัว', 'Feed 2 animals today'),
      o('pet', 2, 'g:ranch:petted_today', 'ลูบหัวสัตว์วันนี้ 2 ตัว', 'Pet 2 animals today'),
      o('breeding', 1, 'e:oliver:q3_breeding', 'ฟังโอลิเวอร์เล่าเรื่องการผสมพันธุ์', 'Hear Oliver out about breeding', { to: OLIVER }),
      o('done', 1, 'e:oliver:q3_done', 'กลับไปหาโอลิเวอร์', 'Return to Oliver', { to: OLIVER }),
    ],
  },
  {
    id: 'plant_breeding_house_intro',
    title: text('บ้านผสมพันธุ์พืช', 'A Home for Plant Breeding'),
    sequential: true,
    giver: giver('prim', 'พริม', 'Prim'),
    reward: { gold: 500, friendship: { npc: 'prim', points: 50 } },
    objectives: [
      o('talk', 1, 'e:prim:intro', 'คุยกับพริม', 'Talk to Prim', { to: PRIM }),
      o('build', 1, 'g:ranch:built:plant_breeding_house', 'สร้างบ้านผสมพันธุ์พืช', 'Build the plant breeding house'),
      o('wait', 1, 'g:ranch:complete:plant_breeding_house', 'รอให้สร้างเสร็จ', 'Wait for it to be finished'),
      o('enter', 1, 'g:tally:enter_plant_house', 'เข้าไปในบ้านผสมพันธุ์พืช', 'Step into the plant breeding house'),
      o('report', 1, 'e:prim:intro_done', 'กลับไปเล่าให้พริมฟัง', 'Report back to Prim', { to: PRIM }),
    ],
  },
  {
    id: 'town_citizen_registration',
    title: text('ยินดีต้อนรับสู่ควิลโลว์มี้ด', 'Welcome to Quillowmeade'),
    sequential: true,
    giver: giver('napa', 'นภา', 'Napa'),
    objectives: [
      o('talk', 1, 'e:napa:talk', 'คุยกับนภาที่ศาลากลาง', 'Talk to Napa at the town hall', { to: NAPA }),
      o('register', 1, 'e:napa:registered', 'ลงทะเบียนเป็นชาวเมือง', 'Register as a citizen', { to: NAPA }),
    ],
  },
  {
    id: 'qm_main_ship_001',
    title: text('เรือที่ถูกลืม', 'The Forgotten Ship'),
    next: 'qm_main_ship_002',
    giver: RIVEN,
    reward: { friendship: { npc: 'riven', points: 50 } },
    objectives: [
      o('talk', 1, 'e:riven:ship_talk', 'คุยกับกัปตันริเวน', 'Talk to Captain Riven'),
      o('hull', 1, 'e:ship:inspect:hull', 'ตรวจตัวเรือ', 'Inspect the hull'),
      o('mast', 1, 'e:ship:inspect:mast', 'ตรวจเสากระโดง', 'Inspect the mast'),
      o('sail', 1, 'e:ship:inspect:sail', 'ตรวจใบเรือ', 'Inspect the sail'),
    ],
  },
  {
    id: 'qm_main_ship_002',
    title: text('ไม้สำหรับการเริ่มต้นใหม่', 'Wood for a New Beginning'),
    next: 'qm_main_ship_003',
    giver: RIVEN,
    reward: { friendship: { npc: 'riven', points: 50 } },
    objectives: [give('ship', 'wood', 100, 'ส่งไม้ 100 ชิ้น', 'Bring 100 wood'), give('ship', 'stone', 100, 'ส่งหิน 100 ก้อน', 'Bring 100 stone'), give('ship', 'rope', 20, 'ส่งเชือก 20 เส้น', 'Bring 20 rope')],
  },
  {
    id: 'qm_main_ship_003',
    title: text('หัวใจเหล็ก', 'The Iron Heart'),
    next: 'qm_main_ship_004',
    giver: RIVEN,
    reward: { friendship: { npc: 'riven', points: 50 } },
    objectives: [give('ship', 'iron_bar', 10, 'ส่งแท่งเหล็ก 10 แท่ง', 'Bring 10 iron bars'), give('ship', 'iron_nail', 20, 'ส่งตะปูเหล็ก 20 ตัว', 'Bring 20 iron nails')],
  },
  {
    id: 'qm_main_ship_004',
    title: text('ใบเรือแห่งสายลม', 'Sails of the Wind'),
    next: 'qm_main_ship_005',
    giver: RIVEN,
    reward: { friendship: { npc: 'riven', points: 50 } },
    objectives: [give('ship', 'fabric', 15, 'ส่งผ้า 15 ผืน', 'Bring 15 fabric'), give('ship', 'rope', 10, 'ส่งเชือก 10 เส้น', 'Bring 10 rope'), give('ship', 'wood', 20, 'ส่งไม้ 20 ชิ้น', 'Bring 20 wood')],
  },
  {
    id: 'qm_main_ship_005',
    title: text('ออกเรืออีกครั้ง!', 'Set Sail Again!'),
    giver: RIVEN,
    reward: { friendship: { npc: 'riven', points: 100 } },
    objectives: [give('ship', 'bread', 5, 'ส่งขนมปัง 5 ก้อน', 'Bring 5 bread'), give('ship', 'fish', 5, 'ส่งปลา 5 ตัว', 'Bring 5 fish')],
  },
  festival('loykrathong', 'qm_loykrathong_001', 'เตรียมรับคืนพระจันทร์เต็มดวง', 'Preparing for the Full Moon', 500, 30, [give('loykrathong', 'wood', 10, 'ส่งไม้ 10 ชิ้น', 'Bring 10 wood'), give('loykrathong', 'flower', 5, 'ส่งดอกไม้ 5 ดอก', 'Bring 5 flowers')], 'qm_loykrathong_002'),
  festival('loykrathong', 'qm_loykrathong_002', 'กระทงดอกบัวแห่งคำอธิษฐาน', 'The Lotus Krathong of Wishes', 500, 40, [o('craft', 1, 'e:craft:krathong', 'ประดิษฐ์กระทง', 'Craft a krathong'), give('loykrathong', 'krathong', 1, 'ส่งกระทง 1 ใบ', 'Bring a krathong')], 'qm_loykrathong_003'),
  festival('loykrathong', 'qm_loykrathong_003', 'แสงไฟทั่วหุบเขา', 'Lights Across the Valley', 700, 40, [
    give('loykrathong', 'wood', 10, 'ส่งไม้ 10 ชิ้น', 'Bring 10 wood'),
    o('lantern_west', 1, 'e:loykrathong:lantern:west', 'จุดโคมฝั่งตะวันตก', 'Light the west lantern'),
    o('lantern_east', 1, 'e:loykrathong:lantern:east', 'จุดโคมฝั่งตะวันออก', 'Light the east lantern'),
    o('lantern_south', 1, 'e:loykrathong:lantern:south', 'จุดโคมฝั่งใต้', 'Light the south lantern'),
  ], 'qm_loykrathong_004'),
  festival('loykrathong', 'qm_loykrathong_004', 'ขนมงานเทศกาล', 'Festival Treats', 700, 40, [give('loykrathong', 'dish', 2, 'ส่งอาหาร 2 จาน', 'Bring 2 dishes')], 'qm_loykrathong_005'),
  festival('loykrathong', 'qm_loykrathong_005', 'คำอธิษฐานใต้แสงจันทร์', 'A Wish Beneath the Moon', 1000, 50, [
    o('talk', 1, 'e:loykrathong:festival_talk', 'คุยกับแม่สาย', 'Talk to Mae Sai'),
    o('float', 1, 'e:loykrathong:float', 'ลอยกระทง', 'Float your krathong'),
    o('report', 1, 'e:loykrathong:report', 'กลับไปหาแม่สาย', 'Return to Mae Sai'),
  ], undefined, { sequential: true, reward: { title: 'full_moon_festival_2026' } }),
  festival('christmas', 'qm_christmas_001', 'เลื่อนของลุงซานต้า', 'Uncle Santa’s Sleigh', 500, 30, [give('christmas', 'wood', 10, 'ส่งไม้ 10 ชิ้น', 'Bring 10 wood'), give('christmas', 'carrot', 5, 'ส่งแครอท 5 หัว', 'Bring 5 carrots')], 'qm_christmas_002'),
  festival('christmas', 'qm_christmas_002', 'ลูกบอลประดับต้นไม้', 'Baubles for the Tree', 500, 40, [o('craft', 3, 'e:craft:christmas_ornament', 'ประดิษฐ์ของประดับ 3 ชิ้น', 'Craft 3 ornaments'), o('hang', 3, 'e:christmas:ornament', 'แขวนของประดับ 3 ชิ้น', 'Hang 3 ornaments')], 'qm_christmas_003'),
  festival('christmas', 'qm_christmas_003', 'ส่งต่อความสุขคริสต์มาส', 'Spreading Christmas Cheer', 700, 40, [o('gift', 3, 'e:christmas:gift', 'มอบของขวัญ 3 ชิ้น', 'Give 3 presents')], 'qm_christmas_004'),
  festival('christmas', 'qm_christmas_004', 'ขนมคืนคริสต์มาส', 'Treats for Christmas Night', 700, 40, [give('christmas', 'dish', 2, 'ส่งอาหาร 2 จาน', 'Bring 2 dishes')], 'qm_christmas_005'),
  festival('christmas', 'qm_christmas_005', 'คำอธิษฐานคืนคริสต์มาสอีฟ', 'A Christmas Eve Wish', 1000, 50, [
    o('talk', 1, 'e:christmas:eve_talk', 'คุยกับลุงซานต้า', 'Talk to Uncle Santa'),
    o('wish', 1, 'e:christmas:wish', 'อธิษฐาน', 'Make a wish'),
    o('report', 1, 'e:christmas:report', 'กลับไปหาลุงซานต้า', 'Return to Uncle Santa'),
  ], undefined, { sequential: true, reward: { title: 'santa_helper_2026' } }),
];

export const QUESTS: ReadonlyMap<string, QuestDef> = new Map(LIST.map((quest) => [quest.id, quest]));

/** The opening quest, started by accepting Lily's welcome. */
export const FIRST_QUEST = 'new_farm';

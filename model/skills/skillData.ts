// The five skills, their experience thresholds, the 24 professions and the modifiers they change.

import { text, type Text } from '../../common/text';

export type SkillId = 'farming' | 'fishing' | 'botanist' | 'cooking' | 'combat';

export const SKILL_IDS: readonly SkillId[] = ['farming', 'fishing', 'botanist', 'cooking', 'combat'];

export interface SkillInfo {
  readonly id: SkillId;
  readonly label: Text;
  readonly icon: string;
  readonly blurb: Text;
  readonly startLevel: number;
}

export const SKILLS: Readonly<Record<SkillId, SkillInfo>> = {
  farming: {
    id: 'farming',
    label: text('ทำฟาร์ม', 'Farming'),
    icon: '🌾',
    blurb: text('พรวนดิน รดน้ำ และเก็บเกี่ยวพืชผล · Lv.3 รดน้ำได้รอบตัว (3×3)', 'Till, water, and harvest your crops'),
    startLevel: 0,
  },
  fishing: {
    id: 'fishing',
    label: text('ตกปลา', 'Fishing'),
    icon: '🎣',
    blurb: text('เหวี่ยงเบ็ด ดึงปลา และค้นพบสิ่งที่ซ่อนอยู่ในน้ำ', 'Cast, reel in, and discover what the water holds'),
    startLevel: 0,
  },
  botanist: {
    id: 'botanist',
    label: text('พฤกษศาสตร์', 'Botany'),
    icon: '🌿',
    blurb: text('ผสมพันธุ์พืชใหม่ ได้ค่าประสบการณ์จากการผสมพันธุ์เท่านั้น', 'Breed new plants; only breeding grants experience'),
    startLevel: 0,
  },
  cooking: {
    id: 'cooking',
    label: text('ทำอาหาร', 'Cooking'),
    icon: '🍳',
    blurb: text('เปลี่ยนวัตถุดิบให้เป็นอาหารแสนอร่อย', 'Turn ingredients into delicious meals'),
    startLevel: 0,
  },
  combat: {
    id: 'combat',
    label: text('ต่อสู้', 'Combat'),
    icon: '⚔️',
    blurb: text('ปราบมอนสเตอร์บนเกาะ เลเวลสูงขึ้นปลดล็อกดาบที่ดีกว่า', "Defeat the islands' monsters; higher levels unlock better swords"),
    startLevel: 1,
  },
};

/** Total experience for each successive level above the starting level. */
export const EXP_THRESHOLDS: readonly number[] = [100, 380, 770, 1300, 2150, 3300, 4800, 6900, 10000, 15000];
export const MAX_LEVEL = 10;
export const MAX_EXP = 9_999_999;
export const PROFESSION_LEVELS: readonly (5 | 10)[] = [5, 10];

/** Experience each kind of work gives. */
export const EXP_REWARDS = {
  till: 2,
  water: 1,
  harvest: 15,
  litter: 1,
  fishCaughtPerStar: 12,
  fishLost: 3,
  junk: 2,
} as const;

/**
 * What the professions change. Read here: the sell multipliers (`sellMultiplier`), `cropGrowthRate` (daily
 * growth), `doubleSeedChance` and `mutantSeedChance` (harvest: a seed back; a tier-1 hybrid seed of the
 * crop's season), `foodRestoreMultiplier`, `foodBuffDurationMultiplier` and `masterpieceChance` (eating: a
 * buff 50% stronger), `keepIngredientChance` (cooking: one unit of the first ingredient stays),
 * `doublePlateChance` (cooking: a second dish when it fits), `reelStaminaCost` (the reel's energy cost).
 * For the rules that come with their own parts: `trashCatchRate`, `rareFishBonus`, `doubleFishChance`,
 * `needsBait` (a rod casts without bait) and `treasureChanceMultiplier` (fishing); `forageQualityFloor`,
 * `forageYieldMultiplier` and `showsRareForage` (foraging); `fruitTreeGrowthRate` (wild cherry bushes refill
 * sooner) and `tapperDaysEarly`; `mutatedCropSell` and `mutatedCropAlwaysTopQuality` (bred crops); the coop,
 * barn and wool rates (the ranch).
 */
export interface Modifiers {
  cropSell: number;
  artisanSell: number;
  animalProductSell: number;
  fishSell: number;
  cookedSell: number;
  mutatedCropSell: number;
  cropGrowthRate: number;
  fruitTreeGrowthRate: number;
  tapperDaysEarly: number;
  mutantSeedChance: number;
  doubleSeedChance: number;
  doubleFishChance: number;
  masterpieceChance: number;
  keepIngredientChance: number;
  doublePlateChance: number;
  treasureChanceMultiplier: number;
  reelStaminaCost: number;
  trashCatchRate: number;
  rareFishBonus: number;
  needsBait: boolean;
  forageQualityFloor: 'normal' | 'silver' | 'gold';
  forageYieldMultiplier: number;
  showsRareForage: boolean;
  mutatedCropAlwaysTopQuality: boolean;
  foodRestoreMultiplier: number;
  foodBuffDurationMultiplier: number;
  coopFriendshipRate: number;
  barnFriendshipRate: number;
  coopProduceRate: number;
  woolProduceRate: number;
}

export const NEUTRAL_MODIFIERS: Readonly<Modifiers> = Object.freeze({
  cropSell: 1,
  artisanSell: 1,
  animalProductSell: 1,
  fishSell: 1,
  cookedSell: 1,
  mutatedCropSell: 1,
  cropGrowthRate: 1,
  fruitTreeGrowthRate: 1,
  tapperDaysEarly: 0,
  mutantSeedChance: 0,
  doubleSeedChance: 0,
  doubleFishChance: 0,
  masterpieceChance: 0,
  keepIngredientChance: 0,
  doublePlateChance: 0,
  treasureChanceMultiplier: 1,
  reelStaminaCost: 1,
  trashCatchRate: 1,
  rareFishBonus: 0,
  needsBait: true,
  forageQualityFloor: 'normal',
  forageYieldMultiplier: 1,
  showsRareForage: false,
  mutatedCropAlwaysTopQuality: false,
  foodRestoreMultiplier: 1,
  foodBuffDurationMultiplier: 1,
  coopFriendshipRate: 1,
  barnFriendshipRate: 1,
  coopProduceRate: 1,
  woolProduceRate: 1,
});

type NumericModifier = { [K in keyof Modifiers]: Modifiers[K] extends number ? K : never }[keyof Modifiers];

/** One change a profession makes to the modifiers. */
export type ModifierEffect =
  | { readonly op: 'times'; readonly key: NumericModifier; readonly value: number }
  | { readonly op: 'plus'; readonly key: NumericModifier; readonly value: number }
  | { readonly op: 'atLeast'; readonly key: NumericModifier; readonly value: number }
  | { readonly op: 'set'; readonly key: keyof Modifiers; readonly value: Modifiers[keyof Modifiers] };

export type ProfessionSkill = Exclude<SkillId, 'combat'>;

export interface Profession {
  readonly id: string;
  readonly skill: ProfessionSkill;
  readonly level: 5 | 10;
  readonly parent?: string;
  readonly label: Text;
  readonly icon: string;
  readonly description: Text;
  readonly effects: readonly ModifierEffect[];
}

const times = (key: NumericModifier, value: number): ModifierEffect => ({ op: 'times', key, value });
const plus = (key: NumericModifier, value: number): ModifierEffect => ({ op: 'plus', key, value });
const set = <K extends keyof Modifiers>(key: K, value: Modifiers[K]): ModifierEffect => ({ op: 'set', key, value });
const atLeast = (key: NumericModifier, value: number): ModifierEffect => ({ op: 'atLeast', key, value });

export const PROFESSIONS: readonly Profession[] = [
  { id: 'tiller', skill: 'farming', level: 5, label: text('ชาวไร่', 'Tiller'), icon: '🌱', description: text('พืชผลสดขายได้แพงขึ้น 10%', 'Fresh crops sell for 10% more'), effects: [times('cropSell', 1.1)] },
  { id: 'rancher', skill: 'farming', level: 5, label: text('คนเลี้ยงสัตว์', 'Rancher'), icon: '🐄', description: text('ผลผลิตจากสัตว์ขายได้แพงขึ้น 20%', 'Animal products sell for 20% more'), effects: [times('animalProductSell', 1.2)] },
  { id: 'artisan', skill: 'farming', level: 10, parent: 'tiller', label: text('ช่างฝีมือ', 'Artisan'), icon: '🍷', description: text('สินค้าแปรรูป (ไวน์ ชีส แยม น้ำผลไม้) ขายได้แพงขึ้น 40%', 'Artisan goods (wine, cheese, jam, juice) sell for 40% more'), effects: [times('artisanSell', 1.4)] },
  { id: 'agriculturist', skill: 'farming', level: 10, parent: 'tiller', label: text('นักเกษตร', 'Agriculturist'), icon: '⏩', description: text('พืชทุกชนิดโตเร็วขึ้น 10%', 'All crops grow 10% faster'), effects: [times('cropGrowthRate', 1.1)] },
  { id: 'coopmaster', skill: 'farming', level: 10, parent: 'rancher', label: text('เจ้าแห่งเล้า', 'Coop Master'), icon: '🐔', description: text('สนิทกับสัตว์ในเล้าเร็วขึ้น ไข่ฟักและผลผลิตมาถึงเร็วขึ้น', 'Bond with coop animals faster; eggs hatch and products arrive sooner'), effects: [times('coopFriendshipRate', 1.5), times('coopProduceRate', 1.25)] },
  { id: 'shepherd', skill: 'farming', level: 10, parent: 'rancher', label: text('คนเลี้ยงแกะ', 'Shepherd'), icon: '🐑', description: text('สนิทกับสัตว์ในโรงนาเร็วขึ้น แกะให้ขนบ่อยขึ้น', 'Bond with barn animals faster; sheep produce wool more often'), effects: [times('barnFriendshipRate', 1.5), times('woolProduceRate', 1.25)] },
  { id: 'fisher', skill: 'fishing', level: 5, label: text('ชาวประมง', 'Fisher'), icon: '🐟', description: text('ปลาขายได้แพงขึ้น 25%', 'Fish sell for 25% more'), effects: [times('fishSell', 1.25)] },
  { id: 'trapper', skill: 'fishing', level: 5, label: text('นักดักปลา', 'Trapper'), icon: '🪝', description: text('ได้ขยะน้อยลงและใช้พลังงานน้อยลงตอนดึงเบ็ด', 'Catch less junk and use less energy while reeling'), effects: [times('trashCatchRate', 0.5), times('reelStaminaCost', 0.75)] },
  { id: 'angler', skill: 'fishing', level: 10, parent: 'fisher', label: text('นักตกปลา', 'Angler'), icon: '🎏', description: text('ปลาขายได้แพงขึ้น 50%', 'Fish sell for 50% more'), effects: [set('fishSell', 1.5)] },
  { id: 'pirate', skill: 'fishing', level: 10, parent: 'fisher', label: text('โจรสลัด', 'Pirate'), icon: '🏴‍☠️', description: text('พบหีบสมบัติบ่อยขึ้นสองเท่า', 'Find treasure chests twice as often'), effects: [times('treasureChanceMultiplier', 2)] },
  { id: 'mariner', skill: 'fishing', level: 10, parent: 'trapper', label: text('ชาวเรือ', 'Mariner'), icon: '⚓', description: text('ไม่ได้ขยะอีกเลย ปลาหายากกินเบ็ดบ่อยขึ้น', 'Never catch junk; rare fish bite more often'), effects: [set('trashCatchRate', 0), plus('rareFishBonus', 0.15)] },
  { id: 'luremaster', skill: 'fishing', level: 10, parent: 'trapper', label: text('เจ้าแห่งเหยื่อ', 'Lure Master'), icon: '🪰', description: text('คันเบ็ดไม่ต้องใช้เหยื่อ บางครั้งได้ปลาสองตัวพร้อมกัน', 'Fishing rods need no bait; sometimes catch two fish at once'), effects: [set('needsBait', false), plus('doubleFishChance', 0.2)] },
  { id: 'hybridizer', skill: 'botanist', level: 5, label: text('นักผสมพันธุ์', 'Hybridizer'), icon: '🧬', description: text('มีโอกาส 10% พบเมล็ดกลายพันธุ์หรือเมล็ดหายากตอนเก็บเกี่ยว', '10% chance to find a mutant or rare seed when harvesting'), effects: [plus('mutantSeedChance', 0.1)] },
  { id: 'herbalist', skill: 'botanist', level: 5, label: text('นักสมุนไพร', 'Herbalist'), icon: '🍀', description: text('ของป่า สมุนไพร และดอกไม้ป่ามีคุณภาพเงินขึ้นไปเสมอ', 'Foraged goods, herbs, and wildflowers are always silver quality or higher'), effects: [set('forageQualityFloor', 'silver')] },
  { id: 'geneticist', skill: 'botanist', level: 10, parent: 'hybridizer', label: text('นักพันธุศาสตร์', 'Geneticist'), icon: '✨', description: text('พืชกลายพันธุ์มีคุณภาพสูงสุดเสมอและขายได้แพงขึ้น 25%', 'Mutant crops are always top quality and sell for 25% more'), effects: [set('mutatedCropAlwaysTopQuality', true), times('mutatedCropSell', 1.25)] },
  { id: 'seed_master', skill: 'botanist', level: 10, parent: 'hybridizer', label: text('เจ้าแห่งเมล็ด', 'Seed Master'), icon: '🌰', description: text('มีโอกาส 20% ได้เมล็ดเพิ่มตอนเก็บเกี่ยวหรือสกัดเมล็ด', '20% chance to gain double seeds when harvesting or extracting'), effects: [plus('doubleSeedChance', 0.2)] },
  { id: 'botanical_tracker', skill: 'botanist', level: 10, parent: 'herbalist', label: text('นักแกะรอยพฤกษา', 'Botanical Tracker'), icon: '🧭', description: text('เก็บของป่าได้สองเท่าเสมอ ของหายากปรากฏบนแผนที่', 'Always collect twice as much forage; rare finds appear on the map'), effects: [times('forageYieldMultiplier', 2), set('showsRareForage', true)] },
  { id: 'arborist', skill: 'botanist', level: 10, parent: 'herbalist', label: text('รุกขกร', 'Arborist'), icon: '🌳', description: text('ไม้ผลโตเร็วขึ้น 20% เครื่องรองน้ำยางเสร็จเร็วขึ้นหนึ่งวัน', 'Fruit trees grow 20% faster; tappers produce one day sooner'), effects: [times('fruitTreeGrowthRate', 1.2), atLeast('tapperDaysEarly', 1)] },
  { id: 'gourmet', skill: 'cooking', level: 5, label: text('นักชิม', 'Gourmet'), icon: '🍲', description: text('อาหารที่ปรุงฟื้นพลังงานและพลังชีวิตมากขึ้น 25%', 'Cooked food restores 25% more energy and health'), effects: [times('foodRestoreMultiplier', 1.25)] },
  { id: 'restaurateur', skill: 'cooking', level: 5, label: text('เจ้าของร้านอาหาร', 'Restaurateur'), icon: '🧾', description: text('อาหารที่ปรุงขายได้แพงขึ้น 20%', 'Cooked dishes sell for 20% more'), effects: [times('cookedSell', 1.2)] },
  { id: 'iron_stomach', skill: 'cooking', level: 10, parent: 'gourmet', label: text('ท้องเหล็ก', 'Iron Stomach'), icon: '🛡️', description: text('บัฟจากอาหารอยู่นานขึ้นสองเท่า', 'Food buffs last twice as long'), effects: [times('foodBuffDurationMultiplier', 2)] },
  { id: 'master_chef', skill: 'cooking', level: 10, parent: 'gourmet', label: text('เชฟมือหนึ่ง', 'Master Chef'), icon: '👨‍🍳', description: text('มีโอกาส 20% ทำอาหารระดับห้าดาวที่ให้บัฟแรงขึ้น 50%', '20% chance to create a five-star masterpiece with 50% stronger buffs'), effects: [plus('masterpieceChance', 0.2)] },
  { id: 'efficient_kitchen', skill: 'cooking', level: 10, parent: 'restaurateur', label: text('ครัวประหยัด', 'Efficient Kitchen'), icon: '♻️', description: text('มีโอกาส 25% ประหยัดวัตถุดิบหนึ่งชิ้นตอนทำอาหาร', '25% chance to save one ingredient when cooking'), effects: [plus('keepIngredientChance', 0.25)] },
  { id: 'catering_giant', skill: 'cooking', level: 10, parent: 'restaurateur', label: text('เจ้าแห่งงานเลี้ยง', 'Feast Master'), icon: '🍽️', description: text('มีโอกาส 15% ได้อาหารจานที่สองจากวัตถุดิบชุดเดียวกัน', '15% chance to make a second dish from the same ingredients'), effects: [plus('doublePlateChance', 0.15)] },
];

export const PROFESSIONS_BY_ID: ReadonlyMap<string, Profession> = new Map(PROFESSIONS.map((p) => [p.id, p]));

/** Skills that offer professions at levels 5 and 10. */
export const hasProfessions = (skill: SkillId): skill is ProfessionSkill => skill !== 'combat';

/** The item categories that a sell multiplier applies to. */
export const SELL_MODIFIER_BY_CATEGORY: Readonly<Record<string, NumericModifier>> = {
  crop: 'cropSell',
  artisan: 'artisanSell',
  animal: 'animalProductSell',
  fish: 'fishSell',
  cooked: 'cookedSell',
};

/** Applies the owned professions to a fresh neutral copy: level 5 first, then level 10, each in the order owned. */
export function computeModifiers(owned: readonly string[]): Modifiers {
  const result: Modifiers = { ...NEUTRAL_MODIFIERS };
  const professions = owned.map((id) => PROFESSIONS_BY_ID.get(id)).filter((p): p is Profession => !!p);
  const ordered = [...professions.filter((p) => p.level === 5), ...professions.filter((p) => p.level === 10)];
  const numbers = result as unknown as Record<string, number>;
  for (const profession of ordered) {
    for (const effect of profession.effects) {
      if (effect.op === 'times') numbers[effect.key] = numbers[effect.key]! * effect.value;
      else if (effect.op === 'plus') numbers[effect.key] = numbers[effect.key]! + effect.value;
      else if (effect.op === 'atLeast') numbers[effect.key] = Math.max(numbers[effect.key]!, effect.value);
      else (result as unknown as Record<string, unknown>)[effect.key] = effect.value;
    }
  }
  return result;
}

export const LEVEL_UP_WATERING_NOTE = text(' บัวรดน้ำรดได้รอบตัวแล้ว (3×3)', ' Your watering can now waters all around you (3×3).');
export const LEVEL_UP_CHOICE_NOTE = text(' พรุ่งนี้มีสายอาชีพรอให้เลือก', ' Choose a profession tomorrow.');
/** From this farming level the watering can waters the square around the player. */
export const WIDE_WATERING_LEVEL = 3;

/** The level-up toast: "<icon> <label> reached level <n>.<extra>". */
export function levelUpMessage(skill: SkillId, level: number): Text {
  const info = SKILLS[skill];
  const watering = skill === 'farming' && level === WIDE_WATERING_LEVEL;
  const choice = hasProfessions(skill) && (level === 5 || level === 10);
  const extra = (lang: 'th' | 'en') =>
    (watering ? LEVEL_UP_WATERING_NOTE[lang] : '') + (choice ? LEVEL_UP_CHOICE_NOTE[lang] : '');
  return text(
    `${info.icon} ${info.label.th} ขึ้นเป็นเลเวล ${level} แล้ว${extra('th')}`,
    `${info.icon} ${info.label.en} reached level ${level}.${extra('en')}`,
  );
}

export const CHOICE_DIALOG = {
  level: text('เลเวล', 'Level'),
  title: text('เลือกเส้นทางของคุณ', 'Choose Your Path'),
  text: text('เลือกหนึ่งเส้นทางเพื่อพัฒนาความเชี่ยวชาญของคุณ', 'Pick one path to grow your expertise.'),
  note: text('เลือกแล้วเปลี่ยนไม่ได้', 'This choice cannot be changed.'),
} as const;

export const SKILLS_DIALOG = {
  title: text('สกิล', 'Skills'),
  allSkills: text('สกิลทั้งหมด', 'All skills'),
} as const;

/** The progress line of the skills dialog: "<into> / <span> EXP", or the total at the top level. */
export const progressLine = (progress: { exp: number; intoLevel: number; levelSpan: number; isMax: boolean }): Text =>
  progress.isMax
    ? text(`${progress.exp} EXP · สูงสุดแล้ว`, `${progress.exp} EXP · Max level`)
    : text(`${progress.intoLevel} / ${progress.levelSpan} EXP`, `${progress.intoLevel} / ${progress.levelSpan} EXP`);

/** The choice dialog's heading: "<skill label> · Level <n>". */
export const choiceHeading = (skill: SkillId, level: number): Text =>
  text(`${SKILLS[skill].label.th} · ${CHOICE_DIALOG.level.th} ${level}`, `${SKILLS[skill].label.en} · ${CHOICE_DIALOG.level.en} ${level}`);

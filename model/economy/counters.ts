// The keepers behind the shop counters, written once: the greeting a keeper gives with the choice that opens
// their shop, the choice a keeper's talk offers in their room, and where a shop request (the choice, pressed)
// leads: the counter shops, the coin machines or the clothing shop.
import { text, type Text } from '../../common/text';
import type { UiStore, Speech, SpeechChoice } from '../interface/UiStore';
import { followRequests } from '../interface/requests';
import { coinMachineOf } from './coinMachines';
import { isShopKind, SHOP_OF_KEEPER } from './shops';
import { KEEPERS } from './texts';

/** The clothing shop's request word (Rosé's counter asks for it). */
export const CLOTHING_SHOP_REQUEST = 'clothing';

export interface CounterKeeper {
  speaker: Text;
  portrait: string;
  greeting: Text;
  browse: Text;
  /** The shop request the browse choice sends. */
  shop: string;
}

export const ROSE_KEEPER: CounterKeeper = {
  speaker: text('โรเซ่', 'Rosé'),
  portrait: '/assets/ui/portraits/rose.png',
  greeting: text('ยินดีต้อนรับสู่โรเซ่ อาเทลิเยร์ค่ะ! วันนี้อยากลองชุดแบบไหนดีคะ?', 'Welcome to Rosé Atelier! What would you like to try on today?'),
  browse: text('ดูเสื้อผ้า', 'Browse clothes'),
  shop: CLOTHING_SHOP_REQUEST,
};

/** The keeper of a counter shop, greeting in the given season's name. */
export function shopKeeper(person: string, season: Text): CounterKeeper | null {
  const kind = SHOP_OF_KEEPER[person];
  if (!kind) return null;
  const k = KEEPERS[kind];
  return { speaker: k.speaker, portrait: k.portrait, greeting: k.greeting(season), browse: k.browse, shop: kind };
}

/** The keeper's greeting with the choice to browse and the choice to leave. */
export function keeperSpeech(keeper: CounterKeeper): Omit<Speech, 'id'> {
  return {
    speaker: keeper.speaker,
    portrait: keeper.portrait,
    lines: [keeper.greeting],
    choices: [
      { label: keeper.browse, action: { type: 'openShop', shop: keeper.shop } },
      { label: KEEPERS.later, action: { type: 'close' } },
    ],
  };
}

/** Prim's advice while the farm has no Plant Breeding House. */
export const PRIM_ADVICE = {
  ask: text('ถามเรื่องผสมพันธุ์ดอกไม้', 'Ask about breeding flowers'),
  noHouse: [
    text('ถ้าจะผสมพันธุ์ดอกไม้ ต้องมีโรงผสมพันธุ์พืชในฟาร์มก่อนนะ', 'You need a Plant Breeding House on your farm to breed flowers.'),
    text('สร้างโรงให้เสร็จก่อน แล้วฉันจะเล่าให้ฟังว่าทำไมลูกผสมถึงน่าตื่นเต้นขนาดนี้', 'Build one first, then I’ll tell you what makes hybrids so exciting.'),
  ],
};

/** What a keeper's talk offers in their own room: their shop, or Prim's advice; null for anyone else. */
export function counterChoice(person: string): SpeechChoice | null {
  const kind = SHOP_OF_KEEPER[person];
  if (kind) return { label: KEEPERS[kind].browse, action: { type: 'openShop', shop: kind } };
  if (person === 'prim') return { label: PRIM_ADVICE.ask, action: { type: 'npc', npc: 'prim', op: 'advice' } };
  return null;
}

/** Opens what a shop request names (Lily's shop when it names none); answers whether it named a shop. */
export function openShopRequest(ui: Pick<UiStore, 'setShop' | 'setClothingShop'>, asked: string | undefined): boolean {
  const shop = asked ?? 'general';
  if (shop === CLOTHING_SHOP_REQUEST) ui.setClothingShop('top');
  else if (isShopKind(shop) || coinMachineOf(shop)) ui.setShop(shop);
  else return false;
  return true;
}

/** Follows the interface's requests and opens each shop asked for; answers the remover. */
export function followShopRequests(ui: UiStore): () => void {
  return followRequests(ui, 'openShop', (next) => openShopRequest(ui, next.shop));
}

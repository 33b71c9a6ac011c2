// The town's coin machines: the fashion machine sells the clothes that have a town-coin price, the outdoor
// and indoor machines the coin decorations, each for its price in daily-quest coins (kept by the server).
import { text, type Text } from '../../common/text';
import { WARDROBE } from '../character/catalogue';
import { COIN_DECORATION_TABLE } from '../items/decorationTable';

export type CoinMachine = 'fashion' | 'outdoor' | 'indoor';
export const COIN_MACHINES: readonly CoinMachine[] = ['fashion', 'outdoor', 'indoor'];

/** The interface's open-shop word of a machine ("coins:<machine>"), and back. */
export const coinMachineShop = (machine: CoinMachine): string => `coins:${machine}`;
export function coinMachineOf(shop: string | null): CoinMachine | null {
  const machine = shop?.startsWith('coins:') ? shop.slice('coins:'.length) : null;
  return COIN_MACHINES.includes(machine as CoinMachine) ? (machine as CoinMachine) : null;
}

/** Coins for each decoration: small pieces 6, garden pieces 10, the large ones 16. */
const DECORATION_PRICES: Readonly<Record<string, number>> = {
  coin_fence_flower: 6, coin_stone_path: 6, coin_flower_pot: 6, coin_pinwheel: 6, coin_round_bush: 6, coin_cute_rug: 6, coin_round_rug: 6,
  coin_garden_lamp: 10, coin_bench: 10, coin_flower_box: 10, coin_wood_sign: 10, coin_potted_tree: 10, coin_hanging_lantern: 10,
  coin_fence_hedge: 10, coin_scarecrow: 10, coin_storage_cabinet: 10,
  coin_vine_arch: 16, coin_flower_fountain: 16, coin_rose_arch: 16, coin_bookshelf: 16, coin_kitchen_cabinet: 16, coin_fireplace: 16,
};

export interface CoinOffer {
  itemId: string;
  kind: 'clothing' | 'decoration';
  coins: number;
}

/** Every offer of every machine, as the server prices them too. */
export const COIN_OFFERS: readonly CoinOffer[] = Object.freeze([
  ...WARDROBE.filter((item) => item.coinPrice !== undefined).map((item) => ({ itemId: item.id, kind: 'clothing' as const, coins: item.coinPrice! })),
  ...COIN_DECORATION_TABLE.map((row) => ({ itemId: row.id, kind: 'decoration' as const, coins: DECORATION_PRICES[row.id] ?? 10 })),
]);

const INDOOR: ReadonlySet<string> = new Set(COIN_DECORATION_TABLE.filter((row) => row.indoor).map((row) => row.id));

export function machineOffers(machine: CoinMachine): CoinOffer[] {
  if (machine === 'fashion') return COIN_OFFERS.filter((offer) => offer.kind === 'clothing');
  return COIN_OFFERS.filter((offer) => offer.kind === 'decoration' && INDOOR.has(offer.itemId) === (machine === 'indoor'));
}

export const COIN_MACHINE_TEXTS = {
  titles: {
    fashion: text('ตู้แลกชุดแฟชั่น', 'Fashion Coin Machine'),
    outdoor: text('ตู้แลกของตกแต่งสวน', 'Garden Decor Machine'),
    indoor: text('ตู้แลกของแต่งบ้าน', 'Home Decor Machine'),
  } as Readonly<Record<CoinMachine, Text>>,
  coins: text('เหรียญภารกิจ', 'Daily coins'),
  notEnough: text('เหรียญไม่พอ', 'Not enough coins.'),
  owned: text('มีอยู่แล้ว', 'You already have this.'),
  offline: text('ต้องเชื่อมต่อเซิร์ฟเวอร์ก่อนจึงจะแลกได้', 'Connect to the server to trade.'),
  failed: text('แลกไม่สำเร็จ กรุณาลองใหม่อีกครั้ง', 'Could not trade. Please try again.'),
  bagFull: text('กระเป๋าเต็ม เว้นที่ว่างไว้ 1 ช่องก่อนแลก', 'Your bag is full. Free one slot first.'),
  got: (name: Text): Text =>
    text(`ได้รับ${name.th}แล้ว! อยู่ในกล่องเฟอร์นิเจอร์ นำไปวางได้ในโหมดตกแต่ง`, `Got the ${name.en}! It is in your furniture box: place it in Decorate mode.`),
  gotClothes: (name: string): Text => text(`ได้รับ ${name} แล้ว! ลองสวมได้ที่ตู้เสื้อผ้า`, `Got ${name}! Try it on at your wardrobe.`),
  exchange: text('แลก', 'Trade'),
};

export type CoinBuyAnswer =
  | { ok: true; balance: number; grant: string | null }
  | { ok: false; reason: 'not_enough_coins' | 'already_owned' | 'unknown_item' | 'offline' | 'failed' };

/** The server's side of the machines (the online layer answers it). */
export interface CoinMachinePort {
  balance(): Promise<number | null>;
  buy(itemId: string): Promise<CoinBuyAnswer>;
  owned(): Promise<string[]>;
  openGrants(): Promise<Array<{ grant: string; item: string }>>;
}

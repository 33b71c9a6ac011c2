// The gem shop's reading of the server: its offers (entries of other shapes dropped), the answer to a purchase
// (the server's bag, the gems left, what was bought, whether the request was a repeat), and the words a
// refusal is shown with. Gems are kept by the server alone: nothing here changes the farm.
import { text, type Text } from '../../common/text';
import type { Slot } from '../items/types';
import type { GemBuyAnswer } from './gemPurchases';

export interface GemOffer {
  productId: string;
  priceGems: number;
  itemId: string | null;
  quantity: number;
  label: Text | null;
}

export interface GemPurchase {
  bag: Slot[];
  balance: number;
  itemId: string;
  quantity: number;
  repeated: boolean;
}

export type GemRefusal = 'not_enough_gems' | 'bag_full' | 'offline' | 'revision_conflict' | 'farm_not_saved' | 'unknown_product' | 'failed';

const REFUSALS: readonly GemRefusal[] = ['not_enough_gems', 'bag_full', 'offline', 'revision_conflict', 'farm_not_saved', 'unknown_product'];

const count = (value: unknown): number | null => (typeof value === 'number' && Number.isInteger(value) && value >= 0 ? value : null);

/** The catalogue's entries that carry a product id and a whole, non-negative gem price. */
export function readGemCatalog(raw: unknown): GemOffer[] {
  if (!Array.isArray(raw)) return [];
  const offers: GemOffer[] = [];
  for (const entry of raw) {
    if (typeof entry !== 'object' || entry === null) continue;
    const row = entry as Record<string, unknown>;
    const priceGems = count(row.priceGems);
    if (typeof row.productId !== 'string' || row.productId === '' || priceGems === null) continue;
    const label = typeof row.labelTh === 'string' && typeof row.labelEn === 'string' && row.labelEn !== '' ? text(row.labelTh || row.labelEn, row.labelEn) : null;
    offers.push({ productId: row.productId, priceGems, itemId: typeof row.itemId === 'string' ? row.itemId : null, quantity: count(row.quantity) ?? 1, label });
  }
  return offers;
}

/** The purchase the server answered, or null when the answer is not one. */
export function readGemPurchase(raw: Record<string, unknown>, readBag: (raw: unknown) => Slot[] | null): GemPurchase | null {
  const bag = readBag(raw.inventory);
  const balance = count(raw.balance);
  const quantity = count(raw.quantity);
  if (!bag || balance === null || quantity === null || quantity === 0 || typeof raw.itemId !== 'string') return null;
  return { bag, balance, itemId: raw.itemId, quantity, repeated: raw.repeated === true };
}

/** The refusal word a failed purchase carries; `failed` when it carries none (a network error, a bug). */
export function gemRefusalOf(error: unknown): GemRefusal {
  const message = error instanceof Error ? error.message : typeof error === 'string' ? error : '';
  return REFUSALS.find((word) => message.includes(word)) ?? 'failed';
}

export const GEM_SHOP_TEXTS = {
  title: text('ร้านเพชร', 'Gem Shop'),
  open: text('💎 ร้านเพชร', '💎 Gem Shop'),
  gems: text('เพชรของคุณ', 'Your Gems'),
  buy: text('ซื้อ', 'Buy'),
  loading: text('กำลังโหลด…', 'Loading…'),
  bought: (name: Text, n: number): Text => (n > 1 ? text(`ได้รับ${name.th} ${n} ชิ้นแล้ว`, `Got ${n} ${name.en}.`) : text(`ได้รับ${name.th}แล้ว`, `Got ${name.en}.`)),
  empty: text('ยังไม่มีของให้แลกในตอนนี้', 'Nothing to spend Gems on yet.'),
  refusals: {
    not_enough_gems: text('เพชรไม่พอ', 'Not enough Gems.'),
    bag_full: text('กระเป๋าเต็ม เว้นที่ว่างไว้ 1 ช่องก่อนซื้อ', 'Your bag is full. Free a slot first.'),
    offline: text('ต้องเชื่อมต่อเซิร์ฟเวอร์ก่อนจึงจะซื้อได้', 'Connect to the server to buy.'),
    revision_conflict: text('ฟาร์มเพิ่งถูกบันทึกจากอีกเครื่อง กรุณาลองใหม่', 'The farm was just saved elsewhere. Please try again.'),
    farm_not_saved: text('ฟาร์มเพิ่งถูกบันทึกจากอีกเครื่อง กรุณาลองใหม่', 'The farm was just saved elsewhere. Please try again.'),
    unknown_product: text('ซื้อไม่สำเร็จ กรุณาลองใหม่อีกครั้ง', 'The purchase did not go through. Please try again.'),
    failed: text('ซื้อไม่สำเร็จ กรุณาลองใหม่อีกครั้ง', 'The purchase did not go through. Please try again.'),
  } as Readonly<Record<GemRefusal, Text>>,
};

/** The gem shop's hold on the server: its offers, the gem balance and a purchase (through the farm's saved-first gate). */
export interface GemShopPort {
  catalog(): Promise<GemOffer[]>;
  balance(): Promise<number | null>;
  buy(productId: string): Promise<GemBuyAnswer>;
}

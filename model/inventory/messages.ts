// Player-facing words of the bag and its operations.

import { text } from '../../common/text';
import type { BagSortOrder } from './bag';

export const BAG_MESSAGES = {
  bagFull: text('กระเป๋าเต็มแล้ว', 'Your bag is full.'),
  keyItemDrop: text('ของชิ้นนี้เป็นของสำคัญ ทิ้งไม่ได้', 'This is an important item. You cannot discard it.'),
  indoorsDrop: text('ทิ้งของในบ้านไม่ได้', 'You cannot discard items inside the house.'),
  outOfBait: text('เหยื่อหมดแล้ว', 'You ran out of bait.'),
  dropOne: text('ทิ้ง 1', 'Drop 1'),
  /** Fill {n} with `format`. */
  dropAll: text('ทิ้งทั้งหมด ({n})', 'Drop all ({n})'),
} as const;

export const SORT_LABELS = {
  name: text('ชื่อ (A - Z)', 'Name (A - Z)'),
  quantity: text('จำนวน (มาก → น้อย)', 'Quantity (most first)'),
  type: text('ประเภท', 'Type'),
} as const satisfies Record<BagSortOrder, unknown>;

// Growth potions take days off a growing crop, but a crop always keeps at least one day. On the device the
// potion is used here; with the backend the server decides and the plot adopts its answer.

import { text, type Text } from '../../common/text';
import type { Slot } from '../items/types';
import { withinJournal, type ActionHooks } from '../rules/hooks';
import { itemName } from '../rules/itemNames';
import { cropById, totalGrowth, type Crop } from './crops';
import { round2, type PlotStore } from './PlotStore';

export const GROWTH_POTION_DAYS: Readonly<Record<string, number>> = {
  growth_potion_1: 1,
  growth_potion_2: 2,
  growth_potion_3: 3,
};

export const isGrowthPotion = (itemId: string): boolean => Object.hasOwn(GROWTH_POTION_DAYS, itemId);

export type PotionRefusal = 'no_crop' | 'already_ready' | 'one_day_left' | 'no_potion' | 'not_potion';

export interface PotionPreview {
  crop: Crop;
  /** Days left now. */
  remaining: number;
  potionDays: number;
  /** What the potion actually takes here. */
  actual: number;
  after: number;
  /** The potion cannot give its full days here. */
  partial: boolean;
}

export const POTION_MESSAGES = {
  useOnCrop: text('ใช้กับพืช', 'Use on a crop'),
  indoors: text('ออกไปที่ฟาร์มก่อนจึงจะใช้ยาเร่งโตได้', 'Step out to the farm to use a Growth Potion.'),
  noCrop: text('ตรงนั้นไม่มีพืชปลูกอยู่', 'There is no crop growing there.'),
  alreadyGrown: text('พืชต้นนี้โตเต็มที่แล้ว เก็บเกี่ยวได้เลย', 'This crop is already grown — harvest it.'),
  oneDayLeft: text('พืชต้นนี้เหลืออีกวันเดียว ยาช่วยอะไรไม่ได้แล้ว', 'This crop has only a day left; a potion cannot help it.'),
  noPotion: text('ไม่มียาขวดนี้ในกระเป๋าแล้ว', 'That potion is no longer in your bag.'),
  serverGrown: text('พืชต้นนี้โตเต็มที่แล้ว', 'This crop is already grown.'),
  conflict: text('ฟาร์มเพิ่งถูกบันทึกจากอีกเครื่อง กรุณาลองใหม่อีกครั้ง', 'The farm was just saved elsewhere. Please try again.'),
  offline: text('ต้องเชื่อมต่อเซิร์ฟเวอร์ก่อนจึงจะใช้ยาได้', 'Connect to the server to use a potion.'),
  failed: text('ใช้ยาไม่สำเร็จ กรุณาลองใหม่อีกครั้ง', 'The potion could not be used. Please try again.'),
} as const;

export const choosePlotMessage = (potion: Text) => text(`เลือกแปลงที่จะใช้${potion.th}`, `Choose a crop for ${potion.en}`);
export const partialWarning = (n: number, m: number) =>
  text(
    `ยานี้ลดได้ไม่เต็ม ${n} วัน เพราะพืชต้องเหลืออย่างน้อย 1 วันเสมอ — ครั้งนี้จะลดได้ ${m} วัน`,
    `This potion cannot give its full ${n} days: a crop always keeps at least one. It will take ${m} here.`,
  );
export const usedMessage = (potion: Text, n: number, m: number) =>
  text(`ใช้${potion.th}แล้ว · ลดไป ${n} วัน · เหลืออีก ${m} วัน`, `${potion.en} used — ${n} day(s) off, ${m} to go.`);

/** The message for each refusal word, the server's included. */
export function potionRefusalMessage(reason: string): Text {
  switch (reason) {
    case 'no_potion':
      return POTION_MESSAGES.noPotion;
    case 'no_room':
    case 'one_day_left':
      return POTION_MESSAGES.oneDayLeft;
    case 'crop_already_ready':
    case 'already_ready':
      return POTION_MESSAGES.serverGrown;
    case 'plot_empty':
    case 'unknown_crop':
    case 'no_crop':
      return POTION_MESSAGES.noCrop;
    case 'revision_conflict':
    case 'farm_not_saved':
      return POTION_MESSAGES.conflict;
    case 'offline':
      return POTION_MESSAGES.offline;
    default:
      return POTION_MESSAGES.failed;
  }
}

export function previewGrowthPotion(plots: PlotStore, x: number, y: number, potionId: string): PotionPreview | PotionRefusal {
  const potionDays = GROWTH_POTION_DAYS[potionId];
  if (potionDays === undefined) return 'not_potion';
  const plot = plots.get(x, y);
  const crop = cropById(plot?.cropId);
  if (!plot || !crop) return 'no_crop';
  const total = totalGrowth(crop);
  if (plot.isReady || plot.daysGrown >= total) return 'already_ready';
  const remaining = round2(total - plot.daysGrown);
  const actual = round2(Math.min(potionDays, round2(remaining - 1)));
  if (actual <= 0) return 'one_day_left';
  return { crop, remaining, potionDays, actual, after: round2(remaining - actual), partial: actual < potionDays };
}

export interface PotionResult {
  ok: true;
  reduction: number;
  remainingDays: number;
  repeated: false;
}

/** Device mode: takes one potion from the bag and the days off the crop, or refuses without a change. */
export function useGrowthPotionLocally(
  ctx: {
    plots: PlotStore;
    player: { getState(): { readonly inventory: readonly Slot[] }; applyBag(bag: readonly Slot[]): void };
    hooks?: ActionHooks;
  },
  x: number,
  y: number,
  potionId: string,
): PotionResult | { ok: false; reason: PotionRefusal } {
  const preview = previewGrowthPotion(ctx.plots, x, y, potionId);
  if (typeof preview === 'string') return { ok: false, reason: preview };
  const bag = ctx.player.getState().inventory;
  const slot = bag.findIndex((stack) => stack?.itemId === potionId && stack.quantity > 0);
  if (slot < 0) return { ok: false, reason: 'no_potion' };
  const next = [...bag];
  const stack = bag[slot]!;
  next[slot] = stack.quantity > 1 ? { ...stack, quantity: stack.quantity - 1 } : null;
  withinJournal(ctx.hooks, { kind: 'spend', source: 'growth_potion' }, () => ctx.player.applyBag(next));
  ctx.plots.applyGrowth(x, y, preview.actual);
  ctx.hooks?.message?.(usedMessage(itemName(potionId), preview.actual, preview.after));
  return { ok: true, reduction: preview.actual, remainingDays: preview.after, repeated: false };
}

/** The refusal words of a potion the server was asked about (the error's message carries one). */
const SERVER_REFUSALS = ['no_potion', 'no_room', 'crop_already_ready', 'plot_empty', 'unknown_crop', 'revision_conflict', 'farm_not_saved', 'offline'] as const;

/** The refusal word a failed server call carries, or `failed` when it carries none (a network error, a bug). */
export function potionReasonOf(error: unknown): string {
  const message = error instanceof Error ? error.message : typeof error === 'string' ? error : '';
  return SERVER_REFUSALS.find((word) => message.includes(word)) ?? 'failed';
}

export interface ServerPotionAnswer {
  bag: Slot[];
  daysGrown: number;
  reduction: number;
  remainingDays: number;
  repeated: boolean;
}

/** Reads the server's answer field by field; null when it is not one. */
export function readPotionAnswer(raw: Record<string, unknown>, readBag: (raw: unknown) => Slot[] | null): ServerPotionAnswer | null {
  const bag = readBag(raw.inventory);
  const number = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : null);
  const daysGrown = number(raw.daysGrown);
  const reduction = number(raw.reduction);
  const remainingDays = number(raw.remainingDays);
  if (!bag || daysGrown === null || reduction === null || remainingDays === null) return null;
  return { bag, daysGrown, reduction: round2(reduction), remainingDays: round2(remainingDays), repeated: raw.repeated === true };
}

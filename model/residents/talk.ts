// What a resident says when the player talks to them or offers a gift, built from the friendship store:
// the small talk of the current tier (the farm day picks the line), the gift choices from the bag, the
// reactions and the refusals in the player's words.
import { text, type Text } from '../../common/text';
import type { SpeechChoice } from '../interface/UiStore';
import type { GameState } from '../gameState';
import { giftRefusal } from '../items/catalogue';
import { itemName } from '../rules/itemNames';
import { asGiftResult, type GiftRefusalWord, type GiftResult } from './giveGift';
import { RESIDENTS_BY_ID, GIFT_REACTIONS } from './residents';
import type { RelationshipStore, TalkOutcome } from './RelationshipStore';

export const TALK_TEXTS = {
  closer: text('เดินเข้าไปใกล้อีกหน่อยนะ', 'Walk a little closer.'),
  giveGift: text('ให้ของขวัญ', 'Give a gift'),
  friendship: text('ดูความสัมพันธ์', 'Friendship'),
  goodbye: text('ไว้คุยกันใหม่นะ', 'See you later'),
  whichGift: text('จะให้อะไรดีนะ?', 'What would you like to give?'),
  neverMind: text('ไว้ก่อนดีกว่า', 'Never mind'),
  dailyLimit: text('วันนี้ให้ของขวัญกับเขาแล้ว — ไว้พรุ่งนี้นะ', 'You already gave a gift today. Come back tomorrow!'),
  weeklyLimit: text('สัปดาห์นี้ให้ครบ 2 ชิ้นแล้ว — รอสัปดาห์หน้า', 'You have given two gifts this week. Come back next week!'),
  cannotGive: text('ให้ของชิ้นนี้ไม่ได้', 'You cannot give this item.'),
  gone: text('ของชิ้นนั้นไม่อยู่ในกระเป๋าแล้ว', 'That item is no longer in your bag.'),
  nothingToGive: text('ในกระเป๋าไม่มีของที่ให้ใครได้เลย (เครื่องมือ เฟอร์นิเจอร์ และสูตรให้ไม่ได้)', 'There are no giftable items in your bag. Tools, furniture, and recipes cannot be given.'),
  notMet: text('ลองทักทายกันก่อนนะ', 'Say hello first.'),
};

export const closerHeart = (name: Text, hearts: number): Text =>
  text(`💗 สนิทกับ${name.th}มากขึ้น (${hearts}/10)`, `💗 Closer to ${name.en} (${hearts}/10 hearts)`);

export const giftToast = (item: Text, name: Text, delta: number): Text => {
  const signed = delta >= 0 ? `+${delta}` : `${delta}`;
  return text(`${item.th} → ${name.th} (${signed} ความสัมพันธ์)`, `${item.en} → ${name.en} (${signed} friendship)`);
};

/** Residents who walk the town but are not befriended (the winter visitor). */
const VISITORS: Readonly<Record<string, { name: Text; lines: Text[] }>> = {
  santa: {
    name: text('ลุงซานต้า', 'Uncle Santa'),
    lines: [text('โฮ่ โฮ่ โฮ่! สุขสันต์เดือนธันวาฯ นะหลาน', 'Ho ho ho! A merry December to you!'), text('ลุงเดินเล่นรอบลานเมืองทุกวัน ดูแผนที่เมืองได้เลยว่าลุงอยู่ไหน', 'I stroll round the plaza every day. The town map shows where I am.')],
  },
};

export const portraitOf = (npc: string): string => `/assets/ui/portraits/${npc}.png`;

export function nameOf(npc: string): Text {
  return RESIDENTS_BY_ID.get(npc)?.name ?? VISITORS[npc]?.name ?? text(npc, npc);
}

export interface TalkSpeech {
  speaker: Text;
  portrait: string;
  lines: Text[];
  choices?: SpeechChoice[];
  /** The story this talk tells, to be marked heard. */
  heartEvent?: string;
}

/** The talk after the store recorded it; `day` picks which of the tier's lines is said. */
export function talkSpeech(friends: RelationshipStore | null, npc: string, outcome: TalkOutcome, day: number): TalkSpeech {
  const visitor = VISITORS[npc];
  const resident = RESIDENTS_BY_ID.get(npc);
  if (!resident || !friends) {
    const lines = visitor?.lines ?? [text('สวัสดี', 'Hello!')];
    return { speaker: nameOf(npc), portrait: portraitOf(npc), lines: [lines[Math.abs(day) % lines.length]!] };
  }
  const view = friends.view(npc)!;
  const pool = resident.smallTalk[outcome === 'stranger' ? 'acquaintance' : view.tier];
  const story = friends.pendingHeartEvent(npc);
  return {
    speaker: resident.name,
    portrait: resident.portrait,
    lines: story ? [...story.lines] : [pool[Math.abs(day) % pool.length]!],
    ...(story ? { heartEvent: story.id } : {}),
    choices: [
      { label: TALK_TEXTS.giveGift, action: { type: 'npc', npc, op: 'gift' } },
      { label: TALK_TEXTS.friendship, action: { type: 'npc', npc, op: 'profile' } },
      { label: TALK_TEXTS.goodbye, action: { type: 'close' } },
    ],
  };
}

const MAX_GIFT_CHOICES = 6;

/** The gift choices: the giftable stacks of the bag (the held one first), at most six. */
export function giftChoices(state: Pick<GameState, 'inventory' | 'selectedHotbar'>, npc: string, name: (id: string) => Text = itemName): SpeechChoice[] {
  const slots = state.inventory.map((s, i) => ({ s, i })).filter(({ s }) => s && !giftRefusal(s.itemId));
  slots.sort((a, b) => Number(b.i === state.selectedHotbar) - Number(a.i === state.selectedHotbar));
  return slots.slice(0, MAX_GIFT_CHOICES).map(({ s, i }) => ({
    label: text(`${name(s!.itemId).th} ×${s!.quantity}`, `${name(s!.itemId).en} ×${s!.quantity}`),
    action: { type: 'npc', npc, op: `give:${i}` },
  }));
}

/** The words for a gift's answer: the reaction line, or the refusal. */
export function giftAnswer(answer: GiftResult | GiftRefusalWord, npc: string, itemId: string): { line?: Text; toast: Text } {
  const name = nameOf(npc);
  const result = asGiftResult(answer);
  if (result.result === 'given') return { line: GIFT_REACTIONS[result.preference], toast: giftToast(itemName(itemId), name, result.delta) };
  if (result.result === 'short') return { toast: TALK_TEXTS.gone };
  switch (result.reason) {
    case 'daily_limit':
      return { toast: TALK_TEXTS.dailyLimit };
    case 'weekly_limit':
      return { toast: TALK_TEXTS.weeklyLimit };
    case 'not_met':
      return { toast: TALK_TEXTS.notMet };
    case 'protected':
      return { toast: giftRefusal(itemId) ?? TALK_TEXTS.cannotGive };
    default:
      return { toast: TALK_TEXTS.cannotGive };
  }
}

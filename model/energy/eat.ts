// Eating from the bag: energy (more with the gourmet's palate), island healing, and a dish's food buff.

import { text, type Text } from '../../common/text';
import { ISLAND_HEALING, itemById } from '../items/catalogue';
import type { Slot } from '../items/types';
import { DISHES_BY_ID, type Buff } from '../crafting/dishes';
import { withinJournal, type ActionHooks, type RandomSource } from '../rules/hooks';
import { itemName } from '../rules/itemNames';
import type { Modifiers } from '../skills/skillData';
import type { StaminaStore } from './StaminaStore';

export type EatResult = 'empty' | 'not_food' | 'raw' | 'full' | 'eaten';

/** A masterpiece dish's buff is this much stronger. */
export const MASTERPIECE_FACTOR = 1.5;

export interface EatContext {
  player: { getState(): { readonly inventory: readonly Slot[] }; removeItem(slot: number, n?: number): void };
  stamina: Pick<StaminaStore, 'current' | 'max' | 'restore'>;
  modifiers(): Readonly<Pick<Modifiers, 'foodRestoreMultiplier' | 'foodBuffDurationMultiplier' | 'masterpieceChance'>>;
  foodBuffs: { apply(buff: Buff, durationMultiplier?: number): boolean };
  /** Present only while the player is on an island. */
  island?: { missingHearts(): number; heal(hearts: number): void };
  random?: RandomSource;
  hooks?: ActionHooks;
}

export const EAT_MESSAGES = {
  raw: text('ปลาต้องปรุงเป็นอาหารก่อนถึงจะกินได้', 'Fish has to be cooked before it can be eaten.'),
  full: text('พลังงานเต็มแล้ว', 'Your energy is already full.'),
  action: text('กิน', 'Eat'),
} as const;

function eatenMessage(name: Text, energy: number, hp: number): Text {
  const parts = (lang: 'th' | 'en') =>
    [energy > 0 ? (lang === 'th' ? `+${energy} พลังงาน` : `+${energy} energy`) : '', hp > 0 ? `+${hp} HP` : '']
      .filter(Boolean)
      .join(' · ');
  const th = parts('th');
  const en = parts('en');
  return text(th ? `กิน ${name.th} · ${th}` : `กิน ${name.th}`, en ? `Ate ${name.en} · ${en}` : `Ate ${name.en}`);
}

export type EatRefusal = Exclude<EatResult, 'eaten'>;

/** The energy and island hearts one unit of a food gives now. */
function portion(ctx: Pick<EatContext, 'modifiers' | 'island'>, itemId: string, energy: number): { gain: number; healing: number } {
  const gain = Math.round(energy * ctx.modifiers().foodRestoreMultiplier);
  const healing = ctx.island ? Math.max(0, Math.min(ISLAND_HEALING[itemId] ?? 0, ctx.island.missingHearts())) : 0;
  return { gain, healing };
}

/** Why eating from `slot` is refused now (with what the player is told), or null; changes nothing. */
export function eatRefusal(ctx: Pick<EatContext, 'player' | 'stamina' | 'modifiers' | 'island'>, slot: number): { refusal: EatRefusal; message?: Text } | null {
  const stack = ctx.player.getState().inventory[slot];
  if (!stack) return { refusal: 'empty' };
  const item = itemById(stack.itemId);
  if (!item?.food) return { refusal: 'not_food' };
  if (item.category === 'fish') return { refusal: 'raw', message: EAT_MESSAGES.raw };
  const { gain, healing } = portion(ctx, item.id, item.energy ?? 0);
  if (gain > 0 && ctx.stamina.current >= ctx.stamina.max && healing === 0) return { refusal: 'full', message: EAT_MESSAGES.full };
  return null;
}

export function eat(ctx: EatContext, slot: number): EatResult {
  const refused = eatRefusal(ctx, slot);
  if (refused) {
    if (refused.message) ctx.hooks?.message?.(refused.message);
    return refused.refusal;
  }
  const item = itemById(ctx.player.getState().inventory[slot]!.itemId)!;
  const modifiers = ctx.modifiers();
  const { gain, healing } = portion(ctx, item.id, item.energy ?? 0);
  withinJournal(ctx.hooks, { kind: 'spend', source: 'eat' }, () => ctx.player.removeItem(slot, 1));
  ctx.hooks?.report?.(`eat:${item.id}`);
  const restored = ctx.stamina.restore(gain);
  if (healing > 0) ctx.island!.heal(healing);
  const buff = DISHES_BY_ID.get(item.id)?.buff;
  if (buff) {
    const random = ctx.random ?? Math.random;
    const masterpiece = modifiers.masterpieceChance > 0 && random() < modifiers.masterpieceChance;
    const magnitude = masterpiece ? Math.min(1, buff.magnitude * MASTERPIECE_FACTOR) : buff.magnitude;
    ctx.foodBuffs.apply({ ...buff, magnitude }, modifiers.foodBuffDurationMultiplier);
  }
  ctx.hooks?.message?.(eatenMessage(itemName(item.id), restored, healing));
  return 'eaten';
}

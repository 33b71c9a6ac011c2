// Using what the player holds on a farm tile: harvest first, then the hoe, the watering can or a seed. Every
// check runs before anything is charged or changed, so a refused action costs no energy, water or seed.

import { text, type Text } from '../../common/text';
import { SEASON_DISPLAY, SEASON_NAMES, type Season } from '../clock/calendar';
import type { StaminaStore } from '../energy/StaminaStore';
import { TOO_TIRED } from '../energy/energyCosts';
import { addToBag, fitsInBag } from '../inventory/bag';
import { BAG_MESSAGES } from '../inventory/messages';
import { isWaterData, type Slot } from '../items/types';
import { withinJournal, type ActionHooks, type RandomSource } from '../rules/hooks';
import { EXP_REWARDS, WIDE_WATERING_LEVEL, type Modifiers, type SkillId } from '../skills/skillData';
import { CROPS, cropById, cropForSeed, type Crop } from './crops';
import type { PlotStore } from './PlotStore';

export interface FarmGameEvent {
  type: 'harvest_crop';
  quantity: number;
  itemId: string;
  eventId: string;
}

export interface FarmToolContext {
  plots: PlotStore;
  player: { getState(): { readonly inventory: readonly Slot[] }; applyBag(bag: readonly Slot[]): void };
  stamina: Pick<StaminaStore, 'canAfford' | 'spend'>;
  skills: { level(skill: SkillId): number; addExp(skill: SkillId, amount: number): void; modifiers(): Readonly<Modifiers> };
  /** The season the farm's calendar shows. */
  farmSeason(): Season;
  /** Whether the farm weather is rain or storm today. */
  isRaining(): boolean;
  /** The world's answer: inside the map, not collision or water, no building, decoration or litter on it. */
  canTill(x: number, y: number): boolean;
  playerTile(): { x: number; y: number };
  newEventId(): string;
  random?: RandomSource;
  hooks?: ActionHooks & { gameEvent?(event: FarmGameEvent): void };
  /** Set while the player aims a growth potion: the tile is reported instead of acted on. */
  potionAim?: { active(): boolean; pick(x: number, y: number): void };
}

export type FarmToolResult =
  | 'picked'
  | 'harvested'
  | 'tilled'
  | 'watered'
  | 'planted'
  | 'not_farm_action'
  | 'already'
  | 'bag_full'
  | 'cannot_till'
  | 'too_tired'
  | 'nothing_to_water'
  | 'can_empty'
  | 'wrong_season'
  | 'not_tilled'
  | 'plot_unavailable';

export const FARM_MESSAGES = {
  bagFull: BAG_MESSAGES.bagFull,
  cannotTill: text('พื้นตรงนี้พรวนดินไม่ได้', 'You cannot till the ground here.'),
  nothingToWater: text('ตรงนี้ไม่มีอะไรให้รดน้ำ', 'There is nothing to water here.'),
  canEmpty: text('บัวรดน้ำหมดแล้ว ไปเติมที่แหล่งน้ำ', 'The watering can is empty. Refill it at a water source.'),
  canNowEmpty: text('น้ำหมดพอดี ไปเติมบัวรดน้ำที่แหล่งน้ำ', 'Watering can empty. Refill it at a water source.'),
  canFull: text('บัวรดน้ำเต็มอยู่แล้ว', 'The watering can is already full.'),
  notTilled: text('ต้องพรวนดินก่อน', 'Till the soil first.'),
  plotUnavailable: text('ตรงนี้มีพืชปลูกอยู่แล้ว', 'A crop is already growing here.'),
  farmingExpHint: text('การทำฟาร์มจะเพิ่มค่าประสบการณ์ ทำฟาร์ม', 'Farming earns Farming EXP.'),
} as const;

/** The words the world shows for the farm errors of plot operations. */
export const PLOT_ERROR_MESSAGES: Readonly<Record<string, Text>> = {
  connecting: text('ฟาร์มกำลังโหลดอยู่…', 'Farm is loading…'),
  not_tilled: text('ต้องพรวนดินก่อน', 'Till the soil first'),
  plot_unavailable: text('ตรงนี้มีพืชปลูกอยู่แล้ว', 'A crop is already growing here'),
  not_ready: text('ยังไม่พร้อมเก็บเกี่ยว', 'Not ready to harvest'),
};

const nearlyEmpty = (n: number) => text(`น้ำในบัวรดน้ำใกล้หมด (เหลือ ${n} ครั้ง)`, `Watering can is nearly empty (${n} uses left).`);
export const refilledMessage = (max: number) => text(`เติมบัวรดน้ำแล้ว (${max}/${max})`, `Watering can refilled (${max}/${max}).`);

function wrongSeason(crop: Crop): Text {
  const season = crop.season;
  return crop.hybrid
    ? text(`${crop.label.th}ปลูกได้เฉพาะฤดู${SEASON_NAMES[season].th}`, `${crop.label.en} can only grow in ${SEASON_DISPLAY[season]}.`)
    : text(`${crop.label.th}ปลูกได้เฉพาะช่วง ${SEASON_DISPLAY[season]}`, `${crop.label.en} can only grow in ${SEASON_DISPLAY[season]}.`);
}

function harvestMessage(crop: Crop, n: number, seedBack: boolean): Text {
  const th = crop.hybrid ? `เก็บ${crop.label.th}ได้ ${n} ดอก` : `เก็บเกี่ยว${crop.label.th}ได้ ${n}`;
  const en = crop.hybrid ? `Picked ${n} ${crop.label.en}` : `Harvested ${n} ${crop.label.en}`;
  return seedBack
    ? text(`${th} และได้เมล็ดคืนมา 1 เมล็ด!`, `${en}. You also recovered one seed!`)
    : text(`${th}!`, `${en}!`);
}

const say = (ctx: FarmToolContext, message: Text) => ctx.hooks?.message?.(message);

/** The farm action for the held item on tile (x, y); `slot` is the held item's bag slot. */
export function useFarmTool(ctx: FarmToolContext, x: number, y: number, heldItemId: string | null, slot: number): FarmToolResult {
  if (ctx.potionAim?.active()) {
    ctx.potionAim.pick(x, y);
    return 'picked';
  }
  const plot = ctx.plots.get(x, y);
  if (plot?.cropId && plot.isReady) return harvestAt(ctx, x, y);
  if (heldItemId === 'hoe') return tillAt(ctx, x, y);
  if (heldItemId === 'watering_can') return waterAround(ctx, x, y, slot);
  if (heldItemId && cropForSeed(heldItemId)) return plantAt(ctx, x, y, heldItemId, slot);
  return 'not_farm_action';
}

function harvestAt(ctx: FarmToolContext, x: number, y: number): FarmToolResult {
  const crop = cropById(ctx.plots.get(x, y)!.cropId)!;
  const bag = ctx.player.getState().inventory;
  if (!fitsInBag(bag, crop.produce, crop.yield)) {
    say(ctx, FARM_MESSAGES.bagFull);
    return 'bag_full';
  }
  const random = ctx.random ?? Math.random;
  const modifiers = ctx.skills.modifiers();
  let next = addToBag(bag, crop.produce, crop.yield).bag;
  let seedBack = false;
  if (random() < modifiers.doubleSeedChance && fitsInBag(next, crop.seed, 1)) {
    next = addToBag(next, crop.seed, 1).bag;
    seedBack = true;
  }
  if (modifiers.mutantSeedChance > 0 && random() < modifiers.mutantSeedChance) {
    const rare = CROPS.filter((c) => c.hybrid === 1 && c.season === crop.season);
    const found = rare[Math.min(rare.length - 1, Math.floor(random() * rare.length))];
    if (found && fitsInBag(next, found.seed, 1)) next = addToBag(next, found.seed, 1).bag;
  }
  const eventId = ctx.newEventId();
  ctx.plots.harvest(x, y);
  withinJournal(ctx.hooks, { kind: 'harvest', source: crop.id, extra: { eventId } }, () => ctx.player.applyBag(next));
  ctx.hooks?.report?.(`harvest:${crop.id}`);
  ctx.hooks?.gameEvent?.({ type: 'harvest_crop', quantity: 1, itemId: crop.produce, eventId });
  ctx.skills.addExp('farming', EXP_REWARDS.harvest);
  say(ctx, harvestMessage(crop, crop.yield, seedBack));
  return 'harvested';
}

function tillAt(ctx: FarmToolContext, x: number, y: number): FarmToolResult {
  if (ctx.plots.get(x, y)) return 'already';
  if (!ctx.canTill(x, y) || !Number.isInteger(x) || !Number.isInteger(y) || x < 0 || y < 0 || x > 9999 || y > 9999) {
    say(ctx, FARM_MESSAGES.cannotTill);
    return 'cannot_till';
  }
  if (!ctx.stamina.canAfford('TILL_DIRT') || !ctx.stamina.spend('TILL_DIRT')) {
    say(ctx, TOO_TIRED.hoe!);
    return 'too_tired';
  }
  ctx.plots.till(x, y, ctx.isRaining());
  ctx.skills.addExp('farming', EXP_REWARDS.till);
  ctx.hooks?.event?.({ kind: 'tend', extra: { till: 1 } });
  ctx.hooks?.report?.('till');
  return 'tilled';
}

/** The tile, and from farming level 3 the 3 × 3 square around the player too, without duplicates. */
export function wateringTargets(ctx: Pick<FarmToolContext, 'skills' | 'playerTile'>, x: number, y: number): Array<[number, number]> {
  const targets: Array<[number, number]> = [[x, y]];
  if (ctx.skills.level('farming') >= WIDE_WATERING_LEVEL) {
    const centre = ctx.playerTile();
    for (let dy = -1; dy <= 1; dy++) {
      for (let dx = -1; dx <= 1; dx++) {
        const tx = centre.x + dx;
        const ty = centre.y + dy;
        if (!targets.some(([ax, ay]) => ax === tx && ay === ty)) targets.push([tx, ty]);
      }
    }
  }
  return targets;
}

function waterAround(ctx: FarmToolContext, x: number, y: number, slot: number): FarmToolResult {
  const targets = wateringTargets(ctx, x, y);
  const dry = targets.filter(([tx, ty]) => {
    const plot = ctx.plots.get(tx, ty);
    return plot && !plot.isWatered;
  });
  if (dry.length === 0) {
    if (targets.length === 1 && !ctx.plots.get(x, y)) say(ctx, FARM_MESSAGES.nothingToWater);
    return 'nothing_to_water';
  }
  const bag = ctx.player.getState().inventory;
  const can = bag[slot];
  const water = can?.itemId === 'watering_can' && isWaterData(can.data) ? can.data.currentWater : 0;
  if (water <= 0 || !can || !isWaterData(can.data)) {
    say(ctx, FARM_MESSAGES.canEmpty);
    return 'can_empty';
  }
  const watered = dry.slice(0, water);
  for (const [tx, ty] of watered) {
    ctx.plots.water(tx, ty);
    ctx.stamina.spend('WATER_CROP'); // watering is never refused for want of energy
    ctx.skills.addExp('farming', EXP_REWARDS.water);
  }
  const left = water - watered.length;
  const next = [...bag];
  next[slot] = { ...can, data: { ...can.data, currentWater: left } };
  ctx.player.applyBag(next);
  ctx.hooks?.event?.({ kind: 'tend', extra: { water: watered.length } });
  if (left === 0) say(ctx, FARM_MESSAGES.canNowEmpty);
  else if (left <= 3 && water > 3) say(ctx, nearlyEmpty(left));
  return 'watered';
}

function plantAt(ctx: FarmToolContext, x: number, y: number, seedId: string, slot: number): FarmToolResult {
  const crop = cropForSeed(seedId)!;
  if (crop.season !== ctx.farmSeason()) {
    say(ctx, wrongSeason(crop));
    return 'wrong_season';
  }
  const check = ctx.plots.canPlant(x, y);
  if (check !== true) {
    say(ctx, check === 'not_tilled' ? FARM_MESSAGES.notTilled : FARM_MESSAGES.plotUnavailable);
    return check === 'not_tilled' ? 'not_tilled' : 'plot_unavailable';
  }
  const bag = ctx.player.getState().inventory;
  const stack = bag[slot];
  if (!stack || stack.itemId !== seedId) return 'not_farm_action';
  const next = [...bag];
  next[slot] = stack.quantity > 1 ? { ...stack, quantity: stack.quantity - 1 } : null;
  withinJournal(ctx.hooks, { kind: 'plant', source: crop.id }, () => ctx.player.applyBag(next));
  ctx.plots.plant(x, y, crop.id);
  ctx.hooks?.report?.(`plant:${crop.id}`);
  return 'planted';
}

type CanHolder = { getState(): { readonly inventory: readonly Slot[] }; refillCan(slot: number): boolean };

const canCapacity = (can: NonNullable<Slot>): number => (isWaterData(can.data) ? can.data.maxWater : 20);

/** Whether the can in a bag slot may be filled: `no_can`, `full` (told to the player), or null. */
export function checkRefill(player: CanHolder, slot: number): 'full' | 'no_can' | null {
  const can = player.getState().inventory[slot];
  if (!can || can.itemId !== 'watering_can') return 'no_can';
  if (isWaterData(can.data) && can.data.currentWater >= canCapacity(can)) return 'full';
  return null;
}

/** What the player is told when the can is already full. */
export const CAN_FULL = FARM_MESSAGES.canFull;

/** Facing water with the can (checked by `checkRefill`): fills it. */
export function refillWateringCan(player: CanHolder, slot: number, hooks?: ActionHooks): 'refilled' {
  const can = player.getState().inventory[slot];
  player.refillCan(slot);
  hooks?.report?.('refill');
  hooks?.message?.(refilledMessage(can ? canCapacity(can) : 20));
  return 'refilled';
}

// The starter litter while the server decides the world: the layout the server keeps (registered once per
// game from the litter's seed), and what clearing a piece asks of it. Hits before the clearing strike stay
// on the device; the clearing strike is granted or refused by the server, and only a granted one costs
// energy and wear and brings its drops (the server's, taken under its grant id).

import { isRecord } from '../../common/container';
import { text, type Text } from '../../common/text';
import { itemName } from '../rules/itemNames';
import type { Slot } from '../items/types';
import { AXES } from '../starter/clearing';
import { pickaxePower } from '../mine/tables';
import { LITTER_KINDS, isLitterKind, makePiece, type LitterPiece } from '../starter/litter';


export const SERVER_LITTER_TEXTS = {
  needAxe: text('ต้องมีขวานในกระเป๋า', 'You need an axe in your bag.'),
  needPickaxe: text('ต้องมีพลั่วขุดแร่ในกระเป๋า', 'You need a pickaxe in your bag.'),
  cannotClear: text('เคลียร์สิ่งนี้ไม่ได้ในตอนนี้', 'You cannot clear this right now.'),
  unavailable: text('ไม่สามารถรับรางวัลได้ชั่วคราว กรุณาตรวจสอบการเชื่อมต่อแล้วลองใหม่อีกครั้ง', 'Rewards are unavailable for a moment. Check your connection and try again.'),
};

/** The words for a refused clearing. */
export function clearRefusalText(reason: string): Text {
  if (reason === 'no_axe') return SERVER_LITTER_TEXTS.needAxe;
  if (reason === 'no_pickaxe') return SERVER_LITTER_TEXTS.needPickaxe;
  return SERVER_LITTER_TEXTS.cannotClear;
}

/**
 * The pieces the server keeps: its registered layout without the ids already cleared. Null when the answer
 * holds no layout (the server has none yet).
 */
export function readServerLitter(raw: unknown): Map<string, LitterPiece> | null {
  if (!isRecord(raw) || !isRecord(raw.items)) return null;
  const cleared = new Set(Array.isArray(raw.cleared) ? raw.cleared.filter((id): id is string => typeof id === 'string') : []);
  const pieces = new Map<string, LitterPiece>();
  for (const entry of Object.values(raw.items)) {
    if (!isRecord(entry) || !isLitterKind(entry.kind) || !Number.isInteger(entry.x) || !Number.isInteger(entry.y)) continue;
    const piece = makePiece(entry.kind, typeof entry.variant === 'number' ? entry.variant : 1, entry.x as number, entry.y as number);
    if (!cleared.has(piece.id)) pieces.set(piece.id, piece);
  }
  return pieces;
}

/**
 * Whether this use of the held item is the strike that clears the piece (so the server must decide it).
 * A wrong tool answers false: the device's own rules then refuse it with their words.
 */
export function isClearingStrike(piece: LitterPiece, held: Slot | null, hitsSoFar: number): boolean {
  const row = LITTER_KINDS[piece.kind];
  let power = 1;
  if (row.tool === 'axe' && !(held && (AXES as readonly string[]).includes(held.itemId))) return false;
  if (row.tool === 'pickaxe') {
    power = pickaxePower(held?.itemId) ?? 0;
    if (power === 0) return false;
  }
  return hitsSoFar + power >= row.hits;
}

/** The most a clearing of this piece can bring: every drop at its most. */
export const mostDrops = (piece: LitterPiece): Array<{ itemId: string; quantity: number }> =>
  LITTER_KINDS[piece.kind].drops.map((drop) => ({ itemId: drop.itemId, quantity: drop.max }));

/** "Cleared: <drops>", as the device's own clearing says it. */
export function clearedText(items: Record<string, number>): Text {
  const parts = Object.entries(items).filter(([, n]) => n > 0);
  const th = parts.map(([id, n]) => `${itemName(id).th} ×${n}`).join(', ');
  const en = parts.map(([id, n]) => `${itemName(id).en} ×${n}`).join(', ');
  return text(`เคลียร์แล้ว: ${th}`, `Cleared: ${en}`);
}

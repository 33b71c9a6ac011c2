// Asking the world: when the backend decides world actions every forest action asks it here, and only
// here, through the world port; on the device (no port, or an inactive one) the answer is null at once and
// the scene decides itself.
import type { Text } from '../../common/text';
import { text } from '../../common/text';
import { worldKey, type WorldAnswer, type WorldPort } from '../rules/worldPort';

export type WorldKind = 'chop' | 'clear' | 'bush' | 'weed' | 'rock' | 'pebbles' | 'cherry';
export type WorldReply = WorldAnswer;

export const WORLD_TEXTS = {
  unavailable: text('ไม่สามารถรับรางวัลได้ชั่วคราว กรุณาตรวจสอบการเชื่อมต่อแล้วลองใหม่อีกครั้ง', 'Rewards are unavailable for a moment. Check your connection and try again.'),
};

export interface AskContext {
  decider: Pick<WorldPort, 'active' | 'isBusy' | 'act'> | null | undefined;
  /** Farm day index and minute of the farm clock. */
  day: number;
  minute: number;
  say(message: Text): void;
}

/**
 * Null: decide on the device. Otherwise the server's reply, or null in the promise when a request for the
 * same node is already in flight or the transport failed (the toast then says so).
 */
export function askWorld(ask: AskContext, kind: WorldKind, node: string): Promise<WorldReply | null> | null {
  const decider = ask.decider;
  if (!decider?.active) return null;
  if (decider.isBusy(worldKey(kind, node))) return Promise.resolve(null);
  return decider.act(kind, { node, day: ask.day, minute: ask.minute }).catch(() => {
    ask.say(WORLD_TEXTS.unavailable);
    return null;
  });
}

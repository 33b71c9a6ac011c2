// Asking the world: when the backend decides world actions every forest action asks it here, and only
// here; on the device (no authority configured) the answer is null at once and the scene decides itself.
import type { Text } from '../../common/text';
import { text } from '../../common/text';

export type WorldKind = 'chop' | 'clear' | 'bush' | 'weed' | 'rock' | 'pebbles' | 'cherry';

export type WorldReply =
  | { result: 'granted'; grant: string; items: Record<string, number> }
  | { result: 'refused'; reason: string };

/** What decides world actions when the backend does; the game view hands one over when it has a backend. */
export interface WorldDecider {
  readonly active: boolean;
  act(kind: WorldKind, args: { node: string; day: number; minute: number }): Promise<WorldReply>;
}

export const WORLD_TEXTS = {
  unavailable: text('ไม่สามารถรับรางวัลได้ชั่วคราว กรุณาตรวจสอบการเชื่อมต่อแล้วลองใหม่อีกครั้ง', 'Rewards are unavailable for a moment. Check your connection and try again.'),
};

export interface AskContext {
  decider: WorldDecider | null | undefined;
  /** Farm day index and minute of the farm clock. */
  day: number;
  minute: number;
  say(message: Text): void;
}

const inFlight = new Set<string>();

/**
 * Null: decide on the device. Otherwise the server's reply, or null in the promise when a request for the
 * same node is already in flight or the transport failed (the toast then says so).
 */
export function askWorld(ask: AskContext, kind: WorldKind, node: string): Promise<WorldReply | null> | null {
  const decider = ask.decider;
  if (!decider?.active) return null;
  const key = `${kind}:${node}`;
  if (inFlight.has(key)) return Promise.resolve(null);
  inFlight.add(key);
  return decider
    .act(kind, { node, day: ask.day, minute: ask.minute })
    .catch(() => {
      ask.say(WORLD_TEXTS.unavailable);
      return null;
    })
    .finally(() => inFlight.delete(key));
}

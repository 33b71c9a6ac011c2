// The coin machines' server side: the balance, a purchase, the clothes owned and the decoration grants not
// yet taken. A refusal answers its word (`not_enough_coins`, `already_owned`, `unknown_item`), a failure to
// reach the server `offline`, anything else `failed`.
import type { CoinMachinePort } from '../../model/economy/coinMachines';
import { errorMessage } from '../backend/errors';

type Rpc = (procedure: string, args?: Record<string, unknown>) => PromiseLike<{ data: unknown; error: unknown }>;

const REFUSALS = ['not_enough_coins', 'already_owned', 'unknown_item'] as const;
const count = (value: unknown): number | null => (typeof value === 'number' && Number.isInteger(value) && value >= 0 ? value : null);

export function coinMachinePort(rpc: Rpc): CoinMachinePort {
  return {
    async balance() {
      const { data, error } = await rpc('town_coin_balance');
      return error ? null : count(data);
    },
    async buy(itemId) {
      let answer: { data: unknown; error: unknown };
      try {
        answer = await rpc('town_coin_buy', { p_item: itemId });
      } catch {
        return { ok: false, reason: 'offline' };
      }
      if (answer.error) {
        const message = errorMessage(answer.error);
        const word = REFUSALS.find((w) => message.includes(w));
        if (word) return { ok: false, reason: word };
        return { ok: false, reason: /fetch|network|Failed to/i.test(message) ? 'offline' : 'failed' };
      }
      const data = answer.data as Record<string, unknown> | null;
      const balance = count(data?.balance);
      if (balance === null) return { ok: false, reason: 'failed' };
      return { ok: true, balance, grant: typeof data?.grant === 'string' ? data.grant : null };
    },
    async owned() {
      const { data, error } = await rpc('town_coin_owned');
      return error || !Array.isArray(data) ? [] : data.filter((id): id is string => typeof id === 'string');
    },
    async openGrants() {
      const { data, error } = await rpc('town_coin_open_grants');
      if (error || !Array.isArray(data)) return [];
      return data.filter(
        (g): g is { grant: string; item: string } => !!g && typeof g === 'object' && typeof (g as Record<string, unknown>).grant === 'string' && typeof (g as Record<string, unknown>).item === 'string',
      );
    },
  };
}

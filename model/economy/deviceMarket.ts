// The market counted on this device (a build without a backend): the day's usage kept in local storage under
// "quillowmeade-market" as {day, usage}, starting again when the UTC+7 date changes.
import type { KeyValueStorage } from '../../common/container';
import { marketDay, MAX_USAGE } from './tiers';

export const DEVICE_MARKET_KEY = 'quillowmeade-market';
export const DEVICE_SALES_KEY = 'quillowmeade-device-sales';

export class DeviceTally {
  constructor(
    private readonly storage: KeyValueStorage | null,
    private readonly now: () => number,
  ) {}

  /** Today's usage; a record of another day, or one that cannot be read, counts as none. */
  usage(): number {
    try {
      const raw = JSON.parse(this.storage?.getItem(DEVICE_MARKET_KEY) ?? 'null') as unknown;
      if (!raw || typeof raw !== 'object') return 0;
      const { day, usage } = raw as Record<string, unknown>;
      if (day !== marketDay(this.now()) || !Number.isInteger(usage)) return 0;
      return Math.min(MAX_USAGE, Math.max(0, usage as number));
    } catch {
      return 0;
    }
  }

  /** Counts eligible base value sold now, and marks that this device has sold. */
  add(value: number): void {
    const usage = Math.min(MAX_USAGE, this.usage() + Math.max(0, Math.floor(value)));
    try {
      this.storage?.setItem(DEVICE_MARKET_KEY, JSON.stringify({ day: marketDay(this.now()), usage }));
      this.storage?.setItem(DEVICE_SALES_KEY, '1');
    } catch {
      // a full or closed storage only loses the tally, never the sale
    }
  }
}

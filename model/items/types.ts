// The item record and the per-item data that some items carry.

export type ItemCategory = 'crop' | 'fish' | 'cooked' | 'forage' | 'artisan' | 'animal';
export type MaxStack = 1 | 9 | 10 | 20 | 99 | 999;

/** One catalogue entry; every field is fixed at start. `name` and `description` are in the game's language. */
export interface ItemRecord {
  readonly id: string;
  readonly name: string;
  readonly description: string;
  /** One emoji, shown where no sprite exists. */
  readonly icon: string;
  /** Image path under the assets folder, when the item has one. */
  readonly sprite?: string;
  /** Shop price in gold; 0 for things no shop sells. */
  readonly price: number;
  /** Base of the sell price instead of `price` (swords and furniture). */
  readonly sellBase?: number;
  readonly maxStack: MaxStack;
  readonly category?: ItemCategory;
  readonly food?: boolean;
  /** Energy restored when eaten. */
  readonly energy?: number;
  /** false: cannot be sold or given away. */
  readonly sellable?: boolean;
  /** true: cannot be dropped. */
  readonly keyItem?: boolean;
  readonly itemType?: 'event_currency';
}

/** Durability of the tools that wear. */
export interface DurabilityData {
  readonly durability: number;
  readonly maxDurability: number;
}

/** Water in the watering can. */
export interface WaterData {
  readonly currentWater: number;
  readonly maxWater: number;
}

export type ItemData = DurabilityData | WaterData;

/** A bag or storage slot: empty (null) or a stack. Items with data never stack (quantity 1). */
export interface ItemStack {
  readonly itemId: string;
  readonly quantity: number;
  readonly data?: ItemData;
}

export type Slot = ItemStack | null;

export const isDurabilityData = (data: ItemData | undefined): data is DurabilityData =>
  !!data && 'durability' in data;

export const isWaterData = (data: ItemData | undefined): data is WaterData => !!data && 'currentWater' in data;

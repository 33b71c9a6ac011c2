// Which mornings of a week may bring a request, which template comes, and what it asks for. Everything is
// drawn from the store's seed and the day, so the same farm gets the same letters on every device.
import { hashNumbers, mulberry32 } from '../../common/hash';
import { DAYS_PER_SEASON, SEASONS, type Season } from '../clock/calendar';
import { CROPS, cropById, totalGrowth } from '../farming/crops';
import { FISH, type Fish, type Rarity } from '../fishing/fishTable';
import { sellBase } from '../items/catalogue';
import { REQUEST_TEMPLATES, type RequestTemplate, type Unlock } from './templates';

/** What the choice knows of the farm this morning. */
export interface RequestWorld {
  farmSeason: Season;
  townSeason: Season;
  seasonDay: number;
  unlocked: Readonly<Record<Unlock, boolean>>;
  held(itemId: string): number;
}

export interface Offer {
  /** Item ids the request accepts (any mix of them counts). */
  items: string[];
  quantity: number;
  days: number;
  reward: number;
}

const SCHEDULE_SALT = 81;
const CHOICE_SALT = 126;
const RECENT_AVOIDED = 4;
/** A crop not yet held is asked for only when it grows this fast. */
const MAX_GROW_DAYS = 6;

/** Half the item's sell base, floored. */
export const baseValue = (itemId: string): number => Math.floor(sellBase(itemId) / 2);

export function rewardFor(template: RequestTemplate, value: number, quantity: number): number {
  if (template.reward !== null) return template.reward;
  return Math.max(100, Math.ceil((value * quantity * 1.5 + 50) / 50) * 50);
}

/** The weekdays (0..6 from the week's first day) of the week holding `day` on which a request may come. */
export function requestWeekdays(seed: number, day: number): number[] {
  const random = mulberry32(hashNumbers(seed, Math.floor((day - 1) / 7), SCHEDULE_SALT));
  const count = random.int(2, 4);
  return random.shuffle([0, 1, 2, 3, 4, 5, 6]).slice(0, count);
}

export const isRequestDay = (seed: number, day: number): boolean => requestWeekdays(seed, day).includes((day - 1) % 7);

/** Days for a crop's produce, or null when the crop cannot be asked for now. */
function cropDays(template: RequestTemplate, world: RequestWorld, cropId: string, quantity: number): number | null {
  if (world.held(cropId) >= quantity) return template.durationDays;
  const crop = cropById(cropId);
  if (!crop || crop.season !== world.farmSeason) return null;
  const grow = totalGrowth(crop);
  if (grow > MAX_GROW_DAYS) return null;
  const days = Math.max(template.durationDays, grow + 3);
  return world.seasonDay + days - 1 <= DAYS_PER_SEASON ? days : null;
}

const nextSeason = (season: Season): Season => SEASONS[(SEASONS.indexOf(season) + 1) % SEASONS.length]!;

/** A fish can be caught now; `relaxed` skips the sea's season (any-fish requests). */
function catchable(fish: Fish, world: RequestWorld, relaxed: boolean): boolean {
  if (world.held(fish.id) > 0) return true;
  if (fish.water === 'island' || fish.weather || fish.requiredBait) return false;
  if (fish.seasons) {
    const season = fish.water === 'sea' ? world.townSeason : world.farmSeason;
    if (!(relaxed && fish.water === 'sea') && !fish.seasons.includes(season)) return false;
    // it leaves with the season: there must be two more days of this one
    if (!fish.seasons.includes(nextSeason(season)) && DAYS_PER_SEASON - world.seasonDay < 2) return false;
  }
  return true;
}

const fishOf = (rarity: Rarity, world: RequestWorld, relaxed: boolean): Fish[] => FISH.filter((f) => f.rarity === rarity && catchable(f, world, relaxed));

const offer = (template: RequestTemplate, items: string[], quantity: number, days: number): Offer => ({
  items,
  quantity,
  days,
  reward: rewardFor(template, Math.min(...items.map(baseValue)), quantity),
});

/** What a template could ask for this morning; none while its needs are locked. */
export function offersFor(template: RequestTemplate, world: RequestWorld): Offer[] {
  if (!template.needs.every((need) => world.unlocked[need])) return [];
  const want = template.want;
  const n = want.quantity;
  switch (want.kind) {
    case 'item': {
      if (cropById(want.item)) {
        const days = cropDays(template, world, want.item, n);
        return days === null ? [] : [offer(template, [want.item], n, days)];
      }
      if (want.item === 'stone' && !world.unlocked.mine && world.held('stone') < n) return [];
      return [offer(template, [want.item], n, template.durationDays)];
    }
    case 'seasonal_crop':
      return CROPS.filter((c) => c.season === world.farmSeason && c.hybrid === 0).flatMap((c) => {
        const days = cropDays(template, world, c.produce, n);
        return days === null ? [] : [offer(template, [c.produce], n, days)];
      });
    case 'owned_crop':
      return CROPS.filter((c) => world.held(c.produce) >= n).map((c) => offer(template, [c.produce], n, template.durationDays));
    case 'any_fish': {
      const fish = fishOf(want.rarity, world, true);
      return fish.length < 2 ? [] : [offer(template, fish.map((f) => f.id), n, template.durationDays)];
    }
    case 'fish':
      return fishOf(want.rarity, world, false).map((f) => offer(template, [f.id], n, template.durationDays));
  }
}

export interface Choice {
  template: RequestTemplate;
  offer: Offer;
}

/** The day's template (by weight, avoiding the last four used when another remains) and its offer. */
export function chooseRequest(seed: number, day: number, recent: readonly string[], world: RequestWorld): Choice | null {
  const random = mulberry32(hashNumbers(seed, day, CHOICE_SALT));
  const open = REQUEST_TEMPLATES.map((template) => ({ template, offers: offersFor(template, world) })).filter((t) => t.offers.length > 0);
  const avoided = new Set(recent.slice(-RECENT_AVOIDED));
  const fresh = open.filter((t) => !avoided.has(t.template.id));
  const pool = fresh.length > 0 ? fresh : open;
  const picked = random.weighted(pool.map((t) => ({ weight: t.template.weight, value: t })));
  if (!picked) return null;
  const chosen = random.weighted(
    picked.offers.map((o) => ({ weight: o.items.length === 1 && world.held(o.items[0]!) >= o.quantity ? 2 : 1, value: o })),
  );
  return chosen ? { template: picked.template, offer: chosen } : null;
}

// The farming view of the crop table (the 72 rows live with the item catalogue, which makes seed and produce
// items from them): seed and produce ids, growth stages, the art of each stage, and seeds by season.

import { text, type Text } from '../../common/text';
import type { Season } from '../clock/calendar';
import { CROP_TABLE, type CropRow } from '../items/cropTable';
import { idWords } from '../items/catalogue';

export interface Crop {
  readonly id: string;
  readonly label: Text;
  readonly season: Season;
  readonly seed: string;
  readonly produce: string;
  readonly stageDays: readonly number[];
  readonly yield: number;
  readonly hybrid: 0 | 1 | 2 | 3;
  readonly art: { readonly stages: readonly string[]; readonly ready: string; readonly scale: number };
}

/** Drawing scale by kind: vegetables fill the tile, flowers a little less, hybrids the least. */
const ART_SCALE = { vegetable: 1, flower: 0.9, hybrid: 0.83 } as const;

function cropFromRow(row: CropRow): Crop {
  const base = `/assets/crops/${row.id}`;
  const stageImages = Array.from({ length: row.stageDays.length - 1 }, (_, i) => `${base}/stage${i + 2}.png`);
  const kind = row.hybrid ? 'hybrid' : row.energy !== undefined ? 'vegetable' : 'flower';
  return Object.freeze({
    id: row.id,
    label: text(row.label, idWords(row.id)),
    season: row.season,
    seed: `${row.id}_seed`,
    produce: row.id,
    stageDays: row.stageDays,
    yield: row.yield,
    hybrid: row.hybrid ?? 0,
    art: Object.freeze({ stages: stageImages, ready: `${base}/ready.png`, scale: ART_SCALE[kind] }),
  });
}

export const CROPS: readonly Crop[] = CROP_TABLE.map(cropFromRow);
export const CROPS_BY_ID: ReadonlyMap<string, Crop> = new Map(CROPS.map((crop) => [crop.id, crop]));
const CROPS_BY_SEED: ReadonlyMap<string, Crop> = new Map(CROPS.map((crop) => [crop.seed, crop]));

export const cropById = (id: string | null | undefined): Crop | undefined => (id ? CROPS_BY_ID.get(id) : undefined);
export const cropForSeed = (seedId: string): Crop | undefined => CROPS_BY_SEED.get(seedId);
export const isSeed = (itemId: string): boolean => CROPS_BY_SEED.has(itemId);

export const totalGrowth = (crop: Crop): number => crop.stageDays.reduce((sum, days) => sum + days, 0);

/** How many prefix sums of the stage days have been reached after g growth units. */
export function stageFor(crop: Crop, daysGrown: number): number {
  let sum = 0;
  let stage = 0;
  for (const days of crop.stageDays) {
    sum += days;
    if (daysGrown >= sum) stage++;
  }
  return stage;
}

/** The ordinary (not hybrid) seeds of a season, in table order. */
export const seedsOfSeason = (season: Season): string[] =>
  CROPS.filter((crop) => crop.season === season && crop.hybrid === 0).map((crop) => crop.seed);

export type GuideStageName = 'seed' | 'young' | 'growing' | 'grown' | 'ready';

export interface GuideStage {
  name: GuideStageName;
  /** Image shown; none for the seed stage. */
  image: string | null;
  /** The growth day from which it is shown (day 1 is planting day). */
  fromDay: number;
}

/** The growth guide: seed, each stage with its image and first day, then ready. */
export function growthGuide(crop: Crop): GuideStage[] {
  const entries = crop.stageDays.length;
  const guide: GuideStage[] = [{ name: 'seed', image: null, fromDay: 1 }];
  let sum = 0;
  for (let e = 1; e < entries; e++) {
    sum += crop.stageDays[e - 1]!;
    const name: GuideStageName = e === 1 ? 'young' : e === entries - 1 ? 'grown' : 'growing';
    guide.push({ name, image: crop.art.stages[Math.min(e, crop.art.stages.length) - 1]!, fromDay: 1 + sum });
  }
  guide.push({ name: 'ready', image: crop.art.ready, fromDay: 1 + totalGrowth(crop) });
  return guide;
}

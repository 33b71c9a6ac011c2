// Which picture an entity is drawn with, from the art tables.
import { ENTITY_ART_ROWS, SHEET_ROWS, bushArt, decorArt, treeArt, type Season } from '../maps/artTables';
import type { MapEntity } from '../../model/maps/types';

export interface Art {
  key: string;
  path: string;
}

/** Never drawn. */
export const HIDDEN_TYPES: ReadonlySet<string> = new Set([
  'warp', 'house_exit', 'shop_talk', 'napa_talk', 'mayor_talk', 'ship_spot', 'krathong_float_spot', 'player_spawn',
]);

const byKey = new Map<string, Art>([...ENTITY_ART_ROWS, ...SHEET_ROWS].map((r) => [r.key, { key: r.key, path: r.path }]));

const variantOf = (value: unknown, max: number): number => (typeof value === 'number' && Number.isInteger(value) && value >= 1 && value <= max ? value : 1);

export interface ArtContext {
  season: Season;
  felled?: boolean;
  cherries?: number;
  houseTheme?: string;
}

/** The picture of an entity, or null when it is not drawn (hidden, or no art exists for its type). */
export function entityArt(e: MapEntity, ctx: ArtContext): Art | null {
  const p = e.properties ?? {};
  if (HIDDEN_TYPES.has(e.type) || p.hidden === true) return null;
  if (typeof p.texture === 'string' && byKey.has(p.texture)) return byKey.get(p.texture)!;
  switch (e.type) {
    case 'tree': {
      const row = treeArt(p, ctx.season, ctx.felled);
      return { key: row.key, path: row.path };
    }
    case 'bush':
      return byKey.get(bushArt(p.variant)) ?? null;
    case 'cherry_bush':
      return byKey.get(`cherry_bush_${Math.max(0, Math.min(3, ctx.cherries ?? 3))}`) ?? null;
    case 'decor':
    case 'decor_flat': {
      const row = decorArt(p.decor);
      return { key: row.art, path: row.path };
    }
    case 'sign':
      return byKey.get(`sign_${typeof p.sign === 'string' ? p.sign : 'town'}`) ?? null;
    case 'forest_weed':
      return byKey.get(`forest_weed_${variantOf(p.variant, 2)}`) ?? null;
    case 'forest_rock':
    case 'forest_pebbles':
      return byKey.get(typeof p.art === 'string' && byKey.has(p.art) ? p.art : `${e.type}_1`) ?? null;
    case 'house': {
      const theme = ctx.houseTheme && ctx.houseTheme !== 'default' ? ctx.houseTheme : '';
      return theme ? { key: `house_${theme}`, path: `/assets/entities/farm/house_${theme}.png` } : (byKey.get('house') ?? null);
    }
    default:
      return byKey.get(e.type) ?? null;
  }
}

// Town themes: the fountain's festival dress. A theme names the centrepiece standing where the
// fountain stands, the lamp that replaces street lamps, the planters and (winter) the snow ground.
import type { MapEntity, Rect } from '../../model/maps/types';

export type TownThemeId = 'loykrathong' | 'christmas';

export interface ThemePiece {
  type: string;
  width: number;
  height: number;
  hitbox?: Rect;
}

export interface TownTheme {
  id: TownThemeId;
  centrepiece: ThemePiece;
  lamp: ThemePiece;
  planterLeft: ThemePiece;
  planterRight: ThemePiece;
  /** Tile set of the town's `Ground` layer in this dress, when it changes. */
  groundTileset?: string;
}

export const TOWN_THEMES: Readonly<Record<TownThemeId, TownTheme>> = Object.freeze({
  loykrathong: {
    id: 'loykrathong',
    centrepiece: { type: 'loy_krathong', width: 137, height: 141, hitbox: { x: 10, y: 80, w: 117, h: 58 } },
    lamp: { type: 'krathong_lamp', width: 14, height: 71, hitbox: { x: 3, y: 65, w: 8, h: 6 } },
    planterLeft: { type: 'krathong_planter', width: 39, height: 74 },
    planterRight: { type: 'krathong_planter_flip', width: 39, height: 74 },
  },
  christmas: {
    id: 'christmas',
    centrepiece: { type: 'christmas_tree', width: 125, height: 146, hitbox: { x: 10, y: 90, w: 105, h: 46 } },
    lamp: { type: 'christmas_lamp', width: 15, height: 70, hitbox: { x: 3, y: 64, w: 9, h: 6 } },
    planterLeft: { type: 'christmas_planter', width: 36, height: 74 },
    planterRight: { type: 'christmas_planter_flip', width: 36, height: 74 },
    groundTileset: 'town_tiles_snow',
  },
});

/** The theme whose centrepiece type is the type of the entity with id `fountain`; none for a plain fountain. */
export function activeTownTheme(entities: readonly Pick<MapEntity, 'id' | 'type'>[]): TownTheme | undefined {
  const fountain = entities.find((e) => e.id === 'fountain');
  if (!fountain) return undefined;
  return Object.values(TOWN_THEMES).find((t) => t.centrepiece.type === fountain.type);
}

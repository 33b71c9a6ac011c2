// The game's own item, crop and decoration tables as the art generators need them; bundled and imported by
// gameTables.mjs, so the painters follow the tables the game runs on.
import { CROP_TABLE } from '../../../model/items/cropTable';
import { COIN_DECORATION_TABLE, FURNITURE_TABLE } from '../../../model/items/decorationTable';
import { ITEM_TABLE } from '../../../model/items/itemTable';

export const tables = {
  /** Items drawn as "/assets/items/<id>.png" (a row with `sprite: false` is drawn elsewhere). */
  items: ITEM_TABLE.filter((row) => row.sprite !== false).map((row) => row.id),
  crops: CROP_TABLE.map((row) => ({
    id: row.id,
    season: row.season,
    stages: row.stageDays.length,
    hybrid: row.hybrid ?? 0,
    /** Flowers have no energy. */
    flower: row.energy === undefined,
  })),
  furniture: FURNITURE_TABLE.map((row) => row.id),
  coins: COIN_DECORATION_TABLE.map((row) => ({ id: row.id, indoor: row.indoor })),
};

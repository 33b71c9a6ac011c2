// Which picture an entity is drawn with: the art tables' one look-up (the map lint checks the same).
import { artPath, entityArtKey, isHidden, type ArtState } from '../maps/artTables';
import type { MapEntity } from '../../model/maps/types';

export interface Art {
  key: string;
  path: string;
}

export type ArtContext = ArtState & Required<Pick<ArtState, 'season'>>;

/** The picture of an entity, or null when it is not drawn (hidden, or no art exists for its type). */
export function entityArt(e: MapEntity, ctx: ArtContext): Art | null {
  if (isHidden(e)) return null;
  const key = entityArtKey(e, ctx);
  const path = artPath(key);
  return path ? { key, path } : null;
}

// Places discovered by walking into them: the first time the feet are on one, its banner shows once.
import { text, type Text } from '../../common/text';

export interface Place {
  flag: string;
  name: Text;
}

/** Town feet below this map y are on the beach. */
export const BEACH_FROM_MAP_Y = 1128;

export const PLACES = {
  town: { flag: 'seen_town', name: text('Quillowmeade', 'Quillowmeade') },
  beach: { flag: 'seen_beach', name: text('หาด Quillowmeade', 'Quillowmeade Beach') },
  mine: { flag: 'seen_mine', name: text('เหมืองเก่า', 'Old Mine') },
} as const satisfies Record<string, Place>;

/** The place the feet (world pixels) stand in on a map, if it is one that is discovered. */
export function placeAt(mapId: string, feet: { x: number; y: number }): Place | null {
  if (mapId === 'town') return feet.y / 2 > BEACH_FROM_MAP_Y ? PLACES.beach : PLACES.town;
  if (mapId === 'mine') return PLACES.mine;
  return null;
}

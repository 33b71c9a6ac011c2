// Item names in both languages for messages that name an item.

import { text, type Text } from '../../common/text';
import { buildCatalogue, type Catalogue } from '../items/catalogue';

let catalogues: { th: Catalogue; en: Catalogue } | null = null;

export function itemName(itemId: string): Text {
  catalogues ??= { th: buildCatalogue('th'), en: buildCatalogue('en') };
  return text(catalogues.th.items.get(itemId)?.name ?? itemId, catalogues.en.items.get(itemId)?.name ?? itemId);
}

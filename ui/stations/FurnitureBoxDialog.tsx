// The furniture box: every decoration the player owns and has not placed, with how many; in the house a
// piece can be set down in front of the player.
import { text, t } from '../../common/text';
import type { HouseStorage } from '../../model/inventory/HouseStorage';
import { itemById } from '../../model/items/catalogue';
import { useServices } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import { ItemIcon } from '../hud/ItemIcon';
import { useStore } from '../useStore';

export const BOX_TEXTS = {
  title: text('กล่องเฟอร์นิเจอร์', 'Furniture Box'),
  place: text('วาง', 'Place'),
  empty: text('กล่องยังว่างอยู่ เฟอร์นิเจอร์ที่คราฟต์หรือซื้อมาจะมาอยู่ที่นี่', 'The box is empty. Furniture you craft or buy comes here.'),
  indoorsOnly: text('วางของได้เมื่ออยู่ในบ้าน', 'Pieces can be placed inside your house.'),
} as const;

export function FurnitureBoxDialog({ house }: { house: HouseStorage }) {
  const { game, ui, sound } = useServices();
  const { box } = useStore(house);
  const indoors = useStore(game).indoors;
  const entries = Object.entries(box).filter(([, n]) => n > 0);
  return (
    <DialogFrame title={t(BOX_TEXTS.title)} onClose={() => ui.openStation(null)} width={34} testId="box-dialog">
      {entries.length === 0 && <p class="muted">{t(BOX_TEXTS.empty)}</p>}
      <ul class="box-list">
        {entries.map(([itemId, n]) => (
          <li key={itemId} class="box-row" data-testid={`box-${itemId}`}>
            <ItemIcon itemId={itemId} size={36} />
            <span class="station-row-name">{itemById(itemId)?.name ?? itemId}</span>
            <b>×{n}</b>
            <button
              class="wood-button"
              data-testid={`box-place-${itemId}`}
              disabled={!indoors}
              title={indoors ? '' : t(BOX_TEXTS.indoorsOnly)}
              onClick={() => {
                sound.play('click');
                ui.requestPlace(itemId);
              }}
            >
              {t(BOX_TEXTS.place)}
            </button>
          </li>
        ))}
      </ul>
      {entries.length > 0 && !indoors && <p class="muted">{t(BOX_TEXTS.indoorsOnly)}</p>}
    </DialogFrame>
  );
}

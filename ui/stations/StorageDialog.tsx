// The fridge and a wooden chest: the storage's 20 slots above the bag's 40. A press picks a slot, a press
// on another slot moves the stack there (or swaps); "move across" sends the picked stack to the other side.
import { useState } from 'preact/hooks';
import { text, t } from '../../common/text';
import { FarmError } from '../../model/farm/FarmError';
import { HOTBAR_SIZE } from '../../model/inventory/bag';
import { STORAGE_MESSAGES, storageMessage, type StorageMoveResult, type StorageSlotRef } from '../../model/inventory/HouseStorage';
import type { HouseStorage } from '../../model/inventory/HouseStorage';
import { itemById } from '../../model/items/catalogue';
import type { Slot } from '../../model/items/types';
import { useServices } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import { ItemIcon } from '../hud/ItemIcon';
import { useStore } from '../useStore';

export const STORAGE_TEXTS = {
  fridge: text('ตู้เย็น', 'Fridge'),
  chest: text('หีบไม้', 'Wooden Chest'),
  bag: text('กระเป๋า', 'Bag'),
  across: text('ย้ายไปอีกฝั่ง', 'Move across'),
  hint: text('แตะของเพื่อเลือก แล้วแตะช่องที่จะวาง', 'Tap an item to pick it, then tap where it goes.'),
} as const;

function SlotGrid({ slots, area, picked, onPress, columns }: { slots: readonly Slot[]; area: StorageSlotRef['area']; picked: StorageSlotRef | null; onPress(ref: StorageSlotRef): void; columns: number }) {
  return (
    <div class="bag-grid" style={{ gridTemplateColumns: `repeat(${columns}, 1fr)` }} data-testid={`storage-${area}`}>
      {slots.map((slot, i) => (
        <button
          key={i}
          class={`bag-slot ${area === 'bag' && i < HOTBAR_SIZE ? 'hot' : ''} ${picked?.area === area && picked.index === i ? 'picked' : ''}`}
          data-testid={`storage-${area}-${i}`}
          title={slot ? itemById(slot.itemId)?.name : ''}
          onClick={() => onPress({ area, index: i })}
        >
          {slot && <ItemIcon itemId={slot.itemId} />}
          {slot && slot.quantity > 1 && <span class="slot-count">{slot.quantity}</span>}
        </button>
      ))}
    </div>
  );
}

export function StorageDialog({ house, chest }: { house: HouseStorage; chest: string | null }) {
  const { game, ui, farm, sound } = useServices();
  const bag = useStore(game).inventory;
  useStore(house);
  const storage = house.storageSlots(chest);
  const [picked, setPicked] = useState<StorageSlotRef | null>(null);
  const kind = chest === null ? 'fridge' : 'chest';

  const answer = (result: StorageMoveResult, toArea: StorageSlotRef['area']) => {
    const words = storageMessage(result, kind, toArea);
    if (words) {
      ui.showToast(words);
      sound.play('refuse');
    } else if (result === 'moved') sound.play('click');
  };
  const attempt = (action: () => StorageMoveResult, toArea: StorageSlotRef['area']) => {
    if (!farm) return ui.showToast(STORAGE_MESSAGES.loading);
    try {
      answer(action(), toArea);
    } catch (error) {
      ui.showToast(error instanceof FarmError ? STORAGE_MESSAGES.loading : STORAGE_MESSAGES.failed);
    }
  };

  const press = (ref: StorageSlotRef) => {
    const slots = ref.area === 'bag' ? bag : storage;
    if (!picked) {
      if (slots[ref.index]) setPicked(ref);
      return;
    }
    setPicked(null);
    if (picked.area === ref.area && picked.index === ref.index) return;
    attempt(() => farm!.house.move(picked, ref, undefined, chest), ref.area);
  };

  const across = () => {
    if (!picked) return;
    const from = picked;
    setPicked(null);
    attempt(() => farm!.house.transfer(from, undefined, chest), from.area === 'bag' ? 'fridge' : 'bag');
  };

  const title = t(kind === 'fridge' ? STORAGE_TEXTS.fridge : STORAGE_TEXTS.chest);
  return (
    <DialogFrame title={title} onClose={() => ui.openStation(null)} width={40} testId={`${kind}-dialog`}>
      <h3 class="storage-head">{title}</h3>
      <SlotGrid slots={storage} area="fridge" picked={picked} onPress={press} columns={10} />
      <div class="storage-bar">
        <small class="muted">{t(STORAGE_TEXTS.hint)}</small>
        <button class="wood-button" data-testid="storage-across" disabled={!picked} onClick={across}>
          ⇅ {t(STORAGE_TEXTS.across)}
        </button>
      </div>
      <h3 class="storage-head">{t(STORAGE_TEXTS.bag)}</h3>
      <SlotGrid slots={bag} area="bag" picked={picked} onPress={press} columns={10} />
    </DialogFrame>
  );
}

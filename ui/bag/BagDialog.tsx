// The bag: 40 slots (the hotbar row first), kind tabs, sorting of the backpack, and the chosen item's
// details with dropping. A press picks a slot; a press on another slot moves or swaps the stacks.
import { useState } from 'preact/hooks';
import { format, getLanguage, text, t, type Text } from '../../common/text';
import { ITEM_KIND_LABELS, ITEM_KINDS, isFood, itemById, itemKind } from '../../model/items/catalogue';
import { EAT_MESSAGES } from '../../model/energy/eat';
import { choosePlotMessage, isGrowthPotion, POTION_MESSAGES } from '../../model/farming/growthPotion';
import { itemName } from '../../model/rules/itemNames';
import { HOTBAR_SIZE, sortBackpack, type BagSortOrder } from '../../model/inventory/bag';
import { BAG_MESSAGES, SORT_LABELS } from '../../model/inventory/messages';
import type { ItemKind } from '../../model/items/catalogue';
import { isDurabilityData, isWaterData } from '../../model/items/types';
import { useServices } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import { TabStrip } from '../dialog/TabStrip';
import { ItemIcon } from '../hud/ItemIcon';
import { useStore } from '../useStore';

export const BAG_TEXTS = {
  title: text('กระเป๋า', 'Bag'),
  sort: text('เรียง', 'Sort'),
  empty: text('เลือกช่องเพื่อดูรายละเอียด', 'Pick a slot to see what it holds.'),
  hotbar: text('แถบด่วน', 'Hotbar'),
  water: text('น้ำ', 'Water'),
  durability: text('ความทนทาน', 'Durability'),
  box: text('กล่องเฟอร์นิเจอร์', 'Furniture box'),
  equipBait: text('ติดเหยื่อนี้กับคันเบ็ด', 'Put this bait on the rod'),
  removeBait: text('ถอดเหยื่อออก', 'Take the bait off'),
  baitOn: text('ติดคันเบ็ดอยู่', 'On the rod'),
};

const isBait = (itemId: string) => itemId.endsWith('_bait');

const BAG_TABS = (['all', ...ITEM_KINDS] as const).map((k): { id: ItemKind | 'all'; label: Text } => ({ id: k, label: ITEM_KIND_LABELS[k] }));
const DROP_REFUSALS = { key_item: BAG_MESSAGES.keyItemDrop, indoors: BAG_MESSAGES.indoorsDrop } as const;

export function BagDialog() {
  const { game, ui, sound, farm } = useServices();
  const state = useStore(game);
  const [tab, setTab] = useState<ItemKind | 'all'>('all');
  const [picked, setPicked] = useState<number | null>(null);
  const bag = state.inventory;
  const chosen = picked === null ? null : bag[picked];
  const item = chosen ? itemById(chosen.itemId) : undefined;

  const press = (i: number) => {
    sound.play('click');
    if (picked !== null && picked !== i) {
      game.moveItem(picked, i);
      setPicked(null);
    } else setPicked(picked === i ? null : bag[i] ? i : null);
  };

  const drop = (n: number) => {
    if (picked === null) return;
    const result = farm ? farm.run('drop', { slot: picked, n }) : game.dropItem(picked, n);
    if (result === 'key_item' || result === 'indoors') ui.showToast(DROP_REFUSALS[result]);
    if (!game.getState().inventory[picked]) setPicked(null);
  };

  const eat = () => {
    if (picked === null || !farm) return;
    if (farm.run('eat', { slot: picked }) === 'eaten') sound.play('eat');
    else sound.play('refuse');
    if (!game.getState().inventory[picked]) setPicked(null);
  };

  /** A growth potion is used on a crop outside: the bag closes and the player picks the plot. */
  const aimPotion = (potion: string) => {
    if (state.indoors) return ui.showToast(POTION_MESSAGES.indoors);
    ui.setPotion({ id: potion, plot: null });
    ui.showToast(choosePlotMessage(itemName(potion)));
  };

  const sort = (order: BagSortOrder) => {
    if (game.rearrangeBag(sortBackpack(bag, order, getLanguage()))) sound.play('click');
    setPicked(null);
  };

  const shown = (i: number) => {
    const slot = bag[i];
    return tab === 'all' || !slot || itemKind(slot.itemId) === tab;
  };

  return (
    <DialogFrame title={t(BAG_TEXTS.title)} onClose={() => ui.toggleInventory()} width={44} testId="bag-dialog">
      <div class="bag-tools">
        <TabStrip class="bag-tabs" testId="bag-tab" tabs={BAG_TABS} selected={tab} onSelect={(k) => setTab(k)} />
        <button class="wood-button" data-testid="bag-box" onClick={() => ui.openStation({ kind: 'box' })}>
          {t(BAG_TEXTS.box)}
        </button>
        <label class="bag-sort">
          {t(BAG_TEXTS.sort)}
          <select data-testid="bag-sort" onChange={(e) => sort((e.target as HTMLSelectElement).value as BagSortOrder)} value="">
            <option value="" disabled>
              …
            </option>
            {(Object.keys(SORT_LABELS) as BagSortOrder[]).map((o) => (
              <option key={o} value={o}>
                {t(SORT_LABELS[o])}
              </option>
            ))}
          </select>
        </label>
      </div>
      <div class="bag-grid" data-testid="bag-grid">
        {bag.map((slot, i) => (
          <button
            key={i}
            class={`bag-slot ${i < HOTBAR_SIZE ? 'hot' : ''} ${picked === i ? 'picked' : ''} ${shown(i) ? '' : 'dim'}`}
            data-testid={`bag-slot-${i}`}
            title={slot ? itemById(slot.itemId)?.name : ''}
            onClick={() => press(i)}
          >
            {i < HOTBAR_SIZE && <span class="slot-key">{(i + 1) % 10}</span>}
            {slot && <ItemIcon itemId={slot.itemId} />}
            {slot && slot.quantity > 1 && <span class="slot-count">{slot.quantity}</span>}
          </button>
        ))}
      </div>
      <div class="bag-detail" data-testid="bag-detail">
        {chosen && item ? (
          <>
            <div class="bag-detail-head">
              <ItemIcon itemId={chosen.itemId} size={40} />
              <div>
                <b>{item.name}</b>
                {chosen.quantity > 1 && <span> ×{chosen.quantity}</span>}
                {state.equippedBait === chosen.itemId && <span class="pill bait-pill"> {t(BAG_TEXTS.baitOn)}</span>}
                <p>{item.description}</p>
                {isWaterData(chosen.data) && <small>{`${t(BAG_TEXTS.water)} ${chosen.data.currentWater}/${chosen.data.maxWater}`}</small>}
                {isDurabilityData(chosen.data) && <small>{`${t(BAG_TEXTS.durability)} ${chosen.data.durability}/${chosen.data.maxDurability}`}</small>}
              </div>
            </div>
            <div class="bag-actions">
              {isGrowthPotion(chosen.itemId) && (
                <button class="wood-button primary" data-testid="bag-potion" onClick={() => aimPotion(chosen.itemId)}>
                  {t(POTION_MESSAGES.useOnCrop)}
                </button>
              )}
              {isBait(chosen.itemId) && (
                <button
                  class="wood-button"
                  data-testid="bag-bait"
                  onClick={() => {
                    sound.play('click');
                    game.equipBait(state.equippedBait === chosen.itemId ? null : chosen.itemId);
                  }}
                >
                  {t(state.equippedBait === chosen.itemId ? BAG_TEXTS.removeBait : BAG_TEXTS.equipBait)}
                </button>
              )}
              {isFood(chosen.itemId) && (
                <button class="wood-button primary" data-testid="bag-eat" disabled={!farm} onClick={eat}>
                  {t(EAT_MESSAGES.action)}
                </button>
              )}
              <button class="wood-button" data-testid="bag-drop-one" onClick={() => drop(1)}>
                {t(BAG_MESSAGES.dropOne)}
              </button>
              {chosen.quantity > 1 && (
                <button class="wood-button" data-testid="bag-drop-all" onClick={() => drop(chosen.quantity)}>
                  {format(t(BAG_MESSAGES.dropAll), { n: chosen.quantity })}
                </button>
              )}
            </div>
          </>
        ) : (
          <p class="muted">{t(BAG_TEXTS.empty)}</p>
        )}
      </div>
    </DialogFrame>
  );
}

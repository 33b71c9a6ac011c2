// The ten hotbar slots at the bottom; a press selects one. Hidden indoors (its height is 0 there).
import { itemById } from '../../model/items/catalogue';
import { HOTBAR_SIZE } from '../../model/inventory/bag';
import { isDurabilityData, isWaterData } from '../../model/items/types';
import { useServices } from '../context';
import { useStore } from '../useStore';
import { ItemIcon } from './ItemIcon';

export function Hotbar() {
  const { game } = useServices();
  const state = useStore(game);
  if (state.indoors) return null;
  return (
    <div class="hotbar" data-testid="hotbar">
      {state.inventory.slice(0, HOTBAR_SIZE).map((slot, i) => {
        const selected = state.selectedHotbar === i;
        const data = slot?.data;
        const meter = isWaterData(data) ? data.currentWater / data.maxWater : isDurabilityData(data) ? data.durability / data.maxDurability : null;
        return (
          <button
            key={i}
            class={`hotbar-slot ${selected ? 'selected' : ''}`}
            data-testid={`hotbar-${i}`}
            title={slot ? itemById(slot.itemId)?.name : ''}
            onClick={() => game.selectHotbar(i)}
          >
            <span class="slot-key">{(i + 1) % 10}</span>
            {slot && <ItemIcon itemId={slot.itemId} />}
            {slot && slot.quantity > 1 && <span class="slot-count">{slot.quantity}</span>}
            {meter !== null && (
              <span class={`slot-meter ${isWaterData(data) ? 'water' : ''}`}>
                <span style={{ width: `${Math.round(meter * 100)}%` }} />
              </span>
            )}
          </button>
        );
      })}
    </div>
  );
}

// The active food buff under the purse: its icon, what it does and the time it has left, with a draining bar.
import { t } from '../../common/text';
import { BUFF_EFFECTS, buffLabel } from '../../model/crafting/dishes';
import { useServices } from '../context';
import { useOptionalStore } from './optionalStore';

const clock = (ms: number): string => {
  const seconds = Math.ceil(ms / 1000);
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
};

export function FoodBuffBadge() {
  const { foodBuff } = useServices();
  const s = useOptionalStore(foodBuff);
  if (!s) return null;
  return (
    <div class="board buff-badge" data-testid="hud-buff" title={t(buffLabel(s.buff))}>
      <span class="buff-icon">{BUFF_EFFECTS[s.buff.effect].icon}</span>
      <div class="buff-main">
        <span class="buff-label">{t(buffLabel(s.buff))}</span>
        <div class="buff-track">
          <div class="buff-fill" style={{ width: `${Math.round(s.ratio * 100)}%` }} />
        </div>
      </div>
      <b class="buff-time" data-testid="hud-buff-time">
        {clock(s.remainingMs)}
      </b>
    </div>
  );
}

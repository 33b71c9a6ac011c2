// The town map's HUD button: shown only in town (the map has nothing to show elsewhere), for mouse and touch.
import { t } from '../../common/text';
import { TOWN_MAP_TEXTS } from '../../model/townMap/townMap';
import { useServices } from '../context';
import { useOptionalStore } from '../stations/optionalStore';

export function TownMapButton() {
  const { ui, townMap } = useServices();
  const town = useOptionalStore(townMap);
  if (!town) return null;
  return (
    <button class="wood-button" data-testid="hud-town-map" onClick={() => ui.setTownMapOpen(!ui.getSnapshot().isTownMapOpen)}>
      {t(TOWN_MAP_TEXTS.open)}
    </button>
  );
}
